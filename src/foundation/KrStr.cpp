// Text and number helpers.
#include "foundation/KrStr.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

#include "foundation/Accelerated.h"

#if JNLCONV_VECTOR
#include <emmintrin.h>
#endif

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Value of each hexadecimal digit (either letter case); 16 for every other character.
constexpr auto kHexValues = [] {
  std::array<std::uint8_t, 256> table{};
  // 16 fails the test "digit >= base" for base 10 and base 16 alike, so readers need a single
  // comparison and no separate validity flag. The fill must come before the loop, which then
  // overwrites the 22 digit characters.
  table.fill(16);
  for (unsigned i = 0; i < 16; ++i) {
    table[static_cast<unsigned char>(kHexDigits[i])] = static_cast<std::uint8_t>(i);
    table[static_cast<unsigned char>("0123456789abcdef"[i])] = static_cast<std::uint8_t>(i);
  }
  return table;
}();

// The cast keeps bytes from 0x80 on from becoming a negative index where char is signed.
unsigned HexValueOf(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

// Reads digits of the given base from the start of text; false when there is none or on overflow.
bool ReadDigits(std::string_view text, bool hex, bool negative, std::int64_t& value) {
  std::uint64_t magnitude = 0;
  std::size_t count = 0;
  // A decimal number may go one further below zero than above it, so 9223372036854775808 is
  // accepted only with a minus sign. Hexadecimal may fill all 64 bits: sixteen F digits give -1.
  // The overflow test in the loop compares before multiplying: at 922337203685477580 a further 7
  // still fits the positive limit, while an 8 is refused.
  const std::uint64_t limit =
      hex ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + negative;
  const unsigned base = hex ? 16 : 10;
  for (char c : text) {
    const unsigned digit = HexValueOf(c);
    // The first character that is no digit ends the number without an error, so "12abc" gives 12.
    if (digit >= base) break;
    // Fifteen digits of either base cannot overflow; only longer numbers are checked.
    if (count >= 15 && magnitude > (limit - digit) / base) return false;
    magnitude = magnitude * base + digit;
    ++count;
  }
  if (count == 0) return false;
  // The negation is done unsigned because the magnitude of the lowest 64-bit value has no positive
  // signed counterpart.
  value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

// Position after the top-level stop of the split rule: the separator, or the end.
// Characters that quote or nest; everything else is skipped in one table look-up.
constexpr auto kNesting = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : kNestingChars) table[c] = true;
  return table;
}();

// Returns the index of the first separator outside quotes and brackets, or the text's length when
// there is none. In "a(b,c),d" with a comma the answer is 6, as the comma at 3 lies inside the
// brackets.
[[gnu::noinline]] std::size_t FindTopLevel(std::string_view text, char separator) {
  std::string closers;  // expected closing brackets, innermost last
  std::size_t i = 0;
  while (i < text.size()) {
    // The separator is looked for only while no bracket is open; inside brackets the code below
    // moves on one character at a time and never compares with it.
    if (closers.empty()) {
      for (; i < text.size() && !kNesting[static_cast<unsigned char>(text[i])]; ++i) {
        if (text[i] == separator) return i;
      }
      if (i == text.size()) break;
    }
    const char c = text[i];
    if (c == '"' || c == '\'') {
      // Brackets within quotes don't count, as the whole quoted run is jumped over. A doubled
      // quote needs no special case: it reads as the end of one run and the start of the next. An
      // unclosed quote takes the rest of the text.
      std::size_t close = text.find(c, i + 1);
      if (close == std::string_view::npos) return text.size();
      i = close + 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      closers.push_back(c == '(' ? ')' : c == '[' ? ']' : '}');
    } else if (!closers.empty() && c == closers.back()) {
      // Only the innermost expected bracket closes a level. A stray closing bracket is passed
      // over, so "a)b,c" still splits at the comma.
      closers.pop_back();
    }
    ++i;
  }
  return text.size();
}

}  // namespace

std::string IntToText(std::int64_t value, bool emptyForZero) {
  if (value == 0 && emptyForZero) return {};
  char buffer[24];
  // The longest value, the lowest 64-bit number, takes 20 characters with its sign, so the buffer
  // always suffices and the error code needs no look.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void AppendInt(std::string& out, std::int64_t value) {
  char buffer[kIntTextSize];
  out.append(buffer, WriteInt(buffer, value));
}

// The caller provides kIntTextSize characters at out, since that is the bound handed to to_chars.
// No terminating zero is written; the returned end is the only mark of the length.
char* WriteInt(char* out, std::int64_t value) { return std::to_chars(out, out + kIntTextSize, value).ptr; }

void tTextBuilder::Grow(std::size_t size) {
  // The size passed in is the room needed beyond what is already used. Doubling keeps many small
  // appends cheap, and the second operand covers a single large append or a capacity of 0.
  const std::size_t capacity = std::max(2 * capacity_, size_ + size);
  auto data = std::make_unique<char[]>(capacity);
  std::memcpy(data.get(), data_.get(), size_);
  // The old buffer is released here, so the copy has to come first, and pointers into the old text
  // are no longer valid afterwards.
  data_ = std::move(data);
  capacity_ = capacity;
}

std::string IntToTextPadded(int width, char fill, std::int64_t value) {
  // Negating in unsigned arithmetic also works for the lowest 64-bit value.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  int count = static_cast<int>(end - digits);
  std::string out = value < 0 ? "-" : "";
  // The fill goes between sign and digits, and the sign counts towards the width: width 5 with '0'
  // and -42 gives "-0042". A number longer than the width is shown in full.
  out.append(static_cast<std::size_t>(std::max(0, width - count - (value < 0))), fill);
  out.append(digits, end);
  return out;
}

std::string IntToHex(int digits, std::int64_t value) {
  std::string out(static_cast<std::size_t>(digits), '0');
  auto bits = static_cast<std::uint64_t>(value);
  // Digits are taken from the low end, so higher ones that don't fit are dropped: two digits of
  // 0x1FF give "FF". Negative values show their two's complement, -1 in four digits being "FFFF".
  for (int i = digits - 1; i >= 0; --i, bits >>= 4) out[static_cast<std::size_t>(i)] = kHexDigits[bits & 15];
  return out;
}

char HexDigitChar(unsigned nibble) { return nibble < 16 ? kHexDigits[nibble] : '0'; }

std::string BlanksToZeros(std::string text) {
  for (char& c : text) {
    if (c == ' ') c = '0';
  }
  return text;
}

std::int64_t TextToIntDef(std::string_view text, std::int64_t defaultValue) {
  // Plain decimal digits, the usual case, are read at once.
  if (!text.empty() && text.size() <= 15) {
    std::int64_t value = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
    // Fifteen digits can't overflow, so no check is needed. Signs, blanks, prefixes or trailing
    // text leave i short of the end and go through the full rule below.
    if (i == text.size()) return value;
  }
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return defaultValue;
  bool negative = false;
  // The index moves past the sign whichever it is; only a minus sets the flag.
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::string_view rest = text.substr(i);
  std::int64_t value = 0;
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    // After "$" or "x" at least one hexadecimal digit must follow, otherwise the default is
    // returned.
    return ReadDigits(rest.substr(1), true, negative, value) ? value : defaultValue;
  }
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X') && ReadDigits(rest.substr(2), true, negative, value)) {
    return value;
  }
  // "0x" with no hexadecimal digit after it also arrives here and reads as the decimal 0. Trailing
  // text is ignored, so "12 kg" gives 12; text without a leading digit gives the default.
  return ReadDigits(rest, false, negative, value) ? value : defaultValue;
}

unsigned HexDigitValue(char c) {
  const unsigned value = HexValueOf(c);
  // An invalid character can't be told from the digit '0' by this result.
  return value < 16 ? value : 0;
}

std::uint64_t HexToInt(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text) {
    const unsigned digit = HexValueOf(c);
    // Reading stops at the first other character; neither sign nor prefix nor leading blanks are
    // skipped. Beyond sixteen digits the upper ones are shifted out, leaving the last sixteen.
    if (digit >= 16) break;
    value = value * 16 + digit;
  }
  return value;
}

namespace {

char HexPairToByte(const char* pair) {
  const unsigned high = HexValueOf(pair[0]), low = HexValueOf(pair[1]);
  // An invalid first digit makes the whole byte 0, while an invalid second one leaves the first
  // digit's value alone: "5G" gives 5, "G5" gives 0.
  return static_cast<char>(high >= 16 ? 0 : low >= 16 ? high : high * 16 + low);
}

#if JNLCONV_VECTOR
// The values of sixteen characters that are hexadecimal digits: a digit's low four bits, plus 9
// for a letter. Valid marks the characters that are digits.
inline __m128i HexValues(__m128i c, __m128i& valid) {
  // Setting bit 0x20 folds capital letters onto small ones, so one range test serves both cases.
  const __m128i lower = _mm_or_si128(c, _mm_set1_epi8(0x20));
  // The comparisons are signed: bytes from 0x80 on count as negative and fail the lower bound, as
  // they should.
  const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(c, _mm_set1_epi8('9' + 1)));
  const __m128i isLetter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
  valid = _mm_or_si128(isDigit, isLetter);
  // For 'A' (0x41) the low bits give 1, plus 9 makes 10; for '7' the mask removes the 9. Where
  // valid is not set the value means nothing.
  return _mm_add_epi8(_mm_and_si128(c, _mm_set1_epi8(0x0F)), _mm_andnot_si128(isDigit, _mm_set1_epi8(9)));
}

// Eight pairs of digit values become eight bytes in the low half of each 16-bit lane: each lane
// holds a pair, its first digit in the low byte.
inline __m128i PairsToBytes(__m128i values) {
  // The pair "41" arrives as the lane 0x0104. Shifted left and masked it gives 0x40, shifted right
  // by eight it gives 0x01, together 0x41.
  return _mm_or_si128(_mm_and_si128(_mm_slli_epi16(values, 4), _mm_set1_epi16(0x00F0)), _mm_srli_epi16(values, 8));
}

// Thirty-two digits that are all valid become sixteen bytes at once; false, writing nothing, when
// one is not a hexadecimal digit (the pairs are then read one by one).
bool ThirtyTwoDigitsToBytes(const char* digits, char* out) {
  __m128i valid0, valid1;
  const __m128i values0 = HexValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits)), valid0);
  const __m128i values1 = HexValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + 16)), valid1);
  // One bit for each of the sixteen positions; it is set only if the characters at that position
  // are digits in both halves.
  if (_mm_movemask_epi8(_mm_and_si128(valid0, valid1)) != 0xFFFF) return false;
  // The saturating pack changes nothing here, because each lane holds at most 0x00FF.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(PairsToBytes(values0), PairsToBytes(values1)));
  return true;
}
#endif

}  // namespace

void HexPairsToBytesPortable(std::string_view digits, char* out) {
  const char* pair = digits.data();
  // An odd last digit is left out, as the end is set by half the length rounded down.
  for (char* const end = out + digits.size() / 2; out != end; ++out, pair += 2) *out = HexPairToByte(pair);
}

#if JNLCONV_VECTOR
void HexPairsToBytesVector(std::string_view digits, char* out) {
  const char* pair = digits.data();
  char* const end = out + digits.size() / 2;
  for (; end - out >= 16; out += 16, pair += 32) {
    if (ThirtyTwoDigitsToBytes(pair, out)) continue;
    // A block with an invalid character is read pair by pair, which keeps the result equal to that
    // of the portable version.
    for (int i = 0; i < 16; ++i) out[i] = HexPairToByte(pair + 2 * i);
  }
  // Fewer than sixteen bytes remain; the length is computed from the output, so an odd last digit
  // is dropped here too.
  HexPairsToBytesPortable(std::string_view(pair, static_cast<std::size_t>(end - out) * 2), out);
}
#endif

std::size_t HexRunToBytes(std::string_view text, char* out) {
  std::size_t at = 0;
#if JNLCONV_VECTOR
  while (text.size() - at >= 32 && ThirtyTwoDigitsToBytes(text.data() + at, out + at / 2)) at += 32;
#endif
  // Whole blocks advance by 32, so start is even and the pairs stay aligned with out + start / 2.
  // The block loop also stops at a block containing another character, whose leading digits are
  // then counted singly.
  const std::size_t start = at;
  while (at < text.size() && HexValueOf(text[at]) < 16) ++at;
  HexPairsToBytesPortable(text.substr(start, at - start), out + start / 2);
  // The result counts digits, not bytes, and includes an odd last one that was not written:
  // "41424G" returns 5 after writing two bytes. The output needs room for half the text's length.
  return at;
}

void HexPairsToBytes(std::string_view digits, char* out) {
  if constexpr (accelerated::kVector) return HexPairsToBytesVector(digits, out);
  return HexPairsToBytesPortable(digits, out);
}

std::string TrimLeft(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return std::string(first == std::string_view::npos ? text : text.substr(first));
}

std::string TrimRight(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

// Only the space counts as blank, not a tab; an empty text is blank.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string PadRight(std::string_view text, int width) {
  // Text longer than the width is cut at its end, and a negative width acts as 0.
  std::string out(text.substr(0, static_cast<std::size_t>(std::max(0, width))));
  out.resize(static_cast<std::size_t>(std::max(0, width)), ' ');
  return out;
}

std::string PadLeft(std::string_view text, int width) {
  auto w = static_cast<std::size_t>(std::max(0, width));
  // Too long a text keeps its beginning here as well: "1234" at width 3 gives "123".
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

std::string Blanks(int count) { return RepeatChar(' ', count); }

std::string RepeatChar(char c, int count) { return std::string(static_cast<std::size_t>(std::max(0, count)), c); }

char UpperChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // The letters are those of the Windows-1252 code page, independent of any locale. 0xF7 is the
  // division sign and no letter, and 0xFF has its capital at 0x9F, outside the regular distance of
  // 32.
  if (u >= 0xE0 && u != 0xF7 && u != 0xFF) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

std::string UpperCaseText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

int CompareTexts(std::string_view a, std::string_view b, bool ignoreCase) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Characters compare as unsigned bytes, so accented letters sort after the plain ones rather
    // than before them.
    auto x = static_cast<unsigned char>(ignoreCase ? UpperChar(a[i]) : a[i]);
    auto y = static_cast<unsigned char>(ignoreCase ? UpperChar(b[i]) : b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is the beginning of the other, the shorter comes first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int PosOf(std::string_view sub, std::string_view text) {
  if (sub.empty()) return 0;
  std::size_t at = text.find(sub);
  // Positions count from 1, which leaves 0 free for "not found"; an empty search text is never
  // found.
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int LastPosOf(std::string_view sub, std::string_view text) {
  if (sub.empty()) return 0;
  std::size_t at = text.rfind(sub);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int CountBefore(std::string_view sub, std::string_view text) {
  int pos = PosOf(sub, text);
  // Without a match the whole length is the answer, so TextBefore then returns the complete text.
  return pos == 0 ? static_cast<int>(text.size()) : pos - 1;
}

std::string TextBefore(std::string_view sub, std::string_view text) {
  return std::string(text.substr(0, static_cast<std::size_t>(CountBefore(sub, text))));
}

std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText) {
  // An empty search text would match at the same place forever and the loop would not end.
  if (oldText.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  // The search goes on behind the match in the source text, so inserted text is never searched
  // itself.
  for (std::size_t at; (at = text.find(oldText, from)) != std::string_view::npos; from = at + oldText.size()) {
    out.append(text.substr(from, at - from)).append(newText);
  }
  return out.append(text.substr(from));
}

std::string FillPlaceholders(std::string_view templ, std::string_view values, char separator) {
  std::string result(templ);
  std::string rest(values);
  // The added separator ends the last value too, so each find succeeds. "a;b" becomes "a;b;" and
  // fills %1 and %2; an empty list still fills %1 with nothing. Placeholders numbered beyond the
  // values stay as they are.
  rest += separator;
  for (int n = 1; !rest.empty(); ++n) {
    std::size_t cut = rest.find(separator);
    result = ReplaceAll(result, "%" + IntToText(n, false), std::string_view(rest).substr(0, cut));
    rest.erase(0, cut + 1);
  }
  return result;
}

// Despite the name, equal blocks give 0 and different ones -1, so the result must not be used as a
// truth value.
int BytesEqual(const void* a, const void* b, std::size_t count) { return std::memcmp(a, b, count) == 0 ? 0 : -1; }

std::int64_t NonZeroOr(std::int64_t value, std::int64_t defaultValue) { return value != 0 ? value : defaultValue; }

std::string_view NextTokenView(char separator, std::string_view& text) {
  // Plain text up to the separator is the common case; quotes and brackets take the full rule.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* stop = begin;
  while (stop != end && *stop != separator && !kNesting[static_cast<unsigned char>(*stop)]) ++stop;
  // Stopping at a quote or bracket means the quick scan can't decide; the full search starts again
  // at the beginning.
  if (stop != end && *stop != separator) stop = begin + FindTopLevel(text, separator);
  const char* first = begin;
  while (first != stop && *first == ' ') ++first;
  const char* last = stop;
  while (last != first && last[-1] == ' ') --last;
  // The separator is consumed but is not part of the token. At the end of the text there is none
  // to step over, and stop + 1 would point outside. "a," and "a" both leave an empty rest, so a
  // trailing empty token can't be noticed.
  text = std::string_view(stop == end ? end : stop + 1, static_cast<std::size_t>(end - (stop == end ? end : stop + 1)));
  return std::string_view(first, static_cast<std::size_t>(last - first));
}

bool HasNestingChar(std::string_view text) {
  for (const char c : kNestingChars) {
    if (text.find(c) != std::string_view::npos) return true;
  }
  return false;
}

tKrPairView NextPairView(char pairSeparator, char keySeparator, std::string_view& text) {
  std::string_view pair = NextTokenView(pairSeparator, text);
  const std::string_view key = NextTokenView(keySeparator, pair);
  // What remains of the pair is the value. Blanks after the key separator stay in it: "k = v"
  // gives "k" and " v". Without a key separator the whole pair is the key and the value is empty.
  // Both views point into the caller's text.
  return {key, pair};
}

std::string NextToken(char separator, std::string& text) {
  std::string_view rest = text;
  std::string token(NextTokenView(separator, rest));
  // The token has to be copied before this, because erasing moves the characters that the views
  // refer to.
  text.erase(0, text.size() - rest.size());
  return token;
}

tKrPair NextPair(char pairSeparator, char keySeparator, std::string& text) {
  std::string pair = NextToken(pairSeparator, text);
  std::string key = NextToken(keySeparator, pair);
  return {std::move(key), std::move(pair)};
}

tKrIntPair NextPairInt(char pairSeparator, char keySeparator, std::string& text) {
  tKrPair pair = NextPair(pairSeparator, keySeparator, text);
  // A key that is no number becomes 0, the same as a real key 0.
  return {TextToIntDef(pair.Key, 0), std::move(pair.Value)};
}

bool PlainLiteralInside(std::string_view text, std::string_view& inside) {
  const std::string_view in = TrimView(text);
  // The length test keeps a lone quote from serving as both opening and closing one.
  if (in.size() < 2 || (in.front() != '\'' && in.front() != '"') || in.back() != in.front()) return false;
  inside = in.substr(1, in.size() - 2);
  // With a quote of the same kind inside, as in 'it''s', the answer is false although inside has
  // already been set; it is to be used only after true.
  return inside.find(in.front()) == std::string_view::npos;
}

std::string LiteralToText(std::string_view text, int /*conversion*/) {
  std::string_view in = TrimView(text);
  if (std::string_view inside; PlainLiteralInside(in, inside)) return std::string(inside);
  std::string out;
  std::size_t i = 0;
  while (i < in.size()) {
    char c = in[i];
    if (c == '\'' || c == '"') {
      // A quoted part runs to its closing quote, a doubled quote standing for one character. If
      // the closing quote is missing, the part runs to the end of the text.
      for (++i; i < in.size(); ++i) {
        if (in[i] != c) {
          out += in[i];
        } else if (i + 1 < in.size() && in[i + 1] == c) {
          out += c;
          ++i;
        } else {
          ++i;
          break;
        }
      }
      continue;
    }
    if (c == '#') {
      std::size_t end = i + 1;
      unsigned code = 0;
      while (end < in.size() && IsDigit(in[end])) {
        // The cap keeps a long row of digits from overflowing while staying above 255, so such a
        // code is still refused below.
        code = std::min(1000u, code * 10 + static_cast<unsigned>(in[end] - '0'));
        ++end;
      }
      if (end > i + 1 && code <= 255) {
        out += static_cast<char>(code);
      } else {
        // A "#" without digits, or with a code above 255, is no character code and is kept as
        // written.
        out.append(in.substr(i, end - i));
      }
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

std::string TextToLiteral(std::string_view text, int /*conversion*/) {
  // The loop below would write nothing at all for an empty text, so its pair of quotes is given
  // here.
  if (text.empty()) return "''";
  std::string out;
  bool quoted = false;
  for (char c : text) {
    bool printable = static_cast<unsigned char>(c) >= 32;
    // Quotes open and close just where printable and control characters meet: A, tab, B becomes
    // 'A'#9'B'. LiteralToText turns this back into the same text.
    if (printable != quoted) {
      out += '\'';
      quoted = printable;
    }
    if (printable) {
      out += c;
      // Doubling keeps a quote in the text from ending the quoted part.
      if (c == '\'') out += c;
    } else {
      out += '#' + IntToText(static_cast<unsigned char>(c), false);
    }
  }
  // Only a text ending in a printable character still has its quote open here.
  if (quoted) out += '\'';
  return out;
}
