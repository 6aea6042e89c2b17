// The sample journals of examples/ convert cleanly, as examples/README.md says: no error, no
// warning, no unhandled data, and the tables kept beside this test (JNLCONV_WRITE_EXPECTED=1
// writes them anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "TestUtil.h"
#include "programs/RunProgram.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Examples, ConvertCleanly) {
  struct {
    const char* Example;
    const char* Program;
    const char* Switches;
  } cases[] = {
      {"receipts", "JnlConvBE", ""},
      {"day-closing", "JnlConvBE", "/T=+9"},
      {"french-day", "JnlConvFR", ""},
      {"ascii-internal", "JnlConvBE", "/S=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Example);
    testutil::TempDir dir;
    const std::string program = std::string(c.Program) == "JnlConvBE" ? JNLCONV_BE_EXE : JNLCONV_FR_EXE;
    testutil::tProgramRun run = testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " + program + " '" + JNLCONV_EXAMPLES + "/" +
                                                  c.Example + ".txt' out/ /Q /L " + c.Switches);
    EXPECT_EQ(run.Code, 0) << run.Output;
    const std::string log = testutil::ReadFile(dir.Path("out/ExportInfo.txt"));
    for (const char* word : {"[ERROR]", "[WARNING]", "Unhandled data found!"}) EXPECT_EQ(log.find(word), std::string::npos) << log;
    std::string folder;
    for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
      if (entry.is_directory()) folder = entry.path().string();
    }
    const std::string expected = std::string(JNLCONV_FIXTURES) + "/../examples/" + c.Example + "-" + c.Program;
    if (std::getenv("JNLCONV_WRITE_EXPECTED")) {  // the tables as the program gives them now, for review in the diff
      fs::remove_all(expected);
      fs::copy(folder, expected);
    }
    ASSERT_EQ(FilesOf(folder), FilesOf(expected));
    for (const std::string& name : FilesOf(expected)) {
      EXPECT_EQ(testutil::ReadFile(folder + "/" + name), testutil::ReadFile(expected + "/" + name)) << name;
    }
  }
}

}  // namespace
