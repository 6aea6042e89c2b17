// Recorded writer calls.
#include "journal/RecordedCalls.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "items/KrTillComStreamData.h"

namespace {

using eCall = eRecordedCall;

// A batch's first room for calls.
constexpr std::size_t kFirstCalls = 1024;

using namespace recorded_calls;

template <typename T>
void PutValue(tRecordedCall& call, std::size_t at, const T& value, tCallBatch& batch) {
  std::byte* const to = call.Values.data() + at;
  if constexpr (std::is_same_v<T, std::string_view>) {
    const std::uint32_t place[] = {static_cast<std::uint32_t>(batch.Texts.size()), static_cast<std::uint32_t>(value.size())};
    batch.Texts.append(value);
    std::memcpy(to, place, sizeof place);
  } else if constexpr (kKeptAside<T>) {
    auto& list = std::get<std::vector<T>>(batch.Records);
    const auto index = static_cast<std::uint32_t>(list.size());
    list.push_back(value);
    std::memcpy(to, &index, sizeof index);
  } else {
    std::memcpy(to, &value, sizeof value);
  }
}

}  // namespace

// Batches

void tCallList::Reserve(std::size_t count) {
  if (count <= room_) return;
  count = std::max(count, 2 * room_);  // growing by doubling copies each call a few times at most
  auto calls = std::make_unique_for_overwrite<tRecordedCall[]>(count);
  std::copy(begin(), end(), calls.get());
  calls_ = std::move(calls);
  room_ = count;
}

void tCallBatch::Clear() {
  Calls.clear();
  Lines.clear();
  Texts.clear();
  Progress.clear();
  Items.clear();
  std::apply([](auto&... lists) { (lists.clear(), ...); }, Records);
}

// Recording

tRecordedCalls::tRecordedCalls(std::size_t maxCalls) : maxCalls_(maxCalls) {}

void tRecordedCalls::MarkLine(tRecordedCall& call) {
  const std::int64_t step = *readerLine_ - line_;
  line_ = *readerLine_;
  if (step > 0 && step < tRecordedCall::kLineAside) {
    call.LineStep = static_cast<std::uint8_t>(step);
  } else {
    call.LineStep = tRecordedCall::kLineAside;
    batch_->Lines.push_back(line_);
  }
}

bool tRecordedCalls::MakeRoom() {
  if (batch_ && batch_->Calls.size() >= handOverAt_) {  // the last calls filled it
    tCallList::FinishAdding();
    batch_ = exchange_(batch_);
  }
  if (!batch_) batch_ = exchange_(nullptr);
  const std::size_t used = batch_->Calls.size();
  if (used >= maxCalls_) complete_ = false;
  if (!complete_) return false;
  // The room counts the calls until the next hand-over or the limit, at most as many as the batch
  // holds (its storage doubles), and the storage is made for them.
  room_ = std::min({handOverAt_ - std::min(used, handOverAt_), maxCalls_ - used, std::max(kFirstCalls, used)});
  batch_->Calls.Reserve(used + room_);
  return room_ > 0;
}

template <eRecordedCall kKind, typename... tValues>
inline void tRecordedCalls::Record(const tValues&... values) {
  static_assert(kValuesSize<tValues...> <= sizeof tRecordedCall::Values);
  tRecordedCall call;
  if (!Begin(kKind, call)) return;
  [[maybe_unused]] constexpr auto offsets = kOffsets<tValues...>;
  [[maybe_unused]] std::size_t i = 0;
  (PutValue(call, offsets[i++], values, *batch_), ...);
  End(call);
}

#define JNLCONV_RECORDED_FIELD(Kind, Item, TypeCode, Parameter, Call, Get) \
  void tRecordedCalls::Call(std::int32_t fieldNo, Parameter value) { Record<eCall::Kind##Field>(fieldNo, value); }
JNLCONV_USUAL_VALUES(JNLCONV_RECORDED_FIELD)
#undef JNLCONV_RECORDED_FIELD

#define JNLCONV_RECORDED_CALL(Name, Call, Parameters, Arguments) \
  void tRecordedCalls::Call Parameters { Record<eCall::Name> Arguments; }
JNLCONV_WRITER_CALLS(JNLCONV_RECORDED_CALL)
#undef JNLCONV_RECORDED_CALL

// The usual items are kept by their values; the others as they are.
void tRecordedCalls::WriteField(std::int32_t fieldNo, const tKrTillData& item) {
  switch (item.TypeCode()) {
#define JNLCONV_RECORDED_ITEM(Kind, Item, TypeCode, Parameter, Call, Get) \
  case TypeCode: return tRecordedCalls::Call(fieldNo, static_cast<const Item&>(item).Get());
    JNLCONV_USUAL_VALUES(JNLCONV_RECORDED_ITEM)
#undef JNLCONV_RECORDED_ITEM
    default:
      tRecordedCall call;
      if (!Begin(eCall::OtherField, call)) return;
      PutValue(call, 0, fieldNo, *batch_);
      PutValue(call, sizeof fieldNo, static_cast<std::uint32_t>(batch_->Items.size()), *batch_);
      batch_->Items.push_back(item.Clone());
      End(call);
  }
}

void tRecordedCalls::SetFilePos(std::int64_t pos) {
  tKrTillFiscalStreamWriter::SetFilePos(pos);
  Record<eCall::FilePos>(pos);
}

void tRecordedCalls::RecordProgress(const std::string& text) {
  tRecordedCall call;
  if (!Begin(eCall::Progress, call)) return;
  PutValue(call, 0, static_cast<std::uint32_t>(batch_->Progress.size()), *batch_);
  batch_->Progress.push_back(text);
  End(call);
}

// In batches, the batch being filled goes over as it is and the calls become the next batch whole,
// without a copy (those of a record that follows no lines are played on the line of the call
// before them). Otherwise the calls are recorded again one by one.
void tRecordedCalls::WriteRecorded(tCallBatch& calls) {
  if (!exchange_) return tKrTillFiscalStreamWriter::WriteRecorded(calls);
  if (calls.Calls.empty()) return;
  tCallList::FinishAdding();
  if (!batch_ || !batch_->Calls.empty()) batch_ = exchange_(batch_);
  std::swap(*batch_, calls);
  room_ = 0;  // the room is counted anew at the next call
}

// Playing

void tRecordedCalls::PlayTo(tKrTillFiscalStreamWriter& writer) {
  struct tEmptied {
    tRecordedCalls& Calls;
    ~tEmptied() { Calls.Clear(); }
  } emptied{*this};
  if (batch_) writer.WriteRecorded(*batch_);
}

void tRecordedCalls::Clear() {
  if (batch_) batch_->Clear();
  complete_ = true;
  room_ = 0;
  line_ = 0;  // the calls recorded next are played from line 0
}

void tRecordedCalls::HandOverEvery(std::size_t calls, tExchange exchange) {
  handOverAt_ = calls;
  exchange_ = std::move(exchange);
  batch_ = nullptr;
  room_ = 0;
}

tCallBatch* tRecordedCalls::Release() {
  tCallList::FinishAdding();
  if (!batch_) batch_ = exchange_(nullptr);
  room_ = 0;
  return std::exchange(batch_, nullptr);
}
