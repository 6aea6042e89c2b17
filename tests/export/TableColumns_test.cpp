// The pages that list columns say what the column tables say: the import page's columns to read as
// text (every key, link and digit-string column of both sets, so that a spreadsheet keeps their
// digits), and the column page, which is written from the tables (JNLCONV_WRITE_PAGES=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "TestUtil.h"
#include "export/TableColumns.h"

namespace {

// Both tests compare a documentation page with text built from the seven described column tables,
// so a changed column fails here until its page follows. This function gathers the names for the
// first test: a column counts when it is a key, when either set formats it as digits or number, or
// when its name ends in _KEY or, amounts excepted, _LINK. Tables may share a column name, and the
// std::set keeps it once, in sorted order. ColumnsPage instead renders the whole column page,
// table by table, for the second test.
std::set<std::string> TextColumns() {
  const std::vector<tTableColumn> tables[] = {Described(blockinfo::kColumns), Described(reg::kColumns),    Described(report::kColumns),
                                              Described(head::kColumns),      Described(detail::kColumns), Described(media::kColumns),
                                              Described(event::kColumns)};
  std::set<std::string> names;
  for (const auto& table : tables) {
    for (const tTableColumn& column : table) {
      const std::string name = column.Column.Name;
      const bool digits = column.Belgium == eFmt::Digits || column.Belgium == eFmt::Number || column.France == eFmt::Digits ||
                          column.France == eFmt::Number;
      // This exclusion reads the Belgian format alone and applies only to the _LINK rule below: a
      // key or a digits column is listed whatever this flag says.
      const bool amount = column.Belgium == eFmt::Amount || column.Belgium == eFmt::General;  // AMOUNT_LINK
      if (column.Column.Key || digits || name.ends_with("_KEY") || (name.ends_with("_LINK") && !amount)) names.insert(name);
    }
  }
  return names;
}

TEST(ImportColumns, ThePageListsEveryTextColumn) {
  const std::string page = testutil::ReadFile(std::string(JNLCONV_SOURCE_DIR) + "/docs/encoding-and-import.md");
  std::smatch list;
  // The list must start on the line after the opening marker and hold no "<", because the group
  // stops at the first one. ASSERT ends the test when the markers are missing, before the group is
  // read.
  ASSERT_TRUE(std::regex_search(page, list, std::regex("<!-- text columns -->\\n([^<]*)<!-- end -->")));
  std::set<std::string> listed;
  // The iterator below refers to this string and to the regex without copying them, so both need
  // to be named objects that outlive the loop.
  const std::string text = list[1];
  const std::regex name("`([A-Z0-9_]+)`");
  for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) listed.insert((*it)[1]);
  // Serves only the failure message, in the page's own notation: names A and B give "`A`, `B`",
  // ready to paste between the markers.
  std::string expected;
  for (const std::string& name : TextColumns()) expected += (expected.empty() ? "`" : ", `") + name + "`";
  EXPECT_EQ(listed, TextColumns()) << "the list the column tables give:\n" << expected;
}

// How each format shows a value, in the words of the column page.
std::string FormatWords(eFmt format) {
  // Indexed by the numeric value of eFmt, so the words must stay in the order of the enumerators;
  // a format inserted in the middle needs its words at the same position.
  static constexpr const char* kWords[] = {"-",
                                           "digits, 0 shown",
                                           "digits, empty for 0",
                                           "amount",
                                           "number, at most 15 digits",
                                           "date",
                                           "time",
                                           "integer, empty for 0",
                                           "integer, 0 shown",
                                           "text in quotes",
                                           "text"};
  return kWords[static_cast<int>(format)];
}

std::string ColumnsPage() {
  // One entry makes one section of the page; files with the same columns share an entry, and the
  // order here is the order of the sections.
  struct {
    const char* Tables;
    std::vector<tTableColumn> Columns;
  } tables[] = {
      {"`BlockInfo.csv`", Described(blockinfo::kColumns)},
      {"`Register.csv`", Described(reg::kColumns)},
      {"`Report.csv`", Described(report::kColumns)},
      {"`TransactHead.csv`, `BookMemHead.csv`, `MiscTransHead.csv`", Described(head::kColumns)},
      {"`TransactDetail.csv`, `BookMemDetail.csv`, `MiscTransDetail.csv`", Described(detail::kColumns)},
      {"`TransactMedia.csv`, `BookMemMedia.csv`, `MiscTransMedia.csv`", Described(media::kColumns)},
      {"`EcrEventInfo.csv`", Described(event::kColumns)},
  };
  std::string page =
      "# The columns of the tables\n\n"
      "Every table of the Belgian set (`JnlConvBE`) and of the French set (`JnlConvFR`), with its columns in\n"
      "their order: `*` marks the columns of the table's key, and a `-` in a set's column means that the\n"
      "set does not have that column. `TableDef.txt` in each export folder lists the same for the tables\n"
      "it holds. Amounts and times follow the regional settings; see [tables.md](tables.md) for keys,\n"
      "links and zeros and [encoding-and-import.md](encoding-and-import.md) for reading the tables.\n";
  for (const auto& table : tables) {
    page += "\n## " + std::string(table.Tables) + "\n\n| column | key | Belgian set | French set | description |\n|---|---|---|---|---|\n";
    for (const tTableColumn& column : table.Columns) {
      page += "| `" + std::string(column.Column.Name) + "` | " + (column.Column.Key ? "*" : "") + " | " + FormatWords(column.Belgium) +
              " | " + FormatWords(column.France) + " | " + column.Column.Description + " |\n";
    }
  }
  return page;
}

TEST(ImportColumns, TheColumnPageIsTheTables) {
  const std::string path = std::string(JNLCONV_SOURCE_DIR) + "/docs/columns.md";
  // An unset variable gives null, which is tested before the string is built. Writing comes before
  // the comparison, and the temporary stream closes at the end of its statement, so the read below
  // sees the complete new page.
  if (const char* write = std::getenv("JNLCONV_WRITE_PAGES"); write && std::string(write) == "1") {
    std::ofstream(path, std::ios::binary) << ColumnsPage();
  }
  EXPECT_EQ(testutil::ReadFile(path), ColumnsPage()) << "JNLCONV_WRITE_PAGES=1 writes the page from the tables";
}

}  // namespace
