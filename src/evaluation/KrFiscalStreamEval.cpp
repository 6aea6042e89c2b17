// The evaluation core.
#include "evaluation/KrFiscalStreamEval.h"

#include <algorithm>

#include "items/KrTillComStreamData.h"

namespace {

constexpr const char* kSourceNames[] = {"POS", "BKOF", "EJNL"};

// Which document types belong to which class.
bool IsIn(std::uint8_t docType, std::initializer_list<std::uint8_t> types) {
  return std::find(types.begin(), types.end(), docType) != types.end();
}

}  // namespace

// Code 1004 gives TypeNo 4 and Source 1 (BKOF), and sets IsReport, IsRegEnd and IsDocument. A type
// number of 23 or more keeps its TypeNo but gets DocType 0, which is in none of the lists, so
// every flag stays false.
tFiscDocTypeRec DocTypeOfCode(std::int32_t code) {
  tFiscDocTypeRec rec;
  rec.TypeNo = code % 1000;
  rec.DocType = rec.TypeNo >= 0 && rec.TypeNo < 23 ? static_cast<std::uint8_t>(rec.TypeNo) : 0;
  rec.Source = static_cast<std::uint8_t>(code / 1000);
  rec.IsReport = IsIn(rec.DocType, {3, 4, 22});
  rec.IsRegEnd = rec.DocType == 4;
  rec.IsTransaction = IsIn(rec.DocType, {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 19, 20});
  rec.IsEvent = IsIn(rec.DocType, {14, 18, 21});
  rec.IsDocument = rec.IsReport || rec.IsTransaction;
  return rec;
}

// The cast to tKrTillDataStr holds only for the two type codes tested; other items go through
// GetText. Either way the text is cut to maxLength bytes.
void AssignItemText(std::string& to, const tKrTillData& item, std::size_t maxLength) {
  // The usual text item lends its text: one copy, of the part kept, into the room To has.
  if (item.TypeCode() == kTypeStr || item.TypeCode() == kTypeStrAI) {
    to.assign(std::string_view(static_cast<const tKrTillDataStr&>(item).Text()).substr(0, maxLength));
    return;
  }
  to = item.GetText(1);
  if (to.size() > maxLength) to.resize(maxLength);
}

// contentReader_ is worked out from the member next_, as the parameter has been moved from by
// then, so next_ has to be declared before it. ReadsEntryContent is asked once, here, and its
// answer holds for the evaluator's life.
tKrFiscalStreamEval::tKrFiscalStreamEval(std::unique_ptr<tKrFiscalStreamEval> next)
    : next_(std::move(next)), contentReader_(next_ && next_->ReadsEntryContent() ? next_.get() : nullptr) {}

tKrFiscalStreamEval::~tKrFiscalStreamEval() = default;

// Closes this evaluator's open entry while the next one still exists, then finishes and frees the
// next. contentReader_ points into the object next_ owns, so it is cleared first. A second call
// does nothing.
void tKrFiscalStreamEval::Finish() {
  if (finished_) return;
  finished_ = true;
  CloseBlock();
  if (next_) next_->Finish();
  contentReader_ = nullptr;
  next_.reset();
}

// Finish has to run before the object is destroyed: the destructor flushes nothing, and a virtual
// call made from a base destructor no longer reaches the derived class.
void FreeEvaluationChain(std::unique_ptr<tKrFiscalStreamEval>& head) {
  if (head) head->Finish();
  head.reset();
}

void tKrFiscalStreamEval::OnUnhandled(std::int32_t, const tKrTillData&) {}

void tKrFiscalStreamEval::CloseBlock() {
  FinishEntry();
  blockOpen_ = false;
}

// The order matters: records are flushed and levels closed while path, entry header and document
// type still describe the entry, and only then does ResetEntry(0) wipe them. The entryFinished_
// guard keeps an entry from being flushed twice when its end is followed by CloseBlock or Finish.
void tKrFiscalStreamEval::FinishEntry() {
  if (entryFinished_) return;
  FlushRecords();
  CloseLevel(0, 0, true);
  ResetEntry(0);
  entryFinished_ = true;
}

// Unlike FinishEntry, this resets the state without FlushRecords or CloseLevel. The call is passed
// on even when this evaluator has no open entry, so that the rest of the chain drops its own.
void tKrFiscalStreamEval::AbandonEntry() {
  if (!entryFinished_) {
    ResetEntry(0);
    entryFinished_ = true;
  }
  if (next_) next_->AbandonEntry();
}

// When final is true the path is left alone, because FinishEntry resets it right afterwards.
// Otherwise everything below the level is cleared and the entry stays open.
void tKrFiscalStreamEval::CloseLevel(std::int32_t level, std::int32_t, bool final) {
  if (!final) ResetEntry(level);
  entryFinished_ = final;
}

void tKrFiscalStreamEval::OnText(const std::string& text) {
  if (next_) next_->OnText(text);
}

void tKrFiscalStreamEval::OnFileHeader(const tFiscalFileHeaderRec& header) {
  if (next_) next_->OnFileHeader(header);
}

void tKrFiscalStreamEval::OnVersion(std::int32_t kind, std::int32_t value) {
  if (next_) next_->OnVersion(kind, value);
}

void tKrFiscalStreamEval::OnBlockInfo(const tFiscalBlockInfoRec& info) {
  // The old block is closed before blockInfo_ is overwritten, so that its last records are flushed
  // under their own block's data.
  if (blockOpen_) CloseBlock();
  blockInfo_ = info;
  blockOpen_ = true;
  if (next_) next_->OnBlockInfo(info);
}

// Opens the entry: until entryFinished_ is false, FinishEntry returns without flushing.
void tKrFiscalStreamEval::OnEntryHeader(const tFiscalEntryHeaderRec& header) {
  entryHeader_ = header;
  entryFinished_ = false;
  if (next_) next_->OnEntryHeader(header);
}

void tKrFiscalStreamEval::OnEndOfEntry() {
  // This evaluator flushes its own records before the next one hears of the end of the entry.
  FinishEntry();
  if (next_) next_->OnEndOfEntry();
}

void tKrFiscalStreamEval::OnLink(std::int32_t pos) {
  if (next_) next_->OnLink(pos);
}

// Tracks the position in the entry. At depth 3, code 5 at level 2 closes level 2, clears the path
// from level 3 down, then stores 5 in path_[2] and sets the depth to 2. Code 0 at level 2 closes
// what lies below but leaves path_[2] as it was. A level outside 0..kMaxLevel changes nothing
// here, yet is still passed on.
void tKrFiscalStreamEval::OnCommand(std::int32_t code, std::int32_t level) {
  if (level >= 0 && level <= kMaxLevel) {
    // A command at the current level or above closes what is open below it, and with a code
    // also the open element of its own level.
    if ((level > 0 && level <= depth_) || (level < depth_ && code == 0)) CloseLevel(level, code, false);
    // Depth and path change only after CloseLevel, which therefore still sees the position of the
    // element being closed.
    depth_ = level;
    if (code > 0 && level > 0) {
      path_[static_cast<std::size_t>(level)] = code;
      pathTop_ = std::max(pathTop_, level);
    }
    if (level == 1 && code > 0) docType_ = DocTypeOfCode(code);
  }
  // Commands and fields go only to a next evaluator that reads entry content; the other events go
  // to any next one.
  if (contentReader_) contentReader_->OnCommand(code, level);
}

// A field sits one level below the open element: at depth 3, field 1 is stored in path_[4]. The
// depth itself stays, so the next field overwrites the same place.
void tKrFiscalStreamEval::OnField(std::int32_t fieldNo, const tKrTillData& item) {
  // A field at the deepest level has no place in the path; its readers find -1 there.
  if (depth_ < kMaxLevel) {
    path_[static_cast<std::size_t>(depth_ + 1)] = fieldNo;
    pathTop_ = std::max(pathTop_, depth_ + 1);
  }
  if (contentReader_) contentReader_->OnField(fieldNo, item);
}

// Returns 0 for a level where nothing has been set since the last reset, and -1 for a level
// outside the path. ReadCurrency gives 0 a meaning of its own; the other readers send both values
// to OnUnhandled.
std::int32_t tKrFiscalStreamEval::PathAt(std::int32_t level) const {
  if (level < 1 || level > kMaxLevel) return -1;
  return path_[static_cast<std::size_t>(level)];
}

// Clears the path below the given level; level 0 also drops the entry header, document type and
// depth. pathTop_ is the deepest level that may be non-zero, so the loop can stop there: with
// pathTop_ 5, a reset to level 2 zeroes levels 3 to 5 and sets pathTop_ to 2. Code that writes to
// path_ must raise pathTop_ too, or old numbers survive the reset.
void tKrFiscalStreamEval::ResetEntry(std::int32_t level) {
  if (level == 0) {
    entryHeader_ = {};
    docType_ = {};
    depth_ = 0;
  }
  if (level < 0) return;
  for (std::int32_t l = level + 1; l <= pathTop_; ++l) path_[static_cast<std::size_t>(l)] = 0;
  pathTop_ = std::min(pathTop_, level);
}

std::string_view tKrFiscalStreamEval::SourceName(const tFiscDocTypeRec& docType) {
  return docType.Source < std::size(kSourceNames) ? kSourceNames[docType.Source] : "";
}

// The level passed to this and the following readers is the one that holds the number of the
// record's part, one below the element itself. A part they do not know goes to OnUnhandled and
// leaves the record unchanged.
void tKrFiscalStreamEval::ReadIdName(tFiscIdNameRec& record, std::int32_t level, const tKrTillData& item) {
  switch (PathAt(level)) {
    case 1: record.Number = ItemInt(item); break;
    case 2: AssignItemText(record.Name, item, 80); break;
    default: OnUnhandled(PathAt(level), item);
  }
}

void tKrFiscalStreamEval::ReadNumName(tFiscNumNameRec& record, std::int32_t level, const tKrTillData& item) {
  switch (PathAt(level)) {
    case 1: record.Number = ItemBcdFix(item); break;
    case 2: AssignItemText(record.Name, item, 80); break;
    default: OnUnhandled(PathAt(level), item);
  }
}

void tKrFiscalStreamEval::ReadCurrency(tFiscCurrencyRec& record, std::int32_t level, const tKrTillData& item) {
  switch (PathAt(level)) {
    // 0 means that the currency field has no parts and is itself the ISO code: head field 11 sent
    // directly leaves level 4 at 0.
    case 0:
    case 1: AssignItemText(record.IsoCode, item, 3); break;
    case 2: record.IsoNo = ItemInt(item); break;
    case 3: record.Value3 = ItemInt(item); break;
    default: OnUnhandled(PathAt(level), item);
  }
}

// The parts are crossed: part 1 fills second and part 2 fills first. This fits tFiscClosingRec,
// where Gross is 1.1 and Net is 1.2, for a caller that passes Net before Gross.
void tKrFiscalStreamEval::ReadAmountPair(tKrBcd& first, tKrBcd& second, std::int32_t level, const tKrTillData& item) {
  switch (PathAt(level)) {
    case 1: second = ItemBcd(item); break;
    case 2: first = ItemBcd(item); break;
    default: OnUnhandled(PathAt(level), item);
  }
}

void tKrFiscalStreamEval::ReadCounterValue(tFiscCounterValRec& record, std::int32_t level, const tKrTillData& item) {
  switch (PathAt(level)) {
    case 1: record.Value1 = ItemBcd(item); break;
    case 2: record.Value2 = ItemBcd(item); break;
    case 3: record.Flag = ItemFlag(item); break;
    default: OnUnhandled(PathAt(level), item);
  }
}

void tKrFiscalStreamEval::ReadAmountTriple(tKrBcd& value1, tKrBcd& value2, tKrBcd& value3, std::int32_t level, const tKrTillData& item) {
  switch (PathAt(level)) {
    case 1: value1 = ItemBcd(item); break;
    case 2: value2 = ItemBcd(item); break;
    case 3: value3 = ItemBcd(item); break;
    default: OnUnhandled(PathAt(level), item);
  }
}

// Documents and events number their head fields differently, so the class picks the reader. For a
// type in neither class the field is dropped without a call to OnUnhandled.
void tKrFiscalStreamEval::ReadDocHead(tFiscDocHeadRec& record, const tKrTillData& item, const platform::tRegionalSettings& rs) {
  if (docType_.IsDocument) return ReadDocumentHead(record, item, rs);
  if (docType_.IsEvent) return ReadEventHead(record, item);
}

// Checks for record kind 1 at level 2 itself, whereas ReadDocumentHead does not look at level 2
// and leaves that choice to its caller. Number 2 is the ECR number here but the operator in a
// document head.
void tKrFiscalStreamEval::ReadEventHead(tFiscDocHeadRec& record, const tKrTillData& item) {
  if (PathAt(2) != 1) return OnUnhandled(PathAt(2), item);
  switch (PathAt(3)) {
    case 1: record.DateTime = item.GetDateTime(1); break;
    case 2: record.EcrNo = ItemBcdFix(item); break;
    case 3: ReadNumName(record.Operator, 4, item); break;
    case 4: ReadNumName(record.AuthOperator, 4, item); break;
    default: OnUnhandled(PathAt(3), item);
  }
}

// Level 3 selects the field and deeper levels its parts. The path 1, 1, 20, 2, 1 reaches VoidType
// through case 20 and part 2, and ReadIdName then finds 1 at level 5 and sets the number.
void tKrFiscalStreamEval::ReadDocumentHead(tFiscDocHeadRec& r, const tKrTillData& item, const platform::tRegionalSettings& rs) {
  auto unhandled = [&](std::int32_t level) { OnUnhandled(PathAt(level), item); };
  switch (PathAt(3)) {
    case 1: r.DateTime = item.GetDateTime(1); break;
    case 2: ReadNumName(r.Operator, 4, item); break;
    case 3: r.DocNo = ItemInt(item); break;
    case 4: r.Training = ItemFlag(item); break;
    case 5: r.EcrNo = ItemBcdFix(item); break;
    case 6: r.BookMemNo = ItemBcdFix(item); break;
    case 7: r.BookMemType = ItemInt(item); break;
    case 8: r.NetBooking = ItemFlag(item); break;
    case 9: r.SeqNo = ItemInt(item); break;
    case 10: ReadControlData(r, item, rs); break;
    case 11: ReadCurrency(r.Currency, 4, item); break;
    // The last voucher number comes before the first: 12 is the last, 13 the first.
    case 12: r.LastVoucherSeqNo = ItemInt(item); break;
    case 13: r.FirstVoucherSeqNo = ItemInt(item); break;
    case 14: AssignItemText(r.EcrText, item, 100); break;
    case 15: r.NotPrinted = ItemFlag(item); break;
    case 16: r.Field16 = ItemInt(item); break;
    case 17: AssignItemText(r.InvoiceNo, item, 100); break;
    case 18: AssignItemText(r.VoucherLink, item, 100); break;
    case 19:
      switch (PathAt(4)) {
        case 1: AssignItemText(r.SubsequentVoucher, item, 200); break;
        case 2: r.IssueDate = item.GetDateTime(1); break;
        default: unhandled(4);
      }
      break;
    case 20:
      switch (PathAt(4)) {
        case 1: AssignItemText(r.OriginalInvoice, item, 100); break;
        case 2: ReadIdName(r.VoidType, 5, item); break;
        case 3: AssignItemText(r.VoidReason, item, 100); break;
        default: unhandled(4);
      }
      break;
    case 21:
      switch (PathAt(4)) {
        case 1: AssignItemText(r.CustomerTaxNo, item, 100); break;
        case 2: AssignItemText(r.CustomerName, item, 100); break;
        case 3: AssignItemText(r.CustomerStreet, item, 50); break;
        case 4: AssignItemText(r.CustomerCity, item, 50); break;
        case 5: AssignItemText(r.CustomerPostCode, item, 20); break;
        case 6: AssignItemText(r.CustomerCountry, item, 100); break;
        default: unhandled(4);
      }
      break;
    case 22: ReadIdName(r.FiscalReport, 4, item); break;
    default: unhandled(3);
  }
}

// Field 10: the fiscal control data of the head.
void tKrFiscalStreamEval::ReadControlData(tFiscDocHeadRec& r, const tKrTillData& item, const platform::tRegionalSettings& rs) {
  // The limit counts bytes of the text form, not of the item's raw data.
  constexpr std::size_t kPluHashLength = 1024;
  auto unhandled = [&](std::int32_t level) { OnUnhandled(PathAt(level), item); };
  switch (PathAt(4)) {
    case 1: AssignItemText(r.TaxpayerId, item, 200); break;
    case 2: r.CardNo = ItemInt(item); break;
    case 3: AssignItemText(r.ManufacturingId, item, 80); break;
    case 4: r.Control4 = ItemInt(item); break;
    case 5: r.KeyPairSerialNo = ItemInt(item); break;
    // The one field of the head that needs the regional settings; they are handed down through the
    // head readers for it.
    case 6: r.PluHash = item.AsRegionalText(rs).substr(0, kPluHashLength); break;
    case 7:
      switch (PathAt(5)) {
        case 1: r.ControlDateTime = item.GetDateTime(1); break;
        case 2:
          switch (PathAt(6)) {
            case 1: r.ReceiptCounterValue = ItemInt(item); break;
            case 2: r.ReceiptCounterTotal = ItemInt(item); break;
            case 3: AssignItemText(r.ReceiptCounterLabel, item, 100); break;
            default: unhandled(6);
          }
          break;
        case 3: AssignItemText(r.ControlModuleId, item, 100); break;
        case 4: AssignItemText(r.SigningCardId, item, 100); break;
        default: unhandled(5);
      }
      break;
    case 8: AssignItemText(r.ProductionNo, item, 100); break;
    default: unhandled(4);
  }
}
