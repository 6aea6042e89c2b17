// The ASCII internal input: block lines, digests, failing blocks, and the same journal converted
// from both input formats.
#include "journal/FiscalDataParserAsciiInt.h"

#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <sstream>

#include "TestUtil.h"
#include "foundation/KrSha1.h"
#include "foundation/KrStr.h"
#include "journal/RecordingWriter.h"
#include "journal/StreamBuilder.h"
#include "programs/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testutil::tStreamBuilder;

std::unique_ptr<tKrTillData> Int(std::int32_t v) { return std::make_unique<tKrTillDataInt>(v); }

// A block info record of register 500 with an optional signature.
tStreamBuilder& BlockInfo(tStreamBuilder& b, std::int32_t id, const std::string& signature = "", std::int32_t type = 8) {
  std::vector<std::unique_ptr<tKrTillData>> v;
  v.push_back(Int(id));
  v.push_back(Int(2));
  v.push_back(tKrTillDataTime::FromDateTime(1147615389));
  v.push_back(std::make_unique<tKrTillDataTime>(0));
  v.push_back(std::make_unique<tKrTillDataBcdFix>(TextToBcdFix("500")));
  v.push_back(Int(77));
  v.push_back(std::make_unique<tKrTillDataStr>("Front"));
  v.push_back(Int(3));
  v.push_back(Int(type));
  v.push_back(std::make_unique<tKrTillDataStr>("5.1"));
  v.push_back(std::make_unique<tKrTillDataBinary>(signature.data(), static_cast<std::int32_t>(signature.size())));
  return b.Record(5, std::move(v));
}

// One receipt: a head and one sale of two colas.
tStreamBuilder& Receipt(tStreamBuilder& b, std::int32_t seqNo) {
  std::vector<std::unique_ptr<tKrTillData>> header;
  for (std::int32_t v : {8, 1, 0, 1252}) header.push_back(Int(v));
  b.Record(3, std::move(header)).Command(1, 1002).Command(2, 1);
  b.Field(1, *tKrTillDataTime::FromDateTime(1147615389)).Field(5, tKrTillDataBcdFix(TextToBcdFix("500")));
  b.Field(9, tKrTillDataInt(seqNo)).Command(2, 2).Command(3, 1);
  b.Field(1, tKrTillDataBcdFix(TextToBcdFix("100"))).Field(2, tKrTillDataStr("Cola")).Command(2, 0);
  tKrBcd two, five;
  TextToBcd("2", two);
  TextToBcd("5", five);
  return b.Field(2, tKrTillDataBcd(two)).Field(3, tKrTillDataBcd(five)).Empty(6);
}

const char* kNativeReceipt =
    "Jnl: Type=8; Ver=1; VerMin=0; Codepage=1252\n( Cmd: R=1002\n( Cmd: Head=1\nFld: 1=TI: 12.05.2016/14:03:09\n"
    "Fld: 5=BCDF: 500\nFld: 9=INT: %SEQ%\nCmd: Sale=2\n( Cmd: Plu=1\nFld: 1=BCDF: 100\nFld: 2=TX: 'Cola'\n"
    ") Fld: 2=BCD: 2\nFld: 3=BCD: 5\n))\nEoE\n";

std::string NativeBlock(std::int32_t id, std::int32_t seqNo) {
  return "Hdr: 1=1; 10=7\nBlk: ID=" + std::to_string(id) +
         "; EcrAddr=2; DateTime=1147615389; RegEndDT=0; EcrNr=500; SerNr=77; EcrName=Front; HwID=3; FiscJnlType=8; SwVer=5.1\n" +
         ReplaceAll(kNativeReceipt, "%SEQ%", std::to_string(seqNo));
}

struct tExport {
  std::string Folder;
  std::string Log;
};

tExport Convert(const testutil::TempDir& dir, const std::string& input, const std::string& switches) {
  testutil::WriteFile(dir.Path("in.txt"), input);
  testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " + JNLCONV_BE_EXE + " in.txt out/ /Q /L " + switches);
  tExport result;
  for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
    if (entry.is_directory()) result.Folder = entry.path().string();
  }
  result.Log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
  return result;
}

TEST(AsciiInternal, SameTablesAsTheNativeJournal) {
  tStreamBuilder block1, block2;
  Receipt(BlockInfo(block1, 1).Dword(1), 5);  // with raw link values (kind 2)
  Receipt(BlockInfo(block2, 2), 6);           // without (kind 1)
  const std::string ascii = "100,preamble\r\n" + testutil::AsciiBlock(block1.Bytes, 2) + testutil::AsciiBlock(block2.Bytes, 1);
  testutil::TempDir native, internal;
  tExport a = Convert(native, NativeBlock(1, 5) + NativeBlock(2, 6), "");
  tExport b = Convert(internal, ascii, "/S=1");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(a.Folder)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names.size(), 4u);  // BlockInfo, TransactHead, TransactDetail and TableDef
  for (const std::string& name : names) {
    EXPECT_EQ(testutil::ReadFile(b.Folder + "/" + name), testutil::ReadFile(a.Folder + "/" + name)) << name;
  }
}

// Reads ASCII internal text into a recording writer.
std::string Read(const std::string& text) {
  const auto source = tFiscalDataSourceTextFileDOS::InMemory(text);
  testutil::tRecordingWriter writer;
  std::string progress;
  tFiscalDataParserAsciiInt reader(
      source.get(), [&](const std::string& t) { progress += t + "|"; }, false);
  reader.Run(writer);
  return writer.Log + progress;
}

// Each block's header tells its digest's check: 100 (testable) and 101 (the error: 8 a digest
// that does not match, 6 a stream that cannot be read); the signed, the badly signed and the last
// block deliver their receipts, the broken one none.
TEST(AsciiInternal, SignedAndFailingBlocks) {
  tStreamBuilder data;
  Receipt(data.Dword(1), 5);
  const tKrSha1Digest digest = tKrSha1::Of(data.Bytes);
  const std::string good(digest.begin(), digest.end());
  tStreamBuilder signedBlock, badBlock, brokenBlock, lastBlock;
  BlockInfo(signedBlock, 1, good).Bytes += data.Bytes;
  BlockInfo(badBlock, 2, std::string(20, 'x')).Bytes += data.Bytes;
  BlockInfo(brokenBlock, 3).Dword(0).Record(4, tKrTillDataInt(10000));  // a link before the stream
  Receipt(BlockInfo(lastBlock, 4).Dword(0), 9);
  const std::string calls = Read(testutil::AsciiBlock(signedBlock.Bytes) + testutil::AsciiBlock(badBlock.Bytes) +
                                 testutil::AsciiBlock(brokenBlock.Bytes) + testutil::AsciiBlock(lastBlock.Bytes));
  std::string seen;  // the headers' two values, the blocks' IDs and the ends of the entries
  std::istringstream lines(calls);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Hdr")) seen += "Hdr" + line.substr(line.rfind(' ', line.rfind(' ') - 1)) + "|";
    if (line.starts_with("Blk") || line == "EoE") seen += line.substr(0, line.find(' ', 4)) + "|";
  }
  EXPECT_EQ(seen, "Hdr 1 0|Blk 1|EoE|Hdr 1 8|Blk 2|EoE|Hdr 0 6|Blk 3|Hdr 0 0|Blk 4|EoE|") << calls;
}

TEST(AsciiInternal, BlockLines) {
  tStreamBuilder b;
  b.Record(5, tKrTillDataInt(1)).Command(1, 7);
  const std::string hex = testutil::HexOf(b.Bytes);  // 5 bytes: 10 digits
  EXPECT_EQ(Read("junk\r\n200,H,1,2\r\n242,D,1,p:" + hex + "\r\n"), "Completed.            |");
  EXPECT_EQ(Read("200,H,1,1;10,4;99,1\r\n242,D,1,p:" + hex.substr(0, 5) + "\r\nx,comment\r\n242,D,1,p:" + hex.substr(4) +
                 "\r\n300,end\r\n242,D,1,p:FF\r\n200,H,1,1\r\n242,D,1,p:" + hex + "\r\n"),
            "Hdr 1 0 '' 4 0 0 0 0\nBlk 1 0 0 0 0 0 0 '' 0 0 '' 0\nCmd 7@1\n"
            "Hdr 1 0 '' 0 0 0 0 0\nBlk 1 0 0 0 0 0 0 '' 0 0 '' 0\nCmd 7@1\n"
            "Reading...   0%|Reading...   0%|Completed.            |");
  // A header followed by another one is an empty block, which ends the reading.
  EXPECT_EQ(Read("200,H,1,1\r\n200,H,1,1\r\n242,D,1,p:" + hex + "\r\n"), "Completed.            |");
}

// However a data pair is spelled, its digits give the bytes that the plain spelling gives: with
// blanks, in several pairs, with quotes in a later pair, in small letters, with an odd last digit.
TEST(AsciiInternal, DataPairSpellings) {
  tStreamBuilder b;
  b.Record(5, tKrTillDataInt(1)).Command(1, 7).Command(2, 8);
  const std::string hex = testutil::HexOf(b.Bytes);
  std::string lower = hex;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string head = "200,H,1,1\r\n242,D,";
  const std::string plain = Read(head + "1,p:" + hex + "\r\n");
  ASSERT_NE(plain.find("Cmd 8@2"), std::string::npos) << plain;
  const std::string spellings[] = {
      " 1 , p :" + hex + "  ",
      "1,p:" + hex.substr(0, 4) + ";1,q:" + hex.substr(4),
      "1,p:" + hex.substr(0, 6) + ";1,p:" + hex.substr(6) + ";1,\"x;y\":",
      "1,p:" + lower,
      "1,p:" + hex + "F",
      "1,p:" + hex + ";",
      "1,(p):" + hex,
  };
  for (const std::string& spelling : spellings) EXPECT_EQ(Read(head + spelling + "\r\n"), plain) << spelling;
  // Where the digits are not alone, every character counts as the pairs are read: "G1" is a byte 0.
  const std::string zero = Read(head + "1,p:" + hex + "00\r\n");
  ASSERT_NE(zero, plain);
  EXPECT_EQ(Read(head + "1,p:" + hex + "G1\r\n"), zero);
  EXPECT_EQ(Read(head + "1,p:" + hex + " 0;2,p:\r\n"), zero);
}

// A block of more calls than are kept until its end is read once more into the writer: every
// call arrives once, in order, as from a small block.
TEST(AsciiInternal, BlockOfManyCalls) {
  tStreamBuilder b;
  b.Record(5, tKrTillDataInt(1));
  std::string expected = "Hdr 1 0 '' 0 0 0 0 0\nBlk 1 0 0 0 0 0 0 '' 0 0 '' 0\n";
  for (int i = 0; i < 20000; ++i) {
    b.Command(1 + i % 3, i % 100);
    expected += "Cmd " + std::to_string(i % 100) + "@" + std::to_string(1 + i % 3) + "\n";
  }
  const std::string got = Read("200,H,1,1\r\n242,D,1,p:" + testutil::HexOf(b.Bytes) + "\r\n");
  EXPECT_TRUE(got == expected + "Reading... 100%|Completed.            |") << got.substr(0, 200);
}

}  // namespace
