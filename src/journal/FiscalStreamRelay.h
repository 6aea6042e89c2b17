// Runs a reader in a thread of its own. What the reader writes is recorded in batches and played,
// in the same order, to the real writer in the calling thread, together with the reader's
// progress reports and the input line each call came from. A failure of the reader is raised at
// the point of the journal where it happened; a failure of the writer stops the reader.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "journal/FiscalDataParserNative.h"
#include "journal/KrTillFiscalStreamWriter.h"

// Where a reader stands: the number and text of the line it is reading.
struct tReaderLine {
  std::int64_t Number = 0;
  std::string_view Text;
};

class tFiscalStreamRelay {
 public:
  // Target and Progress are borrowed; they are only used in the calling thread.
  tFiscalStreamRelay(tKrTillFiscalStreamWriter& target, tProgressCallback progress);
  ~tFiscalStreamRelay();

  // The writer and the progress report the reader is to be given.
  tKrTillFiscalStreamWriter& Writer();
  const tProgressCallback& Progress() const { return readerProgress_; }

  // Runs Read, which reads the whole input into Writer(). Line is the reader's own line counter,
  // read in the reader's thread at each call it writes; Where tells the reader's line when it
  // fails. Raises what the reader or the target raised.
  void Run(const std::function<void()>& read, const std::int64_t& line, const std::function<tReaderLine()>& where);

  // After Run failed: the number of the line the failing call came from (0 when none), and its
  // text when known (not when the target failed: the reader has moved on by then).
  std::int64_t FailedLineNumber() const { return failedLineNumber_; }
  bool FailedLineKnown() const { return failedLineKnown_; }
  const std::string& FailedLine() const { return failedLine_; }

 private:
  class tRecorder;
  std::unique_ptr<tRecorder> recorder_;
  tKrTillFiscalStreamWriter& target_;
  tProgressCallback progress_;
  tProgressCallback readerProgress_;
  std::int64_t failedLineNumber_ = 0;
  bool failedLineKnown_ = true;
  std::string failedLine_;
};
