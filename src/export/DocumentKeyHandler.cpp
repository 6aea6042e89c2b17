// Running keys.
#include "export/DocumentKeyHandler.h"

void tDocumentKeyHandler::NextKey(int kind) {
  if (kind < 0 || kind >= static_cast<int>(keys_.size())) return;
  // Decimal addition on the packed digits, from the last nibble upwards.
  tKrBcdFix& key = keys_[static_cast<std::size_t>(kind)];
  for (int k = 19; k >= 0; --k) {
    std::uint8_t& byte = key.Bytes[static_cast<std::size_t>(k / 2)];
    const int shift = k % 2 == 0 ? 4 : 0;
    const int digit = (byte >> shift) & 15;
    const int next = digit >= 9 ? 0 : digit + 1;
    byte = static_cast<std::uint8_t>((byte & ~(15 << shift)) | (next << shift));
    if (digit < 9) return;
  }
}
