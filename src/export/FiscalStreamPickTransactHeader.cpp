// The transaction head files.
#include "export/FiscalStreamPickTransactHeader.h"

#include "foundation/KrStr.h"

tFiscalStreamPickTransactHeader::tFiscalStreamPickTransactHeader(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)) {
  for (int c = 0; c < 3; ++c) files_[c] = OpenTable(std::string(kClassFilePrefixes[c]) + "Head.csv", head::kColumns);
}

void tFiscalStreamPickTransactHeader::WriteDefinitions() {
  for (const auto& file : files_) DefineTable(*file);
}

bool tFiscalStreamPickTransactHeader::InSequence() const {
  const std::uint8_t type = DocType().DocType;
  return type < 32 && (Country().SequenceTypes >> type) & 1;
}

void tFiscalStreamPickTransactHeader::PickBlockInfo(const tFiscalBlockInfoRec& block) {
  tFiscalStreamPickerCountryCSV::PickBlockInfo(block);
  sequence_.BlockStarts(ContinuesPreviousBlock(block));
}

void tFiscalStreamPickTransactHeader::PickDocHead(const tFiscDocHeadRec& head) {
  tFiscalStreamPickerCountryCSV::PickDocHead(head);
  skipDocument_ = !DocType().IsTransaction;
  if (skipDocument_) return;
  LogDocument();
  if (InSequence()) {
    if (!sequence_.Reset() && !sequence_.Follows(head.SeqNo)) sequence_.Report(Log(), head.SeqNo);
    sequence_.ClearReset();
  }
  Keys().NextKey(ClassKeyKind());
}

void tFiscalStreamPickTransactHeader::PickClosing(const tFiscClosingRec& closing) {
  tFiscalStreamPickerCountryCSV::PickClosing(closing);
  if (skipDocument_) return;
  closing_ = {closing.Gross,
              closing.Net,
              closing.Expenses.Value2,
              closing.Tip.Value2,
              closing.Declared.Value2,
              closing.Difference.Value2,
              closing.Drawer.Value2,
              closing.PettyCash.Value2,
              {}};
  for (std::size_t taxNo = 0; taxNo < closing_.Taxes.size(); ++taxNo) {
    const tFiscTaxTotalRec& total = closing.TaxTotals[taxNo].Total;
    closing_.Taxes[taxNo] = {total.Rate, total.SalesInclTax, total.NegativeSales, total.TaxValue};
  }
}

void tFiscalStreamPickTransactHeader::EntryEnd() {
  if (!skipDocument_) {
    if (!IsNullDateTime(Head().DateTime)) WriteHeadRow();
    if (InSequence()) sequence_.Keep(Head().SeqNo);
  }
  closing_ = {};
  tFiscalStreamPickerCountryCSV::EntryEnd();
}

void tFiscalStreamPickTransactHeader::WriteHeadRow() {
  const tFiscDocHeadRec& h = Head();
  std::array<tCell, head::kValues> row;
  row[head::DocKey].Value = Keys().Key(ClassKeyKind());
  row[head::EcrNo].Value = h.EcrNo;
  row[head::SeqNo].Value = h.SeqNo;
  row[head::DocDate].Value = row[head::DocTime].Value = h.DateTime;
  row[head::DocNo].Value = h.DocNo;
  row[head::DocType].Value = DocumentCode();
  row[head::DocSource].Value = SourceText();
  row[head::NotPrinted].Value = Flag(h.NotPrinted);
  row[head::ClerkNo].Value = h.Operator.Number;
  row[head::ClerkName].Value = h.Operator.Name;
  row[head::TrainMode].Value = Flag(h.Training);
  row[head::CurrIsoCode].Value = h.Currency.IsoCode;
  row[head::CurrIsoNo].Value = h.Currency.IsoNo;
  row[head::SalesExclVat].Value = Flag(h.NetBooking);
  row[head::PluHashCode].Value = h.PluHash;
  row[head::FiscCtrlId].Value = h.ControlModuleId;
  row[head::FiscCtrlDate].Value = row[head::FiscCtrlTime].Value = h.ControlDateTime;
  row[head::FiscRcptCntVal].Value = h.ReceiptCounterValue;
  row[head::FiscRcptCntTtl].Value = h.ReceiptCounterTotal;
  row[head::FiscRcptCntLabel].Value = h.ReceiptCounterLabel;
  row[head::FiscCtrlSigncardId].Value = h.SigningCardId;
  row[head::ProductionNo].Value = h.ProductionNo;
  // A booking memory number without type is a guest check.
  row[head::BookMemType].Value = h.BookMemType == 0 && !BcdFixIsZero(h.BookMemNo) ? 1 : h.BookMemType;
  row[head::BookMemNo].Value = h.BookMemNo;
  row[head::TtlVatIncl].Value = closing_.Gross;
  row[head::TtlVatExcl].Value = closing_.Net;
  row[head::TtlExpenses].Value = closing_.Expenses;
  row[head::TtlTip].Value = closing_.Tip;
  row[head::TtlDecl].Value = closing_.Declared;
  row[head::TtlDiff].Value = closing_.Difference;
  row[head::TtlDrawer].Value = closing_.Drawer;
  row[head::TtlPettycash].Value = closing_.PettyCash;
  for (int taxNo : {1, 2, 3, 4, 0}) {
    const int first = head::TaxValues(taxNo);
    for (int k = 0; k < 4; ++k) row[first + k].Value = closing_.Taxes[static_cast<std::size_t>(taxNo)][static_cast<std::size_t>(k)];
  }
  row[head::BlkKeyLink].Value = Keys().Key(kBlockKey);
  row[head::RegKeyLink].Value = Keys().Key(kRegistrationKey);
  row[head::RegStartDate].Value = RegistrationStart();
  WriteRow(*files_[DocumentClass()], row);
}
