// The item of several parts: Multi.
#include "items/KrTillDataMulti.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/KrStr.h"
#include "items/ItemValues.h"

// Multi

// A part is read into its slot, or made elsewhere and taken over.
struct tKrTillDataMulti::tPart {
  tItemSlot Slot;
  std::unique_ptr<tKrTillData> Taken;
  const tKrTillData& Item() const { return Taken ? *Taken : *Slot.Item(); }
};

struct tKrTillDataMulti::tPartBlock {
  static constexpr std::int32_t kParts = 4;
  std::array<tPart, kParts> Parts;
  std::unique_ptr<tPartBlock> Next;
};

tKrTillDataMulti::tKrTillDataMulti() : tKrTillData(kTypeMulti) {}

tKrTillDataMulti::~tKrTillDataMulti() = default;

tKrTillDataMulti::tKrTillDataMulti(std::unique_ptr<tKrTillData> first, std::unique_ptr<tKrTillData> second) : tKrTillData(kTypeMulti) {
  if (!first || !second || first->TypeCode() == kTypeMulti) {  // only Multi items carry that code
    throw EKrParam(this, "invalid items");
  }
  AddPart().Taken = std::move(first);
  if (second->TypeCode() != kTypeMulti) {
    AddPart().Taken = std::move(second);
    return;
  }
  const auto& more = static_cast<const tKrTillDataMulti&>(*second);
  for (std::int32_t i = 0; i < more.count_; ++i) AddPart().Taken = more.Part(i).Clone();
}

// A chain read from a stream is limited in length, so that hostile input cannot nest it without
// end; the depth is counted by the source the chain is read from, one level per link, and read
// in a loop. A Multi where a first part belongs is read whole, with the part after it, and then
// refused.
tKrTillDataMulti::tKrTillDataMulti(std::uint8_t id, tKrTillComStreamSource& source) : tKrTillData(kTypeMulti) {
  struct tRestored {
    int& Depth;
    const int Saved;
    ~tRestored() { Depth = Saved; }
  } restored{source.NestingDepth(), source.NestingDepth()};
  CheckId(kIds, id);
  for (;;) {
    if (++restored.Depth > kMaxStreamDepth) throw EKrTillComStream(this, kComStreamInvalidId, "Multi nested too deeply");
    const std::uint8_t firstId = ReadId(source, kItemReadContext);
    if (kIds.Has(firstId)) {
      CreateItem(firstId, source);
      ReadItem(source);
      throw EKrParam(this, "invalid items");
    }
    AddPart().Slot.Read(firstId, source);
    const std::uint8_t nextId = ReadId(source, kItemReadContext);
    if (!kIds.Has(nextId)) {
      AddPart().Slot.Read(nextId, source);
      return;
    }
  }
}

tKrTillDataMulti::tPart& tKrTillDataMulti::AddPart() {
  const std::int32_t at = count_ % tPartBlock::kParts;
  if (at == 0) {
    auto block = std::make_unique<tPartBlock>();
    tPartBlock* const added = block.get();
    (lastBlock_ ? lastBlock_->Next : parts_) = std::move(block);
    lastBlock_ = added;
  }
  ++count_;
  return lastBlock_->Parts[static_cast<std::size_t>(at)];
}

const tKrTillData& tKrTillDataMulti::Part(std::int32_t i) const {
  const tPartBlock* block = parts_.get();
  for (std::int32_t n = i / tPartBlock::kParts; n > 0; --n) block = block->Next.get();
  return block->Parts[static_cast<std::size_t>(i % tPartBlock::kParts)].Item();
}

std::unique_ptr<tKrTillData> tKrTillDataMulti::Clone() const {
  std::unique_ptr<tKrTillDataMulti> copy(new tKrTillDataMulti());
  for (std::int32_t i = 0; i < count_; ++i) copy->AddPart().Taken = Part(i).Clone();
  return copy;
}

// Each link of the chain: the Multi identifier and a part; the last part stands alone.
void tKrTillDataMulti::WriteToStream(tKrTillComStreamSink& writer) const {
  for (std::int32_t i = 0; i < count_; ++i) {
    if (i < count_ - 1) WriteByte(writer, 103);
    Part(i).WriteToStream(writer);
  }
}

std::string tKrTillDataMulti::AsText() const {
  std::string text = Part(0).AsText();
  for (std::int32_t i = 1; i < count_; ++i) text += "/" + Part(i).AsText();
  return text;
}

std::string tKrTillDataMulti::AsRegionalText(const platform::tRegionalSettings& rs) const {
  std::string text = Part(0).AsRegionalText(rs);
  for (std::int32_t i = 1; i < count_; ++i) text += "/" + Part(i).AsRegionalText(rs);
  return text;
}

// Link by link: the parts first, then the rest; a last part against a further link (a single
// item against a Multi) compares as items of different classes.
std::uint8_t tKrTillDataMulti::Compare(const tKrTillData* other) const {
  if (!SameClass(this, other)) return kCompareNone;
  const auto* theirs = static_cast<const tKrTillDataMulti*>(other);
  for (std::int32_t i = 0;; ++i) {
    const bool mineLast = i == count_ - 1, theirsLast = i == theirs->count_ - 1;
    if (mineLast != theirsLast) return kCompareNone;
    const std::uint8_t result = Part(i).Compare(&theirs->Part(i));
    if (mineLast || result != kCompareEqual) return result;
  }
}

std::pair<const tKrTillData*, std::int32_t> tKrTillDataMulti::PartOf(std::int32_t index) const {
  if (index <= 1) return {&Part(0), index};
  const std::int32_t part = std::min(index - 1, count_ - 1);
  return {&Part(part), index - part};
}

void tKrTillDataMulti::CheckIndex(std::int32_t index) const {
  if (index < 1) return tKrTillData::CheckIndex(index);
  auto [part, inner] = PartOf(index);
  part->CheckIndex(inner);
}

bool tKrTillDataMulti::IsEmpty(std::int32_t index) const {
  if (index != 0) {
    auto [part, inner] = PartOf(index);
    return part->IsEmpty(inner);
  }
  for (std::int32_t i = 0; i < count_; ++i) {
    if (!Part(i).IsEmpty(0)) return false;
  }
  return true;
}

// Every value question goes to the part that holds the value.
#define KR_MULTI_FORWARD(type, name)                      \
  type tKrTillDataMulti::name(std::int32_t index) const { \
    auto [part, inner] = PartOf(index);                   \
    return part->name(inner);                             \
  }
KR_MULTI_FORWARD(std::uint8_t, TypeAt)
KR_MULTI_FORWARD(std::int32_t, GetInt)
KR_MULTI_FORWARD(tKrBcd, GetBcd)
KR_MULTI_FORWARD(tKrBcdFix, GetBcdFix)
KR_MULTI_FORWARD(std::unique_ptr<tKrBitsetMem>, GetBitset)
KR_MULTI_FORWARD(std::string, GetText)
KR_MULTI_FORWARD(tKrTouch, GetTouch)
KR_MULTI_FORWARD(tKrDateTime, GetDateTime)
KR_MULTI_FORWARD(std::int64_t, GetTimeSeconds)
KR_MULTI_FORWARD(tKrDateTime, GetDate)
KR_MULTI_FORWARD(std::string, GetBinary)
KR_MULTI_FORWARD(std::string, GetHex)
#undef KR_MULTI_FORWARD
