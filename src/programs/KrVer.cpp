// Program identity.
#include "programs/KrVer.h"

namespace {

// Keeps one identity for the whole process and builds both titles through a single helper. Name
// "X" with version "2.1" and suffix "B" gives "X 2.1-B"; with an empty version the suffix still
// follows, as "X-B".
tProgramIdentity g_identity;

std::string WithVersion(std::string title, const tProgramIdentity& identity) {
  if (!identity.Version.empty()) title += " " + identity.Version;
  if (!identity.Suffix.empty()) title += "-" + identity.Suffix;
  return title;
}

}  // namespace

void SetProgramIdentity(const tProgramIdentity& identity) { g_identity = identity; }

const tProgramIdentity& ProgramIdentity() { return g_identity; }

std::string FullTitle(const tProgramIdentity& identity) { return WithVersion(identity.ProductName, identity); }

std::string ShortTitle(const tProgramIdentity& identity) {
  return WithVersion(identity.ShortName.empty() ? identity.ProductName : identity.ShortName, identity);
}
