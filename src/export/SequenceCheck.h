// The sequence numbers of one kind of document within a continuous series of blocks of one
// register: each number follows the one before, and a break in the block series starts anew.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KrStr.h"
#include "foundation/LogSink.h"

class tSequenceCheck {
 public:
  // Kind names the documents in the log line ("Reg.", "Trans.").
  explicit tSequenceCheck(const char* kind) : kind_(kind) {}

  // At each block: one that does not continue the previous block starts the sequence anew, and
  // the reset holds until it is cleared.
  void BlockStarts(bool continuesSeries) {
    reset_ = !continuesSeries;
    if (reset_) last_ = 0;
  }
  bool Reset() const { return reset_; }
  void ClearReset() { reset_ = false; }
  // Whether Next follows the last number kept (every number follows none; 2147483647 is followed
  // by -2147483648).
  bool Follows(std::int32_t next) const { return last_ == 0 || next == NextInt32(last_); }
  void Keep(std::int32_t number) { last_ = number; }
  // "=> Sequence number not consecutive (<kind>): <last>/<next>" as an error.
  void Report(tLogSink& log, std::int32_t next) const {
    log.WriteMessage(
        "=> Sequence number not consecutive (" + std::string(kind_) + "): " + IntToText(last_, false) + "/" + IntToText(next, false),
        kLogError);
  }

 private:
  const char* kind_;
  std::int32_t last_ = 0;
  bool reset_ = false;
};
