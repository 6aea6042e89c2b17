// The bit items: Bitset and Touch.
#include "items/KrTillDataBits.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/KrStr.h"
#include "items/ItemValues.h"

namespace {

// Bit set identifiers and the byte count that follows each.
struct tBitsetSize {
  std::uint8_t Id;
  int Bytes;
};
// Must stay in ascending order of Bytes, because BitsetIdOfBytes takes the first entry that is
// large enough.
constexpr tBitsetSize kLargeBitsets[] = {{98, 25}, {99, 30}, {100, 40}, {107, 50}, {108, 60}, {109, 70}, {110, 80}};

// The two runs of identifiers carry their size in the number: 43 to 53 mean 0 to 10 bytes, 88 to
// 97 mean 11 to 20. The larger sizes come from the table, and -1 marks an identifier that is no
// bit set.
int BitsetBytesOfId(std::uint8_t id) {
  if (id >= 43 && id <= 53) return id - 43;
  if (id >= 88 && id <= 97) return id - 77;
  for (tBitsetSize s : kLargeBitsets) {
    if (s.Id == id) return s.Bytes;
  }
  return -1;
}

// Rounds up to the next size that has an identifier: 11 bytes give 88 exactly, but 21 bytes give
// 98 with 25 bytes. The caller must write the returned Bytes, not the number it asked for, or the
// reader loses its place.
tBitsetSize BitsetIdOfBytes(int bytes) {
  if (bytes <= 10) return {static_cast<std::uint8_t>(43 + bytes), bytes};
  if (bytes <= 20) return {static_cast<std::uint8_t>(77 + bytes), bytes};
  for (tBitsetSize s : kLargeBitsets) {
    if (bytes <= s.Bytes) return s;
  }
  return kLargeBitsets[std::size(kLargeBitsets) - 1];  // bits above 640 are not written
}

}  // namespace

// Bitset: bytes from the highest group down to group 1; within a group the most significant bit
// holds the lowest bit number.

tKrTillDataBitset::tKrTillDataBitset(std::unique_ptr<tKrBitsetMem> bits) : tKrTillData(kTypeBitset), bits_(std::move(bits)) {
  // The other methods dereference bits_ without a test, so a null argument becomes an empty set.
  if (!bits_) bits_ = std::make_unique<tKrBitsetMem>(0);
}

tKrTillDataBitset::tKrTillDataBitset(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeBitset) {
  const int n = BitsetBytesOfId(id);
  // Only a negative size is refused; identifier 43 is a valid set of no bytes.
  if (n < 0) throw EKrTillComStream(this, kComStreamInvalidId);
  bits_ = std::make_unique<tKrBitsetMem>(n * 8);
  const std::string bytes = ReadText(n, source);
  for (int g = n; g >= 1; --g) {
    const auto byte = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(n - g)]);
    // With two bytes 01 80, the first is group 2 and its lowest bit sets bit 16; the second is
    // group 1 and its highest bit sets bit 1.
    for (int i = 1; i <= 8; ++i) bits_->SetBit((g - 1) * 8 + i, (byte >> (8 - i)) & 1);
  }
}

std::unique_ptr<tKrTillData> tKrTillDataBitset::Clone() const {
  return std::make_unique<tKrTillDataBitset>(std::make_unique<tKrBitsetMem>(*bits_));
}

void tKrTillDataBitset::WriteToStream(tKrTillComStreamSink& writer) const {
  // Rounds bits up to whole bytes, then to a size with an identifier: 161 bits need 21 bytes and
  // get 25, so the loop below asks for bits up to 200.
  const tBitsetSize size = BitsetIdOfBytes((bits_->Count() + 7) / 8);
  WriteByte(writer, size.Id);
  for (int g = size.Bytes; g >= 1; --g) {
    std::uint8_t byte = 0;
    for (int i = 1; i <= 8; ++i) byte = static_cast<std::uint8_t>(byte | bits_->GetBit((g - 1) * 8 + i) << (8 - i));
    WriteByte(writer, byte);
  }
}

// Bit sets have no order, so unequal sets give kCompareNone, just as an item of another class
// does.
std::uint8_t tKrTillDataBitset::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return SameBits(*bits_, static_cast<const tKrTillDataBitset*>(other)->bits_.get()) ? kCompareEqual : kCompareNone;
}

// Index 0 gets the base's empty set here, although IsEmpty looks at the bits for 0 as well.
std::unique_ptr<tKrBitsetMem> tKrTillDataBitset::GetBitset(std::int32_t index) const {
  return index == 1 ? std::make_unique<tKrBitsetMem>(*bits_) : tKrTillData::GetBitset(index);
}

// Touch: the bytes arrive from the highest position down to position 1.

tKrTillDataTouch::tKrTillDataTouch(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeTouch), value_{} {
  // Has to come before the size is chosen, since every identifier but 57 is taken as the 7-byte
  // form.
  CheckId(kIds, id);
  const int n = id == 57 ? 6 : 7;
  // For identifier 57 this fills positions 6 to 1, and position 7 keeps the zero from the
  // initializer.
  for (int position = n; position >= 1; --position) value_[static_cast<std::size_t>(position - 1)] = ReadByte(source);
}

void tKrTillDataTouch::WriteToStream(tKrTillComStreamSink& writer) const {
  // The 7-byte form is used even for a value read under 57, which then goes out with a leading
  // zero byte.
  WriteByte(writer, 62);
  for (int position = 7; position >= 1; --position) WriteByte(writer, value_[static_cast<std::size_t>(position - 1)]);
}

std::uint8_t tKrTillDataTouch::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return value_ == static_cast<const tKrTillDataTouch*>(other)->value_ ? kCompareEqual : kCompareNone;
}
