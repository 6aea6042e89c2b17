// The time items: Time and Date.
#include "items/KrTillDataTimes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/KrStr.h"
#include "items/ItemValues.h"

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
