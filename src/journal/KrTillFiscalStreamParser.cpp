// The binary fiscal journal parser.
#include "journal/KrTillFiscalStreamParser.h"

#include "foundation/KrStr.h"
#include "items/KrTillComStreamData.h"
#include "journal/KrTillFiscalStream.h"

namespace {

// The stream header types a variant expects (variant 0 accepts both).
constexpr std::int32_t kHeaderTypes[] = {kRecordHeader, kRecordHeaderLong};

}  // namespace

void tKrFiscalStreamSourceBinary::ReadBytes(void* buffer, std::int32_t count, std::int64_t) {
  // With a start of 100 and a length of 50, four bytes at 146 end at 150 and are read, while at
  // 147 they raise. The stream's own position is used, so the limit also holds after a link has
  // moved it.
  if (length_ > 0 && stream_.Position() + count > start_ + length_) throw EKrMisc(this, "EOF");
  stream_.ReadOrRaiseFast(buffer, count);
}

tKrTillFiscalStreamParser::tKrTillFiscalStreamParser(std::uint8_t variant, tKrFiscalStreamSourceBinary* source,
                                                     tKrTillFiscalStreamWriter* writer)
    : tKrTillComStreamParserV2(variant, source), writer_(writer) {
  if (!writer_) throw EKrParam(this, "tKrTillFiscalStreamParser.Create: invalid Writer");
  SendUsualFieldsTo(writer_);  // the writer takes the fields' values as it takes their items
}

std::uint8_t tKrTillFiscalStreamParser::Parse(tKrTillStreamFileMem& stream, bool linkCheck, bool noFollow, std::int64_t length) {
  // Elements are read through Source() but measured and moved through this stream, so it must be
  // the one the source was made on.
  stream_ = &stream;
  linkCheck_ = linkCheck;
  noFollow_ = noFollow;
  entryEnded_ = false;
  entryLink_ = 0;
  const std::int64_t start = stream.Position();
  std::uint8_t result = kParseGoOn;
  try {
    while (result == kParseGoOn) {
      const std::int64_t pos = stream.Position();
      // Keeps the position where the element starts, from which FollowLink counts its distance
      // back. It is not updated while a link is followed.
      writer_->StoreFilePos(pos);
      // Tested only between elements and for equality, so the length has to end exactly where an
      // element ends. A length of 0 ends the parse before anything is read.
      if (pos == start + length) {
        result = kParseEndOfData;
      } else {
        result = ElementStep(0);
      }
    }
  } catch (...) {
    // The stream is borrowed for this call only; with the pointer cleared, a link met outside
    // Parse raises instead of using it.
    stream_ = nullptr;
    throw;
  }
  stream_ = nullptr;
  return result;
}

// A raw link value stands before the next element after an end of entry, while links continue.
std::uint8_t tKrTillFiscalStreamParser::ElementStep(std::int64_t context) {
  // The raw value has no identifier, so it must be consumed before ParseElement would take its
  // first byte for one. A value of 0 stops this reading until a block info sets entryLink_ again.
  if (entryEnded_ && linkCheck_ && entryLink_ > 0) {  // an entry seldom ends: that is asked first
    entryLink_ = ReadDWord(Source());
    entryEnded_ = false;
  }
  return ParseElement(context);
}

void tKrTillFiscalStreamParser::HandleField(std::int32_t fieldNo, const tKrTillData& item) { writer_->WriteField(fieldNo, item); }

// A command's code is the first value of its record; other records with one number are lent as
// an item like any other.
std::uint8_t tKrTillFiscalStreamParser::HandleIntRecord(std::int32_t recordType, std::int32_t value) {
  if (!IsCommand(recordType)) return HandleRecord(recordType, tKrTillDataInt(value));
  HandleCommand(recordType, value);
  return kParseGoOn;
}

// In a followed link the first command is the linked element itself; the next one ends it.
void tKrTillFiscalStreamParser::HandleCommand(std::int32_t recordType, std::int32_t code) {
  if (!inLink_) {
    // The level follows from the record type: 9 gives level 1 and 32 gives level 24.
    writer_->WriteCommand(code, recordType - 8);
  } else if (firstCmdInLink_) {
    // The linked element's own command is not written, so its fields reach the writer under the
    // command that is already current there.
    firstCmdInLink_ = false;
  } else {
    stopLink_ = true;
  }
}

std::uint8_t tKrTillFiscalStreamParser::HandleRecord(std::int32_t recordType, const tKrTillData& values) {
  if (recordType == kRecordHeader || recordType == kRecordHeaderLong) {
    ReadStreamHeader(recordType, values);
  } else if (recordType == kRecordVersion) {
    writer_->WriteVersion(1, values.GetInt(1));
  } else if (recordType == kRecordEntryHeader) {
    writer_->WriteEntryHeader({values.GetInt(1), values.GetInt(2), values.GetInt(3), values.GetInt(4)});
  } else if (recordType == kRecordLink) {
    if (noFollow_) {
      writer_->WriteLink(values.GetInt(1));
    } else if (inLink_) {
      // One level is all the state allows: inLink_, firstCmdInLink_ and stopLink_ exist once, and
      // an inner link would clear inLink_ for the outer one on its return.
      throw EKrTillComStream(this, kComStreamInvalidId, "Nested backlink!");
    } else {
      FollowLink(values.GetInt(1));
    }
  } else if (recordType == kRecordBlockInfo) {
    ReadBlockInfoRecord(values);
  } else if (recordType == kRecordEndOfEntry) {
    if (inLink_) {
      // An end of entry reached in a link belongs to the earlier entry. It only ends the replay:
      // the writer is not told and entryEnded_ stays as it was.
      stopLink_ = true;
    } else {
      writer_->WriteEndOfEntry();
      entryEnded_ = true;
    }
  } else if (IsCommand(recordType)) {
    HandleCommand(recordType, values.GetInt(1));
  } else if (recordType != 7 && recordType != 8) {
    // Types 7 and 8 are accepted without a writer call; their values have been read by now, so
    // parsing simply goes on.
    throw EKrTillComStream(this, kComStreamInvalidId);
  }
  return kParseGoOn;
}

void tKrTillFiscalStreamParser::ReadStreamHeader(std::int32_t recordType, const tKrTillData& v) {
  // Only the low seven bits choose the header: variants 1 and 0x81 require type 50, 2 and 0x82
  // require 1050. When these bits give 0 or more than 2, either type passes.
  const std::uint8_t entry = Variant() & 0x7F;
  if (Variant() != 0 && entry >= 1 && entry <= 2 && recordType != kHeaderTypes[entry - 1]) {
    throw EKrTillComStream(this, kComStreamWrongHeader,
                           FillPlaceholders("File header #%1, but #%2 expected.",
                                            IntToText(recordType, false) + '\r' + IntToText(kHeaderTypes[entry - 1], false), '\r'));
  }
  tFiscalStreamHeaderRec h;
  h.HdrValue1 = v.GetInt(1);
  h.HdrValue2 = v.GetInt(2);
  h.HdrValue3 = v.GetDateTime(3);
  h.HdrValue4 = v.GetInt(4);
  h.HdrValue5 = v.GetBcdFix(5);
  h.HdrValue6 = v.GetBcdFix(6);
  h.HdrValue7 = v.GetBcdFix(7);
  h.HdrValue8 = RecordText(v.GetText(8));
  h.HdrValue9 = RecordText(v.GetText(9));
  h.HdrValue10 = v.GetInt(10);
  h.HdrValue11 = v.GetInt(11);
  h.HdrValue12 = v.GetInt(12);
  h.HdrValue13 = v.GetInt(13);
  h.HdrValue14 = v.GetBcdFix(14);
  h.HdrValue15 = RecordText(v.GetText(15));
  h.HdrValue16 = v.GetInt(16);
  h.HdrValue17 = v.GetInt(17);
  h.HdrValue18 = v.GetInt(18);
  h.HdrValue19 = RecordText(v.GetText(19));
  h.HdrValue20 = RecordText(v.GetText(20));
  writer_->WriteStreamHeader(h);
}

void tKrTillFiscalStreamParser::ReadBlockInfoRecord(const tKrTillData& v) {
  tFiscalBlockInfoRec info;
  info.ID = v.GetInt(1);
  info.EcrAddr = v.GetInt(2);
  info.DateTime = v.GetDateTime(3);
  info.RegEndDT = v.GetDateTime(4);
  info.EcrNr = v.GetBcdFix(5);
  info.SerNr = v.GetInt(6);
  info.EcrName = RecordText(v.GetText(7));
  info.HwID = v.GetInt(8);
  info.FiscJnlType = v.GetInt(9);
  info.SwVer = RecordText(v.GetText(10));
  info.DataSign.AssignBinary(v.GetBinary(11));
  info.RegStartDT = v.GetDateTime(12);
  writer_->WriteBlockInfo(info);
  // The first raw link value stands directly behind the block info and has to be taken here,
  // before the next identifier is read.
  if (linkCheck_) entryLink_ = ReadDWord(Source());
}

// Replays the fields of the element a link points back to; the stream returns to the link after.
void tKrTillFiscalStreamParser::FollowLink(std::int32_t distance) {
  if (!stream_) throw EKrTillFiscalStream(this, kFiscalStreamInvalidLink, "Invalid link position");
  const std::int64_t resume = stream_->Position();
  // For a link element that starts at 5000 with distance 1200 the target is 3800. The way back is
  // resume, which lies behind the link element since its item has been read.
  const std::int64_t target = writer_->FilePos() - static_cast<std::int64_t>(distance);
  if (target < 0) throw EKrTillFiscalStream(this, kFiscalStreamInvalidLink, "Invalid link position");
  // An earlier link leaves this flag set, and the loop below would then end before its first
  // element.
  stopLink_ = false;
  stream_->Seek(target);
  inLink_ = true;
  firstCmdInLink_ = true;
  try {
    while (!stopLink_ && ElementStep(0) == kParseGoOn) {
    }
  } catch (...) {
    inLink_ = false;
    // Also on failure the stream is put back behind the link and the link state is left, so the
    // caller sees the position as if the link had not been followed.
    stream_->Seek(resume);
    throw;
  }
  inLink_ = false;
  stream_->Seek(resume);
}

std::uint8_t tKrTillFiscalStreamParserBlkInfo::HandleRecord(std::int32_t recordType, const tKrTillData& item) {
  // The base class runs first, so the writer already holds the block info when result 10 ends the
  // loop.
  const std::uint8_t result = tKrTillFiscalStreamParser::HandleRecord(recordType, item);
  return recordType == kRecordBlockInfo ? kParseBlockInfo : result;
}

tFiscalBlockInfoRec ReadBlockInfo(std::uint8_t variant, tKrFiscalStreamSourceBinary& source) {
  tKrTillFiscalStreamWriterBlkInfo writer;
  tKrTillFiscalStreamParserBlkInfo parser(variant, &source, &writer);
  // ParseElements is called without Parse, so stream_ is null and linkCheck_ false: a link record
  // raises code 6, and a raw link value behind the block info stays unread.
  const std::uint8_t result = parser.ParseElements(-2);
  if (result != kParseBlockInfo) {
    throw EKrTillFiscalStream(nullptr, kFiscalStreamUnknownTag, "\"BlockInfo\" expected; found #" + IntToText(result, false));
  }
  return writer.LastBlockInfo();
}
