// The time items: times of day or points in time, and calendar dates, with their com-stream
// payloads (the cash register's wire format), text forms, comparisons and getters.
#pragma once

#include "items/KrTillData.h"

// A time of day (0..86399 seconds) or a point in time in seconds since 1970-01-01 (above
// 315446400, the seconds from 1970 to 1980); values in between mean no time.
class tKrTillDataTime : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataTime)
  static constexpr tKrIdSet kIds{{58, 59}};
  static constexpr std::int64_t kSeconds1970To1980 = 315446400;

  explicit tKrTillDataTime(std::int32_t value) : tKrTillData(kTypeTime), value_(value) {}
  // The stored value of a date-time: seconds since 1970 (a time without date stays as it is).
  static std::int32_t RawValue(tKrDateTime value);
  static std::unique_ptr<tKrTillDataTime> FromDateTime(tKrDateTime value);
  tKrTillDataTime(std::uint8_t id, tKrTillComStreamSource& source);
  // The stored value of an identifier of the class, read as the item reads it.
  static std::int32_t ReadValue(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataTime>(value_); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override;
  std::string AsRegionalText(const platform::tRegionalSettings& rs) const override;
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || value_ == 0; }
  tKrDateTime GetDateTime(std::int32_t index) const override { return index == 1 ? ToDateTime() : kNullDateTime; }
  std::int64_t GetTimeSeconds(std::int32_t index) const override { return index == 1 ? value_ : 0; }
  std::int32_t Value() const { return value_; }

 private:
  tKrDateTime ToDateTime() const;
  std::int32_t value_;
};

// A calendar date, held as a packed date-time at 00:00.
class tKrTillDataDate : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataDate)
  static constexpr tKrIdSet kIds{{111, 112}};

  explicit tKrTillDataDate(tKrDateTime value) : tKrTillData(kTypeDate), value_(value) {}
  tKrTillDataDate(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataDate>(value_); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override { return DateToText(value_, 3, false, platform::DefaultRegionalSettings()); }
  std::string AsRegionalText(const platform::tRegionalSettings& rs) const override { return DateToText(value_, 6, false, rs); }
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || HasNoDate(value_); }
  tKrDateTime GetDate(std::int32_t index) const override { return index == 1 ? value_ : kNullDateTime; }

 private:
  tKrDateTime value_;
};
