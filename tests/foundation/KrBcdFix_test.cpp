// Packed digit strings.
#include "foundation/KrBcdFix.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Checks conversion, padding and comparison on chosen values, then conversion to text on random
// bytes against a simple model. Digits are packed two to a byte and aligned right, with "/" stored
// as nibble 15.
TEST(KrBcdFix, TextBothWays) {
  tKrBcdFix v = TextToBcdFix("12/34");
  EXPECT_EQ(v.Bytes[7], 0x01);
  EXPECT_EQ(v.Bytes[8], 0x2F);
  EXPECT_EQ(v.Bytes[9], 0x34);
  EXPECT_EQ(BcdFixToText(v), "12/34");
  EXPECT_EQ(BcdFixToText(tKrBcdFix{}), "0");
  EXPECT_TRUE(BcdFixIsZero(TextToBcdFix("abc")));
  // Of 25 digits the last 20 remain; the leading ones are dropped.
  EXPECT_EQ(BcdFixToText(TextToBcdFix("1234567890123456789012345")), "67890123456789012345");
  EXPECT_EQ(BcdFixToText(TextToBcdFix("x0042")), "42");
  EXPECT_EQ(BcdFixToTextPadded(TextToBcdFix("42"), 5), "42   ");
  EXPECT_EQ(BcdFixToTextPadded(TextToBcdFix("42"), -1), "42");
  EXPECT_EQ(BcdFixToTextPadded(TextToBcdFix("4242"), 2), "4242");
  tKrBcdFix odd{};
  odd.Bytes[9] = 0xA7;  // 10..14 are not shown
  EXPECT_EQ(BcdFixToText(odd), "7");
  EXPECT_EQ(BcdFixCompare(TextToBcdFix("9"), TextToBcdFix("10")), -1);
  EXPECT_EQ(BcdFixCompare(TextToBcdFix("10"), TextToBcdFix("10")), 0);
  // Nibble 15 ranks above 9.
  EXPECT_EQ(BcdFixCompare(TextToBcdFix("/"), TextToBcdFix("9")), 1);
}

// Every nibble shown by the rule: digits, "/" for 15, nothing for 10..14, no leading zeros.
TEST(KrBcdFix, TextOfEveryShape) {
  // The fixed seed repeats the same values on every run, so the n in a failure message identifies
  // the case.
  std::mt19937 random(5);
  for (int n = 0; n < 20000; ++n) {
    tKrBcdFix v;
    for (std::size_t b = random() % 11; b < v.Bytes.size(); ++b) {
      const unsigned r = random();
      // About one byte in eight takes arbitrary bits, which brings in nibbles 10 to 15; the others
      // hold two decimal digits, 4 and 2 giving 0x42.
      v.Bytes[b] = static_cast<std::uint8_t>(r % 8 == 0 ? r >> 8 : (r >> 8) % 10 * 16 + (r >> 16) % 10);
    }
    std::string expected;
    for (const std::uint8_t byte : v.Bytes) {
      for (const int nibble : {byte >> 4, byte & 15}) {
        // A slash also ends the leading zeros: nibbles 0, 15, 0, 5 give "/05".
        if (nibble < 10 && (nibble > 0 || !expected.empty())) expected += static_cast<char>('0' + nibble);
        if (nibble == 15) expected += '/';
      }
    }
    ASSERT_EQ(BcdFixToText(v), expected.empty() ? "0" : expected) << n;
  }
}

}  // namespace
