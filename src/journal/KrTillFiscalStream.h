// The exception every journal reader raises for malformed journal data.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KrException.h"

// "TillFiscalStream error #<code>", then " - " and the text when there is one, then
// " [FilePos=<pos>]" when a position is given.
class EKrTillFiscalStream : public EKrRoot {
 public:
  EKrTillFiscalStream(const tKrClass* sender, std::uint8_t code, const std::string& text = "", std::int64_t filePos = 0);
  std::uint8_t Code() const { return code_; }
  std::int64_t FilePos() const { return filePos_; }

 private:
  std::uint8_t code_;
  std::int64_t filePos_;
};

// Codes of EKrTillFiscalStream raised by the readers.
inline constexpr std::uint8_t kFiscalStreamUnknownTag = 2;     // a line or record kind not recognised
inline constexpr std::uint8_t kFiscalStreamUnknownType = 3;    // a field type not accepted
inline constexpr std::uint8_t kFiscalStreamInvalidLink = 6;    // a link that points before the stream
inline constexpr std::uint8_t kFiscalStreamBadSignature = 8;   // a block digest that does not match
inline constexpr std::uint8_t kFiscalStreamBlockTooLarge = 9;  // a binary value beyond its limit
