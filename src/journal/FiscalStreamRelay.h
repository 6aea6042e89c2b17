// Runs a reader in a thread of its own. What the reader writes is recorded in batches and played,
// in the same order, to the real writer in the calling thread, together with the reader's
// progress reports and the input line each call came from. A failure of the reader is raised at
// the point of the journal where it happened; a failure of the writer stops the reader.
// Everything the two threads share, and how they wait for each other, stays in this module.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "journal/FiscalDataReader.h"
#include "journal/KrTillFiscalStreamWriter.h"

class tFiscalStreamRelay {
 public:
  // Target is borrowed; it is only used in the calling thread.
  explicit tFiscalStreamRelay(tKrTillFiscalStreamWriter& target);
  ~tFiscalStreamRelay();

  // Runs Reader into the target; its progress reports reach the callback it was created with, in
  // the calling thread. Raises what the reader or the target raised.
  void Run(tFiscalDataReader& reader);

  // After Run failed: the number of the line the failing call came from (0 when none), and its
  // text when known (not when the target failed: the reader has moved on by then).
  std::int64_t FailedLineNumber() const { return failedLineNumber_; }
  bool FailedLineKnown() const { return failedLineKnown_; }
  const std::string& FailedLine() const { return failedLine_; }
  // The input line of the call being played to the target (0 before the first).
  const std::int64_t& PlayedLine() const { return played_; }

 private:
  class tRecorder;
  std::unique_ptr<tRecorder> recorder_;
  tKrTillFiscalStreamWriter& target_;
  std::int64_t played_ = 0;
  std::int64_t failedLineNumber_ = 0;
  bool failedLineKnown_ = true;
  std::string failedLine_;
};
