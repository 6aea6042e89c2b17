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

constexpr int kAmountColumn = 70;
constexpr int kLabelColumn = 30;
constexpr std::int32_t kPortugal = 6;
constexpr std::size_t kSignatureBytes = 128;

std::string FitLeft(std::string_view text, int width) { return PadRight(text, std::max(width, 0)); }
std::string FitRight(std::string_view text, int width) { return PadLeft(text, std::max(width, 0)); }
// Appends FitRight(Text, Width).
void AppendRight(std::string& to, std::string_view text, std::size_t width) {
  if (text.size() < width) to.append(width - text.size(), ' ');
  to += text.substr(0, width);
}

std::string NumberText(const tKrBcdFix& v) { return BcdFixToText(v); }
std::string Int(std::int64_t v) { return IntToText(v, false); }

// Ends Line with Amount at column Column: what Line holds is cut or padded to fit before it.
void EndWithAmount(std::string& line, const std::string& amount, int column) {
  line.resize(static_cast<std::size_t>(std::max(column - static_cast<int>(amount.size()), 0)), ' ');
  line += amount;
}

// The amount ends at column 70; a long label is cut.
std::string AmountLine(std::string_view label, const std::string& amount) {
  std::string line(label);
  EndWithAmount(line, amount, kAmountColumn);
  return line;
}

// The missing-name text is the same in both languages.
const std::string& Name(const std::string& name) {
  static const std::string kMissingName = tJournalTexts().Text(kTextMissingName);
  return name.empty() ? kMissingName : name;
}

void AppendNumbered(std::string& to, const std::string& name, std::string_view number) {
  to += Name(name);
  to += " (#";
  to += number;
  to += ')';
}

std::string Numbered(const std::string& name, const std::string& number) {
  std::string text;
  AppendNumbered(text, name, number);
  return text;
}

std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

// A counter is shown when it holds anything.
bool Shows(const tFiscCounterValRec& v) { return !BcdIsZero(v.Value1) || !BcdIsZero(v.Value2) || v.Flag; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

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
  if (BcdIsZero(v)) return zeroTexts_[decimals < 0];
  tBcdPlain plain;
  if (!amounts_.Grouping && bcd_detail::PlainWithDecimals(v, decimals, plain, amounts_.Decimal))
    return std::string(plain.Text, plain.Length);
  return BcdToRegionalText(v, 0, 0, 0, decimals, regional_);
}

std::string tKrFiscalStreamPickerJnlView::AmountText(const tKrBcd& v) const { return RegionalText(v, 2); }

std::string tKrFiscalStreamPickerJnlView::QuantityText(const tKrBcd& v) const { return RegionalText(v, -1); }

void tKrFiscalStreamPickerJnlView::AppendItemText(std::string& to, const tFiscNumNameRec& plu, const tKrBcd& quantity,
                                                  const std::string& text) const {
  to += QuantityText(quantity);
  if (!text.empty()) {
    to += ' ';
    to += text;
    to += ' ';
  }
  to += "x ";
  AppendNumbered(to, plu.Name, NumberText(plu.Number));
  to += ' ';
}

void tKrFiscalStreamPickerJnlView::LineOf(std::initializer_list<std::string_view> parts) {
  line_.clear();
  for (const std::string_view part : parts) line_ += part;
  Line(line_);
}

void tKrFiscalStreamPickerJnlView::AmountLineOf(std::initializer_list<std::string_view> parts, const std::string& amount) {
  line_.clear();
  for (const std::string_view part : parts) line_ += part;
  EndWithAmount(line_, amount, kAmountColumn);
  Line(line_);
}

std::string& tKrFiscalStreamPickerJnlView::NewLine() {
  if (lineCount_ == lines_.size()) lines_.emplace_back();
  std::string& line = lines_[lineCount_++];
  line.clear();
  return line;
}

// The texts of the usual document codes are kept.
std::string tKrFiscalStreamPickerJnlView::DocTypeText(const tFiscDocTypeRec& docType) const {
  if (docType.TypeNo < 0 || docType.TypeNo >= 1000) return texts_.DocType(docType);
  return docTypes_.Get(docType.Source * 1000 + docType.TypeNo, [&] { return texts_.DocType(docType); });
}

const std::string& tKrFiscalStreamPickerJnlView::LabelText(std::int32_t code) const {
  return labels_.Get(code, [&] { return texts_.Text(code); });
}

const std::string& tKrFiscalStreamPickerJnlView::TaxLabel(std::int32_t taxNo) const {
  if (taxNo <= 0) return LabelText(kTextNoTax);
  return taxLabels_.Get(taxNo, [&] { return LabelText(kTextTax) + " " + Int(taxNo); });
}

// Collecting

void tKrFiscalStreamPickerJnlView::PickDocHead(const tFiscDocHeadRec& head) {
  hasContent_ = true;
  head_ = &head;  // the evaluation keeps it unchanged until it hands over the next one
  tKrFiscalStreamPicker::PickDocHead(head);
}

void tKrFiscalStreamPickerJnlView::AddTaxLines(const tFiscTaxEntries& taxes) {
  for (const tFiscTaxEntryRec& tax : taxes) {
    if (!tax.Present) continue;
    std::string& line = NewLine();
    line += "    ";
    line += TaxLabel(tax.TaxNo);
    line += ":  ";
    line += AmountText(tax.Amount);
  }
}

void tKrFiscalStreamPickerJnlView::AddModifierLines(const tFiscPluModifierArr& modifiers, const std::string& indent) {
  for (std::int32_t i = 1; i <= modifiers.Count(); ++i) {
    const tFiscPluModifierRec& m = modifiers.At(i);
    std::string& line = NewLine();
    line += indent;
    line += "-> ";
    line += LabelText(kTextModifier);
    line += ": ";
    AppendNumbered(line, m.Name, Int(m.Number));
    line += ' ';
    line += AmountText(m.Amount);
  }
}

void tKrFiscalStreamPickerJnlView::PickSaleItem(const tFiscSaleItemRec& item) {
  hasContent_ = true;
  std::string& itemLine = NewLine();
  itemLine += "  ";
  AppendItemText(itemLine, item.Plu, item.Quantity, item.Text);
  EndWithAmount(itemLine, AmountText(item.Amount), kAmountColumn);
  if (!BcdFixIsZero(item.Department.Number)) AddDepartmentLine("    ", item.Department);
  AddTaxLines(item.Taxes);
  if (item.PriceOverwrite) NewLine() = "    -> " + LabelText(kTextPriceOverwrite);
  AddModifierLines(item.Modifiers, "    ");
  // The links of the item arrived before it.
  for (const tFiscPLULinkRec& link : links_) {
    std::string& linkLine = NewLine();
    linkLine += "    ";
    AppendItemText(linkLine, link.Plu, link.Quantity, link.Text);
    EndWithAmount(linkLine, AmountText(link.Amount), 59);
    if (!BcdFixIsZero(link.Department.Number)) AddDepartmentLine("      ", link.Department);
    if (link.PriceOverwrite) NewLine() = "    -> " + LabelText(kTextPriceOverwrite);
    AddModifierLines(link.Modifiers, "      ");
  }
  links_.clear();
  tKrFiscalStreamPicker::PickSaleItem(item);
}

void tKrFiscalStreamPickerJnlView::AddDepartmentLine(std::string_view indent, const tFiscNumNameRec& department) {
  std::string& line = NewLine();
  line += indent;
  line += LabelText(kTextDepartment);
  line += ": ";
  AppendNumbered(line, department.Name, NumberText(department.Number));
}

void tKrFiscalStreamPickerJnlView::PickPluLink(const tFiscPLULinkRec& link) {
  hasContent_ = true;
  links_.push_back(link);
  tKrFiscalStreamPicker::PickPluLink(link);
}

void tKrFiscalStreamPickerJnlView::PickDiscount(const tFiscDiscountRec& discount) {
  hasContent_ = true;
  if (discount.Base.Number > 0) {
    NewLine().assign(AmountLine("  " + Numbered(discount.Base.Name, Int(discount.Base.Number)) + " ", AmountText(discount.Amount)));
    AddTaxLines(discount.Taxes);
  }
  tKrFiscalStreamPicker::PickDiscount(discount);
}

void tKrFiscalStreamPickerJnlView::PickDeposit(const tFiscDepositRec& deposit) {
  hasContent_ = true;
  if (!BcdIsZero(deposit.Amount) || !BcdFixIsZero(deposit.Item.Number)) {
    NewLine().assign(AmountLine("  " + Numbered(deposit.Item.Name, NumberText(deposit.Item.Number)), AmountText(deposit.Amount)));
  }
  tKrFiscalStreamPicker::PickDeposit(deposit);
}

void tKrFiscalStreamPickerJnlView::PickClosing(const tFiscClosingRec& closing) {
  hasContent_ = true;
  closing_ = closing;
  picked_ |= kPickedClosing;
  tKrFiscalStreamPicker::PickClosing(closing);
}

void tKrFiscalStreamPickerJnlView::PickMedia(const tFiscMediaRec& media) {
  hasContent_ = true;
  media_.push_back(media);
  tKrFiscalStreamPicker::PickMedia(media);
}

void tKrFiscalStreamPickerJnlView::PickText(const tFiscTextRec& text) {
  hasContent_ = true;
  text_ = text;
  tKrFiscalStreamPicker::PickText(text);
}

void tKrFiscalStreamPickerJnlView::PickReportCounters(const tFiscReportCountersRec& counters) {
  hasContent_ = true;
  counters_ = counters;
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
  if (groupKind == 0 || groupKind == 1) groups_[groupKind].push_back(group);
  tKrFiscalStreamPicker::PickReportGroup(group, groupKind);
}

void tKrFiscalStreamPickerJnlView::PickEvent(const tFiscEventRec& event) {
  hasContent_ = true;
  NewLine().assign("  " + DocTypeText(DocType()));
  NewLine().assign("  " + LabelText(kTextECRNumber) + ": " + NumberText(Head().EcrNo));
  if (!BcdFixIsZero(Head().Operator.Number)) {
    NewLine().assign("  " + LabelText(kTextOperator) + ": " + Numbered(Head().Operator.Name, NumberText(Head().Operator.Number)));
  }
  if (!BcdFixIsZero(Head().AuthOperator.Number)) {
    NewLine().assign("  " + LabelText(kTextOperator) + " (" + LabelText(kTextAuth) +
                     "): " + Numbered(Head().AuthOperator.Name, NumberText(Head().AuthOperator.Number)));
  }
  if (DocType().DocType == 14) NewLine().assign("    " + LabelText(kTextTable) + ": " + Numbered(event.Info.Name, Int(event.Info.Number)));
  if (DocType().DocType == 18) {
    NewLine().assign("    " + LabelText(kTextEventDrawer) + ": " + Numbered(event.Info.Name, Int(event.Info.Number)));
    NewLine().assign("    " + LabelText(kTextEventReason) + ": " + Numbered(event.Value.Name, Int(event.Value.Number)));
  }
  tKrFiscalStreamPicker::PickEvent(event);
}

// Writing

void tKrFiscalStreamPickerJnlView::EntryEnd() {
  if (hasContent_) WriteEntry();
  Clear();
  tKrFiscalStreamPicker::EntryEnd();
}

void tKrFiscalStreamPickerJnlView::AbandonEntry() {
  Clear();
  tKrFiscalStreamPicker::AbandonEntry();
}

void tKrFiscalStreamPickerJnlView::PickEntryHeader(const tFiscalEntryHeaderRec& header) {
  if (header.Type != journalType_) {
    if (sectionOpen_) Line("");
    Line(texts_.JournalType(header.Type, true));
    Line("");
    Line("");
    sectionOpen_ = true;
  }
  journalType_ = header.Type;
  tKrFiscalStreamPicker::PickEntryHeader(header);
}

void tKrFiscalStreamPickerJnlView::Clear() {
  head_ = nullptr;
  picked_ = 0;  // the larger records stay as they are: an entry without one shows an empty one
  text_.Clear();
  links_.clear();
  media_.clear();
  reportMedia_.clear();
  groups_[0].clear();
  groups_[1].clear();
  lineCount_ = 0;
  labels_.EndEntry();
  docTypes_.EndEntry();
  taxLabels_.EndEntry();
  hasContent_ = false;
}

// A value that cannot be shown ends its guarded group; the entry is still completed. A view that
// cannot be written ends the run.
template <typename tAction>
void Guarded(tAction action) {
  try {
    action();
  } catch (const EKrIo&) {
    throw;
  } catch (const EKrRoot&) {
  }
}

void tKrFiscalStreamPickerJnlView::WriteEntry() {
  blankPending_ = false;
  if (documentWritten_) {
    Line("");
    Line("");
  }
  WriteHead();
  const bool bodyWasEmpty = lineCount_ == 0;
  if (!bodyWasEmpty) {
    Line("");
    for (std::size_t i = 0; i < lineCount_; ++i) Line(lines_[i]);
  }
  Guarded([&] { WriteClosing(bodyWasEmpty); });
  WriteMedia();
  Guarded([&] {
    WriteFiscalDetails();
    WriteReportSections();
  });
  documentWritten_ = true;
  lineCount_ = 0;
}

void tKrFiscalStreamPickerJnlView::WriteHead() {
  line_.clear();
  line_ += DocTypeText(DocType());
  if (Head().DocNo > 0) {
    line_ += " (#";
    line_ += Int(Head().DocNo);
    line_ += ')';
  }
  if (Head().Training) {
    line_ += "  (";
    line_ += LabelText(kTextTraining);
    line_ += ')';
  }
  if (IsNullDateTime(Head().DateTime)) return Line(line_);
  dateText_.clear();
  dateTime_.Append(dateText_, Head().DateTime);
  EndWithAmount(line_, dateText_, kAmountColumn);
  Line(line_);
  if (DocType().IsReport || DocType().IsTransaction) WriteHeadDetails();
}

void tKrFiscalStreamPickerJnlView::WriteHeadDetails() {
  const tFiscDocHeadRec& h = Head();
  if (h.EcrText.empty()) {
    LineOf({"  ", LabelText(kTextECRNumber), ": ", NumberText(h.EcrNo)});
  } else {
    LineOf({"  ", LabelText(kTextECRNumber), ": ", NumberText(h.EcrNo), " (", h.EcrText, ")"});
  }
  if (!BcdFixIsZero(h.Operator.Number))
    LineOf({"  ", LabelText(kTextOperator), ": ", Numbered(h.Operator.Name, NumberText(h.Operator.Number))});
  if (h.SeqNo > 0) LineOf({"  ", LabelText(DocType().IsReport ? 110 : 109), ": ", Int(h.SeqNo)});
  if (h.KeyPairSerialNo > 0) Line("  " + LabelText(kTextKeyPairSerialNo) + ": " + Int(h.KeyPairSerialNo));
  if (!h.ManufacturingId.empty()) Line("  " + LabelText(kTextManufacturingID) + ": " + h.ManufacturingId);
  if (!h.PluHash.empty()) Line(FitLeft("  " + LabelText(kTextPLUHash) + ": ", kLabelColumn) + LowerCase(h.PluHash.substr(0, 8)));
  if (!IsNullDateTime(h.ControlDateTime) || !h.ControlModuleId.empty()) {
    Line("  " + LabelText(kTextControlData) + ":");
    Line(FitLeft("    " + LabelText(kTextDateAndTime) + ": ", kLabelColumn) + DateTimeToText(h.ControlDateTime, 0, false, regional_));
    if (h.ReceiptCounterValue > 0) {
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
    const std::string label = h.BookMemType > 1 ? LabelText(kTextBookMemType) + " " + Int(h.BookMemType) : LabelText(kTextCheckNumber);
    Line(FitRight(label + ": " + NumberText(h.BookMemNo), kAmountColumn));
  }
  if (h.NetBooking) Line(FitRight(LabelText(kTextNetBooking), kAmountColumn));
}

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
  if (blankPending_) {
    Line("");
    blankPending_ = false;
  }
  // The label, cut or filled up to the figures: a count in 10 columns and an amount in 16.
  line_.clear();
  AppendTexts(line_, label);
  if (v.Flag) AppendTexts(line_, {"  (", LabelText(kTextTurnoverOverflow), ")"});
  line_.resize(kAmountColumn - 26, ' ');
  AppendRight(line_, BcdIsZero(v.Value1) ? std::string() : QuantityText(v.Value1), 10);
  AppendRight(line_, BcdIsZero(v.Value2) ? std::string() : AmountText(v.Value2), 16);
  Line(line_);
}

void tKrFiscalStreamPickerJnlView::WriteClosing(bool bodyWasEmpty) {
  const std::string indent(10, ' ');
  const tFiscClosingRec& c = Picked(closing_, kPickedClosing);
  if (!BcdIsZero(c.Gross) && !BcdIsZero(c.Net)) {
    static const std::string kRule = FitRight(std::string(10, '-'), kAmountColumn);  // the line above the totals
    Line(bodyWasEmpty ? std::string() : kRule);
    AmountLineOf({indent, LabelText(kTextGross)}, AmountText(c.Gross));
    AmountLineOf({indent, LabelText(kTextNet)}, AmountText(c.Net));
  }
  if (Shows(c.Expenses)) WriteCounter({indent, LabelText(kTextExpensesAgencySales)}, c.Expenses);
  if (Shows(c.Tip)) WriteCounter({indent, LabelText(kTextTip)}, c.Tip);
  bool first = true;
  for (const tFiscTaxTotalEntry& entry : c.TaxTotals) {
    if (!entry.Present) continue;
    if (std::exchange(first, false)) Line("");
    const tFiscTaxTotalRec& t = entry.Total;
    if (t.Name.empty()) {
      AmountLineOf({indent, TaxLabel(t.TaxNo), " (", QuantityText(t.Rate), "%)"}, AmountText(t.TaxValue));
    } else {
      AmountLineOf({indent, TaxLabel(t.TaxNo), " (", t.Name, " - ", QuantityText(t.Rate), "%)"}, AmountText(t.TaxValue));
    }
    if (!BcdIsZero(t.SalesInclTax)) LineOf({indent, "  ", LabelText(kTextSalesInclTax), ": ", AmountText(t.SalesInclTax)});
    if (!BcdIsZero(t.NegativeSales)) {
      Line(FitRight("(" + LabelText(kTextNegativeSales) + ")", kAmountColumn - 16) + FitRight(AmountText(t.NegativeSales), 16));
    }
  }
}

void tKrFiscalStreamPickerJnlView::WriteMedia() {
  if (media_.empty()) return;
  Line("");
  for (const tFiscMediaRec& m : media_) {
    if (m.Kind != 6) {
      AmountLineOf({"          ", Numbered(m.MediaName, Int(m.MediaNo)), " (", LabelText(200 + m.Kind), ")"}, AmountText(m.Amount));
    } else {
      AmountLineOf({"          ", Numbered(m.MediaName, Int(m.MediaNo))}, AmountText(m.Amount));
    }
    if (!m.ForeignCurrency.IsoCode.empty()) {
      Line(std::string(12, ' ') + LabelText(kTextForeignCurrencyISOCode) + ": " + m.ForeignCurrency.IsoCode +
           (m.ForeignCurrency.IsoNo > 0 ? " (" + Int(m.ForeignCurrency.IsoNo) + ")" : ""));
    }
  }
}

void tKrFiscalStreamPickerJnlView::WriteFiscalDetails() {
  const tFiscDocHeadRec& h = Head();
  if (h.CardNo > 0) {
    Line("");
    Line("  " + LabelText(kTextTaxpayerID) + ": " + TextToLiteral(h.TaxpayerId, 0) + "  (" + LabelText(kTextCardNumber) + ": " +
         Int(h.CardNo) + ")");
  }
  if (text_.Len > 0) {
    Line("");
    Line("  " + LabelText(kTextSignature) + ": " + SignatureText());
  }
  if (DocType().IsReport && (h.FirstVoucherSeqNo > 0 || h.LastVoucherSeqNo > 0)) {
    Line("");
    if (h.FirstVoucherSeqNo > 0) Line("  " + LabelText(kTextFirstVoucherSequenceNumber) + ": " + Int(h.FirstVoucherSeqNo));
    if (h.LastVoucherSeqNo > 0) Line("  " + LabelText(kTextLastVoucherSequenceNumber) + ": " + Int(h.LastVoucherSeqNo));
  }
}

// A Portuguese signature shows four characters of the Base64 form of its bytes and the program's
// certification; any other signature shows its text.
std::string tKrFiscalStreamPickerJnlView::SignatureText() const {
  const std::string_view text = text_.Bytes();
  if (EntryHeader().Type != kPortugal) return std::string(text);
  std::string bytes(kSignatureBytes, '\0');
  const std::size_t limit = std::min(text.size(), 2 * std::min(kSignatureBytes, text.size()));
  for (std::size_t i = 0; i + 2 <= limit && IsHex(text[i]) && IsHex(text[i + 1]); i += 2) {
    bytes[i / 2] = static_cast<char>(HexDigitValue(text[i]) * 16 + HexDigitValue(text[i + 1]));
  }
  const std::string encoded = Base64Encode(bytes, true);
  return std::string{encoded[0], encoded[10], encoded[20], encoded[30]} + "-Processado por programa certificado n.\xB0" +
         Int(kr::settings::kCertificationNumber) + "/AT";
}

void tKrFiscalStreamPickerJnlView::WriteTaxTable(const tFiscTaxTotals& totals, std::int32_t headerCode) {
  bool first = true;
  for (const tFiscTaxTotalEntry& entry : totals) {
    if (!entry.Present) continue;
    if (std::exchange(first, false)) {
      Line("");
      Line("  " + LabelText(headerCode) + ":");
    }
    const tFiscTaxTotalRec& t = entry.Total;
    Line("");
    LineOf({"    ", LabelText(kTextSales), " ", LabelText(kTextTax), " ", Int(t.TaxNo), " (", QuantityText(t.Rate), "%)"});
    const std::pair<std::int32_t, const tKrBcd*> amounts[] = {{kTextSalesInclTax, &t.SalesInclTax},
                                                              {kTextSalesNet, &t.SalesNet},
                                                              {kTextTaxes, &t.TaxValue},
                                                              {kTextNegativeSales, &t.NegativeSales}};
    for (const auto& [code, amount] : amounts) {
      if (!BcdIsZero(*amount)) AmountLineOf({"    ", LabelText(code)}, AmountText(*amount));
    }
  }
}

void tKrFiscalStreamPickerJnlView::WriteReportSections() {
  const tFiscReportCountersRec& r = Picked(counters_, kPickedCounters);
  if (!BcdIsZero(r.TotalSales) && !BcdIsZero(r.TotalTurnover) && !BcdIsZero(r.TotalReturn)) {
    Line("");
    Line("  " + LabelText(kTextGT) + ":");
    Line("");
    Line(AmountLine("    " + LabelText(kTextTotalSales), AmountText(r.TotalSales)));
    Line(AmountLine("    " + LabelText(kTextTotalTurnover), AmountText(r.TotalTurnover)));
    Line(AmountLine("    " + LabelText(kTextTotalReturn), AmountText(r.TotalReturn)));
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
        if (Shows(entry->Value)) WriteCounter({"    ", LabelText(code)}, entry->Value);
      }
    }
  }
  const tFiscReportTaxTotalsRec& taxTotals = Picked(taxTotals_, kPickedTaxTotals);
  WriteTaxTable(taxTotals.TaxSingle, kTextTaxesSingle);
  WriteTaxTable(taxTotals.TaxTotal, kTextTaxesTotal);
  for (int kind = 0; kind < 2; ++kind) {
    if (groups_[kind].empty()) continue;
    Line("");
    Line("  " + LabelText(kTextMainGroups) + " " + (kind == 0 ? "A" : "B") + ":");
    Line("");
    for (const tFiscReportGroupRec& g : groups_[kind]) WriteCounter({"    ", Numbered(g.Group.Name, Int(g.Group.Number))}, g.Value);
  }
  // Counters in two groups, each opened by an empty line when it shows anything.
  static constexpr std::int32_t kFirstCounters[] = {21, 8, 22, 13, 2};
  static constexpr std::int32_t kSecondCounters[] = {20, 11, 12, 23, 24, 25, 26, 29, 9, 10, 19, 31, 30, 28, 7, 6, 14};
  for (const auto& group : {std::span<const std::int32_t>(kFirstCounters), std::span<const std::int32_t>(kSecondCounters)}) {
    blankPending_ = true;
    for (std::int32_t kind : group) {
      const tFiscCounterValRec& value = r.Counters[static_cast<std::size_t>(ReportCounterSlot(kind))].Value;
      if (Shows(value)) WriteCounter({"  ", LabelText(700 + kind)}, value);
    }
  }
}
