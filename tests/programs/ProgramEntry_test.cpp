// The program entry: options, help, parameter errors and console lines, in process and through
// the built programs.
#include "programs/ProgramEntry.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "platform/FileSystem.h"
#include "programs/RunProgram.h"

namespace {

class tCapture : public tConsole {
 public:
  void Write(std::string_view text) override { Text.append(text); }
  void Flush() override {}
  bool IsTerminal() const override { return Terminal; }
  std::string Text;
  bool Terminal = true;
};

struct tRun {
  int Code;
  std::string Output;
};

// The switches of the context the entry hands to the conversion, the rest of that context, and
// what the conversion answers.
tRunSwitches g_options;
// RecordOptions fills these globals, so they change only when a run reaches the conversion. Entry
// resets g_options alone; g_program, g_country and g_decimalSeparator keep the values of an
// earlier run if the next one ends in help or a parameter error.
std::string g_program;
eCountry g_country = eCountry::Belgium;
char g_decimalSeparator = 0;

bool g_converts = true;  // what the conversion answers

// Passed to RunProgram in place of the real conversion. It copies the context for later checks and
// writes "(conversion)", which marks in the captured text where the conversion ran relative to the
// entry's own lines. The summary is only returned here; whether it is printed is up to RunProgram.
tConversionResult RecordOptions(const tRunContext& run, tConsole& console) {
  g_options = run.Switches;
  g_program = run.Identity.ProductName;
  g_country = run.Country.Country;
  g_decimalSeparator = run.Regional.DecimalSeparator;
  console.Line("(conversion)");
  tConversionResult result;
  result.Succeeded = g_converts;
  result.Summary = {"(summary)"};
  return result;
}

// Runs the entry once in process. The program path goes in front of the arguments, as in argv, and
// its last part comes back as ProgramName "JnlConv". The decimal comma set here is the value
// SwitchesBecomeOptions expects back from the context.
tRun Entry(const tCountryProfile& profile, std::vector<std::string> args) {
  args.insert(args.begin(), "/opt/JnlConv");
  tKrComline parameters(args, "no-such-config");
  tCapture console;
  // Without this reset, a run that ends before the conversion would leave the switches of the run
  // before it.
  g_options = tRunSwitches{};
  platform::tRegionalSettings regional = platform::DefaultRegionalSettings();
  regional.DecimalSeparator = ',';
  int code = RunProgram(profile, regional, parameters, console, RecordOptions);
  return {code, console.Text};
}

const std::string kBannerBE = "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n\n";

TEST(ProgramEntry, HelpAndParameterErrors) {
  tRun help = Entry(BelgiumProfile(), {});
  EXPECT_EQ(help.Code, kExitHelp);
  // The program's name as the system writes it (Windows: with ".exe").
  EXPECT_EQ(help.Output.rfind(kBannerBE + "Call:\n  JnlConvBE" + platform::kProgramSuffix +
                                  " infile [destpath] [options] [switches]\nPurpose:\n"
                                  "  Converts the fiscal journal Korvel native format to Belgium format.\n",
                              0),
            0u);
  EXPECT_NE(help.Output.find("\n              \"infile\" path.\n"), std::string::npos);
  EXPECT_NE(help.Output.find("\n  /CH       - Write column headers (default=on).\n"
                             "More switches: /S=1 (ASCII internal input), /T=+n-m (journal types), /INT (no progress),\n"
                             "  /STRICT (exit code 3 on data errors), /REPORT=FILE (run report), /VERIFY=REPORT [folder]\n"
                             "  (check export folders against a run report), --version; see README.md.\n"),
            std::string::npos);
  // The searches above look at parts of the text only; the line count also notices a line added or
  // lost elsewhere.
  EXPECT_EQ(std::count(help.Output.begin(), help.Output.end(), '\n'), 25);

  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "/?"}).Code, kExitHelp);
  // The GNU spellings end with exit code 0; "/?", "-?" and no parameters keep 9999.
  for (const char* spelling : {"-h", "--help"}) {
    tRun asked = Entry(BelgiumProfile(), {spelling});
    EXPECT_EQ(asked.Code, kExitOk) << spelling;
    EXPECT_EQ(asked.Output, help.Output) << spelling;
  }
  // --version takes precedence over the input file: the banner line is the whole output, without
  // the empty line that kBannerBE ends with.
  tRun version = Entry(BelgiumProfile(), {"--version", "in.txt"});
  EXPECT_EQ(version.Code, kExitOk);
  EXPECT_EQ(version.Output, "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n");
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "-?", "/Q"}).Code, kExitHelp);
  tRun fr = Entry(FranceProfile(), {"/?"});
  EXPECT_NE(fr.Output.find(std::string("  JnlConvFR") + platform::kProgramSuffix + " infile"), std::string::npos);
  EXPECT_NE(fr.Output.find("Korvel native format to French format."), std::string::npos);

  // Only infile and destpath are positional, so a third one is an error. The message names the
  // program by its country, JnlConvFR, not by the path Entry passes.
  tRun three = Entry(FranceProfile(), {"a", "b", "c"});
  EXPECT_EQ(three.Code, kExitParameterError);
  EXPECT_EQ(three.Output, "## Korvel Ordanex Fiscal Export (France) 1.2.1.2 ##\n\nJnlConvFR: !! Error: parameter (2)\n");
  // Help is for an empty parameter list; switches without an input file are a parameter error.
  EXPECT_EQ(Entry(BelgiumProfile(), {"/L", "/Q"}).Code, kExitParameterError);
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "out", "/X"}).Code, kExitParameterError);  // unknown switches count
}

// Without a destpath, the destination is the input's folder with its separator as typed, "/" or
// "\", and is empty for a bare file name. A given destpath gets a "/" unless it ends with one.
TEST(ProgramEntry, ConvertLineAndDestination) {
  struct {
    std::vector<std::string> Args;
    const char* Line;
  } cases[] = {
      {{"in.txt", "out", "/Q"}, "Convert: in.txt -> out/"},
      {{"data/jnl.txt"}, "Convert: data/jnl.txt -> data/"},
      {{"jnl.txt"}, "Convert: jnl.txt -> "},
      {{"jnl.txt", "out/"}, "Convert: jnl.txt -> out/"},
      {{"/CH=OFF", "a\\b\\jnl.txt", "-L"}, "Convert: a\\b\\jnl.txt -> a\\b\\"},
  };
  for (const auto& c : cases) {
    tRun run = Entry(BelgiumProfile(), c.Args);
    EXPECT_EQ(run.Code, kExitOk);
    // Cuts out the first line after the banner: it starts at the banner's length and runs up to
    // the next line feed.
    EXPECT_EQ(run.Output.substr(kBannerBE.size(), run.Output.find('\n', kBannerBE.size()) - kBannerBE.size()), c.Line);
  }
  // With /Q the empty lines and the summary go, while the banner and the Convert line stay; the
  // next check shows the same run without /Q.
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "out", "/Q"}).Output, kBannerBE + "Convert: in.txt -> out/\n(conversion)\n");
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "out"}).Output, kBannerBE + "Convert: in.txt -> out/\n\n(conversion)\n\n(summary)\n");
  // Exactly 255 characters are still accepted and arrive uncut; LongPathsAreRefused covers lengths
  // beyond the limit.
  Entry(BelgiumProfile(), {std::string(255, 'n'), "/Q"});
  EXPECT_EQ(g_options.InputFile, std::string(255, 'n'));
  EXPECT_EQ(g_options.ProgramName, "JnlConv");
}

// A path beyond 255 characters is refused before anything is written, never cut: a cut path
// names another folder or file than the one asked for.
TEST(ProgramEntry, LongPathsAreRefused) {
  // 150 + 1 + 149 = 300 characters in two folder names, so the path as a whole is too long
  // although each name is below 255.
  const std::string longPath = std::string(150, 'd') + "/" + std::string(149, 'e');
  struct {
    std::vector<std::string> Args;
    const char* Line;
  } cases[] = {
      {{longPath + "/in.txt"}, "JnlConvBE: !! Error: parameter infile longer than 255 characters (2)"},
      {{"in.txt", longPath}, "JnlConvBE: !! Error: parameter destpath longer than 255 characters (2)"},
  };
  for (const auto& c : cases) {
    tRun run = Entry(BelgiumProfile(), c.Args);
    EXPECT_EQ(run.Code, kExitParameterError);
    EXPECT_EQ(run.Output, kBannerBE + c.Line + "\n");
  }
}

// A conversion that ended by an exception ends the program with exit code 1; the closing empty
// line still follows.
TEST(ProgramEntry, FailedConversionEndsWithExitCodeOne) {
  g_converts = false;
  tRun failed = Entry(BelgiumProfile(), {"in.txt", "out"});
  // The flag is shared by the whole test program, so it is set back at once; other tests expect
  // kExitOk.
  g_converts = true;
  EXPECT_EQ(failed.Code, kExitFailure);
  EXPECT_EQ(failed.Output, kBannerBE + "Convert: in.txt -> out/\n\n(conversion)\n\n(summary)\n");
}

// The run's context: the program's identity and country traits, the user's regional settings, and
// the switches given.
TEST(ProgramEntry, SwitchesBecomeOptions) {
  Entry(BelgiumProfile(), {"in.txt"});
  EXPECT_EQ(g_program, "Korvel Ordanex Fiscal Export (Belgium)");
  EXPECT_EQ(g_country, eCountry::Belgium);
  EXPECT_EQ(g_decimalSeparator, ',');
  EXPECT_TRUE(g_options.ColumnHeaders);
  EXPECT_FALSE(g_options.DetailedLog || g_options.JournalView || g_options.Quiet || g_options.NoProgress);
  EXPECT_EQ(g_options.Reader, eReaderChoice::Native);
  EXPECT_TRUE(g_options.AcceptedTypes.Contains(8));
  EXPECT_FALSE(g_options.AcceptedTypes.Contains(9));

  // Mixes "-" and "/", upper and lower case, and switches before and after the input file. "/v=x"
  // still turns the view on despite its value. "/T=+8-9" adds a type already accepted and removes
  // one that is not, so the set stays as by default.
  Entry(FranceProfile(), {"-l", "in.txt", "/v=x", "-Q", "/int", "/S=1", "/T=+8-9"});
  EXPECT_EQ(g_program, "Korvel Ordanex Fiscal Export (France)");
  EXPECT_EQ(g_country, eCountry::France);
  EXPECT_TRUE(g_options.DetailedLog && g_options.JournalView && g_options.Quiet && g_options.NoProgress);
  EXPECT_EQ(g_options.Reader, eReaderChoice::AsciiInternal);
  EXPECT_TRUE(g_options.AcceptedTypes.Contains(8));
  EXPECT_FALSE(g_options.AcceptedTypes.Contains(9));

  for (const char* off : {"/ch=off", "-CH=Off", "/CH:OFF"}) {
    Entry(BelgiumProfile(), {"in.txt", off});
    EXPECT_FALSE(g_options.ColumnHeaders) << off;
  }
  // Only OFF turns the headers off, in either case and after "=" or ":"; a value such as NO leaves
  // them on.
  for (const char* on : {"/CH=NO", "/CH", "/CH=ON"}) {
    Entry(BelgiumProfile(), {"in.txt", on});
    EXPECT_TRUE(g_options.ColumnHeaders) << on;
  }
  struct {
    const char* Switch;
    eReaderChoice Reader;
  } readers[] = {
      {"/S=2x", eReaderChoice::Native},       {"/S=x", eReaderChoice::Native}, {"/S=4", eReaderChoice::Native},
      {"-S:1", eReaderChoice::AsciiInternal}, {"/S=3", eReaderChoice::Native},
  };
  // Of these values only 1 selects another reader; the others, including the malformed "2x" and
  // "x", fall back to Native without an error.
  for (const auto& r : readers) {
    Entry(BelgiumProfile(), {"in.txt", r.Switch});
    EXPECT_EQ(g_options.Reader, r.Reader) << r.Switch;
  }
  // A "-" twin left over after its "/" form was found counts as a positional parameter.
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "/L", "-L"}).Code, kExitOk);
  // The leftover "-L" stands in the destpath position and so gets the closing "/".
  EXPECT_EQ(g_options.DestinationPath, "-L/");
}

// Each case starts from the set {8}. A sign without a number is skipped: "+-9+10" gives {8, 10}. A
// character that fits no edit ends the reading but keeps what was done before it: "+9x+10" gives
// {8, 9}, and "x+9" changes nothing.
TEST(ProgramEntry, JournalTypeEdits) {
  struct {
    const char* Edit;
    std::vector<unsigned> Types;
  } cases[] = {
      {"+9", {8, 9}}, {"-8", {}}, {"+264", {8}}, {"x+9", {8}}, {"-8+9", {9}}, {"+-9+10", {8, 10}}, {"+9x+10", {8, 9}}, {"", {8}},
  };
  for (const auto& c : cases) {
    tKrJournalTypeSet types, expected;
    types.Include(8);
    for (unsigned t : c.Types) expected.Include(t);
    EditJournalTypes(c.Edit, types);
    EXPECT_EQ(types, expected) << c.Edit;
  }
}

// Each text is preceded by a carriage return and followed by no line feed, so the next one
// overwrites it; the spaces after "Completed." cover the rest of a longer line.
TEST(ProgramEntry, ProgressOverwritesItsLine) {
  tCapture console;
  tRunSwitches options;
  ReportProgress(options, console, "Converting...  50%");
  ReportProgress(options, console, "Completed.              ");
  EXPECT_EQ(console.Text, "\rConverting...  50%\rCompleted.              ");
  // Sets exactly one of the two switches per turn, to show that either alone silences the
  // progress.
  for (bool quiet : {true, false}) {
    tCapture silent;
    options.Quiet = quiet;
    options.NoProgress = !quiet;
    ReportProgress(options, silent, "Converting...   0%");
    EXPECT_EQ(silent.Text, "");
  }
  tCapture file;  // standard output sent to a file or a pipe
  file.Terminal = false;
  // Fresh switches are needed, as options still has NoProgress set from the loop; here only the
  // missing terminal can suppress the text.
  ReportProgress(tRunSwitches(), file, "Converting...   0%");
  EXPECT_EQ(file.Text, "");
}

// The built programs, as a user runs them.
using testutil::Execute;
using tRun2 = testutil::tProgramRun;

TEST(Programs, ExitCodesAndConsole) {
  tRun2 help = Execute(JNLCONV_BE_EXE);
  EXPECT_EQ(help.Code, kExitHelp % 256);  // a POSIX status keeps eight bits: 9999 shows as 15
  // rfind from position 0 can match only at the very start, so this tests for a prefix without
  // searching the whole output.
  EXPECT_EQ(help.Output.rfind(kBannerBE + "Call:\n", 0), 0u);

  tRun2 error = Execute(std::string(JNLCONV_FR_EXE) + " a b c");
  EXPECT_EQ(error.Code, 2);
  EXPECT_EQ(error.Output, "## Korvel Ordanex Fiscal Export (France) 1.2.1.2 ##\n\nJnlConvFR: !! Error: parameter (2)\n");

  testutil::TempDir dir;
  // The temporary folder is empty, so opening in.txt fails. The message appears in spite of /Q;
  // Execute merges standard error into the output, so this does not tell which stream it came
  // from.
  tRun2 quiet = Execute("cd '" + dir.Path() + "' && " + JNLCONV_BE_EXE + " in.txt out /Q");
  EXPECT_EQ(quiet.Code, 1);
  EXPECT_EQ(quiet.Output,
            kBannerBE + "Convert: in.txt -> out/\n" +
                "JnlConvBE [EXCEPTION]: [tKrTextFileDos] File: in.txt; Mode: Reset Code: 2 (No such file or directory) (in.txt)\n");
  // "-h" and "--help" end as GNU tools end them; "--version" is one line.
  EXPECT_EQ(Execute(std::string(JNLCONV_BE_EXE) + " --help").Code, 0);
  EXPECT_EQ(Execute(std::string(JNLCONV_BE_EXE) + " /?").Code, kExitHelp % 256);
  EXPECT_EQ(Execute(std::string(JNLCONV_BE_EXE) + " --version").Output, "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n");
}

// The file's parameters come before those of the command line: in.txt is the infile and "out" the
// destpath. The short output shows that /Q was read too, and that the CR of each line end did not
// become part of a parameter.
TEST(Programs, ReadCmdlineCfgFromTheCurrentFolder) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.Path("CMDLINE.CFG"), "/Q\r\nin.txt\r\n");
  testutil::WriteFile(dir.Path("in.txt"), "Blk: ID=1\n");
  tRun2 run = Execute("cd '" + dir.Path() + "' && " + JNLCONV_BE_EXE + " -l out");
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Output, kBannerBE + "Convert: in.txt -> out/\n");
  EXPECT_TRUE(testutil::Exists(dir.Path("out/ExportInfo.txt")));
}

}  // namespace
