// The text of a table row and the cell that writes its values.
#include "export/Cell.h"

#include <algorithm>

#include "foundation/KrException.h"

void tRowText::PutText(std::string_view text) {
  if (text.empty()) return;
  // Sets at_ anew, so the copy must start from the cursor as it stands afterwards.
  MakeRoom(text.size());
  at_ = std::copy(text.begin(), text.end(), at_);
}

std::string_view tRowText::End() {
  text_.Commit(at_);
  const std::string_view text = text_.View();
  // Every cell ends with a separator, so "a;b;" becomes "a;b"; an empty row has none to drop.
  return text.substr(0, text.empty() ? 0 : text.size() - 1);
}

tCell::tCell(const tCountryTraits& country, const platform::tRegionalSettings& regional)
    : country_(country), regional_(regional), amounts_(AmountSeparatorsOf(regional)), longTime_(regional.LongTime, regional) {}

void tCell::NotOfFormat(eFmt format) {
  throw EKrMisc("A column of format " + std::to_string(static_cast<int>(format)) + " was given a value it cannot show");
}

std::string_view tCell::DateText(tKrDateTime value) {
  if (HasNoDate(value)) return {};
  const std::int64_t day = DayNumber(value);
  // Values of the same day skip the formatting. The view returned refers to shownDate_, so it
  // holds only until another day is shown.
  if (day != shownDay_) {
    shownDate_ = DateToText(value, country_.DateFormat, false, regional_);
    shownDay_ = day;
  }
  return shownDate_;
}
