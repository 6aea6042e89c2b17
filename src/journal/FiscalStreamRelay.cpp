// The reader's thread and the hand-over of its recorded calls.
#include "journal/FiscalStreamRelay.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "journal/RecordedCalls.h"

// Every system runs the reader in a thread of its own, so that they all take the same path; a
// standard library without threads (such as MinGW's win32 thread model) cannot build it.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_HAS_GTHREADS)
#error "The reader thread needs std::thread: build with a thread model that has it (MinGW: the posix one)"
#endif

namespace {

// Recorded calls and, in the last batch, the reader's failure and where it happened.
struct alignas(64) tBatch : tCallBatch {
  bool Last = false;
  std::exception_ptr Failure;
  std::int64_t FailedLineNumber = 0;
  std::string FailedLine;
};

// A batch is handed over once it holds this many calls; eight of them go round. A thread that
// waits for the other one sleeps at once: spinning would take the processor from the other
// conversions of a batch run. Batches this large keep the waits rare, and the reader, once it
// waits for free batches, is woken when half of them are free, not at each one.
constexpr std::size_t kBatchCalls = 4096;
constexpr std::size_t kBatches = 8;
constexpr std::size_t kResumeWhenFree = kBatches / 2;

// Raised in the reader's thread to stop it when the target failed.
struct tStopped {};

}  // namespace

// The reader's side: its calls are recorded into batches, each handed over when it is full. Lives
// in the reader's thread apart from the hand-over; on cache lines of its own, as the two threads
// must not write near each other.
class alignas(64) tFiscalStreamRelay::tRecorder {
 public:
  tRecorder() {
    calls_.HandOverEvery(kBatchCalls, [this](tCallBatch* full) { return Exchange(static_cast<tBatch*>(full)); });
  }
  ~tRecorder() { Stop(); }

  void Start(tFiscalDataReader& reader) {
    for (tBatch& batch : batches_) free_.push_back(&batch);
    calls_.FollowLine(&reader.LineNumber());
    thread_ = std::thread([this, &reader] { Produce(reader); });
  }

  // The next batch of the reader, in order; the last one is marked so.
  tBatch* Take() {
    std::unique_lock lock(mutex_);
    filled_.wait(lock, [&] { return !full_.empty(); });
    tBatch* batch = full_.front();
    full_.pop_front();
    return batch;
  }

  // A played batch goes back to the reader.
  void Give(tBatch* batch) {
    batch->Clear();
    const std::lock_guard lock(mutex_);
    free_.push_back(batch);
    if (free_.size() == kResumeWhenFree) freed_.notify_one();
  }

  // Stops the reader (at its next hand-over) and waits for its thread to end.
  void Stop() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
      freed_.notify_one();
    }
    thread_.join();
  }

 private:
  // The reader's progress reports are recorded among its calls while it runs.
  void Produce(tFiscalDataReader& reader) {
    struct tOwnProgress {
      tProgressCallback& Progress;
      const tProgressCallback Saved;
      ~tOwnProgress() { Progress = Saved; }
    } restored{reader.Progress(), std::exchange(reader.Progress(), [this](const std::string& text) { calls_.RecordProgress(text); })};
    std::exception_ptr failure;
    try {
      reader.Run(calls_);
    } catch (const tStopped&) {
      return;
    } catch (...) {
      failure = std::current_exception();
    }
    tBatch* last = nullptr;
    try {
      last = static_cast<tBatch*>(calls_.Release());
    } catch (const tStopped&) {
      return;
    }
    last->Last = true;
    last->Failure = failure;
    if (failure) {
      last->FailedLineNumber = reader.LineNumber();
      last->FailedLine = std::string(reader.CurrentLine());
    }
    HandOver(last);
  }

  // Hands a full batch over (none at the first call) and gives the next one to fill.
  tBatch* Exchange(tBatch* full) {
    if (full) HandOver(full);
    std::unique_lock lock(mutex_);
    if (free_.empty()) freed_.wait(lock, [&] { return free_.size() >= kResumeWhenFree || stopped_; });
    if (stopped_) throw tStopped{};
    tBatch* batch = free_.front();
    free_.pop_front();
    return batch;
  }

  void HandOver(tBatch* batch) {
    const std::lock_guard lock(mutex_);
    full_.push_back(batch);
    filled_.notify_one();
  }

  tRecordedCalls calls_;  // the writer the reader is given
  std::array<tBatch, kBatches> batches_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable freed_;   // the reader waits for free batches
  std::condition_variable filled_;  // the calling thread waits for full ones
  std::deque<tBatch*> free_, full_;
  bool stopped_ = false;
};

tFiscalStreamRelay::tFiscalStreamRelay(tKrTillFiscalStreamWriter& target) : recorder_(std::make_unique<tRecorder>()), target_(target) {}

tFiscalStreamRelay::~tFiscalStreamRelay() = default;

void tFiscalStreamRelay::Run(tFiscalDataReader& reader) {
  const tProgressCallback report = reader.Progress();  // the reader's own, taken before it starts
  recorder_->Start(reader);
  for (;;) {
    tBatch* batch = recorder_->Take();
    try {
      target_.PlayCalls(*batch, report, played_);
    } catch (...) {
      failedLineNumber_ = played_;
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
