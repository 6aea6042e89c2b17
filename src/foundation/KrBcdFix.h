// Packed digit strings: tKrBcdFix, ten bytes holding 20 nibbles from byte 0's high nibble to
// byte 9's low nibble; 0..9 are digits, 15 stands for "/", 10..14 are ignored when shown.
#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

// The two characters of each packed byte, and the bytes that hold a nibble above 9.
struct tPackedDigits {
  char Text[256][2];
  bool Bad[256];
};
extern const tPackedDigits kPackedDigits;

struct tKrBcdFix {
  std::array<std::uint8_t, 10> Bytes{};
  friend bool operator==(const tKrBcdFix&, const tKrBcdFix&) = default;
};

// The trailing digits and "/" of Text, right-aligned; leading digits beyond 20 are lost.
tKrBcdFix TextToBcdFix(std::string_view text);
// The digits without leading zeros; "0" for zero.
std::string BcdFixToText(const tKrBcdFix& value);
void AppendBcdFixText(std::string& out, const tKrBcdFix& value);
// WriteBcdFixText (below) writes the same text, at most kBcdFixTextSize characters, at Out and
// returns its end.
inline constexpr std::size_t kBcdFixTextSize = 20;
// The text followed by blanks up to Width (no padding for a Width of -1 or below the length).
std::string BcdFixToTextPadded(const tKrBcdFix& value, int width);
// The ten bytes compared as one unsigned big-endian number: -1, 0 or 1.
int BcdFixCompare(const tKrBcdFix& a, const tKrBcdFix& b);
inline bool BcdFixIsZero(const tKrBcdFix& value) { return value == tKrBcdFix{}; }

namespace bcdfix_detail {
// The bytes before the first one that is not zero.
inline std::size_t LeadingZeroBytes(const tKrBcdFix& value) {
  std::uint64_t high;
  std::memcpy(&high, value.Bytes.data(), sizeof high);
  if (high == 0) return value.Bytes[8] == 0 ? 9 + (value.Bytes[9] == 0) : 8;
  const int zeros = std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high);
  return static_cast<std::size_t>(zeros / 8);
}
// The text of a value with a nibble that is no digit, from byte First on.
char* WriteWithOtherNibbles(char* out, const tKrBcdFix& value, std::size_t first);
}  // namespace bcdfix_detail

// Written here, where the cells of every row take it in: most digit strings are short numbers.
inline char* WriteBcdFixText(char* out, const tKrBcdFix& value) {
  const std::size_t first = bcdfix_detail::LeadingZeroBytes(value);  // leading zero digits are not shown
  if (first == value.Bytes.size()) {
    *out = '0';
    return out + 1;
  }
  bool digitsOnly = true;
  for (std::size_t i = first; i < value.Bytes.size(); ++i) digitsOnly &= !kPackedDigits.Bad[value.Bytes[i]];
  if (!digitsOnly) return bcdfix_detail::WriteWithOtherNibbles(out, value, first);
  char* p = out;
  const std::uint8_t lead = value.Bytes[first];
  if (lead >= 0x10) *p++ = kPackedDigits.Text[lead][0];
  *p++ = kPackedDigits.Text[lead][1];
  for (std::size_t i = first + 1; i < value.Bytes.size(); ++i, p += 2) std::memcpy(p, kPackedDigits.Text[value.Bytes[i]], 2);
  return p;
}
