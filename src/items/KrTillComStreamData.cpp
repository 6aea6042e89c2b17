// Payloads, text forms, comparisons and getters of the data item classes, and the registry that
// maps identifiers to classes.
#include "items/KrTillComStreamData.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/KrStr.h"

namespace {

std::uint8_t CompareValues(auto a, auto b) { return a < b ? kCompareLess : (a > b ? kCompareGreater : kCompareEqual); }

std::uint8_t FromSign(int sign) { return sign < 0 ? kCompareLess : (sign > 0 ? kCompareGreater : kCompareEqual); }

std::string CopyBytes(const void* bytes, std::int32_t count) {
  return count > 0 && bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(count)) : std::string();
}

// Str escapes: control bytes held as two characters.
struct tEscape {
  char Byte;
  char Letter;
};
constexpr tEscape kEscapes[] = {{1, 'L'}, {2, 'C'}, {3, 'R'}, {4, '-'}, {11, '|'}};

// The escaped bytes are all below 12. Eight bytes at a time: a word none of whose bytes is below
// 12 holds none of them (a word with one is looked at byte by byte).
bool HasControlBytes(std::string_view raw) {
  auto any = [](const char* p, std::size_t n) { return std::any_of(p, p + n, [](char c) { return c >= 1 && c <= 11; }); };
  const char* p = raw.data();
  std::size_t n = raw.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (((word - 0x0C0C0C0C0C0C0C0CULL) & ~word & 0x8080808080808080ULL) != 0 && any(p, 8)) return true;
  }
  return any(p, n);
}

std::string EscapeControlBytes(std::string raw) {
  // Texts without the escaped bytes, the usual case, stay as they are.
  if (!HasControlBytes(raw)) return raw;
  std::string text;
  text.reserve(raw.size());
  for (char c : raw) {
    auto it = std::find_if(std::begin(kEscapes), std::end(kEscapes), [c](const tEscape& e) { return e.Byte == c; });
    if (it == std::end(kEscapes)) {
      text += c;
    } else {
      text += '^';
      text += it->Letter;
    }
  }
  return text;
}

// The stream form of a text: escapes back to control bytes, CR as byte 1, LF dropped, up to a 0.
std::string UnescapeControlBytes(const std::string& text) {
  std::string raw;
  for (std::size_t i = 0; i < text.size() && text[i] != 0; ++i) {
    char c = text[i];
    if (c == '\n') continue;
    if (c == '\r') {
      raw += '\1';
      continue;
    }
    if (c != '^') {
      raw += c;
      continue;
    }
    if (i + 1 >= text.size()) break;  // a "^" at the very end is dropped
    char next = text[++i];
    auto it = std::find_if(std::begin(kEscapes), std::end(kEscapes), [next](const tEscape& e) { return e.Letter == UpperChar(next); });
    if (it != std::end(kEscapes)) {
      raw += it->Byte;
    } else if (next == '^') {
      raw += '^';
    } else {
      raw += '^';
      raw += next;
    }
  }
  return raw;
}

// Identifier and payload length of a text or byte string, by the size of its length field.
// The counted forms of a value: the base identifier stands for an empty value, the one after it
// for a length byte and the value, the next for a length word and the value.
std::int32_t ReadCountedLength(std::uint8_t id, std::uint8_t first, tKrTillComStreamSource& source) {
  if (id == first) return 0;
  return id == first + 1 ? ReadByte(source) : ReadWord(source);
}

std::string ReadCounted(std::uint8_t id, std::uint8_t first, tKrTillComStreamSource& source) {
  return ReadText(ReadCountedLength(id, first, source), source);
}

void WriteCounted(tKrTillComStreamSink& writer, const tKrClass* item, std::uint8_t first, std::string_view bytes, std::size_t maxLength) {
  if (bytes.size() > maxLength) throw EKrTillComStream(item, kComStreamValueTooLong);
  if (bytes.empty()) return WriteByte(writer, first);
  if (bytes.size() <= 255) {
    WriteByte(writer, static_cast<std::uint8_t>(first + 1));
    WriteByte(writer, static_cast<std::uint8_t>(bytes.size()));
  } else {
    WriteByte(writer, static_cast<std::uint8_t>(first + 2));
    WriteWord(writer, static_cast<std::uint16_t>(bytes.size()));
  }
  WriteText(writer, bytes);
}

// Bit set identifiers and the byte count that follows each.
struct tBitsetSize {
  std::uint8_t Id;
  int Bytes;
};
constexpr tBitsetSize kLargeBitsets[] = {{98, 25}, {99, 30}, {100, 40}, {107, 50}, {108, 60}, {109, 70}, {110, 80}};

int BitsetBytesOfId(std::uint8_t id) {
  if (id >= 43 && id <= 53) return id - 43;
  if (id >= 88 && id <= 97) return id - 77;
  for (tBitsetSize s : kLargeBitsets) {
    if (s.Id == id) return s.Bytes;
  }
  return -1;
}

tBitsetSize BitsetIdOfBytes(int bytes) {
  if (bytes <= 10) return {static_cast<std::uint8_t>(43 + bytes), bytes};
  if (bytes <= 20) return {static_cast<std::uint8_t>(77 + bytes), bytes};
  for (tBitsetSize s : kLargeBitsets) {
    if (bytes <= s.Bytes) return s;
  }
  return kLargeBitsets[std::size(kLargeBitsets) - 1];  // bits above 640 are not written
}

template <typename T>
std::unique_ptr<tKrTillData> Create(std::uint8_t id, tKrTillComStreamSource& source) {
  return std::make_unique<T>(id, source);
}

template <typename T>
tKrTillData* Place(void* at, std::uint8_t id, tKrTillComStreamSource& source) {
  static_assert(sizeof(T) <= tItemSlot::kSize && alignof(T) <= alignof(std::max_align_t));
  return new (at) T(id, source);
}

// How the item of an identifier is made: on the heap, or in place in a slot.
struct tFactory {
  std::unique_ptr<tKrTillData> (*Create)(std::uint8_t, tKrTillComStreamSource&) = nullptr;
  tKrTillData* (*Place)(void*, std::uint8_t, tKrTillComStreamSource&) = nullptr;
};

template <typename T>
constexpr void Register(std::array<tFactory, kMaxComStreamId + 1>& table) {
  for (int id = 0; id <= kMaxComStreamId; ++id) {
    if (T::kIds.Has(id)) table[static_cast<std::size_t>(id)] = {&Create<T>, &Place<T>};
  }
}

// Filled when the program is built; the identifier sets do not overlap.
constexpr std::array<tFactory, kMaxComStreamId + 1> kRegistry = [] {
  std::array<tFactory, kMaxComStreamId + 1> t{};
  Register<tKrTillDataNone>(t);
  Register<tKrTillDataInt>(t);
  Register<tKrTillDataAddRec>(t);
  Register<tKrTillDataBcd>(t);
  Register<tKrTillDataBcdFix>(t);
  Register<tKrTillDataBitset>(t);
  Register<tKrTillDataBinary>(t);
  Register<tKrTillDataHex>(t);
  Register<tKrTillDataStr>(t);
  Register<tKrTillDataStrAI>(t);
  Register<tKrTillDataTouch>(t);
  Register<tKrTillDataTime>(t);
  Register<tKrTillDataDate>(t);
  Register<tKrTillDataMulti>(t);
  return t;
}();

}  // namespace

namespace {

[[noreturn]] void RaiseNoClass(int id) {
  throw EKrTillComStream(nullptr, kComStreamUnknownId, "Unknown ComStreamID " + IntToText(id, false));
}

inline const tFactory& FactoryOf(int id) {
  if (id < 0 || id > kMaxComStreamId || !kRegistry[static_cast<std::size_t>(id)].Create) RaiseNoClass(id);
  return kRegistry[static_cast<std::size_t>(id)];
}

}  // namespace

std::unique_ptr<tKrTillData> CreateItem(int id, tKrTillComStreamSource& source) {
  return FactoryOf(id).Create(static_cast<std::uint8_t>(id), source);
}

const tKrTillData& tItemSlot::Read(tKrTillComStreamSource& source) {
  Clear();
  const std::uint8_t id = ReadId(source, kItemReadContext);
  item_ = FactoryOf(id).Place(storage_, id, source);
  return *item_;
}

const tKrTillData& tItemSlot::Read(std::uint8_t id, tKrTillComStreamSource& source) {
  Clear();
  item_ = FactoryOf(id).Place(storage_, id, source);
  return *item_;
}

void tItemSlot::Clear() {
  if (item_) std::exchange(item_, nullptr)->~tKrTillData();
}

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

tKrBcd tKrTillDataBcd::ReadValue(std::uint8_t id, tKrTillComStreamSource& source) {
  tKrBcd value;
  if (id == 22 || id == 181) return value;
  const int n = id - 21;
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
  if (n > 0) source.Read(value.Bytes.data() + 10 - n, n, kItemReadContext);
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

// Bitset: bytes from the highest group down to group 1; within a group the most significant bit
// holds the lowest bit number.

tKrTillDataBitset::tKrTillDataBitset(std::unique_ptr<tKrBitsetMem> bits) : tKrTillData(kTypeBitset), bits_(std::move(bits)) {
  if (!bits_) bits_ = std::make_unique<tKrBitsetMem>(0);
}

tKrTillDataBitset::tKrTillDataBitset(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeBitset) {
  const int n = BitsetBytesOfId(id);
  if (n < 0) throw EKrTillComStream(this, kComStreamInvalidId);
  bits_ = std::make_unique<tKrBitsetMem>(n * 8);
  const std::string bytes = ReadText(n, source);
  for (int g = n; g >= 1; --g) {
    const auto byte = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(n - g)]);
    for (int i = 1; i <= 8; ++i) bits_->SetBit((g - 1) * 8 + i, (byte >> (8 - i)) & 1);
  }
}

std::unique_ptr<tKrTillData> tKrTillDataBitset::Clone() const {
  return std::make_unique<tKrTillDataBitset>(std::make_unique<tKrBitsetMem>(*bits_));
}

void tKrTillDataBitset::WriteToStream(tKrTillComStreamSink& writer) const {
  const tBitsetSize size = BitsetIdOfBytes((bits_->Count() + 7) / 8);
  WriteByte(writer, size.Id);
  for (int g = size.Bytes; g >= 1; --g) {
    std::uint8_t byte = 0;
    for (int i = 1; i <= 8; ++i) byte = static_cast<std::uint8_t>(byte | bits_->GetBit((g - 1) * 8 + i) << (8 - i));
    WriteByte(writer, byte);
  }
}

std::uint8_t tKrTillDataBitset::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return SameBits(*bits_, static_cast<const tKrTillDataBitset*>(other)->bits_.get()) ? kCompareEqual : kCompareNone;
}

std::unique_ptr<tKrBitsetMem> tKrTillDataBitset::GetBitset(std::int32_t index) const {
  return index == 1 ? std::make_unique<tKrBitsetMem>(*bits_) : tKrTillData::GetBitset(index);
}

// Binary and Hex

std::string tKrTillDataBytes::AsText() const {
  std::string text;
  text.reserve(2 * bytes_.size());
  for (char c : bytes_) text += IntToHex(2, static_cast<std::uint8_t>(c));
  return text;
}

// Equal when the other item starts with this item's bytes.
std::uint8_t tKrTillDataBytes::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  const std::string& theirs = static_cast<const tKrTillDataBytes*>(other)->bytes_;
  return theirs.size() >= bytes_.size() && theirs.compare(0, bytes_.size(), bytes_) == 0 ? kCompareEqual : kCompareNone;
}

tKrTillDataBinary::tKrTillDataBinary(const void* bytes, std::int32_t count) : tKrTillDataBytes(kTypeBinary, CopyBytes(bytes, count)) {}

tKrTillDataBinary::tKrTillDataBinary(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillDataBinary() {
  CheckId(kIds, id);
  SetBytes(ReadCounted(id, kIds.First(), source));
}

std::unique_ptr<tKrTillData> tKrTillDataBinary::Clone() const {
  return std::make_unique<tKrTillDataBinary>(Bytes().data(), static_cast<std::int32_t>(Bytes().size()));
}

void tKrTillDataBinary::WriteToStream(tKrTillComStreamSink& writer) const { WriteCounted(writer, this, kIds.First(), Bytes(), 65535); }

tKrTillDataHex::tKrTillDataHex(const void* bytes, std::int32_t count) : tKrTillDataBytes(kTypeHex, CopyBytes(bytes, count)) {}

tKrTillDataHex::tKrTillDataHex(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillDataHex() {
  CheckId(kIds, id);
  SetBytes(ReadCounted(id, kIds.First(), source));
}

std::unique_ptr<tKrTillData> tKrTillDataHex::Clone() const {
  return std::make_unique<tKrTillDataHex>(Bytes().data(), static_cast<std::int32_t>(Bytes().size()));
}

void tKrTillDataHex::WriteToStream(tKrTillComStreamSink& writer) const { WriteCounted(writer, this, kIds.First(), Bytes(), 255); }

// Str and StrAI

tKrTillDataStr::tKrTillDataStr(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeStr) {
  CheckId(kIds, id);
  std::string buffer;
  text_ = ReadText(id, source, buffer);
}

// A text without escapes, the usual case, is taken where it stands in a source that lends its bytes.
std::string_view tKrTillDataStr::ReadText(std::uint8_t id, tKrTillComStreamSource& source, std::string& buffer) {
  const std::int32_t length = ReadCountedLength(id, kIds.First(), source);
  if (length == 0) return {};
  if (const char* const bytes = source.TryView(length)) {
    const std::string_view text(bytes, static_cast<std::size_t>(length));
    if (!HasControlBytes(text)) return text;
    buffer.assign(text);
  } else {
    buffer.resize(static_cast<std::size_t>(length));
    source.Read(buffer.data(), length, kItemReadContext);
    if (!HasControlBytes(buffer)) return buffer;
  }
  buffer = EscapeControlBytes(buffer);
  return buffer;
}

void tKrTillDataStr::WriteToStream(tKrTillComStreamSink& writer) const { WriteBytes(writer, kIds.First(), UnescapeControlBytes(text_)); }

void tKrTillDataStr::WriteBytes(tKrTillComStreamSink& writer, std::uint8_t first, std::string_view bytes) const {
  WriteCounted(writer, this, first, bytes, 65535);
}

std::uint8_t tKrTillDataStr::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return FromSign(CompareTexts(text_, static_cast<const tKrTillDataStr*>(other)->text_, false));
}

tKrTillDataStrAI::tKrTillDataStrAI(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillDataStr(kTypeStrAI, {}) {
  CheckId(kIds, id);
  SetText(ReadCounted(id, kIds.First(), source));
}

void tKrTillDataStrAI::WriteToStream(tKrTillComStreamSink& writer) const { WriteBytes(writer, kIds.First(), Text()); }

// The shorter text is less; texts of equal length compare byte by byte.
std::uint8_t tKrTillDataStrAI::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  const std::string& theirs = static_cast<const tKrTillDataStrAI*>(other)->Text();
  if (Text().size() != theirs.size()) return CompareValues(Text().size(), theirs.size());
  return FromSign(CompareTexts(Text(), theirs, false));
}

// Touch: the bytes arrive from the highest position down to position 1.

tKrTillDataTouch::tKrTillDataTouch(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeTouch), value_{} {
  CheckId(kIds, id);
  const int n = id == 57 ? 6 : 7;
  for (int position = n; position >= 1; --position) value_[static_cast<std::size_t>(position - 1)] = ReadByte(source);
}

void tKrTillDataTouch::WriteToStream(tKrTillComStreamSink& writer) const {
  WriteByte(writer, 62);
  for (int position = 7; position >= 1; --position) WriteByte(writer, value_[static_cast<std::size_t>(position - 1)]);
}

std::uint8_t tKrTillDataTouch::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return value_ == static_cast<const tKrTillDataTouch*>(other)->value_ ? kCompareEqual : kCompareNone;
}

// Time

std::int32_t tKrTillDataTime::RawValue(tKrDateTime value) {
  const std::int64_t seconds = DayNumber(value) == 0 ? value : value + kSeconds1970To1980;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

std::unique_ptr<tKrTillDataTime> tKrTillDataTime::FromDateTime(tKrDateTime value) {
  return std::make_unique<tKrTillDataTime>(RawValue(value));
}

tKrTillDataTime::tKrTillDataTime(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeTime), value_(0) {
  CheckId(kIds, id);
  value_ = ReadValue(id, source);
}

std::int32_t tKrTillDataTime::ReadValue(std::uint8_t id, tKrTillComStreamSource& source) { return id == 59 ? ReadDWord(source) : 0; }

void tKrTillDataTime::WriteToStream(tKrTillComStreamSink& writer) const {
  if (value_ == 0) return WriteByte(writer, 58);
  WriteByte(writer, 59);
  WriteDWord(writer, value_);
}

std::string tKrTillDataTime::AsText() const { return DateTimeToText(ToDateTime(), 4, false, platform::DefaultRegionalSettings()); }

std::string tKrTillDataTime::AsRegionalText(const platform::tRegionalSettings& rs) const {
  return DateTimeToText(ToDateTime(), 8, false, rs);
}

std::uint8_t tKrTillDataTime::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return CompareValues(value_, static_cast<const tKrTillDataTime*>(other)->value_);
}

tKrDateTime tKrTillDataTime::ToDateTime() const {
  if (value_ < kSecondsPerDay) return value_;
  if (value_ <= kSeconds1970To1980) return kNullDateTime;
  return value_ - kSeconds1970To1980;
}

// Date: day, month and a two-byte year.

tKrTillDataDate::tKrTillDataDate(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeDate), value_(0) {
  CheckId(kIds, id);
  if (id == 111) return;
  const std::uint8_t day = ReadByte(source);
  const std::uint8_t month = ReadByte(source);
  value_ = EncodeDateValue(day, month, ReadWord(source));
}

void tKrTillDataDate::WriteToStream(tKrTillComStreamSink& writer) const {
  std::uint16_t day, month, year;
  DecodeDateValue(value_, day, month, year);
  WriteByte(writer, 112);
  WriteByte(writer, static_cast<std::uint8_t>(day));
  WriteByte(writer, static_cast<std::uint8_t>(month));
  WriteWord(writer, year);
}

std::uint8_t tKrTillDataDate::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  return CompareValues(value_, static_cast<const tKrTillDataDate*>(other)->value_);
}

// Multi

// A part is read into its slot, or made elsewhere and taken over.
struct tKrTillDataMulti::tPart {
  tItemSlot Slot;
  std::unique_ptr<tKrTillData> Taken;
  const tKrTillData& Item() const { return Taken ? *Taken : *Slot.Item(); }
};

struct tKrTillDataMulti::tPartBlock {
  static constexpr std::int32_t kParts = 4;
  std::array<tPart, kParts> Parts;
  std::unique_ptr<tPartBlock> Next;
};

tKrTillDataMulti::tKrTillDataMulti() : tKrTillData(kTypeMulti) {}

tKrTillDataMulti::~tKrTillDataMulti() = default;

tKrTillDataMulti::tKrTillDataMulti(std::unique_ptr<tKrTillData> first, std::unique_ptr<tKrTillData> second) : tKrTillData(kTypeMulti) {
  if (!first || !second || first->TypeCode() == kTypeMulti) {  // only Multi items carry that code
    throw EKrParam(this, "invalid items");
  }
  AddPart().Taken = std::move(first);
  if (second->TypeCode() != kTypeMulti) {
    AddPart().Taken = std::move(second);
    return;
  }
  const auto& more = static_cast<const tKrTillDataMulti&>(*second);
  for (std::int32_t i = 0; i < more.count_; ++i) AddPart().Taken = more.Part(i).Clone();
}

// A chain read from a stream is limited in length, so that hostile input cannot nest it without
// end; the depth is counted by the source the chain is read from, one level per link, and read
// in a loop. A Multi where a first part belongs is read whole, with the part after it, and then
// refused.
tKrTillDataMulti::tKrTillDataMulti(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeMulti) {
  struct tRestored {
    int& Depth;
    const int Saved;
    ~tRestored() { Depth = Saved; }
  } restored{source.NestingDepth(), source.NestingDepth()};
  CheckId(kIds, id);
  for (;;) {
    if (++restored.Depth > kMaxStreamDepth) throw EKrTillComStream(this, kComStreamInvalidId, "Multi nested too deeply");
    const std::uint8_t firstId = ReadId(source, kItemReadContext);
    if (kIds.Has(firstId)) {
      CreateItem(firstId, source);
      ReadItem(source);
      throw EKrParam(this, "invalid items");
    }
    AddPart().Slot.Read(firstId, source);
    const std::uint8_t nextId = ReadId(source, kItemReadContext);
    if (!kIds.Has(nextId)) {
      AddPart().Slot.Read(nextId, source);
      return;
    }
  }
}

tKrTillDataMulti::tPart& tKrTillDataMulti::AddPart() {
  const std::int32_t at = count_ % tPartBlock::kParts;
  if (at == 0) {
    auto block = std::make_unique<tPartBlock>();
    tPartBlock* const added = block.get();
    (lastBlock_ ? lastBlock_->Next : parts_) = std::move(block);
    lastBlock_ = added;
  }
  ++count_;
  return lastBlock_->Parts[static_cast<std::size_t>(at)];
}

const tKrTillData& tKrTillDataMulti::Part(std::int32_t i) const {
  const tPartBlock* block = parts_.get();
  for (std::int32_t n = i / tPartBlock::kParts; n > 0; --n) block = block->Next.get();
  return block->Parts[static_cast<std::size_t>(i % tPartBlock::kParts)].Item();
}

std::unique_ptr<tKrTillData> tKrTillDataMulti::Clone() const {
  std::unique_ptr<tKrTillDataMulti> copy(new tKrTillDataMulti());
  for (std::int32_t i = 0; i < count_; ++i) copy->AddPart().Taken = Part(i).Clone();
  return copy;
}

// Each link of the chain: the Multi identifier and a part; the last part stands alone.
void tKrTillDataMulti::WriteToStream(tKrTillComStreamSink& writer) const {
  for (std::int32_t i = 0; i < count_; ++i) {
    if (i < count_ - 1) WriteByte(writer, 103);
    Part(i).WriteToStream(writer);
  }
}

std::string tKrTillDataMulti::AsText() const {
  std::string text = Part(0).AsText();
  for (std::int32_t i = 1; i < count_; ++i) text += "/" + Part(i).AsText();
  return text;
}

std::string tKrTillDataMulti::AsRegionalText(const platform::tRegionalSettings& rs) const {
  std::string text = Part(0).AsRegionalText(rs);
  for (std::int32_t i = 1; i < count_; ++i) text += "/" + Part(i).AsRegionalText(rs);
  return text;
}

// Link by link: the parts first, then the rest; a last part against a further link (a single
// item against a Multi) compares as items of different classes.
std::uint8_t tKrTillDataMulti::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  const auto* theirs = static_cast<const tKrTillDataMulti*>(other);
  for (std::int32_t i = 0;; ++i) {
    const bool mineLast = i == count_ - 1, theirsLast = i == theirs->count_ - 1;
    if (mineLast != theirsLast) return kCompareNone;
    const std::uint8_t result = Part(i).Compare(&theirs->Part(i));
    if (mineLast || result != kCompareEqual) return result;
  }
}

std::pair<const tKrTillData*, std::int32_t> tKrTillDataMulti::PartOf(std::int32_t index) const {
  if (index <= 1) return {&Part(0), index};
  const std::int32_t part = std::min(index - 1, count_ - 1);
  return {&Part(part), index - part};
}

void tKrTillDataMulti::CheckIndex(std::int32_t index) const {
  if (index < 1) return tKrTillData::CheckIndex(index);
  auto [part, inner] = PartOf(index);
  part->CheckIndex(inner);
}

bool tKrTillDataMulti::IsEmpty(std::int32_t index) const {
  if (index != 0) {
    auto [part, inner] = PartOf(index);
    return part->IsEmpty(inner);
  }
  for (std::int32_t i = 0; i < count_; ++i) {
    if (!Part(i).IsEmpty(0)) return false;
  }
  return true;
}

// Every value question goes to the part that holds the value.
#define KR_MULTI_FORWARD(type, name)                      \
  type tKrTillDataMulti::name(std::int32_t index) const { \
    auto [part, inner] = PartOf(index);                   \
    return part->name(inner);                             \
  }
KR_MULTI_FORWARD(std::uint8_t, TypeAt)
KR_MULTI_FORWARD(std::int32_t, GetInt)
KR_MULTI_FORWARD(tKrBcd, GetBcd)
KR_MULTI_FORWARD(tKrBcdFix, GetBcdFix)
KR_MULTI_FORWARD(std::unique_ptr<tKrBitsetMem>, GetBitset)
KR_MULTI_FORWARD(std::string, GetText)
KR_MULTI_FORWARD(tKrTouch, GetTouch)
KR_MULTI_FORWARD(tKrDateTime, GetDateTime)
KR_MULTI_FORWARD(std::int64_t, GetTimeSeconds)
KR_MULTI_FORWARD(tKrDateTime, GetDate)
KR_MULTI_FORWARD(std::string, GetBinary)
KR_MULTI_FORWARD(std::string, GetHex)
#undef KR_MULTI_FORWARD

void tKrTillComStreamBase::WriteIntField(std::int32_t fieldNo, std::int32_t value) { WriteField(fieldNo, tKrTillDataInt(value)); }

void tKrTillComStreamBase::WriteBcdField(std::int32_t fieldNo, const tKrBcd& value) { WriteField(fieldNo, tKrTillDataBcd(value)); }

void tKrTillComStreamBase::WriteBcdFixField(std::int32_t fieldNo, const tKrBcdFix& value) { WriteField(fieldNo, tKrTillDataBcdFix(value)); }

void tKrTillComStreamBase::WriteTextField(std::int32_t fieldNo, std::string_view text) {
  WriteField(fieldNo, tKrTillDataStr(std::string(text)));
}

void tKrTillComStreamBase::WriteTimeField(std::int32_t fieldNo, std::int32_t storedValue) {
  WriteField(fieldNo, tKrTillDataTime(storedValue));
}

void AddIntField(tKrTillComStreamBase& writer, std::int32_t fieldNo, std::int32_t value) { writer.WriteIntField(fieldNo, value); }

void AddBcdField(tKrTillComStreamBase& writer, std::int32_t fieldNo, const tKrBcd& value) { writer.WriteBcdField(fieldNo, value); }

void AddBcdFixField(tKrTillComStreamBase& writer, std::int32_t fieldNo, const tKrBcdFix& value) { writer.WriteBcdFixField(fieldNo, value); }

void AddTextField(tKrTillComStreamBase& writer, std::int32_t fieldNo, std::string_view text) { writer.WriteTextField(fieldNo, text); }

void AddTimeField(tKrTillComStreamBase& writer, std::int32_t fieldNo, tKrDateTime value) {
  writer.WriteTimeField(fieldNo, tKrTillDataTime::RawValue(value));
}

void AddBinaryField(tKrTillComStreamBase& writer, std::int32_t fieldNo, const void* bytes, std::int32_t count) {
  writer.WriteField(fieldNo, tKrTillDataBinary(bytes, count));
}
