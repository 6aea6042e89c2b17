// Packed date-time: values, numbered formats both ways, the ISO week and regional patterns.
#include "foundation/KrDateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "TestUtil.h"
#include "platform/RegionalSettings.h"

namespace {

// Takes year, month, day, while EncodeDateValue wants day, month, year. The result counts seconds,
// with 86400 to a day.
tKrDateTime At(int year, unsigned month, unsigned day, int h = 0, int m = 0, int s = 0) {
  return Combine(EncodeDateValue(day, month, year), EncodeTimeValue(h, m, s));
}

using testutil::CSettings;

class KrDateTimeTest : public ::testing::Test {
 protected:
  platform::tRegionalSettings settings_ = CSettings();
};

// 1980-01-01 is day 1 and the day before it is day -1; values below 86400 from zero upwards are a
// time without a date. Before 1980 the time is subtracted from the day, so that both parts carry
// the same sign: 1979-12-31 06:00 is -86400 - 21600 = -108000.
TEST_F(KrDateTimeTest, PackedValues) {
  EXPECT_EQ(At(1980, 1, 1), 86400);
  EXPECT_EQ(At(1980, 1, 1, 0, 0, 1), 86401);
  const tKrDateTime beforeEpoch = At(1979, 12, 31, 6);
  EXPECT_EQ(beforeEpoch, -108000);
  EXPECT_EQ(TimePart(beforeEpoch), 21600);
  EXPECT_EQ(DayNumber(beforeEpoch), -1);
  EXPECT_TRUE(HasNoDate(0));
  EXPECT_TRUE(HasNoDate(86399));
  EXPECT_TRUE(HasNoTime(At(2016, 5, 12)));
  EXPECT_EQ(DayOfWeek(At(1980, 1, 1)), 2);
  // Weeks start on Monday, and week 1 is the one that holds 1980-01-01: Sunday the 6th still
  // belongs to it, Monday the 7th opens week 2.
  EXPECT_EQ(WeekIndex(At(1980, 1, 6)), 1);
  EXPECT_EQ(WeekIndex(At(1980, 1, 7)), 2);
  EXPECT_EQ(WeekIndex(At(1979, 12, 30)), 0);
  // A day that the calendar lacks encodes as 0, the value without a date. 2000 is a leap year
  // because it divides by 400.
  EXPECT_EQ(EncodeDateValue(29, 2, 2015), 0);
  EXPECT_EQ(EncodeDateValue(0, 1, 2015), 0);
  EXPECT_NE(EncodeDateValue(29, 2, 2000), 0);

  std::uint16_t d, m, y;
  for (tKrDateTime v : {At(1980, 1, 1), At(1979, 12, 31), At(1900, 3, 1), At(2079, 12, 31), At(9999, 12, 31)}) {
    DecodeDateValue(v, d, m, y);
    EXPECT_EQ(EncodeDateValue(d, m, y), DatePart(v));
  }
  DecodeDateValue(100, d, m, y);
  EXPECT_EQ(d + m + y, 0);
  unsigned h, mi, s;
  DecodeTimeValue(At(2016, 5, 12, 14, 3, 9), h, mi, s);
  EXPECT_EQ(h * 10000 + mi * 100 + s, 140309u);
  // The time is given as a positive number of seconds; Combine turns its sign for a date before
  // 1980.
  EXPECT_EQ(Combine(At(1979, 12, 30), 3600), -2 * 86400 - 3600);
}

// The day count runs forward through the day on both sides of 1980, unlike the packed value: noon
// on 1979-12-31 is packed as -129600 but counts 29220.5, half a day before 29221. The way back
// must hit the exact second, though most seconds are no exact binary fraction of a day.
TEST_F(KrDateTimeTest, DayCount) {
  EXPECT_DOUBLE_EQ(ToDayCount(At(1980, 1, 1)), 29221.0);
  EXPECT_DOUBLE_EQ(ToDayCount(At(1979, 12, 31, 12)), 29220.5);
  EXPECT_DOUBLE_EQ(ToDayCount(0), 0.0);
  for (tKrDateTime v : {At(1980, 1, 1), At(2016, 5, 12, 14, 3, 9), At(1979, 12, 31, 6), At(1950, 7, 1, 23, 59, 59)}) {
    EXPECT_EQ(FromDayCount(ToDayCount(v)), v);
  }
}

TEST_F(KrDateTimeTest, TwoDigitYears) {
  EXPECT_EQ(TwoDigitYearToFull(80), 1980);
  EXPECT_EQ(TwoDigitYearToFull(79), 2079);
  EXPECT_EQ(TwoDigitYearToFull(0), 2000);
  EXPECT_EQ(TwoDigitYearToFull(100), 100);
  EXPECT_EQ(TwoDigitYearToFull(-1), -1);
  EXPECT_EQ(YearToTwoDigits(1999), 99);
  EXPECT_EQ(YearToTwoDigits(2080), 2080);
  EXPECT_EQ(YearToTwoDigits(1979), 1979);
}

TEST_F(KrDateTimeTest, FixedFormatsShowAndRead) {
  const tKrDateTime v = At(2016, 5, 12, 14, 3, 9);
  struct {
    int Format;
    const char* Date;
    const char* Null;
  } dates[] = {
      {1, "20160512", "00000000"},     {2, "160512", "000000"},         {3, "12.05.2016", "00.00.0000"}, {4, "12.05.16", "00.00.00"},
      {7, "2016-05-12", "0000-00-00"}, {8, "12.05.2016", "00.00.0000"}, {9, "05-2016", "(-)"},           {10, "2016-W19", "(-)"},
      {0, "05/12/16", "(-)"},          {6, "May 12, 2016", "(-)"},
  };
  for (const auto& c : dates) {
    EXPECT_EQ(DateToText(v, c.Format, false, settings_), c.Date) << c.Format;
    // 3600 is one o'clock without a date. With the flag off each format shows its own null text,
    // with the flag on it shows nothing.
    EXPECT_EQ(DateToText(3600, c.Format, false, settings_), c.Null) << c.Format;
    EXPECT_EQ(DateToText(3600, c.Format, true, settings_), "") << c.Format;
    // These formats are left out of the reading check: 9 and 10 show no day of the month, and 6
    // spells the month as a name.
    if (c.Format != 6 && c.Format != 9 && c.Format != 10) {
      EXPECT_EQ(TextToDate(c.Date, c.Format, settings_), DatePart(v)) << c.Format;
    }
  }
  // Outside 1980..2079 the formats with short years switch to four digits, so the text stays
  // unambiguous.
  EXPECT_EQ(DateToText(At(2080, 3, 4), 2, false, settings_), "20800304");
  EXPECT_EQ(DateToText(At(1999, 3, 4), 2, false, settings_), "990304");
  EXPECT_EQ(DateToText(At(1975, 3, 4), 4, false, settings_), "04.03.1975");

  struct {
    int Format;
    const char* Time;
  } times[] = {
      {1, "140309"}, {2, "14:03:09"}, {3, "14:03"}, {4, "14:03"}, {5, "14:03:09"}, {6, "14-03-09"}, {7, "14:03:09"},
  };
  for (const auto& c : times) {
    EXPECT_EQ(TimeToText(v, c.Format, settings_), c.Time) << c.Format;
    // Formats 3 and 4 leave out the seconds, so their text cannot give back the 9 seconds of the
    // value.
    if (c.Format != 3 && c.Format != 4) {
      EXPECT_EQ(TextToTime(c.Time, c.Format, settings_), TimePart(v)) << c.Format;
    }
  }
  EXPECT_EQ(TimeToText(86399, 3, settings_), "23:59");

  struct {
    int Format;
    const char* Text;
  } dateTimes[] = {
      {1, "20160512/140309"},     {2, "160512/140309"},        {3, "12.05.2016/14:03:09"},    {4, "12.05.16/14:03:09"},
      {9, "2016-05-12_14-03-09"}, {10, "12.05.2016/14:03:09"}, {0, "05/12/16, 14:03:09"},     {5, "05/12/16, 14:03"},
      {6, "05/12/16, 14:03:09"},  {7, "May 12, 2016, 14:03"},  {8, "May 12, 2016, 14:03:09"}, {42, "05/12/16, 14:03:09"},
  };
  // An unknown number such as 42 shows and reads as format 0 does.
  for (const auto& c : dateTimes) {
    EXPECT_EQ(DateTimeToText(v, c.Format, true, settings_), c.Text) << c.Format;
    if (c.Format != 5 && c.Format != 7 && c.Format != 8) {
      EXPECT_EQ(TextToDateTime(c.Text, c.Format, settings_), v) << c.Format;
    }
  }
  // The flag empties the text of a zero value in format 5, yet format 1 keeps its zeros whatever
  // the flag says. Format 10 drops the missing date and shows the time alone.
  EXPECT_EQ(DateTimeToText(0, 5, true, settings_), "");
  EXPECT_EQ(DateTimeToText(0, 5, false, settings_), "(-), 00:00");
  EXPECT_EQ(DateTimeToText(0, 1, true, settings_), "00000000/000000");
  EXPECT_EQ(DateTimeToText(3600, 10, true, settings_), "01:00:00");
}

// Dates accept other separators than the format's own, leading blanks and short years; what gives
// no valid date becomes 0 and raises no error. Format 1 has no separators to go by, so seven
// digits in place of eight are refused.
TEST_F(KrDateTimeTest, ParsingIsLenient) {
  EXPECT_EQ(TextToDate("1.2.16", 3, settings_), At(2016, 2, 1));
  EXPECT_EQ(TextToDate("31.02.2016", 3, settings_), 0);
  EXPECT_EQ(TextToDate("5/6/1985", 3, settings_), At(1985, 6, 5));
  EXPECT_EQ(TextToDate("  5-6-85", 4, settings_), At(1985, 6, 5));
  EXPECT_EQ(TextToDate("(-)", 3, settings_), 0);
  EXPECT_EQ(TextToDate("1605120", 1, settings_), 0);
  EXPECT_EQ(TextToDate("800101", 2, settings_), At(1980, 1, 1));
  EXPECT_EQ(TextToDate("790101", 2, settings_), At(2079, 1, 1));
  EXPECT_EQ(TextToDate("xx", 3, settings_), 0);
  EXPECT_EQ(TextToDateTime("12.05.2016/14:03:09", 3, settings_), At(2016, 5, 12, 14, 3, 9));
  EXPECT_EQ(TextToDateTime("14:03", 3, settings_), 14 * 3600 + 180);
  EXPECT_EQ(TextToDateTime(" 12.05.2016 / 14:03:09 ", 3, settings_), At(2016, 5, 12, 14, 3, 9));
  // The first three numbers 12, 5 and 2016 are taken as hours, minutes and seconds without a range
  // check, and the rest is ignored.
  EXPECT_EQ(TextToDateTime("12.05.2016,14:03:09", 3, settings_), 12 * 3600 + 5 * 60 + 2016);  // no "/": all is time
  // Hours past the day wrap round: 25 hours are 90000 seconds, less 86400 gives 3600.
  EXPECT_EQ(TextToTime("25:00:00", 2, settings_), 3600);
  // An hour too large to hold counts as 0, which leaves one minute and one second.
  EXPECT_EQ(TextToTime("99999999999999999999:1:1", 2, settings_), 61);
  EXPECT_EQ(TextToDateTime("05/12/16, 02:03:09 PM", 0, settings_), At(2016, 5, 12, 14, 3, 9));
}

// The journal's own form is read at fixed places; a blank in front sends the same text the general
// way, which must give the same value, also for dates and times out of range.
TEST_F(KrDateTimeTest, JournalFormReadsLikeTheGeneralWay) {
  // Besides plain values the list has a leap day in a year without one, month 13, day 32, hour 24,
  // second 60 and the four-digit year 0079, where two readers could easily differ.
  for (const char* text : {"12.05.2016/14:03:09", "29.02.2016/00:00:00", "29.02.2015/23:59:59", "31.12.9999/24:00:01",
                           "00.00.0000/99:99:99", "01.13.2020/12:00:00", "01.01.0079/01:02:03", "32.01.2016/00:00:60"}) {
    for (int format : {3, 4}) {
      EXPECT_EQ(TextToDateTime(text, format, settings_), TextToDateTime(std::string(" ") + text, format, settings_))
          << text << " " << format;
    }
  }
}

// The ISO week of every day from 1979 to 2101 agrees with the calendar's own reckoning.
TEST_F(KrDateTimeTest, IsoWeekMatchesCalendar) {
  using namespace std::chrono;
  // 2016-01-01 is a Friday whose Thursday is 2015-12-31, so the week belongs to 2015. 2018-12-31
  // is a Monday whose Thursday is 2019-01-03, so it already counts to 2019.
  EXPECT_EQ(DateToText(At(2016, 1, 1), 10, false, settings_), "2015-W53");
  EXPECT_EQ(DateToText(At(2018, 12, 31), 10, false, settings_), "2019-W01");
  EXPECT_EQ(DateToText(At(2016, 5, 12), 10, false, settings_), "2016-W19");
  for (sys_days day = sys_days{year{1979} / January / 1}; day < sys_days{year{2101} / January / 1}; day += days{1}) {
    const year_month_day ymd{day};
    // ISO: the week's Thursday decides the year; week 1 holds the year's first Thursday.
    const weekday wd{day};
    // iso_encoding gives 1 for Monday to 7 for Sunday, so Monday moves three days on and Sunday
    // three days back.
    const sys_days thursday = day - days{static_cast<int>(wd.iso_encoding()) - 4};
    const year isoYear = year_month_day{thursday}.year();
    // Thursdays on January 1 to 7 are 0 to 6 days in and give week 1; 2015-12-31 is 364 days in
    // and gives 52 + 1 = 53.
    const int week = static_cast<int>((thursday - sys_days{isoYear / January / 1}).count() / 7 + 1);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%04d-W%02d", static_cast<int>(isoYear), week);
    const tKrDateTime v = At(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    ASSERT_EQ(DateToText(v, 10, false, settings_), expected) << DateToText(v, 7, false, settings_);
  }
}

TEST(KrDateTimePattern, RegionalPatternsWithLiteralsAndTwelveHours) {
  platform::tRegionalSettings s;
  // Quoted parts are copied as they are. mm is the month and nn the minutes, and AMPM anywhere in
  // the pattern turns the hour to the twelve-hour clock.
  s.ShortDate = "dd\".\"mm\".\"yyyy";
  s.LongDate = "d mmmm yyyy";
  s.LongTime = "hh\":\"nn\":\"ss\" \"AMPM";
  s.ShortTime = "hh\"h\"nn";
  // The month names count from 0, so 2 is March.
  s.MonthNames[2] = "M\xE4rz";
  const tKrDateTime v = At(2016, 3, 5, 14, 3, 9);
  EXPECT_EQ(DateToText(v, 0, false, s), "05.03.2016");
  EXPECT_EQ(DateToText(v, 6, false, s), "5 M\xE4rz 2016");
  EXPECT_EQ(TimeToText(v, 0, s), "02:03:09 PM");
  // Midnight's hour shows as 12 AM, and reading turns it back to hour 0: 12:01:02 AM is 60 + 2 =
  // 62 seconds.
  EXPECT_EQ(TimeToText(At(2016, 3, 5, 0, 1, 2), 0, s), "12:01:02 AM");
  EXPECT_EQ(TimeToText(v, 4, s), "14h03");
  EXPECT_EQ(TextToDate("5.3.16", 0, s), At(2016, 3, 5));
  EXPECT_EQ(TextToTime("12:01:02 AM", 0, s), 62);
}

// A pattern read once shows each value as a pattern read for it alone.
TEST(KrDateTimePattern, ReadOnceShowsManyValues) {
  platform::tRegionalSettings s;
  s.MonthNames[0] = "Janvier";
  const std::string pattern = "dd mmmm yy \"at\" h:nn:ss AMPM";
  const tDateTimePattern once(pattern, s);
  for (tKrDateTime v : {At(2016, 1, 5, 0, 1, 2), At(1999, 12, 31, 23, 59, 59), tKrDateTime{3600}, At(2079, 6, 1, 12)}) {
    // The leading x shows that Append adds to the text and does not replace it.
    std::string shown = "x";
    once.Append(shown, v);
    EXPECT_EQ(shown, "x" + FormatDateTimePattern(pattern, v, s)) << v;
  }
  std::string shown;
  once.Append(shown, At(2016, 1, 5, 0, 1, 2));
  EXPECT_EQ(shown, "05 Janvier 16 at 12:01:02 AM");
}

// The usual long time, written without the pattern's steps, shows what the steps show (a pattern
// that ends in an empty literal takes the steps).
TEST(KrDateTimePattern, UsualClockAsTheSteps) {
  platform::tRegionalSettings s;
  for (const std::string pattern : {"hh:nn:ss", "HH.NN.SS", "hh:nn:ss AMPM", "h:nn:ss"}) {
    // The empty literal adds nothing to the text, so both patterns must show the same.
    const tDateTimePattern clock(pattern, s), steps(pattern + "\"\"", s);
    // 37 shares no factor with 60, so the steps reach every second of the minute without trying
    // all 86400 values.
    for (tKrDateTime v = At(2016, 1, 5); v < At(2016, 1, 6); v += 37) {
      std::string byClock, bySteps;
      clock.Append(byClock, v);
      steps.Append(bySteps, v);
      ASSERT_EQ(byClock, bySteps) << pattern << " " << v;
    }
  }
  std::string shown;
  tDateTimePattern("hh:nn:ss", s).Append(shown, At(2016, 1, 5, 9, 5, 36));
  EXPECT_EQ(shown, "09:05:36");
}

// The short date and long time keep the last day's text: values of other days, of no date, and a
// short date that shows the hour, read as the two texts do one by one.
TEST(KrDateTimePattern, ShortDateLongTimeOverDays) {
  platform::tRegionalSettings s;
  for (const std::string shortDate : {"dd/mm/yy", "dd.mm.yyyy hh"}) {
    s.ShortDate = shortDate;
    tShortDateLongTime shown(s);
    // The order matters: the same day twice, then the next day, no date, and both days again, so a
    // kept text that is not renewed in time would show.
    for (tKrDateTime v :
         {At(2016, 1, 5, 9), At(2016, 1, 5, 23, 59, 59), At(2016, 1, 6), tKrDateTime{3600}, At(2016, 1, 5, 1), At(2016, 1, 6, 1)}) {
      EXPECT_EQ(shown.Text(v), (HasNoDate(v) ? std::string("(-)") : DateToText(v, 0, false, s)) + "  " + TimeToText(v, 0, s))
          << shortDate << " " << v;
    }
  }
}

TEST_F(KrDateTimeTest, NowIsToday) { EXPECT_GT(NowDateTime(), At(2020, 1, 1)); }

}  // namespace

// Writing needs no more than the room the pattern gives, with long regional texts (the buffer is
// exactly that long, so that a sanitizer build sees any overrun).
TEST(KrDateTimePattern, WritesWithinItsRoom) {
  platform::tRegionalSettings s;
  s.AmText = std::string(40, 'a');
  s.MonthNames[8] = std::string(30, 'S');
  const tDateTimePattern pattern("mmmm mmm d yyyy h:nn:ss AMPM \"ok\"", s);
  // The room is asked for before any value is known, so it has to cover the long AM text and the
  // longest month name.
  std::vector<char> text(pattern.Room());
  char* end = pattern.Write(text.data(), At(2016, 9, 3, 9, 8, 7));
  EXPECT_EQ(std::string(text.data(), end), std::string(30, 'S') + " Sep 3 2016 9:08:07 " + std::string(40, 'a') + " ok");
}
