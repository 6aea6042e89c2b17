// The byte and text items: Binary and Hex, Str and StrAI.
#include "items/KrTillDataTexts.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/KrStr.h"
#include "items/ItemValues.h"

namespace {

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

}  // namespace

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
