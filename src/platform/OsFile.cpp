// The parts of the byte files that are the same on every system.
#include "platform/OsFile.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace platform {

// Looks up to ten times, nine in the loop and one after it, with 20 ms between looks: true returns
// at once, false only after about 180 ms.
bool tOsFile::EndsWith(char byte) const {
  constexpr int kLooks = 10;
  for (int look = 1; look < kLooks; ++look) {
    if (LastByteIs(byte)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a line being appended completes
  }
  return LastByteIs(byte);
}

std::int64_t WriteFaultLimit(const std::string& name) {
  const char* setting = std::getenv("JNLCONV_TEST_WRITE_FAULT");
  if (!setting) return -1;
  const std::string_view fault(setting);
  // Splits at the last colon, so the suffix may hold colons itself: "a:b:100" gives suffix "a:b"
  // and limit 100.
  const std::size_t colon = fault.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return -1;
  const std::string_view suffix = fault.substr(0, colon);
  if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return -1;
  std::int64_t limit = 0;
  // No digits after the colon leave the limit at 0; any other character means no limit.
  for (const char c : fault.substr(colon + 1)) {
    if (c < '0' || c > '9') return -1;
    limit = limit * 10 + (c - '0');
  }
  return limit;
}

}  // namespace platform
