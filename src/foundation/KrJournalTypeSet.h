// A set of journal type numbers 0..255, held as eight 32-bit words (bit n in word n / 32).
#pragma once

#include <array>
#include <cstdint>

struct tKrJournalTypeSet {
  std::array<std::uint32_t, 8> Words{};

  void Include(unsigned type) { Words[(type & 255) / 32] |= 1u << (type % 32); }
  void Exclude(unsigned type) { Words[(type & 255) / 32] &= ~(1u << (type % 32)); }
  bool Contains(unsigned type) const { return type < 256 && (Words[type / 32] >> (type % 32)) & 1; }
  friend bool operator==(const tKrJournalTypeSet&, const tKrJournalTypeSet&) = default;
};
