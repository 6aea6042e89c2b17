// The program entry: options, help, parameter errors and console lines, in process and through
// the built programs.
#include "programs/ProgramEntry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "TestUtil.h"
#include "programs/RunOptions.h"

namespace {

// Runs the program entry in two ways and compares exit codes and console text with exact
// expectations. The in-process tests pass a parameter store and this console, which collects the
// written text in memory, to RunProgram; the later ones start the built programs through a shell
// and read their output from a pipe. Two further tests call the journal type edits and the
// progress line directly.
class tCapture : public tConsole {
 public:
  void Write(std::string_view text) override { Text.append(text); }
  void Flush() override {}
  std::string Text;
};

struct tRun {
  int Code;
  std::string Output;
};

// The arguments are taken by value, so the program path can be put in front as parameter 0 without
// touching the caller's list. The configuration name keeps a CMDLINE.CFG in the current folder
// from adding parameters to the test.
tRun Entry(const tCountryProfile& profile, std::vector<std::string> args) {
  args.insert(args.begin(), "/opt/JnlConv");
  tKrComline parameters(args, "no-such-config");
  tCapture console;
  int code = RunProgram(profile, parameters, console);
  return {code, console.Text};
}

const std::string kBannerBE = "## Korvel Ordanex Fiscal Export (Belgium) 1.2.1.2 ##\n\n";

TEST(ProgramEntry, HelpAndParameterErrors) {
  tRun help = Entry(BelgiumProfile(), {});
  EXPECT_EQ(help.Code, kExitHelp);
  // rfind with position 0 can match only at the start, so this tests a prefix without searching
  // the whole help text.
  EXPECT_EQ(help.Output.rfind(kBannerBE + "Call:\n  JnlConvBE.exe infile [destpath] [options] [switches]\nPurpose:\n"
                                          "  Converts the fiscal journal Korvel native format to Belgium format.\n", 0), 0u);
  EXPECT_NE(help.Output.find("\n              \"infile\" path.\n"), std::string::npos);
  EXPECT_NE(help.Output.find("\n  /CH       - Write column headers (default=on).\n"), std::string::npos);
  EXPECT_EQ(std::count(help.Output.begin(), help.Output.end(), '\n'), 22);

  // A request for help wins even when an input file is given, and "-?" counts as "/?".
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "/?"}).Code, kExitHelp);
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "-?", "/Q"}).Code, kExitHelp);
  tRun fr = Entry(FranceProfile(), {"/?"});
  EXPECT_NE(fr.Output.find("  JnlConvFR.exe infile"), std::string::npos);
  EXPECT_NE(fr.Output.find("Korvel native format to French format."), std::string::npos);

  tRun three = Entry(FranceProfile(), {"a", "b", "c"});
  EXPECT_EQ(three.Code, kExitParameterError);
  EXPECT_EQ(three.Output, "## Korvel Ordanex Fiscal Export (France) 1.2.1.2 ##\n\nJnlConvFR: !! Error: parameter (2)\n");
  // Once both switches are taken out no input file is left, which is an error; a call without any
  // arguments shows the help instead.
  EXPECT_EQ(Entry(BelgiumProfile(), {"/L", "/Q"}).Code, kExitParameterError);
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "out", "/X"}).Code, kExitParameterError);  // unknown switches count
}

TEST(ProgramEntry, ConvertLineAndDestination) {
  // A given destination gets a closing "/" if it lacks one. Without one, the folder part of the
  // input path is used, up to and including its last "/" or "\", so plain "jnl.txt" leaves it
  // empty.
  struct { std::vector<std::string> Args; const char* Line; } cases[] = {
      {{"in.txt", "out", "/Q"}, "Convert: in.txt -> out/"},
      {{"data/jnl.txt"}, "Convert: data/jnl.txt -> data/"},
      {{"jnl.txt"}, "Convert: jnl.txt -> "},
      {{"jnl.txt", "out/"}, "Convert: jnl.txt -> out/"},
      {{"/CH=OFF", "a\\b\\jnl.txt", "-L"}, "Convert: a\\b\\jnl.txt -> a\\b\\"},
  };
  for (const auto& c : cases) {
    tRun run = Entry(BelgiumProfile(), c.Args);
    EXPECT_EQ(run.Code, kExitOk);
    // Cuts out the line after the banner: it starts at the banner's length and runs up to the next
    // line end.
    EXPECT_EQ(run.Output.substr(kBannerBE.size(), run.Output.find('\n', kBannerBE.size()) - kBannerBE.size()), c.Line);
  }
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "out", "/Q"}).Output, kBannerBE + "Convert: in.txt -> out/\n");
  // Without /Q two more line ends follow the Convert line.
  EXPECT_EQ(Entry(BelgiumProfile(), {"in.txt", "out"}).Output, kBannerBE + "Convert: in.txt -> out/\n\n\n");
  // The input name is cut to 255 characters, and having no folder part it gives an empty
  // destination.
  const std::string longName(300, 'n');
  EXPECT_EQ(Entry(BelgiumProfile(), {longName, "/Q"}).Output, kBannerBE + "Convert: " + std::string(255, 'n') + " -> \n");
}

TEST(ProgramEntry, JournalTypeEdits) {
  // Each edit starts from the set {8}. In "-8+9" the 8 is taken out and 9 added, giving {9}. Text
  // that does not fit ends the edit but keeps what was done before it: "+9x+10" adds 9 and never
  // reaches 10, and "x+9" changes nothing.
  struct { const char* Edit; std::vector<unsigned> Types; } cases[] = {
      {"+9", {8, 9}},   {"-8", {}},       {"+264", {8}},  {"x+9", {8}},   {"-8+9", {9}},
      {"+-9+10", {8, 10}}, {"+9x+10", {8, 9}}, {"", {8}},
  };
  for (const auto& c : cases) {
    tKrJournalTypeSet types, expected;
    types.Include(8);
    for (unsigned t : c.Types) expected.Include(t);
    EditJournalTypes(c.Edit, types);
    EXPECT_EQ(types, expected) << c.Edit;
  }
}

TEST(ProgramEntry, ProgressOverwritesItsLine) {
  tCapture console;
  tRunOptions options;
  // The carriage return comes before the text and no line end follows, so the next report starts
  // at the same column. The shorter "Completed." carries trailing blanks to cover what is left of
  // the longer text.
  ReportProgress(options, console, "Converting...  50%");
  ReportProgress(options, console, "Completed.              ");
  EXPECT_EQ(console.Text, "\rConverting...  50%\rCompleted.              ");
  // The first pass sets only Quiet, the second only NoProgress, which shows that either one alone
  // silences the progress line.
  for (bool quiet : {true, false}) {
    tCapture silent;
    options.Quiet = quiet;
    options.NoProgress = !quiet;
    ReportProgress(options, silent, "Converting...   0%");
    EXPECT_EQ(silent.Text, "");
  }
}

// The built programs, as a user runs them.
tRun Execute(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[4096];
  // Reads up to the end of the output before pclose, so that the program cannot stall on a full
  // pipe; the byte count is passed on because the buffer has no terminating zero.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  int status = pclose(pipe);
  // A program ended by a signal has no exit code; -1 stands for it, as a real exit status lies
  // between 0 and 255.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Programs, ExitCodesAndConsole) {
  tRun help = Execute(JNLCONV_BE_EXE);
  EXPECT_EQ(help.Code, kExitHelp % 256);  // a POSIX status keeps eight bits: 9999 shows as 15
  EXPECT_EQ(help.Output.rfind(kBannerBE + "Call:\n", 0), 0u);

  tRun error = Execute(std::string(JNLCONV_FR_EXE) + " a b c");
  EXPECT_EQ(error.Code, 2);
  EXPECT_EQ(error.Output, "## Korvel Ordanex Fiscal Export (France) 1.2.1.2 ##\n\nJnlConvFR: !! Error: parameter (2)\n");

  tRun quiet = Execute(std::string(JNLCONV_BE_EXE) + " in.txt out /Q");
  EXPECT_EQ(quiet.Code, 0);
  EXPECT_EQ(quiet.Output, kBannerBE + "Convert: in.txt -> out/\n");
}

TEST(Programs, ReadCmdlineCfgFromTheCurrentFolder) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.Path("CMDLINE.CFG"), "/Q\r\nin.txt\r\n");
  // The file is looked up in the current folder, hence the cd. Its /Q and in.txt come before the
  // command line's -l and out, so in.txt becomes the input and out the destination.
  tRun run = Execute("cd '" + dir.Path() + "' && " + JNLCONV_BE_EXE + " -l out");
  EXPECT_EQ(run.Code, 0);
  // No blank lines follow the Convert line, so the /Q of the file took effect.
  EXPECT_EQ(run.Output, kBannerBE + "Convert: in.txt -> out/\n");
}

}  // namespace
