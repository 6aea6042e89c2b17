// Packed digit strings: tKrBcdFix, ten bytes holding 20 nibbles from byte 0's high nibble to
// byte 9's low nibble; 0..9 are digits, 15 stands for "/", 10..14 are ignored when shown.
#pragma once

#include <array>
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
// Writes the same text (at most kBcdFixTextSize characters) at Out; returns its end.
inline constexpr std::size_t kBcdFixTextSize = 20;
char* WriteBcdFixText(char* out, const tKrBcdFix& value);
// The text followed by blanks up to Width (no padding for a Width of -1 or below the length).
std::string BcdFixToTextPadded(const tKrBcdFix& value, int width);
// The ten bytes compared as one unsigned big-endian number: -1, 0 or 1.
int BcdFixCompare(const tKrBcdFix& a, const tKrBcdFix& b);
inline bool BcdFixIsZero(const tKrBcdFix& value) { return value == tKrBcdFix{}; }
