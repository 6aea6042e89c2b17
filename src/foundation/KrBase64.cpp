// Base64 encoding.
#include "foundation/KrBase64.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

std::string Base64Encode(std::string_view bytes, bool pad) {
  std::string out;
  // Rounded up to whole groups: 4 bytes reserve 8 characters, of which 6 are used without padding.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    // Without the cast a negative char would spread its sign bits over the group's earlier bytes.
    for (std::size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) {
      // n bytes need n + 1 characters: a lone last byte gives two.
      if (k <= n) {
        out += kAlphabet[(group >> (18 - 6 * k)) & 63];
      } else if (pad) {
        out += '=';
      }
    }
  }
  return out;
}
