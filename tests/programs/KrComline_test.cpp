// The parameter store: configuration file, "@@" files, ignore list and switch matching.
#include "programs/KrComline.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

using testutil::TempDir;
using testutil::WriteFile;

// Checks how a parameter store is filled from a configuration file, a command line and "@@" files,
// and how switches are then taken out of it. Faults met while gathering do not stop the
// construction: they are kept as a text that Error returns, empty when all went well. The helper
// reads the store back by index from 1, so the tests can compare content and order in one step.
std::vector<std::string> All(tKrComline& store) {
  std::vector<std::string> all;
  for (int i = 1; i <= store.Count(); ++i) all.push_back(store.Parameter(i));
  return all;
}

using Params = std::vector<std::string>;

TEST(KrComline, GathersConfigCommandLineAndParameterFiles) {
  TempDir dir;
  WriteFile(dir.Path("CMDLINE.CFG"), "/L\r\n; comment\r\n\r\n/CH=OFF\r\n  /L\r\n   \r\n/heapdebug=1\r\n");
  WriteFile(dir.Path("opts.txt"), "/V\n/DummyXYZ\nsecond\n");
  tKrComline store({"/bin/JnlConvBE", "in.txt", "@@" + dir.Path("opts.txt"), "/Q"}, dir.Path("CMDLINE.CFG"));
  // The two lines left of opts.txt stand between in.txt and /Q, where the "@@" argument was;
  // /DummyXYZ is dropped.
  EXPECT_EQ(All(store), (Params{"/L", "/CH=OFF", "  /L", "in.txt", "/V", "second", "/Q"}));
  EXPECT_EQ(store.Error(), "");
  EXPECT_EQ(store.Parameter(0), "/bin/JnlConvBE");
  EXPECT_EQ(store.Parameter(-1), "");
  EXPECT_EQ(store.Parameter(99), "");
}

// A hundred parameters are kept; one more is refused rather than dropped, as is a parameter file
// that cannot be read whole (a missing configuration file is no fault).
TEST(KrComline, RefusesWhatItCannotGatherWhole) {
  TempDir dir;
  std::vector<std::string> hundred{"prog"};
  for (int i = 1; i <= 100; ++i) hundred.push_back("p" + std::to_string(i));
  tKrComline store(hundred, "no-such-config");
  EXPECT_EQ(store.Count(), 100);
  EXPECT_EQ(store.Error(), "");

  std::string lines;
  for (int i = 1; i <= 200; ++i) lines += "/L\n";
  WriteFile(dir.Path("200.txt"), lines);
  // One byte over the limit, the smallest size that must be refused.
  WriteFile(dir.Path("big.txt"), std::string(tKrComline::kMaxFileSize + 1, 'x'));
  // One line is enough here: with the hundred arguments of the last case it makes 101 parameters.
  WriteFile(dir.Path("CMDLINE.CFG"), "/L\n");
  const std::string fifo = dir.Path("fifo");
  // The FIFO has no writer, so a plain blocking open for reading would hang the test; the store
  // has to refuse it by its file type. The assertion ends the test early if the FIFO cannot be
  // made, as a case below relies on it.
  ASSERT_EQ(system(("mkfifo '" + fifo + "'").c_str()), 0);
  struct {
    std::vector<std::string> Arguments;
    std::string Config;
    std::string Error;
  } cases[] = {
      {{"prog", "in.txt", "@@" + dir.Path("type.txt")}, "no-such-config", "parameter file \"" + dir.Path("type.txt") + "\" not found"},
      {{"prog", "in.txt", "@@" + dir.Path("200.txt")}, "no-such-config", "more than 100 parameters"},
      {{"prog", "in.txt", "@@" + dir.Path("big.txt")},
       "no-such-config",
       "parameter file \"" + dir.Path("big.txt") + "\" is larger than 1048576 bytes"},
      {{"prog", "in.txt", "@@/dev/zero"}, "no-such-config", "parameter file \"/dev/zero\" is not a plain file"},
      {{"prog", "in.txt"}, fifo, "parameter file \"" + fifo + "\" is not a plain file"},
      {{"prog", "in.txt", "@@" + dir.Path()}, "no-such-config", "parameter file \"" + dir.Path() + "\" is not a plain file"},
      {hundred, dir.Path("CMDLINE.CFG"), "more than 100 parameters"},
  };
  for (const auto& c : cases) {
    tKrComline faulty(c.Arguments, c.Config);
    EXPECT_EQ(faulty.Error(), c.Error);
  }
}

TEST(KrComline, SwitchMatching) {
  tKrComline store({"prog", "/l", "/Lx", "/L:abc", "x", "/s=1", "/SX=1", "/L=last", "/?=x"}, "no-such-config");
  std::string value;
  EXPECT_TRUE(store.Switch("/L", value));
  EXPECT_EQ(value, "last");  // every occurrence is removed; the last one's value counts
  // Matching ignores case but needs the whole name: "/s=1" is taken, "/SX=1" stays.
  EXPECT_TRUE(store.Switch("/S", value));
  EXPECT_EQ(value, "1");
  EXPECT_TRUE(store.Switch("/?"));
  // A switch that is not there also clears the value, which still held "1" from the call before.
  EXPECT_FALSE(store.Switch("/V", value));
  EXPECT_EQ(value, "");
  EXPECT_EQ(All(store), (Params{"/Lx", "x", "/SX=1"}));
  store.Remove(1);
  store.Remove(5);
  EXPECT_EQ(All(store), (Params{"x", "/SX=1"}));
}

}  // namespace
