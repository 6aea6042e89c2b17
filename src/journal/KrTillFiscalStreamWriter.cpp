// The writer chain.
#include "journal/KrTillFiscalStreamWriter.h"

std::string RecordText(std::string_view text) { return std::string(text.substr(0, kRecordTextLength)); }

bool SameBlockInfo(const tFiscalBlockInfoRec& a, const tFiscalBlockInfoRec& b) {
  // A record with ID 0, as a fresh one has, never counts as a repeat, not even of itself.
  return a.ID >= 1 && a.ID == b.ID && a.EcrAddr == b.EcrAddr && a.DateTime == b.DateTime && a.RegEndDT == b.RegEndDT &&
         a.EcrNr == b.EcrNr && a.SerNr == b.SerNr && a.EcrName == b.EcrName && a.HwID == b.HwID && a.FiscJnlType == b.FiscJnlType &&
         a.SwVer == b.SwVer && SameSignature(a.DataSign, b.DataSign) && a.RegStartDT == b.RegStartDT;
}

void tKrTillFiscalStreamWriterChain::WriteField(std::int32_t fieldNo, const tKrTillData& item) {
  if (next_) next_->WriteField(fieldNo, item);
}

void tKrTillFiscalStreamWriterChain::SetFilePos(std::int64_t pos) {
  // Stored here as well as passed on, so FilePos gives the same position at each writer of the
  // chain.
  tKrTillFiscalStreamWriter::SetFilePos(pos);
  if (next_) next_->SetFilePos(pos);
}

#define JNLCONV_WRITER_CALL_FORWARDED(Name, Call, Parameters, Arguments) \
  void tKrTillFiscalStreamWriterChain::Call Parameters {                 \
    if (next_) next_->Call Arguments;                                    \
  }
// Makes one forwarding method per listed call. A derived writer that overrides one must call this
// version to keep the next writer supplied.
JNLCONV_WRITER_CALLS(JNLCONV_WRITER_CALL_FORWARDED)
#undef JNLCONV_WRITER_CALL_FORWARDED

void tKrTillFiscalStreamWriterBlkInfo::WriteBlockInfo(const tFiscalBlockInfoRec& info) {
  // Copied because the record is only borrowed for the call.
  lastBlockInfo_ = info;
  tKrTillFiscalStreamWriterChain::WriteBlockInfo(info);
}
