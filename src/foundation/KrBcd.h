// Exact decimal amounts: tKrBcd, ten bytes holding a sign, an exponent and 18 decimal digits.
//   byte 0: bit 7 sign (1 negative), bits 0..6 exponent E with bias 63; 0 means the value zero
//   bytes 9..1: digits d1..d18, two per byte, byte 9's high nibble being d1
//   value = (sign) 0.d1d2...d18 x 10^(E - 63), normalised so that d1 is not 0
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/KrStr.h"
#include "platform/RegionalSettings.h"

struct tKrBcd {
  std::array<std::uint8_t, 10> Bytes{};
  friend bool operator==(const tKrBcd&, const tKrBcd&) = default;
};

// Reads "[sign]digits[.digits][E[sign]digits]" with "." as separator whatever the regional
// settings; rounds half away from zero beyond 18 digits. False (and zero) on malformed text or
// overflow.
bool TextToBcd(std::string_view text, tKrBcd& value);  // defined below
// Fixed-point text with "." and Decimals places (rounded half away from zero); Decimals -1 shows
// every significant decimal (at most 50). MaxWidth above 0 cuts the text, never inside its
// integer part. Empty when the value cannot be shown.
std::string BcdToText(const tKrBcd& value, int maxWidth, int decimals);
// The same with regional separators and grouping; a separator 0 means the regional one.
std::string BcdToRegionalText(const tKrBcd& value, int maxWidth, char groupSeparator, char decimalSeparator, int decimals,
                              const platform::tRegionalSettings& rs);

// The fixed-point text of a usual value: every significant decimal, with the decimal separator
// given, without grouping. Its shape tells the number of significant digits and the exponent
// (value = 0.d1d2... x 10^Exponent). False for zero and for the values only the general routines
// show (malformed, more than 50 decimals).
struct tBcdPlainShape {
  std::size_t Length = 0;
  int Digits = 0;
  int Exponent = 0;
};
// The longest such text: a sign and 64 integer digits (a sign, "0", the separator and 50
// decimals are fewer).
inline constexpr std::size_t kBcdPlainTextRoom = 1 + 64;
struct tBcdPlain : tBcdPlainShape {
  char Text[kBcdPlainTextRoom];
};
bool BcdPlain(const tKrBcd& value, char decimalSeparator, tBcdPlain& plain);
// The same text written at Text, which has room for kBcdPlainTextRoom characters: the text is the
// first Shape.Length of them, and the others may have been written too (the digits are moved in
// runs of fixed size). Nothing past the room is written.
bool BcdPlainTo(const tKrBcd& value, char decimalSeparator, char* text, tBcdPlainShape& shape);
// Appends BcdToRegionalText(Value, 0, 0, 0, -1, Rs): every significant decimal, regional separators.
void AppendBcdRegionalText(std::string& out, const tKrBcd& value, const platform::tRegionalSettings& rs);
// Writes the same text at Out, which has room for kBcdRegionalTextSize characters (any of which it
// may write); returns its end. The text has at most 3 + 64 + 50 characters before grouping, which at
// most doubles them.
inline constexpr std::size_t kBcdRegionalTextSize = 256;
char* WriteBcdRegionalText(char* out, const tKrBcd& value, const platform::tRegionalSettings& rs);
// The decimal separator amounts are shown with under Rs, and whether their integer digits are
// grouped; without grouping an amount's regional text is its plain text with that separator.
struct tAmountSeparators {
  char Decimal;
  bool Grouping;
};
inline tAmountSeparators AmountSeparatorsOf(const platform::tRegionalSettings& rs) {
  const char decimal = rs.DecimalSeparator ? rs.DecimalSeparator : '.';
  return {decimal, rs.GroupSeparator != 0 && rs.GroupSeparator != decimal && !rs.Grouping.empty()};
}

// The text of a usual value: at most eight significant digits, at most eight integer ones and at
// most six zeros after the separator before the first digit; with Decimals decimals (every
// significant one for -1), at most eight. It is written as BcdToText shows it, with the decimal
// separator given, at Out, which has room for kBcdUsualTextRoom characters (any of which it may
// write); the text's end is returned, or nullptr for every other value (zero and damaged digits
// included), which the general routines show. Amounts are mostly such values: they take no loop.
inline constexpr std::size_t kBcdUsualTextRoom = 18;
inline char* WriteBcdUsual(char* out, const tKrBcd& v, int decimals, char decimalSeparator) {
  const auto& b = v.Bytes;
  if (b[9] < 0x10 || (b[1] | b[2] | b[3] | b[4] | b[5]) != 0) return nullptr;
  const std::uint32_t packed = std::uint32_t{b[9]} << 24 | std::uint32_t{b[8]} << 16 | std::uint32_t{b[7]} << 8 | b[6];
  // A nibble above 9 carries when 6 is added to it, and only then.
  if (((std::uint64_t{packed} + 0x66666666u) ^ packed ^ 0x66666666u) & 0x111111110u) return nullptr;
  const int exponent = (b[0] & 0x7F) - 63;  // value = 0.d1d2... x 10^exponent
  const int last = 8 - std::countr_zero(packed) / 4;
  const int shown = decimals < 0 ? std::max(last - exponent, 0) : decimals;
  if (exponent > 8 || exponent < -6 || last - exponent > shown || shown > 8) return nullptr;
  // The digits between eight zeros before and after them: the digit of place p is at 7 + p. The
  // nibbles are spread to one byte each, the first digit in the lowest byte.
  std::uint64_t spread = std::uint64_t{b[9]} | std::uint64_t{b[8]} << 16 | std::uint64_t{b[7]} << 32 | std::uint64_t{b[6]} << 48;
  spread = (spread >> 4 & 0x000F000F000F000Fu) | (spread & 0x000F000F000F000Fu) << 8;
  char digits[24];
  std::memset(digits, '0', sizeof digits);
  spread |= 0x3030303030303030u;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(digits + 8, &spread, 8);
  } else {
    for (int i = 0; i < 8; ++i) digits[8 + i] = static_cast<char>(spread >> (8 * i));
  }
  if (b[0] & 0x80) *out++ = '-';
  if (exponent >= 1) {
    std::memcpy(out, digits + 8, 8);
    out += exponent;
  } else {
    *out++ = '0';
  }
  if (shown == 0) return out;
  *out++ = decimalSeparator;
  std::memcpy(out, digits + 8 + exponent, 8);
  return out + shown;
}

// The ways behind these routines, for the tests that compare them.
namespace bcd_detail {
// The 18 digit characters of a value's packed bytes, byte 9 first; false when a nibble is no digit.
// Twins (foundation/Accelerated.h).
bool DigitsPortable(const tKrBcd& value, char (&digits)[18]);
bool DigitsVector(const tKrBcd& value, char (&digits)[18]);
// TextToBcd's reading of trimmed text. The quick way packs "[sign]digits[.digits]" of at most 16
// significant digits directly and answers false, leaving Value alone, for every other text; the
// general way reads every form.
bool ReadQuick(std::string_view trimmed, tKrBcd& value);
bool ReadGeneral(std::string_view trimmed, tKrBcd& value);
// BcdToRegionalText's quick way: the plain text with the decimal separator given of a usual value
// with at most Decimals decimals (every significant one for Decimals -1), made up to Decimals; false
// for any other value. The general way serves every value.
bool PlainWithDecimals(const tKrBcd& value, int decimals, tBcdPlain& plain, char decimalSeparator = '.');
std::string RegionalTextGeneral(const tKrBcd& value, int maxWidth, char groupSeparator, char decimalSeparator, int decimals,
                                const platform::tRegionalSettings& rs);
}  // namespace bcd_detail

// Amounts are read on the hot path of every reader: the choice of the way is taken in where it is
// called.
inline bool TextToBcd(std::string_view text, tKrBcd& value) {
  value = tKrBcd{};
  const std::string_view s = TrimView(text);
  return bcd_detail::ReadQuick(s, value) || bcd_detail::ReadGeneral(s, value);
}

inline bool BcdIsZero(const tKrBcd& value) { return value.Bytes[0] == 0; }
int BcdCompare(const tKrBcd& a, const tKrBcd& b);
bool BcdLess(const tKrBcd& a, const tKrBcd& b);
bool BcdGreater(const tKrBcd& a, const tKrBcd& b);
// The sum rounded to 18 digits half away from zero; zero on overflow.
tKrBcd BcdAdd(const tKrBcd& a, const tKrBcd& b);
tKrBcd BcdFromInt(std::int64_t value);
long double BcdToFloat(const tKrBcd& value);
