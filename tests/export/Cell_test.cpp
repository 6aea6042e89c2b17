// The text of a row: the fast way of building a row gives the text that joining its cells gives,
// for cells of every size.
#include "export/Cell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Rows of random cells: fixed-size ones of up to the greatest fixed size, cells of a given size,
// texts from empty to far longer than a row's room; each row against its cells joined.
TEST(RowText, IsItsCellsJoined) {
  std::mt19937 random(3);
  tRowText text;
  for (int round = 0; round < 3000; ++round) {
    const std::size_t cells = random() % 40;
    text.Begin(cells);
    std::string expected;
    for (std::size_t cell = 0; cell < cells; ++cell) {
      const char fill = static_cast<char>('a' + random() % 26);
      switch (random() % 4) {
        case 0: {
          const std::size_t length = random() % (tRowText::kCellRoom + 1);
          text.PutFixed([&](char* p) { return std::fill_n(p, length, fill); });
          expected.append(length, fill);
          break;
        }
        case 1: {
          const std::size_t size = random() % 3000, length = size == 0 ? 0 : random() % size;
          text.Put(size, [&](char* p) { return std::fill_n(p, length, fill); });
          expected.append(length, fill);
          break;
        }
        case 2: {
          const std::string cellText(random() % 8 == 0 ? random() % 20000 : random() % 30, fill);
          text.PutText(cellText);
          expected += cellText;
          break;
        }
        default: break;  // an empty cell
      }
      text.EndCell(';');
      expected += ';';
    }
    if (!expected.empty()) expected.pop_back();
    ASSERT_EQ(text.End(), expected) << round;
  }
}

}  // namespace
