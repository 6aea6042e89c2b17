// The search's wildcard rule.
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

namespace {

// Tries masks against whole names without regard to case: a star may stand for nothing, a question
// mark needs exactly one character, and text left over after the mask's end, as in xxaxxbc, is no
// match.
TEST(FileSystem, WildcardMatch) {
  struct {
    const char* Mask;
    const char* Name;
    bool Match;
  } cases[] = {
      {"*.tmp", "a.tmp", true},
      {"*.tmp", "a.TMP", true},
      {"*.tmp", "a.tmpx", false},
      {"AB*", "abc", true},
      {"A?C", "abc", true},
      {"A?C", "ac", false},
      {"*", "", true},
      {"*a*b", "xxaxxb", true},
      {"*a*b", "xxaxxbc", false},
      {"Export*.csv.tmp", "Export1.csv.tmp", true},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::WildcardMatch(c.Mask, c.Name), c.Match) << c.Mask << " " << c.Name;
}

}  // namespace
