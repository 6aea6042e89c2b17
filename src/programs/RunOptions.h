// The options of one run, read from the command line before anything else happens.
#pragma once

#include <string>

#include "foundation/KrJournalTypeSet.h"
#include "platform/RegionalSettings.h"

enum class eReaderChoice { Native, AsciiInternal };

struct tRunOptions {
  bool ColumnHeaders = true;                     // /CH
  bool DetailedLog = false;                      // /L
  bool JournalView = false;                      // /V
  bool Quiet = false;                            // /Q
  bool NoProgress = false;                       // /INT
  bool Strict = false;                           // /STRICT: a completed run whose log records errors ends with exit code 3
  std::string ReportFile;                        // /REPORT=FILE: the run report's file; empty: no report (and no digests)
  eReaderChoice Reader = eReaderChoice::Native;  // /S
  tKrJournalTypeSet AcceptedTypes;               // /T edits the program's default
  std::string InputFile;
  std::string DestinationPath;           // empty: the current directory
  std::string ProgramName;               // the executable's file name without folder and extension
  platform::tRegionalSettings Regional;  // the user's, read once by the program entry
};

// Applies a /T value ("+n" adds type n, "-n" removes it, n modulo 256) to the set.
void EditJournalTypes(const std::string& edits, tKrJournalTypeSet& types);
