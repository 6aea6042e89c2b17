// The writer interface through which every reader delivers the journal, the records it carries,
// and the forwarding chain, the block-info writer and the dummy writer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "foundation/KrBcdFix.h"
#include "foundation/KrDateTime.h"
#include "items/KrTillData.h"
#include "items/KrTillSignatureRec.h"

// Texts of the records hold at most this many characters; longer ones are cut when filled.
inline constexpr std::size_t kRecordTextLength = 100;
std::string RecordText(std::string_view text);

// The header of a native text file ("Hdr:") or of an ASCII internal input block.
struct tFiscalFileHeaderRec {
  std::int32_t Key1 = 0;  // 1: Key10, Key100 and Key101 are valid
  tKrDateTime DateTime1 = 0;
  std::string Key6;
  std::int32_t Key10 = 0;  // supplementary ECR number of the export
  tKrDateTime DateTime2 = 0;
  std::int32_t Key200 = 0;
  bool Key100 = false;      // data integrity testable
  std::int32_t Key101 = 0;  // evaluation error code of the block
};

// The start of a journal block.
struct tFiscalBlockInfoRec {
  std::int32_t ID = 0;
  std::int32_t EcrAddr = 0;
  tKrDateTime DateTime = 0;
  tKrDateTime RegEndDT = 0;
  tKrBcdFix EcrNr;
  std::int32_t SerNr = 0;
  std::string EcrName;
  std::int32_t HwID = 0;
  std::int32_t FiscJnlType = 0;
  std::string SwVer;
  tKrTillSignatureRec DataSign;
  tKrDateTime RegStartDT = 0;
};

// True when A's ID is at least 1 and every field of both is equal (a repeated block start).
bool SameBlockInfo(const tFiscalBlockInfoRec& a, const tFiscalBlockInfoRec& b);

// The start of a journal entry.
struct tFiscalEntryHeaderRec {
  std::int32_t Type = 0;
  std::int32_t Ver = 0;
  std::int32_t VerMin = 0;
  std::int32_t Codepage = 0;
};

// The header record of a binary fiscal stream, its values 1 to 20 by index.
struct tFiscalStreamHeaderRec {
  std::int32_t HdrValue1 = 0;
  std::int32_t HdrValue2 = 0;
  tKrDateTime HdrValue3 = 0;
  std::int32_t HdrValue4 = 0;
  tKrBcdFix HdrValue5, HdrValue6, HdrValue7;
  std::string HdrValue8, HdrValue9;
  std::int32_t HdrValue10 = 0, HdrValue11 = 0, HdrValue12 = 0, HdrValue13 = 0;
  tKrBcdFix HdrValue14;
  std::string HdrValue15;
  std::int32_t HdrValue16 = 0, HdrValue17 = 0, HdrValue18 = 0;
  std::string HdrValue19, HdrValue20;
};

struct tCallBatch;  // journal/RecordedCalls.h

// The calls of the journal, each declared here once: the writer interface, the forwarding chain,
// the dummy writer, the recorder with its replay and the bridge to the evaluation take them from
// this list, so that adding a call means adding a line here (and what the bridge does with it).
// Fields are the item call WriteField and the usual value calls (items/UsualValues.h).
//
//   X(Name, Call, Parameters, Arguments)
//     WriteLink: a link of the binary stream reported instead of followed, the distance back to
//     its target. WriteCommand: code 0 carries no command and only makes Level the current level.
#define JNLCONV_WRITER_CALLS(X)                                                        \
  X(FileHeader, WriteFileHeader, (const tFiscalFileHeaderRec& header), (header))       \
  X(StreamHeader, WriteStreamHeader, (const tFiscalStreamHeaderRec& header), (header)) \
  X(Version, WriteVersion, (std::int32_t kind, std::int32_t value), (kind, value))     \
  X(BlockInfo, WriteBlockInfo, (const tFiscalBlockInfoRec& info), (info))              \
  X(EntryHeader, WriteEntryHeader, (const tFiscalEntryHeaderRec& header), (header))    \
  X(EndOfEntry, WriteEndOfEntry, (), ())                                               \
  X(Link, WriteLink, (std::int32_t distance), (distance))                              \
  X(Command, WriteCommand, (std::int32_t code, std::int32_t level), (code, level))

// Declares a writer call of the list, as the interface does and as a writer that takes it does.
#define JNLCONV_WRITER_CALL_PURE(Name, Call, Parameters, Arguments) virtual void Call Parameters = 0;
#define JNLCONV_WRITER_CALL_OVERRIDE(Name, Call, Parameters, Arguments) void Call Parameters override;

// The receiver of a journal. Items and records stay the caller's; the receiver borrows them for
// the call. Readers check no order, and levels may be anything. Besides the calls, a writer keeps
// the position in the input that the reader gives it (a chain passes it on).
class tKrTillFiscalStreamWriter : public tKrTillComStreamBase {
 public:
  KR_CLASS_NAME(tKrTillFiscalStreamWriter)

  virtual void SetFilePos(std::int64_t pos) { filePos_ = pos; }
  JNLCONV_WRITER_CALLS(JNLCONV_WRITER_CALL_PURE)
  // Calls recorded elsewhere, made on this writer in their order (a recorder takes them over
  // whole). The caller empties Calls afterwards. Defined with the recorder (RecordedCalls.cpp).
  virtual void WriteRecorded(tCallBatch& calls);
  // The calls of a batch made on this writer in their order; Progress receives the reader's
  // progress reports among them and Line follows the input line each call came from. A writer of
  // a final class may make them as calls of its own class (journal/CallPlayer.h), so that they go
  // straight to its code.
  virtual void PlayCalls(const tCallBatch& calls, const std::function<void(const std::string&)>& progress, std::int64_t& line);

  std::int64_t FilePos() const { return filePos_; }
  // Stores the position in this writer only, without passing it down a chain.
  void StoreFilePos(std::int64_t pos) { filePos_ = pos; }

 private:
  std::int64_t filePos_ = 0;
};

// Passes every call on to the next writer, which it owns; without one, calls are dropped and
// items freed.
class tKrTillFiscalStreamWriterChain : public tKrTillFiscalStreamWriter {
 public:
  KR_CLASS_NAME(tKrTillFiscalStreamWriterChain)

  explicit tKrTillFiscalStreamWriterChain(std::unique_ptr<tKrTillFiscalStreamWriter> next = nullptr) : next_(std::move(next)) {}

  void WriteField(std::int32_t fieldNo, const tKrTillData& item) override;
  void SetFilePos(std::int64_t pos) override;
  JNLCONV_WRITER_CALLS(JNLCONV_WRITER_CALL_OVERRIDE)

  tKrTillFiscalStreamWriter* Next() const { return next_.get(); }

 private:
  std::unique_ptr<tKrTillFiscalStreamWriter> next_;
};

// Keeps the last block information it saw.
class tKrTillFiscalStreamWriterBlkInfo : public tKrTillFiscalStreamWriterChain {
 public:
  KR_CLASS_NAME(tKrTillFiscalStreamWriterBlkInfo)
  using tKrTillFiscalStreamWriterChain::tKrTillFiscalStreamWriterChain;

  void WriteBlockInfo(const tFiscalBlockInfoRec& info) override;
  const tFiscalBlockInfoRec& LastBlockInfo() const { return lastBlockInfo_; }

 private:
  tFiscalBlockInfoRec lastBlockInfo_;
};

// Takes everything and does nothing with it (a validation pass reads into it).
class tTillFiscalStreamWriterDummy : public tKrTillFiscalStreamWriter {
 public:
  KR_CLASS_NAME(tTillFiscalStreamWriterDummy)

  void WriteField(std::int32_t, const tKrTillData&) override {}
#define JNLCONV_WRITER_CALL_IGNORED(Name, Call, Parameters, Arguments) \
  void Call Parameters override { static_cast<void>(std::forward_as_tuple Arguments); }
  JNLCONV_WRITER_CALLS(JNLCONV_WRITER_CALL_IGNORED)
#undef JNLCONV_WRITER_CALL_IGNORED
};
