// The reader's thread and the recording of its calls.
#include "journal/FiscalStreamRelay.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <type_traits>
#include <vector>

#include "items/KrTillComStreamData.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Every system runs the reader in a thread of its own, so that they all take the same path; a
// standard library without threads (such as MinGW's win32 thread model) cannot build it.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_HAS_GTHREADS)
#error "The reader thread needs std::thread: build with a thread model that has it (MinGW: the posix one)"
#endif

namespace {

enum class eCall : std::uint8_t {
  Line,  // the reader moved to another line than the next one: its number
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
  OtherField,  // an item of a rarer class, handed over as it is
};
// Marks a call that came from the line after the one of the call before.
constexpr std::uint8_t kNextLine = 0x80;

// Recorded calls: the calls and their plain values as bytes, the values that own memory beside.
struct alignas(64) tBatch {
  std::string Bytes;  // its size is the room; Used bytes of it hold calls
  std::size_t Used = 0;
  std::vector<std::unique_ptr<tKrTillData>> Items;
  std::vector<tFiscalFileHeaderRec> FileHeaders;
  std::vector<tFiscalStreamHeaderRec> StreamHeaders;
  std::vector<tFiscalBlockInfoRec> BlockInfos;
  std::vector<std::string> Texts;
  // The last batch carries the reader's failure, if any, and where it happened.
  bool Last = false;
  std::exception_ptr Failure;
  std::int64_t FailedLineNumber = 0;
  std::string FailedLine;

  void Clear() {
    Used = 0;
    Items.clear();
    FileHeaders.clear();
    StreamHeaders.clear();
    BlockInfos.clear();
    Texts.clear();
  }
};

// A batch is handed over once it holds this many bytes of calls; four of them go round.
constexpr std::size_t kBatchBytes = 32 * 1024;
constexpr std::size_t kBatches = 4;
// Room for a call's values apart from its texts.
constexpr std::size_t kCallBytes = 64;
// How far ahead of the writing the batch's lines are asked for.
constexpr std::size_t kPrefetchBytes = 512;
// Pauses a waiting thread spins before it sleeps (well under a millisecond).
constexpr int kSpins = 20000;

// The player's core read a batch's bytes last: asking for their cache lines early, to be written,
// keeps the reader from waiting on each of them. (GCC asks only to read unless the target
// architecture is named; PREFETCHW is a hint that older processors take for no operation.)
inline void PrefetchForWriting(const char* address) {
#if defined(__x86_64__) && defined(__GNUC__)
  asm volatile("prefetchw %0" : : "m"(*address));
#else
  __builtin_prefetch(address, 1);
#endif
}

// Raised in the reader's thread to stop it when the target failed.
struct tStopped {};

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

// A field whose item is made again from its recorded value.
template <typename tItem, typename tValue>
void PlayField(tBytesIn& in, tKrTillFiscalStreamWriter& target) {
  const auto fieldNo = in.Get<std::int32_t>();
  target.WriteField(fieldNo, std::make_unique<tItem>(in.Get<tValue>()));
}

// Makes the calls of a batch on Target, in the order they were recorded; Line follows the line
// each call came from, so that a failure can name it.
void Play(tBatch& batch, tKrTillFiscalStreamWriter& target, const tProgressCallback& progress, std::int64_t& line) {
  std::size_t items = 0, fileHeaders = 0, streamHeaders = 0, blockInfos = 0, texts = 0;
  tBytesIn in(batch.Bytes.data(), batch.Used);
  while (!in.AtEnd()) {
    const auto call = in.Get<std::uint8_t>();
    if (call & kNextLine) ++line;
    switch (static_cast<eCall>(call & ~kNextLine)) {
      case eCall::Line: line = in.Get<std::int64_t>(); break;
      case eCall::Progress: {
        const std::string& text = batch.Texts[texts++];
        if (progress) progress(text);
        break;
      }
      case eCall::FilePos: target.SetFilePos(in.Get<std::int64_t>()); break;
      case eCall::FileHeader: target.WriteFileHeader(batch.FileHeaders[fileHeaders++]); break;
      case eCall::StreamHeader: target.WriteStreamHeader(batch.StreamHeaders[streamHeaders++]); break;
      case eCall::Version: {
        const auto kind = in.Get<std::int32_t>();
        target.WriteVersion(kind, in.Get<std::int32_t>());
        break;
      }
      case eCall::BlockInfo: target.WriteBlockInfo(batch.BlockInfos[blockInfos++]); break;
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
        target.WriteField(fieldNo, std::make_unique<tKrTillDataStr>(std::string(in.Text())));
        break;
      }
      case eCall::OtherField: {
        const auto fieldNo = in.Get<std::int32_t>();
        target.WriteField(fieldNo, std::move(batch.Items[items++]));
        break;
      }
    }
  }
}

}  // namespace

// Lives in the reader's thread, apart from the hand-over of batches; on cache lines of its own,
// as the two threads must not write near each other.
class alignas(64) tFiscalStreamRelay::tRecorder : public tKrTillFiscalStreamWriter {
 public:
  KR_CLASS_NAME(tFiscalStreamRelayRecorder)

  ~tRecorder() override { Stop(); }

  void WriteField(std::int32_t fieldNo, std::unique_ptr<tKrTillData> item) override {
    switch (item->TypeCode()) {
      case kTypeInt: return Record(eCall::IntField, fieldNo, static_cast<const tKrTillDataInt&>(*item).Value());
      case kTypeBcd: return Record(eCall::BcdField, fieldNo, static_cast<const tKrTillDataBcd&>(*item).Value());
      case kTypeBcdFix: return Record(eCall::BcdFixField, fieldNo, static_cast<const tKrTillDataBcdFix&>(*item).Value());
      case kTypeTime: return Record(eCall::TimeField, fieldNo, static_cast<const tKrTillDataTime&>(*item).Value());
      case kTypeStr: {
        Begin(eCall::TextField);
        Put(fieldNo);
        PutText(static_cast<const tKrTillDataStr&>(*item).Text());
        return End();
      }
      default:
        Begin(eCall::OtherField);
        Put(fieldNo);
        batch_->Items.push_back(std::move(item));
        return End();
    }
  }
  void SetFilePos(std::int64_t pos) override {
    tKrTillFiscalStreamWriter::SetFilePos(pos);
    Record(eCall::FilePos, pos);
  }
  void WriteFileHeader(const tFiscalFileHeaderRec& header) override { RecordIn(eCall::FileHeader, &tBatch::FileHeaders, header); }
  void WriteStreamHeader(const tFiscalStreamHeaderRec& header) override {
    RecordIn(eCall::StreamHeader, &tBatch::StreamHeaders, header);
  }
  void WriteVersion(std::int32_t kind, std::int32_t value) override { Record(eCall::Version, kind, value); }
  void WriteBlockInfo(const tFiscalBlockInfoRec& info) override { RecordIn(eCall::BlockInfo, &tBatch::BlockInfos, info); }
  void WriteEntryHeader(const tFiscalEntryHeaderRec& header) override { Record(eCall::EntryHeader, header); }
  void WriteEndOfEntry() override { Record(eCall::EndOfEntry); }
  void WriteLink(std::int32_t distance) override { Record(eCall::Link, distance); }
  void WriteCommand(std::int32_t code, std::int32_t level) override { Record(eCall::Command, code, level); }
  void RecordProgress(const std::string& text) { RecordIn(eCall::Progress, &tBatch::Texts, text); }

  void Start(const std::function<void()>& read, const std::int64_t& line, const std::function<tReaderLine()>& where) {
    for (tBatch& batch : batches_) free_.push_back(&batch);
    freeCount_ = static_cast<int>(batches_.size());
    readerLine_ = &line;
    where_ = where;
    thread_ = std::thread([this, &read] { Produce(read); });
  }

  // The next batch of the reader, in order; the last one is marked so.
  tBatch* Take() {
    SpinUntil([&] { return fullCount_.load(std::memory_order_acquire) > 0; });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !full_.empty(); });
    fullCount_.fetch_sub(1, std::memory_order_relaxed);
    tBatch* batch = full_.front();
    full_.pop_front();
    return batch;
  }

  // A played batch goes back to the reader.
  void Give(tBatch* batch) {
    batch->Clear();
    const std::lock_guard lock(mutex_);
    free_.push_back(batch);
    freeCount_.fetch_add(1, std::memory_order_release);
    changed_.notify_all();
  }

  // Stops the reader (at its next hand-over) and waits for its thread to end.
  void Stop() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
      stopping_.store(true, std::memory_order_relaxed);
      changed_.notify_all();
    }
    thread_.join();
  }

 private:
  void Produce(const std::function<void()>& read) {
    std::exception_ptr failure;
    try {
      read();
    } catch (const tStopped&) {
      return;
    } catch (...) {
      failure = std::current_exception();
    }
    try {
      if (!batch_) batch_ = Acquire();
    } catch (const tStopped&) {
      return;
    }
    batch_->Last = true;
    batch_->Failure = failure;
    if (failure) {
      const tReaderLine line = where_();
      batch_->FailedLineNumber = line.Number;
      batch_->FailedLine = std::string(line.Text);
    }
    HandOver();
  }

  tBatch* Acquire() {
    SpinUntil([&] { return freeCount_.load(std::memory_order_acquire) > 0 || stopping_.load(std::memory_order_relaxed); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !free_.empty() || stopped_; });
    if (stopped_) throw tStopped{};
    freeCount_.fetch_sub(1, std::memory_order_relaxed);
    tBatch* batch = free_.front();
    free_.pop_front();
    return batch;
  }

  void HandOver() {
    const std::lock_guard lock(mutex_);
    full_.push_back(batch_);
    fullCount_.fetch_add(1, std::memory_order_release);
    batch_ = nullptr;
    changed_.notify_all();
  }

  // Waking a sleeping thread costs far more than a batch takes on a virtual machine, so a thread
  // that waits for the other one first spins for about the time a batch takes.
  template <typename tReady>
  static void SpinUntil(tReady ready) {
    for (int i = 0; i < kSpins && !ready(); ++i) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
  }

  // Every call starts with its kind, marked when it comes from the next line, or preceded by the
  // reader's line when that moved otherwise.
  void Begin(eCall call) {
    if (!batch_) batch_ = Acquire();
    Reserve(kCallBytes);
    PrefetchForWriting(batch_->Bytes.data() + std::min(batch_->Used + kPrefetchBytes, batch_->Bytes.size() - 1));
    const std::int64_t line = *readerLine_;
    std::uint8_t mark = 0;
    if (line == lineNumber_ + 1) {
      mark = kNextLine;
    } else if (line != lineNumber_) {
      Put(eCall::Line);
      Put(line);
    }
    lineNumber_ = line;
    Put(static_cast<std::uint8_t>(static_cast<std::uint8_t>(call) | mark));
  }
  void End() {
    if (batch_->Used >= kBatchBytes) HandOver();
  }

  template <typename... tValues>
  void Record(eCall call, const tValues&... values) {
    Begin(call);
    (Put(values), ...);
    End();
  }
  template <typename T>
  void RecordIn(eCall call, std::vector<T> tBatch::*store, const T& value) {
    Begin(call);
    (batch_->*store).push_back(value);
    End();
  }

  // Makes room for Count more bytes; the values of a call fit into the room Begin makes.
  void Reserve(std::size_t count) {
    std::string& bytes = batch_->Bytes;
    if (batch_->Used + count > bytes.size()) bytes.resize(std::max(kBatchBytes + kCallBytes, batch_->Used + count) * 2);
  }
  template <typename T>
  void Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(batch_->Bytes.data() + batch_->Used, &value, sizeof value);
    batch_->Used += sizeof value;
  }
  void PutText(std::string_view text) {
    Reserve(sizeof(std::uint32_t) + text.size() + kCallBytes);
    Put(static_cast<std::uint32_t>(text.size()));
    std::memcpy(batch_->Bytes.data() + batch_->Used, text.data(), text.size());
    batch_->Used += text.size();
  }

  std::array<tBatch, kBatches> batches_;
  tBatch* batch_ = nullptr;  // the batch being filled by the reader
  std::int64_t lineNumber_ = 0;  // the line of the last call recorded
  const std::int64_t* readerLine_ = nullptr;  // the reader's line counter
  std::function<tReaderLine()> where_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<tBatch*> free_, full_;
  bool stopped_ = false;
  // The sizes of the two lists and the stop, for spinning without the lock.
  alignas(64) std::atomic<int> fullCount_{0};
  alignas(64) std::atomic<int> freeCount_{0};
  std::atomic<bool> stopping_{false};
};

tFiscalStreamRelay::tFiscalStreamRelay(tKrTillFiscalStreamWriter& target, tProgressCallback progress)
    : recorder_(std::make_unique<tRecorder>()), target_(target), progress_(std::move(progress)) {
  readerProgress_ = [this](const std::string& text) { recorder_->RecordProgress(text); };
}

tFiscalStreamRelay::~tFiscalStreamRelay() = default;

tKrTillFiscalStreamWriter& tFiscalStreamRelay::Writer() { return *recorder_; }

void tFiscalStreamRelay::Run(const std::function<void()>& read, const std::int64_t& readerLine,
                             const std::function<tReaderLine()>& where) {
  recorder_->Start(read, readerLine, where);
  std::int64_t played = 0;  // the line of the call played last
  for (;;) {
    tBatch* batch = recorder_->Take();
    try {
      Play(*batch, target_, progress_, played);
    } catch (...) {
      failedLineNumber_ = played;
      failedLineKnown_ = false;  // the reader is further on by now
      recorder_->Stop();
      throw;
    }
    if (batch->Last) {
      recorder_->Stop();
      if (!batch->Failure) return;
      failedLineNumber_ = batch->FailedLineNumber;
      failedLine_ = batch->FailedLine;
      std::rethrow_exception(batch->Failure);
    }
    recorder_->Give(batch);
  }
}
