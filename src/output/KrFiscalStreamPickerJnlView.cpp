// The journal view's picker.
#include "output/KrFiscalStreamPickerJnlView.h"

#include "foundation/KrException.h"

#include <algorithm>
#include <span>
#include <utility>

#include "KrSettings.h"
#include "foundation/KrBase64.h"
#include "foundation/KrStr.h"
#include "evaluation/JournalTexts.h"

namespace {

// Turns the records of a journal entry into the lines of the journal view. The Pick methods
// collect: items, discounts, deposits and events are formatted at once into body_, a closing into
// closing_, and the rest is kept until the entry is complete. EntryEnd then lets WriteEntry put
// the parts together in text_ in their fixed order, hands them to the destination in one call and
// clears the state for the next entry. Records are also passed on to the base picker, whether or
// not they show a line here.
constexpr int kAmountColumn = 70;
constexpr int kLabelColumn = 30;
// Compared with the Type of the entry header; it switches on the Portuguese head details and the
// short form of the signature.
constexpr std::int32_t kPortugal = 6;
constexpr std::size_t kSignatureBytes = 128;

// A negative width counts as 0, so callers may subtract columns without checking the result.
std::string FitLeft(std::string_view text, int width) { return PadRight(text, std::max(width, 0)); }
std::string FitRight(std::string_view text, int width) { return PadLeft(text, std::max(width, 0)); }

std::string Int(std::int64_t v) { return IntToText(v, false); }

// The missing-name text is the same in both languages.
const std::string& Name(const std::string& name) {
  // Built once, on first use. The function returns a reference to this text or to its own
  // argument, so the argument must live as long as the result is used.
  static const std::string kMissingName = tJournalTexts().Text(kTextMissingName);
  return name.empty() ? kMissingName : name;
}

std::string Numbered(const std::string& name, const std::string& number) { return Name(name) + " (#" + number + ")"; }

// The parts are views. A text built inside the call's braces lives until the statement ends, which
// is long enough here, but the list must not be kept.
void PutParts(tViewText& to, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) to.Put(part);
}

void PutLine(tViewText& to, std::initializer_list<std::string_view> parts) {
  PutParts(to, parts);
  to.EndLine();
}

// Changes the ASCII letters A to Z alone, for example 65 to 97; other bytes stay as they are,
// whatever the locale.
std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

// A counter is shown when it holds anything.
bool Shows(const tFiscCounterValRec& v) { return !BcdIsZero(v.Value1) || !BcdIsZero(v.Value2) || v.Flag; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A value that cannot be shown ends its guarded group, and the line it was in is taken back; the
// entry is still completed.
template <typename tAction>
void Guarded(tViewText& text, tAction action) {
  try {
    action();
  } catch (const EKrIo&) {
    // An input or output error is no matter of a single value, so it is passed on; this handler
    // stands first so that the wider one below does not take it.
    throw;
  } catch (const EKrRoot&) {
    // Lines that the action had already ended stay in the text; just the unfinished one goes.
    text.DropLine();
  }
}

}  // namespace

void tViewText::Grow(std::size_t size) {
  // The positions are saved as offsets, because the pointers refer to the old block. For the same
  // reason a pointer got from Room must not be used after a later call that may grow the text.
  const std::size_t used = static_cast<std::size_t>(at_ - data_.get()), line = static_cast<std::size_t>(line_ - data_.get());
  // At least doubles the block. With 100 characters of room, 90 used and 150 wanted, the larger of
  // 200 and 240 is taken.
  const std::size_t room = std::max(2 * static_cast<std::size_t>(end_ - data_.get()), used + size);
  auto grown = std::make_unique<char[]>(room);
  // Before the first growth there is no old block, so there is nothing to copy from.
  if (used > 0) std::memcpy(grown.get(), data_.get(), used);
  data_ = std::move(grown);
  at_ = data_.get() + used;
  line_ = data_.get() + line;
  end_ = data_.get() + room;
}

// Makes the line exactly width columns long: at width 44 a line of 50 columns loses its last 6,
// and one of 30 gets 14 blanks.
void tViewText::LineTo(std::size_t width) {
  const std::size_t column = Column();
  if (column >= width) {
    at_ = line_ + width;
    return;
  }
  // The usual gap is filled in one move of fixed size.
  const std::size_t gap = width - column;
  // The room must cover kGapRoom even for a small gap, because the fill below writes that many
  // blanks. at_ then moves on by the gap alone, and later text overwrites the surplus.
  char* const at = Room(std::max(gap, kGapRoom));
  std::memset(at, ' ', gap <= kGapRoom ? kGapRoom : gap);
  at_ = at + gap;
}

// Moves the text that starts at column from so that it ends at column end. A text of 19 characters
// with end 70 starts at 51; one longer than end starts at 0. If it has to move left, it covers
// what stood there.
void tViewText::EndAt(std::size_t from, std::size_t end) {
  const std::size_t size = Column() - from;
  const std::size_t to = end > size ? end - size : 0;
  if (to == from) return;
  // Growing may move the block, so it comes before line_ is used to work out the addresses.
  if (to > from) Room(to - from);
  // Source and target can overlap, which memmove allows and memcpy does not.
  std::memmove(line_ + to, line_ + from, size);
  if (to > from) std::memset(line_ + from, ' ', to - from);
  at_ = line_ + to + size;
}

// Treats the text since column from as a field of the given width. Four characters in a width of
// 10 move 6 columns to the right behind blanks; a longer text loses its end. Either way the line
// then ends at from + width.
void tViewText::RightAlign(std::size_t from, std::size_t width) {
  const std::size_t size = Column() - from;
  if (size >= width) {
    at_ = line_ + from + width;
    return;
  }
  Room(width - size);
  std::memmove(line_ + from + width - size, line_ + from, size);
  std::memset(line_ + from, ' ', width - size);
  at_ = line_ + from + width;
}

// The separators and the two zero texts are worked out once here, as they depend on the regional
// settings alone. zeroTexts_ holds zero with two decimals first and zero with just the needed
// decimals second.
tKrFiscalStreamPickerJnlView::tKrFiscalStreamPickerJnlView(tKrFiscalDataDestAscii& destination, const tJournalTexts& texts,
                                                           const platform::tRegionalSettings& regional,
                                                           std::unique_ptr<tKrFiscalStreamPicker> next)
    : tKrFiscalStreamPicker(std::move(next)),
      destination_(destination),
      texts_(texts),
      regional_(regional),
      amounts_(AmountSeparatorsOf(regional)),
      zeroTexts_{BcdToRegionalText(tKrBcd{}, 0, 0, 0, 2, regional), BcdToRegionalText(tKrBcd{}, 0, 0, 0, -1, regional)},
      dateTime_(regional) {}

// Without grouping the usual value's text is its plain text with the regional decimal separator
// (the separators worked out once); every value with a zero head shows as zero does.
std::string tKrFiscalStreamPickerJnlView::RegionalText(const tKrBcd& v, int decimals) const {
  // The comparison serves as the index: 0 for a fixed number of decimals, 1 for a negative one.
  // The fixed text has two decimals, which fits the callers here, as they ask for 2 or -1.
  if (BcdIsZero(v)) return zeroTexts_[decimals < 0];
  tBcdPlain plain;
  if (!amounts_.Grouping && bcd_detail::PlainWithDecimals(v, decimals, plain, amounts_.Decimal))
    return std::string(plain.Text, plain.Length);
  return BcdToRegionalText(v, 0, 0, 0, decimals, regional_);
}

// Without grouping the usual value's text is its plain text with the regional decimal separator,
// made up to the decimals asked for; every value with a zero head shows as zero does.
char* tKrFiscalStreamPickerJnlView::WriteRegional(char* out, const tKrBcd& v, int decimals) const {
  if (BcdIsZero(v)) {
    const std::string& zero = zeroTexts_[decimals < 0];
    return std::copy(zero.begin(), zero.end(), out);
  }
  if (!amounts_.Grouping) {
    // Three ways are tried, from the quickest to the most general; a null result means that this
    // one does not cover the value.
    if (char* const end = WriteBcdUsual(out, v, decimals, amounts_.Decimal)) return end;
    tBcdPlainShape shape;
    // This may leave text at out even if the checks below turn it down; the general way then
    // writes over it from the start.
    if (BcdPlainTo(v, amounts_.Decimal, out, shape)) {
      if (decimals < 0) return out + shape.Length;
      // Exponent counts the digits before the separator. 12.5 has 3 digits and exponent 2, so 1
      // decimal is there and one 0 is added for 12.50. Whole numbers can give a negative
      // difference, which counts as 0.
      const int shown = std::max(shape.Digits - shape.Exponent, 0);
      // A value with more decimals than asked for cannot be completed with zeros, so it goes to
      // the general way. The second check keeps the separator and the added zeros within the plain
      // text's room.
      if (shown <= decimals && shape.Length + 1 + static_cast<std::size_t>(decimals) <= kBcdPlainTextRoom) {
        char* end = out + shape.Length;
        // A whole number has no separator yet, so one is needed before the zeros.
        if (shown == 0 && decimals > 0) *end++ = amounts_.Decimal;
        return std::fill_n(end, decimals - shown, '0');
      }
    }
  }
  const std::string text = BcdToRegionalText(v, 0, 0, 0, decimals, regional_);
  return std::copy(text.begin(), text.end(), out);
}

void tKrFiscalStreamPickerJnlView::PutRegional(tViewText& to, const tKrBcd& v, int decimals) const {
  // The number is written straight into the line's buffer; Room makes the space first, and Advance
  // then takes over the end that was reached.
  to.Advance(WriteRegional(to.Room(kRegionalRoom), v, decimals));
}

// The amount is written aside first, so that the line is filled up to it (or cut) before it is
// put in its place.
void tKrFiscalStreamPickerJnlView::EndWithAmount(tViewText& to, const tKrBcd& amount, std::size_t column) const {
  char text[kRegionalRoom];
  const std::size_t size = static_cast<std::size_t>(WriteRegional(text, amount, 2) - text);
  // With column 70 and an amount of 5 characters the line is filled or cut to 65. An amount wider
  // than the column starts at 0 and takes the whole line.
  to.LineTo(column > size ? column - size : 0);
  to.Put(std::string_view(text, size));
  to.EndLine();
}

std::string tKrFiscalStreamPickerJnlView::AmountText(const tKrBcd& v) const { return RegionalText(v, 2); }

std::string tKrFiscalStreamPickerJnlView::QuantityText(const tKrBcd& v) const { return RegionalText(v, -1); }

void tKrFiscalStreamPickerJnlView::PutItemText(tViewText& to, const tFiscNumNameRec& plu, const tKrBcd& quantity,
                                               const std::string& text) const {
  // Quantity 2 of Tea with number 17 gives "2x Tea (#17) "; with the text kg it gives "2 kg x Tea
  // (#17) ". The blank at the end keeps the name apart from an amount that follows.
  PutRegional(to, quantity, -1);
  if (!text.empty()) {
    to.Put(' ');
    to.Put(text);
    to.Put(' ');
  }
  to.Put("x ");
  PutNumbered(to, plu.Name, plu.Number);
  to.Put(' ');
}

void tKrFiscalStreamPickerJnlView::PutNumbered(tViewText& to, const std::string& name, const tKrBcdFix& number) {
  to.Put(Name(name));
  to.Put(" (#");
  to.PutNumber(number);
  to.Put(')');
}

void tKrFiscalStreamPickerJnlView::PutNumbered(tViewText& to, const std::string& name, std::int64_t number) {
  to.Put(Name(name));
  to.Put(" (#");
  to.PutInt(number);
  to.Put(')');
}

void tKrFiscalStreamPickerJnlView::Line(std::string_view text) {
  text_.Put(text);
  text_.EndLine();
}

void tKrFiscalStreamPickerJnlView::AmountLineOf(tViewText& to, std::initializer_list<std::string_view> parts, const tKrBcd& amount) const {
  PutParts(to, parts);
  EndWithAmount(to, amount, kAmountColumn);
}

// The texts of the usual document codes are kept.
void tKrFiscalStreamPickerJnlView::PutDocType(tViewText& to) const {
  const tFiscDocTypeRec& docType = DocType();
  // Codes outside 0 to 999 are not kept, because their keys would collide: source 1 with code 1000
  // has the same key as source 2 with code 0.
  if (docType.TypeNo < 0 || docType.TypeNo >= 1000) return to.Put(texts_.DocType(docType));
  to.Put(docTypes_.Get(docType.Source * 1000 + docType.TypeNo, [&] { return texts_.DocType(docType); }));
}

const std::string& tKrFiscalStreamPickerJnlView::LabelText(std::int32_t code) const {
  return labels_.Get(code, [&] { return texts_.Text(code); });
}

const std::string& tKrFiscalStreamPickerJnlView::TaxLabel(std::int32_t taxNo) const {
  // Numbers of 0 and below share the label for no tax and do not enter the kept labels.
  if (taxNo <= 0) return LabelText(kTextNoTax);
  return taxLabels_.Get(taxNo, [&] { return LabelText(kTextTax) + " " + Int(taxNo); });
}

// Collecting

void tKrFiscalStreamPickerJnlView::PickDocHead(const tFiscDocHeadRec& head) {
  // The methods that take an entry's records set this flag; PickEntryHeader does not, so an entry
  // with nothing but a header writes no text.
  hasContent_ = true;
  head_ = &head;  // the evaluation keeps it unchanged until it hands over the next one
  tKrFiscalStreamPicker::PickDocHead(head);
}

void tKrFiscalStreamPickerJnlView::AddTaxLines(const tFiscTaxEntries& taxes) {
  for (const tFiscTaxEntryRec& tax : taxes) {
    if (!tax.Present) continue;
    body_.Put("    ");
    body_.Put(TaxLabel(tax.TaxNo));
    body_.Put(":  ");
    PutRegional(body_, tax.Amount, 2);
    body_.EndLine();
  }
}

void tKrFiscalStreamPickerJnlView::AddModifierLines(const tFiscPluModifierArr& modifiers, std::string_view indent) {
  // At counts from 1, so the loop includes Count itself.
  for (std::int32_t i = 1; i <= modifiers.Count(); ++i) {
    const tFiscPluModifierRec& m = modifiers.At(i);
    body_.Put(indent);
    body_.Put("-> ");
    body_.Put(LabelText(kTextModifier));
    body_.Put(": ");
    PutNumbered(body_, m.Name, m.Number);
    body_.Put(' ');
    PutRegional(body_, m.Amount, 2);
    body_.EndLine();
  }
}

void tKrFiscalStreamPickerJnlView::PickSaleItem(const tFiscSaleItemRec& item) {
  hasContent_ = true;
  body_.Put("  ");
  PutItemText(body_, item.Plu, item.Quantity, item.Text);
  EndWithAmount(body_, item.Amount, kAmountColumn);
  // A department number of zero means that there is none to show.
  if (!BcdFixIsZero(item.Department.Number)) AddDepartmentLine("    ", item.Department);
  AddTaxLines(item.Taxes);
  if (item.PriceOverwrite) PutLine(body_, {"    -> ", LabelText(kTextPriceOverwrite)});
  AddModifierLines(item.Modifiers, "    ");
  // The links of the item arrived before it.
  for (const tFiscPLULinkRec& link : links_) {
    body_.Put("    ");
    PutItemText(body_, link.Plu, link.Quantity, link.Text);
    // A link's amount ends at column 59, 11 columns left of the item's own, so that it reads as
    // part of the item.
    EndWithAmount(body_, link.Amount, 59);
    if (!BcdFixIsZero(link.Department.Number)) AddDepartmentLine("      ", link.Department);
    if (link.PriceOverwrite) PutLine(body_, {"    -> ", LabelText(kTextPriceOverwrite)});
    AddModifierLines(link.Modifiers, "      ");
  }
  // Cleared here so that the next item does not show them again. Links that no item follows are
  // dropped by Clear at the end of the entry.
  links_.clear();
  tKrFiscalStreamPicker::PickSaleItem(item);
}

void tKrFiscalStreamPickerJnlView::AddDepartmentLine(std::string_view indent, const tFiscNumNameRec& department) {
  body_.Put(indent);
  body_.Put(LabelText(kTextDepartment));
  body_.Put(": ");
  PutNumbered(body_, department.Name, department.Number);
  body_.EndLine();
}

void tKrFiscalStreamPickerJnlView::PickPluLink(const tFiscPLULinkRec& link) {
  hasContent_ = true;
  // Kept as a copy, because its lines belong below an item that has not arrived yet.
  links_.push_back(link);
  tKrFiscalStreamPicker::PickPluLink(link);
}

void tKrFiscalStreamPickerJnlView::PickDiscount(const tFiscDiscountRec& discount) {
  hasContent_ = true;
  // A discount without a base number gives no line and no tax lines, but it is still passed on.
  if (discount.Base.Number > 0) {
    body_.Put("  ");
    PutNumbered(body_, discount.Base.Name, discount.Base.Number);
    body_.Put(' ');
    EndWithAmount(body_, discount.Amount, kAmountColumn);
    AddTaxLines(discount.Taxes);
  }
  tKrFiscalStreamPicker::PickDiscount(discount);
}

void tKrFiscalStreamPickerJnlView::PickDeposit(const tFiscDepositRec& deposit) {
  hasContent_ = true;
  // Either an amount or an item number is enough for a line; a deposit with neither is passed on
  // without one.
  if (!BcdIsZero(deposit.Amount) || !BcdFixIsZero(deposit.Item.Number)) {
    body_.Put("  ");
    PutNumbered(body_, deposit.Item.Name, deposit.Item.Number);
    EndWithAmount(body_, deposit.Amount, kAmountColumn);
  }
  tKrFiscalStreamPicker::PickDeposit(deposit);
}

void tKrFiscalStreamPickerJnlView::PickClosing(const tFiscClosingRec& closing) {
  hasContent_ = true;
  // The closing is shown as it comes (the last one of an entry counts).
  picked_ |= kPickedClosing;
  // Throws away the lines of an earlier closing of the same entry, so that the last one replaces
  // it.
  closing_.Clear();
  // Set before WriteClosing, which reads it, and read again by WriteEntry for the line above the
  // totals. Gross and net must both be nonzero.
  closingTotals_ = !BcdIsZero(closing.Gross) && !BcdIsZero(closing.Net);
  Guarded(closing_, [&] { WriteClosing(closing); });
  tKrFiscalStreamPicker::PickClosing(closing);
}

void tKrFiscalStreamPickerJnlView::PickMedia(const tFiscMediaRec& media) {
  hasContent_ = true;
  // Payments are kept as records because WriteEntry puts them below the closing, whichever of the
  // two arrives first.
  media_.push_back(media);
  tKrFiscalStreamPicker::PickMedia(media);
}

void tKrFiscalStreamPickerJnlView::PickText(const tFiscTextRec& text) {
  hasContent_ = true;
  // A later text of the same entry replaces this one.
  signature_.assign(text.Bytes());
  tKrFiscalStreamPicker::PickText(text);
}

void tKrFiscalStreamPickerJnlView::PickReportCounters(const tFiscReportCountersRec& counters) {
  hasContent_ = true;
  counters_ = counters;
  // The bit tells that the copy belongs to the current entry. Clear resets the bit and not the
  // record, so counters_ must be read through Picked.
  picked_ |= kPickedCounters;
  tKrFiscalStreamPicker::PickReportCounters(counters);
}

void tKrFiscalStreamPickerJnlView::PickReportTaxTotals(const tFiscReportTaxTotalsRec& taxTotals) {
  hasContent_ = true;
  taxTotals_ = taxTotals;
  picked_ |= kPickedTaxTotals;
  tKrFiscalStreamPicker::PickReportTaxTotals(taxTotals);
}

void tKrFiscalStreamPickerJnlView::PickReportMedia(const tFiscReportMediaRec& media) {
  hasContent_ = true;
  reportMedia_.push_back(media);
  tKrFiscalStreamPicker::PickReportMedia(media);
}

void tKrFiscalStreamPickerJnlView::PickReportGroup(const tFiscReportGroupRec& group, std::int32_t groupKind) {
  hasContent_ = true;
  // The kind is the index into groups_, so the check also keeps it within the two lists; groups of
  // other kinds are passed on without being shown.
  if (groupKind == 0 || groupKind == 1) groups_[groupKind].push_back(group);
  tKrFiscalStreamPicker::PickReportGroup(group, groupKind);
}

void tKrFiscalStreamPickerJnlView::PickEvent(const tFiscEventRec& event) {
  hasContent_ = true;
  // The event's lines are made now from the head as it stands, so the head has to arrive before
  // the event for its register and operators to appear.
  const tFiscDocHeadRec& h = Head();
  body_.Put("  ");
  PutDocType(body_);
  body_.EndLine();
  PutParts(body_, {"  ", LabelText(kTextECRNumber), ": "});
  body_.PutNumber(h.EcrNo);
  body_.EndLine();
  if (!BcdFixIsZero(h.Operator.Number)) {
    PutParts(body_, {"  ", LabelText(kTextOperator), ": "});
    PutNumbered(body_, h.Operator.Name, h.Operator.Number);
    body_.EndLine();
  }
  if (!BcdFixIsZero(h.AuthOperator.Number)) {
    PutParts(body_, {"  ", LabelText(kTextOperator), " (", LabelText(kTextAuth), "): "});
    PutNumbered(body_, h.AuthOperator.Name, h.AuthOperator.Number);
    body_.EndLine();
  }
  // Takes the record as auto, so that the same lines serve for both the event's info and its
  // value.
  const auto infoLine = [&](std::int32_t label, const auto& info) {
    PutParts(body_, {"    ", LabelText(label), ": "});
    PutNumbered(body_, info.Name, info.Number);
    body_.EndLine();
  };
  if (DocType().DocType == 14) infoLine(kTextTable, event.Info);
  if (DocType().DocType == 18) {
    infoLine(kTextEventDrawer, event.Info);
    infoLine(kTextEventReason, event.Value);
  }
  tKrFiscalStreamPicker::PickEvent(event);
}

// Writing

void tKrFiscalStreamPickerJnlView::EntryEnd() {
  // The text has to be written before Clear, which empties the collected parts and lets go of the
  // head.
  if (hasContent_) WriteEntry();
  Clear();
  tKrFiscalStreamPicker::EntryEnd();
}

void tKrFiscalStreamPickerJnlView::AbandonEntry() {
  // The entry's lines are still in memory at this point, so clearing them is enough to keep them
  // out of the file.
  Clear();
  tKrFiscalStreamPicker::AbandonEntry();
}

void tKrFiscalStreamPickerJnlView::PickEntryHeader(const tFiscalEntryHeaderRec& header) {
  // The heading goes straight to the destination. This keeps the order, because the text of a
  // finished entry has already been handed over by EntryEnd.
  if (header.Type != journalType_) {
    if (sectionOpen_) destination_.WriteLine("");
    destination_.WriteLine(texts_.JournalType(header.Type, true));
    destination_.WriteLine("");
    destination_.WriteLine("");
    sectionOpen_ = true;
  }
  journalType_ = header.Type;
  tKrFiscalStreamPicker::PickEntryHeader(header);
}

void tKrFiscalStreamPickerJnlView::Clear() {
  head_ = nullptr;
  picked_ = 0;  // the larger records stay as they are: an entry without one shows an empty one
  signature_.clear();
  links_.clear();
  media_.clear();
  reportMedia_.clear();
  groups_[0].clear();
  groups_[1].clear();
  body_.Clear();
  labels_.EndEntry();
  docTypes_.EndEntry();
  taxLabels_.EndEntry();
  hasContent_ = false;
}

// The entry's text is written at once when it is complete; when a part of it fails, the lines
// before that part are written as they are.
void tKrFiscalStreamPickerJnlView::WriteEntry() {
  text_.Clear();
  try {
    // A report may have left this set when its last counter group showed nothing; the first media
    // counter of this entry would then get an empty line too many.
    blankPending_ = false;
    // Two empty lines set a document apart from the one before it; the first document gets none.
    if (documentWritten_) {
      text_.EndLine();
      text_.EndLine();
    }
    WriteHead();
    const bool bodyWasEmpty = body_.Empty();
    if (!bodyWasEmpty) {
      text_.EndLine();
      text_.Append(body_);
    }
    if (picked_ & kPickedClosing) {
      // Right-aligned to column 70, so 60 blanks and then 10 dashes above the ends of the amounts.
      // It depends on constants alone and is built once.
      static const std::string kRule = FitRight(std::string(10, '-'), kAmountColumn);  // the line above the totals
      // Decided here and not in PickClosing, because body lines may still arrive after the
      // closing. Without body lines there is nothing to rule off, so an empty line takes the place
      // of the dashes.
      if (closingTotals_) Line(bodyWasEmpty ? std::string_view() : kRule);
      text_.Append(closing_);
    }
    WriteMedia();
    // A value that cannot be shown in these last parts ends them without failing the entry,
    // whereas a failure in the parts above goes to the handler below.
    Guarded(text_, [&] {
      WriteFiscalDetails();
      WriteReportSections();
    });
  } catch (...) {
    // Takes back the unfinished line first, because WriteOut relies on the text ending with a line
    // end.
    text_.DropLine();
    WriteOut();
    throw;
  }
  documentWritten_ = true;
  WriteOut();
}

// The text's lines but the last end with their line end; the destination ends the last one.
void tKrFiscalStreamPickerJnlView::WriteOut() {
  const std::string_view text = text_.View();
  if (text.empty()) return;
  // A line end takes two characters. They are cut from the last line, because the destination adds
  // its own there.
  destination_.WriteLines(text.substr(0, text.size() - 2));
}

void tKrFiscalStreamPickerJnlView::WriteHead() {
  const tFiscDocHeadRec& h = Head();
  PutDocType(text_);
  if (h.DocNo > 0) {
    text_.Put(" (#");
    text_.PutInt(h.DocNo);
    text_.Put(')');
  }
  if (h.Training) PutParts(text_, {"  (", LabelText(kTextTraining), ")"});
  // Without a date the head is this one line, and the details below are left out as well.
  if (IsNullDateTime(h.DateTime)) return text_.EndLine();
  const std::size_t from = text_.Column();
  text_.Advance(dateTime_.Write(text_.Room(dateTime_.Room()), h.DateTime));
  // The date was written right behind the title and is now moved so that it ends at column 70. If
  // the title reaches too far, the date covers its end.
  text_.EndAt(from, kAmountColumn);
  text_.EndLine();
  if (DocType().IsReport || DocType().IsTransaction) WriteHeadDetails();
}

void tKrFiscalStreamPickerJnlView::WriteHeadDetails() {
  const tFiscDocHeadRec& h = Head();
  text_.Put("  ");
  text_.Put(LabelText(kTextECRNumber));
  text_.Put(": ");
  text_.PutNumber(h.EcrNo);
  if (!h.EcrText.empty()) PutParts(text_, {" (", h.EcrText, ")"});
  text_.EndLine();
  if (!BcdFixIsZero(h.Operator.Number)) {
    PutParts(text_, {"  ", LabelText(kTextOperator), ": "});
    PutNumbered(text_, h.Operator.Name, h.Operator.Number);
    text_.EndLine();
  }
  if (h.SeqNo > 0) {
    // The label codes differ: 110 for the sequence number of a report, 109 for that of a
    // transaction.
    PutParts(text_, {"  ", LabelText(DocType().IsReport ? 110 : 109), ": "});
    text_.PutInt(h.SeqNo);
    text_.EndLine();
  }
  if (h.KeyPairSerialNo > 0) Line("  " + LabelText(kTextKeyPairSerialNo) + ": " + Int(h.KeyPairSerialNo));
  if (!h.ManufacturingId.empty()) Line("  " + LabelText(kTextManufacturingID) + ": " + h.ManufacturingId);
  // Shows at most the first 8 characters of the hash; substr accepts a shorter one.
  if (!h.PluHash.empty()) Line(FitLeft("  " + LabelText(kTextPLUHash) + ": ", kLabelColumn) + LowerCase(h.PluHash.substr(0, 8)));
  // Either a control date or a module number opens this block. The date line is then written in
  // both cases, while the other lines depend on their own values.
  if (!IsNullDateTime(h.ControlDateTime) || !h.ControlModuleId.empty()) {
    Line("  " + LabelText(kTextControlData) + ":");
    Line(FitLeft("    " + LabelText(kTextDateAndTime) + ": ", kLabelColumn) + DateTimeToText(h.ControlDateTime, 0, false, regional_));
    if (h.ReceiptCounterValue > 0) {
      // The counter reads as value/total and its label, such as 5/120 followed by the label.
      Line(FitLeft("    " + LabelText(kTextReceiptCounter) + ": ", kLabelColumn) + Int(h.ReceiptCounterValue) + "/" +
           Int(h.ReceiptCounterTotal) + " " + h.ReceiptCounterLabel);
    }
    if (!h.ControlModuleId.empty()) Line(FitLeft("    " + LabelText(kTextControlModuleID) + ": ", kLabelColumn) + h.ControlModuleId);
    if (!h.SigningCardId.empty()) Line(FitLeft("    " + LabelText(kTextVATSigningCardID) + ": ", kLabelColumn) + h.SigningCardId);
  }
  if (!h.ProductionNo.empty()) Line(FitLeft("  " + LabelText(kTextECRProductionNo) + ": ", kLabelColumn) + h.ProductionNo);
  if (EntryHeader().Type == kPortugal) WritePortugueseDetails();
  if (!h.Currency.IsoCode.empty()) {
    Line("  " + LabelText(kTextCurrencyISOCode) + ": " + h.Currency.IsoCode +
         (h.Currency.IsoNo > 0 ? " (" + Int(h.Currency.IsoNo) + ")" : ""));
  }
  if (h.FiscalReport.Number > 0)
    Line("  " + LabelText(kTextFiscalReport) + ": " + Numbered(h.FiscalReport.Name, Int(h.FiscalReport.Number)));
  if (!BcdFixIsZero(h.BookMemNo)) {
    if (h.BookMemType > 1) {
      PutParts(text_, {LabelText(kTextBookMemType), " "});
      text_.PutInt(h.BookMemType);
    } else {
      text_.Put(LabelText(kTextCheckNumber));
    }
    text_.Put(": ");
    text_.PutNumber(h.BookMemNo);
    // Aligns the whole line and not just the number: the text since column 0 is moved to end at
    // column 70.
    text_.RightAlign(0, kAmountColumn);
    text_.EndLine();
  }
  if (h.NetBooking) Line(FitRight(LabelText(kTextNetBooking), kAmountColumn));
}

// The details hang on a leading field: the issue date shows with a subsequent voucher, void type
// and reason with an original invoice, and the customer's lines with a tax number.
void tKrFiscalStreamPickerJnlView::WritePortugueseDetails() {
  const tFiscDocHeadRec& h = Head();
  if (!h.InvoiceNo.empty()) Line("  " + LabelText(kTextInvoiceNumber) + ": " + h.InvoiceNo);
  if (!h.VoucherLink.empty()) Line("  " + LabelText(kTextVoucherLink) + ": " + h.VoucherLink);
  if (!h.SubsequentVoucher.empty()) {
    Line("  " + LabelText(kTextSubsequentVoucher) + ": " + h.SubsequentVoucher);
    Line("    " + LabelText(kTextIssueDate) + ": " + DateTimeToText(h.IssueDate, 5, false, regional_));
  }
  if (!h.OriginalInvoice.empty()) {
    Line("  " + LabelText(kTextOriginalInvoice) + ": " + h.OriginalInvoice);
    if (h.VoidType.Number != 0) Line("    " + LabelText(kTextVoidType) + ": " + Numbered(h.VoidType.Name, Int(h.VoidType.Number)));
    if (!h.VoidReason.empty()) Line("    " + LabelText(kTextReason) + ": " + h.VoidReason);
  }
  if (!h.CustomerTaxNo.empty()) {
    Line("  " + LabelText(kTextCustomerData) + ":");
    Line("    " + LabelText(kTextCustomerTaxNumber) + ": " + h.CustomerTaxNo);
    Line("    " + LabelText(kTextCustomerName) + ": " + h.CustomerName);
    Line("    " + LabelText(kTextCustomerAddress) + ": " + h.CustomerStreet + "; " + h.CustomerPostCode + " " + h.CustomerCity);
    Line("    " + LabelText(kTextCustomerCountry) + ": " + h.CustomerCountry);
  }
}

void tKrFiscalStreamPickerJnlView::WriteCounter(std::initializer_list<std::string_view> label, const tFiscCounterValRec& v) {
  if (!Shows(v)) return;
  // The empty line before a group waits until a counter really shows, so a group with nothing to
  // show leaves no gap.
  if (blankPending_) {
    Line("");
    blankPending_ = false;
  }
  PutCounter(text_, label, v);
}

void tKrFiscalStreamPickerJnlView::PutCounter(tViewText& to, std::initializer_list<std::string_view> label,
                                              const tFiscCounterValRec& v) const {
  // The label, cut or filled up to the figures: a count in 10 columns and an amount in 16.
  PutParts(to, label);
  if (v.Flag) PutParts(to, {"  (", LabelText(kTextTurnoverOverflow), ")"});
  // The figures take the last 26 of the 70 columns: the label gets columns 0 to 43, the count 44
  // to 53 and the amount 54 to 69.
  to.LineTo(kAmountColumn - 26);
  const std::size_t count = to.Column();
  if (!BcdIsZero(v.Value1)) PutRegional(to, v.Value1, -1);
  // Also needed when the count is zero and nothing was written: the empty field becomes 10 blanks,
  // which keeps the amount in its column.
  to.RightAlign(count, 10);
  const std::size_t amount = to.Column();
  if (!BcdIsZero(v.Value2)) PutRegional(to, v.Value2, 2);
  to.RightAlign(amount, 16);
  to.EndLine();
}

// The closing's lines but the one above its totals, which shows whether the body had lines.
void tKrFiscalStreamPickerJnlView::WriteClosing(const tFiscClosingRec& c) {
  constexpr std::string_view indent = "          ";
  tViewText& to = closing_;
  if (closingTotals_) {
    AmountLineOf(to, {indent, LabelText(kTextGross)}, c.Gross);
    AmountLineOf(to, {indent, LabelText(kTextNet)}, c.Net);
  }
  // Uses PutCounter and not WriteCounter, because WriteCounter writes to text_ and may add a
  // pending empty line, while these lines go into closing_.
  if (Shows(c.Expenses)) PutCounter(to, {indent, LabelText(kTextExpensesAgencySales)}, c.Expenses);
  if (Shows(c.Tip)) PutCounter(to, {indent, LabelText(kTextTip)}, c.Tip);
  bool first = true;
  for (const tFiscTaxTotalEntry& entry : c.TaxTotals) {
    if (!entry.Present) continue;
    // exchange returns true just once, so the empty line stands before the first tax that is
    // present and not between the taxes.
    if (std::exchange(first, false)) to.EndLine();
    const tFiscTaxTotalRec& t = entry.Total;
    PutParts(to, {indent, TaxLabel(t.TaxNo), " ("});
    if (!t.Name.empty()) PutParts(to, {t.Name, " - "});
    // With -1 the rate shows the decimals it needs: tax 1 named A at 19 percent ends in "1 (A -
    // 19%)".
    PutRegional(to, t.Rate, -1);
    to.Put("%)");
    EndWithAmount(to, t.TaxValue, kAmountColumn);
    if (!BcdIsZero(t.SalesInclTax)) {
      PutParts(to, {indent, "  ", LabelText(kTextSalesInclTax), ": "});
      PutRegional(to, t.SalesInclTax, 2);
      to.EndLine();
    }
    if (!BcdIsZero(t.NegativeSales)) {
      // 54 columns for the label and 16 for the amount add up to 70, so the figure ends in line
      // with the tax amounts.
      PutLine(to, {FitRight("(" + LabelText(kTextNegativeSales) + ")", kAmountColumn - 16) + FitRight(AmountText(t.NegativeSales), 16)});
    }
  }
}

void tKrFiscalStreamPickerJnlView::WriteMedia() {
  if (media_.empty()) return;
  text_.EndLine();
  for (const tFiscMediaRec& m : media_) {
    text_.Put("          ");
    PutNumbered(text_, m.MediaName, m.MediaNo);
    // The label codes of the media kinds start at 200, so kind 3 takes 203. Kind 6 is shown
    // without a label.
    if (m.Kind != 6) PutParts(text_, {" (", LabelText(200 + m.Kind), ")"});
    EndWithAmount(text_, m.Amount, kAmountColumn);
    if (!m.ForeignCurrency.IsoCode.empty()) {
      Line(std::string(12, ' ') + LabelText(kTextForeignCurrencyISOCode) + ": " + m.ForeignCurrency.IsoCode +
           (m.ForeignCurrency.IsoNo > 0 ? " (" + Int(m.ForeignCurrency.IsoNo) + ")" : ""));
    }
  }
}

void tKrFiscalStreamPickerJnlView::WriteFiscalDetails() {
  const tFiscDocHeadRec& h = Head();
  // The taxpayer's number appears along with a card number; without a card the line is left out.
  if (h.CardNo > 0) {
    Line("");
    Line("  " + LabelText(kTextTaxpayerID) + ": " + TextToLiteral(h.TaxpayerId, 0) + "  (" + LabelText(kTextCardNumber) + ": " +
         Int(h.CardNo) + ")");
  }
  if (!signature_.empty()) {
    Line("");
    Line("  " + LabelText(kTextSignature) + ": " + SignatureText());
  }
  // The empty line is written once if either number is there, and then just the numbers above 0
  // get a line.
  if (DocType().IsReport && (h.FirstVoucherSeqNo > 0 || h.LastVoucherSeqNo > 0)) {
    Line("");
    if (h.FirstVoucherSeqNo > 0) Line("  " + LabelText(kTextFirstVoucherSequenceNumber) + ": " + Int(h.FirstVoucherSeqNo));
    if (h.LastVoucherSeqNo > 0) Line("  " + LabelText(kTextLastVoucherSequenceNumber) + ": " + Int(h.LastVoucherSeqNo));
  }
}

// A Portuguese signature shows four characters of the Base64 form of its bytes and the program's
// certification; any other signature shows its text.
std::string tKrFiscalStreamPickerJnlView::SignatureText() const {
  const std::string_view text = signature_;
  if (EntryHeader().Type != kPortugal) return std::string(text);
  // The fixed 128 bytes, filled with zeros, make the Base64 text at least 171 characters long, so
  // the positions read below exist even for a short signature.
  std::string bytes(kSignatureBytes, '\0');
  // Allows at most 256 hex characters, two for each byte: a text of 300 is read up to 256, one of
  // 20 up to 20.
  const std::size_t limit = std::min(text.size(), 2 * std::min(kSignatureBytes, text.size()));
  // Reading stops at the first pair that is not hex, and an odd last character is left out; the
  // bytes not reached stay zero.
  for (std::size_t i = 0; i + 2 <= limit && IsHex(text[i]) && IsHex(text[i + 1]); i += 2) {
    // Two characters make one byte: A7 gives 10 * 16 + 7 = 167.
    bytes[i / 2] = static_cast<char>(HexDigitValue(text[i]) * 16 + HexDigitValue(text[i + 1]));
  }
  const std::string encoded = Base64Encode(bytes, true);
  // Picks the characters at positions 0, 10, 20 and 30. The degree sign is the single byte B0, as
  // in Windows-1252, and it stands last in its literal because a hex escape would take in hex
  // digits that follow it.
  return std::string{encoded[0], encoded[10], encoded[20], encoded[30]} + "-Processado por programa certificado n.\xB0" +
         Int(kr::settings::kCertificationNumber) + "/AT";
}

void tKrFiscalStreamPickerJnlView::WriteTaxTable(const tFiscTaxTotals& totals, std::int32_t headerCode) {
  bool first = true;
  for (const tFiscTaxTotalEntry& entry : totals) {
    if (!entry.Present) continue;
    // The heading is written with the first tax that is present, so a table without one leaves no
    // trace.
    if (std::exchange(first, false)) {
      Line("");
      Line("  " + LabelText(headerCode) + ":");
    }
    const tFiscTaxTotalRec& t = entry.Total;
    Line("");
    PutLine(text_, {"    ", LabelText(kTextSales), " ", LabelText(kTextTax), " ", Int(t.TaxNo), " (", QuantityText(t.Rate), "%)"});
    // Pairs a label code with a pointer to its amount, which fixes the order of the lines without
    // copying the amounts.
    const std::pair<std::int32_t, const tKrBcd*> amounts[] = {{kTextSalesInclTax, &t.SalesInclTax},
                                                              {kTextSalesNet, &t.SalesNet},
                                                              {kTextTaxes, &t.TaxValue},
                                                              {kTextNegativeSales, &t.NegativeSales}};
    for (const auto& [code, amount] : amounts) {
      if (!BcdIsZero(*amount)) AmountLineOf(text_, {"    ", LabelText(code)}, *amount);
    }
  }
}

void tKrFiscalStreamPickerJnlView::WriteReportSections() {
  // (most entries bring none of a report's records)
  if (!(picked_ & (kPickedCounters | kPickedTaxTotals)) && reportMedia_.empty() && groups_[0].empty() && groups_[1].empty()) return;
  // Gives an empty record if this entry brought no counters; counters_ itself may still hold those
  // of an earlier entry.
  const tFiscReportCountersRec& r = Picked(counters_, kPickedCounters);
  // The grand totals show as a block, and just when all three are nonzero.
  if (!BcdIsZero(r.TotalSales) && !BcdIsZero(r.TotalTurnover) && !BcdIsZero(r.TotalReturn)) {
    Line("");
    Line("  " + LabelText(kTextGT) + ":");
    Line("");
    AmountLineOf(text_, {"    ", LabelText(kTextTotalSales)}, r.TotalSales);
    AmountLineOf(text_, {"    ", LabelText(kTextTotalTurnover)}, r.TotalTurnover);
    AmountLineOf(text_, {"    ", LabelText(kTextTotalReturn)}, r.TotalReturn);
  }
  if (!reportMedia_.empty()) {
    Line("");
    Line("  " + LabelText(kTextMedia) + ":");
    for (const tFiscReportMediaRec& m : reportMedia_) {
      Line("");
      Line("    " + Numbered(m.Media.Name, Int(m.Media.Number)));
      const std::pair<std::int32_t, const tFiscReportMediaEntry*> entries[] = {{kTextMediaDrawer, &m.Drawer},
                                                                               {kTextMediaSalesInclTax, &m.SalesInclTax},
                                                                               {kTextChange, &m.Change},
                                                                               {kTextReceivedOnAccount, &m.ReceivedOnAccount},
                                                                               {kTextPaidOut, &m.PaidOut}};
      for (const auto& [code, entry] : entries) {
        // WriteCounter makes the same check, but its label would be looked up before the call;
        // checking here saves that for hidden counters.
        if (Shows(entry->Value)) WriteCounter({"    ", LabelText(code)}, entry->Value);
      }
    }
  }
  const tFiscReportTaxTotalsRec& taxTotals = Picked(taxTotals_, kPickedTaxTotals);
  WriteTaxTable(taxTotals.TaxSingle, kTextTaxesSingle);
  WriteTaxTable(taxTotals.TaxTotal, kTextTaxesTotal);
  for (int kind = 0; kind < 2; ++kind) {
    // The heading depends on whether records came, not on their values: WriteCounter skips groups
    // without figures, but the heading above them stays.
    if (groups_[kind].empty()) continue;
    Line("");
    Line("  " + LabelText(kTextMainGroups) + " " + (kind == 0 ? "A" : "B") + ":");
    Line("");
    for (const tFiscReportGroupRec& g : groups_[kind]) WriteCounter({"    ", Numbered(g.Group.Name, Int(g.Group.Number))}, g.Value);
  }
  // Counters in two groups, each opened by an empty line when it shows anything.
  static constexpr std::int32_t kFirstCounters[] = {21, 8, 22, 13, 2};
  // The order in these lists is the order of the lines in the view.
  static constexpr std::int32_t kSecondCounters[] = {20, 11, 12, 23, 24, 25, 26, 29, 9, 10, 19, 31, 30, 28, 7, 6, 14};
  // The lists differ in length, so spans give them one type for the loop.
  for (const auto& group : {std::span<const std::int32_t>(kFirstCounters), std::span<const std::int32_t>(kSecondCounters)}) {
    // Set anew for both groups; the first counter that shows uses it up.
    blankPending_ = true;
    for (std::int32_t kind : group) {
      // The kind is a code and not an index, so it is turned into a slot first. Its label code is
      // 700 plus the kind, such as 721 for kind 21.
      const tFiscCounterValRec& value = r.Counters[static_cast<std::size_t>(ReportCounterSlot(kind))].Value;
      if (Shows(value)) WriteCounter({"  ", LabelText(700 + kind)}, value);
    }
  }
}
