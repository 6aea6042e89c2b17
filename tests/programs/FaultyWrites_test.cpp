// Every file is what the run says it is: a full disk, a short write, a file size limit, a reader
// that left or too few descriptors never leave a file under its final name that holds a byte the
// run did not write, a table that ends inside a row, or a report line that lists less than the
// folder holds; the export log and the run report are never written through a planted link.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "TestUtil.h"
#include "programs/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string Sha256Sum(const std::string& path) {
  const std::string sum = testutil::Execute("sha256sum '" + path + "'").Output;
  return sum.substr(0, sum.find(' '));
}

std::string OnlyFolder(const std::string& path) {
  if (!fs::is_directory(path)) return {};
  for (const auto& entry : fs::directory_iterator(path)) {
    if (entry.is_directory()) return entry.path().string() + "/";
  }
  return {};
}

std::vector<json> ReportLines(const std::string& path) {
  std::vector<json> lines;
  std::istringstream in(testutil::ReadFile(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(json::parse(line));
  }
  return lines;
}

// The report's list of files is the folder as it is: every file, by name, with its size and digest.
void ExpectListedAsTheyAre(const json& files, const std::string& folder, const std::string& name) {
  std::set<std::string> listed, present;
  for (const json& file : files) {
    const std::string path = folder + file["name"].get<std::string>();
    listed.insert(file["name"].get<std::string>());
    EXPECT_EQ(file["sha256"], Sha256Sum(path)) << name << " " << path;
    EXPECT_EQ(file["bytes"], fs::exists(path) ? fs::file_size(path) : 0) << name << " " << path;
  }
  for (const auto& entry : fs::directory_iterator(folder)) present.insert(entry.path().filename().string());
  EXPECT_EQ(listed, present) << name;
}

// A file under its final name holds only bytes the run wrote: it is the start of the file a run
// with room wrote, and a table or the view ends with a whole line.
void ExpectFinalFilesWhole(const std::string& folder, const std::string& referenceFolder, const std::string& name) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() == ".tmp") continue;
    const std::string bytes = testutil::ReadFile(entry.path().string());
    if (file == "INCOMPLETE.txt") {  // the failed run's own word, written last (on a full disk perhaps in part)
      EXPECT_TRUE(bytes.empty() || bytes.starts_with("This export is incomplete")) << name;
      continue;
    }
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << name << " " << file;
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << name << " " << file;
    if (file == "TableDef.txt") continue;  // it describes the tables that got rows, in the order they closed
    const std::string reference = testutil::ReadFile(referenceFolder + file);
    EXPECT_EQ(reference.substr(0, bytes.size()), bytes) << name << " " << file;
  }
}

// The disk fills at every point of a run with the journal view and the detailed log, on tmpfs and
// on ext4: a run completes with every file as a run with room writes it, or fails naming the full
// disk, and then every file under its final name is whole and the report lists what the folder holds.
TEST(FaultyWrites, FullDiskAtEveryPointOnRealFileSystems) {
  testutil::TempDir dir;
  ASSERT_EQ(testutil::Execute("'" JNLGEN_EXE "' --seed 11 --size 400000 > '" + dir.Path("j.txt") + "'").Code, 0);
  const std::string convert = "LC_ALL=C '" JNLCONV_BE_EXE "' '" + dir.Path("j.txt") + "' ";
  ASSERT_EQ(testutil::Execute("cd '" + dir.Path() + "' && " + convert + "ref/ /V /L /Q").Code, 0);
  const std::string referenceFolder = OnlyFolder(dir.Path("ref"));
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(referenceFolder)) total += entry.file_size();
  for (const std::string kind : {"tmpfs", "ext4"}) {
    testutil::tSmallDisk disk(kind, dir);
    if (!disk.Mounted()) {
      std::cout << "no " << kind << " file system can be mounted here: " << kind << " skipped\n";
      continue;
    }
    int failed = 0, completed = 0;
    for (std::uintmax_t free = 0; free <= total + 200000; free += total / 12) {
      fs::remove_all(disk.Path() + "/out");
      fs::remove(dir.Path("r.jsonl"));
      disk.LeaveFree(free);
      const std::string name = kind + " with " + std::to_string(free) + " bytes free";
      testutil::tProgramRun run =
          testutil::Execute("cd '" + disk.Path() + "' && " + convert + "out/ /V /L /Q /REPORT='" + dir.Path("r.jsonl") + "'");
      const std::string folder = OnlyFolder(disk.Path() + "/out");
      const std::vector<json> report = ReportLines(dir.Path("r.jsonl"));
      ASSERT_EQ(report.size(), 1u) << name;
      if (run.Code == 0) {
        ++completed;
        for (const auto& file : fs::directory_iterator(referenceFolder)) {
          EXPECT_EQ(testutil::ReadFile(folder + file.path().filename().string()), testutil::ReadFile(file.path().string())) << name;
        }
        continue;
      }
      ++failed;
      EXPECT_EQ(run.Code, 1) << name << run.Output;
      // (with no room for a folder, the destination cannot be created)
      EXPECT_TRUE(run.Output.find("No space left on device") != std::string::npos ||
                  run.Output.find("Error creating destination directory") != std::string::npos)
          << name << run.Output;
      if (folder.empty()) continue;
      ExpectFinalFilesWhole(folder, referenceFolder, name);
      ExpectListedAsTheyAre(report[0]["files"], folder, name);
    }
    EXPECT_GT(failed, 3) << kind;
    EXPECT_GT(completed, 0) << kind;
  }
}

// A write accepted short and then failing (as the system does on a full disk) for each kind of
// file: the file keeps its temporary name and exactly the bytes accepted, never a zero padding;
// the report lists it as it is; the tables closed whole keep their names.
TEST(FaultyWrites, ShortWritesNeverLookWhole) {
  testutil::TempDir dir;
  ASSERT_EQ(testutil::Execute("'" JNLGEN_EXE "' --seed 3 --size 1500000 > '" + dir.Path("j.txt") + "'").Code, 0);
  ASSERT_EQ(testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' j.txt ref/ /V /Q").Code, 0);
  const std::string referenceFolder = OnlyFolder(dir.Path("ref"));
  struct {
    const char* File;  // the name the fault is set on
    std::int64_t Limit;
    const char* Left;  // the file that must keep its temporary name
  } cases[] = {
      {"TransactHead.csv.tmp", 100000, "TransactHead.csv.tmp"},
      {"TransactDetail.csv.tmp", 70000, "TransactDetail.csv.tmp"},
      {"JournalView.txt.tmp", 150000, "JournalView.txt.tmp"},
      {"TableDef.txt.tmp", 700, "TableDef.txt.tmp"},
  };
  for (const auto& c : cases) {
    testutil::TempDir run;
    const std::string fault = "JNLCONV_TEST_WRITE_FAULT=" + std::string(c.File) + ":" + std::to_string(c.Limit) + " ";
    testutil::tProgramRun result = testutil::Execute("cd '" + run.Path() + "' && " + fault + "LC_ALL=C '" JNLCONV_BE_EXE "' '" +
                                                     dir.Path("j.txt") + "' out/ /V /Q /REPORT=r.jsonl");
    EXPECT_EQ(result.Code, 1) << c.File;
    EXPECT_TRUE(std::regex_search(result.Output, std::regex(R"(\[EXCEPTION\]: .*No space left on device.*)" + std::string(c.File))) ||
                std::regex_search(result.Output, std::regex(R"(\[EXCEPTION\]: .*)" + std::string(c.File) + ".*No space left on device")))
        << c.File << result.Output;
    const std::string folder = OnlyFolder(run.Path("out"));
    ASSERT_TRUE(fs::exists(folder + c.Left)) << c.File;
    EXPECT_LE(fs::file_size(folder + c.Left), static_cast<std::uintmax_t>(c.Limit)) << c.File;
    EXPECT_FALSE(fs::exists(folder + std::string(c.Left).substr(0, std::string(c.Left).size() - 4))) << c.File;
    for (const auto& entry : fs::directory_iterator(folder)) {  // every other file was closed whole and named
      if (entry.path().extension() == ".tmp") {
        EXPECT_EQ(entry.path().filename(), c.Left) << c.File;
      }
    }
    ExpectFinalFilesWhole(folder, referenceFolder, c.File);
    const std::vector<json> report = ReportLines(run.Path("r.jsonl"));
    ASSERT_EQ(report.size(), 1u) << c.File;
    ExpectListedAsTheyAre(report[0]["files"], folder, c.File);
  }
}

// Lines torn by a run that failed or was killed, in the report and in the log: the next run's lines
// start whole, and every line of the report but the fragment is JSON.
TEST(FaultyWrites, TornLinesAreEndedBeforeTheNextRun) {
  testutil::TempDir dir;
  fs::create_directories(dir.Path("out"));
  testutil::WriteFile(dir.Path("r.jsonl"), "{\"program\":\"JnlConvBE\",\"inp");
  testutil::WriteFile(dir.Path("out/ExportInfo.txt"), "> ===== 12.05.2016  14:03:09  [Korvel\r\n  Input: x.tx");
  const std::string journal = std::string(JNLCONV_EXAMPLES) + "/receipts.txt";
  ASSERT_EQ(testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' '" + journal + "' out/ /Q /REPORT=r.jsonl").Code,
            0);
  std::istringstream report(testutil::ReadFile(dir.Path("r.jsonl")));
  std::string line;
  ASSERT_TRUE(std::getline(report, line));
  EXPECT_EQ(line, "{\"program\":\"JnlConvBE\",\"inp");
  ASSERT_TRUE(std::getline(report, line));
  EXPECT_EQ(json::parse(line)["outcome"], "completed");
  EXPECT_FALSE(std::getline(report, line));
  const std::string log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
  EXPECT_TRUE(log.starts_with("> ===== 12.05.2016  14:03:09  [Korvel\r\n  Input: x.tx\r\n> ===== ")) << log.substr(0, 120);
}

// Limits and signals end the run like a write error: the message, the summary and the report line;
// and a run started with its standard descriptors closed writes no console line into its files.
TEST(FaultyWrites, LimitsAndSignalsEndTheRunInOrder) {
  const std::string journal = std::string(JNLCONV_FIXTURES) + "/belgium/journal.txt";
  struct {
    const char* Name;
    std::string Script;   // run in the test's folder; JNL is the journal, PROG the program
    const char* Console;  // what the console shows, as a regular expression
    const char* Failure;  // the report's failure message, as a regular expression
  } cases[] = {
    {"a file size limit", "ulimit -f 4; \"$PROG\" \"$JNL\" out/ /V /REPORT=r.jsonl", R"(File too large)", R"(File too large)"},
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // (the sanitizers' runtime needs descriptors of its own: their builds leave this case out)
    {"too few descriptors", "ulimit -n 6; \"$PROG\" \"$JNL\" out/ /REPORT=r.jsonl", R"(Too many open files)", R"(Too many open files)"},
#endif
    {"a report FIFO whose reader left",
     "mkfifo r.fifo in.fifo; \"$PROG\" in.fifo out/ /REPORT=r.fifo & exec 3<r.fifo; exec 3<&-; cat \"$JNL\" > in.fifo; wait $!; "
     "echo \"exit $?\"",
     R"(!! Error: Run report: "r\.fifo" Code: 32 \(Broken pipe\)[\s\S]*exit 1)", nullptr},
  };
  for (const auto& c : cases) {
    testutil::TempDir dir;
    testutil::WriteFile(dir.Path("run.sh"), c.Script + "\n");
    testutil::tProgramRun run =
        testutil::Execute("cd '" + dir.Path() + "' && JNL='" + journal + "' PROG='" JNLCONV_BE_EXE "' LC_ALL=C bash run.sh");
    if (!c.Failure) {
      EXPECT_TRUE(std::regex_search(run.Output, std::regex(c.Console))) << c.Name << "\n" << run.Output;
      continue;
    }
    EXPECT_EQ(run.Code, 1) << c.Name << run.Output;
    EXPECT_TRUE(std::regex_search(run.Output, std::regex(std::string(R"(JnlConvBE \[EXCEPTION\]: .*)") + c.Console)))
        << c.Name << run.Output;
    EXPECT_NE(run.Output.find("Export log:"), std::string::npos) << c.Name << run.Output;
    const std::vector<json> report = ReportLines(dir.Path("r.jsonl"));
    ASSERT_EQ(report.size(), 1u) << c.Name;
    EXPECT_EQ(report[0]["outcome"], "failed") << c.Name;
    EXPECT_TRUE(std::regex_search(report[0]["failure"]["message"].get<std::string>(), std::regex(c.Failure))) << c.Name;
    const std::string folder = OnlyFolder(dir.Path("out"));
    if (!folder.empty()) ExpectListedAsTheyAre(report[0]["files"], folder, c.Name);
  }
  // Standard output and error closed: the report holds its one line and no console line.
  testutil::TempDir dir;
  testutil::Execute("cd '" + dir.Path() + "' && (LC_ALL=C '" JNLCONV_BE_EXE "' '" + journal + "' out/ /REPORT=r.jsonl >&- 2>&-)");
  testutil::Execute("cd '" + dir.Path() + "' && (LC_ALL=C '" JNLCONV_BE_EXE "' missing.txt out/ /REPORT=r.jsonl >&- 2>&- <&-)");
  const std::string text = testutil::ReadFile(dir.Path("r.jsonl"));
  EXPECT_EQ(text.find("Korvel"), std::string::npos) << text;
  const std::vector<json> lines = ReportLines(dir.Path("r.jsonl"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["outcome"], "completed");
  EXPECT_EQ(lines[1]["outcome"], "failed");
}

// Inputs that never end or stall: a run with a report stops at its failure and reads no further,
// and its input has no digest.
TEST(FaultyWrites, ReportedRunsReadNoFurtherThanTheyConvert) {
  testutil::TempDir dir;
  const std::string script =
      "mkfifo stall.fifo; (printf 'Xyz: 1\\n'; sleep 20) > stall.fifo & feeder=$!\n"
      "timeout 10 \"$PROG\" /dev/zero out/ /Q /REPORT=r.jsonl; echo \"zero $?\"\n"
      "start=$(date +%s); timeout 10 \"$PROG\" stall.fifo out/ /Q /REPORT=r.jsonl; echo \"stall $? $(( $(date +%s) - start ))\"\n"
      "kill $feeder\n";
  testutil::WriteFile(dir.Path("run.sh"), script);
  testutil::tProgramRun run = testutil::Execute("cd '" + dir.Path() + "' && PROG='" JNLCONV_BE_EXE "' LC_ALL=C bash run.sh");
  EXPECT_NE(run.Output.find("zero 1\n"), std::string::npos) << run.Output;
  EXPECT_TRUE(std::regex_search(run.Output, std::regex(R"(stall 1 [0-4]\n)"))) << run.Output;
  const std::vector<json> lines = ReportLines(dir.Path("r.jsonl"));
  ASSERT_EQ(lines.size(), 2u);
  for (const json& line : lines) {
    EXPECT_EQ(line["outcome"], "failed");
    EXPECT_EQ(line["input"]["sha256"], nullptr);
    EXPECT_EQ(line["input"]["sha256_reason"], "the run stopped before the end of the input");
  }
}

// The export log and the run report are never written through a link that someone planted in a
// shared destination, nor into anything but a plain file or a FIFO: the run is refused with exit
// code 2 before anything is written, and the link's target stays as it was (or missing).
TEST(FaultyWrites, PlantedLinksAreRefused) {
  const std::string journal = std::string(JNLCONV_EXAMPLES) + "/receipts.txt";
  struct {
    const char* Name;
    const char* Plant;   // the planted path, in the test's folder
    const char* Target;  // what it points to (empty: a folder is planted)
    const char* Message;
  } cases[] = {
      {"a log link", "out/ExportInfo.txt", "victim.txt", R"(the export log "out/ExportInfo.txt" is a link or not a plain file \(2\))"},
      {"a dangling log link", "out/ExportInfo.txt", "missing.txt", R"(the export log "out/ExportInfo.txt" is a link or not a plain file)"},
      {"a report link", "r.jsonl", "victim.txt", R"(the run report "r.jsonl" is a link or not a plain file)"},
      {"a dangling report link", "r.jsonl", "missing.txt", R"(the run report "r.jsonl" is a link or not a plain file)"},
      {"a log that is a folder", "out/ExportInfo.txt", "", R"(the export log "out/ExportInfo.txt" is a link or not a plain file)"},
  };
  for (const auto& c : cases) {
    testutil::TempDir dir;
    fs::create_directories(dir.Path("out"));
    testutil::WriteFile(dir.Path("victim.txt"), "the operator's file\n");
    if (*c.Target) {
      fs::create_symlink(dir.Path(c.Target), dir.Path(c.Plant));
    } else {
      fs::create_directories(dir.Path(c.Plant));
    }
    testutil::tProgramRun run =
        testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' '" + journal + "' out/ /Q /REPORT=r.jsonl");
    EXPECT_EQ(run.Code, 2) << c.Name << run.Output;
    EXPECT_TRUE(std::regex_search(run.Output, std::regex(c.Message))) << c.Name << run.Output;
    EXPECT_EQ(testutil::ReadFile(dir.Path("victim.txt")), "the operator's file\n") << c.Name;
    EXPECT_FALSE(fs::exists(dir.Path("missing.txt"))) << c.Name;
    EXPECT_EQ(OnlyFolder(dir.Path("out")), *c.Target ? "" : dir.Path(c.Plant) + "/") << c.Name;
  }
}

// No file of the export folder gets its final name before every file of it is closed (the journal
// view included), so that a folder without ".tmp" files is complete, also when the run is killed.
TEST(FaultyWrites, NoFinalNameBeforeEveryFileIsClosed) {
  testutil::TempDir dir;
  if (testutil::Execute("command -v strace").Code != 0) GTEST_SKIP() << "strace is missing";
  const std::string journal = std::string(JNLCONV_FIXTURES) + "/belgium/journal.txt";
  // (LeakSanitizer cannot run under strace: a sanitizer build's leak check is off for this run)
  ASSERT_EQ(
      testutil::Execute("cd '" + dir.Path() +
                        "' && ASAN_OPTIONS=detect_leaks=0 LC_ALL=C strace -f -o trace.txt -e trace=openat,close,link,rename,renameat2 '" +
                        JNLCONV_BE_EXE + "' '" + journal + "' out/ /V /Q")
          .Code,
      0);
  std::istringstream trace(testutil::ReadFile(dir.Path("trace.txt")));
  std::set<std::string> open;  // descriptors of files with temporary names
  std::size_t line = 0, lastClose = 0, firstName = 0, named = 0, temporaries = 0;
  const std::regex opened(R"(openat\(.*\.tmp".*\) = (\d+))"), closed(R"(close\((\d+)\))"), link(R"((link|rename\w*)\(.*\.tmp")");
  for (std::string text; std::getline(trace, text); ++line) {
    std::smatch m;
    if (std::regex_search(text, m, opened)) {
      open.insert(m[1]), ++temporaries;
    } else if (std::regex_search(text, m, closed) && open.erase(m[1])) {
      lastClose = line;
    } else if (std::regex_search(text, m, link)) {
      if (named++ == 0) firstName = line;
    }
  }
  EXPECT_GT(temporaries, 8u);  // the tables, TableDef.txt and the journal view
  EXPECT_GT(named, 6u);
  EXPECT_GT(firstName, lastClose) << testutil::ReadFile(dir.Path("trace.txt"));
  EXPECT_TRUE(fs::exists(OnlyFolder(dir.Path("out")) + "JournalView.txt"));
}

}  // namespace
