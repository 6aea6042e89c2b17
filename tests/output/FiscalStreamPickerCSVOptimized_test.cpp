// The cell formats of the tables and the table definitions (TableDef.txt).
#include "output/FileHdlCSV.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "output/FiscalStreamPickerCSVOptimized.h"
#include "output/FinalNames.h"

namespace {

using testutil::ReadFile;

// Checks the text a value becomes in a table cell, and the file that describes the tables'
// columns. Small helpers turn each value into a string, so that the expectations are plain text,
// with the fixture's comma and point as separators. The description tests follow a fixed order: a
// Write for each table, Finish for the file, then Give on the shared list of names, which puts the
// final name in place.
tKrBcd Bcd(const char* text) {
  tKrBcd v;
  TextToBcd(text, v);
  return v;
}

class CsvFormatsTest : public ::testing::Test {
 protected:
  // CSettings has already filled settings_ when this body runs, although the member is declared
  // below, because member initializers come first. The twenty groups of three reach far beyond the
  // longest amount tested here.
  CsvFormatsTest() {
    settings_.DecimalSeparator = ',';
    settings_.GroupSeparator = '.';
    settings_.Grouping.assign(20, 3);
  }
  platform::tRegionalSettings settings_ = testutil::CSettings();
};

using tCsv = tFiscalStreamPickerCSVOptimized;

// A cell as a row gets it: written in place, or appended for the rarer formats.
std::string Amount(const tKrBcd& value, const platform::tRegionalSettings& rs) {
  // The buffer needs no terminator: WriteAmount returns the end of what it wrote, and the string
  // is built between the two pointers. For zero both are equal and the string is empty.
  char text[tCsv::kCellRoom];
  return std::string(text, tCsv::WriteAmount(text, value, rs));
}
std::string General(const tKrBcd& value, int exponentDigits, const platform::tRegionalSettings& rs) {
  std::string text;
  tCsv::AppendAmountGeneral(text, value, exponentDigits, rs);
  return text;
}
std::string Time(tKrDateTime value, const platform::tRegionalSettings& rs) {
  const tDateTimePattern longTime(rs.LongTime, rs);
  // The pattern tells the room it needs beforehand; the string is made that long, written in place
  // and cut at the end WriteTime returns.
  std::string text(longTime.Room(), '\0');
  text.resize(static_cast<std::size_t>(tCsv::WriteTime(text.data(), value, longTime) - text.data()));
  return text;
}

TEST_F(CsvFormatsTest, Values) {
  struct {
    const char* Value;
    const char* Amount;
    const char* General;
  } amounts[] = {
      {"0", "", ""},
      {"-5", "-5", "-5"},
      {"0.5", "0,5", "0,5"},
      {"1234.5", "1.234,5", "1234,5"},
      {"12.50", "12,5", "12,5"},
      {"-1234567.891", "-1.234.567,891", "-1234567,891"},
      {"123456789012345", "123.456.789.012.345", "123456789012345"},
      {"1234567890123456", "1.234.567.890.123.456", "1,23456789012346E+15"},
      {"1000000000000000", "1.000.000.000.000.000", "1E+15"},
      {"0.00001", "0,00001", "0,00001"},
      {"0.000001234", "0,000001234", "1,234E-06"},
      {"0.1234567890123456", "0,1234567890123456", "0,123456789012346"},
  };
  // Both formats drop trailing zeros and leave zero empty, but General sets no group separators
  // and rounds to 15 significant digits: 1234567890123456 becomes 1,23456789012346E+15. Fifteen
  // whole digits are still written out, as is 0.00001, while 0.000001234 gets an exponent.
  for (const auto& a : amounts) {
    EXPECT_EQ(Amount(Bcd(a.Value), settings_), a.Amount) << a.Value;
    EXPECT_EQ(General(Bcd(a.Value), 2, settings_), a.General) << a.Value;
  }
  EXPECT_EQ(General(Bcd("1E20"), 4, settings_), "1E+0020");
  char text[tCsv::kCellRoom];
  // Each call goes on at the end returned by the one before. A quote inside the text is doubled,
  // while an empty text and both kinds of zero add nothing, so only 42 and -3 follow the first
  // cell.
  char* end = tCsv::WriteQuoted(text, "a\"\"b\"", '"');
  end = tCsv::WriteQuoted(end, "", '"');
  end = tCsv::WriteNumber(end, TextToBcdFix("0"));
  end = tCsv::WriteNumber(end, TextToBcdFix("0042"));
  end = tCsv::WriteNonZeroInt(end, 0);
  end = tCsv::WriteNonZeroInt(end, -3);
  EXPECT_EQ(std::string(text, end), "\"a\"\"\"\"b\"\"\"42-3");
  const tKrDateTime moment = Combine(EncodeDateValue(5, 3, 2016), EncodeTimeValue(14, 3, 9));
  EXPECT_EQ(Time(moment, settings_), "14:03:09");
  // Midnight counts as no time and leaves the cell empty.
  EXPECT_EQ(Time(EncodeDateValue(5, 3, 2016), settings_), "");
  EXPECT_EQ(Time(3600, settings_), "01:00:00");
}

TEST(TableDef, Layout) {
  testutil::TempDir dir;
  const tCsvColumn columns[] = {{"KEY_COLUMN", true, "The key"}, {"A_VERY_LONG_COLUMN_NAME", false, "Text"}};
  std::vector<tWrittenTable> written;
  tFinalNames names;
  tTableDefFile definitions(dir.Path(), written, names);
  definitions.Write(dir.Path("One.csv"), columns);
  // The span passes only the first column. In the table before, the name too long for its field is
  // kept whole and pushes its description to the right.
  definitions.Write(dir.Path("Two.csv"), std::span(columns, 1));
  // Written under a temporary name, it gets its own with the folder's other files.
  EXPECT_FALSE(testutil::Exists(dir.Path("TableDef.txt")));
  definitions.Finish();
  names.Give();
  const std::string title = "    Column                Key  Description                   ";
  EXPECT_EQ(ReadFile(dir.Path("TableDef.txt")), "\r\n  One.csv\r\n\r\n" + title +
                                                    "\r\n\r\n"
                                                    "    KEY_COLUMN            *    The key                       \r\n"
                                                    "    A_VERY_LONG_COLUMN_NAME       Text                          \r\n\r\n\r\n"
                                                    "\r\n  Two.csv\r\n\r\n" +
                                                    title +
                                                    "\r\n\r\n"
                                                    "    KEY_COLUMN            *    The key                       \r\n\r\n\r\n");
}

// The description is created new for each export folder and fails like any table when it cannot
// be written: never over a file that exists, never silently incomplete.
TEST(TableDef, FailuresAreRaised) {
  testutil::TempDir dir;
  const tCsvColumn columns[] = {{"KEY_COLUMN", true, "The key"}};
  std::vector<tWrittenTable> written;
  tFinalNames names;
  testutil::WriteFile(dir.Path("TableDef.txt.tmp"), "another run's");
  tTableDefFile taken(dir.Path(), written, names);
  // The error is expected from Write because the temporary file is opened there, not in the
  // constructor.
  EXPECT_NE(testutil::ErrorOf([&] {
              taken.Write(dir.Path("One.csv"), columns);
            }).find("TableDef.txt.tmp; Mode: CreateNew Code: 17 (File exists)"),
            std::string::npos);
  EXPECT_EQ(testutil::ReadFile(dir.Path("TableDef.txt.tmp")), "another run's");
  taken.Finish();
  names.Give();
  EXPECT_FALSE(testutil::Exists(dir.Path("TableDef.txt"))) << "a description that failed keeps its temporary name";
  // The final name is never given over a file that has it.
  testutil::TempDir other;
  testutil::WriteFile(other.Path("TableDef.txt"), "another run's");
  tTableDefFile second(other.Path(), written, names);
  second.Write(other.Path("One.csv"), columns);
  // Finish succeeds, as the temporary name was free; the clash shows only when the final name is
  // given.
  second.Finish();
  EXPECT_NE(testutil::ErrorOf([&] { names.Give(); }).find("Error renaming file"), std::string::npos);
  EXPECT_EQ(testutil::ReadFile(other.Path("TableDef.txt")), "another run's");
  tTableDefFile missing(dir.Path("missing"), written, names);
  EXPECT_NE(testutil::ErrorOf([&] { missing.Write(dir.Path("missing/One.csv"), columns); }), "no error");
}

}  // namespace
