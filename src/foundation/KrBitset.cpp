// Bit sets.
#include "foundation/KrBitset.h"

#include <algorithm>

#include "foundation/KrStr.h"

// Builds the text forms, counts and copies on top of GetBit, SetBit, ClearAll and Count, so a
// derived class only supplies the storage. Bit numbers start at 1, and Highest answers 0 for an
// empty set, which gives empty texts. The in-memory class ignores writes outside its range and
// reads false there.
std::string tKrBitset::AsHexText() const {
  const int highest = Highest();
  if (highest == 0) return {};
  std::string text;
  // Digit c covers bits 4c+1 to 4c+4. Bits 1 and 9 give three digits, "101", padded below to
  // "0101".
  for (int c = 0; c <= (highest - 1) / 4; ++c) {
    unsigned digit = 0;
    for (int b = 0; b < 4; ++b) digit |= GetBit(4 * c + b + 1) ? 1u << b : 0u;
    text.insert(text.begin(), HexDigitChar(digit));
  }
  if (text.size() % 2 != 0) text.insert(text.begin(), '0');
  return text;
}

void tKrBitset::FromHexText(const std::string& text) {
  ClearAll();
  int bit = 1;
  // The last character holds bits 1 to 4, so the text is read backwards.
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    unsigned value = HexDigitValue(*it);
    for (int b = 0; b < 4; ++b, ++bit) {
      if (value & (1u << b)) Include(bit);
    }
  }
}

std::string tKrBitset::AsBinText() const {
  std::string text;
  for (int i = 1, highest = Highest(); i <= highest; ++i) text += GetBit(i) ? '1' : '0';
  return text;
}

void tKrBitset::FromBinText(const std::string& text) {
  ClearAll();
  // Any character other than '1' clears its bit.
  for (std::size_t k = 0; k < text.size(); ++k) SetBit(static_cast<int>(k) + 1, text[k] == '1');
}

int tKrBitset::Highest() const {
  for (int i = Count(); i >= 1; --i) {
    if (GetBit(i)) return i;
  }
  return 0;
}

int tKrBitset::CountSet() const {
  int set = 0;
  for (int i = 1; i <= Count(); ++i) set += GetBit(i);
  return set;
}

void tKrBitset::Assign(const tKrBitset* source) {
  ClearAll();
  if (!source) return;
  for (int i = 1, n = std::min(Count(), source->Count()); i <= n; ++i) {
    if (source->GetBit(i)) Include(i);
  }
}

tKrBitsetMem::tKrBitsetMem(int count)
    : count_(std::max(count, 0)), data_(static_cast<std::size_t>(count_ > 0 ? (count_ - 1) / 8 + 1 : 0)) {}

tKrBitsetMem::tKrBitsetMem(const tKrBitsetMem& source) : tKrBitsetMem(source.count_) { Assign(&source); }

void tKrBitsetMem::ClearAll() { std::fill(data_.begin(), data_.end(), 0); }

// This also sets the spare bits of the last byte; GetBit hides them, Data() shows them.
void tKrBitsetMem::SetAll() { std::fill(data_.begin(), data_.end(), 0xFF); }

void tKrBitsetMem::SetBit(int index, bool value) {
  if (index <= 0 || index > count_) return;
  std::uint8_t mask = static_cast<std::uint8_t>(1u << ((index - 1) % 8));
  std::uint8_t& byte = data_[static_cast<std::size_t>((index - 1) / 8)];
  byte = value ? byte | mask : byte & ~mask;
}

bool tKrBitsetMem::GetBit(int index) const {
  if (index <= 0 || index > count_) return false;
  return (data_[static_cast<std::size_t>((index - 1) / 8)] >> ((index - 1) % 8)) & 1;
}

bool SameBits(const tKrBitset& a, const tKrBitset* b) {
  if (!b) return false;
  // Running to the larger count lets sets of different sizes match when the extra bits are clear.
  for (int i = 1, n = std::max(a.Count(), b->Count()); i <= n; ++i) {
    if (a.GetBit(i) != b->GetBit(i)) return false;
  }
  return true;
}
