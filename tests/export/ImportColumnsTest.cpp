// The import page's list of columns to read as text is the one the column tables give: every key,
// link and digit-string column of both table sets, so that a spreadsheet keeps their digits.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "TestUtil.h"
#include "export/TableColumns.h"

namespace {

std::set<std::string> TextColumns() {
  const std::span<const tTableColumn> tables[] = {blockinfo::kColumns, reg::kColumns,    report::kColumns, head::kColumns,
                                                  detail::kColumns,    media::kColumns, event::kColumns};
  std::set<std::string> names;
  for (const auto& table : tables) {
    for (const tTableColumn& column : table) {
      const std::string name = column.Column.Name;
      const bool digits = column.Belgium == eFmt::Digits || column.Belgium == eFmt::Number || column.France == eFmt::Digits ||
                          column.France == eFmt::Number;
      const bool amount = column.Belgium == eFmt::Amount || column.Belgium == eFmt::General;  // AMOUNT_LINK
      if (column.Column.Key || digits || name.ends_with("_KEY") || (name.ends_with("_LINK") && !amount)) names.insert(name);
    }
  }
  return names;
}

TEST(ImportColumns, ThePageListsEveryTextColumn) {
  const std::string page = testutil::ReadFile(std::string(JNLCONV_SOURCE_DIR) + "/docs/encoding-and-import.md");
  std::smatch list;
  // The capture runs from the opening marker to the next "<", so the list itself may hold no "<"
  // or the search fails.
  ASSERT_TRUE(std::regex_search(page, list, std::regex("<!-- text columns -->\\n([^<]*)<!-- end -->")));
  std::set<std::string> listed;
  // A named copy is needed because the regex iterators below point into this string while they
  // run.
  const std::string text = list[1];
  const std::regex name("`([A-Z0-9_]+)`");
  // Group 1 is the name without its backticks, so `AB_KEY` is stored as AB_KEY.
  for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) listed.insert((*it)[1]);
  std::string expected;
  // Builds the list in the page's own form, backticked and separated by commas, so that the
  // failure message can be pasted between the markers.
  for (const std::string& name : TextColumns()) expected += (expected.empty() ? "`" : ", `") + name + "`";
  EXPECT_EQ(listed, TextColumns()) << "the list the column tables give:\n" << expected;
}

}  // namespace
