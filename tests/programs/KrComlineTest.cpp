// The parameter store: configuration file, "@@" files, ignore list and switch matching.
#include "programs/KrComline.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

using testutil::TempDir;
using testutil::WriteFile;

// Builds parameter stores from literal argument lists and small temporary files, then compares
// what they hold, and in which order, with the expected list. The helper reads a store back from
// index 1, since index 0 is the program path. Switch and Remove change the store, so the calls
// within a test depend on their order.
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
  tKrComline store({"/bin/JnlConvBE", "in.txt", "@@" + dir.Path("opts.txt"), "@@" + dir.Path("missing.txt"), "/Q"},
                   dir.Path("CMDLINE.CFG"));
  // Configuration lines come first, and an "@@" file's lines take the place of its argument. The
  // comment, the blank lines, /heapdebug=1, /DummyXYZ and the missing file add nothing, while "
  // /L" keeps its leading blanks.
  EXPECT_EQ(All(store), (Params{"/L", "/CH=OFF", "  /L", "in.txt", "/V", "second", "/Q"}));
  EXPECT_EQ(store.Parameter(0), "/bin/JnlConvBE");
  EXPECT_EQ(store.Parameter(-1), "");
  EXPECT_EQ(store.Parameter(99), "");
}

TEST(KrComline, KeepsAHundredParameters) {
  std::vector<std::string> args{"prog"};
  for (int i = 1; i <= 101; ++i) args.push_back("p" + std::to_string(i));
  tKrComline store(args, "no-such-config");
  EXPECT_EQ(store.Count(), 100);
  EXPECT_EQ(store.Parameter(100), "p100");
}

TEST(KrComline, SwitchMatching) {
  tKrComline store({"prog", "/l", "/Lx", "/L:abc", "x", "/s=1", "/SX=1", "/L=last", "/?=x"}, "no-such-config");
  std::string value;
  EXPECT_TRUE(store.Switch("/L", value));
  EXPECT_EQ(value, "last");  // every occurrence is removed; the last one's value counts
  EXPECT_TRUE(store.Switch("/S", value));
  EXPECT_EQ(value, "1");
  EXPECT_TRUE(store.Switch("/?"));
  EXPECT_FALSE(store.Switch("/V", value));
  EXPECT_EQ(value, "");
  EXPECT_EQ(All(store), (Params{"/Lx", "x", "/SX=1"}));
  store.Remove(1);
  // Two parameters are left after the first removal, so index 5 is out of range and changes
  // nothing.
  store.Remove(5);
  EXPECT_EQ(All(store), (Params{"x", "/SX=1"}));
}

}  // namespace
