// The com-stream parser loop.
#include "journal/KrTillComStreamParser.h"

#include <array>

#include "foundation/KrStr.h"
#include "items/KrTillComStreamData.h"

namespace {

// A number in the bytes that follow: the k-th byte weighs 256^k; four bytes may be negative.
std::int32_t LongNumber(int bytes, tKrTillComStreamSource& source) { return static_cast<std::int32_t>(ReadUnsigned(bytes, source)); }

}  // namespace

// The source is checked once here because Source() dereferences the pointer without a test each
// time an element is read.
tKrTillComStreamParser::tKrTillComStreamParser(tKrTillComStreamSource* source) : source_(source) {
  if (!source_) throw EKrParam(this, "tKrTillComStreamParser.Create: invalid Source");
}

void tKrTillComStreamParser::ParseToEnd(std::int64_t context) {
  const std::uint8_t result = ParseElements(context);
  // Only result 1 passes. If a record handler ends the loop with another value, such as 10, the
  // error text says found #10.
  if (result != kParseEndOfData) {
    throw EKrTillComStream(this, kComStreamEodExpected, "\"EOD\" expected; found #" + IntToText(result, false));
  }
}

std::uint8_t tKrTillComStreamParserV2::ParseElements(std::int64_t context) {
  std::uint8_t result;
  // At least one element is read, and only a nonzero result from a record handler or an exception
  // ends the loop. The loop has no length of its own, so a caller that needs one has to watch the
  // position itself, element by element.
  do {
    result = ParseElement(context);
  } while (result == kParseGoOn);
  return result;
}

std::uint8_t tKrTillComStreamParserV2::ParseElement(std::int64_t context) {
  tKrTillComStreamSource& source = Source();
  const std::uint8_t id = ReadId(source, context);
  // The identifier holds small record types itself: 119 is record type 3 with an item.
  if (id >= 116 && id <= 132) return RecordWithItem(id - 116);
  // The distance from 132 is the number of type bytes that follow. Identifier 134 reads two of
  // them, and the bytes 26 and 4 give 26 + 4 * 256 = 1050.
  if (id >= 133 && id <= 136) return RecordWithItem(LongNumber(id - 132, source));
  if (id >= 137 && id <= 153) return HandleRecord(id - 137, tKrTillDataNone());
  if (id >= 154 && id <= 157) return HandleRecord(LongNumber(id - 153, source), tKrTillDataNone());
  if (id >= 158 && id <= 174) {
    // Fields have no result, so a field can end the parse only by raising.
    FieldWithItem(id - 158);
    return kParseGoOn;
  }
  if (id >= 175 && id <= 178) {
    FieldWithItem(LongNumber(id - 174, source));
    return kParseGoOn;
  }
  // Identifiers below 116 and above 178 start no element and end up here.
  throw EKrTillComStream(this, kComStreamInvalidId);
}

namespace {

// The item classes whose values are handed on without making an item.
enum class eValueKind : std::uint8_t { Other, Int, Bcd, BcdFix, Str, Time };

// Worked out at compile time, so choosing the path for a value costs one table lookup. Identifiers
// in none of the five sets keep the zero value, which is Other.
constexpr std::array<eValueKind, kMaxComStreamId + 1> kValueKinds = [] {
  std::array<eValueKind, kMaxComStreamId + 1> kinds{};
  for (int id = 0; id <= kMaxComStreamId; ++id) {
    auto& kind = kinds[static_cast<std::size_t>(id)];
    if (tKrTillDataInt::kIds.Has(id)) kind = eValueKind::Int;
    if (tKrTillDataBcd::kIds.Has(id)) kind = eValueKind::Bcd;
    if (tKrTillDataBcdFix::kIds.Has(id)) kind = eValueKind::BcdFix;
    if (tKrTillDataStr::kIds.Has(id)) kind = eValueKind::Str;
    if (tKrTillDataTime::kIds.Has(id)) kind = eValueKind::Time;
  }
  return kinds;
}();

}  // namespace

std::uint8_t tKrTillComStreamParserV2::RecordWithItem(std::int32_t recordType) {
  tKrTillComStreamSource& source = Source();
  const std::uint8_t id = ReadId(source, kItemReadContext);
  // The item's identifier is already consumed here, so it is passed along and ReadValue takes only
  // what follows it. Records have this short path for Int alone.
  if (kValueKinds[id] == eValueKind::Int) {
    return HandleIntRecord(recordType, tKrTillDataInt::ReadValue(id, source));
  }
  // The slot lives until the handler returns, so a handler must copy what it wants to keep.
  tItemSlot item;
  return HandleRecord(recordType, item.Read(id, source));
}

void tKrTillComStreamParserV2::FieldWithItem(std::int32_t fieldNo) {
  tKrTillComStreamSource& source = Source();
  const std::uint8_t id = ReadId(source, kItemReadContext);
  // Each value case returns from the method. Other leaves the switch and takes the item path
  // below, as do all fields when no receiver is set.
  if (tKrTillComStreamBase* const to = fieldReceiver_) {
    switch (kValueKinds[id]) {
      case eValueKind::Int: return to->WriteIntField(fieldNo, tKrTillDataInt::ReadValue(id, source));
      case eValueKind::Bcd: return to->WriteBcdField(fieldNo, tKrTillDataBcd::ReadValue(id, source));
      case eValueKind::BcdFix: return to->WriteBcdFixField(fieldNo, tKrTillDataBcdFix::ReadValue(id, source));
      case eValueKind::Str: return to->WriteTextField(fieldNo, tKrTillDataStr::ReadText(id, source, text_));
      case eValueKind::Time: return to->WriteTimeField(fieldNo, tKrTillDataTime::ReadValue(id, source));
      case eValueKind::Other: break;
    }
  }
  tItemSlot item;
  HandleField(fieldNo, item.Read(id, source));
}

// Ignoring a field is harmless to the framing: its item has been read by now, so the stream stands
// at the next element.
void tKrTillComStreamParserV2::HandleField(std::int32_t, const tKrTillData&) {}

std::uint8_t tKrTillComStreamParserV2::HandleIntRecord(std::int32_t recordType, std::int32_t value) {
  // The item is a temporary that ends with this call. Going through the virtual HandleRecord lets
  // a class that overrides only that one see Int records too.
  return HandleRecord(recordType, tKrTillDataInt(value));
}
