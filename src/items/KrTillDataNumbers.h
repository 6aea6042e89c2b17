// The number items: none, integers and added records, amounts and digit strings, with their
// com-stream payloads (the cash register's wire format), text forms, comparisons and getters.
#pragma once

#include "items/KrTillData.h"

class tKrTillDataNone : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataNone)
  static constexpr tKrIdSet kIds{{0, 0}};

  tKrTillDataNone() : tKrTillData(kTypeNone) {}
  tKrTillDataNone(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataNone>(); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override { return {}; }
  std::uint8_t Compare(const tKrTillData* other) const override;
};

// Int and AddRec share one scheme: identifiers Base..Base+16 carry the values 0..16, Base+17..+20
// are followed by 1..4 bytes.
class tKrTillDataIntRoot : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataIntRoot)

  std::int32_t Value() const { return value_; }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override;
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || value_ == 0; }
  std::int32_t GetInt(std::int32_t index) const override { return index == 1 ? value_ : 0; }

 protected:
  tKrTillDataIntRoot(std::uint8_t typeCode, std::uint8_t base, std::int32_t value) : tKrTillData(typeCode), base_(base), value_(value) {}
  void SetValue(std::int32_t value) { value_ = value; }
  // Reads the value that follows Id; the caller has checked Id.
  static std::int32_t ReadValue(std::uint8_t base, std::uint8_t id, tKrTillComStreamSource& source);

 private:
  std::uint8_t base_;
  std::int32_t value_;
};

class tKrTillDataInt : public tKrTillDataIntRoot {
 public:
  KR_CLASS_NAME(tKrTillDataInt)
  static constexpr std::uint8_t kBase = 1;
  static constexpr tKrIdSet kIds{{1, 21}};

  explicit tKrTillDataInt(std::int32_t value) : tKrTillDataIntRoot(kTypeInt, kBase, value) {}
  tKrTillDataInt(std::uint8_t id, tKrTillComStreamSource& source);
  // The payload of an identifier of the class, read as the item reads it.
  static std::int32_t ReadValue(std::uint8_t id, tKrTillComStreamSource& source) {
    return tKrTillDataIntRoot::ReadValue(kBase, id, source);
  }
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataInt>(Value()); }
};

class tKrTillDataAddRec : public tKrTillDataIntRoot {
 public:
  KR_CLASS_NAME(tKrTillDataAddRec)
  static constexpr std::uint8_t kBase = 63;
  static constexpr tKrIdSet kIds{{63, 83}};

  explicit tKrTillDataAddRec(std::int32_t value) : tKrTillDataIntRoot(kTypeAddRec, kBase, value) {}
  tKrTillDataAddRec(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataAddRec>(Value()); }
};

class tKrTillDataBcd : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataBcd)
  static constexpr tKrIdSet kIds{{22, 31}, {181, 181}};

  explicit tKrTillDataBcd(const tKrBcd& value) : tKrTillData(kTypeBcd), value_(value) {}
  tKrTillDataBcd(std::uint8_t id, tKrTillComStreamSource& source);
  // The payload of an identifier of the class, read as the item reads it.
  static tKrBcd ReadValue(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataBcd>(value_); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override;
  std::string AsRegionalText(const platform::tRegionalSettings& rs) const override;
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || BcdIsZero(value_); }
  tKrBcd GetBcd(std::int32_t index) const override { return index == 1 ? value_ : tKrBcd{}; }
  const tKrBcd& Value() const { return value_; }

 private:
  tKrBcd value_;
};

class tKrTillDataBcdFix : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataBcdFix)
  static constexpr tKrIdSet kIds{{32, 42}};

  explicit tKrTillDataBcdFix(const tKrBcdFix& value) : tKrTillData(kTypeBcdFix), value_(value) {}
  tKrTillDataBcdFix(std::uint8_t id, tKrTillComStreamSource& source);
  // The payload of an identifier of the class, read as the item reads it.
  static tKrBcdFix ReadValue(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataBcdFix>(value_); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override { return BcdFixToText(value_); }
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || BcdFixIsZero(value_); }
  tKrBcdFix GetBcdFix(std::int32_t index) const override { return index == 1 ? value_ : tKrBcdFix{}; }
  const tKrBcdFix& Value() const { return value_; }

 private:
  tKrBcdFix value_;
};
