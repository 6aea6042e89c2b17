// The identity of a program: product name, short name, version and suffix, and the titles built
// from them. Each program holds its own as a constant value and hands it to whoever names it.
#pragma once

#include <string>

struct tProgramIdentity {
  std::string ProductName;
  std::string ShortName;
  std::string Version;
  std::string Suffix;
};

// Product name, then " " + version and "-" + suffix when they are not empty.
std::string FullTitle(const tProgramIdentity& identity);
// As the full title, with the short name in place of the product name when there is one.
std::string ShortTitle(const tProgramIdentity& identity);
