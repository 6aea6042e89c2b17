// Bit sets and their text forms.
#include "foundation/KrBitset.h"

#include <gtest/gtest.h>

namespace {

tKrBitsetMem With(int count, std::initializer_list<int> bits) {
  tKrBitsetMem set(count);
  for (int bit : bits) set.Include(bit);
  return set;
}

// Bit n lies in byte (n-1)/8 with the weight 1 << ((n-1) % 8), and the text runs from the highest
// byte in use down to the lowest: bit 9 alone gives 01 for the second byte, then 00, so "0100".
TEST(KrBitset, HexText) {
  struct {
    std::initializer_list<int> Bits;
    const char* Hex;
  } cases[] = {
      {{1}, "01"}, {{1, 5}, "11"}, {{4}, "08"}, {{9}, "0100"}, {{}, ""}, {{1, 2, 3, 4, 16}, "800F"},
  };
  for (const auto& c : cases) EXPECT_EQ(With(16, c.Bits).AsHexText(), c.Hex);
  tKrBitsetMem wide(16), narrow(8);
  wide.FromHexText("0100");
  // The text sets only bit 9, which a set of 8 bits has no place for, so the set stays empty.
  narrow.FromHexText("0100");
  EXPECT_EQ(wide.AsBinText(), "000000001");
  EXPECT_TRUE(narrow.IsEmpty());
  wide.FromHexText("zF");
  EXPECT_EQ(wide.AsHexText(), "0F");
}

TEST(KrBitset, BitsAndCounts) {
  tKrBitsetMem set = With(8, {2, 4});
  EXPECT_EQ(set.AsBinText(), "0101");
  set.FromBinText("1x1");
  EXPECT_EQ(set.AsBinText(), "101");
  set.Toggle(3);
  // Positions 0 and 9 lie outside 1..8 and change nothing; with bit 3 toggled off, bit 1 is the
  // highest left.
  set.SetBit(0, true);
  set.SetBit(9, true);
  EXPECT_FALSE(set.GetBit(9));
  EXPECT_EQ(set.Highest(), 1);
  set.SetAll();
  EXPECT_EQ(set.CountSet(), 8);
  EXPECT_EQ(set.CountClear(), 0);
  EXPECT_EQ(set.Data()[0], 0xFF);
  set.Exclude(8);
  EXPECT_EQ(set.Highest(), 7);

  tKrBitsetMem none(-5);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.ByteCount(), 0);
  EXPECT_EQ(tKrBitsetMem(9).ByteCount(), 2);
}

TEST(KrBitset, CopyAssignAndCompare) {
  tKrBitsetMem small = With(8, {3}), large = With(16, {3});
  EXPECT_TRUE(SameBits(small, &large));
  large.Include(12);
  EXPECT_FALSE(SameBits(small, &large));
  EXPECT_FALSE(SameBits(small, nullptr));
  // The target keeps its 8 bits: bit 12 is dropped and bit 3 remains as "04".
  small.Assign(&large);
  EXPECT_EQ(small.AsHexText(), "04");
  tKrBitsetMem copy(large);
  EXPECT_EQ(copy.Count(), 16);
  EXPECT_EQ(copy.AsHexText(), large.AsHexText());
}

}  // namespace
