// A block signature: up to 1024 bytes and their count.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct tKrTillSignatureRec {
  static constexpr std::int32_t kMaxLength = 1024;

  std::int32_t Len = 0;
  std::array<std::uint8_t, kMaxLength> Data{};

  void Clear();
  // Takes the bytes; an empty text leaves the record as it is, more than 1024 bytes raise EKrParam.
  void AssignBinary(std::string_view bytes);
  std::string_view Bytes() const {
    return {reinterpret_cast<const char*>(Data.data()), static_cast<std::size_t>(Len < 0 ? 0 : Len > kMaxLength ? kMaxLength : Len)};
  }
};

bool SameSignature(const tKrTillSignatureRec& a, const tKrTillSignatureRec& b);
