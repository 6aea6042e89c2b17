// Text and number helpers.
#include "foundation/KrStr.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/Accelerated.h"

namespace {

// Pins down the edge cases of the text helpers, mostly through tables of input and expected
// output. Conversions between numbers and text come first, then searching, splitting and quoting,
// and finally the builder that collects text in place. Several helpers answer bad input with a
// default or leave it as it stands, and the tables fix which of the two applies. The hexadecimal
// readers are also checked against each other, since they have to agree byte for byte.
TEST(KrStr, NumbersToText) {
  // The flag turns zero into an empty text and leaves other numbers alone.
  EXPECT_EQ(IntToText(0, true), "");
  EXPECT_EQ(IntToText(0, false), "0");
  EXPECT_EQ(IntToText(-42, true), "-42");
  // This value has no positive counterpart in 64 bits, so simply negating it first would overflow.
  EXPECT_EQ(IntToText(INT64_MIN, false), "-9223372036854775808");

  struct {
    // The width is a minimum that includes the sign, and the fill goes between sign and digits:
    // -12 at width 5 gives "-**12", while 123 at width 2 stays whole.
    int Width;
    char Fill;
    std::int64_t Value;
    const char* Text;
  } padded[] = {
      {4, ' ', 7, "   7"}, {2, '0', -5, "-5"}, {3, '0', -5, "-05"}, {2, '0', 123, "123"}, {0, '0', 0, "0"}, {5, '*', -12, "-**12"},
  };
  for (const auto& c : padded) EXPECT_EQ(IntToTextPadded(c.Width, c.Fill, c.Value), c.Text) << c.Value;

  EXPECT_EQ(IntToHex(2, 255), "FF");
  // The lowest digits are kept: 4095 is FFF, and width 2 leaves FF.
  EXPECT_EQ(IntToHex(2, 4095), "FF");
  EXPECT_EQ(IntToHex(8, -1), "FFFFFFFF");
  EXPECT_EQ(HexDigitChar(10), 'A');
  EXPECT_EQ(HexDigitChar(16), '0');
  EXPECT_EQ(BlanksToZeros(" 1 2"), "0102");
}

TEST(KrStr, TextToIntDefKeepsLeadingDigits) {
  struct {
    const char* Text;
    // Reading skips leading blanks, takes "$", "x" or "0x" as a sign of hexadecimal digits and
    // stops at the first character that does not fit. Without a single digit the default is
    // returned.
    std::int64_t Expected;
  } cases[] = {
      {"42", 42},
      {" 42", 42},
      {"-7", -7},
      {"12abc", 12},
      {"7.5", 7},
      {"abc", 0},
      {"", 0},
      {"$1F", 31},
      {"x1f", 31},
      {"0x1F", 31},
      {"0X10", 16},
      {"+5", 5},
      {"   ", 0},
      {"-", 0},
      {"0x", 0},
      {"42 ", 42},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", 0},  // overflow gives the default
  };
  for (const auto& c : cases) EXPECT_EQ(TextToIntDef(c.Text, 0), c.Expected) << '"' << c.Text << '"';
  EXPECT_EQ(TextToIntDef("abc", -1), -1);
  EXPECT_EQ(HexToInt("1fz"), 31u);
  EXPECT_EQ(HexToInt(""), 0u);
  EXPECT_EQ(HexDigitValue('g'), 0u);
}

// Each pair is read like HexToInt of the pair, also where thirty-two digits are taken at once; the
// portable twin and the vector one give the same bytes, and a run of digits ends at the first
// character that is none.
TEST(KrStr, HexPairsToBytes) {
  const std::string alphabet = "0123456789abcdefABCDEF0123456789/:@G`g \x80\xff";
  // Up to 70 digits cover two groups of thirty-two with six left over, as well as odd lengths,
  // whose last digit has no byte.
  for (std::size_t length = 0; length <= 70; ++length) {
    // Seed 0 picks from the first 22 characters, which are all digits, so long unbroken runs occur
    // too.
    for (std::size_t seed = 0; seed < 3; ++seed) {
      std::string digits;
      for (std::size_t i = 0; i < length; ++i) {
        // mostly valid digits, sometimes one of the characters around them
        const std::size_t pick = (i * 7 + seed * 13 + length) % (seed == 0 ? 22 : alphabet.size());
        digits += alphabet[pick];
      }
      std::string bytes(length / 2, '\0'), portable = bytes, vector = bytes;
      HexPairsToBytes(digits, bytes.data());
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(static_cast<unsigned char>(bytes[i]), HexToInt(digits.substr(2 * i, 2)) & 0xFF) << digits << " at " << i;
      }
      HexPairsToBytesPortable(digits, portable.data());
      EXPECT_EQ(portable, bytes) << digits;
      if constexpr (accelerated::kVector) {
        HexPairsToBytesVector(digits, vector.data());
        EXPECT_EQ(vector, bytes) << digits;
      }
      // The run of digits the text begins with, and its pairs as HexPairsToBytes reads them.
      const std::size_t run = std::min(digits.find_first_not_of("0123456789abcdefABCDEF"), digits.size());
      std::string runBytes(length / 2, '\0');
      // The result counts digits, not bytes. Only the run / 2 complete pairs are compared
      // afterwards.
      EXPECT_EQ(HexRunToBytes(digits, runBytes.data()), run) << digits;
      EXPECT_EQ(runBytes.substr(0, run / 2), bytes.substr(0, run / 2)) << digits;
    }
  }
  if constexpr (!accelerated::kVector) GTEST_SKIP() << accelerated::kNoVectorTwin;
}

TEST(KrStr, TrimPadAndSearch) {
  EXPECT_EQ(TrimLeft("   "), "   ");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(TrimRight("\ta "), "\ta");  // only blanks are trimmed
  EXPECT_TRUE(IsBlank(""));
  EXPECT_FALSE(IsBlank(" x"));
  // Both paddings also cut, and both keep the first characters.
  EXPECT_EQ(PadRight("abcdef", 4), "abcd");
  EXPECT_EQ(PadLeft("abcdef", 4), "abcd");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadLeft("ab", 4), "  ab");
  EXPECT_EQ(Blanks(-1), "");
  // Positions count from 1, and 0 means not found. CountBefore answers the whole length in that
  // case.
  EXPECT_EQ(PosOf("b", "abcb"), 2);
  EXPECT_EQ(LastPosOf("b", "abcb"), 4);
  EXPECT_EQ(PosOf("x", "abc"), 0);
  EXPECT_EQ(CountBefore("x", "abc"), 3);
  EXPECT_EQ(TextBefore("//", "Cmd: x // note"), "Cmd: x ");
  // Inserted text is not searched again; otherwise this replacement would never end.
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(CompareTexts("abc", "ABD", true), -1);
  EXPECT_EQ(CompareTexts("abc", "ABC", true), 0);
  EXPECT_EQ(CompareTexts("abc", "ABC", false), 1);
  // Capitals are not at one fixed distance: E4 becomes C4, but 9C becomes 8C and FF becomes 9F,
  // while DF stays.
  EXPECT_EQ(UpperCaseText("\xE4\xF6\xFC\xDF\xFF\x9C"), "\xC4\xD6\xDC\xDF\x9F\x8C");
  EXPECT_EQ(BytesEqual("ab", "ac", 1), 0);
  EXPECT_EQ(BytesEqual("ab", "ac", 2), -1);
  EXPECT_EQ(NonZeroOr(0, 5), 5);
}

TEST(KrStr, FillPlaceholders) {
  EXPECT_EQ(FillPlaceholders("=> Warning: Unhandled data [%1=%2]!", "12\rabc", '\r'), "=> Warning: Unhandled data [12=abc]!");
  // An empty value removes its placeholder, whereas a placeholder without a value stays in the
  // text.
  EXPECT_EQ(FillPlaceholders("%1-%2-%3", "a\r\rc", '\r'), "a--c");
  EXPECT_EQ(FillPlaceholders("%1 %2", "x", '\r'), "x %2");
}

TEST(KrStr, NextTokenHonoursQuotesAndBrackets) {
  struct {
    const char* Text;
    // Separators inside quotes or closed brackets do not end a token. An unclosed quote or bracket
    // takes the rest of the text.
    char Separator;
    const char* Token;
    const char* Rest;
  } cases[] = {
      {"a=\"x;y\";b", ';', "a=\"x;y\"", "b"},
      {"  a ; b", ';', "a", " b"},
      {"(a;[b;'c;']);d", ';', "(a;[b;'c;'])", "d"},
      {"f(a;b", ';', "f(a;b", ""},
      {"'open;x", ';', "'open;x", ""},
      {"plain", ';', "plain", ""},
      {"Fld: 1=TX: 'a b'", ' ', "Fld:", "1=TX: 'a b'"},
  };
  for (const auto& c : cases) {
    std::string text = c.Text;
    EXPECT_EQ(NextToken(c.Separator, text), c.Token) << c.Text;
    EXPECT_EQ(text, c.Rest) << c.Text;
  }
  std::string line = " ID = 12 ; Addr= 3";
  // The key loses its blanks on both sides, but the value keeps the leading one.
  tKrPair first = NextPair(';', '=', line);
  EXPECT_EQ(first.Key, "ID");
  EXPECT_EQ(first.Value, " 12");
  tKrIntPair second = NextPairInt(';', '=', line);
  EXPECT_EQ(second.Value, " 3");
  std::string numbered = "7=x";
  EXPECT_EQ(NextPairInt(';', '=', numbered).Key, 7);
}

TEST(KrStr, Literals) {
  EXPECT_EQ(LiteralToText("'it''s'#33", 0), "it's!");
  EXPECT_EQ(TextToLiteral("it's!", 0), "'it''s!'");
  EXPECT_EQ(LiteralToText("#65#66", 0), "AB");
  EXPECT_EQ(LiteralToText("  \"a\"\"b\"  ", 0), "a\"b");
  // A code above 255 is no byte and stays as written, and an unclosed quote runs to the end.
  EXPECT_EQ(LiteralToText("#256#x 'open", 0), "#256#x open");
  EXPECT_EQ(LiteralToText("'a;b'", 0), "a;b");
  EXPECT_EQ(TextToLiteral("", 0), "''");
  EXPECT_EQ(TextToLiteral("a\r\nb", 0), "'a'#13#10'b'");
  EXPECT_EQ(LiteralToText(TextToLiteral("\x01x'\xFF", 0), 0), "\x01x'\xFF");
}

}  // namespace

namespace {

// A text builder keeps what was written when it grows, however the room was asked for.
TEST(KrStr, TextBuilderGrowsKeepingItsText) {
  tTextBuilder text;
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    // Room hands out the place to write, and the text counts only once Commit receives its end.
    // The extra byte is for the semicolon.
    char* end = WriteInt(text.Room(kIntTextSize + 1), i * 1001);
    *end++ = ';';
    text.Commit(end);
    expected += std::to_string(i * 1001) + ';';
  }
  char* end = text.Room(5000);
  std::memset(end, 'x', 5000);
  text.Commit(end + 5000);
  EXPECT_EQ(text.View(), expected + std::string(5000, 'x'));
  text.Clear();
  EXPECT_EQ(text.View(), "");
}

}  // namespace
