// The registration table.
#include "export/FiscalStreamPickRegister.h"

#include "foundation/KrStr.h"

// Writes one registration row per report document and checks the sequence numbers of the
// end-of-registration reports. The head record moves the registration key on and the row follows
// when the entry ends, so the report rows written in between already carry the new key.
tFiscalStreamPickRegister::tFiscalStreamPickRegister(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)), file_(OpenTable("Register.csv", reg::kColumns)) {}

// A break in the block series starts the sequence anew; the reset lasts until the next block.
void tFiscalStreamPickRegister::PickBlockInfo(const tFiscalBlockInfoRec& block) {
  tFiscalStreamPickerCountryCSV::PickBlockInfo(block);
  sequence_.BlockStarts(ContinuesPreviousBlock(block));
}

void tFiscalStreamPickRegister::PickDocHead(const tFiscDocHeadRec& head) {
  tFiscalStreamPickerCountryCSV::PickDocHead(head);
  skipDocument_ = !DocType().IsReport;
  if (skipDocument_) return;
  LogDocument();
  if (DocType().IsRegEnd) {
    // A previous block with a zero EcrNr passes as the same register; a known but different one is
    // reported even if SeqNo follows.
    const bool sameRegister = BcdFixIsZero(PreviousBlock().EcrNr) || PreviousBlock().EcrNr == head.EcrNo;
    if (!sequence_.Reset() && !(sameRegister && sequence_.Follows(head.SeqNo))) sequence_.Report(Log(), head.SeqNo);
  }
  Keys().NextKey(kRegistrationKey);
}

void tFiscalStreamPickRegister::EntryEnd() {
  // The row comes before the base call, which puts the empty head back and clears skipDocument_.
  if (!skipDocument_) {
    if (!IsNullDateTime(Head().DateTime)) WriteRegisterRow();
    if (DocType().IsRegEnd) sequence_.Keep(Head().SeqNo);
  }
  tFiscalStreamPickerCountryCSV::EntryEnd();
}

void tFiscalStreamPickRegister::WriteRegisterRow() {
  WriteRow(*file_, tRegisterRow{Keys().Key(kRegistrationKey), Keys().Key(kBlockKey), Head(), DocumentCode(), SourceText()});
}
