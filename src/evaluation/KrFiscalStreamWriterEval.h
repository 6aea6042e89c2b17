// The bridge at the end of the writer chain: turns every writer call into a notification of the
// evaluation chain, withholding blocks that repeat the previous one and entries whose journal
// type is not accepted.
#pragma once

#include <array>
#include <utility>

#include "evaluation/JournalGaps.h"
#include "evaluation/JournalTexts.h"
#include "evaluation/KrFiscalStreamEval.h"
#include "foundation/KrJournalTypeSet.h"
#include "journal/KrTillFiscalStreamWriter.h"
#include "foundation/LogSink.h"

class tKrFiscalStreamWriterEval : public tKrTillFiscalStreamWriterChain {
 public:
  KR_CLASS_NAME(tKrFiscalStreamWriterEval)

  // The evaluation is borrowed (its owner frees it after the bridge); without one, EKrParam.
  tKrFiscalStreamWriterEval(std::unique_ptr<tKrTillFiscalStreamWriter> next, bool skipRepeatedBlocks, tKrFiscalStreamEval* evaluation);

  // Every call of the journal reaches the evaluation here (the stream header only passes on).
  // Fields come most often: their way is written here, where the player of a batch takes it in.
  void WriteField(std::int32_t fieldNo, const tKrTillData& item) override {
    if (FieldsPass()) {
      if (commandLevel_ < tKrFiscalStreamEval::kMaxLevel) {
        evaluation_->OnField(fieldNo, item);
      } else if (!std::exchange(fieldTooDeepTold_, true)) {
        OnFieldTooDeep(commandLevel_);
      }
    }
    tKrTillFiscalStreamWriterChain::WriteField(fieldNo, item);
  }
  JNLCONV_WRITER_CALLS(JNLCONV_WRITER_CALL_OVERRIDE)

  // Line holds the input line of the call being written (borrowed); it tells where the entry
  // open in the evaluation began.
  void FollowLine(const std::int64_t* line) { line_ = line; }
  // The input line of the entry open in the evaluation, whose rows a failing run takes out again;
  // 0 when none is open (or no line is followed).
  std::int64_t OpenEntryLine() const { return openEntryLine_; }
  // The one notion of the unfinished entry for both inputs: the input line of the last entry
  // begun, converted or withheld, when no end of entry and no new block finished it (1 when no
  // line is followed); 0 when none is unfinished. The end of the input inside it is a cut journal.
  std::int64_t UnfinishedEntryLine() const { return unfinishedEntryLine_; }
  // The input line of the call being written; 0 when no line is followed.
  std::int64_t CurrentLine() const { return line_ ? *line_ : 0; }
  // Gaps (borrowed, may be null) learns every block that is no repeat and every entry handed over.
  void ObserveBlocks(tJournalGaps* gaps) { gaps_ = gaps; }
  // The ID of the block being written (repeated blocks included); false before the first block.
  bool InBlock() const { return counts_.Blocks > 0; }
  std::int32_t CurrentBlockId() const { return lastBlockInfo_.ID; }

  // What passed the bridge: blocks read, by what the check of their data found (as the file
  // header before each block states it: verified, failed, or not testable because the block
  // carries no digest), blocks withheld as repeats, and entries handed over whole, by journal type
  // (0..255; 256 counts the types outside that range).
  struct tJournalCounts {
    std::int64_t Blocks = 0, Verified = 0, Failed = 0, WithoutDigest = 0, Repeated = 0;
    std::array<std::int64_t, 257> Converted{};
  };
  const tJournalCounts& Counts() const { return counts_; }

 protected:
  bool Passing() const { return !blockRepeated_ && !entryRejected_; }
  // A command nested deeper than the evaluation follows begins: it and everything inside it are
  // dropped (read against the enclosing element they would overwrite its fields).
  virtual void OnTooDeep(std::int32_t /*level*/) {}
  // A field inside a command at the deepest level the evaluation follows begins: it has no place
  // in the data model and is dropped (the first of such a command's fields calls this).
  virtual void OnFieldTooDeep(std::int32_t /*level*/) {}
  bool BlockRepeated() const { return blockRepeated_; }
  bool entryRejected_ = false;

 private:
  // Beside entryRejected_: a field or command passes when none of the three is set, which is
  // asked of all three at once (FieldsPass).
  bool blockRepeated_ = false;
  bool tooDeep_ = false;  // inside a command nested deeper than the evaluation follows
  bool FieldsPass() const { return !(blockRepeated_ | entryRejected_ | tooDeep_); }
  tKrFiscalStreamEval* evaluation_;
  bool skipRepeatedBlocks_;
  tFiscalBlockInfoRec lastBlockInfo_;
  std::int32_t commandLevel_ = 0;  // the level of the last command passed on
  bool fieldTooDeepTold_ = false;
  bool integrityTestable_ = false;
  std::int32_t blockError_ = 0;
  bool entryOpen_ = false;
  std::size_t entryType_ = 0;
  tJournalCounts counts_;
  const std::int64_t* line_ = nullptr;
  std::int64_t openEntryLine_ = 0;
  std::int64_t unfinishedEntryLine_ = 0;
  tJournalGaps* gaps_ = nullptr;
};

// Commands come next most often: written here too, for the player to take in.
inline void tKrFiscalStreamWriterEval::WriteCommand(std::int32_t code, std::int32_t level) {
  const bool tooDeep = level > tKrFiscalStreamEval::kMaxLevel;
  if (tooDeep && !tooDeep_ && Passing()) OnTooDeep(level);
  tooDeep_ = tooDeep;
  if (FieldsPass()) {
    evaluation_->OnCommand(code, level);
    if (level >= 0) commandLevel_ = level;
    fieldTooDeepTold_ = false;
  }
  tKrTillFiscalStreamWriterChain::WriteCommand(code, level);
}

// The bridge the conversion run creates: also withholds entries of journal types not accepted,
// with a warning in the log.
class tFiscalStreamWriterTypeDependent final : public tKrFiscalStreamWriterEval {
 public:
  KR_CLASS_NAME(tFiscalStreamWriterTypeDependent)

  tFiscalStreamWriterTypeDependent(const tKrJournalTypeSet& acceptedTypes, std::unique_ptr<tKrTillFiscalStreamWriter> next,
                                   tKrFiscalStreamEval* evaluation, bool skipRepeatedBlocks, tLogSink& log, const tJournalTexts& texts);

  void WriteEntryHeader(const tFiscalEntryHeaderRec& header) override;
  // The calls of a batch, each made straight on this bridge.
  void PlayCalls(const tCallBatch& calls, const std::function<void(const std::string&)>& progress, std::int64_t& line) override;

  // Entries withheld because their journal type is not accepted, by type (0..255; 256 counts the
  // types outside that range); counted with and without the detailed log. Entries of a repeated
  // block are withheld anyway and not counted.
  using tSkippedEntries = std::array<std::int64_t, 257>;
  const tSkippedEntries& SkippedEntries() const { return skipped_; }

 protected:
  void OnTooDeep(std::int32_t level) override;
  void OnFieldTooDeep(std::int32_t level) override;

 private:
  tSkippedEntries skipped_{};
  tKrJournalTypeSet acceptedTypes_;
  tLogSink& log_;
  const tJournalTexts& texts_;
};
