// The writer chain.
#include "journal/KrTillFiscalStreamWriter.h"

// Passes journal calls along a chain of writers, each handing a call to the next one until there
// is none. A derived writer overrides the calls it needs and then calls the chain's version, or
// the writers behind it would miss that call. The two helpers serve the records that travel this
// way: one copies text cut to the record limit, the other compares two block infos field by field.
std::string RecordText(std::string_view text) { return std::string(text.substr(0, kRecordTextLength)); }

bool SameBlockInfo(const tFiscalBlockInfoRec& a, const tFiscalBlockInfoRec& b) {
  // An ID below 1 never counts as the same, so two infos with ID 0 differ even when all their
  // fields agree.
  return a.ID >= 1 && a.ID == b.ID && a.EcrAddr == b.EcrAddr && a.DateTime == b.DateTime && a.RegEndDT == b.RegEndDT &&
         a.EcrNr == b.EcrNr && a.SerNr == b.SerNr && a.EcrName == b.EcrName && a.HwID == b.HwID && a.FiscJnlType == b.FiscJnlType &&
         a.SwVer == b.SwVer && SameSignature(a.DataSign, b.DataSign) && a.RegStartDT == b.RegStartDT;
}

void tKrTillFiscalStreamWriterChain::WriteField(std::int32_t fieldNo, const tKrTillData& item) {
  if (next_) next_->WriteField(fieldNo, item);
}

void tKrTillFiscalStreamWriterChain::SetFilePos(std::int64_t pos) {
  // This writer's own position is set as well as passed on, so that every writer in the chain
  // works with the same one.
  tKrTillFiscalStreamWriter::SetFilePos(pos);
  if (next_) next_->SetFilePos(pos);
}

void tKrTillFiscalStreamWriterChain::WriteFileHeader(const tFiscalFileHeaderRec& header) {
  if (next_) next_->WriteFileHeader(header);
}

void tKrTillFiscalStreamWriterChain::WriteStreamHeader(const tFiscalStreamHeaderRec& header) {
  if (next_) next_->WriteStreamHeader(header);
}

void tKrTillFiscalStreamWriterChain::WriteVersion(std::int32_t kind, std::int32_t value) {
  if (next_) next_->WriteVersion(kind, value);
}

void tKrTillFiscalStreamWriterChain::WriteBlockInfo(const tFiscalBlockInfoRec& info) {
  if (next_) next_->WriteBlockInfo(info);
}

void tKrTillFiscalStreamWriterChain::WriteEntryHeader(const tFiscalEntryHeaderRec& header) {
  if (next_) next_->WriteEntryHeader(header);
}

void tKrTillFiscalStreamWriterChain::WriteEndOfEntry() {
  if (next_) next_->WriteEndOfEntry();
}

void tKrTillFiscalStreamWriterChain::WriteLink(std::int32_t distance) {
  if (next_) next_->WriteLink(distance);
}

void tKrTillFiscalStreamWriterChain::WriteCommand(std::int32_t code, std::int32_t level) {
  if (next_) next_->WriteCommand(code, level);
}

void tKrTillFiscalStreamWriterBlkInfo::WriteBlockInfo(const tFiscalBlockInfoRec& info) {
  // Copied before it is passed on, so the info is kept even if a later writer raises; a further
  // block info replaces it.
  lastBlockInfo_ = info;
  tKrTillFiscalStreamWriterChain::WriteBlockInfo(info);
}
