// The settings without any system: the defaults of tRegionalSettings.
#include "platform/RegionalSettings.h"

namespace platform {

const tRegionalSettings& DefaultRegionalSettings() {
  static const tRegionalSettings defaults;
  return defaults;
}

char UnfitSeparator(const tRegionalSettings& settings) {
  for (const char separator : {settings.DecimalSeparator, settings.GroupSeparator}) {
    if (separator == ';' || separator == '"' || separator == '\r' || separator == '\n') return separator;
  }
  return 0;
}

}  // namespace platform
