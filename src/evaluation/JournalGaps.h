// The run report's own reading of a journal's continuity: for every register (ECR number and
// serial number) the block IDs, the end-of-registration and the transaction sequence numbers seen
// across the whole journal, however the registers' blocks alternate, and the blocks that failed
// their check. The log and the tables do not depend on it. Numbers are kept as ranges, so that
// memory grows with the gaps, not with the journal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/KrFiscalStreamEval.h"
#include "journal/KrTillFiscalStreamWriter.h"

// A set of whole numbers as sorted, disjoint, non-adjacent ranges.
class tNumberRanges {
 public:
  void Add(std::int64_t number);
  bool Empty() const { return ranges_.empty(); }
  std::int64_t First() const { return ranges_.front().From; }
  std::int64_t Last() const { return ranges_.back().To; }
  // The numbers between First and Last that were not added, at most Limit of them; Count gets
  // how many there are in all.
  std::vector<std::int64_t> Missing(std::size_t limit, std::int64_t& count) const;

 private:
  struct tRange {
    std::int64_t From, To;
  };
  std::vector<tRange> ranges_;
};

struct tRegisterSequences {
  std::string EcrNo;
  std::int32_t SerialNo = 0;
  tNumberRanges Blocks, Registrations, Transactions;
};

// A block whose data failed its check: its ID, the code of its failure, the input line where it
// starts, and whether any of its entries reached the tables.
struct tFailedBlock {
  std::int32_t Id = 0;
  std::int32_t Error = 0;
  std::int64_t InputLine = 0;
  bool RowsConverted = false;
};

class tJournalGaps {
 public:
  static constexpr std::size_t kKeptFailedBlocks = 1000;

  // A block that is not a repeat begins, at InputLine; Error is its check's failure code (0: none).
  void Block(const tFiscalBlockInfoRec& info, std::int32_t error, std::int64_t inputLine);
  // An entry of the current block was handed over whole.
  void EntryConverted();
  // A document head of the current block.
  void Document(const tFiscDocTypeRec& type, std::int32_t sequenceNumber);

  const std::vector<tRegisterSequences>& Registers() const { return registers_; }
  const std::vector<tFailedBlock>& FailedBlocks() const { return failed_; }
  std::int64_t FailedBlocksLeftOut() const { return failedLeftOut_; }

 private:
  std::vector<tRegisterSequences> registers_;
  std::size_t current_ = 0;  // the register of the current block, when there is one
  bool inBlock_ = false;
  std::vector<tFailedBlock> failed_;
  std::int64_t failedLeftOut_ = 0;
  bool currentFailed_ = false;
};
