// The identity of the running program: product name, short name, version and suffix, set once
// at start-up, and the titles built from them.
#pragma once

#include <string>

struct tProgramIdentity {
  std::string ProductName;
  std::string ShortName;
  std::string Version;
  std::string Suffix;
};

void SetProgramIdentity(const tProgramIdentity& identity);
const tProgramIdentity& ProgramIdentity();

// Product name, then " " + version and "-" + suffix when they are not empty.
std::string FullTitle(const tProgramIdentity& identity);
// As the full title, with the short name in place of the product name when there is one.
std::string ShortTitle(const tProgramIdentity& identity);
inline std::string FullTitle() { return FullTitle(ProgramIdentity()); }
inline std::string ShortTitle() { return ShortTitle(ProgramIdentity()); }
