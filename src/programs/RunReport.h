// The run report: one line of JSON per run, appended to the file that /REPORT names, saying what
// the run read and wrote (with SHA-256 digests) and how it ended, so that a batch can be checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/OsFile.h"
#include "platform/RegionalSettings.h"
#include "programs/RunFacts.h"

// How a run ended, as the report says it.
enum class eRunOutcome { Completed, Failed, Interrupted, Refused };

// One run as reported.
struct tRunRecord {
  std::string Program, Version;
  std::string ReportFile;  // as /REPORT named it
  std::string Input;       // as given; empty when the run was refused before it knew it
  std::string InputAbsolute;
  std::vector<std::string> Switches;  // as given
  bool DetailedLog = false;           // whether the log counted warnings and hints
  std::string LogFile;
  std::int64_t Started = 0, Ended = 0;  // milliseconds since 1970 (UTC)
  eRunOutcome Outcome = eRunOutcome::Completed;
  int ExitCode = 0;
  std::string Message;                   // why a run failed or was refused
  platform::tRegionalSettings Regional;  // the settings the run wrote amounts, dates and times with
  tRunFacts Facts;
};

// The record as one line of JSON (without its line end). Texts that are not UTF-8 are taken in
// the system's encoding, so that the line is always valid UTF-8.
std::string ReportLine(const tRunRecord& record);

// A date and time (milliseconds since 1970, UTC) in ISO 8601: "2026-12-15T03:19:02.125Z".
std::string IsoUtcTime(std::int64_t milliseconds);

// The message of a shared appended file (What: "export log", "run report") refused at Path.
std::string RefusedTarget(const std::string& what, const std::string& path);

class tRunReport {
 public:
  // Opens the report for appending, creating it when missing; raises EKrIo when it cannot, and
  // EKrMisc when Path is a link or anything but a regular file or a FIFO. A report whose last
  // line is torn gets its line end first.
  explicit tRunReport(const std::string& fileName);
  // Appends the line and its line end in one write of the operating system, so that runs that
  // share the report never tear or mix their lines; raises EKrIo when that fails.
  void Append(const std::string& line);
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
  platform::tOsFile file_;
};
