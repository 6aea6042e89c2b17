// The context of one run: built once by the program entry and handed down by reference to every
// part of the run that needs some of it. It says who runs (the program's identity), in which
// language the journal texts are, what the country's table set does differently, the user's
// regional settings, and the switches and parameters given.
#pragma once

#include <string>

#include "evaluation/CountryTraits.h"
#include "evaluation/JournalTexts.h"
#include "foundation/KrJournalTypeSet.h"
#include "foundation/KrVer.h"
#include "platform/RegionalSettings.h"

enum class eReaderChoice { Native, AsciiInternal };

// The switches and parameters of a run, read from the command line before anything else happens.
struct tRunSwitches {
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
  std::string DestinationPath;  // empty: the current directory
  std::string ProgramName;      // the executable's file name without folder and extension
};

struct tRunContext {
  tProgramIdentity Identity;
  tJournalTexts Texts;                   // in the program's language, for the log and the journal view
  tCountryTraits Country;                // of the table set written
  platform::tRegionalSettings Regional;  // the user's, read once by the program entry
  tRunSwitches Switches;
};
