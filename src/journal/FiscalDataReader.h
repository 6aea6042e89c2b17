// What both journal readers are: created over a line source and a progress report, run once into
// a writer, from the first line of the source to its end.
#pragma once

#include <cstdint>
#include <string_view>

#include "journal/FiscalDataSource.h"
#include "journal/KrTillFiscalStreamWriter.h"

// The reader runs in a thread of its own (see FiscalStreamRelay.h); its objects sit on cache lines
// of their own, apart from those of the calling thread.
class alignas(64) tFiscalDataReader : public tKrClass {
 public:
  KR_CLASS_NAME(tFiscalDataReader)

  // Reads the whole source into Writer, then reports completion.
  virtual void Run(tKrTillFiscalStreamWriter& writer) = 0;

  // The line being read and its number (1-based; 0 before the first), for error reports.
  const std::int64_t& LineNumber() const { return lineNumber_; }
  virtual std::string_view CurrentLine() const = 0;
  // After the run: whether a block or an entry was read at all; the line at which the reading
  // stopped before the end of the input (after an empty block of the ASCII internal input; 0 when
  // it read on). Whether the input ended inside an entry the bridge tells, for both readers.
  bool FoundJournal() const { return foundJournal_; }
  std::int64_t StoppedAtLine() const { return stoppedAtLine_; }

  // The progress report, which the reader's thread replaces by its own while it runs the reader.
  tProgressCallback& Progress() { return progress_; }

 protected:
  // The source is borrowed.
  tFiscalDataReader(tFiscalDataSourceTextFileDOS* source, tProgressCallback progress) : source_(source), progress_(std::move(progress)) {}
  void Report(const std::string& text) const {
    if (progress_) progress_(text);
  }

  tFiscalDataSourceTextFileDOS* source_;
  tProgressCallback progress_;
  std::int64_t lineNumber_ = 0;
  bool foundJournal_ = false;
  std::int64_t stoppedAtLine_ = 0;
};
