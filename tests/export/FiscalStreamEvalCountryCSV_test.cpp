// Both table sets end to end: the fixture journals through JnlConvBE and JnlConvFR, compared file
// by file with the expected export folders checked in beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>

#include "TestUtil.h"
#include "programs/RunProgram.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = JNLCONV_FIXTURES;

struct tExport {
  std::string Folder;  // the export folder the run created
  std::string Log;     // the export log with its run-dependent parts replaced
  std::string Console;
};

// The log with its run-dependent parts replaced by fixed words.
std::string Normalised(std::string log) {
  log = std::regex_replace(log, std::regex(R"(\d\d\.\d\d\.\d{4}  \d\d:\d\d:\d\d)"), "DATE  TIME");
  log = std::regex_replace(log, std::regex(R"((  Input|  Export folder): [^\r\n]*)"), "$1: X");
  return std::regex_replace(log, std::regex(R"(Elapsed time: +\d\d:\d\d:\d\d)"), "Elapsed time: T");
}

// Converts a fixture journal in a fresh folder, with the given environment and switches.
tExport Convert(const testutil::TempDir& dir, const std::string& program, const std::string& fixture, const std::string& environment,
                const std::string& switches) {
  const std::string command =
      "cd '" + dir.Path() + "' && " + environment + " " + program + " '" + kFixtures + "/" + fixture + "/journal.txt' out/ /Q " + switches;
  tExport result;
  result.Console = testutil::Execute(command).Output;
  for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
    if (entry.is_directory()) result.Folder = entry.path().string();
  }
  result.Log = Normalised(testutil::ReadFile(dir.Path("out/ExportInfo.txt")));
  return result;
}

// With JNLCONV_WRITE_EXPECTED=1 the fixture tests write what the programs give as the expected
// files instead of comparing (review the change in the diff before it is committed):
//   JNLCONV_WRITE_EXPECTED=1 build/tests/jnlconv_tests --gtest_filter='TableSets.FixtureJournals:Examples.*'
bool RewritingExpected() { return std::getenv("JNLCONV_WRITE_EXPECTED") != nullptr; }

// Makes the expected folder (its "-log.txt" and "-view.txt" too, when there is a view) what the
// run gave.
void WriteExpected(const std::string& expected, const tExport& run, bool withView) {
  fs::remove_all(expected);
  fs::create_directories(expected);
  for (const auto& entry : fs::directory_iterator(run.Folder)) {
    if (entry.path().filename() != "JournalView.txt") fs::copy_file(entry.path(), expected + "/" + entry.path().filename().string());
  }
  if (!withView) return;
  testutil::WriteFile(expected + "-log.txt", run.Log);
  testutil::WriteFile(expected + "-view.txt", testutil::ReadFile(run.Folder + "/JournalView.txt"));
}

// The tables and their definitions; the journal view has an expected file of its own.
std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != "JournalView.txt") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every file of the expected folder, byte for byte, and no other file; Strip drops the first line.
void ExpectSameFolder(const std::string& expected, const std::string& actual, bool withoutHeaders = false) {
  ASSERT_EQ(FileNames(actual), FileNames(expected));
  for (const std::string& name : FileNames(expected)) {
    std::string want = testutil::ReadFile(expected + "/" + name);
    if (withoutHeaders && name.ends_with(".csv")) want.erase(0, want.find('\n') + 1);
    EXPECT_EQ(testutil::ReadFile(actual + "/" + name), want) << name;
  }
}

// Each fixture journal through a program, under a regional setting and with switches, gives the
// expected folder byte for byte; the log and the journal view too where they are kept. Under a
// Belgian locale amounts take a decimal comma and "." groups, general amounts the comma without
// groups; dates keep their fixed form. The Belgian journal is of journal type 8, which JnlConvFR
// takes only when told to.
TEST(TableSets, FixtureJournals) {
  const std::string locales = JNLCONV_LOCALES;
  const std::string belgian = "LOCPATH='" + locales + "' LC_ALL=fr_BE.ISO-8859-1";
  struct {
    const char* Program;
    const char* Fixture;
    std::string Environment;
    const char* Switches;
    const char* Expected;  // the folder beside the journal; its "-log.txt" and "-view.txt" when /V
    bool WithoutHeaders;
    const char* Console = "";  // what the console shows after the "Convert: " line
  } cases[] = {
      {JNLCONV_BE_EXE, "belgium", "LC_ALL=C", "/L /V", "expected", false},
      {JNLCONV_BE_EXE, "belgium", "LC_ALL=C", "/CH=OFF", "expected", true},
      {JNLCONV_BE_EXE, "belgium", belgian, "/V", "expected-fr_BE", false},
      {JNLCONV_BE_EXE, "ascii", "LC_ALL=C", "/S=1 /L /V", "expected", false},
      {JNLCONV_FR_EXE, "france", "LC_ALL=C", "/L /V", "expected", false},
      {JNLCONV_FR_EXE, "france", belgian, "", "expected-fr_BE", false},
      {JNLCONV_FR_EXE, "belgium", "LC_ALL=C", "", "expected-JnlConvFR", false,
       "JnlConvFR: No entry converted: the journal's 11 entries are of journal types 1 and 8, which JnlConvFR does not accept "
       "(/T=+1+8 converts them)\n"},
      // Every work record filled right before the data start anew: nothing of it may show.
      {JNLCONV_BE_EXE, "carry-over", "LC_ALL=C", "/L /V", "expected", false},
      {JNLCONV_FR_EXE, "carry-over", "LC_ALL=C", "/T=+8 /L /V", "expected-JnlConvFR", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Program) + " " + c.Fixture + " " + c.Switches + " " + c.Expected);
    if (c.Environment == belgian && !fs::exists(locales + "/fr_BE.ISO-8859-1")) continue;  // no such locale here
    testutil::TempDir dir;
    tExport run = Convert(dir, c.Program, c.Fixture, c.Environment, c.Switches);
    const bool withView = std::string(c.Switches).find("/V") != std::string::npos;
    if (RewritingExpected() && !c.WithoutHeaders) {
      WriteExpected(kFixtures + "/" + c.Fixture + "/" + c.Expected, run, withView);
      continue;
    }
    EXPECT_EQ(run.Console.substr(run.Console.find("\nConvert: ")),
              "\nConvert: " + kFixtures + "/" + c.Fixture + "/journal.txt -> out/\n" + c.Console);
    const std::string expected = kFixtures + "/" + c.Fixture + "/" + c.Expected;
    ExpectSameFolder(expected, run.Folder, c.WithoutHeaders);
    if (std::string(c.Switches).find("/V") == std::string::npos) continue;
    EXPECT_EQ(run.Log, testutil::ReadFile(expected + "-log.txt"));
    EXPECT_EQ(testutil::ReadFile(run.Folder + "/JournalView.txt"), testutil::ReadFile(expected + "-view.txt"));
  }
}

// The lines of a log, each without its line end.
std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(log.substr(at, end - at));
  }
  return lines;
}

// Runs into one destination never share an export folder: each gets a folder of its own (the
// next second's name when this second's is taken) whose files equal its journal's reference
// export; no temporary file stays, and the shared log keeps every line whole.
TEST(TableSets, RunsIntoOneDestinationNeverMix) {
  const std::string be = std::string(JNLCONV_BE_EXE) + " '" + kFixtures + "/belgium/journal.txt' out/ /Q /L";
  const std::string fr = std::string(JNLCONV_FR_EXE) + " '" + kFixtures + "/france/journal.txt' out/ /Q /L";
  auto loop = [](const std::string& command, int times) {
    return "for i in $(seq " + std::to_string(times) + "); do " + command + " || echo failed; done";
  };
  struct {
    const char* Name;
    std::string Script;
    int Belgian, French;
  } cases[] = {
      {"two runs started together", "(" + be + " || echo failed) & (" + fr + " || echo failed) & wait", 1, 1},
      {"one after the other", be + " && " + fr + " && " + be + " || echo failed", 2, 1},
      {"together with the journal view", "(" + be + " /V || echo failed) & (" + be + " /V || echo failed) & wait", 2, 0},
      {"a loop of twenty", loop(be, 20), 20, 0},
  };
  for (const auto& c : cases) {
    testutil::TempDir dir;
    testutil::tProgramRun run = testutil::Execute("cd '" + dir.Path() + "' && export LC_ALL=C && { " + c.Script + "; }");
    EXPECT_EQ(run.Output.find("failed"), std::string::npos) << c.Name << run.Output;
    EXPECT_EQ(run.Output.find("EXCEPTION"), std::string::npos) << c.Name << run.Output;
    int belgian = 0, french = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
      if (!entry.is_directory()) continue;
      const std::string folder = entry.path().string();
      const bool isFrench = testutil::ReadFile(folder + "/TableDef.txt").find("OVERFLOW") != std::string::npos;
      (isFrench ? french : belgian)++;
      SCOPED_TRACE(std::string(c.Name) + ": " + folder);
      ExpectSameFolder(kFixtures + (isFrench ? "/france/expected" : "/belgium/expected"), folder);
      const bool withView = testutil::Exists(folder + "/JournalView.txt");
      EXPECT_EQ(withView, std::string(c.Name).find("view") != std::string::npos);
      if (withView) {
        EXPECT_EQ(testutil::ReadFile(folder + "/JournalView.txt"), testutil::ReadFile(kFixtures + "/belgium/expected-view.txt"));
      }
    }
    EXPECT_EQ(belgian, c.Belgian) << c.Name;
    EXPECT_EQ(french, c.French) << c.Name;
    // Every line of the shared log is a whole line of one of the runs' logs.
    std::string known =
        testutil::ReadFile(kFixtures + "/belgium/expected-log.txt") + testutil::ReadFile(kFixtures + "/france/expected-log.txt");
    const std::vector<std::string> knownLines = LogLines(known);
    const std::string log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
    for (const std::string& line : LogLines(Normalised(log))) {
      EXPECT_NE(std::find(knownLines.begin(), knownLines.end(), line), knownLines.end()) << c.Name << ": " << line;
    }
    EXPECT_TRUE(log.ends_with("\r\n")) << c.Name;
  }
}

// Names taken by anything else are passed over: the run takes the next free second's name and
// leaves what it found as it was.
TEST(TableSets, TakenFolderNamesArePassedOver) {
  testutil::TempDir dir;
  fs::create_directories(dir.Path("out"));
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t <= now + 5; ++t) {
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", std::localtime(&t));
    testutil::WriteFile(dir.Path(std::string("out/") + name), "not a folder");
  }
  tExport run = Convert(dir, JNLCONV_BE_EXE, "belgium", "LC_ALL=C", "");
  ExpectSameFolder(kFixtures + "/belgium/expected", run.Folder);
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
    if (entry.is_regular_file() && entry.path().filename() != "ExportInfo.txt") {
      ++files;
      EXPECT_EQ(testutil::ReadFile(entry.path().string()), "not a folder");
    }
  }
  EXPECT_EQ(files, 6u);
}

// Date and time cells of raw block date-times around the first day: day number -1 (31.12.1979) has
// a date; only day number 0 has none.
TEST(TableSets, DatesBeforeTheFirstDay) {
  struct {
    const char* Raw;
    const char* Belgian;
    const char* French;
  } cases[] = {
      {"86400", "01.01.1980;", "19800101;"},
      {"-86399", ";23:59:59", ";23:59:59"},
      {"-86400", "31.12.1979;", "19791231;"},
      {"-108000", "31.12.1979;06:00:00", "19791231;06:00:00"},
      {"-200000", "30.12.1979;07:33:20", "19791230;07:33:20"},
  };
  for (const auto& c : cases) {
    for (const bool french : {false, true}) {
      testutil::TempDir dir;
      testutil::WriteFile(dir.Path("in.txt"), std::string("Blk: ID=1; EcrAddr=1; DateTime=") + c.Raw + "; RegEndDT=" + c.Raw +
                                                  "; EcrNr=1; SerNr=1; EcrName=A; HwID=1; FiscJnlType=8; SwVer=1\n");
      testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " + (french ? JNLCONV_FR_EXE : JNLCONV_BE_EXE) + " in.txt out/ /Q");
      std::string folder;
      for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
        if (entry.is_directory()) folder = entry.path().string();
      }
      const std::string table = testutil::ReadFile(folder + "/BlockInfo.csv");
      const std::string cells = french ? c.French : c.Belgian;
      // CREATE_DATE;CREATE_TIME;REG_START_DATE;REG_START_TIME;REG_END_DATE;REG_END_TIME
      EXPECT_NE(table.find("\r\n1;1;" + cells + ";;;" + cells + ";1;8;"), std::string::npos) << c.Raw << " " << french << "\n" << table;
    }
  }
}

// The evaluation clears only the work records that were marked since they were last cleared; the
// programs built to clear every record at every new entry give the same tables and journal views.
// The carry-over journal fills every group of records, by reading and by hand-over, right before
// the data start anew; the other journals convert every document class whole.
TEST(TableSets, ClearingShortcutMissesNothing) {
  struct {
    const char* Program;
    const char* ClearAll;
    const char* Fixture;
    const char* Switches;
  } cases[] = {
      {JNLCONV_BE_EXE, JNLCONV_BE_CLEAR_ALL_EXE, "belgium", "/L /V"},
      {JNLCONV_FR_EXE, JNLCONV_FR_CLEAR_ALL_EXE, "france", "/L /V"},
      {JNLCONV_BE_EXE, JNLCONV_BE_CLEAR_ALL_EXE, "ascii", "/S=1 /L /V"},
      {JNLCONV_FR_EXE, JNLCONV_FR_CLEAR_ALL_EXE, "belgium", "/T=+8 /V"},
      {JNLCONV_BE_EXE, JNLCONV_BE_CLEAR_ALL_EXE, "carry-over", "/L /V"},
      {JNLCONV_FR_EXE, JNLCONV_FR_CLEAR_ALL_EXE, "carry-over", "/T=+8 /L /V"},
  };
  for (const auto& c : cases) {
    testutil::TempDir shortcut, everything;
    tExport a = Convert(shortcut, c.Program, c.Fixture, "LC_ALL=C", c.Switches);
    tExport b = Convert(everything, c.ClearAll, c.Fixture, "LC_ALL=C", c.Switches);
    SCOPED_TRACE(std::string(c.Fixture) + " " + c.Switches);
    ExpectSameFolder(a.Folder, b.Folder);
    EXPECT_EQ(testutil::ReadFile(b.Folder + "/JournalView.txt"), testutil::ReadFile(a.Folder + "/JournalView.txt"));
    EXPECT_EQ(b.Log, a.Log);
  }
}

}  // namespace

namespace {

// A generated French journal (jnlgen --french: journal type 9) converts cleanly with JnlConvFR's
// default types, to the tables the same journal of type 8 gives with /T=+8, but for the blocks'
// journal type; in both inputs.
TEST(TableSets, FrenchJournalOfTypeNine) {
  for (const std::string format : {"", " --ascii"}) {
    SCOPED_TRACE(format);
    testutil::TempDir dir;
    auto convert = [&](const std::string& name, const std::string& options, const std::string& switches) {
      const std::string journal = dir.Path(name + ".txt");
      EXPECT_EQ(testutil::Execute("'" JNLGEN_EXE "' --seed 4 --size 300000" + format + options + " > '" + journal + "'").Code, 0);
      const testutil::tProgramRun run = testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " JNLCONV_FR_EXE " '" + journal + "' " +
                                                          name + "/ /Q /L" + switches + (format.empty() ? "" : " /S=1"));
      EXPECT_EQ(run.Code, 0) << run.Output;
      std::string folder;
      for (const auto& entry : fs::directory_iterator(dir.Path(name))) {
        if (entry.is_directory()) folder = entry.path().string();
      }
      return folder;
    };
    const std::string french = convert("fr", " --french", ""), belgian = convert("be", "", " /T=+8");
    const std::string log = testutil::ReadFile(dir.Path("fr/ExportInfo.txt"));
    for (const char* word : {"[ERROR]", "[WARNING]", "Unhandled"}) EXPECT_EQ(log.find(word), std::string::npos) << word;
    std::size_t tables = 0;
    for (const auto& entry : fs::directory_iterator(belgian)) {
      const std::string name = entry.path().filename().string();
      std::string expected = testutil::ReadFile(entry.path().string());
      if (name == "BlockInfo.csv") expected = std::regex_replace(expected, std::regex(";8;5"), ";9;5");  // FISC_JNL_TYPE, ECR_SER_NO
      EXPECT_EQ(testutil::ReadFile(french + "/" + name), expected) << name;
      ++tables;
    }
    EXPECT_GE(tables, 10u);
  }
}

}  // namespace
