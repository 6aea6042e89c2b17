// Writer calls kept to be made again later, in the same order. Each call is a plain record: its
// kind, the input line it came from, its field number and its plain values; texts, progress
// reports, items of the rarer classes and the larger records are kept beside the calls in the same
// batch. The reader's thread hands its calls over in such batches (the relay), and an ASCII
// internal block waits in one until it was read whole. The calls are those of the writer's list
// (journal/KrTillFiscalStreamWriter.h) and the usual values (items/UsualValues.h): a call added
// there is recorded and made again here without further code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "foundation/Accelerated.h"
#include "journal/FiscalDataSource.h"
#include "journal/KrTillFiscalStreamWriter.h"

#if JNLCONV_VECTOR
#include <emmintrin.h>
#endif

enum class eRecordedCall : std::uint8_t {
#define JNLCONV_RECORDED_CALL(Name, Call, Parameters, Arguments) Name,
  JNLCONV_WRITER_CALLS(JNLCONV_RECORDED_CALL)
#undef JNLCONV_RECORDED_CALL
#define JNLCONV_RECORDED_FIELD(Kind, Item, TypeCode, Parameter, Call, Get) Kind##Field,
      JNLCONV_USUAL_VALUES(JNLCONV_RECORDED_FIELD)
#undef JNLCONV_RECORDED_FIELD
          FilePos,
  OtherField,  // an item of a rarer class, kept as it is
  Progress,    // a progress report of the reader, made again in its place among the calls
};

// One recorded call, in 16 bytes: batches cross from one processor core to the other, and the
// fewer bytes they take, the less the two threads wait for each other's caches.
struct alignas(16) tRecordedCall {
  eRecordedCall Kind;
  // The input lines since the call before: 0 on the same line (always, when no line is followed);
  // kLineAside: the call's line is the next one in the batch's list of lines.
  std::uint8_t LineStep;
  // The call's values one after the other (a field's number first): the plain ones as they are, a
  // text as its place and length in the batch's texts, anything else as its index in the list
  // that keeps it.
  std::array<std::byte, 14> Values;

  static constexpr std::uint8_t kLineAside = 255;
};
static_assert(sizeof(tRecordedCall) == 16);

namespace recorded_calls {

// How a value of a call is kept: a plain one that fits in the call's values, a text as its place
// and length in the batch's texts, anything else in the batch's list of its kind (by index).
template <typename T>
constexpr bool kKeptAside = !std::is_trivially_copyable_v<T> || sizeof(T) > sizeof tRecordedCall::Values;
template <typename T>
constexpr std::size_t kKeptSize = std::is_same_v<T, std::string_view> ? 2 * sizeof(std::uint32_t)
                                  : kKeptAside<T>                     ? sizeof(std::uint32_t)
                                                                      : sizeof(T);
// Where each value of a call stands among its values.
template <typename... tValues>
constexpr std::array<std::size_t, sizeof...(tValues)> kOffsets = [] {
  std::array<std::size_t, sizeof...(tValues)> offsets{};
  [[maybe_unused]] std::size_t at = 0, i = 0;
  ((offsets[i++] = at, at += kKeptSize<tValues>), ...);
  return offsets;
}();
template <typename... tValues>
constexpr std::size_t kValuesSize = (kKeptSize<tValues> + ... + 0);

}  // namespace recorded_calls

// Recorded calls in their order. Room is made for calls before they are added, so that adding
// one is a store.
class tCallList {
 public:
  const tRecordedCall* begin() const { return calls_.get(); }
  const tRecordedCall* end() const { return calls_.get() + size_; }
  tRecordedCall* begin() { return calls_.get(); }
  tRecordedCall* end() { return calls_.get() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  // Room for Count calls in all, keeping those there are.
  void Reserve(std::size_t count);
  // A new call at the end, within the room made. Where the processor can, it is stored past the
  // caches: the list is read on the other core, which holds the lines of the calls it read
  // before, and an ordinary store would first fetch each line from there.
  void Add(const tRecordedCall& call) {
    tRecordedCall& at = calls_[size_++];
#if JNLCONV_VECTOR
    _mm_stream_si128(reinterpret_cast<__m128i*>(&at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(&call)));
#else
    at = call;
#endif
  }
  // The calls added so far are in memory for another thread once it is handed the list (after
  // this, by a lock or an atomic): stores past the caches are not ordered by those alone.
  static void FinishAdding() {
#if JNLCONV_VECTOR
    _mm_sfence();
#endif
  }

 private:
  std::unique_ptr<tRecordedCall[]> calls_;
  std::size_t size_ = 0;
  std::size_t room_ = 0;
};

// Calls recorded one after the other, with what they keep beside them.
struct tCallBatch {
  tCallList Calls;
  std::vector<std::int64_t> Lines;                  // the lines of calls too far from the call before
  std::string Texts;                                // the texts of the text fields, one after the other
  std::vector<std::string> Progress;                // the progress reports
  std::vector<std::unique_ptr<tKrTillData>> Items;  // the fields of the rarer item classes
  // The larger records the calls take, a list for each kind of record.
  std::tuple<std::vector<tFiscalFileHeaderRec>, std::vector<tFiscalStreamHeaderRec>, std::vector<tFiscalBlockInfoRec>,
             std::vector<tFiscalEntryHeaderRec>>
      Records;

  void Clear();
  // Makes the calls on Target in their order; Progress receives the progress reports and Line
  // follows the input line each call came from, so that a failure can name it.
  void Play(tKrTillFiscalStreamWriter& target, const tProgressCallback& progress, std::int64_t& line) const;
};

class tRecordedCalls final : public tKrTillFiscalStreamWriter {
 public:
  KR_CLASS_NAME(tRecordedCalls)

  // At most MaxCalls calls are kept; beyond them calls are dropped and the record is incomplete.
  explicit tRecordedCalls(std::size_t maxCalls = std::numeric_limits<std::size_t>::max());

  void WriteField(std::int32_t fieldNo, const tKrTillData& item) override;
#define JNLCONV_VALUE_CALL(Kind, Item, TypeCode, Parameter, Call, Get) void Call(std::int32_t fieldNo, Parameter value) override;
  JNLCONV_USUAL_VALUES(JNLCONV_VALUE_CALL)
#undef JNLCONV_VALUE_CALL
  void SetFilePos(std::int64_t pos) override;
  JNLCONV_WRITER_CALLS(JNLCONV_WRITER_CALL_OVERRIDE)
  // Calls recorded elsewhere: in batches they become a batch of their own, whole; otherwise they
  // are recorded again.
  void WriteRecorded(tCallBatch& calls) override;
  void RecordProgress(const std::string& text);

  // False once a call came beyond MaxCalls: the calls kept are then not all.
  bool Complete() const { return complete_; }
  // Makes every call kept on Writer in their order and empties the record, also when Writer
  // fails.
  void PlayTo(tKrTillFiscalStreamWriter& writer);
  // Drops the calls kept; the record is complete again.
  void Clear();

  // Batches, for the relay: the calls go into a batch that Exchange gives; once it holds Calls
  // calls, the next call first hands it to Exchange, which gives the next one (Exchange(nullptr)
  // asks for the first). The record keeps no batch of its own then.
  using tExchange = std::function<tCallBatch*(tCallBatch* full)>;
  void HandOverEvery(std::size_t calls, tExchange exchange);
  // The batch being filled, given away (one is asked for when there is none); the next call asks
  // for a new one.
  tCallBatch* Release();
  // The input line is read from Line at each call and kept with it (none: no lines).
  void FollowLine(const std::int64_t* line) { readerLine_ = line; }

 private:
  // Begins a new call in Call, which End then adds; false when the call is dropped. Every call
  // begins here: inlined into each of them, the usual way is a few instructions.
  bool Begin(eRecordedCall kind, tRecordedCall& call) {
    if (room_ == 0 && !MakeRoom()) [[unlikely]]
      return false;
    --room_;
    call.Kind = kind;
    call.LineStep = 0;
    if (readerLine_ && *readerLine_ != line_) MarkLine(call);
    return true;
  }
  void End(const tRecordedCall& call) { batch_->Calls.Add(call); }
  // Gives Call the step from the line of the call before to the reader's.
  void MarkLine(tRecordedCall& call);
  // Begin when the batch has no room left: hands a full batch over, gets one, or drops the call.
  bool MakeRoom();
  // Records a call of Kind with its values (a field's number first).
  template <eRecordedCall kKind, typename... tValues>
  void Record(const tValues&... values);

  tCallBatch own_;
  tCallBatch* batch_ = &own_;
  std::size_t room_ = 0;  // calls that the batch takes before MakeRoom is asked
  std::size_t maxCalls_;
  std::size_t handOverAt_ = std::numeric_limits<std::size_t>::max();
  tExchange exchange_;
  bool complete_ = true;
  const std::int64_t* readerLine_ = nullptr;
  std::int64_t line_ = 0;  // the line of the last call recorded
};
