// What the item families share: comparing values and copying raw bytes.
#pragma once

#include <cstdint>
#include <string>

#include "items/KrTillData.h"

namespace {

inline std::uint8_t CompareValues(auto a, auto b) { return a < b ? kCompareLess : (a > b ? kCompareGreater : kCompareEqual); }

inline std::uint8_t FromSign(int sign) { return sign < 0 ? kCompareLess : (sign > 0 ? kCompareGreater : kCompareEqual); }

inline std::string CopyBytes(const void* bytes, std::int32_t count) {
  return count > 0 && bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(count)) : std::string();
}

}  // namespace
