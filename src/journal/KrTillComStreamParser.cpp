// The com-stream parser loop.
#include "journal/KrTillComStreamParser.h"

#include <array>

#include "foundation/KrStr.h"
#include "items/KrTillComStreamData.h"

namespace {

// A number in the bytes that follow: the k-th byte weighs 256^k; four bytes may be negative.
std::int32_t LongNumber(int bytes, tKrTillComStreamSource& source) { return static_cast<std::int32_t>(ReadUnsigned(bytes, source)); }

}  // namespace

tKrTillComStreamParser::tKrTillComStreamParser(tKrTillComStreamSource* source) : source_(source) {
  if (!source_) throw EKrParam(this, "tKrTillComStreamParser.Create: invalid Source");
}

// ParseElements returns only on a result other than 0, so every other code, such as one a handler
// chose to stop with, is raised here with its number in the text.
void tKrTillComStreamParser::ParseToEnd(std::int64_t context) {
  const std::uint8_t result = ParseElements(context);
  if (result != kParseEndOfData) {
    throw EKrTillComStream(this, kComStreamEodExpected, "\"EOD\" expected; found #" + IntToText(result, false));
  }
}

std::uint8_t tKrTillComStreamParserV2::ParseElements(std::int64_t context) {
  std::uint8_t result;
  // The loop has no test for the end of the stream: it runs until a handler returns something
  // other than kParseGoOn or a read raises.
  do {
    result = ParseElement(context);
  } while (result == kParseGoOn);
  return result;
}

std::uint8_t tKrTillComStreamParserV2::ParseElement(std::int64_t context) {
  tKrTillComStreamSource& source = Source();
  const std::uint8_t id = ReadId(source, context);
  if (id >= 158 && id <= 174) {  // fields come most often
    FieldWithItem(id - 158);
    return kParseGoOn;
  }
  if (id >= 116 && id <= 132) return RecordWithItem(id - 116);
  // The distance from 132 is the count of number bytes that follow. Identifier 134 reads two: 26
  // and 4 give 26 + 4 * 256 = 1050.
  if (id >= 133 && id <= 136) return RecordWithItem(LongNumber(id - 132, source));
  if (id >= 137 && id <= 153) return HandleRecord(id - 137, tKrTillDataNone());
  if (id >= 154 && id <= 157) return HandleRecord(LongNumber(id - 153, source), tKrTillDataNone());
  if (id >= 175 && id <= 178) {
    FieldWithItem(LongNumber(id - 174, source));
    return kParseGoOn;
  }
  throw EKrTillComStream(this, kComStreamInvalidId);
}

namespace {

// The usual value kinds (items/UsualValues.h) are handed on without making an item.
enum class eValueKind : std::uint8_t {
  Other,
#define JNLCONV_VALUE_KIND(Kind, Item, TypeCode, Parameter, Call, Get) Kind,
  JNLCONV_USUAL_VALUES(JNLCONV_VALUE_KIND)
#undef JNLCONV_VALUE_KIND
};

// Filled at compile time and indexed by identifier. The array starts zeroed, which is Other, so an
// identifier that no usual item claims keeps that kind and takes the way through an item.
constexpr std::array<eValueKind, kMaxComStreamId + 1> kValueKinds = [] {
  std::array<eValueKind, kMaxComStreamId + 1> kinds{};
  for (int id = 0; id <= kMaxComStreamId; ++id) {
    auto& kind = kinds[static_cast<std::size_t>(id)];
#define JNLCONV_VALUE_KIND(Kind, Item, TypeCode, Parameter, Call, Get) \
  if (Item::kIds.Has(id)) kind = eValueKind::Kind;
    JNLCONV_USUAL_VALUES(JNLCONV_VALUE_KIND)
#undef JNLCONV_VALUE_KIND
  }
  return kinds;
}();

// The value of an identifier of a usual kind, read as its item reads it (a text lies in Text).
template <typename tItem>
decltype(auto) ReadUsualValue(std::uint8_t id, tKrTillComStreamSource& source, std::string& text) {
  // An item class that offers ReadText is read into the caller's string; the others return their
  // value directly. decltype(auto) passes on exactly the type the chosen reader returns.
  if constexpr (requires { tItem::ReadText(id, source, text); }) {
    return tItem::ReadText(id, source, text);
  } else {
    return tItem::ReadValue(id, source);
  }
}

}  // namespace

std::uint8_t tKrTillComStreamParserV2::RecordWithItem(std::int32_t recordType) {
  tKrTillComStreamSource& source = Source();
  const std::uint8_t id = ReadId(source, kItemReadContext);
  if (kValueKinds[id] == eValueKind::Int) {
    return HandleIntRecord(recordType, tKrTillDataInt::ReadValue(id, source));
  }
  // The slot lives until the handler has returned, which is why handlers may only borrow the item.
  tItemSlot item;
  return HandleRecord(recordType, item.Read(id, source));
}

void tKrTillComStreamParserV2::FieldWithItem(std::int32_t fieldNo) {
  tKrTillComStreamSource& source = Source();
  const std::uint8_t id = ReadId(source, kItemReadContext);
  // The identifier is already consumed here, so exactly one path must read the value after it.
  // Each usual kind returns from the switch; Other leaves it and is read through the slot below.
  if (tKrTillComStreamBase* const to = fieldReceiver_) {
    switch (kValueKinds[id]) {
#define JNLCONV_VALUE_KIND(Kind, Item, TypeCode, Parameter, Call, Get) \
  case eValueKind::Kind: return to->Call(fieldNo, ReadUsualValue<Item>(id, source, text_));
      JNLCONV_USUAL_VALUES(JNLCONV_VALUE_KIND)
#undef JNLCONV_VALUE_KIND
      case eValueKind::Other: break;
    }
  }
  tItemSlot item;
  HandleField(fieldNo, item.Read(id, source));
}

// Ignoring the field is enough to skip it: its item was read before this call, so the stream
// already stands at the next element.
void tKrTillComStreamParserV2::HandleField(std::int32_t, const tKrTillData&) {}

std::uint8_t tKrTillComStreamParserV2::HandleIntRecord(std::int32_t recordType, std::int32_t value) {
  return HandleRecord(recordType, tKrTillDataInt(value));
}
