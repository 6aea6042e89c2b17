// The com-stream framing and the binary fiscal journal: byte streams against the calls they
// produce, links, raw link values and the reading of a block information.
#include "journal/KrTillFiscalStreamParser.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

#include <functional>

#include "items/ItemStreams.h"
#include "journal/KrTillFiscalStream.h"
#include "journal/RecordingWriter.h"
#include "journal/StreamBuilder.h"

namespace {

using testutil::Bytes;
using testutil::tStreamBuilder;

// Records what the framing parser hands its handlers.
class tFramingParser : public tKrTillComStreamParserV2 {
 public:
  // The name given here is the one in square brackets at the start of the error messages compared
  // below.
  KR_CLASS_NAME(tFramingParser)
  using tKrTillComStreamParserV2::tKrTillComStreamParserV2;
  // A result of 0 lets the parser go on with the next element; the 10 for type 99 is what
  // ParseToEnd later reports as "found #10".
  std::uint8_t HandleRecord(std::int32_t type, const tKrTillData& item) override {
    Log += "Record " + std::to_string(type) + "=" + std::string(TypePrefix(item.TypeCode())) + item.AsText() + "\n";
    return type == 99 ? 10 : 0;
  }
  void HandleField(std::int32_t fieldNo, const tKrTillData& item) override {
    Log += "Field " + std::to_string(fieldNo) + "=" + item.AsText() + "\n";
  }
  std::string Log;
};

TEST(KrTillComStreamParser, Framing) {
  // The numbers of types and fields are stored low byte first: 134, 26, 4, 4 is type 26 + 4 * 256
  // = 1050 with the item 4, which reads as INT 3. Four bytes of 255 give field -1, so field
  // numbers are signed. A record without an item is logged with an empty text.
  testutil::tStringSource s1(Bytes({116, 2, 133, 50, 3, 134, 26, 4, 4, 137, 175, 200, 5, 178, 255, 255, 255, 255, 6, 155, 1, 2}));
  tFramingParser p1(0, &s1);
  // No element ends the parsing here, so the exception is the normal way out and the log is
  // compared after it.
  EXPECT_THROW(p1.ParseElements(0), EKrIo);  // the elements run to the end of the source
  EXPECT_EQ(p1.Log, "Record 0=INT:1\nRecord 50=INT:2\nRecord 1050=INT:3\nRecord 0=\nField 200=4\nField -1=5\nRecord 513=\n");

  testutil::tStringSource s2(Bytes({1}));
  tFramingParser p2(0, &s2);
  EXPECT_EQ(testutil::ErrorOf([&] { p2.ParseElements(0); }), "[tFramingParser] TillComStream error #2");
  testutil::tStringSource s3(Bytes({200}));
  tFramingParser p3(0, &s3);
  // The unknown item code is found while the source reads the item, so the message names the
  // source's class, not the parser's.
  EXPECT_EQ(testutil::ErrorOf([&] { p3.ParseElements(0); }), "[tStringSource] TillComStream error #1 - Unkown ComStreamID 200");
  testutil::tStringSource s4(Bytes({133, 99, 1}));
  tFramingParser p4(0, &s4);
  EXPECT_EQ(testutil::ErrorOf([&] { p4.ParseToEnd(0); }), "[tFramingParser] TillComStream error #5 - \"EOD\" expected; found #10");
  // The null source is refused during construction, and the message then bears the name of
  // tKrTillComStreamParser instead of tFramingParser.
  EXPECT_EQ(testutil::ErrorOf([] { tFramingParser(0, nullptr); }),
            "[tKrTillComStreamParser] tKrTillComStreamParser.Create: invalid Source");
}

// Fields sent to a receiver: the usual classes by their values, the others through HandleField;
// the receiver logs every one as the item it takes or makes.
class tFieldLog : public tKrTillComStreamBase {
 public:
  // Overrides only the call that takes an item. Values sent by their own calls arrive here once an
  // item was made of them, so the log shows the class of that item.
  KR_CLASS_NAME(tFieldLog)
  void WriteField(std::int32_t fieldNo, const tKrTillData& item) override {
    Log += "Field " + std::to_string(fieldNo) + "=" + std::string(TypePrefix(item.TypeCode())) + item.AsText() + "\n";
  }
  std::string Log;
};

// Sends fields to the log by both routes: usual values go there through SendUsualFieldsTo, the
// others through HandleField. The inherited Log therefore holds records only. The parser keeps a
// reference and a pointer to the field log, which must outlive it.
class tReceivingParser : public tFramingParser {
 public:
  tReceivingParser(tKrTillComStreamSource* source, tFieldLog& fields) : tFramingParser(0, source), fields_(fields) {
    SendUsualFieldsTo(&fields);
  }
  void HandleField(std::int32_t fieldNo, const tKrTillData& item) override { fields_.WriteField(fieldNo, item); }

 private:
  tFieldLog& fields_;
};

// The usual values are read without an item and reach the receiver and the record handler as the
// items they were: of the same class, with the same text.
TEST(KrTillComStreamParser, ValuesOfEveryKindReachTheHandlers) {
  // Each Item begins with its type code, and numbers follow low byte first. In the first case 1 +
  // 0 * 256 + 1 * 65536 = 65537. The text with code 55 has a length of one byte, the one with code
  // 56 a length of two. The time 128, 193, 133, 86 is 1451606400 seconds after the start of 1970,
  // which is 01.01.16 at midnight.
  struct {
    std::string Item;
    const char* Text;
  } cases[] = {
      {Bytes({20, 1, 0, 1}), "65537"},
      {Bytes({31, 64, 0, 0, 0, 0, 0, 0, 0, 0, 0x15}), "1.5"},
      {Bytes({181}), "0"},
      {Bytes({42, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34}), "1234"},
      {Bytes({55, 6, 'A', 1, 2, 3, 4, 11}), "A^L^C^R^-^|"},
      {Bytes({56, 2, 0, 'h', 'i'}), "hi"},
      {Bytes({54}), ""},
      {Bytes({59, 128, 193, 133, 86}), "01.01.16/00:00:00"},
      {Bytes({80, 200}), "200"},
      {Bytes({60, 1, 60, 2, 3}), "0/1/2"},
  };
  for (const auto& c : cases) {
    testutil::tStringSource itemSource(c.Item);
    // The expected class comes from ReadItem, the way that does build an item, so the two ways of
    // reading are held against each other.
    const std::string prefix(TypePrefix(ReadItem(itemSource)->TypeCode()));
    // The same item is read twice, first as field 0 behind 158 and then as record 0 behind 116.
    testutil::tStringSource source(Bytes({158}) + c.Item + Bytes({116}) + c.Item);
    tFieldLog fields;
    tReceivingParser parser(&source, fields);
    EXPECT_THROW(parser.ParseElements(0), EKrIo);
    EXPECT_EQ(fields.Log, "Field 0=" + prefix + c.Text + "\n") << c.Text;
    EXPECT_EQ(parser.Log, "Record 0=" + prefix + c.Text + "\n") << c.Text;
  }
}

// Calls ends with a line "=" and the parser's result only if Parse returned; after an exception it
// holds just the calls made before it, and Error holds the message.
struct tParsed {
  std::string Calls;
  std::string Error;
  std::int64_t PositionAfter;
};

// Runs the binary parser over the bytes from position 0 and records what it writes. The parser
// gets the stream itself besides the source, since following a link means moving back in it. The
// limit of 0 leaves the source unbounded; the end is given to the parser as the byte count.
tParsed Parse(const std::string& bytes, bool linkCheck, bool noFollow, std::uint8_t variant = 0) {
  tKrTillStreamFileMem stream;
  stream.WriteOrRaise(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  stream.Seek(0);
  testutil::tRecordingWriter writer;
  tKrFiscalStreamSourceBinary source(stream, 0);
  tKrTillFiscalStreamParser parser(variant, &source, &writer);
  tParsed result;
  try {
    std::uint8_t r = parser.Parse(stream, linkCheck, noFollow, static_cast<std::int64_t>(bytes.size()));
    result.Calls = "=" + std::to_string(r) + "\n";
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  result.Calls = writer.Log + result.Calls;
  // Taken after failures as well, so a test can see where the parser left the stream.
  result.PositionAfter = stream.Position();
  return result;
}

std::unique_ptr<tKrTillData> Int(std::int32_t v) { return std::make_unique<tKrTillDataInt>(v); }
std::unique_ptr<tKrTillData> Text(const char* v) { return std::make_unique<tKrTillDataStr>(v); }

// The eleven values of a block information in the order the record holds them. The signature is
// the last, at index 10, where a test below replaces it.
std::vector<std::unique_ptr<tKrTillData>> BlockValues(std::int32_t id) {
  std::vector<std::unique_ptr<tKrTillData>> v;
  v.push_back(Int(id));
  v.push_back(Int(2));
  v.push_back(std::make_unique<tKrTillDataTime>(0));
  v.push_back(std::make_unique<tKrTillDataTime>(0));
  v.push_back(std::make_unique<tKrTillDataBcdFix>(TextToBcdFix("500")));
  v.push_back(Int(77));
  v.push_back(Text("Front"));
  v.push_back(Int(3));
  v.push_back(Int(8));
  v.push_back(Text("5.1"));
  v.push_back(std::make_unique<tKrTillDataBinary>("sig", 3));
  return v;
}

TEST(KrTillFiscalStreamParser, RecordsAndFields) {
  tStreamBuilder b;
  // Byte 117 is a version record and its item 3 reads as INT 2, which gives "Ver 1,2".
  b.Record(5, BlockValues(10)).Byte(117).Byte(3).Record(3, [] {
    std::vector<std::unique_ptr<tKrTillData>> v;
    v.push_back(Int(8));
    v.push_back(Int(1));
    v.push_back(Int(0));
    v.push_back(Int(1252));
    return v;
  }());
  // The code is stored low byte first: 234 + 3 * 256 = 1002.
  b.Bytes += Bytes({125, 19, 234, 3});  // a command of level 1 with code 1002
  b.Bytes += Bytes({163, 55, 1, 'x'});  // field 5, a text
  // The empty records 7 and 8 lead to no call; only 6 gives the "EoE" in the log.
  b.Empty(7).Empty(8).Empty(6);
  EXPECT_EQ(Parse(b.Bytes, false, true).Calls,
            "Blk 10 2 0 0 0 500 77 'Front' 3 8 '5.1' 3\nVer 1,2\nJnl 8 1 0 1252\nCmd 1002@1\nFld 5=TX:x\nEoE\n=1\n");
  EXPECT_EQ(Parse(Bytes({139}), false, true).Error, "[tKrTillFiscalStreamParser] TillComStream error #2");
  // A command of level n is record type 8 + n. Level 24 is type 32 and still taken, level 25 is
  // type 33 and raises, after the first command was already written.
  tParsed unknown = Parse(tStreamBuilder().Command(24, 7).Command(25, 8).Bytes, false, true);  // record type 33
  EXPECT_EQ(unknown.Calls, "Cmd 7@24\n");
  EXPECT_EQ(unknown.Error, "[tKrTillFiscalStreamParser] TillComStream error #2");
  EXPECT_EQ(Parse(tStreamBuilder().Command(24, 7).Bytes, false, true).Calls, "Cmd 7@24\n=1\n");
}

// Texts are taken where they stand in the journal's memory unless they hold bytes that are shown
// escaped; every position of such a byte in a longer text gives the text the item reads.
TEST(KrTillFiscalStreamParser, TextsReadInPlace) {
  // The cases stand on both sides of a limit: 0x0B is shown escaped, while 0x0C right after it is
  // passed on unchanged.
  struct {
    char Byte;
    const char* Shown;
  } cases[] = {{'\x01', "^L"}, {'\x0B', "^|"}, {'\x0C', "\x0C"}, {'x', "x"}};
  for (const auto& c : cases) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string text(20, 'a');
      text[at] = c.Byte;
      // With the byte at 3 the expected text is "aaa", the shown form and 16 more letters. An
      // escaped byte makes the text longer by one than the 20 bytes read.
      const std::string expected = "Fld 5=TX:" + std::string(at, 'a') + c.Shown + std::string(19 - at, 'a') + "\n=1\n";
      EXPECT_EQ(Parse(Bytes({163, 55, 20}) + text, false, true).Calls, expected) << int(c.Byte) << " at " << at;
    }
  }
}

TEST(KrTillFiscalStreamParser, StreamHeaders) {
  auto header = [](std::int32_t type) {
    std::vector<std::unique_ptr<tKrTillData>> v;
    // Value 8 is a text because it is the one the recorder logs for a stream header.
    for (int i = 1; i <= 20; ++i) v.push_back(i == 8 ? Text("ECR") : Int(i));
    return tStreamBuilder().Record(type, std::move(v)).Bytes;
  };
  EXPECT_EQ(Parse(header(50), false, true).Calls, "StreamHdr ECR\n=1\n");
  // Type 1050 is taken as a stream header by variants 0 and 2, while variant 1 insists on type 50.
  EXPECT_EQ(Parse(header(1050), false, true, 0).Calls, "StreamHdr ECR\n=1\n");
  EXPECT_EQ(Parse(header(1050), false, true, 1).Error,
            "[tKrTillFiscalStreamParser] TillComStream error #7 - File header #1050, but #50 expected.");
  EXPECT_EQ(Parse(header(1050), false, true, 2).Calls, "StreamHdr ECR\n=1\n");
}

TEST(KrTillFiscalStreamParser, RawLinkValuesInLinkCheckMode) {
  // Only a block info and its raw link value.
  EXPECT_EQ(Parse(tStreamBuilder().Record(5, BlockValues(1)).Dword(5).Bytes, true, true).Calls,
            "Blk 1 2 0 0 0 500 77 'Front' 3 8 '5.1' 3\n=1\n");
  // While the last raw value is positive, one follows each end of entry before the next element.
  tStreamBuilder b;
  // The 9 after the block makes the parser read a raw value after the first end of entry. That
  // value is 0, so none is read after the second one and the command is parsed as an element.
  // Reading on would swallow the command's bytes.
  b.Record(5, BlockValues(1)).Dword(9).Empty(6).Dword(0).Empty(6).Command(1, 2);
  EXPECT_EQ(Parse(b.Bytes, true, true).Calls, "Blk 1 2 0 0 0 500 77 'Front' 3 8 '5.1' 3\nEoE\nEoE\nCmd 2@1\n=1\n");
}

TEST(KrTillFiscalStreamParser, Links) {
  tStreamBuilder b;
  b.Command(1, 1002).Command(2, 7);
  // A link holds the distance from the start of its own record back to the command it repeats, so
  // both offsets are taken just before the record in question is appended.
  const std::int32_t target = static_cast<std::int32_t>(b.Size());
  b.Command(3, 2).Field(1, tKrTillDataInt(11)).Field(2, tKrTillDataInt(12)).Command(3, 4).Field(9, tKrTillDataInt(9));
  const std::int32_t link = static_cast<std::int32_t>(b.Size());
  b.Record(4, tKrTillDataInt(link - target)).Field(3, tKrTillDataInt(13)).Empty(6);
  EXPECT_EQ(Parse(b.Bytes, false, false).Calls,
            "Cmd 1002@1\nCmd 7@2\nCmd 2@3\nFld 1=INT:11\nFld 2=INT:12\nCmd 4@3\nFld 9=INT:9\n"
            "Fld 1=INT:11\nFld 2=INT:12\n"  // the replay: the command is skipped, the next one ends it
            "Fld 3=INT:13\nEoE\n=1\n");
  // Without following, the distance is handed to the writer as it stands and no field is repeated.
  EXPECT_EQ(Parse(b.Bytes, false, true).Calls, "Cmd 1002@1\nCmd 7@2\nCmd 2@3\nFld 1=INT:11\nFld 2=INT:12\nCmd 4@3\nFld 9=INT:9\nLink " +
                                                   std::to_string(link - target) + "\nFld 3=INT:13\nEoE\n=1\n");

  // The link points 100 bytes back, further than the few bytes before it, and so to a place before
  // the stream's start.
  tParsed before = Parse(tStreamBuilder().Command(1, 2).Record(4, tKrTillDataInt(100)).Bytes, false, false);
  EXPECT_EQ(before.Error, "[tKrTillFiscalStreamParser] TillFiscalStream error #6 - Invalid link position");
  // A distance of 0 points at the link record itself, so the replay meets a link at once. Links
  // within a replay are refused, which keeps this one from running without end.
  tParsed self = Parse(tStreamBuilder().Command(1, 2).Record(4, tKrTillDataInt(0)).Bytes, false, false);
  EXPECT_EQ(self.Error, "[tKrTillFiscalStreamParser] TillComStream error #2 - Nested backlink!");
  EXPECT_EQ(self.PositionAfter, 4);  // back where the link record ended
}

TEST(KrTillFiscalStreamParser, ReadBlockInfo) {
  std::vector<std::unique_ptr<tKrTillData>> header;
  for (int i = 1; i <= 20; ++i) header.push_back(Int(i));
  // A stream header and a field stand before the block information and have to be passed over to
  // reach it.
  const std::string bytes = tStreamBuilder().Record(50, std::move(header)).Field(1, tKrTillDataInt(1)).Record(5, BlockValues(4)).Bytes;
  tKrTillStreamFileMem stream;
  stream.WriteOrRaise(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  stream.Seek(0);
  tKrFiscalStreamSourceBinary source(stream, 0);
  EXPECT_EQ(ReadBlockInfo(0, source).ID, 4);
  // The block information is the last record here, so the stream stands right behind it.
  EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(bytes.size()));

  tKrTillStreamFileMem none;
  none.WriteOrRaise("\x75\x02", 2);  // a version record only
  none.Seek(0);
  tKrFiscalStreamSourceBinary noneSource(none, 0);
  // With no block information the search runs into the end of the stream and raises, rather than
  // giving back an empty record.
  EXPECT_THROW(ReadBlockInfo(0, noneSource), EKrIo);

  // A link before the first block info has no stream to follow.
  const std::string linked = tStreamBuilder().Record(4, tKrTillDataInt(1)).Bytes;
  tKrTillStreamFileMem linkStream;
  linkStream.WriteOrRaise(linked.data(), static_cast<std::int32_t>(linked.size()));
  linkStream.Seek(0);
  tKrFiscalStreamSourceBinary linkSource(linkStream, 0);
  EXPECT_EQ(testutil::ErrorOf([&] { ReadBlockInfo(0, linkSource); }),
            "[tKrTillFiscalStreamParserBlkInfo] TillFiscalStream error #6 - Invalid link position");

  std::vector<std::unique_ptr<tKrTillData>> big = BlockValues(1);
  const std::string signature(1025, 's');
  big[10] = std::make_unique<tKrTillDataBinary>(signature.data(), 1025);
  // The length is refused by the signature record itself, so the message has no parser's name in
  // brackets, and it reaches the caller of Parse unchanged.
  EXPECT_EQ(Parse(tStreamBuilder().Record(5, std::move(big)).Bytes, false, true).Error,
            "tKrTillSignatureRec.AssignBinary: signature too long: 1025");
}

// Reads through the virtual call, straight from the lent memory and a byte at a time end and fail
// alike.
TEST(KrFiscalStreamSourceBinary, BoundedReads) {
  enum class eWay { Virtual, Direct, Byte };
  for (const eWay way : {eWay::Virtual, eWay::Direct, eWay::Byte}) {
    tKrTillStreamFileMem stream;
    stream.WriteOrRaise("abcdef", 6);
    // The bound of a source counts from where the stream stands when reading starts: from 1, three
    // bytes are "bcd", and the stream ends up at 4.
    stream.Seek(1);
    auto read = [way](tKrFiscalStreamSourceBinary& source, std::int32_t count) {
      char buffer[8] = {};
      // ReadOne gives a single byte only, so in the Byte way a count of 2 goes through Read.
      if (way == eWay::Byte && count == 1)
        buffer[0] = static_cast<char>(source.ReadOne(0));
      else if (way == eWay::Virtual)
        source.ReadBytes(buffer, count, 0);
      else
        source.Read(buffer, count, 0);
      return std::string(buffer, static_cast<std::size_t>(count));
    };
    tKrFiscalStreamSourceBinary bounded(stream, 3);
    EXPECT_EQ(read(bounded, 2), "bc");
    EXPECT_EQ(read(bounded, 1), "d");
    EXPECT_EQ(stream.Position(), 4);
    // The stream still holds "ef"; it is the bound that ends the reading.
    EXPECT_EQ(testutil::ErrorOf([&] { read(bounded, 1); }), "[tKrFiscalStreamSourceBinary] EOF");
    // A limit of 0 means no bound. This source takes over at 4, where the first one stopped, so
    // lent memory must not leave the stream's position behind.
    tKrFiscalStreamSourceBinary unbounded(stream, 0);
    EXPECT_EQ(read(unbounded, 2), "ef");
    const std::string pastTheEnd = testutil::ErrorOf([&] { read(unbounded, 1); });
    EXPECT_NE(pastTheEnd, "");
    char byte;
    // The virtual call at the same place serves as the measure, so each way must fail with the
    // very same message.
    EXPECT_EQ(testutil::ErrorOf([&] { unbounded.ReadBytes(&byte, 1, 0); }), pastTheEnd) << static_cast<int>(way);
  }
}

}  // namespace
