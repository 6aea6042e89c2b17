// The parts of the file-system layer that are the same on every system.
#include "platform/FileSystem.h"

#include <cstdlib>
#include <string_view>

#include "platform/OsFile.h"

namespace platform {

namespace {

char Upper(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<char>(u - 32) : c;
}

}  // namespace

bool WildcardMatch(const std::string& mask, const std::string& name) {
  std::size_t m = 0, n = 0, starM = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(name[n]))) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::int64_t WriteFaultLimit(const std::string& name) {
  const char* setting = std::getenv("JNLCONV_TEST_WRITE_FAULT");
  if (!setting) return -1;
  const std::string_view fault(setting);
  const std::size_t colon = fault.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return -1;
  const std::string_view suffix = fault.substr(0, colon);
  if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return -1;
  std::int64_t limit = 0;
  for (const char c : fault.substr(colon + 1)) {
    if (c < '0' || c > '9') return -1;
    limit = limit * 10 + (c - '0');
  }
  return limit;
}

}  // namespace platform
