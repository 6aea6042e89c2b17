// Program identity.
#include "foundation/KrVer.h"

namespace {

// Title is a copy of the caller's string and is extended in place. Version and suffix are tested
// apart: name "X", no version and suffix "b" give "X-b".
std::string WithVersion(std::string title, const tProgramIdentity& identity) {
  if (!identity.Version.empty()) title += " " + identity.Version;
  if (!identity.Suffix.empty()) title += "-" + identity.Suffix;
  return title;
}

}  // namespace

std::string FullTitle(const tProgramIdentity& identity) { return WithVersion(identity.ProductName, identity); }

std::string ShortTitle(const tProgramIdentity& identity) {
  return WithVersion(identity.ShortName.empty() ? identity.ProductName : identity.ShortName, identity);
}
