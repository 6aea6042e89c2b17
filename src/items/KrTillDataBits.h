// The bit items: bit sets and touch codes, with their com-stream payloads (the cash register's
// wire format), text forms, comparisons and getters.
#pragma once

#include "items/KrTillData.h"

// Holds a bit set or a touch code as an immutable item that can be read from a com-stream and
// written back. The reading constructors get an identifier already taken from the stream and
// consume just the payload, whose length follows from it. Writing picks the identifier afresh, so
// it can differ from the one read. Both classes compare for equality alone and hand out copies of
// their value at index 1.
class tKrTillDataBitset : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataBitset)
  static constexpr tKrIdSet kIds{{43, 53}, {88, 100}, {107, 110}};

  tKrTillDataBitset() : tKrTillDataBitset(std::make_unique<tKrBitsetMem>(0)) {}
  explicit tKrTillDataBitset(std::unique_ptr<tKrBitsetMem> bits);
  tKrTillDataBitset(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override;
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override { return bits_->AsHexText(); }
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || bits_->IsEmpty(); }
  std::unique_ptr<tKrBitsetMem> GetBitset(std::int32_t index) const override;
  // Lends the item's own set without a copy; the reference must not outlive the item.
  const tKrBitsetMem& Bits() const { return *bits_; }

 private:
  // Never null once a constructor has finished.
  std::unique_ptr<tKrBitsetMem> bits_;
};

// A 7-byte code that is never shown.
class tKrTillDataTouch : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataTouch)
  static constexpr tKrIdSet kIds{{57, 57}, {62, 62}};

  explicit tKrTillDataTouch(const tKrTouch& value) : tKrTillData(kTypeTouch), value_(value) {}
  tKrTillDataTouch(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataTouch>(value_); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override { return "(touch)"; }
  std::uint8_t Compare(const tKrTillData* other) const override;
  // A code of seven zero bytes counts as empty, at index 0 as well as 1.
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || value_ == tKrTouch{}; }
  tKrTouch GetTouch(std::int32_t index) const override { return index == 1 ? value_ : tKrTouch{}; }

 private:
  tKrTouch value_;
};
