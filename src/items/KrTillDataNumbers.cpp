// The number items: None, Int and AddRec, Bcd and BcdFix.
#include "items/KrTillDataNumbers.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/KrStr.h"
#include "items/ItemValues.h"

// None

tKrTillDataNone::tKrTillDataNone(std::uint8_t id, tKrTillComStreamSource&) : tKrTillData(kTypeNone) { CheckId(kIds, id); }

void tKrTillDataNone::WriteToStream(tKrTillComStreamSink& writer) const { WriteByte(writer, 0); }

std::uint8_t tKrTillDataNone::Compare(const tKrTillData* other) const { return SameClass(this, other) ? kCompareEqual : kCompareNone; }

// Int and AddRec

std::int32_t tKrTillDataIntRoot::ReadValue(std::uint8_t base, std::uint8_t id, tKrTillComStreamSource& source) {
  const int offset = id - base;
  return offset <= 16 ? offset : static_cast<std::int32_t>(ReadUnsigned(offset - 16, source));
}

void tKrTillDataIntRoot::WriteToStream(tKrTillComStreamSink& writer) const {
  if (value_ >= 0 && value_ <= 16) return WriteByte(writer, static_cast<std::uint8_t>(base_ + value_));
  if (value_ > 16 && value_ <= 255) {
    WriteByte(writer, static_cast<std::uint8_t>(base_ + 17));
    return WriteByte(writer, static_cast<std::uint8_t>(value_));
  }
  if (value_ > 255 && value_ <= 65535) {
    WriteByte(writer, static_cast<std::uint8_t>(base_ + 18));
    return WriteWord(writer, static_cast<std::uint16_t>(value_));
  }
  WriteByte(writer, static_cast<std::uint8_t>(base_ + 20));
  WriteDWord(writer, value_);
}

std::string tKrTillDataIntRoot::AsText() const { return IntToText(value_, false); }

std::uint8_t tKrTillDataIntRoot::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return CompareValues(value_, static_cast<const tKrTillDataIntRoot*>(other)->value_);
}

tKrTillDataInt::tKrTillDataInt(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillDataIntRoot(kTypeInt, kBase, 0) {
  CheckId(kIds, id);
  SetValue(ReadValue(id, source));
}

tKrTillDataAddRec::tKrTillDataAddRec(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillDataIntRoot(kTypeAddRec, kBase, 0) {
  CheckId(kIds, id);
  SetValue(ReadValue(kBase, id, source));
}

// Bcd: byte 0, then the digit bytes without the run of zero bytes from byte 1 on.

tKrTillDataBcd::tKrTillDataBcd(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeBcd) {
  CheckId(kIds, id);
  value_ = ReadValue(id, source);
}

namespace {

// Count bytes (at most 16) moved as two words of the greatest size that fits, overlapping where
// they must: a call of the library's copy costs more than the few bytes of a value.
void CopyFew(std::uint8_t* to, const char* from, std::size_t count) {
  auto move = [&](auto word) {
    std::memcpy(&word, from, sizeof word);
    std::memcpy(to, &word, sizeof word);
    std::memcpy(&word, from + count - sizeof word, sizeof word);
    std::memcpy(to + count - sizeof word, &word, sizeof word);
  };
  if (count >= 8) return move(std::uint64_t{});
  if (count >= 4) return move(std::uint32_t{});
  if (count >= 2) return move(std::uint16_t{});
  if (count == 1) *to = static_cast<std::uint8_t>(*from);
}

}  // namespace

tKrBcd tKrTillDataBcd::ReadValue(std::uint8_t id, tKrTillComStreamSource& source) {
  tKrBcd value;
  if (id == 22 || id == 181) return value;
  const int n = id - 21;
  // The head byte and the digit bytes after it, where they lie when the source lends them.
  if (const char* const bytes = source.TryView(n)) {
    value.Bytes[0] = static_cast<std::uint8_t>(bytes[0]);
    CopyFew(value.Bytes.data() + 11 - n, bytes + 1, static_cast<std::size_t>(n - 1));
    return value;
  }
  value.Bytes[0] = ReadByte(source);
  source.Read(value.Bytes.data() + 11 - n, n - 1, kItemReadContext);
  return value;
}

void tKrTillDataBcd::WriteToStream(tKrTillComStreamSink& writer) const {
  if (BcdIsZero(value_)) return WriteByte(writer, 22);
  std::size_t first = 1;
  while (first < 9 && value_.Bytes[first] == 0) ++first;
  const auto k = static_cast<std::uint8_t>(1 + value_.Bytes.size() - first);
  WriteByte(writer, static_cast<std::uint8_t>(21 + k));
  WriteByte(writer, value_.Bytes[0]);
  writer.WriteBytes(value_.Bytes.data() + first, k - 1);
}

std::string tKrTillDataBcd::AsText() const { return BcdToText(value_, 0, -1); }

std::string tKrTillDataBcd::AsRegionalText(const platform::tRegionalSettings& rs) const {
  return BcdToRegionalText(value_, 0, 0, 0, -1, rs);
}

// A comparison that fails counts as neither less nor greater.
std::uint8_t tKrTillDataBcd::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return FromSign(BcdCompare(value_, static_cast<const tKrTillDataBcd*>(other)->value_));
}

// BcdFix: the bytes without the leading zero bytes.

tKrTillDataBcdFix::tKrTillDataBcdFix(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeBcdFix) {
  CheckId(kIds, id);
  value_ = ReadValue(id, source);
}

tKrBcdFix tKrTillDataBcdFix::ReadValue(std::uint8_t id, tKrTillComStreamSource& source) {
  tKrBcdFix value;
  const int n = id - 32;
  if (n <= 0) return value;
  if (const char* const bytes = source.TryView(n)) {
    CopyFew(value.Bytes.data() + 10 - n, bytes, static_cast<std::size_t>(n));
    return value;
  }
  source.Read(value.Bytes.data() + 10 - n, n, kItemReadContext);
  return value;
}

void tKrTillDataBcdFix::WriteToStream(tKrTillComStreamSink& writer) const {
  std::size_t first = 0;
  while (first < value_.Bytes.size() && value_.Bytes[first] == 0) ++first;
  const auto k = static_cast<std::uint8_t>(value_.Bytes.size() - first);
  WriteByte(writer, static_cast<std::uint8_t>(32 + k));
  if (k > 0) writer.WriteBytes(value_.Bytes.data() + first, k);
}

std::uint8_t tKrTillDataBcdFix::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return FromSign(BcdFixCompare(value_, static_cast<const tKrTillDataBcdFix*>(other)->value_));
}
