// The conversion run: the export log first, then the export folder, the evaluation chain from its
// tail to its head, the bridge, the reader; everything is freed in reverse order, also when the
// run fails, and the log is freed last so that it counts every message.
#include "programs/ConversionRun.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "evaluation/KrFiscalStreamWriterEval.h"
#include "foundation/KrException.h"
#include "foundation/KrFileUtil.h"
#include "foundation/KrStr.h"
#include "journal/FiscalDataParserAsciiInt.h"
#include "journal/FiscalDataParserNative.h"
#include "journal/FiscalStreamRelay.h"
#include "output/FiscalStreamEvalWriteLog.h"
#include "output/KrFiscalStreamEvalWriteJnlView.h"
#include "output/Log.h"
#include "programs/ProgramEntry.h"

namespace {

constexpr const char* kLogFileName = "ExportInfo.txt";
constexpr std::size_t kShownInputLength = 200;

// What a run found out on its way: where the reader stood when the run failed (so that the log
// can point at the input line), the line of an entry that the journal ended inside of, the
// export folder with the tables written and the entries not accepted, for the closing summary.
struct tRunOutcome {
  std::int64_t LineNumber = 0;
  std::string Line;
  std::int64_t OpenEntryLine = 0;
  std::int64_t EmptyBlockLine = 0;
  std::string Folder;
  std::vector<tWrittenTable> Tables;
  tFiscalStreamWriterTypeDependent::tSkippedEntries Skipped{};
  bool LogOpened = false;
  int Errors = 0, Warnings = 0, Hints = 0;
};

constexpr std::size_t kSummaryWidth = 100;
constexpr const char* kSummaryIndent = "                ";

std::string Counted(std::int64_t count, const char* one, const char* many) {
  return IntToText(count, false) + " " + (count == 1 ? one : many);
}

// The tables written, by name, with their rows, in lines of at most kSummaryWidth characters.
void AddTables(std::vector<tWrittenTable> tables, std::vector<std::string>& lines) {
  std::sort(tables.begin(), tables.end(), [](const tWrittenTable& a, const tWrittenTable& b) { return a.Name < b.Name; });
  std::string line = "Tables:         ";
  bool first = true;
  for (const tWrittenTable& table : tables) {
    const std::string item = table.Name + " (" + Counted(table.Rows, "row", "rows") + ")";
    if (!first && line.size() + item.size() + 2 > kSummaryWidth) {
      lines.push_back(line + ",");
      line = kSummaryIndent;
    } else if (!first) {
      line += ", ";
    }
    line += item;
    first = false;
  }
  lines.push_back(first ? line + "none" : line);
}

// The closing summary on the console: where the tables went and how many rows they got, what
// the log recorded, which entries were not accepted, and where a failed run stopped.
std::vector<std::string> Summary(const tRunOptions& options, const tRunOutcome& at, bool failed) {
  std::vector<std::string> lines;
  if (!at.Folder.empty()) {
    lines.push_back("Export folder:  " + at.Folder);
    AddTables(at.Tables, lines);
  }
  if (at.LogOpened) {
    std::string counts = Counted(at.Errors, "error", "errors");
    counts += options.DetailedLog ? ", " + Counted(at.Warnings, "warning", "warnings") + ", " + Counted(at.Hints, "hint", "hints")
                                  : " (warnings and hints are counted with /L)";
    lines.push_back("Export log:     " + options.DestinationPath + kLogFileName + ": " + counts);
  }
  for (std::size_t type = 0; type < at.Skipped.size(); ++type) {
    if (at.Skipped[type] == 0) continue;
    const std::string count = Counted(at.Skipped[type], "entry", "entries");
    lines.push_back(type == 256 ? "Not accepted:   " + count + " of journal types outside 0 to 255"
                                : "Not accepted:   " + count + " of journal type " + IntToText(type, false) + ": /T=+" +
                                      IntToText(type, false) + " converts " + (at.Skipped[type] == 1 ? "it" : "them"));
  }
  if (failed && at.LineNumber > 0) lines.push_back("Stopped at:     input line " + IntToText(at.LineNumber, false));
  return lines;
}

// How many seconds on from now a run looks for a free export folder name.
constexpr int kFolderNameTries = 3600;

// The export folder is created new, so that it belongs to this run alone: when the name of this
// second is taken (another run, or anything else of that name), the next second's name is tried.
// The destination exists: the log was created in it.
std::string CreateExportFolder(const std::string& destination, const platform::tRegionalSettings& rs) {
  const tKrDateTime now = NowDateTime();
  std::string folder;
  for (int second = 0; second < kFolderNameTries; ++second) {
    const std::string name = destination + DateTimeToText(now + second, 9, false, rs);
    folder = WithBackslash(name);
    const int code = platform::CreateDirectoryNew(name);
    if (code == 0) return folder;
    if (code != platform::kErrAlreadyExists) break;
  }
  throw EKrIo::Plain("Error creating destination directory: \"" + folder + "\"");
}

// Input from which no block and no entry was read is no journal: the run says so and suggests why.
[[noreturn]] void RaiseNoJournal(const tRunOptions& options) {
  const char* other = options.Reader == eReaderChoice::AsciiInternal ? "without /S=1 the native format is read"
                                                                     : "/S=1 reads the ASCII internal format";
  throw EKrMisc("No journal block found in \"" + options.InputFile + "\" (empty, not a journal, or the other input format: " +
                other + ")");
}

// Runs the chosen reader over the input in a thread of its own; on failure, notes where it stood.
// Input without a journal fails.
void RunReader(const tRunOptions& options, tConsole& console, tKrTillFiscalStreamWriter& writer, tRunOutcome& at) {
  tFiscalDataSourceTextFileDOS source(options.InputFile);
  tProgressCallback progress = [&](const std::string& text) { ReportProgress(options, console, text); };
  std::unique_ptr<tFiscalDataReader> reader;
  if (options.Reader == eReaderChoice::AsciiInternal) {
    reader = std::make_unique<tFiscalDataParserAsciiInt>(&source, std::move(progress), false);
  } else {
    reader = std::make_unique<tFiscalDataParserNative>(&source, std::move(progress));
  }
  tFiscalStreamRelay relay(writer);
  try {
    relay.Run(*reader);
  } catch (...) {
    // When the evaluation failed, the reader has moved on: the line is read once more.
    at.LineNumber = relay.FailedLineNumber();
    const std::string line = relay.FailedLineKnown() ? relay.FailedLine() : TextFileLine(options.InputFile, at.LineNumber);
    at.Line = line.substr(0, kShownInputLength);
    throw;
  }
  if (!reader->FoundJournal()) RaiseNoJournal(options);
  at.OpenEntryLine = reader->OpenEntryLine();
  at.EmptyBlockLine = reader->StoppedAtLine();
}

// Steps after the log: each member is freed even when an earlier one failed; the first failure
// is the one reported.
void ConvertInto(const tRunOptions& options, const tCountryProfile& profile, tConsole& console, tLog& log,
                 tRunOutcome& at) {
  const std::string folder = CreateExportFolder(options.DestinationPath, options.Regional);
  at.Folder = folder;
  const tJournalTexts texts(profile.TextLanguage);
  const tCountryExportRun run{folder, log, options.ColumnHeaders, profile.Identity, texts, at.Tables};
  std::unique_ptr<tKrFiscalStreamEval> head =
      profile.CreateCountryEvaluation(run, std::make_unique<tFiscalStreamEvalWriteLog>(log, texts));
  if (options.JournalView) head = std::make_unique<tFiscalStreamEvalWriteJnlView>(folder, texts, options.Regional, std::move(head));
  std::exception_ptr failure;
  try {
    auto writer = std::make_unique<tFiscalStreamWriterTypeDependent>(options.AcceptedTypes, nullptr, head.get(),
                                                                     true, log, texts);
    try {
      RunReader(options, console, *writer, at);
    } catch (...) {
      at.Skipped = writer->SkippedEntries();
      throw;
    }
    at.Skipped = writer->SkippedEntries();
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    FreeEvaluationChain(head);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

tConversionResult RunConversion(const tRunOptions& options, const tCountryProfile& profile, tConsole& console) {
  std::optional<std::string> failure;
  tRunOutcome at;
  try {
    tLog log(options.DestinationPath + kLogFileName, options.DetailedLog, profile.Identity, options.Regional);
    at.LogOpened = true;
    auto count = [&] { at.Errors = log.ErrorCount(), at.Warnings = log.WarningCount(), at.Hints = log.HintCount(); };
    try {
      ConvertInto(options, profile, console, log, at);
    } catch (const std::exception& e) {
      if (at.LineNumber > 0) log.WriteMessage("=> Input line " + IntToText(at.LineNumber, false) + ": " + at.Line, kLogPlain);
      log.WriteMessage(e.what(), kLogError);
      count();
      log.Close();
      throw;
    }
    // Rows of the unfinished entry stay as they were written; the log tells where it began.
    if (at.OpenEntryLine > 0) {
      log.WriteMessage("=> Journal ends inside an entry: the entry of input line " + IntToText(at.OpenEntryLine, false) +
                           " has no end (EoE)",
                       kLogError);
    }
    if (at.EmptyBlockLine > 0) {
      log.WriteMessage("=> Empty block before input line " + IntToText(at.EmptyBlockLine, false) +
                           ": the journal after it is not read",
                       kLogError);
    }
    count();
    log.Close();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure) {
    console.EndLine();  // the progress line is not shared with the exception
    console.Line(options.ProgramName + " [EXCEPTION]: " + *failure);
  }
  return {!failure, options.Quiet ? std::vector<std::string>() : Summary(options, at, failure.has_value())};
}
