// The fourteen data item classes with their com-stream payloads, text forms, comparisons and
// getters. Every byte layout here is the cash register's wire format.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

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
  const tKrBitsetMem& Bits() const { return *bits_; }

 private:
  std::unique_ptr<tKrBitsetMem> bits_;
};

// Opaque bytes: Binary up to 65535 of them, Hex up to 255 (shown in hexadecimal either way).
class tKrTillDataBytes : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataBytes)

  const std::string& Bytes() const { return bytes_; }
  std::string AsText() const override;
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || bytes_.empty(); }

 protected:
  tKrTillDataBytes(std::uint8_t typeCode, std::string bytes) : tKrTillData(typeCode), bytes_(std::move(bytes)) {}
  void SetBytes(std::string bytes) { bytes_ = std::move(bytes); }

 private:
  std::string bytes_;
};

class tKrTillDataBinary : public tKrTillDataBytes {
 public:
  KR_CLASS_NAME(tKrTillDataBinary)
  static constexpr tKrIdSet kIds{{113, 115}};

  tKrTillDataBinary() : tKrTillDataBytes(kTypeBinary, {}) {}
  tKrTillDataBinary(const void* bytes, std::int32_t count);
  tKrTillDataBinary(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override;
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string GetBinary(std::int32_t index) const override { return index == 1 ? Bytes() : std::string(); }
};

class tKrTillDataHex : public tKrTillDataBytes {
 public:
  KR_CLASS_NAME(tKrTillDataHex)
  static constexpr tKrIdSet kIds{{179, 180}};

  tKrTillDataHex() : tKrTillDataBytes(kTypeHex, {}) {}
  tKrTillDataHex(const void* bytes, std::int32_t count);
  tKrTillDataHex(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override;
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string GetHex(std::int32_t index) const override { return index == 1 ? Bytes() : std::string(); }
};

// Text; the control bytes 1, 2, 3, 4 and 11 are held as the escapes "^L", "^C", "^R", "^-", "^|".
class tKrTillDataStr : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataStr)
  static constexpr tKrIdSet kIds{{54, 56}};

  explicit tKrTillDataStr(std::string text) : tKrTillData(kTypeStr), text_(std::move(text)) {}
  tKrTillDataStr(std::uint8_t id, tKrTillComStreamSource& source);
  // The text of an identifier of the class, read as the item reads it: where it stands in a source
  // that lends its bytes, or in Buffer (whose room is used again from one text to the next); valid
  // until Buffer or the source's stream changes.
  static std::string_view ReadText(std::uint8_t id, tKrTillComStreamSource& source, std::string& buffer);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataStr>(text_); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override { return text_; }
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || text_.empty(); }
  std::string GetText(std::int32_t index) const override { return index == 1 ? text_ : std::string(); }
  const std::string& Text() const { return text_; }

 protected:
  tKrTillDataStr(std::uint8_t typeCode, std::string text) : tKrTillData(typeCode), text_(std::move(text)) {}
  void SetText(std::string text) { text_ = std::move(text); }
  // Writes Bytes with the empty, one-byte-length and two-byte-length identifiers from First.
  void WriteBytes(tKrTillComStreamSink& writer, std::uint8_t first, std::string_view bytes) const;

 private:
  std::string text_;
};

// Text stored and written without any translation.
class tKrTillDataStrAI : public tKrTillDataStr {
 public:
  KR_CLASS_NAME(tKrTillDataStrAI)
  static constexpr tKrIdSet kIds{{85, 87}};

  explicit tKrTillDataStrAI(std::string text) : tKrTillDataStr(kTypeStrAI, std::move(text)) {}
  tKrTillDataStrAI(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataStrAI>(Text()); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::uint8_t Compare(const tKrTillData* other) const override;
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
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || value_ == tKrTouch{}; }
  tKrTouch GetTouch(std::int32_t index) const override { return index == 1 ? value_ : tKrTouch{}; }

 private:
  tKrTouch value_;
};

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

// A list of two or more values, each part a single item; value 1 is the first part's, value n > 1
// the next parts' values n - 1 (the last part answers for every value after its own). The stream
// form chains Multi items: a part, then the next part or another Multi; the parts are held side by
// side in slots, four to a heap block, instead of one heap item per part and link.
class tKrTillDataMulti : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataMulti)
  static constexpr tKrIdSet kIds{{60, 60}, {84, 84}, {103, 103}};
  // The longest chain a stream may hold.
  static constexpr int kMaxStreamDepth = 1000;

  // Raises EKrParam "invalid items" when a part is missing or First is a Multi; a Second that is
  // a Multi adds its parts.
  tKrTillDataMulti(std::unique_ptr<tKrTillData> first, std::unique_ptr<tKrTillData> second);
  tKrTillDataMulti(std::uint8_t id, tKrTillComStreamSource& source);
  ~tKrTillDataMulti() override;
  std::unique_ptr<tKrTillData> Clone() const override;
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override;
  std::string AsRegionalText(const platform::tRegionalSettings& rs) const override;
  std::uint8_t Compare(const tKrTillData* other) const override;

  std::int32_t ValueCount() const override { return Part(count_ - 1).ValueCount() + count_ - 1; }
  void CheckIndex(std::int32_t index) const override;
  std::uint8_t TypeAt(std::int32_t index) const override;
  bool IsEmpty(std::int32_t index) const override;
  std::int32_t GetInt(std::int32_t index) const override;
  tKrBcd GetBcd(std::int32_t index) const override;
  tKrBcdFix GetBcdFix(std::int32_t index) const override;
  std::unique_ptr<tKrBitsetMem> GetBitset(std::int32_t index) const override;
  std::string GetText(std::int32_t index) const override;
  tKrTouch GetTouch(std::int32_t index) const override;
  tKrDateTime GetDateTime(std::int32_t index) const override;
  std::int64_t GetTimeSeconds(std::int32_t index) const override;
  tKrDateTime GetDate(std::int32_t index) const override;
  std::string GetBinary(std::int32_t index) const override;
  std::string GetHex(std::int32_t index) const override;

  std::int32_t PartCount() const { return count_; }
  const tKrTillData& Part(std::int32_t i) const;

 private:
  struct tPart;
  struct tPartBlock;
  tKrTillDataMulti();
  // Room for a part after the last one.
  tPart& AddPart();
  // The part that holds value Index and the index within it; the first part for indexes below 2.
  std::pair<const tKrTillData*, std::int32_t> PartOf(std::int32_t index) const;

  std::unique_ptr<tPartBlock> parts_;
  tPartBlock* lastBlock_ = nullptr;
  std::int32_t count_ = 0;
};

// The item of a usual value kind (items/UsualValues.h) that holds Value.
template <typename tItem, typename tValue>
tItem UsualItem(const tValue& value) {
  if constexpr (std::is_same_v<tValue, std::string_view>) {
    return tItem(std::string(value));
  } else {
    return tItem(value);
  }
}

// Field sinks: each hands the value to the writer's call for its kind.
void AddTimeField(tKrTillComStreamBase& writer, std::int32_t fieldNo, tKrDateTime value);
void AddBinaryField(tKrTillComStreamBase& writer, std::int32_t fieldNo, const void* bytes, std::int32_t count);
