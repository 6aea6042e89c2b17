// Hostile inputs and failed runs: whatever arrives, a run ends in order, says what happened on the
// console, in the log and in its exit code, and never crashes, hangs or takes unbounded memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "TestUtil.h"
#include "journal/StreamBuilder.h"
#include "programs/RunProgram.h"

namespace {

namespace fs = std::filesystem;

struct tOutcome {
  int Code;
  std::string Console;  // what follows the "Convert: " line
  std::string Log;
  std::string Tables;  // the names of the files of the export folder
};

// Runs JnlConvBE in a fresh folder on Input (written to in.txt), or on the input named by the
// switches when Input is null.
tOutcome Convert(const char* input, const std::string& switches = "in.txt out/") {
  testutil::TempDir dir;
  if (input) testutil::WriteFile(dir.Path("in.txt"), input);
  testutil::tProgramRun run = testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " + JNLCONV_BE_EXE + " /Q /L " + switches);
  const std::size_t convert = run.Output.find("Convert: ");
  tOutcome outcome{run.Code, run.Output.substr(run.Output.find('\n', convert) + 1), "", ""};
  outcome.Log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
  if (!fs::is_directory(dir.Path("out"))) return outcome;
  for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
    if (!entry.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(entry.path())) {
      outcome.Tables +=
          file.path().filename().string() + (file.path().extension() == ".csv" ? "=" + testutil::ReadFile(file.path().string()) : "") + " ";
    }
  }
  return outcome;
}
tOutcome Convert(const std::string& input, const std::string& switches = "") { return Convert(input.c_str(), "in.txt out/ " + switches); }

const std::string kBlock =
    "Blk: ID=1; EcrAddr=1; DateTime=0; RegEndDT=0; EcrNr=5; SerNr=1; EcrName=A; HwID=1; FiscJnlType=8; SwVer=1\n"
    "Jnl: Type=8; Ver=1; VerMin=0; Codepage=1252\n";

TEST(HostileInput, MalformedNativeJournalsEndInOrder) {
  struct {
    const char* Name;
    std::string Input;
    const char* Console;
    const char* Log = "No errors detected.";
  } cases[] = {
      {"commands at levels 0, -5 and 1000", kBlock + "Cmd: a=1002\n))))) Cmd: b=3\n" + std::string(1005, '(') + " Cmd: c=4\nEoE\n", "",
       "a command at nesting level 1000 (deeper than 32) is not converted, nor anything inside it [ERROR]"},
      {"fields before any command", kBlock + "Fld: 1=INT: 5\nFld: 2=TX: 'x'\nEoE\n", ""},
      {"a field inside a command at level 32", kBlock + std::string(32, '(') + " Cmd: d=2\nFld: 1=INT: 5\nFld: 2=INT: 6\nEoE\n", "",
       "=> Input line 4: a field inside a command at nesting level 32 (the deepest level) has no place in the data and is not converted "
       "[ERROR]"},
      {"an end of entry without entry", kBlock + "EoE\nEoE\n", ""},
      {"a binary value of odd length", kBlock + "( Cmd: R=1002\nFld: 1=BIN: ABC\n)\nEoE\n", ""},
      {"every byte in a text",
       kBlock + "( Cmd: R=1002\n( Cmd: H=1\nFld: 1=TI: 1.1.2016/10:00\n) Cmd: Sale=2\n( Cmd: P=1\nFld: 1=BCDF: 1\nFld: 2=TX: " +
           [] {
             std::string t;
             for (int c = 1; c < 256; ++c) t += "#" + std::to_string(c);
             return t;
           }() +
           "\n))\nEoE\n",
       ""},
  };
  for (const auto& c : cases) {
    tOutcome o = Convert(c.Input);
    EXPECT_EQ(o.Code, 0) << c.Name;
    EXPECT_EQ(o.Console, c.Console) << c.Name;
    EXPECT_NE(o.Log.find(c.Log), std::string::npos) << c.Name;
  }
}

TEST(HostileInput, LongLinesAreRefused) {
  tOutcome o = Convert(kBlock + "// " + std::string(50 << 20, 'x') + "\n");
  EXPECT_EQ(o.Code, 1);
  EXPECT_EQ(
      o.Console,
      "JnlConvBE [EXCEPTION]: tKrFiscalDataSourceTextFile.ReadLine: Line too long (more than 1048576 bytes) (in.txt, input line 3)\n");
  EXPECT_NE(o.Log.find("  => Input line 3: // xxxx"), std::string::npos);
  EXPECT_NE(o.Tables.find("BlockInfo.csv"), std::string::npos);  // what was finished stays
}

const std::string kNoJournal =
    "JnlConvBE [EXCEPTION]: No journal block found in \"in.txt\" (empty, not a journal, or the other "
    "input format: ";
const std::string kSummaryOneError = "  > Summary:\r\n\r\n    Errors:                                       1 [ERROR]\r\n";

// Runs that cannot convert what they were given fail visibly: the console line, the error and
// the summary in the log, exit code 1 (2 for a parameter refused before anything is written).
TEST(FailedRuns, SayWhatHappened) {
  const std::string cut = kBlock + "( Cmd: Receipt=1002\n( Cmd: Media=5\nFld: 1=BCD: 10\n";
  const std::string block =
      testutil::ReadFile(std::string(JNLCONV_EXAMPLES) + "/ascii-internal.txt");  // 18 lines; its comment lines belong to the empty block
  const std::string emptyBlock = block + "200,H,1,1;10,7\r\n" + block;
  std::string crOnly = "Hdr: 1=1; 10=0\r" + kBlock;
  for (char& c : crOnly) c = c == '\n' ? '\r' : c;
  struct {
    const char* Name;
    const char* Input;  // null: the switches name the input
    std::string Switches;
    int Code;
    std::string Console;  // what follows the "Convert: " line
    std::string LogEnd;   // what the log holds before its summary, and the summary's first count
  } cases[] = {
      {"a folder as input", nullptr, ". out/", 1,
       "JnlConvBE [EXCEPTION]: tKrFiscalDataSourceTextFile.ReadLine: Read error 21 (Is a directory); File: . (.)\n",
       "  tKrFiscalDataSourceTextFile.ReadLine: Read error 21 (Is a directory); File: . [ERROR]\r\n"},
      {"an empty file", "", "in.txt out/", 1, kNoJournal + "/S=1 reads the ASCII internal format) (in.txt)\n",
       "  " + kNoJournal.substr(23) + "/S=1 reads the ASCII internal format) [ERROR]\r\n"},
      {"carriage returns only", crOnly.c_str(), "in.txt out/", 1, kNoJournal + "/S=1 reads the ASCII internal format) (in.txt)\n", ""},
      {"a native journal read with /S=1", kBlock.c_str(), "in.txt out/ /S=1", 1,
       "JnlConvBE [EXCEPTION]: No journal block found in \"in.txt\" (the input looks like the native format: it is read "
       "without /S=1) (in.txt)\n",
       ""},
      {"a missing input", nullptr, "in.txt out/", 1,
       "JnlConvBE [EXCEPTION]: [tKrTextFileDos] File: in.txt; Mode: Reset Code: 2 (No such file or directory) (in.txt)\n",
       "  [tKrTextFileDos] File: in.txt; Mode: Reset Code: 2 (No such file or directory) [ERROR]\r\n"},
      {"a destination that is a file", "x", "in.txt in.txt", 1,
       "JnlConvBE [EXCEPTION]: Error creating destination directory: \"in.txt/\" (in.txt)\n", "(no log)"},
      {"a destination of 300 characters", "x", "in.txt " + std::string(300, 'd'), 2, "", "(no log)"},
      {"an endless line", nullptr, "/dev/zero out/", 1,
       "JnlConvBE [EXCEPTION]: tKrFiscalDataSourceTextFile.ReadLine: Line too long (more than 1048576 bytes) (/dev/zero, input line 1)\n",
       ""},
      {"an empty ASCII internal block", emptyBlock.c_str(), "in.txt out/ /S=1", 0, "",
       "    Processed blocks:                     1\r\n"
       "  => Empty block before input line 23: the journal after it is not read [ERROR]\r\n"},
      {"a journal cut inside an entry", cut.c_str(), "in.txt out/", 0, "",
       "    Processed blocks:                     1\r\n"
       "  => Journal ends inside an entry: the entry of input line 2 has no end (EoE) and is not converted [ERROR]\r\n"},
  };
  for (const auto& c : cases) {
    tOutcome o = Convert(c.Input, c.Switches);
    EXPECT_EQ(o.Code, c.Code) << c.Name;
    if (c.Code == 2) {
      EXPECT_NE(o.Console.find("\nJnlConvBE: !! Error: parameter destpath longer than 255 characters (2)\n"), std::string::npos) << c.Name;
    } else {
      EXPECT_EQ(o.Console, c.Console) << c.Name;
    }
    if (c.LogEnd == "(no log)") {
      EXPECT_EQ(o.Log, "") << c.Name;
      continue;
    }
    EXPECT_NE(o.Log.find(c.LogEnd + "\r\n\r\n" + kSummaryOneError), std::string::npos) << c.Name << "\n" << o.Log;
    EXPECT_TRUE(o.Log.ends_with("< =====\r\n\r\n")) << c.Name;
  }
}

// A byte order mark before the first line (a journal saved by a text editor) changes nothing.
TEST(FailedRuns, ByteOrderMarkIsSkipped) {
  const std::string journal = testutil::ReadFile(std::string(JNLCONV_FIXTURES) + "/belgium/journal.txt");
  tOutcome plain = Convert(journal), marked = Convert("\xEF\xBB\xBF" + journal);
  EXPECT_EQ(marked.Code, 0);
  EXPECT_EQ(marked.Tables, plain.Tables);
  auto summary = [](const std::string& log) { return log.substr(log.find("Summary:"), 200); };
  EXPECT_EQ(summary(marked.Log), summary(plain.Log));
}

TEST(HostileInput, DamagedBinaryBlocks) {
  using testutil::tStreamBuilder;
  auto block = [](std::int32_t id) {
    tStreamBuilder b;
    return b.Record(5, tKrTillDataInt(id));
  };
  std::string bigSignature(1025, 's');
  std::vector<std::unique_ptr<tKrTillData>> values;
  for (int i = 1; i <= 10; ++i) values.push_back(std::make_unique<tKrTillDataInt>(i));
  values.push_back(std::make_unique<tKrTillDataBinary>(bigSignature.data(), 1025));
  std::string nested;
  for (int i = 0; i < 5000; ++i) nested += testutil::Bytes({103, 1});
  nested += testutil::Bytes({1});
  struct {
    const char* Name;
    std::string Bytes;
  } blocks[] = {
      {"a signature of 1025 bytes", tStreamBuilder().Record(5, std::move(values)).Bytes},
      {"deeply nested items", block(2).Dword(0).Byte(117).Bytes + nested},
      {"a stream that ends inside an item", block(3).Dword(0).Byte(117).Byte(21).Byte(1).Bytes},
      {"a link pointing at itself", block(4).Dword(0).Record(4, tKrTillDataInt(0)).Bytes},
  };
  std::string input;
  for (const auto& b : blocks) input += testutil::AsciiBlock(b.Bytes);
  input += testutil::AsciiBlock(block(5).Bytes, 1);
  tOutcome o = Convert(input, "/S=1");
  EXPECT_EQ(o.Code, 0);
  EXPECT_EQ(o.Console, "");
  // Each damaged block is reported and the conversion goes on to the last one.
  EXPECT_NE(o.Log.find("ID=5"), std::string::npos);
  EXPECT_NE(o.Log.find("=> Erroneous fiscal data (error 9)"), std::string::npos);
  std::size_t reported = 0;
  for (std::size_t at = 0; (at = o.Log.find("=> Erroneous fiscal data (error 9)", at)) != std::string::npos; ++at) ++reported;
  // The block whose block information cannot be read delivers a zero block information and no
  // error code; the three others report their failure.
  EXPECT_NE(o.Log.find("Block: ID=0;"), std::string::npos);
  EXPECT_EQ(reported, 3u) << o.Log;
}

}  // namespace

namespace {

// A full disk is reported with the file and the reason, on the console and in the exit code;
// also when it is only the log that cannot be written.
TEST(FailedRuns, FullDisk) {
  testutil::TempDir dir;
  const std::string journal = std::string(JNLCONV_FIXTURES) + "/belgium/journal.txt";
  testutil::tProgramRun logFull = testutil::Execute("cd '" + dir.Path() + "' && JNLCONV_TEST_WRITE_FAULT=ExportInfo.txt:0 LC_ALL=C " +
                                                    JNLCONV_BE_EXE + " '" + journal + "' logfull /Q");
  EXPECT_EQ(logFull.Code, 1);
  EXPECT_NE(logFull.Output.find("JnlConvBE [EXCEPTION]: [tKrTextFileDos] File: logfull/ExportInfo.txt; Operation: Write "
                                "Code: 28 (No space left on device) (" +
                                journal + ")\n"),
            std::string::npos)
      << logFull.Output;

  // A small file system of its own, where root may mount one: tmpfs, and ext4, whose partial writes
  // tmpfs hides.
  std::string big;
  for (int i = 0; i < 40; ++i) big += testutil::ReadFile(journal);
  testutil::WriteFile(dir.Path("big.txt"), big);
  for (const std::string kind : {"tmpfs", "ext4"}) {
    testutil::tSmallDisk disk(kind, dir);
    if (!disk.Mounted()) continue;  // no small file system can be mounted here
    disk.LeaveFree(64 * 1024);
    testutil::tProgramRun full =
        testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " + JNLCONV_BE_EXE + " big.txt " + kind + "/out /Q");
    EXPECT_EQ(full.Code, 1) << kind;
    EXPECT_TRUE(std::regex_search(
        full.Output, std::regex(R"(JnlConvBE \[EXCEPTION\]: \[tKrTextFileDos\] File: )" + kind +
                                R"(/out/\S+; )"
                                R"(Operation: Write Code: 28 \(No space left on device\) \(big\.txt(, input line \d+)?\)\n$)")))
        << kind << full.Output;
  }
}

}  // namespace

namespace {

// SIGTERM stops the run at the next line and ends it like any failure: the log's lines are whole
// and its summary is written, exit code 1. The journal comes through a pipe that is fed until the
// program stops reading, so the signal always arrives in the middle of the run.
TEST(FailedRuns, TerminatedRunEndsItsLog) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.Path("first.txt"), kBlock + "EoE\n");
  std::string more;
  for (int id = 2; more.size() < 100000; ++id) {
    more += "Blk: ID=" + std::to_string(id) +
            "; EcrAddr=1; DateTime=0; RegEndDT=0; EcrNr=5; SerNr=1; EcrName=A; HwID=1; "
            "FiscJnlType=8; SwVer=1\nJnl: Type=8; Ver=1; VerMin=0; Codepage=1252\nEoE\n";
  }
  testutil::WriteFile(dir.Path("more.txt"), more);
  testutil::WriteFile(dir.Path("run.sh"),
                      "trap '' PIPE\n"
                      "mkfifo in.txt\n"
                      "LC_ALL=C '" JNLCONV_BE_EXE
                      "' in.txt out/ /Q /L > console.txt 2>&1 &\n"
                      "pid=$!\n"
                      "exec 3> in.txt\n"  // returns once the program opened its input
                      "cat first.txt >&3\n"
                      "kill -TERM $pid\n"
                      "for i in $(seq 1000); do cat more.txt >&3 2>/dev/null || break; done\n"
                      "exec 3>&-\n"
                      "wait $pid\n"
                      "echo \"exit=$?\"\n");
  testutil::tProgramRun run = testutil::Execute("cd '" + dir.Path() + "' && bash run.sh");
  EXPECT_EQ(run.Output, "exit=1\n");
  EXPECT_TRUE(std::regex_match(testutil::ReadFile(dir.Path("console.txt")),
                               std::regex("## Korvel Ordanex Fiscal Export \\(Belgium\\) 1\\.2\\.1\\.2 ##\n\nConvert: in\\.txt -> out/\n"
                                          "JnlConvBE \\[EXCEPTION\\]: Conversion interrupted \\(in\\.txt(, input line \\d+)?\\)\n")))
      << testutil::ReadFile(dir.Path("console.txt"));
  const std::string log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
  EXPECT_NE(log.find("\r\n  Conversion interrupted [ERROR]\r\n\r\n\r\n  > Summary:\r\n\r\n    Errors:  "), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("\r\n< =====\r\n\r\n"));
  // Every line is whole: no line end is missing its carriage return or line feed.
  for (std::size_t at = 0; (at = log.find_first_of("\r\n", at)) != std::string::npos; at += 2) {
    ASSERT_EQ(log.compare(at, 2, "\r\n"), 0) << at;
  }
}

}  // namespace

namespace {

// Two blocks of one register, each with one document of the given command and sequence number.
std::string TwoBlocks(const char* const (&ids)[2], const std::string& document, const char* const (&sequences)[2]) {
  std::string journal;
  for (int i = 0; i < 2; ++i) {
    journal += std::string("Blk: ID=") + ids[i] +
               "; EcrAddr=1; DateTime=1141714800; RegEndDT=0; EcrNr=500; SerNr=77; "
               "EcrName=A; HwID=1; FiscJnlType=8; SwVer=1\nJnl: Type=8; Ver=1; VerMin=0; Codepage=1252\n( Cmd: " +
               document + "\n( Cmd: Head=1\nFld: 1=TI: 05.03.2016/12:30:00\nFld: 5=BCDF: 500\nFld: 9=INT: " + sequences[i] + "\n))\nEoE\n";
  }
  return journal;
}

// Block IDs and sequence numbers at the end of the 32-bit range count on like small ones (the
// register's counters roll over): no overflow, and the same log lines as for small numbers.
TEST(FailedRuns, NumberLimits) {
  struct {
    const char* Ids[2];
    const char* Document;
    const char* Sequences[2];
    const char* Line;
  } cases[] = {
      {{"5", "6"}, "Receipt=1002", {"5", "6"}, nullptr},
      {{"2147483647", "2147483648"}, "Receipt=1002", {"2147483647", "2147483648"}, nullptr},
      {{"2147483647", "-2147483648"}, "Receipt=1002", {"2147483647", "1"}, "(Trans.): 2147483647/1 [ERROR]"},
      {{"2147483647", "5"}, "Receipt=1002", {"1", "2"}, "Block number not consecutive: 5/2147483647!"},
      {{"7", "8"}, "EndRegistration=4", {"2147483647", "2147483648"}, nullptr},
      {{"7", "8"}, "EndRegistration=4", {"2147483647", "3"}, "(Reg.): 2147483647/3 [ERROR]"},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.Ids[0]) + ">" + c.Ids[1] + " " + c.Sequences[0] + ">" + c.Sequences[1];
    tOutcome o = Convert(TwoBlocks(c.Ids, c.Document, c.Sequences));
    EXPECT_EQ(o.Code, 0) << name;
    const bool anyLine = o.Log.find("not consecutive") != std::string::npos;
    EXPECT_EQ(anyLine, c.Line != nullptr) << name << "\n" << o.Log;
    if (c.Line) {
      EXPECT_NE(o.Log.find(c.Line), std::string::npos) << name << "\n" << o.Log;
    }
  }
}

}  // namespace

namespace {

// A command nested deeper than the evaluation follows (possible in the native text only) is
// dropped with everything inside it, with an error naming its line; read against the enclosing
// element, its fields would overwrite that element's (here the receipt's date).
TEST(HostileInput, CommandsNestedTooDeepAreDroppedWithAWord) {
  const std::string receipts = testutil::ReadFile(std::string(JNLCONV_EXAMPLES) + "/receipts.txt");
  std::string deep = receipts;
  const std::string head = "Fld: 1=TI: 12.05.2016/14:03:09\n";
  // From the head's level 2 straight to level 33, then one further in, then back.
  const std::string nested =
      std::string(31, '(') + " Cmd: X=5\nFld: 1=INT: 1\n( Cmd: Y=6\nFld: 2=INT: 2\n" + std::string(32, ')') + " Fld: 5=BCDF: 12345\n";
  deep.replace(deep.find(head) + head.size(), std::string("Fld: 5=BCDF: 12345\n").size(), nested);
  const tOutcome plain = Convert(receipts);
  const tOutcome dropped = Convert(deep);
  EXPECT_EQ(dropped.Code, 0) << dropped.Console;
  EXPECT_EQ(dropped.Tables, plain.Tables);
  EXPECT_NE(dropped.Log.find("  => Input line 10: a command at nesting level 33 (deeper than 32) is not converted, nor anything "
                             "inside it [ERROR]\r\n"),
            std::string::npos)
      << dropped.Log;
}

}  // namespace

namespace {

// Regional settings that cannot serve are never used silently: a locale the environment names
// that cannot be loaded is an error on the console and in the log (the C settings stand in), and
// a locale whose separators would break the tables' fields is refused before anything is written.
TEST(FailedRuns, RegionalSettingsThatCannotServeAreTold) {
  testutil::TempDir dir;
  const std::string journal = std::string(JNLCONV_EXAMPLES) + "/receipts.txt";
  // (the C library keeps a few bytes of a locale it failed to load: a sanitizer build's leak check
  // is off for this run)
  testutil::tProgramRun missing = testutil::Execute("cd '" + dir.Path() + "' && ASAN_OPTIONS=detect_leaks=0 LOCPATH='" + dir.Path() +
                                                    "' LC_ALL=xx_YY.ISO-8859-1 '" JNLCONV_BE_EXE "' '" + journal + "' out/ /Q /STRICT");
  EXPECT_EQ(missing.Code, 3) << missing.Output;
  const std::string message =
      "The locale \"xx_YY.ISO-8859-1\" named by LC_ALL cannot be loaded: amounts, dates and times are written in the C settings "
      "(generate it with \"localedef -i xx_YY -f ISO-8859-1 xx_YY.ISO-8859-1\", or add it to /etc/locale.gen and run locale-gen)";
  EXPECT_NE(missing.Output.find("JnlConvBE: " + message + "\n"), std::string::npos) << missing.Output;
  EXPECT_NE(testutil::ReadFile(dir.Path("out/ExportInfo.txt")).find("  => " + message + " [ERROR]\r\n"), std::string::npos);

  // A locale of our own whose decimal separator is ";".
  std::string source =
      "comment_char %\nescape_char /\nLC_NUMERIC\ndecimal_point \"<U003B>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
  for (const char* category : {"LC_CTYPE", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES", "LC_PAPER", "LC_NAME", "LC_ADDRESS",
                               "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"}) {
    source += std::string(category) + "\ncopy \"fr_BE\"\nEND " + category + "\n";
  }
  testutil::WriteFile(dir.Path("semicolon"), source);
  if (testutil::Execute("localedef -c -i '" + dir.Path("semicolon") + "' -f ISO-8859-1 '" + dir.Path("xx_XX.ISO-8859-1") + "'").Code > 1 ||
      !fs::exists(dir.Path("xx_XX.ISO-8859-1"))) {
    GTEST_SKIP() << "no locale can be made here (localedef and the fr_BE sources are missing)";
  }
  testutil::tProgramRun semicolon = testutil::Execute("cd '" + dir.Path() + "' && LOCPATH='" + dir.Path() +
                                                      "' LC_ALL=xx_XX.ISO-8859-1 '" JNLCONV_BE_EXE "' '" + journal + "' fresh/ /Q");
  EXPECT_EQ(semicolon.Code, 2);
  EXPECT_NE(semicolon.Output.find("JnlConvBE: !! Error: the regional settings of locale \"xx_XX.ISO-8859-1\" separate digits with \";\""),
            std::string::npos)
      << semicolon.Output;
  EXPECT_FALSE(fs::exists(dir.Path("fresh")));
}

}  // namespace
