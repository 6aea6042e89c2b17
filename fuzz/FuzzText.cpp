// The text conversions on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/KrBcd.h"
#include "foundation/KrDateTime.h"
#include "foundation/KrStr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TextToIntDef(text, -1);
  tKrBcd amount;
  if (TextToBcd(text, amount)) {
    for (int decimals : {-1, 0, 2, 7}) {
      BcdToText(amount, 0, decimals);
      BcdToRegionalText(amount, 5, 0, 0, decimals);
    }
    BcdAdd(amount, amount);
    BcdToFloat(amount);
  }
  for (int format = 0; format <= 11; ++format) {
    const tKrDateTime value = TextToDateTime(text, format);
    DateTimeToText(value, format, false);
    DateToText(value, format, true);
  }
  std::string rest = text;
  while (!rest.empty()) NextToken(';', rest);
  std::string pairs = text;
  NextPairInt(';', '=', pairs);
  LiteralToText(text, 0);
  TextToLiteral(text, 0);
  return 0;
}
