// The transaction head files.
#include "export/FiscalStreamPickTransactHeader.h"

#include "foundation/KrStr.h"

// Writes one head row per transaction document into the file of its class and checks the voucher
// sequence. The head record takes the document's key, the closing record supplies the totals, and
// the row is written when the entry ends, after both. A document without a closing record gets a
// row with default totals.
tFiscalStreamPickTransactHeader::tFiscalStreamPickTransactHeader(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)) {
  for (int c = 0; c < 3; ++c) files_[c] = OpenTable(std::string(kClassFilePrefixes[c]) + "Head.csv", head::kColumns);
}

void tFiscalStreamPickTransactHeader::WriteDefinitions() {
  for (const auto& file : files_) DefineTable(*file);
}

bool tFiscalStreamPickTransactHeader::InSequence() const {
  const std::uint8_t type = DocType().DocType;
  // SequenceTypes has one bit per document type: 0x48, with bits 3 and 6 set, would admit types 3
  // and 6. The bound is tested first because shifting a 32-bit value by 32 or more is undefined.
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
    // A reset excuses a single document here: the next one in the sequence is checked again, even
    // within the same block.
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
    // A head without a date gives no row, but its number still counts for the next check.
    if (!IsNullDateTime(Head().DateTime)) WriteHeadRow();
    if (InSequence()) sequence_.Keep(Head().SeqNo);
  }
  // Without this, a document that has no closing record would show the totals of the one before.
  closing_ = {};
  tFiscalStreamPickerCountryCSV::EntryEnd();
}

void tFiscalStreamPickTransactHeader::WriteHeadRow() {
  WriteRow(*files_[DocumentClass()], tHeadRow{Keys().Key(ClassKeyKind()), Keys().Key(kBlockKey), Keys().Key(kRegistrationKey), Head(),
                                              closing_, DocumentCode(), SourceText(), RegistrationStart()});
}
