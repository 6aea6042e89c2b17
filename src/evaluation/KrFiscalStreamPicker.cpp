// The picker base: every call goes on to the next picker.
#include "evaluation/KrFiscalStreamPicker.h"

// Hands each record down an owned chain of pickers; an override that does not forward cuts the
// record off from the pickers behind it. File header, block information and entry header are
// copied before they are forwarded, so a picker's own copies are current while the next ones run.
// Ending runs from the first picker to the last, and a flag set beforehand turns a repeated Finish
// into a no-op.
void tKrFiscalStreamPicker::Finish() {
  if (finished_) return;
  finished_ = true;
  FreePickerChain(next_);
}

void FreePickerChain(std::unique_ptr<tKrFiscalStreamPicker>& first) {
  // Finish is virtual and has to run while the picker is still whole, hence before the reset; an
  // empty pointer passes through.
  if (first) first->Finish();
  first.reset();
}

#define KR_PICK_FORWARD(name, type)                      \
  void tKrFiscalStreamPicker::name(const type& record) { \
    if (next_) next_->name(record);                      \
  }
KR_PICK_FORWARD(PickDocHead, tFiscDocHeadRec)
KR_PICK_FORWARD(PickSaleItem, tFiscSaleItemRec)
KR_PICK_FORWARD(PickPluLink, tFiscPLULinkRec)
KR_PICK_FORWARD(PickDiscount, tFiscDiscountRec)
KR_PICK_FORWARD(PickDeposit, tFiscDepositRec)
KR_PICK_FORWARD(PickClosing, tFiscClosingRec)
KR_PICK_FORWARD(PickMedia, tFiscMediaRec)
KR_PICK_FORWARD(PickText, tFiscTextRec)
KR_PICK_FORWARD(PickReportCounters, tFiscReportCountersRec)
KR_PICK_FORWARD(PickReportTaxTotals, tFiscReportTaxTotalsRec)
KR_PICK_FORWARD(PickReportMedia, tFiscReportMediaRec)
KR_PICK_FORWARD(PickEvent, tFiscEventRec)
#undef KR_PICK_FORWARD

void tKrFiscalStreamPicker::PickReportGroup(const tFiscReportGroupRec& group, std::int32_t groupKind) {
  if (next_) next_->PickReportGroup(group, groupKind);
}

void tKrFiscalStreamPicker::BlockEnd() {
  if (next_) next_->BlockEnd();
}

void tKrFiscalStreamPicker::EntryEnd() {
  if (next_) next_->EntryEnd();
}

void tKrFiscalStreamPicker::AbandonEntry() {
  if (next_) next_->AbandonEntry();
}

void tKrFiscalStreamPicker::PickFileHeader(const tFiscalFileHeaderRec& header) {
  fileHeader_ = header;
  if (next_) next_->PickFileHeader(header);
}

void tKrFiscalStreamPicker::PickBlockInfo(const tFiscalBlockInfoRec& info) {
  blockInfo_ = info;
  if (next_) next_->PickBlockInfo(info);
}

void tKrFiscalStreamPicker::PickEntryHeader(const tFiscalEntryHeaderRec& header) {
  entryHeader_ = header;
  if (next_) next_->PickEntryHeader(header);
}

void tKrFiscalStreamPicker::SetDocType(const tFiscDocTypeRec& docType) {
  // Reaches only this picker and those behind it, so the call belongs on the first picker.
  for (tKrFiscalStreamPicker* picker = this; picker; picker = picker->next_.get()) picker->docType_ = docType;
}
