// Checking export folders against their run report.
#include "programs/ReportVerification.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "foundation/KrException.h"
#include "foundation/KrFileUtil.h"
#include "foundation/KrStr.h"
#include "foundation/KrTextFileDos.h"
#include "foundation/Sha256.h"
#include "platform/FileSystem.h"

namespace {

using json = nlohmann::json;

// What became of the runs checked.
struct tTally {
  // Each run that CheckRun finishes adds one to exactly one of the first four counts. NotJson
  // counts lines that gave no run, so the total of runs leaves it out.
  int Hold = 0, Differ = 0, Incomplete = 0, NotFound = 0, NotJson = 0;
};

// Null, numbers and other types give an empty text, where get would throw. Callers can so treat a
// missing field and an empty one alike.
std::string Text(const json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// The path with the separators of the running system.
std::string Native(std::string path) {
  // A report written on another system may use the other separator, so names are converted before
  // they are looked up on this one.
  for (char& c : path) {
    if (platform::IsPathSeparator(c)) c = platform::kNativeSeparator;
  }
  return path;
}

bool IsAbsolute(const std::string& path) {
  // Where there are drive letters, "C:" at the start is enough. Locate does not join such a path
  // to the report's folder.
  return !path.empty() &&
         (platform::IsPathSeparator(path[0]) || (platform::kNativePaths.DriveLetters && path.size() > 1 && path[1] == ':'));
}

// The last component of a folder's path ("out/2026-12-15_03-19-02/" gives "2026-12-15_03-19-02/").
std::string LastComponent(const std::string& folder) {
  // Closing separators are dropped first, as the part after the last one would be empty: "out/a/"
  // gives "a".
  std::string trimmed = folder;
  while (!trimmed.empty() && platform::IsPathSeparator(trimmed.back())) trimmed.pop_back();
  return ExtractPathParts(trimmed, kPathFileName);
}

// Where a path the report names is at hand: as named, beside the report, under Base (whole or by
// its last component, for folders). Empty when nowhere.
std::string Locate(const std::string& named, const std::string& reportFolder, const std::string& base, bool folder) {
  if (named.empty()) return {};
  const std::string path = Native(named);
  // The order decides, since the first match wins. For a folder "out/a" with the report in "rep"
  // and the base "copy", the places tried are "out/a", "rep/out/a", "copy/out/a" and "copy/a".
  std::vector<std::string> candidates{path};
  if (!IsAbsolute(path)) {
    if (!reportFolder.empty()) candidates.push_back(WithBackslash(reportFolder) + path);
    if (!base.empty()) candidates.push_back(WithBackslash(base) + path);
  }
  // The last component is tried for absolute paths too, which lets a folder be found after it was
  // copied to another place.
  if (!base.empty()) candidates.push_back(WithBackslash(base) + (folder ? LastComponent(path) : ExtractPathParts(path, kPathFileName)));
  for (const std::string& candidate : candidates) {
    const platform::eFileKind kind = platform::FileKind(candidate);
    // The kind has to match as well, so a plain file that bears the export folder's name is passed
    // over.
    if (folder ? kind == platform::eFileKind::Directory : kind == platform::eFileKind::Regular) return candidate;
  }
  return {};
}

std::string DigestOf(const std::string& path) {
  try {
    return DigestOfFile(path)->HexDigest();
  } catch (const EKrRoot&) {  // a file that cannot be read has no digest to match
    return {};
  }
}

// Every entry of a folder (files and folders, hidden ones too), by name.
std::set<std::string> EntriesOf(const std::string& folder) {
  std::set<std::string> names;
  platform::tDirectorySearch search;
  // Hidden, system and read-only entries are asked for explicitly, or an added file of that kind
  // would go unnoticed. If the search cannot start, the set stays empty and the listed files count
  // as missing.
  if (!search.Start(WithBackslash(folder) + "*", platform::kSearchHidden | platform::kSearchSystem | platform::kSearchReadOnly |
                                                     platform::kSearchArchive | platform::kSearchDirectory)) {
    return names;
  }
  for (std::string name; search.Next(name);) names.insert(name);
  return names;
}

// What differs between the folder and the files the report lists.
std::vector<std::string> FolderDifferences(const std::string& folder, json& files) {
  std::vector<std::string> differences;
  std::set<std::string> present = EntriesOf(folder);
  // Without a usable list the report vouches for no file, so whatever the folder holds is reported
  // as added.
  if (!files.is_array()) files = json::array();
  for (json& file : files) {
    const std::string name = Text(file["name"]);
    // Erasing does two jobs: it tells whether the file is there, and it leaves only unlisted
    // entries for the loop below. With a, b and c present and a, b and d listed, the notes are "d
    // missing" and "c added". A name listed twice is missing the second time.
    if (!present.erase(name)) {
      differences.push_back(name + " missing");
    } else if (DigestOf(WithBackslash(folder) + Native(name)) != Text(file["sha256"])) {
      differences.push_back(name + " changed");
    }
  }
  for (const std::string& added : present) {
    differences.push_back(added + (platform::DirectoryExists(WithBackslash(folder) + added) ? " (a folder) added" : " added"));
  }
  return differences;
}

// What the report says of a run that did not complete.
std::string NotCompleted(const std::string& outcome, const std::string& failure) {
  static const std::pair<const char*, const char*> kPhrases[] = {
      {"failed", "the run failed"}, {"interrupted", "the run was interrupted"}, {"refused", "the run was refused"}};
  std::string phrase = "the run did not complete";
  // An outcome that is absent or not in the table keeps the general phrase.
  for (const auto& [name, text] : kPhrases) {
    if (outcome == name) phrase = text;
  }
  return failure.empty() ? phrase : phrase + " (" + failure + ")";
}

// The line of one run and what became of it.
// (Fields the report lacks read as null: Run is taken as a copy that may gain them.)
std::string CheckRun(json run, const std::string& reportFolder, const std::string& base, tTally& tally) {
  const std::string outcome = Text(run["outcome"]);
  const std::string named = Text(run["export_folder"]);
  // Indexing a JSON text or number by key throws, so the message is read only from an object. A
  // completed run has null here.
  const std::string failure = run["failure"].is_object() ? Text(run["failure"]["message"]) : std::string();
  json& input = run["input"];
  // With no folder named there is nothing to compare, and the run counts as incomplete whatever
  // its outcome says.
  if (named.empty()) {
    ++tally.Incomplete;
    return "incomplete  (no export folder): " + NotCompleted(outcome, failure);
  }
  const std::string folder = Locate(named, reportFolder, base, true);
  if (folder.empty()) {
    ++tally.NotFound;
    return "not found   " + named;
  }
  std::vector<std::string> notes = FolderDifferences(folder, run["files"]);
  const bool folderHolds = notes.empty();
  bool inputHolds = true;
  // The input is compared only if the report holds a digest for it. An input that is not at hand
  // adds a note but does not make the run differ, while a changed one does.
  if (input.is_object() && input["sha256"].is_string()) {
    std::string at = Locate(Text(input["path"]), reportFolder, base, false);
    if (at.empty()) at = Locate(Text(input["absolute_path"]), reportFolder, base, false);
    if (at.empty()) {
      notes.push_back("input " + Text(input["path"]) + " not at hand");
    } else if (DigestOf(at) != Text(input["sha256"])) {
      notes.push_back("input " + Text(input["path"]) + " changed");
      inputHolds = false;
    }
  }
  std::string line;
  // The outcome comes before the comparison: a failed run stays incomplete even when its folder
  // matches the report.
  if (outcome != "completed") {
    ++tally.Incomplete;
    line = "incomplete  " + folder + ": " + NotCompleted(outcome, failure);
  } else if (!folderHolds || !inputHolds) {
    ++tally.Differ;
    line = "differs     " + folder;
  } else {
    ++tally.Hold;
    line = "ok          " + folder;
  }
  // A completed run's notes start after ": ", as in "differs     out/a: b changed; c added". An
  // incomplete line already has its colon before the phrase, so its notes all follow "; ".
  for (std::size_t i = 0; i < notes.size(); ++i) line += (i == 0 && outcome == "completed" ? ": " : "; ") + notes[i];
  return line;
}

}  // namespace

// The whole report is read before the first run is checked, so a report that cannot be read gives
// 2 without any run's line having been printed. Each line is then parsed and checked
// independently, and one bad line does not stop the others.
int VerifyReport(const std::string& reportFile, const std::string& base, tConsole& console) {
  std::vector<std::string> lines;
  try {
    tKrTextFileDos report(tKrTextFileDos::kModeReset, reportFile);
    for (std::string line; !report.Eof();) {
      report.CheckIo(report.ReadLine(line));
      lines.push_back(line);
    }
  } catch (const EKrRoot& e) {
    console.ErrorLine(std::string("!! Error: the run report cannot be read: ") + e.what() + " (2)");
    return 2;
  }
  const std::string reportFolder = ExtractPathParts(reportFile, kPathFolder);
  tTally tally;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Blank lines are skipped without being counted as runs, but they still advance i, so the line
    // number shown below matches the file.
    if (lines[i].find_first_not_of(" \t") == std::string::npos) continue;
    // With exceptions switched off, a bad line gives a discarded value, which is no object. Valid
    // JSON of another type, such as a bare number, is counted the same way.
    json run = json::parse(lines[i], nullptr, false);
    if (!run.is_object()) {
      ++tally.NotJson;
      console.Line("not JSON    line " + IntToText(static_cast<std::int64_t>(i + 1), false) + " of " + reportFile +
                   " (a line torn by a run that was killed or met a full disk): its run cannot be checked");
      continue;
    }
    console.Line(CheckRun(std::move(run), reportFolder, base, tally));
  }
  const int runs = tally.Hold + tally.Differ + tally.Incomplete + tally.NotFound;
  console.Line("Checked " + IntToText(runs, false) + (runs == 1 ? " run: " : " runs: ") + IntToText(tally.Hold, false) + " ok, " +
               IntToText(tally.Differ, false) + " differ, " + IntToText(tally.Incomplete, false) + " incomplete, " +
               IntToText(tally.NotFound, false) + " not found; " + IntToText(tally.NotJson, false) + " lines not JSON");
  // One run that is not ok, or one line that is not JSON, is enough for the differing exit code,
  // even if all the other runs hold.
  return tally.Hold == runs && tally.NotJson == 0 ? 0 : kExitVerifyDiffers;
}
