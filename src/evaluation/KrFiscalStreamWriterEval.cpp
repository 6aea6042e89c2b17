// The writer-to-evaluation bridge.
#include "evaluation/KrFiscalStreamWriterEval.h"

#include <algorithm>
#include <utility>

#include "foundation/KrException.h"
#include "foundation/KrStr.h"
#include "evaluation/JournalTexts.h"
#include "journal/CallPlayer.h"

tKrFiscalStreamWriterEval::tKrFiscalStreamWriterEval(std::unique_ptr<tKrTillFiscalStreamWriter> next, bool skipRepeatedBlocks,
                                                     tKrFiscalStreamEval* evaluation)
    : tKrTillFiscalStreamWriterChain(std::move(next)), evaluation_(evaluation), skipRepeatedBlocks_(skipRepeatedBlocks) {
  // The notifications below use evaluation_ without testing it, so a null one is refused here.
  if (!evaluation_) throw EKrParam(this, "tKrFiscalStreamWriterEval.Create");
}

void tKrFiscalStreamWriterEval::WriteFileHeader(const tFiscalFileHeaderRec& header) {
  // Both values are kept until a block information arrives: WriteBlockInfo reads them to count
  // that block, so the file header has to come before it.
  integrityTestable_ = header.Key100;
  blockError_ = header.Key101;
  evaluation_->OnFileHeader(header);
  tKrTillFiscalStreamWriterChain::WriteFileHeader(header);
}

void tKrFiscalStreamWriterEval::WriteStreamHeader(const tFiscalStreamHeaderRec& header) {
  tKrTillFiscalStreamWriterChain::WriteStreamHeader(header);
}

void tKrFiscalStreamWriterEval::WriteVersion(std::int32_t kind, std::int32_t value) {
  evaluation_->OnVersion(kind, value);
  tKrTillFiscalStreamWriterChain::WriteVersion(kind, value);
}

// A block whose information repeats the previous block's exactly is withheld whole.
void tKrFiscalStreamWriterEval::WriteBlockInfo(const tFiscalBlockInfoRec& info) {
  // The comparison must come before lastBlockInfo_ is overwritten. Repeats are stored too, so of
  // three equal blocks in a row the second and the third are both withheld.
  blockRepeated_ = skipRepeatedBlocks_ && SameBlockInfo(lastBlockInfo_, info);
  lastBlockInfo_ = info;
  ++counts_.Blocks;
  // An error outranks the digest flag: a block with blockError_ 5 counts as Failed whatever
  // integrityTestable_ says. One of the three counters rises per block, repeats included, so
  // together they equal Blocks.
  ++(blockError_ != 0 ? counts_.Failed : integrityTestable_ ? counts_.Verified : counts_.WithoutDigest);
  if (blockRepeated_) ++counts_.Repeated;
  // Withholding concerns only the evaluation and the gaps; the next writer still receives a
  // repeated block through the call at the end.
  if (!blockRepeated_) {
    if (gaps_) gaps_->Block(info, blockError_, CurrentLine());
    evaluation_->OnBlockInfo(info);
    openEntryLine_ = 0;  // a new block ends the entry
    entryOpen_ = false;
    unfinishedEntryLine_ = 0;
    tooDeep_ = false;
    commandLevel_ = 0;
  }
  tKrTillFiscalStreamWriterChain::WriteBlockInfo(info);
}

void tKrFiscalStreamWriterEval::WriteEntryHeader(const tFiscalEntryHeaderRec& header) {
  // Without a followed line CurrentLine() is 0, which would read as "none unfinished"; the lower
  // bound turns it into 1.
  unfinishedEntryLine_ = std::max<std::int64_t>(CurrentLine(), 1);  // any entry, converted or withheld
  if (Passing()) {
    evaluation_->OnEntryHeader(header);
    openEntryLine_ = line_ ? *line_ : 0;
    entryOpen_ = true;
    commandLevel_ = 0;
    // Index into Converted: type 12 gives 12, while -1 or 300 both give the extra slot 256, so the
    // array is never exceeded.
    entryType_ = header.Type >= 0 && header.Type <= 255 ? static_cast<std::size_t>(header.Type) : 256;
  }
  tKrTillFiscalStreamWriterChain::WriteEntryHeader(header);
}

void tKrFiscalStreamWriterEval::WriteEndOfEntry() {
  if (Passing()) {
    evaluation_->OnEndOfEntry();
    // entryOpen_ guards the count because entryType_ belongs to a header that was passed on; an
    // end without such a header counts nothing.
    if (entryOpen_) ++counts_.Converted[entryType_];
    if (entryOpen_ && gaps_) gaps_->EntryConverted();
  }
  openEntryLine_ = 0;
  unfinishedEntryLine_ = 0;
  entryOpen_ = false;
  // Cleared only after Passing() was asked above: reset earlier, the end of a rejected entry would
  // reach the evaluation without its header.
  entryRejected_ = false;
  tooDeep_ = false;
  commandLevel_ = 0;
  tKrTillFiscalStreamWriterChain::WriteEndOfEntry();
}

void tKrFiscalStreamWriterEval::WriteLink(std::int32_t distance) {
  // Only the repeated block withholds a link; the type of the current entry is not asked.
  if (!blockRepeated_) evaluation_->OnLink(distance);
  tKrTillFiscalStreamWriterChain::WriteLink(distance);
}

tFiscalStreamWriterTypeDependent::tFiscalStreamWriterTypeDependent(const tKrJournalTypeSet& acceptedTypes,
                                                                   std::unique_ptr<tKrTillFiscalStreamWriter> next,
                                                                   tKrFiscalStreamEval* evaluation, bool skipRepeatedBlocks, tLogSink& log,
                                                                   const tJournalTexts& texts)
    : tKrFiscalStreamWriterEval(std::move(next), skipRepeatedBlocks, evaluation), acceptedTypes_(acceptedTypes), log_(log), texts_(texts) {}

void tFiscalStreamWriterTypeDependent::OnTooDeep(std::int32_t level) {
  const std::int64_t line = CurrentLine();
  log_.WriteMessage((line > 0 ? "=> Input line " + IntToText(line, false) + ": a" : "=> A") + std::string(" command at nesting level ") +
                        IntToText(level, false) + " (deeper than " + IntToText(tKrFiscalStreamEval::kMaxLevel, false) +
                        ") is not converted, nor anything inside it",
                    kLogError);
}

void tFiscalStreamWriterTypeDependent::OnFieldTooDeep(std::int32_t level) {
  const std::int64_t line = CurrentLine();
  log_.WriteMessage((line > 0 ? "=> Input line " + IntToText(line, false) + ": a" : "=> A") +
                        std::string(" field inside a command at nesting level ") + IntToText(level, false) +
                        " (the deepest level) has no place in the data and is not converted",
                    kLogError);
}

void tFiscalStreamWriterTypeDependent::WriteEntryHeader(const tFiscalEntryHeaderRec& header) {
  // The range is tested before the cast, since a negative type would become a huge unsigned
  // number.
  const bool accepted = header.Type >= 0 && header.Type <= 255 && acceptedTypes_.Contains(static_cast<unsigned>(header.Type));
  // Has to be set before the base call below, whose Passing() decides by it whether the evaluation
  // sees the header.
  entryRejected_ = !accepted;
  if (!accepted) {
    // Only the count leaves out repeated blocks; the warning below is written for their entries
    // too.
    if (!BlockRepeated()) ++skipped_[header.Type >= 0 && header.Type <= 255 ? static_cast<std::size_t>(header.Type) : 256];
    // (a warning, which only the detailed log writes: without it, it is not made)
    if (log_.Writes(kLogWarning)) {
      // The type's name is looked up at 10000 plus its number, so type 12 reads text 10012. The
      // carriage return separates the values for %1 and %2.
      log_.WriteMessage(FillPlaceholders("=> Warning: Unexpected fiscal type: %1 (%2) -> ignored!",
                                         texts_.Text(10000 + header.Type) + '\r' + IntToText(header.Type, false), '\r'),
                        kLogWarning);
    }
  }
  tKrFiscalStreamWriterEval::WriteEntryHeader(header);
}

void tFiscalStreamWriterTypeDependent::PlayCalls(const tCallBatch& calls, const std::function<void(const std::string&)>& progress,
                                                 std::int64_t& line) {
  tCallPlayer<tFiscalStreamWriterTypeDependent>::Play(calls, *this, progress, line);
}
