// Packed date-time arithmetic, calendar conversion and the numbered text formats.
#include "foundation/KrDateTime.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/KrStr.h"
#include "platform/Clock.h"
#include "platform/RegionalSettings.h"

using platform::tRegionalSettings;

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day comes last and does not shift the months
  // before it.
  y -= m <= 2;
  // An era is 400 years. Subtracting 399 from a negative year turns the truncating division into a
  // floor, which keeps yoe within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The day within the March-based year. For May 1 the month index is 2, and (153 * 2 + 2) / 5 =
  // 61, the days of March and April.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years; 719468 is the distance from 0000-03-01 to
  // 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out of the day count before dividing by 365, so that the last day of a
  // leap year does not spill into the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Day 61 gives (305 + 2) / 153 = 2, which is May, and the next line then gives day 61 - 61 + 1 =
  // 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the preceding March-based year, hence the extra one.
  y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// Day counts from 1970 are turned into counts from 1980 by subtracting this, which is 3652.
const std::int64_t kEpoch1980 = DaysFromCivil(1980, 1, 1);

// Days after 1980-01-01 without the gap at day 0: day 1 is 0, day -1 is -1.
std::int64_t OffsetOfDay(std::int64_t day) { return day >= 1 ? day - 1 : day; }
// The inverse of OffsetOfDay. It never answers 0, because day number 0 means that there is no
// date.
std::int64_t DayOfOffset(std::int64_t offset) { return offset >= 0 ? offset + 1 : offset; }

// The seconds always move the value away from zero, so that the truncating division in DayNumber
// finds the day again. Day -1 at 06:00 is -(86400 + 21600) = -108000, which divides back to day -1
// with 21600 seconds left.
tKrDateTime Build(std::int64_t day, std::int64_t seconds) {
  return day >= 0 ? day * kSecondsPerDay + seconds : day * kSecondsPerDay - seconds;
}

std::string Digits(int width, std::int64_t value) { return IntToTextPadded(width, '0', value); }

// An unchanged year lies outside the two-digit window and is written in full: 1995 gives "95",
// 2080 gives "2080".
std::string TwoDigitYearText(int year) {
  int shown = YearToTwoDigits(year);
  return Digits(shown == year ? 4 : 2, shown);
}

struct tDate {
  int Year = 0;
  unsigned Month = 0, Day = 0;
};

// All fields are 0 when the value has no date or its year is outside 1 to 9999; callers test for
// that before using a month as an index.
tDate DateOf(tKrDateTime d) {
  std::uint16_t day, month, year;
  DecodeDateValue(d, day, month, year);
  return {year, month, day};
}

// Monday-based week count and weekday over the whole calendar (1980-01-01 is a Tuesday).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t DaysSinceMonday(tKrDateTime d) { return OffsetOfDay(DayNumber(d)) + 1; }  // from 1979-12-31
std::int64_t MondayWeek(tKrDateTime d) { return FloorDiv(DaysSinceMonday(d), 7); }
// Monday is 1 and Sunday 7. For 1980-01-01 the count is 1 and the week 0, so the result is 2, a
// Tuesday. The floor division keeps this right before 1980 too.
int Weekday(tKrDateTime d) { return static_cast<int>(DaysSinceMonday(d) - 7 * MondayWeek(d)) + 1; }

// The ISO week, which belongs to the year that holds its Thursday. Days at either end of a year
// may belong to the neighbouring year; they are answered by calling again with that year's nearest
// day, and depth bounds the recursion.
std::string IsoWeekText(tKrDateTime d, int depth) {
  if (HasNoDate(d) || depth > 2) return "(-)";
  tDate date = DateOf(d);
  if (date.Year == 0) return "(-)";
  tKrDateTime dec31 = EncodeDateValue(31, 12, date.Year);
  // When December 31 falls on Monday to Wednesday, its week is week 1 of the next year. The
  // weekday test on d leaves out a December 29 or 30 in the week before: 2024-12-30 is 2025-W01,
  // but Sunday 2024-12-29 is not.
  if (date.Month == 12 && date.Day > 28 && Weekday(dec31) <= 3 && Weekday(d) <= 3) {
    return IsoWeekText(EncodeDateValue(1, 1, date.Year + 1), depth + 1);
  }
  tKrDateTime jan1 = EncodeDateValue(1, 1, date.Year);
  // Weeks are counted in Mondays since January 1. The week of January 1 is week 1 only if that day
  // is a Thursday or earlier, otherwise it is week 0.
  std::int64_t week = MondayWeek(d) - MondayWeek(jan1) + (Weekday(jan1) <= 4 ? 1 : 0);
  // Week 0 is the last week of the year before: Sunday 2023-01-01 is answered through 2022-12-31
  // as 2022-W52.
  if (week == 0) return IsoWeekText(EncodeDateValue(31, 12, date.Year - 1), depth + 1);
  return Digits(4, date.Year) + "-W" + Digits(2, week);
}

// Reads up to Count numbers made of digits, separated by anything else (leading blanks skipped).
void ReadNumbers(std::string_view text, std::int64_t* numbers, int count) {
  // The minimum turns "not found" into the text's end, a position substr accepts.
  std::size_t i = std::min(text.find_first_not_of(' '), text.size());
  for (int k = 0; k < count; ++k) {
    std::size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // A missing number is an empty piece with 0 as its default. The cap keeps later casts to int
    // and the sums of seconds in range.
    numbers[k] = std::min<std::int64_t>(TextToIntDef(text.substr(i, end - i), 0), 1000000000);
    i = end;
    while (i < text.size() && !(text[i] >= '0' && text[i] <= '9')) ++i;
  }
}

std::int64_t NumberAt(std::string_view text, std::size_t from, std::size_t count) {
  // Fields beyond a short text count as 0; substr would throw for a start past the end. A field
  // that is cut short is read from what is there.
  if (from >= text.size()) return 0;
  return std::clamp<std::int64_t>(TextToIntDef(text.substr(from, count), 0), -1000000000, 1000000000);
}

tKrDateTime DateOfFields(std::int64_t day, std::int64_t month, std::int64_t year) {
  // The range is tested while the numbers are still signed, before the casts to unsigned. A day or
  // month of 0 passes here and is turned down by EncodeDateValue.
  if (day < 0 || month < 0 || day > 31 || month > 12) return kNullDateTime;
  return EncodeDateValue(static_cast<unsigned>(day), static_cast<unsigned>(month), static_cast<int>(year));
}

tKrDateTime TimeOfFields(std::int64_t hour, std::int64_t minute, std::int64_t second) {
  // Times wrap round the day: 25:00:00 is 90000 seconds and becomes 3600, which is 01:00:00. A
  // negative remainder is lifted by one day.
  std::int64_t s = (hour * 3600 + minute * 60 + second) % kSecondsPerDay;
  return s < 0 ? s + kSecondsPerDay : s;
}

// The order of the day, month and year fields in a regional date pattern ("dmy", "mdy", ...).
std::string FieldOrder(std::string_view pattern) {
  std::string order;
  char quote = 0;
  for (char c : pattern) {
    // Quoted text is skipped, so that a letter d, m or y in a literal word does not count as a
    // field.
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    char lower = static_cast<char>(c | 0x20);
    // Only the first run of each letter counts: "dd.MM.yyyy" gives "dmy".
    if ((lower == 'd' || lower == 'm' || lower == 'y') && order.find(lower) == std::string::npos) order += lower;
  }
  return order;
}

// Only the order of the numbers matters, not the separators between them. With the order "mdy",
// "3/4/24" is month 3, day 4, year 2024.
tKrDateTime RegionalTextToDate(std::string_view text, const tRegionalSettings& rs) {
  std::string order = FieldOrder(rs.ShortDate);
  // A pattern that lacks one of the three fields gives no usable order, and the loop below needs
  // exactly three letters.
  if (order.size() != 3) order = "mdy";
  std::int64_t numbers[3];
  ReadNumbers(text, numbers, 3);
  std::int64_t day = 0, month = 0, year = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    (order[k] == 'd' ? day : order[k] == 'm' ? month : year) = numbers[k];
  }
  return DateOfFields(day, month, TwoDigitYearToFull(static_cast<int>(year)));
}

tKrDateTime RegionalTextToTime(std::string_view text, const tRegionalSettings& rs) {
  std::int64_t numbers[3];
  ReadNumbers(text, numbers, 3);
  std::string upper = UpperCaseText(text);
  if (!rs.PmText.empty() && PosOf(UpperCaseText(rs.PmText), upper) > 0 && numbers[0] < 12) numbers[0] += 12;
  if (!rs.AmText.empty() && PosOf(UpperCaseText(rs.AmText), upper) > 0 && numbers[0] == 12) numbers[0] = 0;
  return TimeOfFields(numbers[0], numbers[1], numbers[2]);
}

// Splits a combined format number into the date format and the time format that the separate
// routines take, so that writing and reading share one table.
struct tDateTimeFormat {
  const char* Separator;  // shown
  char ParseSeparator;    // read
  int DateFormat;
  int TimeFormat;
};

tDateTimeFormat DateTimeFormatOf(int format) {
  switch (format) {
    case 0: return {", ", ',', 0, 0};
    case 1: return {"/", '/', 1, 1};
    case 2: return {"/", '/', 2, 1};
    case 3: return {"/", '/', 3, 2};
    case 4: return {"/", '/', 4, 2};
    case 5: return {", ", ',', 5, 4};
    case 7: return {", ", ',', 6, 4};
    case 8: return {", ", ',', 6, 5};
    case 9: return {"_", '_', 7, 6};
    case 10: return {"/", '/', 8, 7};
    // The pair 5 and 5 reaches the default cases of DateToText and TimeToText, the short regional
    // date and the long regional time.
    default: return {", ", ',', 5, 5};
  }
}

}  // namespace

// Division truncates towards zero, which matches Build: times on day -1 still give -1, and day 0
// is left for values without a date.
std::int64_t DayNumber(tKrDateTime d) { return d / kSecondsPerDay; }
std::int64_t DatePart(tKrDateTime d) { return DayNumber(d) * kSecondsPerDay; }
// Never negative, since before 1980 the seconds are stored with the sign of the day.
std::int64_t TimePart(tKrDateTime d) { return (d < 0 ? -(d % kSecondsPerDay) : d % kSecondsPerDay); }
bool HasNoDate(tKrDateTime d) { return DayNumber(d) == 0; }
bool HasNoTime(tKrDateTime d) { return TimePart(d) == 0; }
bool IsNullDateTime(tKrDateTime d) { return d == kNullDateTime; }

// Answers the null value for a date that does not exist. 1980-01-01 becomes day 1 and 1979-12-31
// day -1.
tKrDateTime EncodeDateValue(unsigned day, unsigned month, int year) {
  static constexpr unsigned kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day == 0 || month == 0 || month > 12 || year < 1 || year > 9999 || day > kDays[month - 1]) return kNullDateTime;
  // The table allows February 29 in any year, so the leap rule decides here: 2000 has one, 1900
  // has none.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return kNullDateTime;
  return Build(DayOfOffset(DaysFromCivil(year, month, day) - kEpoch1980), 0);
}

void DecodeDateValue(tKrDateTime d, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year) {
  day = month = year = 0;
  if (HasNoDate(d)) return;
  std::int64_t y;
  unsigned m, dd;
  CivilFromDays(OffsetOfDay(DayNumber(d)) + kEpoch1980, y, m, dd);
  // Leaves the three zeros in place for years outside the range EncodeDateValue accepts.
  if (y < 1 || y > 9999) return;
  day = static_cast<std::uint16_t>(dd);
  month = static_cast<std::uint16_t>(m);
  year = static_cast<std::uint16_t>(y);
}

// Takes the fields as they are, without a range check or wrapping; TimeOfFields is the variant
// that wraps.
tKrDateTime EncodeTimeValue(std::int64_t hour, std::int64_t minute, std::int64_t second) { return hour * 3600 + minute * 60 + second; }

void DecodeTimeValue(tKrDateTime d, unsigned& hour, unsigned& minute, unsigned& second) {
  auto t = static_cast<unsigned>(TimePart(d));
  hour = t / 3600;
  minute = t / 60 % 60;
  second = t % 60;
}

// The arguments run from seconds to hours, the reverse of EncodeTimeValue.
tKrDateTime EncodeSeconds(std::int64_t seconds, std::int64_t minutes, std::int64_t hours) { return seconds + minutes * 60 + hours * 3600; }

// Takes the day of one value and the time of day of the other. Whole days in timeValue are
// dropped, and before 1980 the time is subtracted, as in Build.
tKrDateTime Combine(tKrDateTime dateValue, tKrDateTime timeValue) {
  std::int64_t date = DatePart(dateValue);
  return date < 0 ? date - TimePart(timeValue) : date + TimePart(timeValue);
}

tKrDateTime AddSeconds(tKrDateTime a, std::int64_t b) { return a + b; }

int CompareDateTime(tKrDateTime a, tKrDateTime b) { return a < b ? -1 : (a > b ? 1 : 0); }

tKrDateTime NowDateTime() {
  // The clock is read once, so that date and time belong to the same moment even at midnight.
  platform::tLocalTime now = platform::LocalNow();
  return Combine(EncodeDateValue(static_cast<unsigned>(now.Day), static_cast<unsigned>(now.Month), now.Year),
                 EncodeTimeValue(now.Hour, now.Minute, now.Second));
}

// Gives the day count in which 1980-01-01 is 29221. The two constants differ by one to close the
// gap at day 0: day 1 gives 29221 and day -1 gives 29220. Without a date only the fraction of the
// day is left.
double ToDayCount(tKrDateTime d) {
  std::int64_t day = DayNumber(d);
  double t = day >= 1 ? static_cast<double>(day + 29220) : day <= -1 ? static_cast<double>(day + 29221) : 0.0;
  double fraction = static_cast<double>(TimePart(d)) / kSecondsPerDay;
  return t >= 0 ? t + fraction : t - fraction;
}

tKrDateTime FromDayCount(double t) {
  auto whole = static_cast<std::int64_t>(std::trunc(t));
  // Opens the gap again: 29221 becomes day 1 and 29220 becomes day -1, so that no result is day 0.
  std::int64_t day = whole < 29221 ? whole - 29221 : whole - 29220;
  double fraction = std::fabs(t) - std::floor(std::fabs(t));
  // Rounding is needed because most times of day have no exact binary fraction; truncation could
  // lose a second.
  return Build(day, std::llround(fraction * kSecondsPerDay));
}

// For dates from 1980 on Monday is 1 and Sunday 7: day 1, a Tuesday, gives 2.
int DayOfWeek(tKrDateTime d) { return static_cast<int>(DayNumber(d) % 7 + 1); }

// Weeks start on Monday. Days 1 to 6 are week 1, and day 7, Monday 1980-01-07, starts week 2.
// Earlier dates and values without a date give 0.
std::int64_t WeekIndex(tKrDateTime d) { return DayNumber(d) < 1 ? 0 : DayNumber(d) / 7 + 1; }

int YearToTwoDigits(int year) { return year >= 1980 && year <= 2079 ? year % 100 : year; }

// Reverses YearToTwoDigits: 80 gives 1980 and 79 gives 2079. Years of 100 and above pass
// unchanged, so callers may hand over full years as well.
int TwoDigitYearToFull(int year) {
  if (year < 0 || year >= 100) return year;
  return year >= 80 ? 1900 + year : 2000 + year;
}

namespace {

// A single marker switches every hour of the pattern to the twelve-hour form, wherever it stands,
// so the whole pattern is searched.
bool HasAmPm(std::string_view pattern) {
  for (std::size_t i = 0; i + 4 <= pattern.size(); ++i) {
    if ((pattern[i] | 0x20) == 'a' && CompareTexts(pattern.substr(i, 4), "AMPM", true) == 0) return true;
  }
  return false;
}

}  // namespace

// The pattern is taken apart once into steps; showing a value runs them.
tDateTimePattern::tDateTimePattern(std::string_view pattern, const tRegionalSettings& rs)
    : text_(pattern), rs_(rs), twelveHour_(HasAmPm(pattern)) {
  std::size_t i = 0;
  auto run = [&](char letter, std::size_t most) {
    std::size_t n = 0;
    while (i + n < pattern.size() && n < most && (pattern[i + n] | 0x20) == letter) ++n;
    i += n;
    return static_cast<std::uint8_t>(n);
  };
  auto add = [&](eStep kind, std::uint8_t width = 0, std::size_t from = 0, std::size_t length = 0) {
    steps_.push_back({kind, width, from, length});
    showsDate_ = showsDate_ || kind == eStep::Day || kind == eStep::Month || kind == eStep::MonthName || kind == eStep::ShortMonthName ||
                 kind == eStep::Year;
    showsTime_ = showsTime_ || kind == eStep::AmPm || kind == eStep::Hour || kind == eStep::Minute || kind == eStep::Second;
  };
  while (i < pattern.size()) {
    const char c = pattern[i];
    const char lower = static_cast<char>(c | 0x20);
    if (c == '"' || c == '\'') {
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      add(eStep::Literal, 0, i + 1, end - i - 1);
      i = end + 1;
    } else if (lower == 'a' && CompareTexts(pattern.substr(i, 4), "AMPM", true) == 0) {
      add(eStep::AmPm);
      i += 4;
    } else if (lower == 'd') {
      add(eStep::Day, run('d', 2));
    } else if (lower == 'm') {
      const std::uint8_t n = run('m', 4);
      add(n == 4 ? eStep::MonthName : n == 3 ? eStep::ShortMonthName : eStep::Month, n);
    } else if (lower == 'y') {
      add(eStep::Year, run('y', 4) >= 3 ? 4 : 2);
    } else if (lower == 'h') {
      add(eStep::Hour, run('h', 2));
    } else if (lower == 'n') {
      add(eStep::Minute, run('n', 2));
    } else if (lower == 's') {
      add(eStep::Second, run('s', 2));
    } else {
      add(eStep::Literal, 0, i, 1);
      ++i;
    }
  }
  for (const tStep& step : steps_) room_ += StepRoom(step);
  auto is = [&](std::size_t at, eStep kind) {
    return steps_[at].Kind == kind && (kind == eStep::Literal ? steps_[at].Length == 1 : steps_[at].Width == 2);
  };
  clock_ = !twelveHour_ && steps_.size() == 5 && is(0, eStep::Hour) && is(1, eStep::Literal) && is(2, eStep::Minute) &&
           is(3, eStep::Literal) && is(4, eStep::Second);
  if (clock_) {
    clockSeparators_[0] = text_[steps_[1].From];
    clockSeparators_[1] = text_[steps_[3].From];
  }
}

namespace {

char* PutText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Zero-padded to Width like Digits; the usual values of one or two digits at once.
char* PutNumber(char* out, std::size_t width, std::int64_t value) {
  if (value >= 0 && value < 100 && width <= 2) {
    // The value 5 gives "05" for width 2 and "5" for width 1.
    if (value >= 10 || width == 2) *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
  }
  // Values up to 99999 fit the small buffer below; anything else takes the general routine.
  if (value < 0 || value > 99999) return PutText(out, Digits(static_cast<int>(width), value));
  char text[8];
  char* const end = text + sizeof text;
  char* p = end;
  // Digits are produced from the last to the first. The test comes at the end so that 0 still
  // writes one digit.
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (static_cast<std::size_t>(end - p) < width && p != text) *--p = '0';
  return PutText(out, std::string_view(p, static_cast<std::size_t>(end - p)));
}

// The most characters a number of any value takes: sign and 19 digits, or the width.
constexpr std::size_t kNumberRoom = 20;

}  // namespace

// Must never be less than what Write puts out for the same step, because Write does not check the
// space. A change to one needs a matching change to the other.
std::size_t tDateTimePattern::StepRoom(const tStep& step) const {
  auto longest = [](const auto& texts) {
    std::size_t most = 0;
    for (const auto& text : texts) most = std::max(most, std::string_view(text).size());
    return most;
  };
  switch (step.Kind) {
    case eStep::Literal: return step.Length;
    case eStep::AmPm: return std::max(rs_.AmText.size(), rs_.PmText.size());
    case eStep::MonthName: return longest(rs_.MonthNames);
    case eStep::ShortMonthName: return longest(rs_.ShortMonthNames);
    default: return std::max<std::size_t>(step.Width, kNumberRoom);
  }
}

char* tDateTimePattern::Write(char* out, tKrDateTime d) const {
  const tDate date = showsDate_ ? DateOf(d) : tDate{};
  unsigned hour, minute, second;
  DecodeTimeValue(d, hour, minute, second);
  if (clock_) {
    const unsigned values[] = {hour, minute, second};
    for (std::size_t i = 0; i < 3; ++i) {
      if (i > 0) *out++ = clockSeparators_[i - 1];
      *out++ = static_cast<char>('0' + values[i] / 10);
      *out++ = static_cast<char>('0' + values[i] % 10);
    }
    return out;
  }
  for (const tStep& step : steps_) {
    switch (step.Kind) {
      case eStep::Literal: out = PutText(out, std::string_view(text_).substr(step.From, step.Length)); break;
      case eStep::AmPm: out = PutText(out, hour < 12 ? rs_.AmText : rs_.PmText); break;
      case eStep::Day: out = PutNumber(out, step.Width, date.Day); break;
      case eStep::Month:
        if (date.Month != 0) out = PutNumber(out, step.Width, date.Month);
        break;
      case eStep::MonthName:
        if (date.Month != 0) out = PutText(out, rs_.MonthNames[date.Month - 1]);
        break;
      case eStep::ShortMonthName:
        if (date.Month != 0) out = PutText(out, rs_.ShortMonthNames[date.Month - 1]);
        break;
      case eStep::Year: out = PutNumber(out, step.Width, step.Width == 4 ? date.Year : YearToTwoDigits(date.Year)); break;
      case eStep::Hour: out = PutNumber(out, step.Width, twelveHour_ ? (hour % 12 == 0 ? 12 : hour % 12) : hour); break;
      case eStep::Minute: out = PutNumber(out, step.Width, minute); break;
      case eStep::Second: out = PutNumber(out, step.Width, second); break;
    }
  }
  return out;
}

void tDateTimePattern::Append(std::string& out, tKrDateTime d) const {
  const std::size_t size = out.size();
  // Grows to the upper bound first, since Write fills raw storage, then cuts back to the end that
  // Write returns.
  out.resize(size + room_);
  out.resize(static_cast<std::size_t>(Write(out.data() + size, d) - out.data()));
}

// Takes the pattern apart on each call; for many values with one pattern, keep a tDateTimePattern
// and call its Append.
void AppendDateTimePattern(std::string& out, std::string_view pattern, tKrDateTime d, const tRegionalSettings& rs) {
  tDateTimePattern(pattern, rs).Append(out, d);
}

std::string tShortDateLongTime::Text(tKrDateTime d) {
  std::string text;
  Append(text, d);
  return text;
}

void tShortDateLongTime::Append(std::string& out, tKrDateTime d) {
  const std::size_t size = out.size();
  out.resize(size + Room());
  out.resize(static_cast<std::size_t>(Write(out.data() + size, d) - out.data()));
}

char* tShortDateLongTime::Write(char* out, tKrDateTime d) {
  if (HasNoDate(d)) {
    out = std::copy_n("(-)", 3, out);
  } else if (d < 0 || date_.ShowsTime()) {
    out = date_.Write(out, d);
  } else {
    if (const std::int64_t day = DayNumber(d); day != shownDay_) {
      shownDate_.resize(date_.Room());
      shownDate_.resize(static_cast<std::size_t>(date_.Write(shownDate_.data(), d) - shownDate_.data()));
      shownDay_ = day;
    }
    out = std::copy(shownDate_.begin(), shownDate_.end(), out);
  }
  *out++ = ' ';
  *out++ = ' ';
  return time_.Write(out, d);
}

std::string FormatDateTimePattern(std::string_view pattern, tKrDateTime d, const tRegionalSettings& rs) {
  std::string out;
  AppendDateTimePattern(out, pattern, d, rs);
  return out;
}

std::string DateToText(tKrDateTime d, int format, bool suppressNull, const tRegionalSettings& rs) {
  const bool noDate = HasNoDate(d);
  // With suppressNull a missing date gives empty text; otherwise each format has its own
  // placeholder, zeros in the same layout or "(-)".
  if (noDate && suppressNull) return {};
  const tDate date = DateOf(d);
  switch (format) {
    case 1: return noDate ? "00000000" : Digits(4, date.Year) + Digits(2, date.Month) + Digits(2, date.Day);
    // Years outside the two-digit window make this eight characters long, a length TextToDate
    // reads as a full year.
    case 2: return noDate ? "000000" : TwoDigitYearText(date.Year) + Digits(2, date.Month) + Digits(2, date.Day);
    case 3:
    case 8: return noDate ? "00.00.0000" : Digits(2, date.Day) + "." + Digits(2, date.Month) + "." + Digits(4, date.Year);
    case 4: return noDate ? "00.00.00" : Digits(2, date.Day) + "." + Digits(2, date.Month) + "." + TwoDigitYearText(date.Year);
    case 6: return noDate ? "(-)" : FormatDateTimePattern(rs.LongDate, d, rs);
    case 7: return noDate ? "0000-00-00" : Digits(4, date.Year) + "-" + Digits(2, date.Month) + "-" + Digits(2, date.Day);
    case 9: return noDate ? "(-)" : Digits(2, date.Month) + "-" + Digits(4, date.Year);
    case 10: return IsoWeekText(d, 0);
    default: return noDate ? "(-)" : FormatDateTimePattern(rs.ShortDate, d, rs);
  }
}

std::string TimeToText(tKrDateTime d, int format, const tRegionalSettings& rs) {
  unsigned h, m, s;
  DecodeTimeValue(d, h, m, s);
  switch (format) {
    case 1: return Digits(2, h) + Digits(2, m) + Digits(2, s);
    case 2:
    case 7: return Digits(2, h) + ":" + Digits(2, m) + ":" + Digits(2, s);
    case 3: return Digits(2, h) + ":" + Digits(2, m);
    case 4: return FormatDateTimePattern(rs.ShortTime, d, rs);
    case 6: return Digits(2, h) + "-" + Digits(2, m) + "-" + Digits(2, s);
    // Any other number, 0 and 5 among them, shows the long regional time.
    default: return FormatDateTimePattern(rs.LongTime, d, rs);
  }
}

std::string DateTimeToText(tKrDateTime d, int format, bool suppressNull, const tRegionalSettings& rs) {
  const bool alwaysShown = (format >= 1 && format <= 4) || format == 9 || format == 10;
  // Only a completely null value is suppressed. The formats named above keep their layout by
  // showing placeholders.
  if (suppressNull && !alwaysShown && IsNullDateTime(d)) return {};
  const tDateTimeFormat f = DateTimeFormatOf(format);
  // Format 10 leaves out both date and separator when there is no date.
  if (format == 10 && HasNoDate(d)) return TimeToText(d, f.TimeFormat, rs);
  return DateToText(d, f.DateFormat, false, rs) + f.Separator + TimeToText(d, f.TimeFormat, rs);
}

tKrDateTime TextToDate(std::string_view text, int format, const tRegionalSettings& rs) {
  // The placeholder DateToText writes is read back as no date, whatever the format.
  if (text == "(-)") return kNullDateTime;
  std::int64_t n[3];
  switch (format) {
    case 1:
    case 2:
      // The length tells the two layouts apart: "950317" is 1995-03-17, and "19950317" the same
      // date in full.
      if (text.size() == 6) {
        return DateOfFields(NumberAt(text, 4, 2), NumberAt(text, 2, 2), TwoDigitYearToFull(static_cast<int>(NumberAt(text, 0, 2))));
      }
      if (text.size() == 8) return DateOfFields(NumberAt(text, 6, 2), NumberAt(text, 4, 2), NumberAt(text, 0, 4));
      return kNullDateTime;
    case 3:
    case 4: ReadNumbers(text, n, 3); return DateOfFields(n[0], n[1], TwoDigitYearToFull(static_cast<int>(n[2])));
    // Read at fixed places, so in "2024-03-05" the separators themselves are not checked.
    case 7: return DateOfFields(NumberAt(text, 8, 2), NumberAt(text, 5, 2), NumberAt(text, 0, 4));
    case 8: return DateOfFields(NumberAt(text, 0, 2), NumberAt(text, 3, 2), NumberAt(text, 6, 4));
    default: return RegionalTextToDate(text, rs);
  }
}

tKrDateTime TextToTime(std::string_view text, int format, const tRegionalSettings& rs) {
  std::int64_t n[3] = {0, 0, 0};
  switch (format) {
    // Missing places count as 0, so "12" is 12:00:00.
    case 1: return TimeOfFields(NumberAt(text, 0, 2), NumberAt(text, 2, 2), NumberAt(text, 4, 2));
    case 2: ReadNumbers(text, n, 3); return TimeOfFields(n[0], n[1], n[2]);
    // Only two numbers are read, and any seconds in the text are ignored.
    case 3: ReadNumbers(text, n, 2); return TimeOfFields(n[0], n[1], 0);
    case 6:
    case 7: return TimeOfFields(NumberAt(text, 0, 2), NumberAt(text, 3, 2), NumberAt(text, 6, 2));
    default: return RegionalTextToTime(text, rs);
  }
}

namespace {

// "dd.mm.yyyy/hh:mm:ss" exactly, the form journals write: read at its fixed places, with the value
// the general reading gives it. False for any other text, which goes the general way.
bool ReadJournalDateTime(std::string_view text, tKrDateTime& value) {
  static constexpr std::string_view kShape = "00.00.0000/00:00:00";
  if (text.size() != kShape.size()) return false;
  std::int64_t n[6] = {};
  int k = 0;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const char c = text[i];
    if (kShape[i] != '0') {
      // Each separator must match exactly and moves on to the next field; its five separators
      // divide the six numbers.
      if (c != kShape[i]) return false;
      ++k;
    } else if (c >= '0' && c <= '9') {
      n[k] = n[k] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  // Uses the same field routines as the general way, so unusual values agree: an hour of 25 wraps
  // to 1 and a date such as 31.02. gives no date.
  value = Combine(DateOfFields(n[0], n[1], TwoDigitYearToFull(static_cast<int>(n[2]))), TimeOfFields(n[3], n[4], n[5]));
  return true;
}

}  // namespace

tKrDateTime TextToDateTime(std::string_view text, int format, const tRegionalSettings& rs) {
  tKrDateTime value;
  if ((format == 3 || format == 4) && ReadJournalDateTime(text, value)) return value;
  const tDateTimeFormat f = DateTimeFormatOf(format);
  // The last separator divides the text, because a regional date may contain commas itself.
  const std::size_t cut = text.rfind(f.ParseSeparator);
  // Without a separator the whole text is taken as a time and the date stays null.
  const std::string_view dateText = cut == std::string_view::npos ? std::string_view() : TrimView(text.substr(0, cut));
  const std::string_view timeText = TrimView(cut == std::string_view::npos ? text : text.substr(cut + 1));
  tKrDateTime date = dateText.empty() ? kNullDateTime : TextToDate(dateText, f.DateFormat, rs);
  return Combine(date, TextToTime(timeText, f.TimeFormat, rs));
}
