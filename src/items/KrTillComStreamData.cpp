// The registry that maps identifiers to item classes, the item slot, and the writers' field calls;
// the item classes themselves are in KrTillData*.cpp by family.
#include "items/KrTillComStreamData.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/KrStr.h"

namespace {

template <typename T>
std::unique_ptr<tKrTillData> Create(std::uint8_t id, tKrTillComStreamSource& source) {
  return std::make_unique<T>(id, source);
}

template <typename T>
tKrTillData* Place(void* at, std::uint8_t id, tKrTillComStreamSource& source) {
  // A class that outgrows the slot's storage or needs stricter alignment stops the build here
  // instead of overrunning the slot at run time.
  static_assert(sizeof(T) <= tItemSlot::kSize && alignof(T) <= alignof(std::max_align_t));
  // Built in storage the slot already has, so the item is ended by the destructor call in
  // tItemSlot::Clear and must never be deleted.
  return new (at) T(id, source);
}

// How the item of an identifier is made: on the heap, or in place in a slot.
struct tFactory {
  // Both pointers stay null for an identifier that no class claims. Register sets them together,
  // so FactoryOf tests only this one.
  std::unique_ptr<tKrTillData> (*Create)(std::uint8_t, tKrTillComStreamSource&) = nullptr;
  tKrTillData* (*Place)(void*, std::uint8_t, tKrTillComStreamSource&) = nullptr;
};

// Claims for T each table entry whose identifier is in T::kIds; for tKrTillDataInt these are 1 to
// 21. An overlapping set would silently replace the entries of an earlier call.
template <typename T>
constexpr void Register(std::array<tFactory, kMaxComStreamId + 1>& table) {
  for (int id = 0; id <= kMaxComStreamId; ++id) {
    if (T::kIds.Has(id)) table[static_cast<std::size_t>(id)] = {&Create<T>, &Place<T>};
  }
}

// Filled when the program is built; the identifier sets do not overlap.
constexpr std::array<tFactory, kMaxComStreamId + 1> kRegistry = [] {
  // A new item class needs its own Register call here, or its identifiers raise as unknown.
  std::array<tFactory, kMaxComStreamId + 1> t{};
  Register<tKrTillDataNone>(t);
  Register<tKrTillDataInt>(t);
  Register<tKrTillDataAddRec>(t);
  Register<tKrTillDataBcd>(t);
  Register<tKrTillDataBcdFix>(t);
  Register<tKrTillDataBitset>(t);
  Register<tKrTillDataBinary>(t);
  Register<tKrTillDataHex>(t);
  Register<tKrTillDataStr>(t);
  Register<tKrTillDataStrAI>(t);
  Register<tKrTillDataTouch>(t);
  Register<tKrTillDataTime>(t);
  Register<tKrTillDataDate>(t);
  Register<tKrTillDataMulti>(t);
  return t;
}();

}  // namespace

namespace {

[[noreturn]] void RaiseNoClass(int id) {
  throw EKrTillComStream(nullptr, kComStreamUnknownId, "Unknown ComStreamID " + IntToText(id, false));
}

inline const tFactory& FactoryOf(int id) {
  // The range tests must come before the table access, since CreateItem passes any int. The last
  // test catches identifiers within the range that have no class.
  if (id < 0 || id > kMaxComStreamId || !kRegistry[static_cast<std::size_t>(id)].Create) RaiseNoClass(id);
  return kRegistry[static_cast<std::size_t>(id)];
}

}  // namespace

std::unique_ptr<tKrTillData> CreateItem(int id, tKrTillComStreamSource& source) {
  return FactoryOf(id).Create(static_cast<std::uint8_t>(id), source);
}

// Ends the previous item first, so references to it are no longer valid. If the identifier is
// unknown or the item's constructor raises, item_ is still null and the slot is simply empty.
const tKrTillData& tItemSlot::Read(tKrTillComStreamSource& source) {
  Clear();
  const std::uint8_t id = ReadId(source, kItemReadContext);
  item_ = FactoryOf(id).Place(storage_, id, source);
  return *item_;
}

// For callers that have already taken the identifier from the source; reading goes on with the
// payload.
const tKrTillData& tItemSlot::Read(std::uint8_t id, tKrTillComStreamSource& source) {
  Clear();
  item_ = FactoryOf(id).Place(storage_, id, source);
  return *item_;
}

void tItemSlot::Clear() {
  if (item_) std::exchange(item_, nullptr)->~tKrTillData();
}

// A value call without a receiver of its own makes the item and lends it to WriteField.
#define JNLCONV_VALUE_CALL(Kind, Item, TypeCode, Parameter, Call, Get) \
  void tKrTillComStreamBase::Call(std::int32_t fieldNo, Parameter value) { WriteField(fieldNo, UsualItem<Item>(value)); }
JNLCONV_USUAL_VALUES(JNLCONV_VALUE_CALL)
#undef JNLCONV_VALUE_CALL

void AddTimeField(tKrTillComStreamBase& writer, std::int32_t fieldNo, tKrDateTime value) {
  writer.WriteTimeField(fieldNo, tKrTillDataTime::RawValue(value));
}

// Builds the item here and calls WriteField directly, where the other field sinks go through a
// typed call of the writer.
void AddBinaryField(tKrTillComStreamBase& writer, std::int32_t fieldNo, const void* bytes, std::int32_t count) {
  writer.WriteField(fieldNo, tKrTillDataBinary(bytes, count));
}
