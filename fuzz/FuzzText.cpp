// The text conversions on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/KrBcd.h"
#include "foundation/KrDateTime.h"
#include "foundation/KrStr.h"

namespace {

// Settings that take the regional paths through grouping, names and the AM/PM marker.
platform::tRegionalSettings Grouped() {
  platform::tRegionalSettings rs;
  rs.DecimalSeparator = ',';
  rs.GroupSeparator = '.';
  rs.Grouping = {3, 2};
  rs.LongTime = "hh:nn:ss AMPM";
  rs.ShortDate = "dd mmm yyyy";
  return rs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the settings are built on the first input and shared by all later ones.
  static const platform::tRegionalSettings rs = Grouped();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Nothing is caught in this harness, so an exception out of any of these calls ends the run.
  TextToIntDef(text, -1);
  tKrBcd amount;
  if (TextToBcd(text, amount)) {
    for (int decimals : {-1, 0, 2, 7}) {
      BcdToText(amount, 0, decimals);
      BcdToRegionalText(amount, 5, 0, 0, decimals, rs);
    }
    BcdAdd(amount, amount);
    BcdToFloat(amount);
  }
  for (int format = 0; format <= 11; ++format) {
    // The result is printed back in the same format without a check that the text held a date.
    const tKrDateTime value = TextToDateTime(text, format, rs);
    DateTimeToText(value, format, false, rs);
    DateToText(value, format, true, rs);
  }
  // The loop ends only when NextToken has emptied the copy, so a call that consumed nothing would
  // show up as a hang.
  std::string rest = text;
  while (!rest.empty()) NextToken(';', rest);
  // A fresh copy, because the loop above has left rest empty.
  std::string pairs = text;
  NextPairInt(';', '=', pairs);
  LiteralToText(text, 0);
  TextToLiteral(text, 0);
  return 0;
}
