// Runs that a batch can trust: unknown switches are refused before anything is written, errors go
// to the error stream, /STRICT turns data errors into an exit code, and the wrong input format is
// named where the mistake happens.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestUtil.h"
#include "programs/RunProgram.h"

namespace {

namespace fs = std::filesystem;

struct tSplitRun {
  int Code;
  std::string Out, Err;
};

// Runs a command in Folder with standard output and standard error captured apart.
tSplitRun RunIn(const testutil::TempDir& folder, const std::string& arguments) {
  testutil::tProgramRun run =
      testutil::Execute("(cd '" + folder.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' " + arguments + " 2>err.txt)");
  return {run.Code, run.Output, testutil::ReadFile(folder.Path("err.txt"))};
}

const std::string kBanner = "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n\n";

TEST(AuditableRun, UnknownSwitchesAreRefused) {
  const std::string receipts = std::string(JNLCONV_EXAMPLES) + "/receipts.txt";
  struct {
    std::string Arguments;
    int Code;
    std::string Err;
  } cases[] = {
      {"'" + receipts + "' /Qx /INT", 2, "JnlConvBE: !! Error: unknown switch \"/Qx\" (2)\n"},
      {"/X", 2, "JnlConvBE: !! Error: unknown switch \"/X\" (2)\n"},
      {"--frobnicate", 2, "JnlConvBE: !! Error: unknown switch \"--frobnicate\" (2)\n"},
      {"'" + receipts + "' out/ -frob=1", 2, "JnlConvBE: !! Error: unknown switch \"-frob=1\" (2)\n"},
      {"'" + receipts + "' out/ /strict /q", 0, ""},  // known switches in any case
      {"./-x out/ /Q", 0, ""},                        // a file whose name starts with "-"
  };
  for (const auto& c : cases) {
    testutil::TempDir dir;
    testutil::WriteFile(dir.Path("-x"), testutil::ReadFile(receipts));
    tSplitRun run = RunIn(dir, c.Arguments);
    EXPECT_EQ(run.Code, c.Code) << c.Arguments;
    EXPECT_EQ(run.Err, c.Err) << c.Arguments;
    if (c.Code == 2) {
      EXPECT_EQ(run.Out, kBanner) << c.Arguments;
      EXPECT_FALSE(fs::exists(dir.Path("out"))) << c.Arguments;
      EXPECT_FALSE(fs::exists(dir.Path("ExportInfo.txt"))) << c.Arguments;
    }
  }
  EXPECT_FALSE(fs::exists("/Qx"));
  EXPECT_FALSE(fs::exists("/X"));
  // An existing folder at the root is a path, and "/qx/" with its separator names a folder to create.
  testutil::TempDir dir;
  EXPECT_EQ(RunIn(dir, "'" + receipts + "' /tmp /Q /INT").Code, 0);
  EXPECT_EQ(RunIn(dir, "'" + receipts + "' " + dir.Path("qx") + "/ /Q").Code, 0);
  EXPECT_TRUE(fs::exists(dir.Path("qx/ExportInfo.txt")));
}

// The banner, progress and summary on standard output; errors on standard error, in their place.
TEST(AuditableRun, ErrorsGoToTheErrorStream) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.Path("bad.txt"), "Hdr: 1=1\nXyz: 1\n");
  tSplitRun clean = RunIn(dir, "'" + std::string(JNLCONV_EXAMPLES) + "/receipts.txt' out/ /INT");
  EXPECT_EQ(clean.Code, 0);
  EXPECT_EQ(clean.Err, "");
  EXPECT_NE(clean.Out.find("Export folder:  out/"), std::string::npos);
  tSplitRun failed = RunIn(dir, "bad.txt out/ /INT");
  EXPECT_EQ(failed.Code, 1);
  // The error stream names the journal and the line.
  EXPECT_EQ(failed.Err, "JnlConvBE [EXCEPTION]: [tFiscalDataParserNative] TillFiscalStream error #2 (bad.txt, input line 2)\n");
  EXPECT_EQ(failed.Out.find("EXCEPTION"), std::string::npos);
  EXPECT_NE(failed.Out.find("Stopped at:     input line 2"), std::string::npos);
  tSplitRun refused = RunIn(dir, "a b c");
  EXPECT_EQ(refused.Code, 2);
  EXPECT_EQ(refused.Out, kBanner);
  EXPECT_EQ(refused.Err, "JnlConvBE: !! Error: parameter (2)\n");
  // Together, a terminal shows them in the order they were written.
  testutil::tProgramRun together = testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' bad.txt out/ /INT");
  EXPECT_NE(together.Output.find(
                "-> out/\n\nJnlConvBE [EXCEPTION]: [tFiscalDataParserNative] TillFiscalStream error #2 (bad.txt, input line 2)\n\n"
                "Export folder:"),
            std::string::npos)
      << together.Output;
}

// /STRICT: a completed run whose log records errors ends with exit code 3; without it, with 0.
TEST(AuditableRun, StrictTurnsDataErrorsIntoAnExitCode) {
  testutil::TempDir dir;
  const std::string receipts = testutil::ReadFile(std::string(JNLCONV_EXAMPLES) + "/receipts.txt");
  testutil::WriteFile(dir.Path("cut.txt"), receipts.substr(0, receipts.rfind("EoE")));
  EXPECT_EQ(RunIn(dir, "cut.txt out/ /Q").Code, 0);
  EXPECT_EQ(RunIn(dir, "cut.txt out/ /Q /STRICT").Code, 3);
  EXPECT_EQ(RunIn(dir, "'" + std::string(JNLCONV_EXAMPLES) + "/receipts.txt' out/ /Q -STRICT").Code, 0);
  EXPECT_EQ(RunIn(dir, "missing.txt out/ /Q /STRICT").Code, 1);
}

// An ASCII internal journal read without /S=1 fails with a hint at the switch; a run whose input
// is missing leaves no export folder, only its log entry.
TEST(AuditableRun, WrongFormatAndMissingInput) {
  testutil::TempDir dir;
  tSplitRun ascii = RunIn(dir, "'" + std::string(JNLCONV_EXAMPLES) + "/ascii-internal.txt' out/ /Q");
  EXPECT_EQ(ascii.Code, 1);
  EXPECT_EQ(ascii.Err,
            "JnlConvBE [EXCEPTION]: [tFiscalDataParserNative] TillFiscalStream error #2 "
            "(the input looks like the ASCII internal format: /S=1 reads it) (" +
                std::string(JNLCONV_EXAMPLES) + "/ascii-internal.txt, input line 4)\n");
  tSplitRun native = RunIn(dir, "'" + std::string(JNLCONV_EXAMPLES) + "/receipts.txt' out/ /Q /S=1");
  EXPECT_EQ(native.Code, 1);
  EXPECT_NE(native.Err.find("(the input looks like the native format: it is read without /S=1) ("), std::string::npos) << native.Err;
  // An empty first block is reported like an empty block later, not as a missing journal.
  testutil::WriteFile(dir.Path("empty-first.txt"), "200,H,1,1;10,1000\n200,H,1,1;10,1000\n242,D,2,p:00\n");
  tSplitRun emptyFirst = RunIn(dir, "empty-first.txt first/ /Q /S=1");
  EXPECT_EQ(emptyFirst.Code, 0) << emptyFirst.Err;
  EXPECT_NE(testutil::ReadFile(dir.Path("first/ExportInfo.txt"))
                .find("  => Empty block before input line 2: the journal after it is not read [ERROR]"),
            std::string::npos);
  testutil::TempDir other;
  tSplitRun missing = RunIn(other, "missing.txt out/ /Q");
  EXPECT_EQ(missing.Code, 1);
  EXPECT_NE(testutil::ReadFile(other.Path("out/ExportInfo.txt")).find("No such file or directory) [ERROR]"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(other.Path("out"))) EXPECT_FALSE(entry.is_directory()) << entry.path();
}

}  // namespace
