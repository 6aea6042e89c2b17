// The cash register's binary fiscal journal: a com-stream whose records carry blocks, entries,
// commands and links, and whose fields carry the values. The parser delivers it to a writer.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/KrFile.h"
#include "journal/KrTillComStreamParser.h"
#include "journal/KrTillFiscalStreamWriter.h"

// Record types of the journal.
inline constexpr std::int32_t kRecordHeader = 50, kRecordHeaderLong = 1050, kRecordVersion = 1, kRecordEntryHeader = 3, kRecordLink = 4,
                              kRecordBlockInfo = 5, kRecordEndOfEntry = 6, kRecordFirstCommand = 9, kRecordLastCommand = 32;
// The result of the block-info reading when a block info was handled.
inline constexpr std::uint8_t kParseBlockInfo = 10;

// Bytes of a memory stream file from its position at creation; with a positive Length no read may
// end beyond Start + Length.
class tKrFiscalStreamSourceBinary : public tKrTillComStreamSource {
 public:
  KR_CLASS_NAME(tKrFiscalStreamSourceBinary)
  tKrFiscalStreamSourceBinary(tKrTillStreamFileMem& stream, std::int64_t length)
      : stream_(stream), length_(length), start_(stream.Position()) {
    LendMemory(&stream_, length_ > 0 ? static_cast<std::size_t>(start_ + length_) : SIZE_MAX);
  }
  void ReadBytes(void* buffer, std::int32_t count, std::int64_t context) override;

 private:
  tKrTillStreamFileMem& stream_;
  std::int64_t length_;
  std::int64_t start_;
};

class tKrTillFiscalStreamParser : public tKrTillComStreamParserV2 {
 public:
  KR_CLASS_NAME(tKrTillFiscalStreamParser)

  // Source and writer are borrowed; without a writer, EKrParam.
  tKrTillFiscalStreamParser(std::uint8_t variant, tKrFiscalStreamSourceBinary* source, tKrTillFiscalStreamWriter* writer);

  // Parses the stream from its position until Length bytes are consumed (result 1) or a handler
  // ends the parse. LinkCheck: raw link values follow block infos and ends of entry. NoFollow:
  // links are reported instead of followed.
  std::uint8_t Parse(tKrTillStreamFileMem& stream, bool linkCheck, bool noFollow, std::int64_t length);

  std::uint8_t HandleRecord(std::int32_t recordType, const tKrTillData& item) override;
  void HandleField(std::int32_t fieldNo, const tKrTillData& item) override;
  // A command goes to the writer by its code.
  std::uint8_t HandleIntRecord(std::int32_t recordType, std::int32_t value) override;

 private:
  static bool IsCommand(std::int32_t recordType) { return recordType >= kRecordFirstCommand && recordType <= kRecordLastCommand; }
  void HandleCommand(std::int32_t recordType, std::int32_t code);
  std::uint8_t ElementStep(std::int64_t context);
  void FollowLink(std::int32_t distance);
  void ReadStreamHeader(std::int32_t recordType, const tKrTillData& item);
  void ReadBlockInfoRecord(const tKrTillData& item);

  tKrTillFiscalStreamWriter* writer_;
  tKrTillStreamFileMem* stream_ = nullptr;
  bool noFollow_ = false;
  bool linkCheck_ = false;
  bool entryEnded_ = false;
  std::int64_t entryLink_ = 0;
  bool inLink_ = false;
  bool firstCmdInLink_ = false;
  bool stopLink_ = false;
};

// Stops with result 10 at the first block info.
class tKrTillFiscalStreamParserBlkInfo : public tKrTillFiscalStreamParser {
 public:
  KR_CLASS_NAME(tKrTillFiscalStreamParserBlkInfo)
  using tKrTillFiscalStreamParser::tKrTillFiscalStreamParser;
  std::uint8_t HandleRecord(std::int32_t recordType, const tKrTillData& item) override;
};

// The next block information of the source; raises code 2 when the elements end otherwise.
tFiscalBlockInfoRec ReadBlockInfo(std::uint8_t variant, tKrFiscalStreamSourceBinary& source);
