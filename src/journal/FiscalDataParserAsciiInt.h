// The reader of the ASCII internal input: the register's binary journal as lines of hexadecimal
// text, block by block. Each block is collected in memory, its digest checked, read whole into a
// buffer of its calls, and only then delivered.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "foundation/KrFile.h"
#include "journal/FiscalDataParserNative.h"
#include "journal/FiscalStreamBlockBuffer.h"
#include "journal/KrTillFiscalStreamParser.h"
#include "journal/KrTillFiscalStreamWriter.h"

class tFiscalDataParserAsciiInt : public tKrClass {
 public:
  KR_CLASS_NAME(tFiscalDataParserAsciiInt)

  // The source is borrowed; without one, EKrParam. Strict re-raises a block's failure instead of
  // going on with the next block.
  tFiscalDataParserAsciiInt(tFiscalDataSourceTextFileDOS* source, tProgressCallback progress, bool strict);

  virtual void ReadAll(tKrTillFiscalStreamWriter& writer);

  const std::int64_t& LineNumber() const { return lineNumber_; }
  const std::string& CurrentLine() const { return savedLine_; }
  // After the run: whether a block was read at all, and the input line after an empty block, at
  // which the reading stopped before the end of the input (0 when it read to the end).
  bool FoundJournal() const { return foundJournal_; }
  std::int64_t StoppedAtLine() const { return stoppedAtLine_; }

 private:
  // The next line's code: -1 without a valid code, -2 at the end of the input.
  std::int32_t NextLine(std::string_view& rest);
  bool ReadBlock();
  void ReadHeader(std::string_view rest);
  void AppendData(std::string_view rest);
  // Reads the block's information and checks and reads its data into the buffer of calls; the
  // fault of the block's data, or none.
  std::exception_ptr ReadBlockData(tKrFiscalStreamSourceBinary& source, bool linkCheck, tFiscalBlockInfoRec& blockInfo);
  void DeliverBlock(tKrTillFiscalStreamWriter& writer, tKrFiscalStreamSourceBinary& source,
                    tKrTillFiscalStreamParser& parser);

  tFiscalDataSourceTextFileDOS* source_;
  tProgressCallback progress_;
  bool strict_;
  bool checkSignatures_ = true;
  tFiscalFileHeaderRec fileHeader_;
  tKrTillStreamFileMem stream_;
  std::string savedLine_;
  std::string bytes_;  // the bytes of one data pair
  bool pushback_ = false;
  std::int32_t kind_ = 2;
  std::int64_t lineNumber_ = 0;
  bool foundJournal_ = false;
  std::int64_t stoppedAtLine_ = 0;
  tFiscalStreamBlockBuffer blockCalls_;
};
