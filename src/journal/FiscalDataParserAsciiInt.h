// The reader of the ASCII internal input: the register's binary journal as lines of hexadecimal
// text, block by block. Each block is collected in memory, its digest checked, read whole into a
// buffer of its calls, and only then delivered.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "foundation/KrFile.h"
#include "journal/FiscalDataReader.h"
#include "journal/RecordedCalls.h"
#include "journal/KrTillFiscalStreamParser.h"
#include "journal/KrTillFiscalStreamWriter.h"

class tFiscalDataParserAsciiInt : public tFiscalDataReader {
 public:
  KR_CLASS_NAME(tFiscalDataParserAsciiInt)

  // The source is borrowed; without one, EKrParam. Strict re-raises a block's failure instead of
  // going on with the next block.
  tFiscalDataParserAsciiInt(tFiscalDataSourceTextFileDOS* source, tProgressCallback progress, bool strict);

  // Reads every block into Writer, then reports completion.
  void Run(tKrTillFiscalStreamWriter& writer) override;

  std::string_view CurrentLine() const override { return savedLine_; }
  // Whether a line skipped before the first block starts with a tag of the native format
  // ("Blk: ...", "( Cmd: ..."): the input is then most likely a native journal.
  bool SawNativeLine() const { return sawNativeLine_; }

 private:
  // The next line's code: -1 without a valid code, -2 at the end of the input.
  std::int32_t NextLine(std::string_view& rest);
  bool ReadBlock();
  void ReadHeader(std::string_view rest);
  void AppendData(std::string_view rest);
  bool AppendUsualPair(std::string_view& rest);
  void AppendBytes(std::size_t count);
  // Reads the block's information and checks and reads its data into the buffer of calls; the
  // fault of the block's data, or none.
  std::exception_ptr ReadBlockData(tKrFiscalStreamSourceBinary& source, bool linkCheck, tFiscalBlockInfoRec& blockInfo);
  void DeliverBlock(tKrTillFiscalStreamWriter& writer, tKrFiscalStreamSourceBinary& source, tKrTillFiscalStreamParser& parser);

  bool strict_;
  bool checkSignatures_ = true;
  tFiscalFileHeaderRec fileHeader_;
  tKrTillStreamFileMem stream_;
  std::string savedLine_;
  std::string bytes_;  // the bytes of one data pair
  bool pushback_ = false;
  bool sawNativeLine_ = false;
  std::int32_t kind_ = 2;
  tRecordedCalls blockCalls_;
};
