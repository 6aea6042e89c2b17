// Packed digit strings.
#include "foundation/KrBcdFix.h"

#include <bit>
#include <cstring>

namespace {

// Converts between text and packed strings of 20 nibbles. Reading fills the nibbles from the
// right, so a short number gets leading zeros and byte order equals numeric order, which the
// comparison relies on. All the text forms go through WriteBcdFixText, which uses a byte table for
// pure digits and goes nibble by nibble otherwise.
constexpr int kNibbles = 20;
constexpr std::uint8_t kSlash = 15;

constexpr tPackedDigits MakePackedDigits() {
  tPackedDigits digits{};
  for (int b = 0; b < 256; ++b) {
    digits.Text[b][0] = static_cast<char>('0' + (b >> 4));
    digits.Text[b][1] = static_cast<char>('0' + (b & 15));
    // The Text of a bad byte holds characters past '9', so Bad must be tested before Text is used.
    digits.Bad[b] = (b >> 4) > 9 || (b & 15) > 9;
  }
  return digits;
}

}  // namespace

constinit const tPackedDigits kPackedDigits = MakePackedDigits();

tKrBcdFix TextToBcdFix(std::string_view text) {
  tKrBcdFix v;
  int k = kNibbles - 1;
  for (auto it = text.rbegin(); it != text.rend() && k >= 0; ++it, --k) {
    char c = *it;
    std::uint8_t nibble;
    if (c >= '0' && c <= '9') {
      nibble = static_cast<std::uint8_t>(c - '0');
    } else if (c == '/') {
      nibble = kSlash;
    } else {
      // Reading ends at the first foreign character from the right: "12-345" gives 345.
      break;
    }
    std::uint8_t& byte = v.Bytes[static_cast<std::size_t>(k / 2)];
    // An even k is the high nibble; the other half of the byte is kept.
    byte = static_cast<std::uint8_t>(k % 2 == 0 ? (byte & 0x0F) | (nibble << 4) : (byte & 0xF0) | nibble);
  }
  return v;
}

char* bcdfix_detail::WriteWithOtherNibbles(char* out, const tKrBcdFix& value, std::size_t first) {
  // The character of each nibble: digits, "/" for the slash, nothing for the unused codes.
  static constexpr char kShown[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0, 0, 0, 0, 0, '/'};
  char* p = out;
  for (std::size_t i = first; i < value.Bytes.size(); ++i) {
    const std::uint8_t byte = value.Bytes[i];
    for (const std::uint8_t n : {static_cast<std::uint8_t>(byte >> 4), static_cast<std::uint8_t>(byte & 15)}) {
      if ((n == 0 && p == out) || kShown[n] == 0) continue;
      *p++ = kShown[n];
    }
  }
  if (p == out) *p++ = '0';
  return p;
}

void AppendBcdFixText(std::string& out, const tKrBcdFix& value) {
  char text[kBcdFixTextSize];
  out.append(text, WriteBcdFixText(text, value));
}

std::string BcdFixToText(const tKrBcdFix& value) {
  std::string out;
  AppendBcdFixText(out, value);
  return out;
}

std::string BcdFixToTextPadded(const tKrBcdFix& value, int width) {
  std::string text = BcdFixToText(value);
  // The sign is tested first, since -1 as a size_t would be huge.
  if (width >= 0 && static_cast<std::size_t>(width) > text.size()) text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

int BcdFixCompare(const tKrBcdFix& a, const tKrBcdFix& b) {
  int c = std::memcmp(a.Bytes.data(), b.Bytes.data(), a.Bytes.size());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
