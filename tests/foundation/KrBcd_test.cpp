// Decimal amounts.
#include "foundation/KrBcd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "TestUtil.h"
#include "foundation/Accelerated.h"
#include "platform/RegionalSettings.h"

namespace {

tKrBcd Bcd(const char* text) {
  tKrBcd v;
  EXPECT_TRUE(TextToBcd(text, v)) << text;
  return v;
}

std::string Plain(const char* text, int decimals, int maxWidth = 0) { return BcdToText(Bcd(text), maxWidth, decimals); }

TEST(KrBcd, ByteLayout) {
  tKrBcd v = Bcd("1.5");
  EXPECT_EQ(v.Bytes[0], 64);
  EXPECT_EQ(v.Bytes[9], 0x15);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(v.Bytes[static_cast<std::size_t>(i)], 0);
  EXPECT_EQ(Bcd("-0.0001").Bytes[0], 0x80 | 60);
  EXPECT_EQ(Bcd("0").Bytes, tKrBcd{}.Bytes);
  EXPECT_EQ(Bcd("123456789012345678").Bytes[1], 0x78);  // d17 d18 in the lowest digit byte
}

TEST(KrBcd, Parsing) {
  struct {
    std::string Text;
    bool Ok;
    const char* Shown;
  } cases[] = {
      {" 12.50 ", true, "12.5"},
      {"1,5", false, "0"},
      {"1E3", true, "1000"},
      {"", false, "0"},
      {"007", true, "7"},
      {"0012", true, "12"},
      {"-0.0001", true, "-0.0001"},
      {"+.5", true, "0.5"},
      {"5.", true, "5"},
      {"-", false, "0"},
      {"1e", false, "0"},
      {"E5", false, "0"},
      {"0E999", true, "0"},
      {"1E64", false, "0"},
      {"9E63", true, "9E63"},
      {"1E-63", true, "0"},
      {"1E-62", true, "0"},
      {"2.5e-1", true, "0.25"},
      {"12 3", false, "0"},
      {"0.05", true, "0.05"},
      {"-12.50", true, "-12.5"},
      {"-0.00", true, "0"},
      {".", true, "0"},
      {"1.2.3", false, "0"},
      {"0." + std::string(70, '0') + "1", true, "0"},
      // The 19th digit rounds half away from zero, with a carry into a new leading digit.
      {"1.234567890123456785", true, "1.23456789012345679"},
      {"1.234567890123456784", true, "1.23456789012345678"},
      {"-999999999999999999.5", true, "-1000000000000000000"},
      {"12345678901234567890123", true, "12345678901234567900000"},
  };
  for (const auto& c : cases) {
    tKrBcd v;
    EXPECT_EQ(TextToBcd(c.Text, v), c.Ok) << c.Text;
    EXPECT_EQ(BcdToText(v, 0, -1), std::string(c.Shown) == "9E63" ? "9" + std::string(63, '0') : c.Shown) << c.Text;
  }
}

// The parser's quick way and its general way read every text of the quick shape alike, for every
// length, sign and placement of zeros; texts of other shapes (more than 18 significant digits,
// exponents, blanks, signs alone) the quick way leaves to the general one, untouched.
TEST(KrBcd, QuickReadingMatchesGeneralReading) {
  std::mt19937 random(7);
  const char kDigitsOrZeros[] = "00000123456789";
  const char* const kOthers[] = {"E2", "e-1", " ", "x", ".", "-", "+", ","};
  int quickOnes = 0;
  for (int round = 0; round < 40000; ++round) {
    std::string text = random() % 3 == 0 ? "-" : random() % 5 == 0 ? "+" : "";
    for (std::size_t n = random() % 23; n > 0; --n) text += kDigitsOrZeros[random() % 14];
    if (random() % 3 != 0) {
      text += '.';
      for (std::size_t n = random() % 23; n > 0; --n) text += kDigitsOrZeros[random() % 14];
    }
    if (random() % 6 == 0) text.insert(random() % (text.size() + 1), kOthers[random() % std::size(kOthers)]);
    tKrBcd quick = Bcd("7"), general;
    const bool generalOk = bcd_detail::ReadGeneral(text, general);
    if (!bcd_detail::ReadQuick(text, quick)) {
      ASSERT_EQ(quick, Bcd("7")) << text;
      continue;
    }
    ++quickOnes;
    ASSERT_TRUE(generalOk) << text;
    ASSERT_EQ(quick, general) << text;
  }
  EXPECT_GT(quickOnes, 12000);  // many shapes are quick ones
}

// The regional text with a fixed number of decimals: the quick way (a usual value whose decimals
// fit) gives the general way's text, for random values of every shape, in regional settings
// with and without grouping and with either decimal separator.
TEST(KrBcd, QuickRegionalTextMatchesGeneralText) {
  std::mt19937 random(11);
  platform::tRegionalSettings grouped = testutil::CSettings();
  grouped.DecimalSeparator = ',';
  grouped.GroupSeparator = '.';
  grouped.Grouping = {3};
  const platform::tRegionalSettings dotted = testutil::CSettings();
  platform::tRegionalSettings comma = dotted;  // another decimal separator, no grouping
  comma.DecimalSeparator = ',';
  const platform::tRegionalSettings* const settings[] = {&grouped, &dotted, &comma};
  int quickOnes = 0;
  for (int round = 0; round < 40000; ++round) {
    std::string text = random() % 3 == 0 ? "-" : "";
    for (std::size_t n = random() % 12; n > 0; --n) text += static_cast<char>('0' + random() % 10);
    text += '.';
    for (std::size_t n = random() % 6; n > 0; --n) text += static_cast<char>('0' + random() % 10);
    if (random() % 8 == 0) text += "E" + std::to_string(static_cast<int>(random() % 30) - 15);
    const tKrBcd value = Bcd(text == "." || text == "-." ? "0" : text.c_str());
    const int decimals = static_cast<int>(random() % 6) - 1;
    const platform::tRegionalSettings& rs = *settings[random() % 3];
    tBcdPlain plain;
    if (bcd_detail::PlainWithDecimals(value, decimals, plain)) ++quickOnes;
    ASSERT_EQ(BcdToRegionalText(value, 0, 0, 0, decimals, rs), bcd_detail::RegionalTextGeneral(value, 0, 0, 0, decimals, rs))
        << text << " " << decimals;
  }
  EXPECT_GT(quickOnes, 15000);
}

TEST(KrBcd, PlainText) {
  struct {
    const char* Value;
    int Decimals;
    int Width;
    const char* Text;
  } cases[] = {
      {"12.5", -1, 0, "12.5"},     {"100", -1, 0, "100"},     {"-0.25", -1, 0, "-0.25"},   {"0", -1, 0, "0"},
      {"2.005", 2, 0, "2.01"},     {"-2.005", 2, 0, "-2.01"}, {"3", 2, 0, "3.00"},         {"-0.004", 2, 0, "-0.00"},
      {"0.5", 0, 0, "1"},          {"0.4", 0, 0, "0"},        {"9.995", 2, 0, "10.00"},    {"99.5", 0, 0, "100"},
      {"0.000123", 3, 0, "0.000"}, {"0.0005", 3, 0, "0.001"}, {"1234.5678", 2, 4, "1234"}, {"1234.5678", 2, 6, "1234.5"},
      {"-1234.5", 1, 2, "-1234"},  {"1E-60", -1, 0, "0"},     {"-5E-55", -1, 0, "-0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Plain(c.Value, c.Decimals, c.Width), c.Text) << c.Value << " / " << c.Decimals;
}

TEST(KrBcd, RegionalText) {
  platform::tRegionalSettings comma;
  comma.DecimalSeparator = ',';
  comma.GroupSeparator = '.';
  comma.Grouping.assign(20, 3);  // 3;0
  EXPECT_EQ(BcdToRegionalText(Bcd("1234.5"), 0, 0, 0, 2, comma), "1.234,50");
  EXPECT_EQ(BcdToRegionalText(Bcd("999"), 0, 0, 0, 2, comma), "999,00");
  EXPECT_EQ(BcdToRegionalText(Bcd("-1234567.891"), 0, 0, 0, 2, comma), "-1.234.567,89");
  EXPECT_EQ(BcdToRegionalText(Bcd("-123456"), 0, 0, 0, -1, comma), "-123.456");
  EXPECT_EQ(BcdToRegionalText(Bcd("1234.5"), 0, '.', '.', 2, comma), "1234.50");  // the same separator twice: no groups
  EXPECT_EQ(BcdToRegionalText(Bcd("1234.5"), 0, '\'', '.', 1, comma), "1'234.5");
  EXPECT_EQ(BcdToRegionalText(Bcd("1E30"), 0, 0, 0, 0, comma), "1.000.000.000.000.000.000.000.000.000.000");
  comma.Grouping = {3};  // 3 alone
  EXPECT_EQ(BcdToRegionalText(Bcd("1234567"), 0, 0, 0, 2, comma), "1234.567,00");
  comma.Grouping = {3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};  // 3;2;0
  EXPECT_EQ(BcdToRegionalText(Bcd("123456789"), 0, 0, 0, 0, comma), "12.34.56.789");
  comma.GroupSeparator = 0;  // a decimal comma without groups
  std::string out = "x";
  for (const char* value : {"-1234.5", "12", "0.05"}) AppendBcdRegionalText(out, Bcd(value), comma);
  EXPECT_EQ(out, "x-1234,5120,05");
  platform::tRegionalSettings dot;
  EXPECT_EQ(BcdToRegionalText(Bcd("1234567.5"), 0, 0, 0, 2, dot), "1234567.50");
}

TEST(KrBcd, CompareAddAndFloat) {
  const char* ordered[] = {"-1E10", "-2.5", "-2.4", "-0.001", "0", "0.001", "2.4", "2.5", "1E10"};
  for (std::size_t i = 0; i < std::size(ordered); ++i) {
    for (std::size_t j = 0; j < std::size(ordered); ++j) {
      int c = BcdCompare(Bcd(ordered[i]), Bcd(ordered[j]));
      EXPECT_EQ(c < 0, i < j) << ordered[i] << " " << ordered[j];
      EXPECT_EQ(c > 0, i > j) << ordered[i] << " " << ordered[j];
      EXPECT_EQ(BcdLess(Bcd(ordered[i]), Bcd(ordered[j])), i < j);
      EXPECT_EQ(BcdGreater(Bcd(ordered[i]), Bcd(ordered[j])), i > j);
    }
  }
  struct {
    const char* A;
    const char* B;
    const char* Sum;
  } sums[] = {
      {"1.5", "2.25", "3.75"},
      {"-1.5", "2.25", "0.75"},
      {"1.5", "-2.25", "-0.75"},
      {"5", "-5", "0"},
      {"0", "-3", "-3"},
      {"999999999999999999", "1", "1000000000000000000"},
      {"100000000000000000", "0.5", "100000000000000001"},  // 18 digits kept, the half rounds away
      {"-100000000000000000", "-0.5", "-100000000000000001"},
      {"1000000000000000000", "-0.5", "1000000000000000000"},
      {"0.1", "0.2", "0.3"},
  };
  for (const auto& c : sums) EXPECT_EQ(BcdToText(BcdAdd(Bcd(c.A), Bcd(c.B)), 0, -1), c.Sum) << c.A << " + " << c.B;
  EXPECT_EQ(BcdToText(BcdAdd(Bcd("1E-50"), Bcd("1E50")), 0, -1), "1" + std::string(50, '0'));
  tKrBcd big = Bcd("9.99999999999999999E63");
  EXPECT_TRUE(BcdIsZero(BcdAdd(big, big)));  // overflow gives zero
  EXPECT_EQ(BcdToText(BcdFromInt(-42), 0, -1), "-42");
  EXPECT_EQ(BcdToFloat(Bcd("12.5")), 12.5L);
  EXPECT_EQ(BcdToFloat(Bcd("-0.001")), -0.001L);
  EXPECT_EQ(BcdToFloat(tKrBcd{}), 0.0L);
}

TEST(KrBcd, DamagedBytesGiveNoText) {
  tKrBcd v = Bcd("1.5");
  v.Bytes[9] = 0xA5;  // a nibble that is no digit
  EXPECT_EQ(BcdToText(v, 0, 2), "");
  EXPECT_FALSE(BcdLess(v, Bcd("2")));
  v.Bytes[0] |= 0x80;  // negative, yet damaged: not below zero either
  EXPECT_FALSE(BcdLess(v, tKrBcd{}));
  tKrBcd negativeZero{};
  negativeZero.Bytes[0] = 0x80 | 64;  // a sign and an exponent without digits is zero
  EXPECT_FALSE(BcdLess(negativeZero, tKrBcd{}));
  EXPECT_TRUE(BcdIsZero(BcdAdd(v, Bcd("1"))));
  tKrBcd unnormalised{};
  unnormalised.Bytes[0] = 65;
  unnormalised.Bytes[9] = 0x01;  // 0.01 x 10^2 = 1
  EXPECT_EQ(BcdToText(unnormalised, 0, -1), "1");
  // A sum with zero is the other value, normalised, and zero for damaged digits.
  EXPECT_EQ(BcdAdd(tKrBcd{}, Bcd("2.5")), Bcd("2.5"));
  EXPECT_EQ(BcdAdd(Bcd("-7"), tKrBcd{}), Bcd("-7"));
  EXPECT_TRUE(BcdIsZero(BcdAdd(tKrBcd{}, v)));
  EXPECT_EQ(BcdAdd(tKrBcd{}, unnormalised), Bcd("1"));
}

// The quick text of the usual values against the general one, over packed values of every shape:
// trailing zero bytes, exponents far out, damaged and unnormalised digits.
TEST(KrBcd, QuickTextMatchesGeneralText) {
  std::mt19937 random(11);
  int quick = 0;
  for (int n = 0; n < 50000; ++n) {
    tKrBcd v;
    v.Bytes[0] = static_cast<std::uint8_t>(random() % 8 == 0 ? random() : 0x80 * (random() % 2) + 40 + random() % 50);
    const std::size_t lowest = 1 + random() % 9;
    for (std::size_t b = lowest; b <= 9; ++b) {
      const unsigned r = random();
      v.Bytes[b] = static_cast<std::uint8_t>(r % 50 == 0 ? r >> 8 : (r >> 8) % 10 * 16 + (r >> 16) % 10);
    }
    // Written into a larger buffer, the text leaves every byte after its room as it was.
    char buffer[2 * kBcdPlainTextRoom];
    std::memset(buffer, '#', sizeof buffer);
    tBcdPlainShape shape;
    if (!BcdPlainTo(v, ',', buffer, shape)) continue;
    ++quick;
    ASSERT_LE(shape.Length, kBcdPlainTextRoom) << n;
    ASSERT_EQ(std::string(buffer + kBcdPlainTextRoom, sizeof buffer - kBcdPlainTextRoom),
              std::string(sizeof buffer - kBcdPlainTextRoom, '#'))
        << n;
    std::string general = BcdToText(v, 0, -1);
    std::replace(general.begin(), general.end(), '.', ',');
    ASSERT_EQ(std::string(buffer, shape.Length), general) << n;
  }
  EXPECT_GT(quick, 30000);  // the usual values do take the quick way
}

// A usual value's text written without loops is the general way's, with every number of decimals
// and either separator, over packed values of every shape (damaged digits among them).
TEST(KrBcd, UsualTextMatchesGeneralText) {
  std::mt19937 random(5);
  platform::tRegionalSettings comma = testutil::CSettings();
  comma.DecimalSeparator = ',';
  int usual = 0;
  for (int n = 0; n < 100000; ++n) {
    tKrBcd v;
    v.Bytes[0] = static_cast<std::uint8_t>(random() % 16 == 0 ? random() : 0x80 * (random() % 2) + 54 + random() % 12);
    for (std::size_t b = random() % 4 == 0 ? 1 + random() % 9 : 6 + random() % 4; b <= 9; ++b) {
      const unsigned r = random();
      v.Bytes[b] = static_cast<std::uint8_t>(r % 40 == 0 ? r >> 8 : (r >> 8) % 10 * 16 + (r >> 16) % 10);
    }
    const int decimals = static_cast<int>(random() % 5) - 1;
    char buffer[2 * kBcdUsualTextRoom];
    std::memset(buffer, '#', sizeof buffer);
    char* end = WriteBcdUsual(buffer, v, decimals, ',');
    ASSERT_EQ(std::string(buffer + kBcdUsualTextRoom, kBcdUsualTextRoom), std::string(kBcdUsualTextRoom, '#')) << n;
    if (!end) continue;
    ++usual;
    ASSERT_EQ(std::string(buffer, static_cast<std::size_t>(end - buffer)), BcdToRegionalText(v, 0, 0, 0, decimals, comma))
        << n << " " << decimals;
  }
  EXPECT_GT(usual, 10000);  // the usual values do take this way
  char buffer[kBcdUsualTextRoom];
  EXPECT_EQ(std::string(buffer, WriteBcdUsual(buffer, Bcd("-0.05"), 2, '.')), "-0.05");
  EXPECT_EQ(std::string(buffer, WriteBcdUsual(buffer, Bcd("12345678"), -1, '.')), "12345678");
  EXPECT_EQ(std::string(buffer, WriteBcdUsual(buffer, Bcd("0.0000012"), -1, '.')), "0.0000012");
  EXPECT_EQ(WriteBcdUsual(buffer, Bcd("1.005"), 2, '.'), nullptr);  // rounded by the general way
}

// The digits of packed bytes read by the portable twin and the vector one agree, for every byte
// value in every position (damaged nibbles included).
TEST(KrBcd, DigitReadingTwinsAgree) {
  if constexpr (!accelerated::kVector) {
    GTEST_SKIP() << accelerated::kNoVectorTwin;
  } else {
    for (int position = 1; position <= 9; ++position) {
      for (int byte = 0; byte < 256; ++byte) {
        tKrBcd value = Bcd("123456789012345678");
        value.Bytes[static_cast<std::size_t>(position)] = static_cast<std::uint8_t>(byte);
        char portable[18], vector[18];
        const bool valid = bcd_detail::DigitsPortable(value, portable);
        EXPECT_EQ(bcd_detail::DigitsVector(value, vector), valid) << position << " " << byte;
        EXPECT_EQ(std::string(vector, 18), std::string(portable, 18)) << position << " " << byte;
      }
    }
  }
}

}  // namespace
