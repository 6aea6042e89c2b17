// The run report's JSON lines.
#include "programs/RunReport.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "foundation/KrException.h"
#include "foundation/KrStr.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

namespace {

using json = nlohmann::ordered_json;

// Indexed by the numeric value of eRunOutcome, so the order here must follow the enumeration. The
// names are also what CheckRun and NotCompleted compare with when a report is verified, and have
// to be changed there too.
constexpr const char* kOutcomeNames[] = {"completed", "failed", "interrupted", "refused"};

// A message of the system's encoding, or a path, as a JSON string; an empty one as null.
json Text(const std::string& text) { return text.empty() ? json(nullptr) : json(platform::TextToUtf8(text)); }
json Path(const std::string& path) { return path.empty() ? json(nullptr) : json(platform::PathToUtf8(path)); }

// Counts by journal type: {"8": 3}, with "other" for the types outside 0 to 255; only the types
// counted.
json ByType(const std::array<std::int64_t, 257>& counts) {
  // Starts as an object so that a run that counted nothing gives {} and not null.
  json byType = json::object();
  for (std::size_t type = 0; type < counts.size(); ++type) {
    // The array has 257 places: 0 to 255 are the types themselves and the last one, 256, gathers
    // the others.
    if (counts[type] != 0) byType[type == 256 ? "other" : std::to_string(type)] = counts[type];
  }
  return byType;
}

json Input(const tRunRecord& record) {
  if (record.Input.empty()) return nullptr;
  const tRunFacts& facts = record.Facts;
  json input = {{"path", Path(record.Input)},
                {"absolute_path", Path(record.InputAbsolute)},
                {"size", facts.InputSize >= 0 ? json(facts.InputSize) : json(nullptr)},
                {"sha256", Text(facts.InputSha256)}};
  // The reason is written only when there is no digest, so a null "sha256" comes with its
  // explanation. VerifyReport compares the input only when the digest is a string.
  if (facts.InputSha256.empty())
    input["sha256_reason"] = Text(facts.InputUndigested.empty() ? "the run read no input" : facts.InputUndigested);
  return input;
}

json Log(const tRunRecord& record) {
  const tRunFacts& facts = record.Facts;
  // Null says that no log was opened, which is different from a log with 0 errors.
  if (!facts.LogOpened) return nullptr;
  json log = {{"file", Path(record.LogFile)}, {"errors", facts.Errors}};
  if (record.DetailedLog) {
    log["warnings"] = facts.Warnings;
    log["hints"] = facts.Hints;
  }
  // Warnings and hints are counted only with the detailed log. Without it their keys are left out,
  // as a 0 would look like a result, and this list tells a reader which counts to rely on.
  log["counted"] = record.DetailedLog ? json::array({"errors", "warnings", "hints"}) : json::array({"errors"});
  return log;
}

json Files(const tRunFacts& facts) {
  json files = json::array();
  for (const tReportedFile& file : facts.Files) {
    // FolderDifferences looks for each file by this name and compares it with "sha256", so these
    // two keys must stay as they are for reports to be verified.
    json entry = {{"name", Path(file.Name)}};
    // Files that are no tables carry -1 and get no "rows" key, while an empty table gets 0.
    if (file.Rows >= 0) entry["rows"] = file.Rows;
    entry["bytes"] = file.Bytes;
    entry["sha256"] = file.Sha256;
    files.push_back(std::move(entry));
  }
  return files;
}

// The warnings and errors the log wrote, each with its level, its text as in the log and where the
// journal stood.
json Messages(const tRunFacts& facts) {
  json messages = json::array();
  for (const tLoggedMessage& m : facts.Messages) {
    // Any level other than kLogError is written as "warning". A line number of 0 and a message
    // outside a block become null, so that no reader takes them for a real place.
    messages.push_back({{"level", m.Level == kLogError ? "error" : "warning"},
                        {"text", Text(m.Text)},
                        {"input_line", m.InputLine > 0 ? json(m.InputLine) : json(nullptr)},
                        {"block_id", m.InBlock ? json(m.BlockId) : json(nullptr)}});
  }
  return messages;
}

// Keeps the report line within bounds when a sequence has a very wide gap.
constexpr std::size_t kListedMissing = 1000;

// A sequence of numbers as seen across the journal: the first, the last and the ones missing in
// between (at most kListedMissing, then their count).
json Sequence(const tNumberRanges& numbers) {
  if (numbers.Empty()) return nullptr;
  std::int64_t count = 0;
  // Missing also sets count, so it is called before the object is built. For 1, 2 and 5 the result
  // is first 1, last 5, missing [3, 4] and count 2. With only 1 and 5000 seen, 1000 numbers are
  // listed and the count is 4998.
  const std::vector<std::int64_t> missing = numbers.Missing(kListedMissing, count);
  return {{"first", numbers.First()}, {"last", numbers.Last()}, {"missing", missing}, {"missing_count", count}};
}

// Every register's block IDs and sequence numbers, and the blocks that failed their check.
json Registers(const tJournalGaps& gaps) {
  json registers = json::array();
  for (const tRegisterSequences& r : gaps.Registers()) {
    // A sequence in which the register showed no number becomes null, and the register is still
    // listed.
    registers.push_back({{"ecr_no", r.EcrNo},
                         {"serial_no", r.SerialNo},
                         {"block_ids", Sequence(r.Blocks)},
                         {"registration_seq_nos", Sequence(r.Registrations)},
                         {"transaction_seq_nos", Sequence(r.Transactions)}});
  }
  return registers;
}

json FailedBlocks(const tJournalGaps& gaps) {
  json blocks = json::array();
  for (const tFailedBlock& b : gaps.FailedBlocks()) {
    // "rows_converted" is kept beside the error so that a reader can tell whether a failed block
    // still left rows in the tables.
    blocks.push_back({{"block_id", b.Id},
                      {"error", b.Error},
                      {"input_line", b.InputLine > 0 ? json(b.InputLine) : json(nullptr)},
                      {"rows_converted", b.RowsConverted}});
  }
  return blocks;
}

// A separator as text: empty for none.
std::string Separator(char separator) { return separator == 0 ? std::string() : std::string(1, separator); }

// The regional settings that wrote the amounts, dates and times, as the system gave them.
json Regional(const platform::tRegionalSettings& rs) {
  json grouping = json::array();
  for (const std::uint8_t size : rs.Grouping) grouping.push_back(size);
  // A separator of 0 becomes an empty text and then null. "c_settings_stood_in" is true exactly
  // when a locale that could not be loaded is named, so the last two keys agree.
  return {{"locale", Text(rs.LocaleName)},
          {"decimal_separator", Text(Separator(rs.DecimalSeparator))},
          {"grouping_separator", Text(Separator(rs.GroupSeparator))},
          {"grouping", grouping},
          {"short_date", Text(rs.ShortDate)},
          {"long_time", Text(rs.LongTime)},
          {"short_time", Text(rs.ShortTime)},
          {"c_settings_stood_in", !rs.UnloadableLocale.empty()},
          {"unloadable_locale", Text(rs.UnloadableLocale)}};
}

}  // namespace

std::string IsoUtcTime(std::int64_t milliseconds) {
  using namespace std::chrono;
  const sys_time<std::chrono::milliseconds> time{std::chrono::milliseconds(milliseconds)};
  // Rounding down, not towards zero, keeps the time of day positive even before 1970. For 90061001
  // ms the day is 1970-01-02, and the 3661001 ms left over give 01:01:01.001.
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(time - day);
  // A four-digit year needs 24 characters and the closing zero, so 32 leaves room to spare.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()),
                static_cast<int>(clock.subseconds().count()));
  return text;
}

// Builds the one line that describes a run. It is dumped without indentation, because VerifyReport
// reads the report line by line and expects a whole object on each.
std::string ReportLine(const tRunRecord& record) {
  const tRunFacts& facts = record.Facts;
  // A refused run never reached the conversion. The sections on blocks, entries, files and
  // registers are left out for it, since zeros would read like an empty journal. Failed and
  // interrupted runs keep them.
  const bool converted = record.Outcome != eRunOutcome::Refused;
  // The ordered JSON type keeps keys as first inserted. "switches" and "failure" are therefore
  // entered here with an empty array and null, which fixes their place, and are filled in below.
  json line = {
      {"program", Text(record.Program)},
      {"version", Text(record.Version)},
      {"input", Input(record)},
      {"export_folder", Path(facts.Folder)},
      {"switches", json::array()},
      {"started", IsoUtcTime(record.Started)},
      {"ended", IsoUtcTime(record.Ended)},
      {"seconds", static_cast<double>(record.Ended - record.Started) / 1000.0},
      {"outcome", kOutcomeNames[static_cast<int>(record.Outcome)]},
      {"exit_code", record.ExitCode},
      {"failure", nullptr},
      {"log", Log(record)},
      {"regional_settings", Regional(record.Regional)},
  };
  // Switches are converted like paths because some carry one, such as /REPORT=FILE.
  for (const std::string& option : record.Switches) line["switches"].push_back(platform::PathToUtf8(option));
  if (!record.Message.empty()) {
    line["failure"] = {{"message", Text(record.Message)}, {"input_line", facts.FailureLine > 0 ? json(facts.FailureLine) : json(nullptr)}};
  }
  if (converted) {
    line["blocks"] = {{"read", facts.Journal.Blocks},
                      {"verified", facts.Journal.Verified},
                      {"failed", facts.Journal.Failed},
                      {"without_digest", facts.Journal.WithoutDigest},
                      {"repeated_withheld", facts.Journal.Repeated}};
    line["entries"] = {{"converted", ByType(facts.Journal.Converted)}, {"not_accepted", ByType(facts.NotAccepted)}};
    line["files"] = Files(facts);
    line["messages"] = Messages(facts);
    line["messages_left_out"] = facts.MessagesLeftOut;
    line["registers"] = Registers(facts.Gaps);
    line["failed_blocks"] = FailedBlocks(facts.Gaps);
    line["failed_blocks_left_out"] = facts.Gaps.FailedBlocksLeftOut();
  }
  // Texts were made UTF-8 above; a byte that slipped through is replaced rather than failing the line.
  return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

tRunReport::tRunReport(const std::string& fileName) : fileName_(fileName) {
  // The target is tested by name before it is opened, and Open applies its own guard as well. Both
  // refusals give the same message, and RunProgram turns either into a parameter error before the
  // run starts.
  if (!platform::AppendTargetAllowed(fileName)) throw EKrMisc(RefusedTarget("run report", fileName));
  // Opened for appending, so the lines of earlier runs in the same report are kept.
  const int code = file_.Open(fileName, platform::eOpenKind::CreateAppend, platform::eOpenGuard::PlainFileOrFifo);
  if (code == platform::kErrRefusedTarget) throw EKrMisc(RefusedTarget("run report", fileName));
  // Other open errors keep their code in the exception instead of being called a refused target.
  if (code != 0) throw EKrIo(nullptr, "Run report: \"" + platform::ShownPath(fileName) + "\"", code);
  // A line torn by a run that failed or was killed is ended first, so that this run's line is whole.
  if (!file_.EndsWith('\n')) Append("");
}

std::string RefusedTarget(const std::string& what, const std::string& path) {
  return "the " + what + " \"" + platform::ShownPath(path) + "\" is a link or not a plain file";
}

void tRunReport::Append(const std::string& line) {
  // The text and its line end go out in a single write. With two, a stop in between could leave a
  // line without its end, and the next run's line would be joined to it.
  const std::string whole = line + "\n";
  const int code = file_.Write(whole.data(), whole.size());
  // RunProgram catches this after the conversion, prints it and turns a successful exit code into
  // a failure.
  if (code != 0) throw EKrIo(nullptr, "Run report: \"" + platform::ShownPath(fileName_) + "\"", code);
}
