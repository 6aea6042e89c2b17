// Exact decimal amounts: tKrBcd, ten bytes holding a sign, an exponent and 18 decimal digits.
//   byte 0: bit 7 sign (1 negative), bits 0..6 exponent E with bias 63; 0 means the value zero
//   bytes 9..1: digits d1..d18, two per byte, byte 9's high nibble being d1
//   value = (sign) 0.d1d2...d18 x 10^(E - 63), normalised so that d1 is not 0
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/RegionalSettings.h"

struct tKrBcd {
  std::array<std::uint8_t, 10> Bytes{};
  friend bool operator==(const tKrBcd&, const tKrBcd&) = default;
};

// Reads "[sign]digits[.digits][E[sign]digits]" with "." as separator whatever the regional
// settings; rounds half away from zero beyond 18 digits. False (and zero) on malformed text or
// overflow.
bool TextToBcd(std::string_view text, tKrBcd& value);
// Fixed-point text with "." and Decimals places (rounded half away from zero); Decimals -1 shows
// every significant decimal (at most 50). MaxWidth above 0 cuts the text, never inside its
// integer part. Empty when the value cannot be shown.
std::string BcdToText(const tKrBcd& value, int maxWidth, int decimals);
// The same with regional separators and grouping; a separator 0 means the regional one.
std::string BcdToRegionalText(const tKrBcd& value, int maxWidth, char groupSeparator, char decimalSeparator, int decimals,
                              const platform::tRegionalSettings& rs);
// The fixed-point text of a usual value: every significant decimal, "." as separator, with the
// number of significant digits and the exponent (value = 0.d1d2... x 10^Exponent). False for zero
// and for the values only the general routines show (malformed, more than 50 decimals).
struct tBcdPlainShape {
  std::size_t Length = 0;
  int Digits = 0;
  int Exponent = 0;
  int Point = -1;  // where the "." stands, -1 without one
};
struct tBcdPlain : tBcdPlainShape {
  char Text[2 + 64 + 50 + 1];
};
bool BcdPlain(const tKrBcd& value, tBcdPlain& plain);
// The 18 digit characters of a value's packed bytes (byte 9 first) as BcdPlain reads them; false
// when a nibble is no digit. The vector way (SSE2) is taken where the processor has it; both are
// offered apart so that a test can compare them (the accelerated one answers false, writing
// nothing, without vector instructions; Done tells).
bool BcdDigitsPortable(const tKrBcd& value, char* digits);
bool BcdDigitsAccelerated(const tKrBcd& value, char* digits, bool& done);
// The same text written at Text, which has room for kBcdPlainTextRoom characters.
inline constexpr std::size_t kBcdPlainTextRoom = sizeof tBcdPlain::Text;
bool BcdPlainTo(const tKrBcd& value, char* text, tBcdPlainShape& shape);
// Appends BcdToRegionalText(Value, 0, 0, 0, -1, Rs): every significant decimal, regional separators.
void AppendBcdRegionalText(std::string& out, const tKrBcd& value, const platform::tRegionalSettings& rs);
// Writes the same text at Out; returns its end. The text has at most 3 + 64 + 50 characters
// before grouping, which at most doubles them.
inline constexpr std::size_t kBcdRegionalTextSize = 256;
char* WriteBcdRegionalText(char* out, const tKrBcd& value, const platform::tRegionalSettings& rs);

inline bool BcdIsZero(const tKrBcd& value) { return value.Bytes[0] == 0; }
int BcdCompare(const tKrBcd& a, const tKrBcd& b);
bool BcdLess(const tKrBcd& a, const tKrBcd& b);
bool BcdGreater(const tKrBcd& a, const tKrBcd& b);
// The sum rounded to 18 digits half away from zero; zero on overflow.
tKrBcd BcdAdd(const tKrBcd& a, const tKrBcd& b);
tKrBcd BcdFromInt(std::int64_t value);
long double BcdToFloat(const tKrBcd& value);
