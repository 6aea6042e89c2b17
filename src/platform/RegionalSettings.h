// The regional settings of the user running the program: number separators, grouping, date and
// time patterns and month names. Read once, on first use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Date and time patterns use these fields: d dd (day), m mm (month), mmm mmmm (month name),
// yy yyyy (year), h hh (hour), nn (minute), ss (second), AMPM (the AM/PM marker). Text between
// double quotes is literal; so is any other character that is not a field letter.
struct tRegionalSettings {
  char DecimalSeparator = '.';
  char GroupSeparator = 0;             // 0: no grouping
  std::vector<std::uint8_t> Grouping;  // group sizes from the decimal point leftwards, at most 20
  std::string ShortDate = "m/d/yy";
  std::string LongDate = "mmmm d, yyyy";
  std::string ShortTime = "h:nn";
  std::string LongTime = "h:nn:ss";
  std::array<std::string, 12> MonthNames{"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string AmText = "AM";
  std::string PmText = "PM";
  // The locale the settings were read from, as the system names it ("C", "fr_BE.ISO-8859-1"; on
  // Windows the user's locale name); empty for settings that no system gave.
  std::string LocaleName;
  // A locale named by the environment that could not be loaded, and the variable that named it
  // (the C settings then stand in); empty when none.
  std::string UnloadableLocale, UnloadableVariable;
};

// What a tables' field separator or line end would be broken by: a decimal or group separator of
// these bytes cannot be written into the tables. 0 when the settings are fit.
char UnfitSeparator(const tRegionalSettings& settings);

// Reads the user's settings from the system (each system has its own reading). The program entry
// reads them once and hands them down to everything that shows or reads regional text.
tRegionalSettings ReadSystemSettings();
// The settings above as they stand without any system (for the fixed text forms, which never look
// at the settings, and for tests).
const tRegionalSettings& DefaultRegionalSettings();

// Literal text of a pattern: in double quotes, so that its letters are never read as fields; a
// double quote itself goes in single quotes.
void AppendQuotedLiteral(std::string& out, std::string_view text);

// Pieces of the Windows reading, testable on every system: a Windows date or time format
// ("dd/MM/yyyy", "h:mm:ss tt") as a pattern, and a Windows grouping ("3;0") as group sizes.
std::string PatternFromWindows(std::string_view format);
std::vector<std::uint8_t> GroupingFromWindows(std::string_view grouping);

// Pieces of the Linux reading, shared so that they can be tested on their own.
struct tPatternFromStrftime {
  std::string Pattern;
  std::string ShortTime;  // the pattern without its seconds field
};
tPatternFromStrftime PatternFromStrftime(std::string_view format);
// C-library grouping bytes as group sizes: the last size repeats unless it ends in CHAR_MAX.
std::vector<std::uint8_t> GroupingFromC(std::string_view grouping);
// A separator of one byte stays; a longer one becomes a blank; an empty one is none (0).
char SeparatorFromC(std::string_view separator);

}  // namespace platform
