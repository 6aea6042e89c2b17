// The settings in force: read from the system once, or replaced by the tests.
#include "platform/RegionalSettings.h"

namespace platform {
namespace {

const tRegionalSettings* g_override = nullptr;

}  // namespace

const tRegionalSettings& RegionalSettings() {
  static const tRegionalSettings system = ReadSystemSettings();
  return g_override ? *g_override : system;
}

tRegionalOverride::tRegionalOverride(const tRegionalSettings& settings) : previous_(g_override) {
  g_override = &settings;
}

tRegionalOverride::~tRegionalOverride() { g_override = previous_; }

}  // namespace platform
