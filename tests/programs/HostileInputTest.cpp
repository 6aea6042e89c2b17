// Hostile inputs: whatever arrives, a run ends in order, with exit code 0 and its message on the
// console and in the log, and never a crash, a hang or unbounded memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestUtil.h"
#include "journal/StreamBuilder.h"
#include "programs/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// Holds copies of everything a test inspects, so no check depends on the temporary folder of the
// run, which is local to Convert.
struct tOutcome {
  int Code;
  std::string Console;  // what follows the "Convert: " line
  std::string Log;
  std::string Tables;   // the names of the files of the export folder
};

// Runs the converter in a fresh folder for each call, so no case sees the output of another. The
// program starts inside that folder, which keeps the names in.txt and out/ relative and the
// console text the same on every machine; LC_ALL=C does the same for the locale.
tOutcome Convert(const std::string& input, const std::string& switches = "") {
  testutil::TempDir dir;
  testutil::WriteFile(dir.Path("in.txt"), input);
  testutil::tProgramRun run =
      testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " + JNLCONV_BE_EXE + " in.txt out/ /Q /L " + switches);
  // The 8 is the length of "-> out/" plus its line feed, so Console starts right after that line
  // and is empty when the program prints nothing more.
  tOutcome outcome{run.Code, run.Output.substr(run.Output.find("-> out/\n") + 8), "", ""};
  outcome.Log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
  for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
    if (!entry.is_directory()) continue;
    // Directory iteration has no fixed order, so tests look for a single name in Tables and do not
    // compare the whole string.
    for (const auto& file : fs::directory_iterator(entry.path())) outcome.Tables += file.path().filename().string() + " ";
  }
  return outcome;
}

const std::string kBlock =
    "Blk: ID=1; EcrAddr=1; DateTime=0; RegEndDT=0; EcrNr=5; SerNr=1; EcrName=A; HwID=1; FiscJnlType=8; SwVer=1\n"
    "Jnl: Type=8; Ver=1; VerMin=0; Codepage=1252\n";

TEST(HostileInput, MalformedNativeJournalsEndInOrder) {
  // The levels in the third case come from counting parentheses: five closing ones lead from 0 to
  // -5, and 1005 opening ones from there to 1000. The last case writes the codes #1 to #255 and
  // leaves out 0.
  struct { const char* Name; std::string Input; const char* Console; } cases[] = {
      {"empty file", "", ""},
      {"only opening parentheses", std::string(100000, '(').insert(0, kBlock), ""},
      {"commands at levels 0, -5 and 1000", kBlock + "Cmd: a=1002\n))))) Cmd: b=3\n" + std::string(1005, '(') + " Cmd: c=4\nEoE\n", ""},
      {"fields before any command", kBlock + "Fld: 1=INT: 5\nFld: 2=TX: 'x'\nEoE\n", ""},
      {"an end of entry without entry", "EoE\nEoE\n", ""},
      {"a binary value of odd length", kBlock + "( Cmd: R=1002\nFld: 1=BIN: ABC\n)\nEoE\n", ""},
      {"every byte in a text", kBlock + "( Cmd: R=1002\n( Cmd: H=1\nFld: 1=TI: 1.1.2016/10:00\n) Cmd: Sale=2\n( Cmd: P=1\nFld: 1=BCDF: 1\nFld: 2=TX: " +
                                     [] { std::string t; for (int c = 1; c < 256; ++c) t += "#" + std::to_string(c); return t; }() +
                                     "\n))\nEoE\n", ""},
  };
  for (const auto& c : cases) {
    tOutcome o = Convert(c.Input);
    EXPECT_EQ(o.Code, 0) << c.Name;
    EXPECT_EQ(o.Console, c.Console) << c.Name;
    // Exit code and console alone would not show that the run reached a log without errors.
    EXPECT_NE(o.Log.find("No errors detected."), std::string::npos) << c.Name;
  }
}

TEST(HostileInput, LongLinesAreRefused) {
  // 50 << 20 is 52428800 characters, fifty times the 1048576 bytes named in the message. The
  // leading "// " shows that the limit holds for comment lines too.
  tOutcome o = Convert(kBlock + "// " + std::string(50 << 20, 'x') + "\n");
  EXPECT_EQ(o.Code, 0);
  EXPECT_EQ(o.Console, "JnlConvBE [EXCEPTION]: tKrFiscalDataSourceTextFile.ReadLine: Line too long (more than 1048576 bytes)\n");
  EXPECT_NE(o.Log.find("  => Input line 3: // xxxx"), std::string::npos);
  EXPECT_NE(o.Tables.find("BlockInfo.csv"), std::string::npos);  // what was finished stays
}

TEST(HostileInput, DamagedBinaryBlocks) {
  using testutil::tStreamBuilder;
  // The lambda returns a value, not a reference, so the calls chained to its result do not touch
  // the local b.
  auto block = [](std::int32_t id) {
    tStreamBuilder b;
    return b.Record(5, tKrTillDataInt(id));
  };
  std::string bigSignature(1025, 's');
  std::vector<std::unique_ptr<tKrTillData>> values;
  for (int i = 1; i <= 10; ++i) values.push_back(std::make_unique<tKrTillDataInt>(i));
  values.push_back(std::make_unique<tKrTillDataBinary>(bigSignature.data(), 1025));
  std::string nested;
  // The 5000 pairs and the closing byte make 10001 bytes, appended raw behind the bytes of the
  // builder.
  for (int i = 0; i < 5000; ++i) nested += testutil::Bytes({103, 1});
  nested += testutil::Bytes({1});
  struct { const char* Name; std::string Bytes; } blocks[] = {
      {"a signature of 1025 bytes", tStreamBuilder().Record(5, std::move(values)).Bytes},
      {"deeply nested items", block(2).Dword(0).Byte(117).Bytes + nested},
      {"a stream that ends inside an item", block(3).Dword(0).Byte(117).Byte(21).Byte(1).Bytes},
      {"a link pointing at itself", block(4).Dword(0).Record(4, tKrTillDataInt(0)).Bytes},
  };
  std::string input;
  for (const auto& b : blocks) input += testutil::AsciiBlock(b.Bytes);
  // The intact block comes last, so finding its ID in the log proves that the run got past all
  // four damaged ones.
  input += testutil::AsciiBlock(block(5).Bytes, 1);
  tOutcome o = Convert(input, "/S=1");
  EXPECT_EQ(o.Code, 0);
  EXPECT_EQ(o.Console, "");
  // Each damaged block is reported and the conversion goes on to the last one.
  EXPECT_NE(o.Log.find("ID=5"), std::string::npos);
  EXPECT_NE(o.Log.find("=> Erroneous fiscal data (error 9)"), std::string::npos);
  std::size_t reported = 0;
  // The search resumes one character after the start of the last hit, so no hit is counted twice,
  // and it ends at npos before the increment.
  for (std::size_t at = 0; (at = o.Log.find("=> Erroneous fiscal data (error 9)", at)) != std::string::npos; ++at) ++reported;
  // The block whose block information cannot be read delivers a zero block information and no
  // error code; the three others report their failure.
  EXPECT_NE(o.Log.find("Block: ID=0;"), std::string::npos);
  EXPECT_EQ(reported, 3u) << o.Log;
}

}  // namespace
