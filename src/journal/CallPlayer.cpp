// Recorded calls made again through the writer interface.
#include "journal/CallPlayer.h"

void tCallBatch::Play(tKrTillFiscalStreamWriter& target, const tProgressCallback& progress, std::int64_t& line) const {
  tCallPlayer<tKrTillFiscalStreamWriter>::Play(*this, target, progress, line);
}

// A writer that records nothing itself makes the calls.
void tKrTillFiscalStreamWriter::WriteRecorded(tCallBatch& calls) {
  std::int64_t line = 0;
  PlayCalls(calls, {}, line);
}

void tKrTillFiscalStreamWriter::PlayCalls(const tCallBatch& calls, const std::function<void(const std::string&)>& progress,
                                          std::int64_t& line) {
  calls.Play(*this, progress, line);
}
