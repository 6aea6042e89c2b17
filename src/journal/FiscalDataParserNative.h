// The reader of the native text journal: each line becomes one call of the writer interface.
// It keeps no journal state beyond the parenthesis depth and the depth of the last command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "journal/FiscalDataReader.h"

class tRecordedCalls;

class tFiscalDataParserNative : public tFiscalDataReader {
 public:
  KR_CLASS_NAME(tFiscalDataParserNative)

  // Raises EKrParam when the source is missing; it is not owned.
  tFiscalDataParserNative(tFiscalDataSourceTextFileDOS* source, tProgressCallback progress);

  // Handles one line into the writer of the run; always true.
  bool ParseLine(std::string_view line);
  // Parses every line of the source into Writer, then reports completion.
  void Run(tKrTillFiscalStreamWriter& writer) override;

  std::string_view CurrentLine() const override { return currentLine_; }

 private:
  // A field line with its tag and declaration as usually written, or a plain command line (Rest
  // after the parentheses): only a field's value can hold a comment. False, having done nothing,
  // for any other line.
  bool ParseUsualLine(std::string_view rest);
  // Fields at a lower depth than the last command close the deeper levels first.
  void CloseDeeperLevels();
  void ParseField(std::string_view rest);
  // The value of a field whose number and type are read; Rest holds no comment.
  void ParseValue(std::int32_t fieldNo, std::uint8_t type, std::string_view rest);
  void ParseCommand(std::string_view rest);
  void ParseVersion(std::string_view rest);
  void ParseFileHeader(std::string_view rest);
  void ParseBlockInfo(std::string_view rest);
  void ParseEntryHeader(std::string_view rest);

  // A writer call, made straight on the recorder when the reader writes into one (as every run
  // does), else through the writer interface.
  template <typename tCall>
  void Write(const tCall& call) {
    if (recorder_)
      call(*recorder_);
    else
      call(*writer_);
  }

  tKrTillFiscalStreamWriter* writer_ = nullptr;
  tRecordedCalls* recorder_ = nullptr;  // the writer, when it is a recorder
  std::int32_t depth_ = 0;
  std::int32_t cmdDepth_ = 0;
  std::string_view currentLine_;  // a view into the source's buffer
};
