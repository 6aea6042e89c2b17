// The com-stream parser loop.
#include "journal/KrTillComStreamParser.h"

#include "foundation/KrStr.h"
#include "items/KrTillComStreamData.h"

namespace {

// A number in the bytes that follow: the k-th byte weighs 256^k; four bytes may be negative.
std::int32_t LongNumber(int bytes, tKrTillComStreamSource& source) {
  return static_cast<std::int32_t>(ReadUnsigned(bytes, source));
}

}  // namespace

tKrTillComStreamParser::tKrTillComStreamParser(tKrTillComStreamSource* source) : source_(source) {
  if (!source_) throw EKrParam(this, "tKrTillComStreamParser.Create: invalid Source");
}

void tKrTillComStreamParser::ParseToEnd(std::int64_t context) {
  const std::uint8_t result = ParseElements(context);
  if (result != kParseEndOfData) {
    throw EKrTillComStream(this, kComStreamEodExpected, "\"EOD\" expected; found #" + IntToText(result, false));
  }
}

std::uint8_t tKrTillComStreamParserV2::ParseElements(std::int64_t context) {
  std::uint8_t result;
  do {
    result = ParseElement(context);
  } while (result == kParseGoOn);
  return result;
}

std::uint8_t tKrTillComStreamParserV2::ParseElement(std::int64_t context) {
  tKrTillComStreamSource& source = Source();
  const std::uint8_t id = ReadId(source, context);
  tItemSlot item;
  if (id >= 116 && id <= 132) return HandleRecord(id - 116, item.Read(source));
  if (id >= 133 && id <= 136) {
    const std::int32_t type = LongNumber(id - 132, source);
    return HandleRecord(type, item.Read(source));
  }
  if (id >= 137 && id <= 153) return HandleRecord(id - 137, tKrTillDataNone());
  if (id >= 154 && id <= 157) return HandleRecord(LongNumber(id - 153, source), tKrTillDataNone());
  if (id >= 158 && id <= 174) {
    HandleField(id - 158, item.Read(source));
    return kParseGoOn;
  }
  if (id >= 175 && id <= 178) {
    const std::int32_t fieldNo = LongNumber(id - 174, source);
    HandleField(fieldNo, item.Read(source));
    return kParseGoOn;
  }
  throw EKrTillComStream(this, kComStreamInvalidId);
}

void tKrTillComStreamParserV2::HandleField(std::int32_t, const tKrTillData&) {}
