// CSV files: fields by column, padding, and tables that vanish when empty.
#include "output/FileHdlCSV.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "output/FiscalStreamPickerCSVOptimized.h"

namespace {

using testutil::ReadFile;

TEST(FileHdlCSV, FieldsByColumnAndPadding) {
  testutil::TempDir dir;
  const std::string name = dir.Path("T.csv");
  tFileHdlCSV file(name, ';', false);
  file.AddField("a", 1);
  file.AddField("b", 0);
  file.AddField("d", 4);  // column 3 stays empty
  file.EndRow(6);         // padded to six fields
  file.AddField("x", 3);  // an empty row starts at column 3
  file.EndRow(3);
  file.EndRow(3);  // a row without fields is three empty fields
  file.AddField("1", 1);
  file.AddField("2", 1);  // a column not beyond the next one is the next field
  file.EndRow(2);
  file.SetDataWritten();
  EXPECT_TRUE(testutil::Exists(name + ".tmp"));
  EXPECT_FALSE(testutil::Exists(name));
  file.Finish();
  EXPECT_FALSE(testutil::Exists(name + ".tmp"));
  EXPECT_EQ(ReadFile(name), "a;b;;d;;\r\n;;x\r\n;;\r\n1;2\r\n");
}

TEST(FileHdlCSV, EmptyTablesVanishAndTakenNamesFail) {
  testutil::TempDir dir;
  {
    tFileHdlCSV empty(dir.Path("E.csv"), ';', false);
    empty.AddField("HEADER", 1);
    empty.EndRow(1);
    empty.Finish();
  }
  EXPECT_FALSE(testutil::Exists(dir.Path("E.csv")));
  EXPECT_FALSE(testutil::Exists(dir.Path("E.csv.tmp")));
  {
    tFileHdlCSV kept(dir.Path("K.csv"), ';', true);
    kept.Finish();
  }
  EXPECT_EQ(ReadFile(dir.Path("K.csv")), "");

  testutil::WriteFile(dir.Path("T.csv"), "first export");
  tFileHdlCSV second(dir.Path("T.csv"), ';', false);
  second.AddField("x", 1);
  second.EndRow(1);
  second.SetDataWritten();
  try {
    second.Finish();
    FAIL();
  } catch (const EKrRoot& e) {
    EXPECT_EQ(std::string(e.what()), "Error renaming file \"" + dir.Path("T.csv.tmp") + "\" to \"" + dir.Path("T.csv") + "\"");
  }
  EXPECT_EQ(ReadFile(dir.Path("T.csv")), "first export");
}

}  // namespace
