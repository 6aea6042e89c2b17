// Both table sets end to end: the fixture journals through JnlConvBE and JnlConvFR, compared file
// by file with the expected export folders checked in beside them.
#include <gtest/gtest.h>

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

// Converts a fixture journal in a fresh folder, with the given environment and switches.
tExport Convert(const testutil::TempDir& dir, const std::string& program, const std::string& fixture,
                const std::string& environment, const std::string& switches) {
  const std::string command = "cd '" + dir.Path() + "' && " + environment + " " + program + " '" + kFixtures + "/" +
                              fixture + "/journal.txt' out/ /Q " + switches;
  tExport result;
  result.Console = testutil::Execute(command).Output;
  for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
    if (entry.is_directory()) result.Folder = entry.path().string();
  }
  std::string log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
  log = std::regex_replace(log, std::regex(R"(\d\d\.\d\d\.\d{4}  \d\d:\d\d:\d\d)"), "DATE  TIME");
  result.Log = std::regex_replace(log, std::regex(R"(Elapsed time: +\d\d:\d\d:\d\d)"), "Elapsed time: T");
  return result;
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

TEST(BelgianTableSet, FixtureJournal) {
  testutil::TempDir dir;
  tExport run = Convert(dir, JNLCONV_BE_EXE, "belgium", "LC_ALL=C", "/L /V");
  EXPECT_EQ(run.Console, "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n\nConvert: " + kFixtures +
                             "/belgium/journal.txt -> out/\n");
  ExpectSameFolder(kFixtures + "/belgium/expected", run.Folder);
  EXPECT_EQ(run.Log, testutil::ReadFile(kFixtures + "/belgium/expected-log.txt"));
  EXPECT_EQ(testutil::ReadFile(run.Folder + "/JournalView.txt"), testutil::ReadFile(kFixtures + "/belgium/expected-view.txt"));
}

TEST(BelgianTableSet, WithoutColumnHeaders) {
  testutil::TempDir dir;
  tExport run = Convert(dir, JNLCONV_BE_EXE, "belgium", "LC_ALL=C", "/CH=OFF");
  ExpectSameFolder(kFixtures + "/belgium/expected", run.Folder, true);
}

// Under a Belgian locale amounts take a decimal comma and "." groups; dates keep their fixed form.
TEST(BelgianTableSet, BelgianRegionalSettings) {
  const std::string locales = JNLCONV_LOCALES;
  if (!fs::exists(locales + "/fr_BE.ISO-8859-1")) GTEST_SKIP() << "no fr_BE.ISO-8859-1 locale in " << locales;
  testutil::TempDir dir;
  tExport run = Convert(dir, JNLCONV_BE_EXE, "belgium", "LOCPATH='" + locales + "' LC_ALL=fr_BE.ISO-8859-1", "");
  ExpectSameFolder(kFixtures + "/belgium/expected-fr_BE", run.Folder);
}

// A second export into the same folder fails at its first rename; the tables of the first export
// stay as they were ("TableDef.txt" is appended to before the tables are renamed).
TEST(BelgianTableSet, SecondExportIntoTheSameFolder) {
  testutil::TempDir dir;
  tExport first = Convert(dir, JNLCONV_BE_EXE, "belgium", "LC_ALL=C", "");
  const std::string folderName = fs::path(first.Folder).filename().string();
  // Occupy the export folders of the next seconds with the first export's tables.
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t <= now + 5; ++t) {
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", std::localtime(&t));
    if (name != folderName) fs::copy(first.Folder, dir.Path(std::string("out/") + name));
  }
  testutil::tProgramRun second = testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " + JNLCONV_BE_EXE + " '" +
                                                   kFixtures + "/belgium/journal.txt' out/ /Q");
  EXPECT_TRUE(std::regex_search(second.Output, std::regex("JnlConvBE \\[EXCEPTION\\]: Error renaming file \".*/"
                                                          "BlockInfo.csv.tmp\" to \".*/BlockInfo.csv\"\n$")))
      << second.Output;
  for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
    if (!entry.is_directory()) continue;
    for (const std::string& name : FileNames(kFixtures + "/belgium/expected")) {
      if (!name.ends_with(".csv")) continue;
      EXPECT_EQ(testutil::ReadFile(entry.path().string() + "/" + name),
                testutil::ReadFile(kFixtures + "/belgium/expected/" + name))
          << entry.path() << " " << name;
    }
  }
}

TEST(FrenchTableSet, FixtureJournal) {
  testutil::TempDir dir;
  tExport run = Convert(dir, JNLCONV_FR_EXE, "france", "LC_ALL=C", "/L /V");
  ExpectSameFolder(kFixtures + "/france/expected", run.Folder);
  EXPECT_EQ(run.Log, testutil::ReadFile(kFixtures + "/france/expected-log.txt"));
  EXPECT_EQ(testutil::ReadFile(run.Folder + "/JournalView.txt"), testutil::ReadFile(kFixtures + "/france/expected-view.txt"));
}

// General amounts take the decimal comma without groups; amounts keep their groups.
TEST(FrenchTableSet, RegionalSettings) {
  const std::string locales = JNLCONV_LOCALES;
  if (!fs::exists(locales + "/fr_BE.ISO-8859-1")) GTEST_SKIP() << "no fr_BE.ISO-8859-1 locale in " << locales;
  testutil::TempDir dir;
  tExport run = Convert(dir, JNLCONV_FR_EXE, "france", "LOCPATH='" + locales + "' LC_ALL=fr_BE.ISO-8859-1", "");
  ExpectSameFolder(kFixtures + "/france/expected-fr_BE", run.Folder);
}

// The Belgian journal is of journal type 8, which JnlConvFR takes only when told to.
TEST(FrenchTableSet, AcceptsOnlyFrenchJournalsByDefault) {
  testutil::TempDir dir;
  tExport run = Convert(dir, JNLCONV_FR_EXE, "belgium", "LC_ALL=C", "");
  EXPECT_EQ(FileNames(run.Folder), (std::vector<std::string>{"BlockInfo.csv", "TableDef.txt"}));
}

}  // namespace
