// The conversion run: builds the processing chain over the input, runs it in one pass, frees it
// and reports a failure on the console and in the export log.
#pragma once

#include "programs/Console.h"
#include "programs/CountryProfile.h"
#include "programs/ProgramEntry.h"
#include "programs/RunOptions.h"

// Not succeeded when the run ended by an exception (reported on the console and in the log); the
// closing summary is left empty when the run is quiet.
tConversionResult RunConversion(const tRunOptions& options, const tCountryProfile& profile, tConsole& console);
