// The settings without any system: the defaults of tRegionalSettings.
#include "platform/RegionalSettings.h"

namespace platform {

const tRegionalSettings& DefaultRegionalSettings() {
  static const tRegionalSettings defaults;
  return defaults;
}

}  // namespace platform
