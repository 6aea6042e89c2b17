// The conversion run: builds the processing chain over the input, runs it in one pass, frees it
// and reports a failure on the console and in the export log.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "journal/FiscalDataSource.h"
#include "programs/Console.h"
#include "evaluation/RunContext.h"
#include "programs/ProgramEntry.h"

// Not succeeded when the run ended by an exception (reported on the console and in the log); the
// closing summary is left empty when the run is quiet.
tConversionResult RunConversion(const tRunContext& run, tConsole& console);

// The same run over an input that Open gives (the fuzz harnesses convert texts in memory so); the
// input file name then only names the input in messages.
using tInputOpener = std::function<std::unique_ptr<tFiscalDataSourceTextFileDOS>(const std::string& fileName)>;
tConversionResult RunConversion(const tRunContext& run, tConsole& console, const tInputOpener& open);

// The export folder of a run is new and belongs to it alone. Its name is the date and time of
// Now (YYYY-MM-DD_HH-MM-SS); when that is taken, the same second's name with a counter of four
// digits (_0001, _0002, ...), so that names never run ahead of the clock and sort in the order
// the runs started. Past _9999 a further counter follows (_9999_0001, ...). Returns the folder
// with its separator; raises EKrIo with the system's reason when it cannot be created.
std::string CreateExportFolder(const std::string& destination, tKrDateTime now, const platform::tRegionalSettings& rs);
inline constexpr std::int64_t kMaxFolderCounter = 9999;
std::string ExportFolderName(const std::string& stamp, std::int64_t counter);
