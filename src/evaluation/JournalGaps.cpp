// Continuity of a journal's registers, for the run report.
#include "evaluation/JournalGaps.h"

#include <algorithm>

#include "foundation/KrBcdFix.h"

// Keeps the ranges sorted, disjoint and non-adjacent, which both the binary search and Missing
// rely on. With 1-3 and 5-7 stored, adding 4 gives the single range 1-7, adding 9 inserts 9-9, and
// adding 6 changes nothing.
void tNumberRanges::Add(std::int64_t number) {
  // The first range that ends at Number - 1 or later: Number joins it, or the one before it.
  auto at = std::lower_bound(ranges_.begin(), ranges_.end(), number, [](const tRange& r, std::int64_t n) { return r.To + 1 < n; });
  if (at != ranges_.end() && at->From <= number && number <= at->To) return;
  if (at != ranges_.end() && at->To + 1 == number) {
    at->To = number;
    const auto next = at + 1;
    if (next != ranges_.end() && next->From == number + 1) {
      at->To = next->To;
      ranges_.erase(next);
    }
    return;
  }
  // No join to the left is possible here: the range before this one ends below number - 1.
  if (at != ranges_.end() && at->From == number + 1) {
    at->From = number;
    return;
  }
  ranges_.insert(at, tRange{number, number});
}

// Each gap lies between two neighbouring ranges. For 1-3 and 7-9, from is 4 and to is 7, so count
// grows by 3; with a limit of 2 only 4 and 5 are listed.
std::vector<std::int64_t> tNumberRanges::Missing(std::size_t limit, std::int64_t& count) const {
  std::vector<std::int64_t> missing;
  count = 0;
  for (std::size_t i = 1; i < ranges_.size(); ++i) {
    const std::int64_t from = ranges_[i - 1].To + 1, to = ranges_[i].From;  // the gap [from, to)
    count += to - from;
    for (std::int64_t n = from; n < to && missing.size() < limit; ++n) missing.push_back(n);
  }
  return missing;
}

void tJournalGaps::Block(const tFiscalBlockInfoRec& info, std::int32_t error, std::int64_t inputLine) {
  const std::string ecrNo = BcdFixToText(info.EcrNr);
  const auto found = std::find_if(registers_.begin(), registers_.end(),
                                  [&](const tRegisterSequences& r) { return r.EcrNo == ecrNo && r.SerialNo == info.SerNr; });
  // For a new register this is the old size, the index push_back then fills. It is taken first
  // because push_back can invalidate found.
  current_ = static_cast<std::size_t>(found - registers_.begin());
  if (found == registers_.end()) registers_.push_back({ecrNo, info.SerNr, {}, {}, {}});
  registers_[current_].Blocks.Add(info.ID);
  inBlock_ = true;
  currentFailed_ = error != 0;
  if (!currentFailed_) return;
  if (failed_.size() < kKeptFailedBlocks) {
    failed_.push_back({info.ID, error, inputLine, false});
  } else {
    ++failedLeftOut_;
    // This block has no entry in failed_, so the flag is dropped; otherwise EntryConverted would
    // mark the last kept block instead.
    currentFailed_ = false;
  }
}

void tJournalGaps::EntryConverted() {
  if (currentFailed_) failed_.back().RowsConverted = true;
}

void tJournalGaps::Document(const tFiscDocTypeRec& type, std::int32_t sequenceNumber) {
  // Before the first block current_ refers to no register, and a sequence number of 0 counts as
  // none.
  if (!inBlock_ || sequenceNumber == 0) return;
  if (type.IsRegEnd) registers_[current_].Registrations.Add(sequenceNumber);
  if (type.IsTransaction) registers_[current_].Transactions.Add(sequenceNumber);
}
