// Texts as UTF-8 on Linux, where paths and messages are UTF-8 as a rule.
#include "platform/TextEncoding.h"

namespace platform {

namespace {

// The length of the valid UTF-8 sequence at the start of Text (no overlong forms, no surrogates,
// nothing above U+10FFFF); 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  const unsigned char second = byte(1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string TextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    if (const std::size_t length = Utf8SequenceLength(text)) {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    } else {
      out += Windows1252ToUtf8(text.substr(0, 1));
      text.remove_prefix(1);
    }
  }
  return out;
}

}  // namespace platform
