// Path helpers, folders and file search.
#include "foundation/KrFileUtil.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "programs/RunProgram.h"
#include "foundation/Accelerated.h"
#include "foundation/KrException.h"
#include "foundation/KrFile.h"
#include "foundation/KrFileUtil.h"
#include "foundation/KrTextFileDos.h"
#include "platform/SystemError.h"

namespace {

using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

// Both slashes separate folders on every system, and the extension starts at the last dot, so
// "jnl.2016.txt" has the name "jnl.2016".
TEST(KrFileUtil, PathParts) {
  struct {
    const char* Path;
    std::uint8_t Parts;
    const char* Result;
  } cases[] = {
      {"data/jnl.2016.txt", kPathFolder, "data/"},
      {"data/jnl.2016.txt", kPathName, "jnl.2016"},
      {"data/jnl.2016.txt", kPathFileName, "jnl.2016.txt"},
      {"data/jnl.2016.txt", kPathExtension, ".txt"},
      {"a\\b/c.d\\e", kPathFolder, "a\\b/c.d\\"},
      {"a\\b/c.d\\e", kPathFileName, "e"},
      {"jnl", kPathFolder, ""},
      {"/usr/bin/JnlConvBE", kPathName, "JnlConvBE"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractPathParts(c.Path, c.Parts), c.Result) << c.Path;

  const std::string sep(1, platform::kNativeSeparator);
  // An empty path stays empty, because a lone separator would point to the root folder.
  EXPECT_EQ(WithBackslash(""), "");
  EXPECT_EQ(WithBackslash("x"), "x" + sep);
  EXPECT_EQ(WithBackslash("x/"), "x/");
  EXPECT_EQ(WithBackslash("x\\"), "x\\");
}

// Drives exist only where the system has them; both rule sets are checked on every system.
TEST(KrFileUtil, DriveLetters) {
  using platform::kPosixPaths;
  using platform::kWindowsPaths;
  EXPECT_EQ(ExtractPathParts("C:\\data\\jnl.txt", kPathDrive, kWindowsPaths), "C:");
  EXPECT_EQ(ExtractPathParts("C:\\data\\jnl.txt", kPathFolder, kWindowsPaths), "C:\\data\\");
  // Under the Windows rules a drive without a slash is the folder part; under the POSIX rules "C:"
  // is just the start of a file name.
  EXPECT_EQ(ExtractPathParts("C:jnl.txt", kPathFolder, kWindowsPaths), "C:");
  EXPECT_EQ(ExtractPathParts("C:jnl.txt", kPathFileName, kWindowsPaths), "jnl.txt");
  EXPECT_EQ(ExtractPathParts("C:\\data\\jnl.txt", kPathDrive, kPosixPaths), "");
  EXPECT_EQ(ExtractPathParts("C:\\data\\jnl.txt", kPathFolder, kPosixPaths), "C:\\data\\");
  EXPECT_EQ(ExtractPathParts("C:jnl.txt", kPathFolder, kPosixPaths), "");

  // "C:" means the current folder of that drive, and a backslash after it would turn it into the
  // drive's root.
  EXPECT_EQ(WithBackslash("C:", kWindowsPaths), "C:");
  EXPECT_EQ(WithBackslash("C:\\out", kWindowsPaths), "C:\\out\\");
  EXPECT_EQ(WithBackslash("C:", kPosixPaths), "C:/");
  EXPECT_EQ(WithBackslash("out", kPosixPaths), "out/");
}

TEST(KrFileUtil, FoldersRenameSearchAndDelete) {
  TempDir dir;
  const std::string deep = dir.Path("a/b/c");
  EXPECT_FALSE(DirectoryExists(deep));
  EXPECT_EQ(ForceDirectories(deep), 0);
  EXPECT_TRUE(DirectoryExists(deep));
  // A folder that already exists counts as success, also with a separator at its end.
  EXPECT_EQ(ForceDirectories(WithBackslash(deep)), 0);

  // The names differ in case and in their start: AB*.tmp must find ab2.TMP but not xab.tmp.
  WriteFile(dir.Path("AB1.tmp"), "1");
  WriteFile(dir.Path("ab2.TMP"), "2");
  WriteFile(dir.Path("xab.tmp"), "3");
  WriteFile(dir.Path("AB3.csv"), "4");
  // Renaming never overwrites: it returns the system's error code and leaves both files as they
  // were.
  EXPECT_EQ(RenameFile(dir.Path("AB3.csv"), dir.Path("xab.tmp")), EEXIST);  // the target exists
  EXPECT_EQ(ReadFile(dir.Path("xab.tmp")), "3");

  tKrFileSearchRec search;
  // A search runs from FindInit through FindNextEntry, until that returns false, to FindDone.
  FindInit(search, dir.Path("AB*.tmp"), 0x7E);
  std::vector<std::string> found;
  while (FindNextEntry(search)) found.push_back(FindName(search));
  FindDone(search);
  // The system lists a folder in no fixed order, so the names are sorted before they are compared.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"AB1.tmp", "ab2.TMP"}));

  DeleteFiles(dir.Path("*.tmp"));
  EXPECT_FALSE(testutil::Exists(dir.Path("AB1.tmp")));
  EXPECT_FALSE(testutil::Exists(dir.Path("xab.tmp")));
  // Only names that match the pattern go; other files and the folder beside them stay.
  EXPECT_TRUE(testutil::Exists(dir.Path("AB3.csv")));
  EXPECT_TRUE(DirectoryExists(dir.Path("a")));
  EXPECT_EQ(RenameFile(dir.Path("AB3.csv"), dir.Path("done.csv")), 0);
}

}  // namespace
