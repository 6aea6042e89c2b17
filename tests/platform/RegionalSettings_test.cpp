// Reading the system's locale data into regional settings.
#include "platform/RegionalSettings.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks how date and time formats, digit grouping and separators of the C library and of Windows
// are turned into one common form. Both sources end in the same patterns, with literal text in
// quotes, and in the same list of group sizes, though their rules for repeating a size differ.
TEST(RegionalSettings, PatternsFromStrftime) {
  struct {
    const char* Format;
    const char* Pattern;
    const char* ShortTime;
  } cases[] = {
      {"%m/%d/%y", "mm\"/\"dd\"/\"yy", "mm\"/\"dd\"/\"yy"},
      {"%H:%M:%S", "hh\":\"nn\":\"ss", "hh\":\"nn"},
      {"%T", "hh\":\"nn\":\"ss", "hh\":\"nn"},
      {"%r", "hh\":\"nn\":\"ss\" \"AMPM", "hh\":\"nn\" \"AMPM"},
      {"%I:%M:%S %p", "hh\":\"nn\":\"ss\" \"AMPM", "hh\":\"nn\" \"AMPM"},
      {"%Hh%M", "hh\"h\"nn", "hh\"h\"nn"},
      {"%e.%m.%Y", "d\".\"mm\".\"yyyy", "d\".\"mm\".\"yyyy"},
      {"%D %R", "mm\"/\"dd\"/\"yy\" \"hh\":\"nn", "mm\"/\"dd\"/\"yy\" \"hh\":\"nn"},
      {"%Ey %-d %b 100%%", "\"   100%\"", "\"   100%\""},
      {"say \"%d\"", "\"say \"'\"'dd'\"'", "\"say \"'\"'dd'\"'"},
  };
  // The short time is the pattern without its seconds and the separator before them; a pattern
  // without seconds stays as it is. Fields that are not supported vanish but the blanks between
  // them stay, hence three before 100%.
  for (const auto& c : cases) {
    platform::tPatternFromStrftime p = platform::PatternFromStrftime(c.Format);
    EXPECT_EQ(p.Pattern, c.Pattern) << c.Format;
    EXPECT_EQ(p.ShortTime, c.ShortTime) << c.Format;
  }
}

TEST(RegionalSettings, GroupingAndSeparators) {
  using Sizes = std::vector<std::uint8_t>;
  EXPECT_EQ(platform::GroupingFromC(""), Sizes{});
  // In C the last size repeats, written out here as twenty entries, unless CHAR_MAX ends the list.
  EXPECT_EQ(platform::GroupingFromC("\3"), Sizes(20, 3));
  const char onlyOne[] = {3, CHAR_MAX, 0};
  EXPECT_EQ(platform::GroupingFromC(onlyOne), Sizes{3});
  Sizes indian(20, 2);
  indian[0] = 3;
  EXPECT_EQ(platform::GroupingFromC("\3\2"), indian);
  EXPECT_EQ(platform::SeparatorFromC(""), 0);
  EXPECT_EQ(platform::SeparatorFromC("."), '.');
  EXPECT_EQ(platform::SeparatorFromC("\xA0"), '\xA0');
  // A separator of several bytes cannot be kept in one character and becomes a blank.
  EXPECT_EQ(platform::SeparatorFromC("\xE2\x80\xAF"), ' ');  // a narrow no-break space in UTF-8
}

// The Windows reading: field letters become ours, day names and eras are left out together with
// the text that follows them, literal text is quoted.
TEST(RegionalSettings, WindowsFormats) {
  struct {
    const char* Format;
    const char* Pattern;
  } cases[] = {
      {"M/d/yyyy", "m\"/\"d\"/\"yyyy"},
      {"dd/MM/yy", "dd\"/\"mm\"/\"yy"},
      {"dddd, MMMM d, yyyy", "mmmm\" \"d\", \"yyyy"},
      {"dddd d MMMM yyyy", "d\" \"mmmm\" \"yyyy"},
      {"h:mm:ss tt", "h\":\"nn\":\"ss\" \"AMPM"},
      {"HH:mm", "hh\":\"nn"},
      {"H' h 'mm", "h\" h \"nn"},
      {"d MMM y g", "d\" \"mmm\" \"yy\" \""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::PatternFromWindows(c.Format), c.Pattern) << c.Format;

  using Sizes = std::vector<std::uint8_t>;
  Sizes indian(20, 2);
  indian[0] = 3;
  EXPECT_EQ(platform::GroupingFromWindows("3;0"), Sizes(20, 3));
  EXPECT_EQ(platform::GroupingFromWindows("3;2;0"), indian);
  // On Windows only a closing 0 makes the last size repeat; a 3 alone groups once, unlike the same
  // size in C.
  EXPECT_EQ(platform::GroupingFromWindows("3"), Sizes{3});
  EXPECT_EQ(platform::GroupingFromWindows("0"), Sizes{});
  EXPECT_EQ(platform::GroupingFromWindows(""), Sizes{});
}

}  // namespace
