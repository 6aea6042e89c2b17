// The packed date-time: signed 64-bit seconds on a day scale where day 1 is 1980-01-01, day -1 is
// 1979-12-31 and day 0 means "no date"; 0 is the null value. Numbered text formats show and read it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegionalSettings.h"

using tKrDateTime = std::int64_t;

inline constexpr tKrDateTime kNullDateTime = 0;
inline constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t DayNumber(tKrDateTime d);
std::int64_t DatePart(tKrDateTime d);
std::int64_t TimePart(tKrDateTime d);  // seconds of the day, never negative
bool HasNoDate(tKrDateTime d);
bool HasNoTime(tKrDateTime d);
bool IsNullDateTime(tKrDateTime d);

// 00:00 of the date; null when Day or Month is 0 or the date does not exist.
tKrDateTime EncodeDateValue(unsigned day, unsigned month, int year);
// All 0 when the value has no date.
void DecodeDateValue(tKrDateTime d, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year);
tKrDateTime EncodeTimeValue(std::int64_t hour, std::int64_t minute, std::int64_t second);
void DecodeTimeValue(tKrDateTime d, unsigned& hour, unsigned& minute, unsigned& second);
tKrDateTime EncodeSeconds(std::int64_t seconds, std::int64_t minutes, std::int64_t hours);
// The date of DateValue with the time of day of TimeValue.
tKrDateTime Combine(tKrDateTime dateValue, tKrDateTime timeValue);
tKrDateTime AddSeconds(tKrDateTime a, std::int64_t b);
int CompareDateTime(tKrDateTime a, tKrDateTime b);
tKrDateTime NowDateTime();

// Days since 1899-12-30 with the time of day as fraction.
double ToDayCount(tKrDateTime d);
tKrDateTime FromDayCount(double t);

int DayOfWeek(tKrDateTime d);           // 1 Monday .. 7 Sunday, for dates from 1980 on
std::int64_t WeekIndex(tKrDateTime d);  // weeks counted from Monday 1979-12-31; 0 before 1980

// Two-digit years: 80..99 are 1980..1999, 00..79 are 2000..2079.
int YearToTwoDigits(int year);
int TwoDigitYearToFull(int year);

// The numbered formats; the regional ones show and read through the given settings (the fixed
// ones never look at them).
std::string DateToText(tKrDateTime d, int format, bool suppressNull, const platform::tRegionalSettings& rs);
std::string TimeToText(tKrDateTime d, int format, const platform::tRegionalSettings& rs);
std::string DateTimeToText(tKrDateTime d, int format, bool suppressNull, const platform::tRegionalSettings& rs);

tKrDateTime TextToDate(std::string_view text, int format, const platform::tRegionalSettings& rs);
tKrDateTime TextToTime(std::string_view text, int format, const platform::tRegionalSettings& rs);
tKrDateTime TextToDateTime(std::string_view text, int format, const platform::tRegionalSettings& rs);

// A regional pattern (fields as tRegionalSettings describes them) read once, for showing many
// values; month names and the AM/PM markers come from the settings, which are borrowed.
class tDateTimePattern {
 public:
  tDateTimePattern(std::string_view pattern, const platform::tRegionalSettings& rs);
  void Append(std::string& out, tKrDateTime d) const;
  // Writes the text at Out, which has room for Room() characters; returns its end.
  char* Write(char* out, tKrDateTime d) const;
  std::size_t Room() const { return room_; }
  // Whether the text shows anything of the time of day.
  bool ShowsTime() const { return showsTime_; }

 private:
  enum class eStep : std::uint8_t { Literal, AmPm, Day, Month, MonthName, ShortMonthName, Year, Hour, Minute, Second };
  struct tStep {
    eStep Kind;
    std::uint8_t Width;  // digits at least (a year: 2 or 4)
    std::size_t From;    // a literal: where it stands in the pattern, and its length
    std::size_t Length;
  };

  std::size_t StepRoom(const tStep& step) const;

  std::string text_;
  const platform::tRegionalSettings& rs_;
  bool twelveHour_;
  bool showsDate_ = false;
  bool showsTime_ = false;
  // The usual long time, two digits each of the hour (of 24), the minute and the second with one
  // character between them, is written without the steps; its two separators.
  bool clock_ = false;
  char clockSeparators_[2] = {};
  std::vector<tStep> steps_;
  std::size_t room_ = 0;  // the longest text a value can have
};

// The regional short date ("(-)" without a date), two blanks and the regional long time, as
// DateToText(d, 0) + "  " + TimeToText(d, 0) give them, with both patterns read once. Values of
// a day mostly follow each other: the text of the last day shown is kept.
class tShortDateLongTime {
 public:
  explicit tShortDateLongTime(const platform::tRegionalSettings& rs) : date_(rs.ShortDate, rs), time_(rs.LongTime, rs) {}
  std::string Text(tKrDateTime d);
  void Append(std::string& out, tKrDateTime d);
  // Writes the text at Out, which has room for Room() characters; returns its end.
  char* Write(char* out, tKrDateTime d);
  std::size_t Room() const { return std::max<std::size_t>(date_.Room(), 3) + 2 + time_.Room(); }

 private:
  tDateTimePattern date_, time_;
  // The day's text, when the date's pattern shows no time. The mark of "none yet" is a day no
  // value it serves can have.
  std::int64_t shownDay_ = -1;
  std::string shownDate_;
};

// Shows a date-time through a regional pattern once.
std::string FormatDateTimePattern(std::string_view pattern, tKrDateTime d, const platform::tRegionalSettings& rs);
void AppendDateTimePattern(std::string& out, std::string_view pattern, tKrDateTime d, const platform::tRegionalSettings& rs);
