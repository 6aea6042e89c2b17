// The entry of both programs: banner, help, switches, positional parameters, the "Convert: " line
// and the hand-over to the conversion run. Returns the process exit code.
#pragma once

#include <string>
#include <vector>

#include "programs/Console.h"
#include "programs/CountryProfile.h"
#include "programs/KrComline.h"
#include "programs/RunFacts.h"
#include "evaluation/RunContext.h"

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitParameterError = 2;
inline constexpr int kExitDataErrors = 3;  // with /STRICT: the run completed, its log records errors
inline constexpr int kExitHelp = 9999;

// What a conversion answers: whether it reached its end, the lines of its closing summary, and
// the errors its log recorded.
struct tConversionResult {
  bool Succeeded = true;
  std::vector<std::string> Summary;
  int LogErrors = 0;
  tRunFacts Facts;  // complete when the run was asked for a report
};

// The conversion the entry hands the run to once its context is known.
using tConversion = tConversionResult (*)(const tRunContext& run, tConsole& console);

// The regional settings are the user's, which the run shows its amounts, dates and times in. The
// run's context is built from the profile, the settings and the switches given.
int RunProgram(const tCountryProfile& profile, const platform::tRegionalSettings& regional, tKrComline& parameters, tConsole& console,
               tConversion convert);

// The readers' progress: a carriage return and the text, flushed at once so that each report
// overwrites the previous one; nothing when quiet or without progress display.
void ReportProgress(const tRunSwitches& switches, tConsole& console, const std::string& text);
// Applies a /T value ("+n" adds type n, "-n" removes it, n modulo 256) to the set.
void EditJournalTypes(const std::string& edits, tKrJournalTypeSet& types);
