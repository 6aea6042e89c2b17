// Text and number helpers shared by every layer. Texts are byte strings of single-byte
// characters; a blank is byte 32 only.
#pragma once

#include <cstdint>
#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>

// Numbers to text.
std::string IntToText(std::int64_t value, bool emptyForZero);
void AppendInt(std::string& out, std::int64_t value);
// Writes the decimal text of Value (at most kIntTextSize characters) at Out; returns its end.
inline constexpr std::size_t kIntTextSize = 20;
char* WriteInt(char* out, std::int64_t value);
// The digits right-aligned in Width with Fill in front (after a "-"); a wider number is not cut.
std::string IntToTextPadded(int width, char fill, std::int64_t value);
// The lowest Digits (1..8) hexadecimal digits, upper case.
std::string IntToHex(int digits, std::int64_t value);
char HexDigitChar(unsigned nibble);
std::string BlanksToZeros(std::string text);

// Text to numbers. TextToIntDef reads a leading decimal or hexadecimal ("$", "x", "0x") number,
// keeping the digits before the first character that fails; Default when there is none.
std::int64_t TextToIntDef(std::string_view text, std::int64_t defaultValue);
unsigned HexDigitValue(char c);
std::uint64_t HexToInt(std::string_view text);
// Pairs of hexadecimal digits as bytes, each read like HexToInt of the pair (the digits before the
// first one that fails); Out receives Digits.size() / 2 bytes, an odd last digit is ignored.
// Its twins (foundation/Accelerated.h) are offered apart for the test that compares them; the
// vector one decodes thirty-two digits at a time.
void HexPairsToBytes(std::string_view digits, char* out);
void HexPairsToBytesPortable(std::string_view digits, char* out);
void HexPairsToBytesVector(std::string_view digits, char* out);
// The run of hexadecimal digits that Text begins with: its length; Out receives its whole pairs as
// bytes (an odd last digit is ignored) and must have room for Text.size() / 2 of them.
std::size_t HexRunToBytes(std::string_view text, char* out);

// Appends the parts one after the other (a part may be a temporary of the caller's expression).
inline void AppendTexts(std::string& to, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) to += part;
}

// Trimming, padding, case and search.
std::string TrimLeft(std::string_view text);  // a text of blanks only stays as it is
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);
inline std::string_view TrimView(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}
bool IsBlank(std::string_view text);
std::string PadRight(std::string_view text, int width);
std::string PadLeft(std::string_view text, int width);
std::string Blanks(int count);
std::string RepeatChar(char c, int count);
// Upper case of one byte by the Windows-1252 letters.
char UpperChar(char c);
std::string UpperCaseText(std::string_view text);
int CompareTexts(std::string_view a, std::string_view b, bool ignoreCase);
int PosOf(std::string_view sub, std::string_view text);      // 1-based, 0 when absent
int LastPosOf(std::string_view sub, std::string_view text);  // 1-based, 0 when absent
int CountBefore(std::string_view sub, std::string_view text);
std::string TextBefore(std::string_view sub, std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText);
// "%1", "%2", ... replaced by the values, which Separator parts in Values.
std::string FillPlaceholders(std::string_view templ, std::string_view values, char separator);
int BytesEqual(const void* a, const void* b, std::size_t count);
std::int64_t NonZeroOr(std::int64_t value, std::int64_t defaultValue);

// Tokens: split at the first Separator outside quotes and brackets. The token is trimmed; Text
// keeps what follows the separator, unchanged.
std::string NextToken(char separator, std::string& text);
struct tKrPair {
  std::string Key;
  std::string Value;
};
tKrPair NextPair(char pairSeparator, char keySeparator, std::string& text);
struct tKrIntPair {
  std::int64_t Key;
  std::string Value;
};
tKrIntPair NextPairInt(char pairSeparator, char keySeparator, std::string& text);
// The same on views of a text that outlives them (no copies).
std::string_view NextTokenView(char separator, std::string_view& text);
struct tKrPairView {
  std::string_view Key;
  std::string_view Value;
};
tKrPairView NextPairView(char pairSeparator, char keySeparator, std::string_view& text);
// The quotes and opening brackets of the splitting rule: a token never ends inside them.
inline constexpr std::string_view kNestingChars = "\"'([{";
// Whether Text holds a quote or an opening bracket, the characters that change where the tokens
// of NextTokenView end; without them a token ends at the first separator.
bool HasNestingChar(std::string_view text);

// Quoted-literal notation: 'quoted' or "quoted" parts (a doubled quote stands for one) and #nn
// character codes. Conversion 0 and 1 mean none; the system always passes 0.
std::string LiteralToText(std::string_view text, int conversion);
// The usual form, one quoted text without inner quotes: true, and Inside is its text as
// LiteralToText gives it (without a copy).
bool PlainLiteralInside(std::string_view text, std::string_view& inside);
std::string TextToLiteral(std::string_view text, int conversion);

// A text built at the end of a buffer that grows as needed: Room gives space that is written to
// directly, Commit takes what was written up to a given end.
class tTextBuilder {
 public:
  tTextBuilder() : data_(std::make_unique<char[]>(kInitialSize)), capacity_(kInitialSize) {}
  char* Room(std::size_t size) {
    if (capacity_ - size_ < size) Grow(size);
    return data_.get() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
  void Clear() { size_ = 0; }
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  static constexpr std::size_t kInitialSize = 1024;
  void Grow(std::size_t size);
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_;
};

// The number after Value in 32-bit wrap-around counting: 2147483647 is followed by -2147483648,
// as the register's counters roll over; never an overflow.
constexpr std::int32_t NextInt32(std::int32_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u); }
