// Record helpers: the modifier list and the report counter slots.
#include "evaluation/FiscalRecords.h"

#include <array>

#include "foundation/KrException.h"

const tFiscPluModifierRec& tFiscPluModifierArr::At(std::int32_t index) const {
  if (index < 1 || index > count_) throw EKrMisc("Modifier: Index out of bounds!");
  return items_[static_cast<std::size_t>(index - 1)];
}

// Reuses a slot left behind by Clear, which only sets count_ to 0, so the assignment can write
// into a name string that already has room. Storage grows only when count_ has reached
// items_.size(). After three appends and a Clear, the next append overwrites items_[0] and no slot
// is added.
void tFiscPluModifierArr::Append(const tFiscPluModifierRec& modifier) {
  if (static_cast<std::size_t>(count_) == items_.size()) items_.emplace_back();
  items_[static_cast<std::size_t>(count_++)] = modifier;
}

namespace {

void Clear(tFiscNumNameRec& numName) {
  numName.Number = {};
  numName.Name.clear();
}

}  // namespace

void Clear(tFiscSaleItemRec& item) {
  item.Kind = 0;
  Clear(item.Plu);
  Clear(item.Department);
  item.Quantity = {};
  item.Text.clear();
  item.Amount = {};
  item.Amount10 = {};
  item.PriceOverwrite = false;
  item.Taxes.fill({});
  item.Modifiers.Clear();
}

void Clear(tFiscPLULinkRec& link) {
  Clear(link.Plu);
  Clear(link.Department);
  link.Quantity = {};
  link.Text.clear();
  link.Amount = {};
  link.PriceOverwrite = false;
  link.Modifiers.Clear();
}

int ReportCounterSlot(std::int32_t reportKind) {
  // Report kinds in the order of their slots, and the slot of each kind up to the largest.
  static constexpr std::int32_t kKinds[kReportCounterSlots] = {2,  6,  7,  28, 8,  9,  10, 11, 12, 13, 14,
                                                               19, 20, 21, 22, 23, 24, 25, 26, 29, 30, 31};
  // Inverts kKinds at compile time: kind 28 stands fourth, so kSlots[28] is 3, while kinds such as
  // 0, 1 and 3 keep -1. The array must stay larger than the largest kind, now 31.
  static constexpr auto kSlots = [] {
    std::array<std::int8_t, 32> slots{};
    slots.fill(-1);
    for (std::size_t slot = 0; slot < kReportCounterSlots; ++slot)
      slots[static_cast<std::size_t>(kKinds[slot])] = static_cast<std::int8_t>(slot);
    return slots;
  }();
  // The range test comes before the cast, which would turn a negative kind into a huge index.
  return reportKind >= 0 && reportKind < static_cast<std::int32_t>(kSlots.size()) ? kSlots[static_cast<std::size_t>(reportKind)] : -1;
}
