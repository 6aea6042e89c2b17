// Recorded calls made again on a writer. tCallPlayer<tTarget> makes each call of a batch as a call
// of class tTarget: through the writer interface for tKrTillFiscalStreamWriter (CallPlayer.cpp), and
// straight to its own code for a writer of a final class that plays its batches so (the bridge to
// the evaluation).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "items/KrTillComStreamData.h"
#include "journal/RecordedCalls.h"

namespace recorded_calls {

using eCall = eRecordedCall;

// A value of a call, kept as RecordedCalls.cpp kept it.
template <typename T>
decltype(auto) GetValue(const tRecordedCall& call, std::size_t at, const tCallBatch& batch) {
  const std::byte* const from = call.Values.data() + at;
  if constexpr (std::is_same_v<T, std::string_view>) {
    std::uint32_t place[2];
    std::memcpy(place, from, sizeof place);
    return std::string_view(batch.Texts).substr(place[0], place[1]);
  } else if constexpr (kKeptAside<T>) {
    std::uint32_t index;
    std::memcpy(&index, from, sizeof index);
    return static_cast<const T&>(std::get<std::vector<T>>(batch.Records)[index]);
  } else {
    T value;
    std::memcpy(&value, from, sizeof value);
    return value;
  }
}

// The values of a call as its writer call takes them.
template <typename tMethod>
struct tParametersOf;
template <typename tClass, typename... tParameters>
struct tParametersOf<void (tClass::*)(tParameters...)> {
  using Types = std::tuple<std::remove_cvref_t<tParameters>...>;
};

template <typename tMake, typename... tValues>
void PlayValues(const tRecordedCall& call, const tCallBatch& batch, const tMake& make, std::tuple<tValues...>*) {
  [[maybe_unused]] constexpr auto offsets = kOffsets<tValues...>;
  [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) { make(GetValue<tValues>(call, offsets[kIndex], batch)...); }
  (std::index_sequence_for<tValues...>{});
}

// The call of writer method tMethod: Make receives its values as the method takes them.
template <typename tMethod, typename tMake>
void PlayCall(const tRecordedCall& call, const tCallBatch& batch, const tMake& make) {
  PlayValues(call, batch, make, static_cast<typename tParametersOf<tMethod>::Types*>(nullptr));
}

// A usual field made again as the item its value came from; a text goes into Text, one item lent
// for every text field of the batch.
template <typename tItem, typename tValue, typename tTarget>
void PlayField(const tRecordedCall& call, const tCallBatch& batch, tTarget& target, tKrTillDataStr& text) {
  const auto value = GetValue<tValue>(call, kOffsets<std::int32_t, tValue>[1], batch);
  if constexpr (std::is_same_v<tItem, tKrTillDataStr>) {
    text.AssignText(value);
    target.WriteField(GetValue<std::int32_t>(call, 0, batch), text);
  } else {
    target.WriteField(GetValue<std::int32_t>(call, 0, batch), UsualItem<tItem>(value));
  }
}

}  // namespace recorded_calls

// Makes the calls of a batch on a writer of class tTarget, in their order; Progress receives the
// progress reports and Line follows the input line each call came from, so that a failure can
// name it.
template <typename tTarget>
struct tCallPlayer {
  static void Play(const tCallBatch& batch, tTarget& target, const tProgressCallback& progress, std::int64_t& line) {
    using namespace recorded_calls;
    tKrTillDataStr text{std::string()};
    std::size_t lines = 0;
    for (const tRecordedCall& call : batch.Calls) {
      line = call.LineStep == tRecordedCall::kLineAside ? batch.Lines[lines++] : line + call.LineStep;
      switch (call.Kind) {
#define JNLCONV_PLAYED_CALL(Name, Call, Parameters, Arguments)                                                                 \
  case eCall::Name:                                                                                                            \
    PlayCall<decltype(&tKrTillFiscalStreamWriter::Call)>(call, batch, [&](const auto&... values) { target.Call(values...); }); \
    break;
        JNLCONV_WRITER_CALLS(JNLCONV_PLAYED_CALL)
#undef JNLCONV_PLAYED_CALL
#define JNLCONV_PLAYED_FIELD(Kind, Item, TypeCode, Parameter, Call, Get) \
  case eCall::Kind##Field: PlayField<Item, std::remove_cvref_t<Parameter>>(call, batch, target, text); break;
        JNLCONV_USUAL_VALUES(JNLCONV_PLAYED_FIELD)
#undef JNLCONV_PLAYED_FIELD
        case eCall::FilePos: target.SetFilePos(GetValue<std::int64_t>(call, 0, batch)); break;
        case eCall::OtherField:
          target.WriteField(GetValue<std::int32_t>(call, 0, batch),
                            *batch.Items[GetValue<std::uint32_t>(call, sizeof(std::int32_t), batch)]);
          break;
        case eCall::Progress:
          if (progress) progress(batch.Progress[GetValue<std::uint32_t>(call, 0, batch)]);
          break;
      }
    }
  }
};
