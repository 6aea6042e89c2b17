// What a conversion run found out on its way, for the run report: the input's digest, the export
// folder and its files, how the run ended, the log's counts and what passed the bridge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/KrFiscalStreamWriterEval.h"
#include "output/Log.h"

// A file of the export folder: its name, its data rows (tables only; -1 for other files), its size
// and its SHA-256 digest.
struct tReportedFile {
  std::string Name;
  std::int64_t Rows = -1;
  std::int64_t Bytes = 0;
  std::string Sha256;
};

struct tRunFacts {
  std::string InputSha256;       // empty when the input was not read whole (a run that stopped early)
  std::string InputUndigested;   // why the input has no digest
  std::int64_t InputSize = -1;   // the bytes read, or the file's size when it was not read whole
  std::string Folder;            // the export folder, empty when none was created
  std::string Failure;           // the first failure's message, empty when the run completed
  std::int64_t FailureLine = 0;  // the input line the failure stopped at, 0 when none
  bool Interrupted = false;
  bool LogOpened = false;
  int Errors = 0, Warnings = 0, Hints = 0;  // warnings and hints are counted with the detailed log only
  tKrFiscalStreamWriterEval::tJournalCounts Journal;
  tFiscalStreamWriterTypeDependent::tSkippedEntries NotAccepted{};
  std::vector<tReportedFile> Files;      // by name
  std::vector<tLoggedMessage> Messages;  // the warnings and errors the log wrote, the first ones
  std::int64_t MessagesLeftOut = 0;      // those past the first ones
  tJournalGaps Gaps;                     // with a run report: the registers' continuity
};
