// The run report: one valid JSON line per run, whatever the run's end, whose every field agrees
// with the run: the digests with an independent digest of the files, the rows with the tables,
// the counts with the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "TestUtil.h"
#include "programs/RunProgram.h"
#include "programs/RunReport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kReceipts = std::string(JNLCONV_EXAMPLES) + "/receipts.txt";

testutil::tProgramRun Convert(const testutil::TempDir& dir, const std::string& arguments) {
  return testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C '" JNLCONV_BE_EXE "' " + arguments);
}

// Every line of the report, parsed; parsing fails on a torn line and on bytes that are not UTF-8.
std::vector<json> ReportLines(const std::string& path) {
  std::vector<json> lines;
  std::istringstream in(testutil::ReadFile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}
// (a line end that a run added to a line it took for torn would show as an empty line, which
// ReportLines refuses: the runs wait for a line in flight, so none may appear)

// The digest as sha256sum tells it.
std::string Sha256Sum(const std::string& path) {
  const std::string out = testutil::Execute("sha256sum '" + path + "'").Output;
  return out.substr(0, out.find(' '));
}

std::int64_t LineCount(const std::string& path) {
  const std::string text = testutil::ReadFile(path);
  return static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n'));
}

// The report's files are the folder's files, each with its size, digest and data rows.
void ExpectFilesOf(const json& files, const std::string& folder) {
  std::set<std::string> listed;
  for (const json& file : files) {
    const std::string path = folder + file["name"].get<std::string>();
    listed.insert(file["name"].get<std::string>());
    EXPECT_EQ(file["bytes"], static_cast<std::int64_t>(fs::file_size(path))) << path;
    EXPECT_EQ(file["sha256"], Sha256Sum(path)) << path;
    if (path.ends_with(".csv")) {
      EXPECT_EQ(file["rows"], LineCount(path) - 1) << path;  // the column headers are no data row
    } else {
      EXPECT_FALSE(file.contains("rows")) << path;
    }
  }
  std::set<std::string> present;
  for (const auto& entry : fs::directory_iterator(folder)) present.insert(entry.path().filename().string());
  EXPECT_EQ(listed, present);
}

TEST(RunReport, CompletedRunAgreesWithItsFiles) {
  testutil::TempDir dir;
  ASSERT_EQ(Convert(dir, "'" + kReceipts + "' out/ /Q /L /V /REPORT=r.jsonl").Code, 0);
  const std::vector<json> lines = ReportLines(dir.Path("r.jsonl"));
  ASSERT_EQ(lines.size(), 1u);
  const json& r = lines[0];
  EXPECT_EQ(r["program"], "JnlConvBE");
  EXPECT_EQ(r["version"], "1.2.1.2");
  EXPECT_EQ(
      r["input"],
      json({{"path", kReceipts}, {"absolute_path", kReceipts}, {"size", fs::file_size(kReceipts)}, {"sha256", Sha256Sum(kReceipts)}}));
  EXPECT_EQ(r["switches"], json({"/Q", "/L", "/V", "/REPORT=r.jsonl"}));
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  EXPECT_TRUE(std::regex_match(r["started"].get<std::string>(), iso)) << r["started"];
  EXPECT_LE(r["started"].get<std::string>(), r["ended"].get<std::string>());
  EXPECT_GE(r["seconds"].get<double>(), 0.0);
  EXPECT_EQ(r["outcome"], "completed");
  EXPECT_EQ(r["exit_code"], 0);
  EXPECT_EQ(r["failure"], nullptr);
  EXPECT_EQ(r["log"], json::parse(R"({"file": "out/ExportInfo.txt", "errors": 0, "warnings": 0, "hints": 0,
                                      "counted": ["errors", "warnings", "hints"]})"));
  EXPECT_EQ(r["blocks"], json::parse(R"({"read": 1, "verified": 0, "failed": 0, "without_digest": 1, "repeated_withheld": 0})"));
  EXPECT_EQ(r["entries"], json::parse(R"({"converted": {"8": 1}, "not_accepted": {}})"));
  const std::string folder = dir.Path(r["export_folder"].get<std::string>());
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  ExpectFilesOf(r["files"], folder);
  EXPECT_NE(testutil::ReadFile(dir.Path("out/ExportInfo.txt")).find("  Export folder: " + r["export_folder"].get<std::string>() + "\r\n"),
            std::string::npos);
}

// Data errors with and without /STRICT, a failed read, a journal line the reader does not know, a
// refused switch: one line each, with the outcome, the exit code and what went wrong.
TEST(RunReport, EveryEndIsReported) {
  testutil::TempDir dir;
  const std::string receipts = testutil::ReadFile(kReceipts);
  testutil::WriteFile(dir.Path("cut.txt"), receipts.substr(0, receipts.rfind("EoE")));
  testutil::WriteFile(dir.Path("unknown.txt"), receipts + "Xyz: 1\n");
  fs::create_directory(dir.Path("folder.txt"));
  struct {
    std::string Arguments;
    int Code;
    json Expected;  // the fields checked
  } cases[] = {
      {"cut.txt out/ /Q",
       0,
       {{"outcome", "completed"},
        {"exit_code", 0},
        {"failure", nullptr},
        {"entries", {{"converted", json::object()}, {"not_accepted", json::object()}}}}},
      {"cut.txt out/ /Q /STRICT /T=-8",
       3,
       {{"outcome", "completed"}, {"exit_code", 3}, {"entries", {{"converted", json::object()}, {"not_accepted", {{"8", 1}}}}}}},
      {"folder.txt out/ /Q",
       1,
       {{"outcome", "failed"},
        {"exit_code", 1},
        {"failure",
         {{"message", "tKrFiscalDataSourceTextFile.ReadLine: Read error 21 (Is a directory); File: folder.txt"},
          {"input_line", nullptr}}}}},
      {"unknown.txt out/ /Q",
       1,
       {{"outcome", "failed"},
        {"failure", {{"message", "[tFiscalDataParserNative] TillFiscalStream error #2"}, {"input_line", 31}}},
        {"entries", {{"converted", {{"8", 1}}}, {"not_accepted", json::object()}}}}},
      {"'" + kReceipts + "' out/ --frobnicate /Q",
       2,
       {{"outcome", "refused"},
        {"input", nullptr},
        {"failure", {{"message", "unknown switch \"--frobnicate\""}, {"input_line", nullptr}}}}},
  };
  for (const auto& c : cases) {
    fs::remove(dir.Path("r.jsonl"));
    EXPECT_EQ(Convert(dir, c.Arguments + " /REPORT=r.jsonl").Code, c.Code) << c.Arguments;
    const std::vector<json> lines = ReportLines(dir.Path("r.jsonl"));
    ASSERT_EQ(lines.size(), 1u) << c.Arguments;
    for (const auto& [key, value] : c.Expected.items()) EXPECT_EQ(lines[0][key], value) << c.Arguments << ": " << key;
    if (lines[0]["outcome"] == "refused") {
      EXPECT_FALSE(lines[0].contains("files"));
      continue;
    }
    // The log's error count; an input the run did not read to its end is not read further for
    // its digest, which is missing with the reason.
    // (the cut journal whose one entry is of a type not accepted is cut and converts nothing: two)
    EXPECT_EQ(lines[0]["log"]["errors"], c.Arguments.find("/T=-8") != std::string::npos ? 2 : 1) << c.Arguments;
    if (c.Arguments.starts_with("unknown") || c.Arguments.starts_with("folder")) {
      EXPECT_EQ(lines[0]["input"]["sha256"], nullptr) << c.Arguments;
      EXPECT_EQ(lines[0]["input"]["sha256_reason"], "the run stopped before the end of the input") << c.Arguments;
    }
    if (!lines[0]["export_folder"].is_null()) ExpectFilesOf(lines[0]["files"], dir.Path(lines[0]["export_folder"].get<std::string>()));
  }
}

// Twenty runs at once share one report: twenty whole lines, one per export folder.
TEST(RunReport, ConcurrentRunsShareOneReport) {
  testutil::TempDir dir;
  std::string script =
      "for i in $(seq 20); do LC_ALL=C '" JNLCONV_BE_EXE "' '" + kReceipts + "' out/ /Q /V /REPORT=r.jsonl >/dev/null & done; wait";
  ASSERT_EQ(testutil::Execute("cd '" + dir.Path() + "' && " + script).Code, 0);
  const std::vector<json> lines = ReportLines(dir.Path("r.jsonl"));
  ASSERT_EQ(lines.size(), 20u);
  std::set<std::string> folders;
  for (const json& line : lines) {
    EXPECT_EQ(line["outcome"], "completed");
    folders.insert(line["export_folder"].get<std::string>());
  }
  EXPECT_EQ(folders.size(), 20u);
}

// A path and a journal in Windows-1252 still give valid UTF-8: the bytes are read in that code page.
TEST(RunReport, ForeignBytesBecomeUtf8) {
  testutil::TempDir dir;
  std::string journal = testutil::ReadFile(kReceipts);
  journal.replace(journal.find("EcrName=Bar 1"), 13, "EcrName=Caf\xE9 \x80");
  testutil::WriteFile(dir.Path("caf\xE9.txt"), journal + "Xyz: \xE9\n");
  EXPECT_EQ(Convert(dir, "'caf\xE9.txt' 'd\xE9st/' /Q /REPORT=r.jsonl").Code, 1);
  const std::vector<json> lines = ReportLines(dir.Path("r.jsonl"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["input"]["path"], "caf\u00e9.txt");
  EXPECT_EQ(lines[0]["log"]["file"], "d\u00e9st/ExportInfo.txt");
  EXPECT_EQ(lines[0]["export_folder"].get<std::string>().substr(0, 6), "d\u00e9st/");
}

TEST(RunReport, IsoTimes) {
  struct {
    std::int64_t Milliseconds;
    const char* Text;
  } cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {1781493542125, "2026-06-15T03:19:02.125Z"},
      {951782400999, "2000-02-29T00:00:00.999Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(IsoUtcTime(c.Milliseconds), c.Text);
}

}  // namespace

namespace {

// The run's warnings and errors in its report line match the log line by line (level and text),
// each with the input line and the block it was raised in: a sequence gap, warnings of a detailed
// log, a type not accepted, and the failure that stopped the run.
TEST(RunReport, MessagesMatchTheLogLineByLine) {
  testutil::TempDir dir;
  const std::string block =
      "Hdr: 1=1; 10=0; 100=0; 101=0\nBlk: ID=%; EcrAddr=1; DateTime=0; RegEndDT=0; EcrNr=5; SerNr=1; EcrName=A; "
      "HwID=1; FiscJnlType=8; SwVer=1\n";
  auto blockOf = [&block](int id) { return std::regex_replace(block, std::regex("%"), std::to_string(id)); };
  const std::string receipt =
      "Jnl: Type=8; Ver=1; VerMin=0; Codepage=1252\nVer: 1=1\n( Cmd: R=1002\n( Cmd: H=1\nFld: 1=TI: 1.1.2016/10:00\n"
      "Fld: 5=BCDF: 5\nFld: 9=INT: %\n) )\nEoE\n";
  auto receiptOf = [&receipt](int seq) { return std::regex_replace(receipt, std::regex("%"), std::to_string(seq)); };
  testutil::WriteFile(dir.Path("j.txt"), blockOf(1) + receiptOf(1) + blockOf(2) + receiptOf(2) + receiptOf(4) +
                                             "Jnl: Type=9; Ver=1; VerMin=0; Codepage=1252\nEoE\n" + blockOf(5) + "Xyz: 1\n");
  EXPECT_EQ(Convert(dir, "j.txt out/ /Q /L /REPORT=r.jsonl").Code, 1);
  const json report = ReportLines(dir.Path("r.jsonl")).at(0);
  std::vector<std::pair<std::string, std::string>> logged;  // level and text, as the log has them
  std::istringstream log(testutil::ReadFile(dir.Path("out/ExportInfo.txt")));
  const std::regex marked(R"(^ *(.*) \[(ERROR|WARNING)\]\r$)");
  for (std::string line; std::getline(log, line);) {
    std::smatch m;
    if (std::regex_match(line, m, marked) && !m[1].str().starts_with("Errors:") && !m[1].str().starts_with("Warnings:")) {
      logged.emplace_back(m[2] == "ERROR" ? "error" : "warning", m[1]);
    }
  }
  ASSERT_EQ(report["messages"].size(), logged.size()) << report["messages"].dump(1);
  ASSERT_GE(logged.size(), 4u) << testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
  for (std::size_t i = 0; i < logged.size(); ++i) {
    EXPECT_EQ(report["messages"][i]["level"], logged[i].first) << i;
    EXPECT_EQ(report["messages"][i]["text"], logged[i].second) << i;
  }
  const auto find = [&report](const std::string& start) {
    for (const json& m : report["messages"]) {
      if (m["text"].get<std::string>().starts_with(start)) return m;
    }
    return json();
  };
  EXPECT_EQ(find("=> Sequence number not consecutive"),
            json({{"level", "error"}, {"text", "=> Sequence number not consecutive (Trans.): 2/4"}, {"input_line", 31}, {"block_id", 2}}));
  EXPECT_EQ(find("=> Warning: Unexpected fiscal type")["input_line"], 32);
  EXPECT_EQ(find("=> Warning: Block number not consecutive: 5/2!")["block_id"], 5);
  EXPECT_EQ(find("[tFiscalDataParserNative]")["input_line"], 36);
  EXPECT_EQ(find("[tFiscalDataParserNative]")["block_id"], 5);
  EXPECT_EQ(report["messages_left_out"], 0);
}

// The regional settings that wrote the tables are in the report: the locale as resolved, its
// separators, grouping and patterns, and whether the C settings stood in for a missing locale.
TEST(RunReport, RegionalSettingsAreNamed) {
  testutil::TempDir dir;
  const std::string locales = JNLCONV_LOCALES;
  struct {
    std::string Environment;
    json Expected;  // some fields
  } cases[] = {
      {"LC_ALL=C", {{"locale", "C"}, {"decimal_separator", "."}, {"grouping_separator", nullptr}, {"c_settings_stood_in", false}}},
      {"LOCPATH='" + locales + "' LC_ALL=fr_BE.ISO-8859-1",
       {{"locale", "fr_BE.ISO-8859-1"}, {"decimal_separator", ","}, {"grouping_separator", "."}, {"grouping", {3, 3, 3}}}},
      {"LOCPATH='" + locales + "' LC_ALL=fr_FR.ISO-8859-1", {{"locale", "fr_FR.ISO-8859-1"}, {"decimal_separator", ","}}},
      {"LOCPATH='" + locales + "' LC_ALL=en_US.UTF-8",
       {{"locale", "en_US.UTF-8"}, {"decimal_separator", "."}, {"grouping_separator", ","}, {"long_time", "hh\":\"nn\":\"ss\" \"AMPM"}}},
      {"ASAN_OPTIONS=detect_leaks=0 LOCPATH='" + dir.Path() + "' LC_ALL=xx_YY.UTF-8",
       {{"locale", "C"}, {"c_settings_stood_in", true}, {"unloadable_locale", "xx_YY.UTF-8"}}},
  };
  for (const auto& c : cases) {
    const std::string name = c.Environment.substr(c.Environment.find("LC_ALL=") + 7);
    if (c.Environment.find(locales) != std::string::npos && !fs::exists(locales + "/" + name)) continue;  // not built here
    fs::remove(dir.Path("r.jsonl"));
    testutil::Execute("cd '" + dir.Path() + "' && " + c.Environment + " '" JNLCONV_BE_EXE "' '" + kReceipts + "' out/ /Q /REPORT=r.jsonl");
    const json settings = ReportLines(dir.Path("r.jsonl")).at(0)["regional_settings"];
    for (const auto& [key, value] : c.Expected.items()) {
      if (key == "grouping") {
        EXPECT_EQ(json(std::vector<json>(settings[key].begin(), settings[key].begin() + 3)), value) << c.Environment;
        continue;
      }
      EXPECT_EQ(settings[key], value) << c.Environment << ": " << key << " in " << settings.dump();
    }
  }
}

}  // namespace

namespace {

// /VERIFY=REPORT checks every run's folder against the report: each listed file with its digest,
// none missing, none added, the input where it is at hand; a failed run stays failed, a torn line
// is named; exit code 0 only when every run holds, 4 otherwise; nothing is written.
TEST(RunReport, VerifyChecksFoldersAgainstTheReport) {
  struct {
    const char* Name;
    const char* Change;  // a shell command run in the test's folder before the check (F: the first export folder)
    const char* Base;    // the folder named after the switch
    int Code;
    const char* Shows;  // a regular expression the output must match
  } cases[] = {
      {"untouched folders", "", "", 0,
       R"(ok          out/\S+/\n[\s\S]*Checked 2 runs: 2 ok, 0 differ, 0 incomplete, 0 not found; 0 lines not JSON\n$)"},
      {"a changed table", "echo x >> \"$F\"TransactHead.csv", "", 4, R"(differs     out/\S+/: TransactHead.csv changed\n)"},
      {"a removed table", "rm \"$F\"BlockInfo.csv", "", 4, R"(differs     out/\S+/: BlockInfo.csv missing\n)"},
      {"an added file and folder", "touch \"$F\"extra.csv; mkdir \"$F\"more", "", 4,
       R"(differs     out/\S+/: extra.csv added; more \(a folder\) added\n)"},
      {"lines appended to TableDef.txt", "echo x >> \"$F\"TableDef.txt", "", 4, R"(TableDef.txt changed)"},
      {"a changed input", "echo x >> in.txt", "", 4, R"(differs     out/\S+/: input in.txt changed\n)"},
      {"an input not at hand", "rm in.txt", "", 0, R"(ok          out/\S+/: input in.txt not at hand\n)"},
      {"a torn report line", "printf '{\"program\":\"JnlC' >> r.jsonl", "", 4,
       R"(not JSON    line 3 of r.jsonl \(a line torn[^\n]*\n[\s\S]*; 1 lines not JSON\n$)"},
      {"a moved destination", "mv out moved", "moved", 0, R"(ok          moved/\S+\n[\s\S]*2 ok)"},
      {"a folder not at hand", "rm -r \"$F\"", "", 4, R"(not found   out/\S+/\n)"},
      {"a report with Windows separators",
       "sed -i 's|\"export_folder\":\"out/\\([^/]*\\)/\"|\"export_folder\":\"out\\\\\\\\\\1\\\\\\\\\"|' r.jsonl; grep -q "
       "'out[\\\\][\\\\]2' r.jsonl || rm r.jsonl",
       "", 0, R"(ok          out/\S+\n[\s\S]*2 ok)"},
  };
  for (const auto& c : cases) {
    testutil::TempDir dir;
    testutil::WriteFile(dir.Path("in.txt"), testutil::ReadFile(kReceipts));
    ASSERT_EQ(Convert(dir, "in.txt out/ /Q /V /REPORT=r.jsonl").Code, 0);
    ASSERT_EQ(Convert(dir, "in.txt out/ /Q /REPORT=r.jsonl").Code, 0);
    const std::string first = ReportLines(dir.Path("r.jsonl")).at(0)["export_folder"];
    testutil::WriteFile(dir.Path("change.sh"), std::string("F='") + first + "'; " + c.Change + "\n");
    testutil::Execute("cd '" + dir.Path() + "' && bash change.sh");
    const std::string log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
    testutil::tProgramRun run = Convert(dir, std::string("/VERIFY=r.jsonl ") + c.Base);
    EXPECT_EQ(run.Code, c.Code) << c.Name << "\n" << run.Output;
    EXPECT_TRUE(std::regex_search(run.Output, std::regex(c.Shows))) << c.Name << "\n" << run.Output;
    EXPECT_EQ(testutil::ReadFile(dir.Path("out/ExportInfo.txt")), log) << c.Name << ": the check wrote into the log";
  }
  // A failed run stays failed, its folder as the run left it.
  testutil::TempDir dir;
  testutil::WriteFile(dir.Path("bad.txt"), testutil::ReadFile(kReceipts) + "Xyz: 1\n");
  EXPECT_EQ(Convert(dir, "bad.txt out/ /Q /REPORT=r.jsonl").Code, 1);
  testutil::tProgramRun run = Convert(dir, "/VERIFY=r.jsonl");
  EXPECT_EQ(run.Code, 4);
  EXPECT_TRUE(std::regex_search(
      run.Output, std::regex(R"(incomplete  out/\S+/: the run failed \(\[tFiscalDataParserNative\] TillFiscalStream error #2\)\n)")))
      << run.Output;
  EXPECT_EQ(Convert(dir, "/VERIFY=missing.jsonl").Code, 2);
}

}  // namespace

namespace {

// Registers whose blocks alternate: a removed block and a removed receipt show as gaps of their
// register in the report (the log's continuity rule compares each block with the one before only);
// the tables and the log are those of the run without the report.
TEST(RunReport, EachRegistersGapsAcrossTheJournal) {
  testutil::TempDir dir;
  ASSERT_EQ(testutil::Execute("'" JNLGEN_EXE "' --seed 7 --size 300000 > '" + dir.Path("j.txt") + "'").Code, 0);
  const std::string journal = testutil::ReadFile(dir.Path("j.txt"));
  std::vector<std::size_t> blocks;  // where each block (its "Hdr:" line) starts
  for (std::size_t at = journal.find("Hdr:"); at != std::string::npos; at = journal.find("\nHdr:", at + 1))
    blocks.push_back(at ? at + 1 : 0);
  ASSERT_GE(blocks.size(), 8u);
  // The fifth block goes; in the third, the second entry (a receipt) goes.
  const std::size_t removedFrom = blocks[4], removedTo = blocks[5];
  const std::string removedBlock = journal.substr(removedFrom, removedTo - removedFrom);
  std::smatch id, ecr, serial;
  ASSERT_TRUE(std::regex_search(removedBlock, id, std::regex(R"(Blk: ID=(\d+);)")));
  ASSERT_TRUE(std::regex_search(removedBlock, ecr, std::regex(R"(EcrNr=(\d+);)")));
  ASSERT_TRUE(std::regex_search(removedBlock, serial, std::regex(R"(SerNr=(\d+);)")));
  const std::size_t entry = journal.find("\nJnl:", journal.find("\nJnl:", blocks[2]) + 1) + 1;
  const std::size_t entryEnd = journal.find("\nEoE\n", entry) + 5;
  const std::string removedEntry = journal.substr(entry, entryEnd - entry);
  ASSERT_NE(removedEntry.find("( Cmd: C=1002"), std::string::npos);
  std::smatch seq, entryEcr;
  ASSERT_TRUE(std::regex_search(removedEntry, seq, std::regex(R"(Fld: 9=INT: (\d+))")));
  const std::string thirdBlock = journal.substr(blocks[2], blocks[3] - blocks[2]);
  ASSERT_TRUE(std::regex_search(thirdBlock, entryEcr, std::regex(R"(EcrNr=(\d+);)")));
  testutil::WriteFile(dir.Path("cut.txt"),
                      journal.substr(0, entry) + journal.substr(entryEnd, removedFrom - entryEnd) + journal.substr(removedTo));
  ASSERT_EQ(Convert(dir, "cut.txt plain/ /Q /V").Code, 0);
  ASSERT_EQ(Convert(dir, "cut.txt out/ /Q /V /REPORT=r.jsonl").Code, 0);
  const json report = ReportLines(dir.Path("r.jsonl")).at(0);
  auto registerOf = [&report](const std::string& ecrNo) {
    for (const json& r : report["registers"]) {
      if (r["ecr_no"] == ecrNo) return r;
    }
    return json();
  };
  const json withoutBlock = registerOf(ecr[1]);
  EXPECT_EQ(withoutBlock["serial_no"], std::stoi(serial[1]));
  EXPECT_EQ(withoutBlock["block_ids"]["missing"], json::array({std::stoi(id[1])})) << withoutBlock.dump();
  const json withoutReceipt = registerOf(entryEcr[1]);
  EXPECT_NE(std::find(withoutReceipt["transaction_seq_nos"]["missing"].begin(), withoutReceipt["transaction_seq_nos"]["missing"].end(),
                      std::stoi(seq[1])),
            withoutReceipt["transaction_seq_nos"]["missing"].end())
      << withoutReceipt.dump();
  EXPECT_EQ(report["failed_blocks"], json::array());
  // The report's reading changes no table and no log line.
  const std::string plain = testutil::Execute("ls -d '" + dir.Path("plain") + "'/2*/").Output;
  const std::string reported = testutil::Execute("ls -d '" + dir.Path("out") + "'/2*/").Output;
  EXPECT_EQ(testutil::Execute("diff -r '" + plain.substr(0, plain.size() - 1) + "' '" + reported.substr(0, reported.size() - 1) + "'").Code,
            0);
}

}  // namespace

namespace {

// A block whose digest fails because a text was changed is still converted; a block whose records
// are damaged leaves its BlockInfo.csv row only: the report tells the two apart, with their lines.
TEST(RunReport, FailedBlocksSayWhetherTheirRowsWereConverted) {
  const std::string block = testutil::ReadFile(std::string(JNLCONV_EXAMPLES) + "/ascii-internal.txt");
  const std::size_t text = block.find("457370726573736F");  // "Espresso"
  ASSERT_NE(text, std::string::npos);
  std::string changedText = block, damaged = block;
  changedText.replace(text + 14, 2, "61");  // "Espressa": the digest fails, the records read
  damaged.replace(text - 4, 2, "FF");       // the text's item type is unknown: the records cannot be read
  struct {
    const char* Name;
    std::string Journal;
    bool RowsConverted;
  } cases[] = {{"a changed text", changedText, true}, {"damaged records", damaged, false}};
  for (const auto& c : cases) {
    testutil::TempDir dir;
    testutil::WriteFile(dir.Path("in.txt"), c.Journal);
    Convert(dir, "in.txt out/ /Q /S=1 /REPORT=r.jsonl");
    const json report = ReportLines(dir.Path("r.jsonl")).at(0);
    ASSERT_EQ(report["failed_blocks"].size(), 1u) << c.Name << report.dump();
    EXPECT_EQ(report["failed_blocks"][0]["rows_converted"], c.RowsConverted) << c.Name;
    EXPECT_GT(report["failed_blocks"][0]["input_line"], 0) << c.Name;
    EXPECT_GT(report["failed_blocks"][0]["error"], 0) << c.Name;
  }
}

}  // namespace
