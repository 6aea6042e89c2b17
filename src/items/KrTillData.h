// The typed data item: a self-describing field value of a journal entry with its type code, its
// com-stream identifiers, a text form, a comparison and typed getters. Items are immutable and
// owned by exactly one holder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/KrBcd.h"
#include "foundation/KrBcdFix.h"
#include "foundation/KrBitset.h"
#include "foundation/KrClass.h"
#include "foundation/KrDateTime.h"
#include "items/KrTillComStream.h"
#include "items/UsualValues.h"

// Type codes; each has a text prefix ("INT:", ...) used by the native text format.
inline constexpr std::uint8_t kTypeNone = 0;
inline constexpr std::uint8_t kTypeMulti = 1;
inline constexpr std::uint8_t kTypeInt = 2;
inline constexpr std::uint8_t kTypeAddRec = 3;
inline constexpr std::uint8_t kTypeBcd = 4;
inline constexpr std::uint8_t kTypeBcdFix = 5;
inline constexpr std::uint8_t kTypeBitset = 6;
inline constexpr std::uint8_t kTypeStr = 7;
inline constexpr std::uint8_t kTypeTouch = 8;
inline constexpr std::uint8_t kTypeTime = 9;
inline constexpr std::uint8_t kTypeDate = 10;
inline constexpr std::uint8_t kTypeBcdW = 11;  // prefix only
inline constexpr std::uint8_t kTypeStrAI = 12;
inline constexpr std::uint8_t kTypeBcdD = 13;  // prefix only
inline constexpr std::uint8_t kTypeBinary = 14;
inline constexpr std::uint8_t kTypeCmd = 15;  // prefix only
inline constexpr std::uint8_t kTypeHex = 16;
inline constexpr std::uint8_t kTypeCodeCount = 17;

// The prefix of a type code ("" for 0 and unknown codes).
std::string_view TypePrefix(std::uint8_t typeCode);
// The code whose prefix equals Text exactly (codes 1..16), or 0.
std::uint8_t TypeCodeOfPrefix(std::string_view text);

// Com-stream identifiers run from 0 to 181.
inline constexpr int kMaxComStreamId = 181;

// A set of identifiers 0..183.
class tKrIdSet {
 public:
  struct tRange {
    int First, Last;
  };
  constexpr tKrIdSet(std::initializer_list<tRange> ranges) {
    for (tRange r : ranges) {
      for (int id = r.First; id <= r.Last; ++id) bits_[static_cast<std::size_t>(id / 8)] |= static_cast<std::uint8_t>(1u << (id % 8));
    }
  }
  constexpr bool Has(int id) const { return id >= 0 && id < 184 && (bits_[static_cast<std::size_t>(id / 8)] >> (id % 8)) & 1; }
  // The lowest identifier of the set (the base of a class's counted forms).
  constexpr std::uint8_t First() const {
    int id = 0;
    while (id < 183 && !Has(id)) ++id;
    return static_cast<std::uint8_t>(id);
  }

 private:
  std::array<std::uint8_t, 23> bits_{};
};

// Comparison results of Compare.
inline constexpr std::uint8_t kCompareNone = 0, kCompareLess = 1, kCompareEqual = 2, kCompareGreater = 3;

using tKrTouch = std::array<std::uint8_t, 7>;

class tKrTillData : public tKrClass {
 public:
  KR_CLASS_NAME(tKrTillData)

  std::uint8_t TypeCode() const { return typeCode_; }

  virtual std::unique_ptr<tKrTillData> Clone() const = 0;
  // Writes the identifier chosen by the value's size, then the payload.
  virtual void WriteToStream(tKrTillComStreamSink& writer) const = 0;
  // The value in its fixed compact form (the same on every system).
  virtual std::string AsText() const = 0;
  // The value as the user reads it: amounts, dates and times in the regional forms.
  virtual std::string AsRegionalText(const platform::tRegionalSettings&) const { return AsText(); }
  // kCompareNone when Other is absent or of another class; otherwise the class's rule.
  virtual std::uint8_t Compare(const tKrTillData* other) const = 0;

  // Value positions are 1-based; a simple item holds one value.
  virtual std::int32_t ValueCount() const { return 1; }
  virtual void CheckIndex(std::int32_t index) const;
  virtual std::uint8_t TypeAt(std::int32_t index) const { return index == 1 ? typeCode_ : kTypeNone; }
  // Index 0 means all values together.
  virtual bool IsEmpty(std::int32_t index) const { return !IsOwnIndex(index); }
  virtual std::int32_t GetInt(std::int32_t /*index*/) const { return 0; }
  virtual tKrBcd GetBcd(std::int32_t /*index*/) const { return {}; }
  virtual tKrBcdFix GetBcdFix(std::int32_t /*index*/) const { return {}; }
  // A new bit set that belongs to the caller.
  virtual std::unique_ptr<tKrBitsetMem> GetBitset(std::int32_t /*index*/) const { return std::make_unique<tKrBitsetMem>(0); }
  virtual std::string GetText(std::int32_t /*index*/) const { return {}; }
  virtual tKrTouch GetTouch(std::int32_t /*index*/) const { return {}; }
  virtual tKrDateTime GetDateTime(std::int32_t /*index*/) const { return kNullDateTime; }
  virtual std::int64_t GetTimeSeconds(std::int32_t /*index*/) const { return 0; }
  virtual tKrDateTime GetDate(std::int32_t /*index*/) const { return kNullDateTime; }
  virtual std::string GetBinary(std::int32_t /*index*/) const { return {}; }
  virtual std::string GetHex(std::int32_t /*index*/) const { return {}; }

 protected:
  explicit tKrTillData(std::uint8_t typeCode) : typeCode_(typeCode) {}
  tKrTillData(const tKrTillData&) = default;
  tKrTillData& operator=(const tKrTillData&) = delete;
  // Raises code 2 with this item as sender unless Id is in the class's set.
  void CheckId(const tKrIdSet& ids, int id) const {
    if (!ids.Has(id)) RaiseInvalidId();
  }
  [[noreturn]] void RaiseInvalidId() const;
  // Simple items answer for index 1; empty above it (index 0 means the same as 1).
  static bool IsOwnIndex(std::int32_t index) { return index == 0 || index == 1; }

 private:
  std::uint8_t typeCode_;
};

// True when both are given and of exactly the same class.
bool SameClass(const tKrTillData* a, const tKrTillData* b);

// Stream primitives; numbers are little-endian.
std::uint8_t ReadByte(tKrTillComStreamSource& source);
std::uint16_t ReadWord(tKrTillComStreamSource& source);
std::int32_t ReadDWord(tKrTillComStreamSource& source);
std::uint32_t ReadUnsigned(int count, tKrTillComStreamSource& source);
std::string ReadText(std::int32_t count, tKrTillComStreamSource& source);
void WriteByte(tKrTillComStreamSink& writer, std::uint8_t value);
void WriteWord(tKrTillComStreamSink& writer, std::uint16_t value);
void WriteDWord(tKrTillComStreamSink& writer, std::int32_t value);
void WriteText(tKrTillComStreamSink& writer, std::string_view bytes);

// Reads an identifier byte; 182 or more raises code 1 with the source as sender.
[[noreturn]] void RaiseUnknownId(tKrTillComStreamSource& source, std::uint8_t id);
inline std::uint8_t ReadId(tKrTillComStreamSource& source, std::int64_t context) {
  const std::uint8_t id = source.ReadOne(context);
  if (id > kMaxComStreamId) RaiseUnknownId(source, id);
  return id;
}

// The item of the class registered for Id, read from its payload; code 1 for an Id without class.
std::unique_ptr<tKrTillData> CreateItem(int id, tKrTillComStreamSource& source);
std::unique_ptr<tKrTillData> ReadItem(tKrTillComStreamSource& source);

// Room for one item of any class, for readers that lend each item they read for one call: the
// item lives in the slot instead of the heap, until the next Read or the slot's end.
class tItemSlot {
 public:
  static constexpr std::size_t kSize = 64;
  tItemSlot() = default;
  ~tItemSlot() { Clear(); }
  tItemSlot(const tItemSlot&) = delete;
  tItemSlot& operator=(const tItemSlot&) = delete;

  // Reads an identifier and the item of its class (as ReadItem does) into the slot.
  const tKrTillData& Read(tKrTillComStreamSource& source);
  // The same for an identifier already read.
  const tKrTillData& Read(std::uint8_t id, tKrTillComStreamSource& source);
  void Clear();
  // The item read; null before the first Read and after Clear.
  const tKrTillData* Item() const { return item_; }

 private:
  alignas(std::max_align_t) unsigned char storage_[kSize];
  tKrTillData* item_ = nullptr;
};

// The receiver of field values: each item is borrowed for the call (a receiver that keeps a value
// copies it).
class tKrTillComStreamBase : public tKrClass {
 public:
  KR_CLASS_NAME(tKrTillComStreamBase)
  virtual void WriteField(std::int32_t fieldNo, const tKrTillData& item) = 0;
  // The usual fields by their values (items/UsualValues.h): a receiver that keeps the values takes
  // them without an item; by default the item is made and lent to WriteField. A time is the
  // item's stored value.
#define JNLCONV_VALUE_CALL(Kind, Item, TypeCode, Parameter, Call, Get) virtual void Call(std::int32_t fieldNo, Parameter value);
  JNLCONV_USUAL_VALUES(JNLCONV_VALUE_CALL)
#undef JNLCONV_VALUE_CALL
};
