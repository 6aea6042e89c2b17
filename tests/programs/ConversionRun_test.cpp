// Conversions end to end through the built programs: the export folder, the export log, and the
// failure paths that end a run in an orderly way.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <regex>
#include <thread>

#include <unistd.h>

#include "TestUtil.h"
#include "programs/RunProgram.h"

namespace {

using testutil::Execute;
using testutil::ReadFile;
using testutil::WriteFile;

// Runs the built Belgian and French converters as child processes and checks what a user would
// see: exit code, console text, export folder and export log. Most tests go through a fixture that
// puts a small journal into a temporary folder and starts the program there through a shell, with
// console output and errors captured together. Times and folder stamps differ from run to run, so
// logs are normalised before they are compared and folder names are matched by pattern. The log is
// appended to by each run in the same destination, so a test with several runs must pick out the
// part it means.
const std::string kBE = JNLCONV_BE_EXE;
const std::string kFR = JNLCONV_FR_EXE;

const char* kJournal =
    "Hdr: 1=1; 10=0\n"
    "Blk: ID=1; EcrAddr=1; DateTime=1147615389; RegEndDT=0; EcrNr=12345; SerNr=4711; EcrName=Bar; HwID=7; FiscJnlType=8; SwVer=4.2\n"
    "Jnl: Type=8; Ver=1; VerMin=0; Codepage=1252\n"
    "( Cmd: Receipt=1002\n"
    "( Cmd: Head=1\n"
    "Fld: 1=TI: 12.05.2016/14:03:09\n"
    "))\n"
    "EoE\n"
    "Jnl: Type=1; Ver=1; VerMin=0; Codepage=1252\n"
    "EoE\n"
    "Blk: ID=3; EcrAddr=1; DateTime=1147615400; RegEndDT=0; EcrNr=12345; SerNr=4711; EcrName=Bar; HwID=7; FiscJnlType=8; SwVer=4.2\n";

// The log with its run-dependent parts replaced by fixed words.
std::string Normalised(std::string text) {
  // Only the dotted date with two spaces before the time is replaced. Block times such as
  // "05/12/16  14:03:09" come from the journal, so they stay and are compared exactly.
  text = std::regex_replace(text, std::regex(R"(\d\d\.\d\d\.\d{4}  \d\d:\d\d:\d\d)"), "DATE  TIME");
  // The optional part takes in a folder name that carries four more digits after the time, so both
  // forms become the same word.
  text = std::regex_replace(text, std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d{4})?)"), "STAMP");
  // The padding before the time is swallowed too, so the expected text needs a single space there.
  return std::regex_replace(text, std::regex(R"(Elapsed time: +\d\d:\d\d:\d\d)"), "Elapsed time: T");
}

// Names of the direct subfolders only; plain files such as ExportInfo.txt are left out. The order
// is whatever the file system gives, so callers check for exactly one folder before they use the
// first. A path that does not exist throws.
std::vector<std::string> Folders(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  return names;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder holding
// just jnl.txt. Runs within one test share that folder, and with it the log.
class ConversionRunTest : public ::testing::Test {
 protected:
  ConversionRunTest() { WriteFile(dir_.Path("jnl.txt"), kJournal); }
  // Changes into the test's folder first, so relative names in the arguments, the default
  // destination and the log all resolve there. LC_ALL=C keeps locale-dependent text, such as
  // system error messages, the same on every machine. The arguments pass through the shell, so
  // special characters in them need quoting.
  testutil::tProgramRun Convert(const std::string& program, const std::string& arguments) {
    return Execute("cd '" + dir_.Path() + "' && LC_ALL=C " + program + " " + arguments);
  }
  testutil::TempDir dir_;
};

TEST_F(ConversionRunTest, ExportFolderAndLog) {
  // The destination is given without a separator; the console line and the log are expected to
  // show it as "out/".
  testutil::tProgramRun run = Convert(kBE, "jnl.txt out /INT /Q");
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Output, "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n\nConvert: jnl.txt -> out/\n");
  std::vector<std::string> folders = Folders(dir_.Path("out"));
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_TRUE(std::regex_match(folders[0], std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d)"))) << folders[0];
  // Compares the whole log, so any added or missing line fails. The block times follow the
  // DateTime values: 1147615400 is 11 more than 1147615389, hence 14:03:20 after 14:03:09. Without
  // /L neither the gap in the block IDs nor the type 1 entry is mentioned.
  EXPECT_EQ(Normalised(ReadFile(dir_.Path("out/ExportInfo.txt"))),
            "> ===== DATE  TIME  [Korvel Ordanex Fiscal Export (Belgium) - 1.2.1.2]\r\n"
            "  Input: jnl.txt\r\n  Export folder: out/STAMP/\r\n"
            "\r\n  Block: ID=1; EcrAddr=1; DateTime=1147615389 [05/12/16  14:03:09]; RegStartDT=0 [(-)  00:00:00]; "
            "RegEndDT=0 [(-)  00:00:00]; EcrNr=12345; SerNr=4711; EcrName=Bar; HwID=7; FiscJnlType=8; SwVer=4.2; DataSign=(Len=0)\r\n"
            "\r\n  Block: ID=3; EcrAddr=1; DateTime=1147615400 [05/12/16  14:03:20]; RegStartDT=0 [(-)  00:00:00]; "
            "RegEndDT=0 [(-)  00:00:00]; EcrNr=12345; SerNr=4711; EcrName=Bar; HwID=7; FiscJnlType=8; SwVer=4.2; DataSign=(Len=0)\r\n"
            "\r\n    Processed blocks:                     2\r\n"
            "\r\n\r\n  > Summary:\r\n\r\n    No errors detected.\r\n  < \r\n\r\n  Elapsed time: T\r\n\r\n< =====\r\n\r\n");
}

// After the conversion the console sums up the run (unless quiet): the export folder, the tables
// and their rows, the log's counts, the entries not accepted, and where a failed run stopped.
TEST_F(ConversionRunTest, ClosingSummary) {
  // The unreadable line comes after both blocks and the receipt, so the failed run still reports
  // the same table rows as a good one.
  WriteFile(dir_.Path("bad.txt"), std::string(kJournal) + "Xyz: 1\n");
  // A regular expression, not a path. The cases run in quick succession into the same destination,
  // so the name may carry the four-digit addition.
  const std::string folder = R"(out/\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d{4})?/)";
  struct {
    const char* Arguments;
    int Code;
    std::string Summary;
  } cases[] = {
      {"jnl.txt out /INT", 0,
       "\n\nExport folder:  " + folder +
           "\nTables:         BlockInfo.csv \\(2 rows\\), TransactHead.csv \\(1 row\\)\n"
           "Export log:     out/ExportInfo.txt: 0 errors \\(warnings and hints are counted with /L\\)\n"
           "Not accepted:   1 entry of journal type 1: /T=\\+1 converts it\n"},
      {"jnl.txt out /INT /V", 0,
       "\n\nExport folder:  " + folder +
           "\nTables:         BlockInfo.csv \\(2 rows\\), TransactHead.csv \\(1 row\\)\n"
           "Journal view:   JournalView.txt\n"
           "Export log:     out/ExportInfo.txt: 0 errors \\(warnings and hints are counted with /L\\)\n"
           "Not accepted:   1 entry of journal type 1: /T=\\+1 converts it\n"},
      {"jnl.txt out /INT /L /T=+1-8", 0,
       "\n\nExport folder:  " + folder +
           "\nTables:         BlockInfo.csv \\(2 rows\\)\n"
           "Export log:     out/ExportInfo.txt: 0 errors, 2 warnings, 0 hints\n"
           "Not accepted:   1 entry of journal type 8: /T=\\+8 converts it\n"},
      {"bad.txt out /INT", 1,
       "\nJnlConvBE \\[EXCEPTION\\]: \\[tFiscalDataParserNative\\] TillFiscalStream error #2 \\(bad.txt, input line 12\\)\n\n"
       "Export folder:  " +
           folder +
           "\nTables:         BlockInfo.csv \\(2 rows\\), TransactHead.csv \\(1 row\\)\n"
           "Export log:     out/ExportInfo.txt: 1 error \\(warnings and hints are counted with /L\\)\n"
           "Not accepted:   1 entry of journal type 1: /T=\\+1 converts it\nStopped at:     input line 12\n"},
  };
  // In the case with /T=+1-8 the receipt's type is switched off, so TransactHead.csv disappears
  // from the tables and the refused entry is the one of type 8.
  for (const auto& c : cases) {
    testutil::tProgramRun run = Convert(kBE, c.Arguments);
    EXPECT_EQ(run.Code, c.Code) << c.Arguments;
    // Skips the banner and the "Convert:" line; the marker is 8 characters long, its line break
    // included.
    const std::string after = run.Output.substr(run.Output.find("-> out/\n") + 8);
    // The expression must match all of the remaining text, so an extra line in the summary fails
    // the case.
    EXPECT_TRUE(std::regex_match(after, std::regex(c.Summary))) << c.Arguments << "\n" << after;
  }
  // Entries of a repeated block are withheld whatever /T says: they are not counted.
  testutil::tProgramRun repeated =
      Execute("cd '" + dir_.Path() + "' && LC_ALL=C " + kFR + " '" JNLCONV_EXAMPLES "/day-closing.txt' out /INT");
  // Checks the plural wording as well: "entries" and "them", where one entry gives "entry" and
  // "it". This is a plain search, so the plus sign is not escaped as it is in the patterns above.
  EXPECT_NE(repeated.Output.find("Not accepted:   3 entries of journal type 8: /T=+8 converts them\n"), std::string::npos)
      << repeated.Output;
}

// Waits for the next second of the clock, so that the next run gets an export folder of its own.
void NextSecond() {
  // Folder names resolve to one second. Polling every 20 ms ends the wait shortly after the clock
  // moves on.
  const std::time_t now = std::time(nullptr);
  while (std::time(nullptr) == now) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST_F(ConversionRunTest, DetailedLogAppendsToTheSameFile) {
  Convert(kBE, "jnl.txt /Q");
  NextSecond();
  // Type 8 has to be added for the French program, which does not accept it by default. The type 1
  // entry is then the one it warns about.
  testutil::tProgramRun run = Convert(kFR, "jnl.txt /L /Q /T=+8");
  EXPECT_EQ(run.Output, "## Korvel Ordanex Fiscal Export (France) 1.2.1.2 ##\n\nConvert: jnl.txt -> \n");
  const std::string log = Normalised(ReadFile(dir_.Path("ExportInfo.txt")));
  // Cuts after the first closing mark, which is 11 characters long with its two line breaks. What
  // is left must be exactly the second run; had that run replaced the file, nothing would be left.
  const std::string second = log.substr(log.find("< =====\r\n\r\n") + 11);
  EXPECT_EQ(second,
            "> ===== DATE  TIME  [Korvel Ordanex Fiscal Export (France) - 1.2.1.2]\r\n"
            "  Input: jnl.txt\r\n  Export folder: STAMP/\r\n"
            "\r\n  > Block: ID=1; EcrAddr=1; DateTime=1147615389 [05/12/16  14:03:09]; RegStartDT=0 [(-)  00:00:00]; "
            "RegEndDT=0 [(-)  00:00:00]; EcrNr=12345; SerNr=4711; EcrName=Bar; HwID=7; FiscJnlType=8; SwVer=4.2; DataSign=(Len=0)\r\n"
            "    Entry: Type=8 (Belgium (8)); Ver=1; VerMin=0; Codepage=1252\r\n\r\n"
            "    => 05/12/16, 14:03  BKOF: Receipt\r\n"
            "    => Warning: Unexpected fiscal type: Germany (1) -> ignored! [WARNING]\r\n"
            "\r\n  < (End of block)\r\n"
            "\r\n  > Block: ID=3; EcrAddr=1; DateTime=1147615400 [05/12/16  14:03:20]; RegStartDT=0 [(-)  00:00:00]; "
            "RegEndDT=0 [(-)  00:00:00]; EcrNr=12345; SerNr=4711; EcrName=Bar; HwID=7; FiscJnlType=8; SwVer=4.2; DataSign=(Len=0)\r\n"
            "      => Warning: Block number not consecutive: 3/1! [WARNING]\r\n"
            "\r\n  < (End of block)\r\n"
            "\r\n    Processed blocks:                     2\r\n"
            "\r\n\r\n  > Summary:\r\n\r\n    No errors detected.\r\n"
            "    Warnings:                                     2 [WARNING]\r\n  < \r\n\r\n  Elapsed time: T\r\n\r\n< =====\r\n\r\n");
}

TEST_F(ConversionRunTest, ReaderErrorsEndTheRunInOrder) {
  WriteFile(dir_.Path("bad.txt"), std::string(kJournal) + "Jnl: Type=8\n( Cmd: x=1002\nXyz: " + std::string(300, 'z') + "\nEoE\n");
  testutil::tProgramRun run = Convert(kBE, "bad.txt /Q");
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Output,
            "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n\nConvert: bad.txt -> \n"
            "JnlConvBE [EXCEPTION]: [tFiscalDataParserNative] TillFiscalStream error #2 (bad.txt, input line 14)\n");
  // With the progress shown (on a terminal), the exception starts a line of its own; into a pipe
  // no progress is written.
  testutil::tProgramRun shown = Execute("cd '" + dir_.Path() + "' && LC_ALL=C script -qec \"'" + kBE + "' bad.txt\" /dev/null");
  // The -e option of script passes on the exit code of the program it runs on its pseudo-terminal.
  EXPECT_EQ(shown.Code, 1);
  // The terminal turns each line feed into CR LF, hence the "\r\n" here where the captured pipe
  // above has "\n".
  EXPECT_NE(
      shown.Output.find("%\r\nJnlConvBE [EXCEPTION]: [tFiscalDataParserNative] TillFiscalStream error #2 (bad.txt, input line 14)\r\n\r\n"),
      std::string::npos)
      << shown.Output;
  // Runs without /Q, so the pipe alone accounts for the missing progress.
  testutil::tProgramRun piped = Convert(kBE, "bad.txt");
  EXPECT_EQ(piped.Output.find("Converting..."), std::string::npos) << piped.Output;
  // Holds all three runs of bad.txt by now; the searches below are met by any one of them.
  const std::string log = Normalised(ReadFile(dir_.Path("ExportInfo.txt")));
  EXPECT_NE(log.find("]\r\n  Input: bad.txt\r\n  Export folder: STAMP/\r\n\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\r\n    Processed blocks:                     2\r\n"
                     "  => Input line 14: Xyz: " +
                     std::string(195, 'z') +
                     "\r\n"
                     "  [tFiscalDataParserNative] TillFiscalStream error #2 (the entry of input line 12 is not converted) [ERROR]\r\n"
                     "\r\n\r\n  > Summary:\r\n\r\n    Errors:                                       1 [ERROR]\r\n  < \r\n"),
            std::string::npos)
      << log;
}

TEST_F(ConversionRunTest, MissingInputAndUncreatableFolders) {
  testutil::tProgramRun missing = Convert(kBE, "nothing.txt /Q");
  EXPECT_EQ(missing.Code, 1);
  EXPECT_NE(missing.Output.find("JnlConvBE [EXCEPTION]: [tKrTextFileDos] File: nothing.txt; Mode: Reset Code: 2 ("), std::string::npos)
      << missing.Output;
  // The run's header names the input; no folder was created, so none is named.
  EXPECT_NE(ReadFile(dir_.Path("ExportInfo.txt"))
                .find("]\r\n  Input: nothing.txt\r\n  [tKrTextFileDos] File: nothing.txt; Mode: Reset Code: 2 ("),
            std::string::npos);

  // A plain file stands where a parent folder is needed, so neither the destination nor a log in
  // it can exist. The console is the only place left for the error, and it names the journal at
  // the end.
  WriteFile(dir_.Path("plain"), "x");
  testutil::tProgramRun noLog = Convert(kBE, "jnl.txt plain/sub /Q");
  EXPECT_EQ(noLog.Code, 1);
  EXPECT_EQ(noLog.Output,
            "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n\nConvert: jnl.txt -> plain/sub/\n"
            "JnlConvBE [EXCEPTION]: Error creating destination directory: \"plain/sub/\" (jnl.txt)\n");
}

// A "\\" separates folders on Linux too: the log and the export folder go where "/" would put them,
// and nothing is created beside them.
TEST_F(ConversionRunTest, BackslashesSeparateFolders) {
  // The single quotes belong to the shell command and keep the backslash from being taken as an
  // escape. Top is the first folder of the path, the only new entry expected beside the journal.
  struct {
    const char* Destination;
    const char* Folder;
    const char* Top;
  } cases[] = {{"'dz\\'", "dz", "dz"}, {"'p/q\\s'", "p/q/s", "p"}};
  for (const auto& c : cases) {
    // Each case gets a folder of its own, so the listing below shows what this one run created.
    testutil::TempDir dir;
    WriteFile(dir.Path("jnl.txt"), kJournal);
    Execute("cd '" + dir.Path() + "' && LC_ALL=C " + kBE + " jnl.txt " + c.Destination + " /Q");
    EXPECT_TRUE(testutil::Exists(dir.Path(c.Folder) + "/ExportInfo.txt")) << c.Destination;
    const std::vector<std::string> folders = Folders(dir.Path(c.Folder));
    ASSERT_EQ(folders.size(), 1u) << c.Destination;
    EXPECT_TRUE(testutil::Exists(dir.Path(c.Folder) + "/" + folders[0] + "/BlockInfo.csv")) << c.Destination;
    std::vector<std::string> top;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) top.push_back(entry.path().filename().string());
    std::sort(top.begin(), top.end());
    // Sorted like the listing, since the order depends on the name: "dz" comes before "jnl.txt",
    // but "p" after it.
    std::vector<std::string> expected{c.Top, "jnl.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(top, expected) << c.Destination;
  }
}

TEST_F(ConversionRunTest, UncreatableExportFolder) {
  // Permission bits do not stop root, so the failure could not be provoked.
  if (getuid() == 0) GTEST_SKIP() << "root creates folders anywhere";
  // A destination in which no folder can be created.
  std::filesystem::create_directory(dir_.Path("dest"));
  std::filesystem::permissions(dir_.Path("dest"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  WriteFile(dir_.Path("dest/ExportInfo.txt"), "");
  std::filesystem::permissions(dir_.Path("dest/ExportInfo.txt"), std::filesystem::perms::owner_all);
  testutil::tProgramRun noFolder = Convert(kBE, "jnl.txt dest /Q");
  std::filesystem::permissions(dir_.Path("dest"), std::filesystem::perms::owner_all);
  EXPECT_EQ(noFolder.Code, 1);
  // The quoted path carries the time stamp, so the error expected is about the run's own folder
  // inside dest, not about dest itself.
  EXPECT_TRUE(std::regex_search(
      noFolder.Output,
      std::regex(R"(JnlConvBE \[EXCEPTION\]: Error creating destination directory: "dest/\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d/"\n$)")))
      << noFolder.Output;
  EXPECT_NE(ReadFile(dir_.Path("dest/ExportInfo.txt")).find("  Error creating destination directory: \"dest/"), std::string::npos);
}

}  // namespace
