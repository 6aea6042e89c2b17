// Recorded writer calls.
#include "journal/RecordedCalls.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "items/KrTillComStreamData.h"

enum class eRecordedCall : std::uint8_t {
  Line,  // the calls that follow come from this line (when the reader moved to another than the next)
  Progress,
  FilePos,
  FileHeader,
  StreamHeader,
  Version,
  BlockInfo,
  EntryHeader,
  EndOfEntry,
  Link,
  Command,
  IntField,
  BcdField,
  BcdFixField,
  TextField,
  TimeField,
  OtherField,  // an item of a rarer class, kept as it is
};

namespace {

using eCall = eRecordedCall;

// Marks a call that came from the line after the one of the call before.
constexpr std::uint8_t kNextLine = 0x80;
// Room for a call's values apart from its texts.
constexpr std::size_t kCallBytes = 64;
// The first room of a store, and how far ahead of the writing its bytes are asked for.
constexpr std::size_t kFirstRoom = 32 * 1024;
constexpr std::size_t kPrefetchBytes = 512;

// The bytes are read back soon, often by another core: asking for their cache lines early, to be
// written, keeps the writer from waiting on each of them. (GCC asks only to read unless the
// target architecture is named; PREFETCHW is a hint that older processors take for no operation.)
inline void PrefetchForWriting(const char* address) {
#if defined(__x86_64__) && defined(__GNUC__)
  asm volatile("prefetchw %0" : : "m"(*address));
#else
  __builtin_prefetch(address, 1);
#endif
}

// Reads the values of recorded calls back in the order they were put.
class tBytesIn {
 public:
  tBytesIn(const char* bytes, std::size_t count) : p_(bytes), end_(bytes + count) {}
  bool AtEnd() const { return p_ == end_; }
  template <typename T>
  T Get() {
    T value;
    std::memcpy(&value, p_, sizeof value);
    p_ += sizeof value;
    return value;
  }
  std::string_view Text() {
    const auto length = Get<std::uint32_t>();
    const std::string_view text(p_, length);
    p_ += length;
    return text;
  }

 private:
  const char* p_;
  const char* end_;
};

// A field whose item is made again, on the stack, from its recorded value.
template <typename tItem, typename tValue>
void PlayField(tBytesIn& in, tKrTillFiscalStreamWriter& target) {
  const auto fieldNo = in.Get<std::int32_t>();
  target.WriteField(fieldNo, tItem(in.Get<tValue>()));
}

template <typename T>
void MoveAppend(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

void tCallStore::Clear() {
  Used = 0;
  Calls = 0;
  Items.clear();
  FileHeaders.clear();
  StreamHeaders.clear();
  BlockInfos.clear();
  Texts.clear();
}

// Recording

void tRecordedCalls::Reserve(std::size_t count) {
  std::string& bytes = store_->Bytes;
  if (store_->Used + count > bytes.size()) bytes.resize(std::max(kFirstRoom + kCallBytes, store_->Used + count) * 2);
}

namespace {

// Values are written through a cursor kept in a register: the bytes written are chars, which the
// compiler must otherwise assume to overwrite the store's own fields after each value.
template <typename T>
inline char* PutAt(char* at, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(at, &value, sizeof value);
  return at + sizeof value;
}

}  // namespace

char* tRecordedCalls::MarkLine(char* at, bool& next) {
  next = false;
  if (!readerLine_) return at;
  const std::int64_t line = *readerLine_;
  next = line == lineNumber_ + 1;
  if (!next && line != lineNumber_) at = PutAt(PutAt(at, eCall::Line), line);
  lineNumber_ = line;
  return at;
}

// The recording of a call is small and runs for every call: it is inlined into each writer call.
#define JNLCONV_INLINE inline __attribute__((always_inline))

// Every call starts with its kind, marked when it comes from the next line, or preceded by the
// reader's line when that moved otherwise. Answers where the call's values go; null when the call
// is dropped. The usual call (the cursor below its limit) takes the short way.
JNLCONV_INLINE char* tRecordedCalls::Begin(eCall call) {
  if (at_ >= limit_) [[unlikely]]
    return BeginSlowly(call);
  return PutKind(call);
}

JNLCONV_INLINE char* tRecordedCalls::PutKind(eCall call) {
  PrefetchForWriting(std::min(at_ + kPrefetchBytes, store_->Bytes.data() + store_->Bytes.size() - 1));
  bool next;
  char* at = MarkLine(at_, next);
  return PutAt(at, static_cast<std::uint8_t>(static_cast<std::uint8_t>(call) | (next ? kNextLine : 0)));
}

char* tRecordedCalls::BeginSlowly(eCall call) {
  Sync();
  if (store_ && store_->Used >= fullAt_) StoreFull();  // the last call filled it
  if (!store_) StoreNeeded();
  if (store_->Calls >= maxCalls_) complete_ = false;
  if (complete_) Reserve(kCallBytes);
  Aim();
  return complete_ ? PutKind(call) : nullptr;
}

void tRecordedCalls::Sync() {
  if (!store_ || !at_) return;
  store_->Used = static_cast<std::size_t>(at_ - store_->Bytes.data());
  store_->Calls += calls_;
  calls_ = 0;
}

void tRecordedCalls::Aim() {
  calls_ = 0;
  if (!store_) {
    at_ = limit_ = nullptr;
    return;
  }
  char* const data = store_->Bytes.data();
  const std::size_t used = store_->Used;
  std::size_t limit = used;  // a dropped or handed-over record takes the slow way
  if (complete_ && store_->Calls < maxCalls_ && used < fullAt_ && store_->Bytes.size() >= used + kCallBytes) {
    limit = std::min(store_->Bytes.size() - kCallBytes + 1, fullAt_);
    // Every call takes at least one byte, so the calls left cannot pass the limit unseen.
    limit = used + std::min(limit - used, maxCalls_ - store_->Calls);
  }
  at_ = data + used;
  limit_ = data + limit;
}

void tRecordedCalls::Direct(tCallStore* store) {
  Sync();
  store_ = store;
  Aim();
}

void tRecordedCalls::End(char* at) {
  at_ = at;
  ++calls_;
}

template <typename... tValues>
JNLCONV_INLINE void tRecordedCalls::Record(eCall call, const tValues&... values) {
  char* at = Begin(call);
  if (!at) return;
  ((at = PutAt(at, values)), ...);
  End(at);
}

template <typename T>
JNLCONV_INLINE void tRecordedCalls::RecordIn(eCall call, std::vector<T> tCallStore::*list, const T& value) {
  char* const at = Begin(call);
  if (!at) return;
  (store_->*list).push_back(value);
  End(at);
}

void tRecordedCalls::WriteIntField(std::int32_t fieldNo, std::int32_t value) { Record(eCall::IntField, fieldNo, value); }

void tRecordedCalls::WriteBcdField(std::int32_t fieldNo, const tKrBcd& value) { Record(eCall::BcdField, fieldNo, value); }

void tRecordedCalls::WriteBcdFixField(std::int32_t fieldNo, const tKrBcdFix& value) { Record(eCall::BcdFixField, fieldNo, value); }

void tRecordedCalls::WriteTimeField(std::int32_t fieldNo, std::int32_t storedValue) { Record(eCall::TimeField, fieldNo, storedValue); }

void tRecordedCalls::WriteTextField(std::int32_t fieldNo, std::string_view text) {
  char* at = Begin(eCall::TextField);
  if (!at) return;
  at = PutAt(at, fieldNo);
  const std::size_t size = sizeof(std::uint32_t) + text.size();
  if (static_cast<std::size_t>(store_->Bytes.data() + store_->Bytes.size() - at) < size + kCallBytes) {
    at_ = at;  // the call so far stays; the store grows behind it
    Sync();
    Reserve(size + kCallBytes);
    Aim();
    at = at_;
  }
  at = PutAt(at, static_cast<std::uint32_t>(text.size()));
  if (!text.empty()) std::memcpy(at, text.data(), text.size());  // an empty view may have no bytes at all
  End(at + text.size());
}

void tRecordedCalls::WriteField(std::int32_t fieldNo, const tKrTillData& item) {
  switch (item.TypeCode()) {
    case kTypeInt: return tRecordedCalls::WriteIntField(fieldNo, static_cast<const tKrTillDataInt&>(item).Value());
    case kTypeBcd: return tRecordedCalls::WriteBcdField(fieldNo, static_cast<const tKrTillDataBcd&>(item).Value());
    case kTypeBcdFix: return tRecordedCalls::WriteBcdFixField(fieldNo, static_cast<const tKrTillDataBcdFix&>(item).Value());
    case kTypeTime: return tRecordedCalls::WriteTimeField(fieldNo, static_cast<const tKrTillDataTime&>(item).Value());
    case kTypeStr: return tRecordedCalls::WriteTextField(fieldNo, static_cast<const tKrTillDataStr&>(item).Text());
    default:
      char* const at = Begin(eCall::OtherField);
      if (!at) return;
      store_->Items.push_back(item.Clone());
      return End(PutAt(at, fieldNo));
  }
}

void tRecordedCalls::SetFilePos(std::int64_t pos) {
  tKrTillFiscalStreamWriter::SetFilePos(pos);
  Record(eCall::FilePos, pos);
}

void tRecordedCalls::WriteFileHeader(const tFiscalFileHeaderRec& header) { RecordIn(eCall::FileHeader, &tCallStore::FileHeaders, header); }

void tRecordedCalls::WriteStreamHeader(const tFiscalStreamHeaderRec& header) {
  RecordIn(eCall::StreamHeader, &tCallStore::StreamHeaders, header);
}

void tRecordedCalls::WriteVersion(std::int32_t kind, std::int32_t value) { Record(eCall::Version, kind, value); }

void tRecordedCalls::WriteBlockInfo(const tFiscalBlockInfoRec& info) { RecordIn(eCall::BlockInfo, &tCallStore::BlockInfos, info); }

void tRecordedCalls::WriteEntryHeader(const tFiscalEntryHeaderRec& header) { Record(eCall::EntryHeader, header); }

void tRecordedCalls::WriteEndOfEntry() { Record(eCall::EndOfEntry); }

void tRecordedCalls::WriteLink(std::int32_t distance) { Record(eCall::Link, distance); }

void tRecordedCalls::WriteCommand(std::int32_t code, std::int32_t level) { Record(eCall::Command, code, level); }

void tRecordedCalls::RecordProgress(const std::string& text) { RecordIn(eCall::Progress, &tCallStore::Texts, text); }

void tRecordedCalls::Take(tCallStore& other) {
  Sync();
  if (!store_) StoreNeeded();
  Reserve(other.Used + kCallBytes);
  // The calls taken over carry no lines of their own: they come from the current one.
  bool next;
  char* const at = MarkLine(store_->Bytes.data() + store_->Used, next);
  std::memcpy(at, other.Bytes.data(), other.Used);
  store_->Used = static_cast<std::size_t>(at + other.Used - store_->Bytes.data());
  store_->Calls += other.Calls;
  MoveAppend(store_->Items, other.Items);
  MoveAppend(store_->FileHeaders, other.FileHeaders);
  MoveAppend(store_->StreamHeaders, other.StreamHeaders);
  MoveAppend(store_->BlockInfos, other.BlockInfos);
  MoveAppend(store_->Texts, other.Texts);
  other.Clear();
  Aim();
  if (store_->Used >= fullAt_) StoreFull();
}

// Playing

void tRecordedCalls::PlayTo(tKrTillFiscalStreamWriter& writer) {
  struct tEmptied {
    tRecordedCalls& Calls;
    ~tEmptied() { Calls.Clear(); }
  } emptied{*this};
  Sync();
  if (auto* record = dynamic_cast<tRecordedCalls*>(&writer)) return record->Take(*store_);
  std::int64_t line = 0;
  Play(*store_, writer, {}, line);
}

void tRecordedCalls::Clear() {
  if (store_) store_->Clear();
  complete_ = true;
  Aim();
}

void tRecordedCalls::Play(tCallStore& store, tKrTillFiscalStreamWriter& target, const tProgressCallback& progress, std::int64_t& line) {
  std::size_t items = 0, fileHeaders = 0, streamHeaders = 0, blockInfos = 0, texts = 0;
  tBytesIn in(store.Bytes.data(), store.Used);
  while (!in.AtEnd()) {
    const auto call = in.Get<std::uint8_t>();
    if (call & kNextLine) ++line;
    switch (static_cast<eCall>(call & ~kNextLine)) {
      case eCall::Line: line = in.Get<std::int64_t>(); break;
      case eCall::Progress: {
        const std::string& text = store.Texts[texts++];
        if (progress) progress(text);
        break;
      }
      case eCall::FilePos: target.SetFilePos(in.Get<std::int64_t>()); break;
      case eCall::FileHeader: target.WriteFileHeader(store.FileHeaders[fileHeaders++]); break;
      case eCall::StreamHeader: target.WriteStreamHeader(store.StreamHeaders[streamHeaders++]); break;
      case eCall::Version: {
        const auto kind = in.Get<std::int32_t>();
        target.WriteVersion(kind, in.Get<std::int32_t>());
        break;
      }
      case eCall::BlockInfo: target.WriteBlockInfo(store.BlockInfos[blockInfos++]); break;
      case eCall::EntryHeader: target.WriteEntryHeader(in.Get<tFiscalEntryHeaderRec>()); break;
      case eCall::EndOfEntry: target.WriteEndOfEntry(); break;
      case eCall::Link: target.WriteLink(in.Get<std::int32_t>()); break;
      case eCall::Command: {
        const auto code = in.Get<std::int32_t>();
        target.WriteCommand(code, in.Get<std::int32_t>());
        break;
      }
      case eCall::IntField: PlayField<tKrTillDataInt, std::int32_t>(in, target); break;
      case eCall::BcdField: PlayField<tKrTillDataBcd, tKrBcd>(in, target); break;
      case eCall::BcdFixField: PlayField<tKrTillDataBcdFix, tKrBcdFix>(in, target); break;
      case eCall::TimeField: PlayField<tKrTillDataTime, std::int32_t>(in, target); break;
      case eCall::TextField: {
        const auto fieldNo = in.Get<std::int32_t>();
        target.WriteField(fieldNo, tKrTillDataStr(std::string(in.Text())));
        break;
      }
      case eCall::OtherField: {
        const auto fieldNo = in.Get<std::int32_t>();
        target.WriteField(fieldNo, *store.Items[items++]);
        break;
      }
    }
  }
}
