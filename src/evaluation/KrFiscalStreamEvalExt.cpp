// The extended evaluation: reading fields into work records and handing them over in order.
#include "evaluation/KrFiscalStreamEvalExt.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

#include "foundation/KrException.h"

namespace {

// The elements of a document: the kind of an element is the second number of its path (the code
// of its command at level 2); some elements have parts of their own at level 3.
enum : std::int32_t {
  kHeadElement = 1,  // in every document class
  // transactions
  kClosingElement = 5,
  kTextElement = 7,
  // The sale and link part numbers repeat the case labels of ReadSaleItem and ReadPluLink: reading
  // goes by the labels and hand-over by these names, so a change to one needs the same change in
  // the other.
  kSaleTaxPart = 4,          // a sale's tax entry
  kSaleLinkPart = 5,         // a sale's linked item
  kSaleModifierPart = 8,     // a sale's modifier
  kLinkModifierPart = 6,     // a linked item's modifier, at level 4
  kDiscountTaxPart = 3,      // a discount's tax entry
  kClosingTaxTotalPart = 2,  // a closing's tax total
  // reports
  kReportTaxTotalElement = 3,
  kReportTextElement = 4,
  kReportIgnoredElement = 5,
  kReportMediaElement = 15,
  kReportGroupAElement = 16,
  kReportGroupBElement = 17,
  kReportTotalsElement = 18,
  kReportSingleTaxTotalElement = 27,
  kReportLastElement = 31,  // the counters lie among 2 to 31
  // events
  kEventInfoElement = 2,
  kEventValueElement = 3,
};

// Work records that may hold values since they were last cleared; clearing touches only those.
// A group is marked where something is put into one of its records: when a field of its kind is
// read, and where a hand-over stores a part into a record that is handed over later (a sale's
// modifiers, a closing's tax totals, a report's counters). The head and the closing, the largest
// records, are unmarked when they are handed over.
enum : std::uint32_t {
  kWorkSale = 1u << 0,      // sale item, link, modifier, tax entry
  kWorkDiscount = 1u << 1,  // discount, tax entry
  kWorkMedia = 1u << 2,
  kWorkTaxTotal = 1u << 3,  // the tax total of a closing
  kWorkDeposit = 1u << 4,
  kWorkReport = 1u << 5,  // counters, tax totals, report media, group, counter value, tax total
  kWorkEvent = 1u << 6,
  kWorkHead = 1u << 7,
  kWorkClosing = 1u << 8,
};

// The transaction elements by their kind, with the records each reads into and hands over (the
// text is always cleared).
enum class eTransactionElement : std::uint8_t { None, Head, Discount, Media, Sale, Closing, Text, Deposit };
struct tTransactionKind {
  eTransactionElement Element = eTransactionElement::None;
  std::uint32_t Work = 0;
};
// Built at compile time, so a listed kind of 64 or more fails the build instead of writing past
// the table. A kind that is not listed keeps None and no work marks, and its fields are reported
// as unhandled.
constexpr auto kTransactionKinds = [] {
  std::array<tTransactionKind, 64> kinds{};
  auto set = [&kinds](std::initializer_list<std::int32_t> list, eTransactionElement element, std::uint32_t work) {
    for (std::int32_t kind : list) kinds[static_cast<std::size_t>(kind)] = {element, work};
  };
  using E = eTransactionElement;
  set({kHeadElement}, E::Head, 0);
  set({3, 4, 8, 16}, E::Discount, kWorkDiscount);
  set({6, 14, 15, 17, 18, 19, 20, 21}, E::Media, kWorkMedia);
  set({2, 9}, E::Sale, kWorkSale);
  set({kClosingElement}, E::Closing, kWorkTaxTotal);
  set({kTextElement}, E::Text, 0);
  set({11, 12, 13}, E::Deposit, kWorkDeposit);
  return kinds;
}();
tTransactionKind TransactionKind(std::int32_t kind) {
  // The number comes from the journal and may lie outside the table. For example 5 gives the
  // closing with the tax total mark, while -1 or 64 gives the empty kind.
  return kind >= 0 && kind < static_cast<std::int32_t>(kTransactionKinds.size()) ? kTransactionKinds[static_cast<std::size_t>(kind)]
                                                                                 : tTransactionKind{};
}

// Tax numbers outside the tables are reported when read and never stored.
constexpr std::int32_t kInvalidTaxNo = -1;
bool ValidTaxNo(std::int64_t taxNo) { return taxNo >= 0 && taxNo < kTaxNumbers; }
std::int32_t TaxNoOf(const tKrTillData& item) {
  const std::int32_t taxNo = ItemInt(item);
  return ValidTaxNo(taxNo) ? taxNo : kInvalidTaxNo;
}

// Copies at most kMaxLength bytes and cuts the rest. Only the first Len bytes count: no terminator
// is added, and bytes of an earlier, longer text may remain behind them.
void AssignText(tFiscTextRec& record, const std::string& text) {
  const std::size_t length = std::min<std::size_t>(text.size(), tFiscTextRec::kMaxLength);
  record.Len = static_cast<std::int32_t>(length);
  std::memcpy(record.Data.data(), text.data(), length);
}

// Gives a record its initial values: rebuilt in place, which costs less than assigning a new one.
template <typename T>
void Reset(T& record) {
  // Between the two calls below the record does not exist. A constructor that threw there would
  // leave a dead member, which its owner would later destroy a second time.
  static_assert(std::is_nothrow_default_constructible_v<T>);
  std::destroy_at(&record);
  std::construct_at(&record);
}

}  // namespace

// The picker may be null: each use below tests for it, and the evaluation then still reads its
// fields and runs through its records without delivering them.
tKrFiscalStreamEvalExt::tKrFiscalStreamEvalExt(tKrFiscalStreamPicker* picker, const platform::tRegionalSettings& regional,
                                               std::unique_ptr<tKrFiscalStreamEval> next)
    : tKrFiscalStreamEval(std::move(next)), picker_(picker), regional_(regional) {}

void tKrFiscalStreamEvalExt::Finish() {
  saleItem_.Modifiers.Clear();
  link_.Modifiers.Clear();
  tKrFiscalStreamEval::Finish();
}

void tKrFiscalStreamEvalExt::CloseBlock() {
  // The picker hears of the end before the base class closes the block, so it can still be told
  // while the block state is unchanged.
  if (picker_) picker_->BlockEnd();
  tKrFiscalStreamEval::CloseBlock();
}

void tKrFiscalStreamEvalExt::FlushRecords() {
  // With the final flag set each record on the open path is due, whatever level and code say.
  // Dropping the pending mark afterwards makes a second flush without new fields do nothing.
  HandOver(0, 0, true);
  pending_ = false;
}

void tKrFiscalStreamEvalExt::AbandonEntry() {
  // The work records are cleared and the pending mark dropped before anyone is told, so a later
  // flush finds nothing of this entry to hand over.
  ClearWork();
  pending_ = false;
  if (picker_) picker_->AbandonEntry();
  tKrFiscalStreamEval::AbandonEntry();
}

// HandOver finds the element being closed through PathAt, so it has to run before the base class
// deals with the level. A final closing hands over no records here: the last ones go out through
// FlushRecords, and the picker only gets the end of the entry.
void tKrFiscalStreamEvalExt::CloseLevel(std::int32_t level, std::int32_t code, bool final) {
  if (!final) {
    HandOver(level, code, false);
  } else if (picker_) {
    picker_->EntryEnd();
  }
  tKrFiscalStreamEval::CloseLevel(level, code, final);
}

void tKrFiscalStreamEvalExt::OnFileHeader(const tFiscalFileHeaderRec& header) {
  tKrFiscalStreamEval::OnFileHeader(header);
  if (picker_) picker_->PickFileHeader(header);
}

// Only version 1 of the journal format is evaluated; entries of other versions are skipped.
void tKrFiscalStreamEvalExt::OnVersion(std::int32_t kind, std::int32_t value) {
  tKrFiscalStreamEval::OnVersion(kind, value);
  // Both numbers must be 1: kind 1 with value 2 skips, and so does kind 2 with value 1. The
  // setting holds until the next version notification. While it is set, no document type and no
  // record reaches the picker, but file, block and entry headers and the ends of entries and
  // blocks still do.
  skip_ = !(kind == 1 && value == 1);
  // Whatever was read but not handed over by now is dropped, so values read under one version
  // cannot appear in an entry of the next.
  ClearWork();
  pending_ = false;
}

void tKrFiscalStreamEvalExt::OnBlockInfo(const tFiscalBlockInfoRec& info) {
  tKrFiscalStreamEval::OnBlockInfo(info);
  if (picker_) picker_->PickBlockInfo(info);
}

void tKrFiscalStreamEvalExt::OnEntryHeader(const tFiscalEntryHeaderRec& header) {
  tKrFiscalStreamEval::OnEntryHeader(header);
  if (picker_) picker_->PickEntryHeader(header);
}

void tKrFiscalStreamEvalExt::OnCommand(std::int32_t code, std::int32_t level) {
  tKrFiscalStreamEval::OnCommand(code, level);
  if (level == 1 && code > 0 && !skip_ && picker_) picker_->SetDocType(DocType());  // a document begins
}

void tKrFiscalStreamEvalExt::OnField(std::int32_t fieldNo, const tKrTillData& item) {
  tKrFiscalStreamEval::OnField(fieldNo, item);
  if (skip_) return;
  // A field whose item cannot be read as its place asks (a value too long, a wrong kind of item,
  // a number out of its list) is lost and counts as data the evaluation does not know; the
  // document goes on. A table that cannot be written, and anything outside the system's own
  // errors (memory), ends the run.
  try {
    ReadField(fieldNo, item);
  } catch (const EKrIo&) {
    throw;
  } catch (const EKrRoot&) {
    OnUnhandled(fieldNo, item);
  }
}

// The head handed over stays here unchanged until the next one, so that pickers need no copy:
// the two heads change roles.
void tKrFiscalStreamEvalExt::HandOverHead() {
  reading_ ^= 1;
  Reset(heads_[reading_]);
  work_ &= ~kWorkHead;
  if (gaps_) gaps_->Document(DocType(), heads_[reading_ ^ 1].SeqNo);
  if (picker_) picker_->PickDocHead(heads_[reading_ ^ 1]);
}

void tKrFiscalStreamEvalExt::ClearWork() {
#if defined(JNLCONV_CLEAR_EVERY_WORK_RECORD)
  work_ = ~0u;  // every record, whatever the marks say: a build that checks the marks
#endif
  // Only the head being read is reset. The one already handed over must survive, because pickers
  // may still refer to it.
  if (work_ & kWorkHead) Reset(heads_[reading_]);
  text_.Clear();
  if (work_ & kWorkSale) {
    Clear(saleItem_);
    Clear(link_);
    Reset(modifier_);
  }
  // Sales and discounts share one tax entry, so either mark clears it. The tax total below is
  // shared by closings and reports in the same way.
  if (work_ & (kWorkSale | kWorkDiscount)) Reset(taxEntry_);
  if (work_ & kWorkDiscount) Reset(discount_);
  if (work_ & kWorkDeposit) Reset(deposit_);
  if (work_ & kWorkClosing) Reset(closing_);
  if (work_ & kWorkMedia) Reset(media_);
  if (work_ & (kWorkTaxTotal | kWorkReport)) Reset(taxTotal_);
  if (work_ & kWorkReport) {
    Reset(counters_);
    Reset(taxTotals_);
    Reset(reportMedia_);
    Reset(group_);
    Reset(counterValue_);
  }
  if (work_ & kWorkEvent) Reset(event_);
  work_ = 0;
}

// Reading

void tKrFiscalStreamEvalExt::ReadField(std::int32_t fieldNo, const tKrTillData& item) {
  // The class of the document selects the reader, and HandOver below makes the same choice in the
  // same order, so that what was read is also what is handed over.
  const tFiscDocTypeRec& type = DocType();
  if (type.IsTransaction) return ReadTransactionField(fieldNo, item);
  if (type.IsReport) return ReadReportField(fieldNo, item);
  if (type.IsEvent) return ReadEventField(fieldNo, item);
  OnUnhandled(fieldNo, item);
}

void tKrFiscalStreamEvalExt::ReadTransactionField(std::int32_t fieldNo, const tKrTillData& item) {
  // Set even when the element turns out to be unknown. It stays set across the elements of the
  // entry until a flush, an abandoned entry or a new version drops it.
  pending_ = true;
  const tTransactionKind kind = TransactionKind(PathAt(2));
  work_ |= kind.Work;
  switch (kind.Element) {
    case eTransactionElement::Discount: return ReadDiscount(item);
    case eTransactionElement::Media: return ReadMedia(item);
    case eTransactionElement::Head: return ReadHead(item);
    // A linked item has its own record and its own reader. Path numbers 2 and 5 at levels 2 and 3
    // lead to ReadPluLink, 2 and 3 to the amount in ReadSaleItem.
    case eTransactionElement::Sale: return PathAt(3) == kSaleLinkPart ? ReadPluLink(item) : ReadSaleItem(item);
    case eTransactionElement::Closing: return PathAt(3) == kClosingTaxTotalPart ? ReadTaxTotal(4, item) : ReadClosing(item);
    case eTransactionElement::Text: return ReadText(item);
    case eTransactionElement::Deposit: return ReadDeposit(item);
    case eTransactionElement::None: break;
  }
  OnUnhandled(fieldNo, item);
}

void tKrFiscalStreamEvalExt::ReadReportField(std::int32_t fieldNo, const tKrTillData& item) {
  pending_ = true;
  // One mark covers the report records together, since counters and tax totals gather over the
  // whole document and are not tied to the element being read.
  work_ |= kWorkReport;
  const std::int32_t kind = PathAt(2);
  switch (kind) {
    case kHeadElement: return ReadHead(item);
    case kReportTaxTotalElement:
    case kReportSingleTaxTotalElement: return ReadTaxTotal(3, item);
    case kReportTextElement: return ReadText(item);
    case kReportIgnoredElement: return;  // not evaluated
    case kReportMediaElement: return ReadReportMedia(item);
    case kReportGroupAElement:
    case kReportGroupBElement: return ReadReportGroup(item);
    case kReportTotalsElement: return ReadAmountTriple(counters_.TotalSales, counters_.TotalTurnover, counters_.TotalReturn, 3, item);
    default: break;
  }
  // The kinds with a reader of their own have returned above. The rest of 2 to 31 share one
  // counter value, and only HandOverReport decides from the kind which counter it becomes.
  if (kind > kHeadElement && kind <= kReportLastElement) return ReadCounterValue(counterValue_, 3, item);
  OnUnhandled(fieldNo, item);
}

void tKrFiscalStreamEvalExt::ReadEventField(std::int32_t fieldNo, const tKrTillData& item) {
  pending_ = true;
  work_ |= kWorkEvent;
  switch (PathAt(2)) {
    case kHeadElement: return ReadHead(item);
    case kEventInfoElement: return ReadIdName(event_.Info, 3, item);
    case kEventValueElement: return ReadIdName(event_.Value, 3, item);
    default: OnUnhandled(fieldNo, item);
  }
}

void tKrFiscalStreamEvalExt::ReadSaleItem(const tKrTillData& item) {
  switch (PathAt(3)) {
    case 1: return ReadNumName(saleItem_.Plu, 4, item);
    case 2: saleItem_.Quantity = ItemBcd(item); return;
    case 3: saleItem_.Amount = ItemBcd(item); return;
    case 4: return ReadTaxEntry(4, item);
    case 5: return;  // the link reader has it
    case 6: AssignItemText(saleItem_.Text, item, 80); return;
    case 7: saleItem_.PriceOverwrite = ItemFlag(item); return;
    case 8: return ReadModifier(4, item);
    case 9: return ReadNumName(saleItem_.Department, 4, item);
    case 10: saleItem_.Amount10 = ItemBcd(item); return;
    default: OnUnhandled(PathAt(3), item);
  }
}

void tKrFiscalStreamEvalExt::ReadPluLink(const tKrTillData& item) {
  switch (PathAt(4)) {
    case 1: return ReadNumName(link_.Plu, 5, item);
    case 2: link_.Quantity = ItemBcd(item); return;
    case 3: link_.Amount = ItemBcd(item); return;
    case 4: AssignItemText(link_.Text, item, 80); return;
    case 5: link_.PriceOverwrite = ItemFlag(item); return;
    case 6: return ReadModifier(5, item);
    case 7: return ReadNumName(link_.Department, 5, item);
    default: OnUnhandled(PathAt(4), item);
  }
}

void tKrFiscalStreamEvalExt::ReadModifier(std::int32_t level, const tKrTillData& item) {
  switch (PathAt(level)) {
    case 1: {
      tFiscIdNameRec idName{modifier_.Number, modifier_.Name};
      ReadIdName(idName, level + 1, item);
      modifier_.Number = idName.Number;
      modifier_.Name = idName.Name;
      return;
    }
    case 2: modifier_.Amount = ItemBcd(item); return;
    default: OnUnhandled(PathAt(level), item);
  }
}

void tKrFiscalStreamEvalExt::ReadTaxEntry(std::int32_t level, const tKrTillData& item) {
  switch (PathAt(level)) {
    case 1:
      taxEntry_.TaxNo = TaxNoOf(item);
      if (taxEntry_.TaxNo == kInvalidTaxNo) OnUnhandled(PathAt(level), item);
      return;
    case 2: taxEntry_.Amount = ItemBcd(item); return;
    default: OnUnhandled(PathAt(level), item);
  }
}

void tKrFiscalStreamEvalExt::ReadDiscount(const tKrTillData& item) {
  switch (PathAt(3)) {
    case 1: return ReadIdName(discount_.Base, 4, item);
    case 2: discount_.Amount = ItemBcd(item); return;
    case 3: return ReadTaxEntry(4, item);
    case 4: discount_.Void = ItemFlag(item); return;
    default: OnUnhandled(PathAt(3), item);
  }
}

void tKrFiscalStreamEvalExt::ReadDeposit(const tKrTillData& item) {
  switch (PathAt(3)) {
    case 1: return ReadNumName(deposit_.Item, 4, item);
    case 2: deposit_.Amount = ItemBcd(item); return;
    default: OnUnhandled(PathAt(3), item);
  }
}

void tKrFiscalStreamEvalExt::ReadMedia(const tKrTillData& item) {
  switch (PathAt(3)) {
    case 1:
      media_.Kind = PathAt(2);
      switch (PathAt(4)) {
        case 1: media_.MediaNo = ItemInt(item); return;
        case 2: AssignItemText(media_.MediaName, item, 80); return;
        case 3: AssignItemText(media_.Text2, item, 80); return;
        default: return OnUnhandled(PathAt(4), item);
      }
    case 2: media_.Amount = ItemBcd(item); return;
    case 3: media_.PayDateTime = item.GetDateTime(1); return;
    case 4: return ReadCurrency(media_.ForeignCurrency, 4, item);
    default: OnUnhandled(PathAt(3), item);
  }
}

void tKrFiscalStreamEvalExt::ReadHead(const tKrTillData& item) {
  // The table gives the head element no mark, and report and event heads do not use the table, so
  // the mark is set here for the three document classes.
  work_ |= kWorkHead;
  ReadDocHead(heads_[reading_], item, regional_);
}

void tKrFiscalStreamEvalExt::ReadClosing(const tKrTillData& item) {
  work_ |= kWorkClosing;
  // The order follows the part numbers 3 to 8 and must not change. Part 5, for example, gives
  // index 2, the declared value.
  tFiscCounterValRec* const counters[] = {&closing_.Expenses,   &closing_.Tip,    &closing_.Declared,
                                          &closing_.Difference, &closing_.Drawer, &closing_.PettyCash};
  const std::int32_t kind = PathAt(3);
  // Net is passed first and so takes sub-field 2, and Gross takes sub-field 1.
  if (kind == 1) return ReadAmountPair(closing_.Net, closing_.Gross, 4, item);
  if (kind >= 3 && kind <= 8) return ReadCounterValue(*counters[kind - 3], 4, item);
  OnUnhandled(kind, item);
}

void tKrFiscalStreamEvalExt::ReadTaxTotal(std::int32_t level, const tKrTillData& item) {
  tFiscTaxTotalRec& t = taxTotal_;
  switch (PathAt(level)) {
    case 1:
      switch (PathAt(level + 1)) {
        case 1:
          t.TaxNo = TaxNoOf(item);
          if (t.TaxNo == kInvalidTaxNo) OnUnhandled(PathAt(level + 1), item);
          return;
        case 2: t.Rate = ItemBcd(item); return;
        case 3: AssignItemText(t.Name, item, 80); return;
        default: return OnUnhandled(PathAt(level + 1), item);
      }
    case 2: t.SalesInclTax = ItemBcd(item); return;
    case 3: t.TaxValue = ItemBcd(item); return;
    case 4: t.NegativeSales = ItemBcd(item); return;
    case 5: t.Total5 = ItemBcd(item); return;
    case 6: t.Flag6 = ItemFlag(item); return;
    case 7: t.RateChanged = ItemFlag(item); return;
    case 8: t.SalesNet = ItemBcd(item); return;
    default: OnUnhandled(PathAt(level), item);
  }
}

void tKrFiscalStreamEvalExt::ReadText(const tKrTillData& item) {
  switch (PathAt(3)) {
    // Part 1 is turned into text by the regional settings, part 2 is taken as the text it is. Each
    // replaces what the record held before.
    case 1: return AssignText(text_, item.AsRegionalText(regional_));
    case 2: return AssignText(text_, item.GetText(1));
    default: OnUnhandled(PathAt(3), item);
  }
}

void tKrFiscalStreamEvalExt::ReadReportMedia(const tKrTillData& item) {
  // Indexed by the part number less 2, so the order is fixed: part 3 gives index 1, the change
  // entry.
  tFiscReportMediaEntry* const entries[] = {&reportMedia_.SalesInclTax, &reportMedia_.Change, &reportMedia_.ReceivedOnAccount,
                                            &reportMedia_.PaidOut, &reportMedia_.Drawer};
  const std::int32_t kind = PathAt(3);
  if (kind == 1) return ReadIdName(reportMedia_.Media, 4, item);
  if (kind >= 2 && kind <= 6) {
    // Tells an entry that occurred in the journal, even with zero values, from one that did not.
    entries[kind - 2]->Present = true;
    return ReadCounterValue(entries[kind - 2]->Value, 4, item);
  }
  OnUnhandled(kind, item);
}

void tKrFiscalStreamEvalExt::ReadReportGroup(const tKrTillData& item) {
  switch (PathAt(3)) {
    case 1: return ReadIdName(group_.Group, 4, item);
    case 2: return ReadCounterValue(group_.Value, 4, item);
    default: OnUnhandled(PathAt(3), item);
  }
}

// Hand-over. A record of level N is due when the closing is final, closes a level above N, or
// opens a new element at level N itself.

void tKrFiscalStreamEvalExt::HandOver(std::int32_t level, std::int32_t code, bool final) {
  // Without a field read there is nothing to deliver, and closings that arrive for a skipped or
  // empty entry end here.
  if (skip_ || !pending_) return;
  const tFiscDocTypeRec& type = DocType();
  if (type.IsTransaction) return HandOverTransaction(level, code, final);
  if (type.IsReport) return HandOverReport(level, code, final);
  if (type.IsEvent) return HandOverEvent(level, code, final);
}

namespace {

struct tDue {
  std::int32_t Level, Code;
  bool Final;
  // For a record of level 2, a command at level 2 with code 4 makes it due, and so does any
  // command at level 1. A command at level 2 with code 0 does not, nor does one at level 3, which
  // only opens or closes a part inside the record.
  bool operator()(std::int32_t n) const { return Final || Level < n || (Level == n && Code > 0); }
};

}  // namespace

void tKrFiscalStreamEvalExt::HandOverTransaction(std::int32_t level, std::int32_t code, bool final) {
  const tDue due{level, code, final};
  const std::int32_t kind = PathAt(2);
  const tTransactionKind element = TransactionKind(kind);
  switch (element.Element) {
    case eTransactionElement::Discount:
      if (PathAt(3) == kDiscountTaxPart && due(3)) StoreTaxEntry(discount_.Taxes);
      if (due(2)) {
        discount_.Kind = kind;
        if (picker_) picker_->PickDiscount(discount_);
        Reset(discount_);
      }
      return;
    case eTransactionElement::Media:
      if (due(2)) {
        if (picker_) picker_->PickMedia(media_);
        Reset(media_);
      }
      return;
    case eTransactionElement::Head:
      if (due(2)) HandOverHead();
      return;
    case eTransactionElement::Sale: return HandOverSale(kind, level, code, final);
    case eTransactionElement::Closing:
      if (PathAt(3) == kClosingTaxTotalPart && due(3)) {
        StoreTaxTotal(closing_.TaxTotals);
        work_ |= kWorkClosing;
      }
      if (due(2)) {
        if (picker_) picker_->PickClosing(closing_);
        Reset(closing_);
        work_ &= ~kWorkClosing;
      }
      return;
    case eTransactionElement::Text:
      if (due(2)) {
        if (picker_) picker_->PickText(text_);
        text_.Clear();
      }
      return;
    case eTransactionElement::Deposit:
      if (due(2)) {
        deposit_.Kind = kind;
        if (picker_) picker_->PickDeposit(deposit_);
        Reset(deposit_);
      }
      return;
    case eTransactionElement::None: return;
  }
}

void tKrFiscalStreamEvalExt::HandOverSale(std::int32_t kind, std::int32_t level, std::int32_t code, bool final) {
  const tDue due{level, code, final};
  work_ |= kWorkSale;  // modifiers are stored into the sale and the link, read or not
  if (PathAt(3) == kSaleTaxPart && due(3)) StoreTaxEntry(saleItem_.Taxes);
  if (PathAt(3) == kSaleLinkPart) {
    if (PathAt(4) == kLinkModifierPart && due(4)) {
      link_.Modifiers.Append(modifier_);
      Reset(modifier_);
    }
    if (due(3)) {
      if (picker_) picker_->PickPluLink(link_);
      Clear(link_);
    }
  }
  if (PathAt(3) == kSaleModifierPart && due(3)) {
    saleItem_.Modifiers.Append(modifier_);
    Reset(modifier_);
  }
  if (due(2)) {
    saleItem_.Kind = kind;
    if (picker_) picker_->PickSaleItem(saleItem_);
    Clear(saleItem_);
  }
}

void tKrFiscalStreamEvalExt::HandOverReport(std::int32_t level, std::int32_t code, bool final) {
  const tDue due{level, code, final};
  const std::int32_t kind = PathAt(2);
  if (due(2)) {
    switch (kind) {
      case kHeadElement: HandOverHead(); break;
      case kReportTaxTotalElement: StoreTaxTotal(taxTotals_.TaxTotal); break;
      case kReportSingleTaxTotalElement: StoreTaxTotal(taxTotals_.TaxSingle); break;
      case kReportTextElement:
        if (picker_) picker_->PickText(text_);
        text_.Clear();
        break;
      case kReportMediaElement:
        if (picker_) picker_->PickReportMedia(reportMedia_);
        Reset(reportMedia_);
        break;
      case kReportGroupAElement:
      case kReportGroupBElement:
        if (picker_) picker_->PickReportGroup(group_, kind - kReportGroupAElement);
        Reset(group_);
        break;
      default:
        if (int slot = ReportCounterSlot(kind); slot >= 0) {
          tFiscCounterRec& counter = counters_.Counters[static_cast<std::size_t>(slot)];
          counter = {true, kind, counterValue_};  // also for a counter without fields
          work_ |= kWorkReport;
          Reset(counterValue_);
        }
    }
  }
  if (due(1)) {
    if (picker_) picker_->PickReportCounters(counters_);
    Reset(counters_);
    if (picker_) picker_->PickReportTaxTotals(taxTotals_);
    Reset(taxTotals_);
  }
}

void tKrFiscalStreamEvalExt::HandOverEvent(std::int32_t level, std::int32_t code, bool final) {
  const tDue due{level, code, final};
  if (PathAt(2) == kHeadElement && due(2)) {
    HandOverHead();
  }
  if (due(1)) {
    if (picker_) picker_->PickEvent(event_);
    Reset(event_);
  }
}

void tKrFiscalStreamEvalExt::StoreTaxEntry(tFiscTaxEntries& taxes) {
  // The tax number is the index, so a second entry with the same number replaces the first. An
  // entry with an invalid number is dropped, but the record is reset either way so that the next
  // one starts blank.
  if (ValidTaxNo(taxEntry_.TaxNo)) taxes[static_cast<std::size_t>(taxEntry_.TaxNo)] = {true, taxEntry_.TaxNo, taxEntry_.Amount};
  Reset(taxEntry_);
}

void tKrFiscalStreamEvalExt::StoreTaxTotal(tFiscTaxTotals& totals) {
  // Follows the same rule as StoreTaxEntry: one place per tax number, the last total wins. The
  // caller chooses the table, which is the closing's or one of the two kept for a report.
  if (ValidTaxNo(taxTotal_.TaxNo)) totals[static_cast<std::size_t>(taxTotal_.TaxNo)] = {true, taxTotal_};
  Reset(taxTotal_);
}
