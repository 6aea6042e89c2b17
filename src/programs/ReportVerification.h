// /VERIFY=REPORT: checks export folders against the run report that describes them, for an auditor
// who holds the folders and the report but not the runs. Nothing is written.
#pragma once

#include <string>

#include "programs/Console.h"

inline constexpr int kExitVerifyDiffers = 4;  // a run of the report does not hold

// For every run of the report (ReportFile): its export folder is looked for as the report names
// it, from the current folder, beside the report, and under Base (where the destination was moved
// or copied to; empty for none), with "\" and "/" both separating folders. A folder at hand must
// hold exactly the files the report lists (no file missing, none added, no folder added), each
// with its digest; the input is checked against its digest where it is at hand. A failed,
// interrupted or refused run stays failed, and a folder that cannot be found does not hold.
// One line per run on the console and a closing count; lines of the report that are not JSON are
// counted and named. Returns 0 when every run holds, kExitVerifyDiffers otherwise, and 2 when the
// report cannot be read.
int VerifyReport(const std::string& reportFile, const std::string& base, tConsole& console);
