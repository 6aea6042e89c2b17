// The conversion run: the export log first, then the input, the export folder, the evaluation chain
// from its tail to its head, the bridge, the reader; everything is freed in reverse order, also when the
// run fails, and the log is freed last so that it counts every message.
#include "programs/ConversionRun.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "evaluation/KrFiscalStreamWriterEval.h"
#include "export/FiscalStreamEvalCountryCSV.h"
#include "foundation/KrException.h"
#include "foundation/KrFileUtil.h"
#include "foundation/KrStr.h"
#include "journal/FiscalDataParserAsciiInt.h"
#include "journal/FiscalDataParserNative.h"
#include "journal/FiscalStreamRelay.h"
#include "output/FiscalStreamEvalWriteLog.h"
#include "output/JournalViewFile.h"
#include "output/FinalNames.h"
#include "output/Log.h"
#include "foundation/Sha256.h"
#include "platform/FileSystem.h"
#include "platform/Interrupt.h"
#include "platform/TextEncoding.h"
#include "programs/ProgramEntry.h"

namespace {

constexpr const char* kLogFileName = "ExportInfo.txt";
constexpr const char* kIncompleteFileName = "INCOMPLETE.txt";
constexpr std::size_t kShownInputLength = 200;

// What a run found out on its way: where the reader stood when the run failed (so that the log
// can point at the input line), the line of an entry that the journal ended inside of, the tables
// written, and the facts that the closing summary and the run report share (export folder, log
// counts, entries not accepted, ...).
struct tRunOutcome {
  std::int64_t LineNumber = 0;
  std::string Line;
  std::int64_t OpenEntryLine = 0;
  std::int64_t DroppedEntryLine = 0;  // the entry a failed run ended inside of
  std::int64_t EmptyBlockLine = 0;
  bool LastLineUnended = false;
  std::string NothingConverted;  // why a journal with entries converted none of them
  tJournalPlace LastBlock;       // the block the reading ended in
  std::vector<tWrittenTable> Tables;
  // With a run report: the digests of the input and of the export folder's files.
  std::unique_ptr<tSha256> InputDigest;
  std::unique_ptr<tFileDigests> FileDigests;
  tRunFacts Facts;
};

// With a run report, the registers' continuity is read into its facts; without one, not at all.
tJournalGaps* ReportedGaps(tRunOutcome& at) { return at.FileDigests ? &at.Facts.Gaps : nullptr; }

// Control bytes (other than tab) of a text shown in the log or on the console, in caret notation
// ("^@" for NUL, "^[" for ESC, "^?" for DEL), so that both stay plain text.
std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 32 && c != '\t') || byte == 127) {
      shown += '^';
      shown += static_cast<char>(byte ^ 0x40);
    } else {
      shown += c;
    }
  }
  return shown;
}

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
std::vector<std::string> Summary(const tRunSwitches& options, const tRunOutcome& at, bool failed) {
  std::vector<std::string> lines;
  if (!at.Facts.Folder.empty()) {
    lines.push_back("Export folder:  " + platform::ShownPath(at.Facts.Folder));
    AddTables(at.Tables, lines);
    if (options.JournalView) lines.push_back("Journal view:   JournalView.txt");
  }
  if (at.Facts.LogOpened) {
    std::string counts = Counted(at.Facts.Errors, "error", "errors");
    counts += options.DetailedLog
                  ? ", " + Counted(at.Facts.Warnings, "warning", "warnings") + ", " + Counted(at.Facts.Hints, "hint", "hints")
                  : " (warnings and hints are counted with /L)";
    lines.push_back("Export log:     " + platform::ShownPath(options.DestinationPath) + kLogFileName + ": " + counts);
  }
  for (std::size_t type = 0; type < at.Facts.NotAccepted.size(); ++type) {
    if (at.Facts.NotAccepted[type] == 0) continue;
    const std::string count = Counted(at.Facts.NotAccepted[type], "entry", "entries");
    lines.push_back(type == 256 ? "Not accepted:   " + count + " of journal types outside 0 to 255"
                                : "Not accepted:   " + count + " of journal type " + IntToText(type, false) + ": /T=+" +
                                      IntToText(type, false) + " converts " + (at.Facts.NotAccepted[type] == 1 ? "it" : "them"));
  }
  if (failed && at.LineNumber > 0) lines.push_back("Stopped at:     input line " + IntToText(at.LineNumber, false));
  return lines;
}

// Input from which no block and no entry was read is no journal: the run says so and suggests why,
// naming the native format when the ASCII internal reader skipped lines of it.
[[noreturn]] void RaiseNoJournal(const tRunSwitches& options, bool looksNative) {
  const std::string why = looksNative ? "the input looks like the native format: it is read without /S=1"
                          : options.Reader == eReaderChoice::AsciiInternal
                              ? "empty, not a journal, or the other input format: without /S=1 the native format is read"
                              : "empty, not a journal, or the other input format: /S=1 reads the ASCII internal format";
  throw EKrMisc("No journal block found in \"" + platform::ShownPath(options.InputFile) + "\" (" + why + ")");
}

// A line of the ASCII internal format starts with its record number and a comma ("200,H,1,1;...").
bool LooksAsciiInternal(std::string_view line) {
  const std::size_t digits = line.find_first_not_of("0123456789");
  return digits > 0 && digits != std::string_view::npos && line[digits] == ',';
}

// A block or file header line of the native format ("Blk:", "Hdr:", in any case, after blanks).
bool IsBlockLine(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  const std::string tag = UpperCaseText(line.substr(start, 4));
  return tag == "BLK:" || tag == "HDR:";
}

// Runs the chosen reader over the open input in a thread of its own; on failure, notes where it
// stood. Input without a journal fails.
void RunReader(const tRunSwitches& options, tConsole& console, tFiscalDataSourceTextFileDOS& source, tKrFiscalStreamWriterEval& writer,
               tRunOutcome& at) {
  tProgressCallback progress = [&](const std::string& text) { ReportProgress(options, console, text); };
  std::unique_ptr<tFiscalDataReader> reader;
  const tFiscalDataParserAsciiInt* ascii = nullptr;
  if (options.Reader == eReaderChoice::AsciiInternal) {
    auto asciiReader = std::make_unique<tFiscalDataParserAsciiInt>(&source, std::move(progress), false);
    ascii = asciiReader.get();
    reader = std::move(asciiReader);
  } else {
    reader = std::make_unique<tFiscalDataParserNative>(&source, std::move(progress));
  }
  tFiscalStreamRelay relay(writer);
  writer.FollowLine(&relay.PlayedLine());
  try {
    relay.Run(*reader);
  } catch (const std::exception& e) {
    writer.FollowLine(nullptr);
    // When the evaluation failed, the reader has moved on: the line is read once more.
    at.LineNumber = relay.FailedLineNumber();
    const std::string line = relay.FailedLineKnown() ? relay.FailedLine() : TextFileLine(options.InputFile, at.LineNumber);
    at.Line = line.substr(0, kShownInputLength);
    if (options.Reader == eReaderChoice::Native && !reader->FoundJournal() && LooksAsciiInternal(line)) {
      throw EKrMisc(std::string(e.what()) + " (the input looks like the ASCII internal format: /S=1 reads it)");
    }
    throw;
  }
  writer.FollowLine(nullptr);
  // An empty first block ends the reading like an empty block later: the log says so.
  if (!reader->FoundJournal() && reader->StoppedAtLine() == 0) RaiseNoJournal(options, ascii && ascii->SawNativeLine());
  // The bridge knows the open entry for both inputs: an entry that a new block finished is whole.
  at.OpenEntryLine = writer.UnfinishedEntryLine();
  at.EmptyBlockLine = reader->StoppedAtLine();
  // A last line without a line end is a cut only where it leaves something unfinished: an entry,
  // or a block line of the native format (a whole ASCII internal block is checked on its own).
  at.LastLineUnended =
      source.LastLineUnended() && (at.OpenEntryLine > 0 || (options.Reader == eReaderChoice::Native && IsBlockLine(reader->CurrentLine())));
}

// The input is opened before anything is created for it: a run that cannot read its input leaves
// no export folder. An open that waited for a writer (a FIFO) and was interrupted says so.
std::unique_ptr<tFiscalDataSourceTextFileDOS> OpenInput(const std::string& fileName) {
  try {
    return std::make_unique<tFiscalDataSourceTextFileDOS>(fileName);
  } catch (const EKrIo&) {
    if (platform::InterruptRequested()) throw EKrMisc(kInterruptedMessage);
    throw;
  }
}

// Reads the input into the evaluation chain through the bridge. An entry still open when the
// reading ends (a failure, an interruption, or the end of the input inside it) is dropped along
// the chain, so that the tables hold whole documents only.
void Evaluate(const tRunContext& run, tConsole& console, tFiscalDataSourceTextFileDOS& source, tLog& log, tKrFiscalStreamEval& head,
              tRunOutcome& at) {
  tFiscalStreamWriterTypeDependent writer(run.Switches.AcceptedTypes, nullptr, &head, true, log, run.Texts);
  writer.ObserveBlocks(ReportedGaps(at));
  // The messages logged while the journal is read name where it stood; later ones its last block.
  log.FollowPlace([&writer] { return tJournalPlace{writer.CurrentLine(), writer.CurrentBlockId(), writer.InBlock()}; });
  std::exception_ptr failure;
  try {
    RunReader(run.Switches, console, source, writer, at);
  } catch (...) {
    failure = std::current_exception();
    at.DroppedEntryLine = writer.OpenEntryLine();
  }
  at.LastBlock = {0, writer.CurrentBlockId(), writer.InBlock()};
  log.FollowPlace([last = at.LastBlock] { return last; });
  at.Facts.NotAccepted = writer.SkippedEntries();
  at.Facts.Journal = writer.Counts();
  head.AbandonEntry();
  if (failure) std::rethrow_exception(failure);
}

// Every file of the export folder, final and temporary names alike, with its digest. A completed
// run's files keep the digests taken as they were written; a file cut back after its bytes were
// digested (a table that dropped an open entry), a file the run did not write, and every file of
// a failed run are read again, so that the list says what the folder holds.
void ListFiles(const std::string& folder, bool completed, tRunOutcome& at) {
  std::vector<std::string> names;
  platform::tDirectorySearch search;
  if (search.Start(folder + "*",
                   platform::kSearchHidden | platform::kSearchSystem | platform::kSearchReadOnly | platform::kSearchArchive)) {
    for (std::string name; search.Next(name);) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  auto& taken = at.FileDigests->All();
  for (const std::string& name : names) {
    tReportedFile file;
    file.Name = name;
    for (const tWrittenTable& table : at.Tables) {
      if (table.Name == name) file.Rows = table.Rows;
    }
    const auto found = taken.find(folder + name);
    std::unique_ptr<tSha256> digest;
    if (completed && found != taken.end() && !found->second->Spoiled()) {
      digest = std::move(found->second);
    } else {
      digest = DigestOfFile(folder + name);
    }
    file.Bytes = digest->Bytes();
    file.Sha256 = digest->HexDigest();
    at.Facts.Files.push_back(std::move(file));
  }
}

// The input's digest stands for the bytes the run read when it read them all (a run that
// completed on a plain file reads the bytes after the journal's end mark too, which are few); a
// run that stopped before the end of its input reads no further, and its input has no digest.
void FinishInputDigest(tFiscalDataSourceTextFileDOS& source, const std::string& fileName, bool completed, tRunOutcome& at) {
  const bool plainFile = platform::FileKind(fileName) == platform::eFileKind::Regular;
  const bool readToEnd = source.Ended() || (completed && plainFile);
  if (readToEnd && (!plainFile || source.DigestRest() == 0)) {
    at.Facts.InputSha256 = at.InputDigest->HexDigest();
    at.Facts.InputSize = at.InputDigest->Bytes();
    return;
  }
  if (plainFile) at.Facts.InputSize = source.FileSize();
  at.Facts.InputUndigested = platform::InterruptRequested() ? "the run was interrupted before the end of the input"
                                                            : "the run stopped before the end of the input";
}

// A failed or interrupted run's folder says so itself: "INCOMPLETE.txt", written after every other
// file got its name, names the failure and where the run stopped. A completed run writes none.
void WriteIncomplete(const std::string& folder, const std::string& input, const std::exception_ptr& failure, const tRunOutcome& at) {
  std::string message = "unknown";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  const bool interrupted = platform::InterruptRequested();
  tKrTextFileDos file(tKrTextFileDos::kModeCreateNew, folder + kIncompleteFileName);
  const std::string lines[] = {
      std::string("This export is incomplete: the conversion ") + (interrupted ? "was interrupted." : "failed and was stopped."),
      "",
      "Input:       " + ShownText(platform::ShownPath(input)),
      "Failure:     " + ShownText(message),
      "Stopped at:  " + (at.LineNumber > 0 ? "input line " + IntToText(at.LineNumber, false) : std::string("no input line is known")),
      "",
      at.LineNumber > 0 ? "The tables hold the documents before that line; a document the run stopped inside of is not in them."
                        : "The tables hold the documents read before the run stopped; a document it stopped inside of is not in them.",
      "Files that kept a temporary name (.tmp) could not be written whole.",
  };
  for (const std::string& line : lines) file.WriteLineOrRaise(line);
  file.CheckIo(file.Close());
}

// Steps after the input is open: each member is freed even when an earlier one failed; the first
// failure is the one reported. No file of the folder gets its final name before every file of it
// is closed, and the report's list of files is taken in a step of its own, after any failure.
void ConvertSource(const tRunContext& run, tConsole& console, tLog& log, tFiscalDataSourceTextFileDOS& source, tRunOutcome& at) {
  const std::string folder = CreateExportFolder(run.Switches.DestinationPath, NowDateTime(), run.Regional);
  at.Facts.Folder = folder;
  log.WriteMessage("Export folder: " + ShownText(platform::ShownPath(folder)), kLogPlain);
  tFinalNames names(at.FileDigests.get());
  tFirstFailure steps;
  steps.Run([&] {
    const tExportTarget target{folder, log, at.Tables, names, at.FileDigests.get()};
    auto country = std::make_unique<tFiscalStreamEvalCountryCSV>(run, target, std::make_unique<tFiscalStreamEvalWriteLog>(log, run));
    country->ObserveDocuments(ReportedGaps(at));
    // The journal view reads the country export's records: its picker goes first in their chain.
    std::unique_ptr<tJournalViewFile> view;
    if (run.Switches.JournalView) {
      view = std::make_unique<tJournalViewFile>(folder, run.Texts, run.Regional, names);
      if (at.FileDigests) view->DigestInto(&at.FileDigests->Of(view->TemporaryName()));
      country->PutPickerAhead([&](std::unique_ptr<tKrFiscalStreamPicker> next) { return view->PickerAhead(std::move(next)); });
    }
    std::unique_ptr<tKrFiscalStreamEval> head = std::move(country);
    steps.Run([&] { Evaluate(run, console, source, log, *head, at); });
    steps.Run([&] { FreeEvaluationChain(head); });
    if (view) steps.Run([&] { view->Close(); });
  });
  steps.Run([&] { names.Give(); });
  if (steps.Failed()) steps.Run([&] { WriteIncomplete(folder, run.Switches.InputFile, steps.Get(), at); });
  if (at.FileDigests) steps.Run([&] { ListFiles(folder, !steps.Failed(), at); });
  steps.Raise();
}

// Opens the input, then converts it; with a run report the input is digested as it is read.
void ConvertInto(const tRunContext& run, tConsole& console, tLog& log, const tInputOpener& open, tRunOutcome& at) {
  const tRunSwitches& options = run.Switches;
  const std::unique_ptr<tFiscalDataSourceTextFileDOS> source = open(options.InputFile);
  if (!options.ReportFile.empty()) {
    at.InputDigest = std::make_unique<tSha256>();
    at.FileDigests = std::make_unique<tFileDigests>();
    source->DigestInto(at.InputDigest.get());
  }
  std::exception_ptr failure;
  try {
    ConvertSource(run, console, log, *source, at);
  } catch (...) {
    failure = std::current_exception();
  }
  if (at.InputDigest) FinishInputDigest(*source, options.InputFile, !failure, at);
  if (failure) std::rethrow_exception(failure);
}

// When the journal has entries and none of them was converted because no journal type of them is
// accepted (the other country's journal, a /T that drops the program's own type), the run is not
// clean: the message for the log and the console; empty otherwise.
std::string NothingConverted(const tRunSwitches& options, const tRunFacts& facts) {
  std::int64_t converted = 0, skipped = 0;
  std::vector<std::string> types;
  std::string edits;
  for (std::size_t type = 0; type < facts.NotAccepted.size(); ++type) {
    converted += facts.Journal.Converted[type];
    if (facts.NotAccepted[type] == 0) continue;
    skipped += facts.NotAccepted[type];
    types.push_back(type == 256 ? "outside 0 to 255" : IntToText(static_cast<std::int64_t>(type), false));
    if (type != 256) edits += "+" + types.back();
  }
  if (converted > 0 || skipped == 0) return {};
  std::string listed = types.back();
  if (types.size() > 1) {
    listed = types[0];
    for (std::size_t i = 1; i + 1 < types.size(); ++i) listed += ", " + types[i];
    listed += " and " + types.back();
  }
  return "=> No entry converted: the journal's " + Counted(skipped, "entry is", "entries are") + " of journal type" +
         (types.size() > 1 ? "s " : " ") + listed + ", which " + options.ProgramName + " does not accept" +
         (edits.empty() ? "" : " (/T=" + edits + " converts them)");
}

// A locale the environment named that could not be loaded: what happened, and how to get it.
std::string UnloadableLocaleMessage(const platform::tRegionalSettings& rs) {
  const std::string& name = rs.UnloadableLocale;
  const std::size_t dot = name.find('.');
  const std::string how = dot == std::string::npos ? "localedef -i " + name + " " + name
                                                   : "localedef -i " + name.substr(0, dot) + " -f " + name.substr(dot + 1) + " " + name;
  return "The locale \"" + ShownText(name) + "\" named by " + rs.UnloadableVariable +
         " cannot be loaded: amounts, dates and times are written in the C settings (generate it with \"" + ShownText(how) +
         "\", or add it to /etc/locale.gen and run locale-gen)";
}

// What the log says at the end of a run, before its summary.
void LogOutcome(tLog& log, const tRunOutcome& at, const std::optional<std::string>& failure) {
  if (failure) {
    if (at.LineNumber > 0) log.WriteMessage("=> Input line " + IntToText(at.LineNumber, false) + ": " + ShownText(at.Line), kLogPlain);
    std::string message = ShownText(*failure);
    if (at.DroppedEntryLine > 0) {
      message += " (the entry of input line " + IntToText(at.DroppedEntryLine, false) + " is not converted)";
    }
    log.WriteMessage(message, kLogError);
    return;
  }
  if (at.OpenEntryLine > 0) {
    log.WriteMessage("=> Journal ends inside an entry: the entry of input line " + IntToText(at.OpenEntryLine, false) +
                         " has no end (EoE) and is not converted",
                     kLogError);
  }
  if (at.EmptyBlockLine > 0) {
    log.WriteMessage("=> Empty block before input line " + IntToText(at.EmptyBlockLine, false) + ": the journal after it is not read",
                     kLogError);
  }
  if (at.LastLineUnended) log.WriteMessage("=> The last input line has no line end: the journal may be cut", kLogError);
  if (!at.NothingConverted.empty()) log.WriteMessage(at.NothingConverted, kLogError);
}

}  // namespace

std::string ExportFolderName(const std::string& stamp, std::int64_t counter) {
  std::string name = stamp;
  for (; counter > kMaxFolderCounter; counter -= kMaxFolderCounter) name += "_" + IntToText(kMaxFolderCounter, false);
  if (counter > 0) name += "_" + IntToTextPadded(4, '0', counter);
  return name;
}

// Names are taken one after the other, so the first free counter is found by doubling and halving
// rather than by trying every name; a name taken meanwhile sends the run on to the next one.
std::string CreateExportFolder(const std::string& destination, tKrDateTime now, const platform::tRegionalSettings& rs) {
  const std::string stamp = destination + DateTimeToText(now, 9, false, rs);
  auto taken = [&](std::int64_t counter) { return platform::PathExists(ExportFolderName(stamp, counter)); };
  std::int64_t counter = 0;
  if (taken(0)) {
    std::int64_t free = 1;
    while (taken(free)) free *= 2;
    for (std::int64_t low = free / 2; low + 1 < free;) {  // Low is taken (or 0), Free is free
      const std::int64_t middle = low + (free - low) / 2;
      (taken(middle) ? low : free) = middle;
    }
    counter = free;
  }
  for (;; ++counter) {
    const std::string name = ExportFolderName(stamp, counter);
    const int code = platform::CreateDirectoryNew(name);
    if (code == 0) return WithBackslash(name);
    if (code != platform::kErrAlreadyExists) {
      throw EKrIo(nullptr, "Error creating destination directory: \"" + platform::ShownPath(WithBackslash(name)) + "\"", code);
    }
  }
}

tConversionResult RunConversion(const tRunContext& run, tConsole& console) { return RunConversion(run, console, OpenInput); }

tConversionResult RunConversion(const tRunContext& run, tConsole& console, const tInputOpener& open) {
  const tRunSwitches& options = run.Switches;
  std::optional<std::string> failure;     // the first failure, which the log records as well
  std::optional<std::string> logFailure;  // the log's own failure at its end, after another one
  auto fail = [&failure](const std::exception& e) {
    if (!failure) failure = e.what();
  };
  tRunOutcome at;
  std::unique_ptr<tLog> log;
  try {
    log = std::make_unique<tLog>(options.DestinationPath + kLogFileName, options.DetailedLog, run.Identity, run.Regional);
    at.Facts.LogOpened = true;
  } catch (const std::exception& e) {
    fail(e);
  }
  if (log) {
    try {
      log->WriteMessage("Input: " + ShownText(platform::ShownPath(options.InputFile)), kLogPlain);  // the run header names its run
      if (!run.Regional.UnloadableLocale.empty()) {
        const std::string message = UnloadableLocaleMessage(run.Regional);
        log->WriteMessage("=> " + message, kLogError);
        console.ErrorLine(options.ProgramName + ": " + message);
      }
      ConvertInto(run, console, *log, open, at);
    } catch (const std::exception& e) {
      fail(e);
    }
    try {
      if (!failure) at.NothingConverted = NothingConverted(options, at.Facts);
      // The end's messages: a failure names the input line it stopped at.
      log->FollowPlace([&at, &failure] { return tJournalPlace{failure ? at.LineNumber : 0, at.LastBlock.BlockId, at.LastBlock.InBlock}; });
      LogOutcome(*log, at, failure);
      at.Facts.Errors = log->ErrorCount(), at.Facts.Warnings = log->WarningCount(), at.Facts.Hints = log->HintCount();
      at.Facts.Messages = log->Messages();
      at.Facts.MessagesLeftOut = log->MessagesLeftOut();
      log->Close();
    } catch (const std::exception& e) {
      // A log that cannot take its last lines is told on the console even after another failure.
      if (failure) logFailure = e.what();
      fail(e);
    }
  }
  if (!failure && !at.NothingConverted.empty()) {
    console.EndLine();
    console.ErrorLine(options.ProgramName + ": " + at.NothingConverted.substr(3));
  }
  if (failure) {
    console.EndLine();  // the progress line is not shared with the exception
    // The error stream names the journal and the line, so that a night's errors can be acted on
    // without the job log; the log's line stays as it is.
    const std::string where = at.LineNumber > 0 ? ", input line " + IntToText(at.LineNumber, false) : "";
    console.ErrorLine(options.ProgramName + " [EXCEPTION]: " + ShownText(*failure) + " (" +
                      ShownText(platform::ShownPath(options.InputFile)) + where + ")");
    if (logFailure) console.ErrorLine(options.ProgramName + ": !! Error: the export log is not whole: " + ShownText(*logFailure));
  }
  at.Facts.Failure = failure.value_or("");
  at.Facts.FailureLine = failure ? at.LineNumber : 0;
  at.Facts.Interrupted = failure && platform::InterruptRequested();
  std::vector<std::string> summary = options.Quiet ? std::vector<std::string>() : Summary(options, at, failure.has_value());
  return {!failure, std::move(summary), at.Facts.Errors, std::move(at.Facts)};
}
