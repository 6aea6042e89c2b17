// Program entry and options.
#include "programs/ProgramEntry.h"

#include <algorithm>
#include <string_view>

#include "foundation/KrFileUtil.h"
#include "foundation/KrStr.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"
#include "programs/ReportVerification.h"
#include "programs/RunReport.h"

namespace {

// Turns the gathered parameters into one run and its exit code. RunProgram answers version, help
// and verification calls itself, opens the run report if one was asked for, and leaves the rest to
// Run. Run reads the switches, which removes them from the shared parameter list, so that what is
// left can be checked as infile and destpath before the conversion is called. Both fill one
// tRunRecord, which becomes the report's line once the exit code is known. The order matters,
// because each switch read shortens the list that later steps count.
constexpr std::size_t kMaxPathLength = 255;
constexpr const char* kLogFileName = "ExportInfo.txt";

void WriteHelp(const tCountryProfile& profile, tConsole& console) {
  const std::string call = std::string("  ") + profile.ProgramWord + platform::kProgramSuffix + " infile [destpath] [options] [switches]";
  const std::string purpose = std::string("  Converts the fiscal journal Korvel native format to ") + profile.TargetFormat + " format.";
  // The views point into call and purpose, which are named locals so that their text lives until
  // the loop has printed it.
  const std::string_view lines[] = {
      "Call:",
      call,
      "Purpose:",
      purpose,
      "Parameters:",
      "  infile    - Name of file to convert.",
      "  destpath  - Name of destination path to write results to.",
      "              If not specified, the export path will be the same path as the",
      "              \"infile\" path.",
      "              A new sub directory will be created for each export, named by",
      "              current date and time.",
      "Options:",
      "  /L        - Write log file with detailed export information.",
      "              The resulting filename will be \"ExportInfo.txt\".",
      "  /V        - Write file containing journal view format.",
      "              The resulting filename will be \"JournalView.txt\".",
      "  /Q        - Quiet operation.",
      "  /?        - Show this help.",
      "Switches (<switch>=ON|OFF):",
      "  /CH       - Write column headers (default=on).",
      "More switches: /S=1 (ASCII internal input), /T=+n-m (journal types), /INT (no progress),",
      "  /STRICT (exit code 3 on data errors), /REPORT=FILE (run report), /VERIFY=REPORT [folder]",
      "  (check export folders against a run report), --version; see README.md.",
  };
  for (std::string_view line : lines) console.Line(line);
}

// "<program>: !! Error: <what> (2)": the parameters were refused before anything was written.
int ParameterError(const tCountryProfile& profile, tConsole& console, const std::string& what) {
  console.ErrorLine(std::string(profile.ProgramWord) + ": !! Error: " + what + " (" + IntToText(kExitParameterError, false) + ")");
  return kExitParameterError;
}

// The switches the programs know, by name (after "/" or "-", before ":" or "="), in upper case.
constexpr std::string_view kKnownSwitches[] = {"CH", "L", "V",     "Q",        "INT",    "S",      "T",
                                               "?",  "H", "-HELP", "-VERSION", "STRICT", "REPORT", "VERIFY"};

bool IsKnownSwitch(std::string_view parameter) {
  // "/S=1" has its "=" at position 2, so one character is taken: "S". Without a separator the
  // count is huge and substr stops at the end of the text. "--version" keeps its second dash,
  // which is why the table holds "-VERSION". The parameter must not be empty, or substr(1) would
  // throw.
  const std::string name = UpperCaseText(parameter.substr(1, parameter.find_first_of(":=") - 1));
  return std::find(std::begin(kKnownSwitches), std::end(kKnownSwitches), name) != std::end(kKnownSwitches);
}

// A parameter left after the switches were read that is meant as a switch but is none: it starts
// with "-", or it is "/NAME" (one path component without a separator after it) and, on Linux, no
// file or folder has that name. Taken as a path it would send output where nobody asked.
bool IsUnknownSwitch(const std::string& parameter) {
  if (parameter.empty() || IsKnownSwitch(parameter)) return false;
  if (parameter[0] == '-') return true;
  // "/" alone and "/data/out" are paths, the second because another separator follows. "/FOO" goes
  // on to the last test.
  if (parameter[0] != '/' || parameter.size() < 2 || parameter.find_first_of("/\\", 1) != std::string::npos) return false;
  // Where paths have drive letters, "/FOO" is refused without looking at the disk. Elsewhere
  // "/tmp" passes as a path if it exists.
  return platform::kNativePaths.DriveLetters || !platform::PathExists(parameter);
}

// Each switch has a "/" and a "-" form; the "-" form counts only when the "/" form is absent.
bool ReadSwitch(tKrComline& parameters, const char* name, std::string& value) {
  return parameters.Switch(std::string("/") + name, value) || parameters.Switch(std::string("-") + name, value);
}

bool ReadSwitch(tKrComline& parameters, const char* name) {
  std::string ignored;
  return ReadSwitch(parameters, name, ignored);
}

void ReadSwitches(tKrComline& parameters, tRunSwitches& options) {
  std::string value;
  // Only OFF turns the headers off. Other values, an empty one included, turn them on.
  if (ReadSwitch(parameters, "CH", value)) options.ColumnHeaders = CompareTexts(value, "OFF", true) != 0;
  options.DetailedLog = ReadSwitch(parameters, "L");
  options.JournalView = ReadSwitch(parameters, "V");
  options.Quiet = ReadSwitch(parameters, "Q");
  options.NoProgress = ReadSwitch(parameters, "INT");
  if (ReadSwitch(parameters, "S", value)) {
    // 2 and 3 select the same reader, and a number outside 1 to 3 is not refused: the reader set
    // before stays.
    switch (TextToIntDef(value, 0)) {
      case 1: options.Reader = eReaderChoice::AsciiInternal; break;
      case 2:
      case 3: options.Reader = eReaderChoice::Native; break;
      default: break;
    }
  }
  if (ReadSwitch(parameters, "T", value)) EditJournalTypes(value, options.AcceptedTypes);
  options.Strict = ReadSwitch(parameters, "STRICT");
}

}  // namespace

// Works from left to right and stops at the first character that is not a sign where one is due:
// "+8-3" adds 8 and removes 3, while "+8x-3" adds 8 and ignores the rest. The set is edited in
// place, so types not named keep their state.
void EditJournalTypes(const std::string& edits, tKrJournalTypeSet& types) {
  std::size_t i = 0;
  while (i < edits.size() && (edits[i] == '+' || edits[i] == '-')) {
    const bool add = edits[i++] == '+';
    const std::size_t digits = i;
    unsigned type = 0;
    for (; i < edits.size() && edits[i] >= '0' && edits[i] <= '9'; ++i) {
      // Reducing at each digit gives the same result as reducing the whole number, and long input
      // cannot overflow: "300" goes 3, 30, 300 % 256 = 44.
      type = (type * 10 + static_cast<unsigned>(edits[i] - '0')) % 256;
    }
    // A sign without digits changes nothing, so "+-3" only removes 3.
    if (i == digits) continue;
    add ? types.Include(type) : types.Exclude(type);
  }
}

void ReportProgress(const tRunSwitches& switches, tConsole& console, const std::string& text) {
  // In a file or a pipe the overwriting lines would only pile up: progress is for the terminal.
  if (switches.Quiet || switches.NoProgress || !console.IsTerminal()) return;
  console.Overwrite(text);
}

namespace {

// The parameters that are switches: those given, less the positional ones that remain.
std::vector<std::string> SwitchesGiven(std::vector<std::string> given, tKrComline& parameters) {
  // One occurrence is taken out for each parameter still in the list: from "/L", "in", "out" with
  // "in" and "out" remaining, "/L" is left. A text given twice loses only as many copies as
  // remain.
  for (int i = 1; i <= parameters.Count(); ++i) {
    const auto found = std::find(given.begin(), given.end(), parameters.Parameter(i));
    if (found != given.end()) given.erase(found);
  }
  return given;
}

// Everything after the banner and the report switch; a refusal is noted in Record.
int Run(const tCountryProfile& profile, const platform::tRegionalSettings& regional, tKrComline& parameters, tConsole& console,
        tConversion convert, tRunRecord& record) {
  // All refusals in this function go through here, so that the message on the console, the exit
  // code and the record for the report agree. They come before the call of convert.
  auto refuse = [&](const std::string& what) {
    record.Outcome = eRunOutcome::Refused;
    record.Message = what;
    return ParameterError(profile, console, what);
  };
  // The version, help and verify branches of RunProgram are skipped when the list has a fault, so
  // the fault is answered here, where a report already opened still gets its line.
  if (!parameters.Error().empty()) return refuse(parameters.Error());
  tRunContext run{profile.Identity, tJournalTexts(profile.TextLanguage), profile.Country, regional, {}};
  tRunSwitches& options = run.Switches;
  // The profile's type goes in before the switches are read, because /T edits the set: "/T=-n" can
  // then remove the default type.
  options.AcceptedTypes.Include(profile.DefaultJournalType);
  ReadSwitches(parameters, options);
  // This comes after ReadSwitches, when known switches have been taken out, and before the count
  // is checked, so that a mistyped switch is named in the message instead of being counted as a
  // path.
  for (int i = 1; i <= parameters.Count(); ++i) {
    if (IsUnknownSwitch(parameters.Parameter(i))) {
      return refuse("unknown switch \"" + platform::ShownPath(parameters.Parameter(i)) + "\"");
    }
  }
  if (parameters.Count() < 1 || parameters.Count() > 2) return refuse("parameter");
  options.InputFile = parameters.Parameter(1);
  options.DestinationPath = parameters.Count() == 2 ? parameters.Parameter(2) : ExtractPathParts(options.InputFile, kPathFolder);
  for (const auto& [path, name] : {std::pair{options.InputFile, "infile"}, std::pair{options.DestinationPath, "destpath"}}) {
    // The path is measured as given or derived, before the closing separator is added: 255 passes,
    // 256 is refused.
    if (platform::PathLength(path) > kMaxPathLength) {
      return refuse(std::string("parameter ") + name + " longer than " + IntToText(static_cast<std::int64_t>(kMaxPathLength), false) +
                    " characters");
    }
  }
  AddBackslash(options.DestinationPath);
  if (const char separator = platform::UnfitSeparator(regional)) {
    // CR and LF are shown by name, as the characters themselves would break the message line.
    const std::string shown = separator == '\r' ? "CR" : separator == '\n' ? "LF" : std::string("\"") + separator + "\"";
    return refuse("the regional settings of locale \"" + regional.LocaleName + "\" separate digits with " + shown +
                  ", which the tables cannot hold (choose another locale, for example LC_ALL=C)");
  }
  // The log's target is tested before the conversion starts, so that a target that is not allowed
  // stops the run with nothing converted. The folder needs its closing separator by now, since the
  // name is simply added to it.
  if (!platform::AppendTargetAllowed(options.DestinationPath + kLogFileName)) {
    return refuse(RefusedTarget("export log", options.DestinationPath + kLogFileName));
  }
  options.ProgramName = platform::ShownPath(ExtractPathParts(parameters.Parameter(0), kPathName));
  options.ReportFile = record.ReportFile;

  console.Line("Convert: " + platform::ShownPath(options.InputFile) + " -> " + platform::ShownPath(options.DestinationPath));
  if (!options.Quiet) console.Line("");
  tConversionResult result = convert(run, console);
  if (!options.Quiet) {
    console.Line("");
    for (const std::string& line : result.Summary) console.Line(line);
  }
  // The input is recorded only once the conversion has returned. A refused run leaves it empty,
  // and the report then shows null for the input.
  record.Input = options.InputFile;
  record.InputAbsolute = platform::AbsolutePath(options.InputFile);
  record.LogFile = options.DestinationPath + kLogFileName;
  record.DetailedLog = options.DetailedLog;
  record.Facts = std::move(result.Facts);
  // The message is read from the record because result.Facts has just been moved from. Succeeded
  // and LogErrors are separate members and stay valid.
  record.Message = record.Facts.Failure;
  if (!result.Succeeded) {
    // An interrupted run is not recorded as failed, although both end with the same exit code.
    record.Outcome = record.Facts.Interrupted ? eRunOutcome::Interrupted : eRunOutcome::Failed;
    return kExitFailure;
  }
  // /STRICT changes only the exit code: with two logged errors it is 3 instead of 0, and the
  // recorded outcome stays as it was.
  return options.Strict && result.LogErrors > 0 ? kExitDataErrors : kExitOk;
}

}  // namespace

int RunProgram(const tCountryProfile& profile, const platform::tRegionalSettings& regional, tKrComline& parameters, tConsole& console,
               tConversion convert) {
  tRunRecord record;
  record.Started = platform::UtcMilliseconds();
  record.Program = profile.ProgramWord;
  record.Regional = regional;
  record.Version = profile.Identity.Version;
  console.Line("## " + FullTitle(profile.Identity) + " ##");
  // "--version" is answered by the banner alone. "-h" and "--help" show the help as GNU tools do
  // (exit code 0); "/?", "-?" and a call without parameters keep the original 9999. Neither is a
  // run: the report gets no line for them.
  std::vector<std::string> given;
  // The full list is copied before the first switch is read, because reading removes it.
  // SwitchesGiven later compares this copy with what remains.
  for (int i = 1; i <= parameters.Count(); ++i) given.push_back(parameters.Parameter(i));
  // /REPORT is taken out first so that it does not count as a positional parameter below. A call
  // with nothing but /REPORT=FILE therefore gets the help, and no report is opened.
  const bool reported = ReadSwitch(parameters, "REPORT", record.ReportFile);
  if (parameters.Error().empty() && parameters.Switch("--version")) return kExitOk;
  console.Line("");
  if (parameters.Error().empty() && (parameters.Switch("-h") || parameters.Switch("--help"))) {
    WriteHelp(profile, console);
    return kExitOk;
  }
  std::string verified;
  if (parameters.Error().empty() && ReadSwitch(parameters, "VERIFY", verified)) {
    // An auditor's check of folders against their report: no run, nothing written.
    if (verified.empty() || parameters.Count() > 1)
      return ParameterError(profile, console, "/VERIFY needs a report: /VERIFY=REPORT [folder]");
    return VerifyReport(verified, parameters.Count() == 1 ? parameters.Parameter(1) : std::string(), console);
  }
  if (parameters.Error().empty() && (parameters.Count() == 0 || ReadSwitch(parameters, "?"))) {
    WriteHelp(profile, console);
    return kExitHelp;
  }
  std::unique_ptr<tRunReport> report;
  if (reported) {
    if (record.ReportFile.empty()) return ParameterError(profile, console, "/REPORT needs a file: /REPORT=FILE");
    try {
      // The report is opened before the conversion, so that a report that cannot be written is
      // refused at once and not found out after a long run.
      report = std::make_unique<tRunReport>(record.ReportFile);
    } catch (const std::exception& e) {
      return ParameterError(profile, console, std::string("the run report cannot be opened: ") + e.what());
    }
  }
  int code = Run(profile, regional, parameters, console, convert, record);
  if (!report) return code;
  // This has to follow Run, which takes the remaining switches out of the list.
  record.Switches = SwitchesGiven(std::move(given), parameters);
  record.ExitCode = code;
  record.Ended = platform::UtcMilliseconds();
  try {
    report->Append(ReportLine(record));
  } catch (const std::exception& e) {
    console.ErrorLine(std::string(profile.ProgramWord) + ": !! Error: " + e.what());
    // A run whose report line could not be written must not end as a success: 0 and 3 become 1.
    // Codes 1 and 2 already tell of a failure and stay.
    if (code == kExitOk || code == kExitDataErrors) code = kExitFailure;
  }
  return code;
}
