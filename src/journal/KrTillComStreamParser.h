// The com-stream framing: records and fields around data items, and the parser loop that cuts a
// stream into elements and hands each to a record or field handler.
//   116..132 record type 0..16 + item       137..153 record type 0..16 without content
//   133..136 record type in 1..4 bytes + item 154..157 record type in 1..4 bytes without content
//   158..174 field 0..16 + item              175..178 field number in 1..4 bytes + item
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "items/KrTillData.h"

// Results of the handlers and the loop: 0 goes on, anything else ends the loop.
inline constexpr std::uint8_t kParseGoOn = 0;
inline constexpr std::uint8_t kParseEndOfData = 1;

class tKrTillComStreamParser : public tKrClass {
 public:
  KR_CLASS_NAME(tKrTillComStreamParser)

  // The source is borrowed; without one, EKrParam.
  explicit tKrTillComStreamParser(tKrTillComStreamSource* source);

  virtual std::uint8_t ParseElements(std::int64_t context) = 0;
  // Raises code 5 unless the elements end with the end of data.
  virtual void ParseToEnd(std::int64_t context);

 protected:
  tKrTillComStreamSource& Source() const { return *source_; }

 private:
  tKrTillComStreamSource* source_;
};

class tKrTillComStreamParserV2 : public tKrTillComStreamParser {
 public:
  KR_CLASS_NAME(tKrTillComStreamParserV2)

  tKrTillComStreamParserV2(std::uint8_t variant, tKrTillComStreamSource* source) : tKrTillComStreamParser(source), variant_(variant) {}

  std::uint8_t ParseElements(std::int64_t context) override;
  // The handlers borrow the item for the call.
  virtual std::uint8_t HandleRecord(std::int32_t recordType, const tKrTillData& item) = 0;
  virtual void HandleField(std::int32_t fieldNo, const tKrTillData& item);
  // A record whose item is a single Int, by its value, read without an item; by default the item
  // is made and lent to HandleRecord.
  virtual std::uint8_t HandleIntRecord(std::int32_t recordType, std::int32_t value);

 protected:
  // Reads one top-level element and hands it on; the identifier byte is read with Context.
  std::uint8_t ParseElement(std::int64_t context);
  std::uint8_t Variant() const { return variant_; }
  // Fields of the usual classes (Int, Bcd, BcdFix, Str, time) then go to Receiver's value calls,
  // read without an item; the others still go to HandleField. Without a receiver (the default)
  // every field goes to HandleField.
  void SendUsualFieldsTo(tKrTillComStreamBase* receiver) { fieldReceiver_ = receiver; }

 private:
  std::uint8_t RecordWithItem(std::int32_t recordType);
  void FieldWithItem(std::int32_t fieldNo);

  std::uint8_t variant_;
  tKrTillComStreamBase* fieldReceiver_ = nullptr;
  std::string text_;  // the room for the texts of Str fields
};
