// The reader of the native text journal: each line becomes one call of the writer interface.
// It keeps no journal state beyond the parenthesis depth and the depth of the last command.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "journal/FiscalDataSource.h"
#include "journal/KrTillFiscalStreamWriter.h"

using tProgressCallback = std::function<void(const std::string&)>;

class tFiscalDataParserNative : public tKrClass {
 public:
  KR_CLASS_NAME(tFiscalDataParserNative)

  // Raises EKrParam when the source or the writer is missing. Neither is owned.
  tFiscalDataParserNative(tFiscalDataSourceTextFileDOS* source, tKrTillFiscalStreamWriter* writer,
                          tProgressCallback progress);

  // Handles one line; always true.
  virtual bool ParseLine(std::string_view line);
  // Parses every line of the source, then reports completion.
  void Run();

  // The line being parsed and its number (1-based; 0 before the first), for error reports.
  const std::int64_t& LineNumber() const { return lineNumber_; }
  std::string_view CurrentLine() const { return currentLine_; }
  // After the run: whether a block or an entry was read at all, and the line of an entry that the
  // input ended inside of (0 when every entry was ended).
  bool FoundJournal() const { return foundJournal_; }
  std::int64_t OpenEntryLine() const { return openEntryLine_; }

 private:
  void ParseField(std::string_view rest);
  void ParseCommand(std::string_view rest);
  void ParseVersion(std::string_view rest);
  void ParseFileHeader(std::string_view rest);
  void ParseBlockInfo(std::string_view rest);
  void ParseEntryHeader(std::string_view rest);
  void Report(const std::string& text) const;

  tFiscalDataSourceTextFileDOS* source_;
  tKrTillFiscalStreamWriter* writer_;
  tProgressCallback progress_;
  std::int32_t depth_ = 0;
  std::int32_t cmdDepth_ = 0;
  std::int64_t lineNumber_ = 0;
  bool foundJournal_ = false;
  std::int64_t openEntryLine_ = 0;
  std::string_view currentLine_;  // a view into the source's buffer
};
