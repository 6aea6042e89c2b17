// Nothing is lost without a word: a run that cannot finish its output says so, a run that ends
// inside an entry leaves whole documents only, blocked inputs end on a signal, and batches of any
// length get export folders of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "TestUtil.h"
#include "foundation/KrDateTime.h"
#include "journal/FiscalDataSource.h"
#include "programs/ConversionRun.h"
#include "programs/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// The rows of a table as fields split at ";" (the generated journals have no ";" in their texts),
// the header row first.
std::vector<std::vector<std::string>> Rows(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(testutil::ReadFile(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1) fields.push_back(line.substr(from, at - from));
    fields.push_back(line.substr(from));
    rows.push_back(fields);
  }
  return rows;
}

// An amount of the "C" locale in ten-thousandths.
std::int64_t Amount(const std::string& text) {
  if (text.empty()) return 0;
  const bool negative = text[0] == '-';
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(negative ? 1 : 0, point == std::string::npos ? std::string::npos : point - (negative ? 1 : 0));
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  fraction.resize(4, '0');
  const std::int64_t value = std::stoll(whole.empty() ? "0" : whole) * 10000 + std::stoll(fraction);
  return negative ? -value : value;
}

// Every transaction document of the folder is whole: its payments sum to its head's total, its
// detail and media rows belong to a head, and a sale has detail rows and payments. Returns the faults found.
std::vector<std::string> HalfDocuments(const std::string& folder) {
  std::vector<std::string> faults;
  for (const char* kind : {"Transact", "BookMem"}) {
    const std::string head = folder + kind + "Head.csv";
    if (!fs::exists(head)) continue;
    std::map<std::string, std::int64_t> totals, paid;
    std::map<std::string, int> details, payments;
    const auto heads = Rows(head);
    const auto column = [](const std::vector<std::string>& header, const char* name) {
      return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    for (std::size_t r = 1; r < heads.size(); ++r) totals[heads[r][0]] = Amount(heads[r][column(heads[0], "TTL_VAT_INCL")]);
    for (const char* part : {"Media", "Detail"}) {
      if (!fs::exists(folder + kind + part + ".csv")) continue;
      const auto rows = Rows(folder + kind + part + ".csv");
      for (std::size_t r = 1; r < rows.size(); ++r) {
        if (!totals.count(rows[r][0])) faults.push_back(std::string(kind) + part + " row without head: " + rows[r][0]);
        if (part == std::string("Media")) paid[rows[r][0]] += Amount(rows[r][column(rows[0], "AMOUNT")]), ++payments[rows[r][0]];
        if (part == std::string("Detail")) ++details[rows[r][0]];
      }
    }
    for (const auto& [key, total] : totals) {
      if (paid[key] != total) faults.push_back(std::string(kind) + " document " + key + " paid " + std::to_string(paid[key]));
      if (kind == std::string("Transact") && (details[key] == 0 || payments[key] == 0)) {
        faults.push_back("Transact document " + key + " lacks details or payments");
      }
    }
  }
  return faults;
}

// Runs JnlConvBE in Dir on the FIFO in.txt with the switches, feeds it with the Feed commands,
// sends SIGTERM half a second later and prints "exit=<code>". A watchdog ends a run that does not
// stop within 20 seconds, so the test fails instead of hanging.
testutil::tProgramRun TerminateWhileReading(const testutil::TempDir& dir, const std::string& switches, const std::string& feed) {
  testutil::WriteFile(dir.Path("run.sh"),
                      "trap '' PIPE\n"
                      "mkfifo in.txt\n"
                      "LC_ALL=C '" JNLCONV_BE_EXE "' in.txt out/ /Q" +
                          switches +
                          " > console.txt 2>&1 &\n"
                          "pid=$!\n"
                          "(sleep 20; kill -KILL $pid) >/dev/null 2>&1 &\n"
                          "watchdog=$!\n" +
                          feed +
                          "\nsleep 0.5\n"
                          "kill -TERM $pid\n"
                          "wait $pid\n"
                          "code=$?\n"
                          "kill $watchdog\n"
                          "echo \"exit=$code\"\n");
  return testutil::Execute("cd '" + dir.Path() + "' && bash run.sh");
}

std::string OnlyFolder(const std::string& path) {
  for (const auto& entry : fs::directory_iterator(path)) {
    if (entry.is_directory()) return entry.path().string() + "/";
  }
  return {};
}

// SIGTERM in the middle of a journal (fed through a FIFO, cut inside an entry): exit code 1,
// "Conversion interrupted", the tables under their final names, and every document in them whole.
TEST(NothingLost, InterruptedRunsWriteWholeDocumentsOnly) {
  for (const char* format : {"", "--ascii"}) {
    testutil::TempDir dir;
    const std::string reader = *format ? " /S=1" : "";
    ASSERT_EQ(testutil::Execute("'" JNLGEN_EXE "' --seed 5 --size 3000000 " + std::string(format) + " > '" + dir.Path("j.txt") + "'").Code,
              0);
    // somewhere inside an entry
    testutil::tProgramRun run = TerminateWhileReading(dir, reader + " /REPORT=r.jsonl", "exec 3> in.txt; head -c 1234567 j.txt >&3; ");
    EXPECT_EQ(run.Output, "exit=1\n") << format;
    // The report says so, and its digests are those of the tables as they were cut back.
    const nlohmann::json report = nlohmann::json::parse(testutil::ReadFile(dir.Path("r.jsonl")));
    EXPECT_EQ(report["outcome"], "interrupted");
    EXPECT_EQ(report["input"]["sha256"], nullptr);
    for (const nlohmann::json& file : report["files"]) {
      const std::string path = dir.Path(report["export_folder"].get<std::string>() + file["name"].get<std::string>());
      const std::string sum = testutil::Execute("sha256sum '" + path + "'").Output;
      EXPECT_EQ(file["sha256"], sum.substr(0, sum.find(' '))) << path;
    }
    EXPECT_NE(testutil::ReadFile(dir.Path("console.txt")).find("JnlConvBE [EXCEPTION]: Conversion interrupted (in.txt"), std::string::npos);
    const std::string folder = OnlyFolder(dir.Path("out"));
    ASSERT_TRUE(fs::exists(folder + "TransactHead.csv")) << format;
    EXPECT_TRUE(testutil::ReadFile(folder + "INCOMPLETE.txt").starts_with("This export is incomplete: the conversion was interrupted.\r\n"))
        << format;
    EXPECT_EQ(HalfDocuments(folder), std::vector<std::string>()) << format;
    const std::string log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
    if (!*format) {  // the ASCII internal reader delivers whole blocks only
      EXPECT_TRUE(
          std::regex_search(log, std::regex(R"(  Conversion interrupted \(the entry of input line \d+ is not converted\) \[ERROR\])")))
          << log.substr(log.size() - 600);
    }
  }
}

// A journal that ends inside an entry, or in the middle of its last line, loses that entry and
// says so; a failing reader does the same. The tables hold whole documents.
TEST(NothingLost, CutJournalsSaySo) {
  testutil::TempDir dir;
  ASSERT_EQ(testutil::Execute("'" JNLGEN_EXE "' --seed 6 --size 200000 > '" + dir.Path("j.txt") + "'").Code, 0);
  const std::string journal = testutil::ReadFile(dir.Path("j.txt"));
  const std::size_t entry = journal.find("\nJnl:", journal.size() / 2);
  const std::size_t cutLine = journal.find("\nBlk:", entry) + 30;  // inside a block line
  struct {
    const char* Name;
    std::string Input;
    int Code;
    const char* Error;
  } cases[] = {
      {"ends inside an entry", journal.substr(0, journal.find("\nEoE", entry)) + "\n", 0,
       R"(=> Journal ends inside an entry: the entry of input line \d+ has no end \(EoE\) and is not converted \[ERROR\])"},
      {"cut in a line", journal.substr(0, cutLine), 0, R"(=> The last input line has no line end: the journal may be cut \[ERROR\])"},
      {"a bad line inside an entry", journal.substr(0, journal.find("\nFld:", entry) + 1) + "Xyz: 1\n" + journal.substr(entry), 1,
       R"(TillFiscalStream error #2 \(the entry of input line \d+ is not converted\) \[ERROR\])"},
  };
  for (const auto& c : cases) {
    testutil::TempDir run;
    testutil::WriteFile(run.Path("in.txt"), c.Input);
    testutil::tProgramRun result = testutil::Execute("cd '" + run.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' in.txt out/ /Q");
    EXPECT_EQ(result.Code, c.Code) << c.Name;
    const std::string log = testutil::ReadFile(run.Path("out/ExportInfo.txt"));
    EXPECT_TRUE(std::regex_search(log, std::regex(c.Error))) << c.Name << "\n" << log.substr(log.size() - 500);
    EXPECT_EQ(log.find("No errors detected"), std::string::npos) << c.Name;
    EXPECT_EQ(HalfDocuments(OnlyFolder(run.Path("out"))), std::vector<std::string>()) << c.Name;
    // A failed run's folder says so itself, naming the failure and the line; a completed one does not.
    const std::string incomplete = testutil::ReadFile(OnlyFolder(run.Path("out")) + "INCOMPLETE.txt");
    if (c.Code == 0) {
      EXPECT_EQ(incomplete, "") << c.Name;
    } else {
      EXPECT_TRUE(std::regex_search(incomplete,
                                    std::regex("^This export is incomplete: the conversion failed and was stopped\\.\r\n[\\s\\S]*"
                                               "Failure:     \\[tFiscalDataParserNative\\] TillFiscalStream error #2\r\n"
                                               "Stopped at:  input line \\d+\r\n[\\s\\S]*The tables hold the documents before that line")))
          << c.Name << incomplete;
    }
  }
}

// The end of the input inside an entry is told for both inputs (for the ASCII internal one the
// last block lacks the entry's end-of-entry record, and is signed as it stands): an error naming
// the entry's input line, and the entry's rows taken out of the tables.
TEST(NothingLost, TheEndOfTheInputInsideAnEntryIsToldForBothInputs) {
  for (const char* format : {"", " --ascii"}) {
    testutil::TempDir dir;
    ASSERT_EQ(
        testutil::Execute("'" JNLGEN_EXE "' --seed 4 --size 100000 --open-end" + std::string(format) + " > '" + dir.Path("j.txt") + "'")
            .Code,
        0);
    const std::string reader = *format ? " /S=1" : "";
    testutil::tProgramRun run =
        testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' j.txt out/ /Q /STRICT" + reader);
    EXPECT_EQ(run.Code, 3) << format << run.Output;
    const std::string log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
    EXPECT_TRUE(std::regex_search(
        log, std::regex(
                 R"(=> Journal ends inside an entry: the entry of input line [1-9]\d* has no end \(EoE\) and is not converted \[ERROR\])")))
        << format << log.substr(log.size() - 400);
    EXPECT_EQ(HalfDocuments(OnlyFolder(dir.Path("out"))), std::vector<std::string>()) << format;
  }
}

// Journals that are whole say so, however their last entry or line ends: an entry whose end
// (EoE) is missing is finished by the next block, and a last line without a line end that
// finishes what it belongs to (an EoE, with a comment too) is no cut. Each converts exactly what
// the same journal with every end in place converts.
TEST(NothingLost, WholeJournalsAreNotCalledCut) {
  testutil::TempDir dir;
  ASSERT_EQ(testutil::Execute("'" JNLGEN_EXE "' --seed 6 --size 200000 > '" + dir.Path("j.txt") + "'").Code, 0);
  const std::string journal = testutil::ReadFile(dir.Path("j.txt"));
  ASSERT_TRUE(journal.ends_with("EoE\n"));
  const std::size_t block = journal.find("\nBlk:", journal.size() / 2);
  const std::size_t lastEnd = journal.rfind("\nEoE\n", block);  // the last entry of the block before
  struct {
    const char* Name;
    std::string Input;
  } cases[] = {
      {"a new block after a missing EoE", journal.substr(0, lastEnd) + journal.substr(lastEnd + 4)},
      {"a last EoE without a line end", journal.substr(0, journal.size() - 1)},
      {"a last EoE with a comment and no line end", journal.substr(0, journal.size() - 1) + " // done"},
  };
  testutil::TempDir whole;
  testutil::WriteFile(whole.Path("in.txt"), journal);
  ASSERT_EQ(testutil::Execute("cd '" + whole.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' in.txt out/ /Q").Code, 0);
  for (const auto& c : cases) {
    testutil::TempDir run;
    testutil::WriteFile(run.Path("in.txt"), c.Input);
    testutil::tProgramRun result = testutil::Execute("cd '" + run.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' in.txt out/ /Q /STRICT");
    EXPECT_EQ(result.Code, 0) << c.Name << result.Output;
    const std::string log = testutil::ReadFile(run.Path("out/ExportInfo.txt"));
    EXPECT_NE(log.find("No errors detected"), std::string::npos) << c.Name << "\n" << log.substr(log.size() - 500);
    EXPECT_FALSE(fs::exists(OnlyFolder(run.Path("out")) + "INCOMPLETE.txt")) << c.Name;
    for (const auto& file : fs::directory_iterator(OnlyFolder(whole.Path("out")))) {
      EXPECT_EQ(testutil::ReadFile(OnlyFolder(run.Path("out")) + file.path().filename().string()), testutil::ReadFile(file.path().string()))
          << c.Name << " " << file.path().filename();
    }
  }
}

// A journal whose entries are all of journal types the program does not accept converts nothing:
// the log and the console say so, as an error, so that /STRICT ends with exit code 3.
TEST(NothingLost, ARunThatConvertsNothingIsNotClean) {
  testutil::TempDir dir;
  const std::string journal = std::string(JNLCONV_FIXTURES) + "/belgium/journal.txt";
  for (const char* call : {"'" JNLCONV_FR_EXE "' '", "'" JNLCONV_BE_EXE "' /T=-8-1 '"}) {
    testutil::tProgramRun run = testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " + call + journal + "' out/ /Q /STRICT");
    EXPECT_EQ(run.Code, 3) << call;
    EXPECT_TRUE(std::regex_search(run.Output, std::regex(R"(: No entry converted: the journal's 11 entries are of journal types 1 and 8, )"
                                                         R"(which JnlConv(FR|BE) does not accept \(/T=\+1\+8 converts them\)\n)")))
        << call << run.Output;
  }
  EXPECT_NE(testutil::ReadFile(dir.Path("out/ExportInfo.txt")).find("=> No entry converted: the journal's 11 entries"), std::string::npos);
}

// An input that blocks (a FIFO nobody writes to, or one that stalls) ends on SIGTERM, with the
// interruption on the console and in the log; nothing is created for a run that read no line.
TEST(NothingLost, BlockedInputsEndOnASignal) {
  for (const char* feed : {"", "exec 3> in.txt; printf 'Hdr: 1=1\\n' >&3; "}) {
    testutil::TempDir dir;
    testutil::tProgramRun run = TerminateWhileReading(dir, "", feed);
    EXPECT_EQ(run.Output, "exit=1\n") << feed;
    EXPECT_EQ(testutil::ReadFile(dir.Path("console.txt")),
              "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n\nConvert: in.txt -> out/\n"
              "JnlConvBE [EXCEPTION]: Conversion interrupted (in.txt" +
                  std::string(*feed ? ", input line 1" : "") + ")\n")
        << feed;
    EXPECT_NE(testutil::ReadFile(dir.Path("out/ExportInfo.txt")).find("  Conversion interrupted [ERROR]\r\n"), std::string::npos);
    const std::string folder = OnlyFolder(dir.Path("out"));
    if (!*feed) {
      EXPECT_EQ(folder, "") << "the open never returned a line";
    } else {
      for (const auto& file : fs::directory_iterator(folder)) EXPECT_NE(file.path().extension(), ".tmp") << file.path();
    }
  }
}

// Twelve thousand runs in one second (a frozen clock) get folders of their own, named by that
// second, in the order they started.
TEST(NothingLost, ExportFolderNamesNeverRunAhead) {
  testutil::TempDir dir;
  const tKrDateTime now = EncodeDateValue(15, 12, 2026) + 3 * 3600 + 19 * 60 + 2;
  const platform::tRegionalSettings rs = testutil::CSettings();
  std::vector<std::string> names;
  for (int run = 0; run < 12000; ++run) names.push_back(CreateExportFolder(dir.Path(), now, rs));
  EXPECT_EQ(names[0], dir.Path("2026-12-15_03-19-02/"));
  EXPECT_EQ(names[1], dir.Path("2026-12-15_03-19-02_0001/"));
  EXPECT_EQ(names[9999], dir.Path("2026-12-15_03-19-02_9999/"));
  EXPECT_EQ(names[10000], dir.Path("2026-12-15_03-19-02_9999_0001/"));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const std::string& name : names) ASSERT_EQ(name.rfind(dir.Path("2026-12-15_03-19-02"), 0), 0u) << name;
  // A name taken by something else is passed over.
  testutil::TempDir other;
  testutil::WriteFile(other.Path("2026-12-15_03-19-02"), "a file");
  EXPECT_EQ(CreateExportFolder(other.Path(), now, rs), other.Path("2026-12-15_03-19-02_0001/"));
}

// Control bytes of an input line quoted in the log are shown in caret notation, so that the log
// stays a text file.
TEST(NothingLost, QuotedInputStaysText) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.Path("in.txt"), std::string("Hdr: 1=1\nXyz\x1b[31m\0\x7f\tx\n", 23));
  testutil::tProgramRun run = testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' in.txt out/ /Q");
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(testutil::ReadFile(dir.Path("out/ExportInfo.txt")).find("=> Input line 2: Xyz^[[31m^@^?\tx\r\n"), std::string::npos);
}

}  // namespace

namespace {

// The counts of a log's summary.
std::string Counts(const std::string& log) {
  const std::size_t summary = log.find("> Summary:");
  return summary == std::string::npos ? "" : log.substr(summary, log.find("Elapsed", summary) - summary);
}

// The disk fills at every point of a run with the journal view (tables, TableDef.txt, journal
// view, log): a run either writes everything it writes on a disk with room, or fails visibly, with
// the first failure on the console and in the log, and lists as tables only files under their
// final names.
TEST(NothingLost, FullDiskAtEveryPoint) {
  testutil::TempDir dir;
  const std::string journal = std::string(JNLCONV_FIXTURES) + "/belgium/journal.txt";
  const std::string convert = "LC_ALL=C '" JNLCONV_BE_EXE "' '" + journal + "' ";
  testutil::tProgramRun reference = testutil::Execute("cd '" + dir.Path() + "' && " + convert + "ref/ /V /L");
  ASSERT_EQ(reference.Code, 0);
  const std::string referenceFolder = OnlyFolder(dir.Path("ref"));
  const std::string referenceLog = testutil::ReadFile(dir.Path("ref/ExportInfo.txt"));
  for (const std::string kind : {"tmpfs", "ext4"}) {  // ext4 shows the partial writes that tmpfs hides
    testutil::tSmallDisk disk(kind, dir);
    if (!disk.Mounted()) {
      std::cout << "no " << kind << " file system can be mounted here: " << kind << " skipped\n";
      continue;
    }
    int failed = 0, completed = 0;
    for (int kb = 4; kb <= 128; kb += 4) {
      fs::remove_all(disk.Path() + "/out");
      disk.LeaveFree(static_cast<std::uintmax_t>(kb) * 1024);
      testutil::tProgramRun run = testutil::Execute("cd '" + disk.Path() + "' && " + convert + "out/ /V /L");
      const std::string folder = fs::exists(disk.Path() + "/out") ? OnlyFolder(disk.Path() + "/out") : "";
      const std::string log = testutil::ReadFile(disk.Path() + "/out/ExportInfo.txt");
      const std::string name = kind + " with " + std::to_string(kb) + " KB free";
      if (run.Code == 0) {
        ++completed;
        for (const auto& file : fs::directory_iterator(referenceFolder)) {
          const std::string file_name = file.path().filename().string();
          EXPECT_EQ(testutil::ReadFile(folder + file_name), testutil::ReadFile(file.path().string())) << name << " " << file_name;
        }
        EXPECT_EQ(Counts(log), Counts(referenceLog)) << name;
        continue;
      }
      ++failed;
      EXPECT_EQ(run.Code, 1) << name;
      std::smatch exception;
      // (the error stream adds the journal and the line in parentheses; the log has the message alone)
      ASSERT_TRUE(std::regex_search(run.Output, exception, std::regex(R"(JnlConvBE \[EXCEPTION\]: (.*) \([^()]*\)\n)")))
          << name << run.Output;
      EXPECT_TRUE(exception[1].str().find("No space left on device") != std::string::npos ||
                  exception[1].str().find("Error creating destination directory") != std::string::npos)
          << name << run.Output;
      // The log, where it could be written, records the same first failure and no success.
      if (!log.empty()) {
        EXPECT_NE(Counts(log), Counts(referenceLog)) << name;
        if (log.find("Summary:") != std::string::npos) {
          EXPECT_NE(log.find(exception[1].str() + " [ERROR]"), std::string::npos) << name;
        }
      }
      const std::regex listed(R"((\w+\.csv) \()");
      for (std::sregex_iterator it(run.Output.begin(), run.Output.end(), listed), end; it != end; ++it) {
        EXPECT_TRUE(fs::exists(folder + (*it)[1].str())) << name << " lists " << (*it)[1].str();
      }
    }
    EXPECT_GT(failed, 3) << kind;
    EXPECT_GT(completed, 0) << kind;
  }
}

}  // namespace
