// The data item base: prefixes, stream primitives, reading identifiers and field sinks.
#include "items/KrTillData.h"

#include <array>
#include <typeinfo>

#include "foundation/KrStr.h"

namespace {

// Maps type codes to their text prefixes and moves identifiers, numbers and texts between items
// and a com-stream. A type code is the index into this table, so the order here must follow the
// kType constants. Numbers are built and split by shifts, which keeps their byte order independent
// of the machine. ReadItem takes the identifier byte first and passes it on to CreateItem, which
// then finds the source at the payload.
constexpr std::string_view kPrefixes[kTypeCodeCount] = {
    "", "MUL:", "INT:", "ADD:", "BCD:", "BCDF:", "BS:", "TX:", "TCH:", "TI:", "DT:", "BCDW:", "TXAI:", "BCDD:", "BIN:", "CMD:", "HEX:",
};

}  // namespace

std::string_view TypePrefix(std::uint8_t typeCode) { return typeCode < kTypeCodeCount ? kPrefixes[typeCode] : std::string_view(); }

// The colon belongs to the match: "INT:" gives 2, while "INT" gives 0.
std::uint8_t TypeCodeOfPrefix(std::string_view text) {
  for (std::uint8_t code = 1; code < kTypeCodeCount; ++code) {
    if (kPrefixes[code] == text) return code;
  }
  return kTypeNone;
}

// Stricter than IsOwnIndex: 0 raises here too.
void tKrTillData::CheckIndex(std::int32_t index) const {
  if (index != 1) throw EKrParam(this, "Invalid item index: " + IntToText(index, false));
}

void tKrTillData::RaiseInvalidId() const { throw EKrTillComStream(this, kComStreamInvalidId); }

// The null tests come first because typeid of a dereferenced null pointer throws. Compare methods
// rely on this exact match before they cast Other to their own class.
bool SameClass(const tKrTillData* a, const tKrTillData* b) { return a && b && typeid(*a) == typeid(*b); }

std::uint8_t ReadByte(tKrTillComStreamSource& source) { return source.ReadOne(kItemReadContext); }

std::uint16_t ReadWord(tKrTillComStreamSource& source) { return static_cast<std::uint16_t>(ReadUnsigned(2, source)); }

std::int32_t ReadDWord(tKrTillComStreamSource& source) { return static_cast<std::int32_t>(ReadUnsigned(4, source)); }

std::uint32_t ReadUnsigned(int count, tKrTillComStreamSource& source) {
  // Keeps the read within the four-byte buffer; a Count of 5 takes four bytes and leaves the fifth
  // in the stream.
  count = count < 0 ? 0 : count > 4 ? 4 : count;
  std::uint8_t bytes[4] = {};
  source.Read(bytes, count, kItemReadContext);
  std::uint32_t value = 0;
  // Starts at the last byte, the most significant: 34 12 gives 0x12 first, then 0x1234.
  for (int k = count - 1; k >= 0; --k) value = value << 8 | bytes[k];
  return value;
}

std::string ReadText(std::int32_t count, tKrTillComStreamSource& source) {
  std::string text(static_cast<std::size_t>(count), '\0');
  if (count > 0) source.Read(text.data(), count, kItemReadContext);
  return text;
}

void WriteByte(tKrTillComStreamSink& writer, std::uint8_t value) { writer.WriteBytes(&value, 1); }

void WriteWord(tKrTillComStreamSink& writer, std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
  writer.WriteBytes(bytes, 2);
}

void WriteDWord(tKrTillComStreamSink& writer, std::int32_t value) {
  // Shifting the unsigned bit pattern keeps negative values intact: -2 goes out as FE FF FF FF,
  // and ReadDWord returns -2.
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  writer.WriteBytes(bytes, 4);
}

void WriteText(tKrTillComStreamSink& writer, std::string_view bytes) {
  if (!bytes.empty()) writer.WriteBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// The reading message keeps its historical spelling.
void RaiseUnknownId(tKrTillComStreamSource& source, std::uint8_t id) {
  throw EKrTillComStream(&source, kComStreamUnknownId, "Unkown ComStreamID " + IntToText(id, false));
}

std::unique_ptr<tKrTillData> ReadItem(tKrTillComStreamSource& source) { return CreateItem(ReadId(source, kItemReadContext), source); }
