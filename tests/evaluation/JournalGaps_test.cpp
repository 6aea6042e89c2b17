// A journal's continuity as the run report reads it: numbers as ranges, in any order, each
// register on its own.
#include "evaluation/JournalGaps.h"

#include <gtest/gtest.h>

#include "foundation/KrBcdFix.h"

namespace {

// The list holds eight distinct numbers from 1 to 20000000. A number is missing only when it lies
// between the first and the last one seen, and the repeated 4 changes nothing.
TEST(JournalGaps, NumbersInAnyOrderAsRanges) {
  tNumberRanges numbers;
  for (std::int64_t n : {5, 3, 9, 4, 4, 12, 11, 1, 20000000}) numbers.Add(n);
  EXPECT_EQ(numbers.First(), 1);
  EXPECT_EQ(numbers.Last(), 20000000);
  std::int64_t count = 0;
  EXPECT_EQ(numbers.Missing(5, count), (std::vector<std::int64_t>{2, 6, 7, 8, 10}));
  EXPECT_EQ(count, 5 + 20000000 - 13);  // a wide gap is counted, not listed
  numbers.Add(2), numbers.Add(10), numbers.Add(6), numbers.Add(8), numbers.Add(7);
  // The numbers just added close the small holes, so 1 to 12 is unbroken and the list starts in
  // the wide gap, cut off at the limit of three.
  EXPECT_EQ(numbers.Missing(3, count), (std::vector<std::int64_t>{13, 14, 15}));
}

// A document counts for the register of the block before it: receipts in Transactions, closings in
// Registrations. Register 7 thus has receipts 1, 3 and 4, and register 8 has closings 2 and 4.
TEST(JournalGaps, RegistersAlternateAndRepeatsCountOnce) {
  tJournalGaps gaps;
  auto block = [](std::int32_t id, const char* ecr, std::int32_t serial) {
    tFiscalBlockInfoRec info;
    info.ID = id;
    info.EcrNr = TextToBcdFix(ecr);
    info.SerNr = serial;
    return info;
  };
  const tFiscDocTypeRec receipt = DocTypeOfCode(1002), closing = DocTypeOfCode(4);
  gaps.Block(block(1, "7", 70), 0, 1);
  gaps.Document(receipt, 1);
  gaps.Block(block(1, "8", 80), 0, 10);
  gaps.Document(closing, 2);
  gaps.Block(block(2, "7", 70), 8, 20);  // failed its check, its entry converted
  gaps.Document(receipt, 3);
  gaps.EntryConverted();
  gaps.Block(block(4, "7", 70), 0, 30);
  gaps.Document(receipt, 4);
  gaps.Block(block(3, "8", 80), 9, 40);  // failed, nothing converted
  gaps.Document(closing, 4);
  ASSERT_EQ(gaps.Registers().size(), 2u);
  const tRegisterSequences& seven = gaps.Registers()[0];
  std::int64_t count = 0;
  EXPECT_EQ(seven.Blocks.Missing(10, count), std::vector<std::int64_t>{3});
  EXPECT_EQ(seven.Transactions.Missing(10, count), std::vector<std::int64_t>{2});
  const tRegisterSequences& eight = gaps.Registers()[1];
  // Block 3 failed with error 9, yet its number and its closing 4 still count; without them
  // register 8 would show no gap at all.
  EXPECT_EQ(eight.Blocks.Missing(10, count), std::vector<std::int64_t>{2});
  EXPECT_EQ(eight.Registrations.Missing(10, count), std::vector<std::int64_t>{3});
  ASSERT_EQ(gaps.FailedBlocks().size(), 2u);
  EXPECT_EQ(gaps.FailedBlocks()[0].InputLine, 20);
  EXPECT_TRUE(gaps.FailedBlocks()[0].RowsConverted);
  EXPECT_EQ(gaps.FailedBlocks()[1].Error, 9);
  EXPECT_FALSE(gaps.FailedBlocks()[1].RowsConverted);
}

}  // namespace
