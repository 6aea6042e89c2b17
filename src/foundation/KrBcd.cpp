// Decimal arithmetic of our own on the ten-byte layout: parse, fixed-point text, compare, add.
#include "foundation/KrBcd.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <memory>

#include "foundation/Accelerated.h"
#include "foundation/KrBcdFix.h"
#include "foundation/KrStr.h"
#include "platform/RegionalSettings.h"

#if JNLCONV_VECTOR
#include <emmintrin.h>
#endif

namespace {

constexpr int kDigits = 18;
constexpr int kBias = 63;
constexpr int kMaxExponent = 127;  // stored exponent, bias included
constexpr int kMaxShownDecimals = 50;

// value = (Negative ? -1 : 1) * 0.D[0]D[1]...D[17] * 10^Exp10
struct tUnpacked {
  bool Negative = false;
  bool Zero = true;
  int Exp10 = 0;
  std::uint8_t D[kDigits] = {};
};

bool Unpack(const tKrBcd& v, tUnpacked& u) {
  u = tUnpacked{};
  if (v.Bytes[0] == 0) return true;
  u.Negative = (v.Bytes[0] & 0x80) != 0;
  u.Exp10 = (v.Bytes[0] & 0x7F) - kBias;
  for (int i = 0; i < kDigits; ++i) {
    std::uint8_t byte = v.Bytes[static_cast<std::size_t>(9 - i / 2)];
    u.D[i] = i % 2 == 0 ? byte >> 4 : byte & 15;
    if (u.D[i] > 9) return false;
  }
  // A stored value without leading digit is brought into normal form.
  int lead = 0;
  while (lead < kDigits && u.D[lead] == 0) ++lead;
  if (lead == kDigits) return (u = tUnpacked{}), true;
  std::copy(u.D + lead, u.D + kDigits, u.D);
  std::fill(u.D + kDigits - lead, u.D + kDigits, 0);
  u.Exp10 -= lead;
  u.Zero = false;
  return true;
}

// Packs a normalised value; zero when the exponent leaves the range (overflow when above).
tKrBcd Pack(const tUnpacked& u, bool& overflow) {
  tKrBcd v;
  overflow = false;
  if (u.Zero) return v;
  int stored = u.Exp10 + kBias;
  if (stored > kMaxExponent) return (overflow = true), v;
  if (stored <= 0) return v;
  v.Bytes[0] = static_cast<std::uint8_t>((u.Negative ? 0x80 : 0) | stored);
  for (int i = 0; i < kDigits; i += 2) {
    v.Bytes[static_cast<std::size_t>(9 - i / 2)] = static_cast<std::uint8_t>(u.D[i] << 4 | u.D[i + 1]);
  }
  return v;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rounds 19 collected digits to 18 by the 19th, half away from zero.
void RoundNineteen(std::uint8_t (&d)[kDigits + 1], int& exp10) {
  bool up = d[kDigits] >= 5;
  d[kDigits] = 0;
  for (int i = kDigits - 1; up && i >= 0; --i) {
    up = ++d[i] == 10;
    if (up) d[i] = 0;
  }
  if (up) {
    d[0] = 1;
    ++exp10;
  }
}

int CompareMagnitude(const tUnpacked& a, const tUnpacked& b) {
  if (a.Zero || b.Zero) return a.Zero == b.Zero ? 0 : (a.Zero ? -1 : 1);
  if (a.Exp10 != b.Exp10) return a.Exp10 < b.Exp10 ? -1 : 1;
  for (int i = 0; i < kDigits; ++i) {
    if (a.D[i] != b.D[i]) return a.D[i] < b.D[i] ? -1 : 1;
  }
  return 0;
}

int CompareUnpacked(const tUnpacked& a, const tUnpacked& b) {
  bool na = a.Negative && !a.Zero, nb = b.Negative && !b.Zero;
  if (na != nb) return na ? -1 : 1;
  int m = CompareMagnitude(a, b);
  return na ? -m : m;
}

// Writes the fixed-point text with exactly Decimals places into buf; returns its length.
// buf must hold 3 + max(Exp10, 1) + Decimals characters.
std::size_t WriteFixed(const tUnpacked& u, int decimals, char* buf, std::size_t& integerLength) {
  const int intDigits = std::max(u.Exp10, 1);
  const int total = intDigits + decimals;
  char* p = buf;
  if (u.Negative && !u.Zero) *p++ = '-';
  char* carrySlot = p++;
  char* digits = p;
  for (int pos = 0; pos < total; ++pos) {
    int index = u.Exp10 - (intDigits - 1 - pos);  // 1-based digit index at this position
    *p++ = static_cast<char>('0' + (!u.Zero && index >= 1 && index <= kDigits ? u.D[index - 1] : 0));
  }
  const int roundIndex = u.Exp10 + decimals + 1;
  bool up = !u.Zero && roundIndex >= 1 && roundIndex <= kDigits && u.D[roundIndex - 1] >= 5;
  for (char* q = p; up && q-- != digits;) {
    up = ++*q > '9';
    if (up) *q = '0';
  }
  int shownInteger = intDigits;
  if (up) {
    *carrySlot = '1';
    ++shownInteger;
  } else {
    std::copy(digits, p, carrySlot);
    --p;
  }
  if (decimals > 0) {
    char* point = buf + (u.Negative && !u.Zero) + shownInteger;
    std::copy_backward(point, p, p + 1);
    *point = '.';
    ++p;
  }
  integerLength = static_cast<std::size_t>((u.Negative && !u.Zero) + shownInteger);
  return static_cast<std::size_t>(p - buf);
}

// Scratch space on the stack for ordinary amounts, on the heap only for unusually long texts.
class tTextBuffer {
 public:
  explicit tTextBuffer(std::size_t size) : data_(size <= sizeof small_ ? small_ : (big_ = std::make_unique<char[]>(size)).get()) {}
  char* Data() { return data_; }

 private:
  char small_[160];
  std::unique_ptr<char[]> big_;
  char* data_;
};

std::size_t PlainText(const tUnpacked& u, int maxWidth, int decimals, char* buf) {
  int shown = decimals;
  if (decimals < 0) {
    int last = kDigits;
    while (last > 0 && u.D[last - 1] == 0) --last;
    shown = std::min(std::max(last - u.Exp10, 0), kMaxShownDecimals);
  }
  std::size_t integerLength = 0;
  std::size_t length = WriteFixed(u, shown, buf, integerLength);
  if (decimals < 0 && shown > 0) {
    while (buf[length - 1] == '0') --length;
    if (buf[length - 1] == '.') --length;
  }
  if (maxWidth > 0) length = std::min(length, std::max(static_cast<std::size_t>(maxWidth), integerLength));
  return length;
}

std::size_t PlainSize(const tUnpacked& u, int decimals) {
  return 3 + static_cast<std::size_t>(std::max(u.Exp10, 1)) + static_cast<std::size_t>(decimals < 0 ? kMaxShownDecimals : decimals);
}

bool DigitsOf(const tKrBcd& v, char (&d)[kDigits]) {
  if constexpr (accelerated::kVector) return bcd_detail::DigitsVector(v, d);
  return bcd_detail::DigitsPortable(v, d);
}

// Bytes 1 to 8 as one number, byte 1 in the lowest bits, whatever the processor's byte order.
std::uint64_t LowBytes(const tKrBcd& v) {
  std::uint64_t bytes = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bytes, &v.Bytes[1], sizeof bytes);
    return bytes;
  }
  for (std::size_t i = 8; i >= 1; --i) bytes = bytes << 8 | v.Bytes[i];
  return bytes;
}

}  // namespace

bool bcd_detail::DigitsPortable(const tKrBcd& v, char (&d)[kDigits]) {
  bool malformed = false;
  for (int k = 0; k < 9; ++k) {
    const std::uint8_t byte = v.Bytes[static_cast<std::size_t>(9 - k)];
    std::memcpy(d + 2 * k, kPackedDigits.Text[byte], 2);
    malformed |= kPackedDigits.Bad[byte];
  }
  return !malformed;
}

#if JNLCONV_VECTOR
// Bytes 9 to 2 become sixteen digits at once, their nibbles spread to bytes; byte 1 follows. The
// processors with these instructions store numbers with their lowest byte first.
bool bcd_detail::DigitsVector(const tKrBcd& v, char (&d)[kDigits]) {
  std::uint64_t high;  // bytes 2..9
  std::memcpy(&high, &v.Bytes[2], sizeof high);
  const __m128i bytes = _mm_cvtsi64_si128(static_cast<long long>(__builtin_bswap64(high)));
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const __m128i digits = _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(bytes, 4), nibble), _mm_and_si128(bytes, nibble));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_add_epi8(digits, _mm_set1_epi8('0')));
  std::memcpy(d + 16, kPackedDigits.Text[v.Bytes[1]], 2);
  return _mm_movemask_epi8(_mm_cmpgt_epi8(digits, _mm_set1_epi8(9))) == 0 && !kPackedDigits.Bad[v.Bytes[1]];
}
#endif

// The text of every significant decimal read straight off the packed digits, for the usual
// normalised values; false leaves zero, malformed digits and more than 50 decimals to PlainText.
bool BcdPlain(const tKrBcd& v, char decimalSeparator, tBcdPlain& plain) { return BcdPlainTo(v, decimalSeparator, plain.Text, plain); }

bool BcdPlainTo(const tKrBcd& v, char decimalSeparator, char* text, tBcdPlainShape& plain) {
  const std::uint8_t head = v.Bytes[0];
  if (head == 0 || v.Bytes[9] < 0x10) return false;
  // The digits with room behind them, so that a run of them is copied in one fixed-size move
  // wherever it ends (what lies past the run is overwritten or never counted).
  char d[2 * kDigits];
  if (!DigitsOf(v, reinterpret_cast<char(&)[kDigits]>(d))) return false;
  // The last significant digit lies in the lowest byte that is not zero (byte 9 is not).
  const std::uint64_t lowBytes = LowBytes(v);
  const std::size_t low = lowBytes == 0 ? 9 : 1 + static_cast<std::size_t>(std::countr_zero(lowBytes)) / 8;
  const int last = 2 * (9 - static_cast<int>(low)) + 1 + ((v.Bytes[low] & 15) != 0);
  const int exp10 = (head & 0x7F) - kBias;
  if (last - exp10 > kMaxShownDecimals) return false;
  char* p = text;
  auto copyDigits = [&](const char* from, int count) {
    if (p - text + kDigits <= static_cast<std::ptrdiff_t>(kBcdPlainTextRoom))
      std::memcpy(p, from, kDigits);
    else
      std::copy_n(from, count, p);
    p += count;
  };
  if (head & 0x80) *p++ = '-';
  const int integerDigits = std::clamp(exp10, 0, last);
  if (exp10 <= 0) *p++ = '0';
  copyDigits(d, integerDigits);
  if (exp10 > last) p = std::fill_n(p, exp10 - last, '0');
  if (last > exp10) {
    *p++ = decimalSeparator;
    if (exp10 < 0) p = std::fill_n(p, -exp10, '0');
    copyDigits(d + integerDigits, last - integerDigits);
  }
  plain.Length = static_cast<std::size_t>(p - text);
  plain.Digits = last;
  plain.Exponent = exp10;
  return true;
}

namespace {

// The separators a regional text is written with (a separator 0 means the regional one), and
// whether its integer digits are grouped.
struct tSeparators {
  char Decimal;
  char Group;
  bool Grouping;
};
tSeparators SeparatorsOf(char groupSeparator, char decimalSeparator, const platform::tRegionalSettings& rs) {
  const char decimal = decimalSeparator ? decimalSeparator : rs.DecimalSeparator ? rs.DecimalSeparator : '.';
  const char group = groupSeparator ? groupSeparator : rs.GroupSeparator;
  return {decimal, group, group != 0 && group != decimal && !rs.Grouping.empty()};
}

// Writes a plain text with "." as decimal point at Out (room for twice its length) using the
// regional separators and grouping, and returns its end; a separator 0 means the regional one.
char* WriteRegional(char* out, const char* in, std::size_t length, char groupSeparator, char decimalSeparator,
                    const platform::tRegionalSettings& rs) {
  const auto [decimal, separator, grouping] = SeparatorsOf(groupSeparator, decimalSeparator, rs);
  if (!grouping && decimal == '.') {
    std::memcpy(out, in, length);
    return out + length;
  }
  // Built from the right into the end of the buffer.
  tTextBuffer shown(2 * length);
  char* end = shown.Data() + 2 * length;
  char* to = end;
  bool active = grouping && std::find(in, in + length, '.') == in + length;
  std::size_t group = 0;
  unsigned counted = 0;
  for (std::size_t k = length; k-- > 0;) {
    char c = in[k];
    if (c == '.') {
      *--to = decimal;
      active = grouping;
      continue;
    }
    if (active && !IsDigit(c)) active = false;
    if (active && ++counted > rs.Grouping[group]) {
      *--to = separator;
      counted = 1;
      active = ++group < rs.Grouping.size() && rs.Grouping[group] != 0;
    }
    *--to = c;
  }
  std::memcpy(out, to, static_cast<std::size_t>(end - to));
  return out + (end - to);
}

void AppendRegional(std::string& out, const char* in, std::size_t length, char groupSeparator, char decimalSeparator,
                    const platform::tRegionalSettings& rs) {
  tTextBuffer text(2 * length);
  out.append(text.Data(), WriteRegional(text.Data(), in, length, groupSeparator, decimalSeparator, rs));
}

}  // namespace

// "[sign]digits[.digits]" with at most 16 digits from the first significant one: packed directly,
// nothing to round. False leaves the text to the general reading.
bool bcd_detail::ReadQuick(std::string_view s, tKrBcd& value) {
  constexpr int kQuickDigits = 16;  // as many as one 64-bit number holds
  const char* p = s.data();
  const char* const end = p + s.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  if (p == end || !IsDigit(*p)) return false;
  while (p != end && *p == '0') ++p;  // leading zeros count for nothing
  // The digits from the first significant one, trailing zeros included, one to a nibble, the
  // first one highest (beyond 16 of them the first are lost, and the text is left alone).
  std::uint64_t digits = 0;
  int count = 0;
  auto takeDigits = [&] {
    for (; p != end; ++p) {
      const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (digit > 9) break;
      digits = digits << 4 | digit;
      ++count;
    }
  };
  takeDigits();
  int exp10 = count;
  if (p != end && *p == '.') {
    ++p;
    if (count == 0) {  // leading zeros of the fraction move the point
      for (; p != end && *p == '0'; ++p) --exp10;
    }
    takeDigits();
  }
  if (p != end || count > kQuickDigits) return false;
  tKrBcd packed;
  if (count != 0 && exp10 + kBias > 0) {  // otherwise zero, or too small to be kept
    packed.Bytes[0] = static_cast<std::uint8_t>((negative ? 0x80 : 0) | (exp10 + kBias));
    // Bytes 9 down to 2 take the digits two by two, the first in byte 9's high half.
    const std::uint64_t placed = digits << (4 * (kQuickDigits - count));
    for (std::size_t i = 2; i <= 9; ++i) packed.Bytes[i] = static_cast<std::uint8_t>(placed >> (8 * (i - 2)));
  }
  value = packed;
  return true;
}

namespace {

// The sign of a value without unpacking it: -1, 0 or 1, and 2 when its digits are malformed.
int SignOf(const tKrBcd& v) {
  if (v.Bytes[0] == 0) return 0;
  bool any = false;
  for (std::size_t i = 1; i < v.Bytes.size(); ++i) {
    const std::uint8_t byte = v.Bytes[i];
    if ((byte >> 4) > 9 || (byte & 15) > 9) return 2;
    any |= byte != 0;
  }
  return !any ? 0 : (v.Bytes[0] & 0x80) ? -1 : 1;
}

}  // namespace

bool bcd_detail::ReadGeneral(std::string_view s, tKrBcd& value) {
  value = tKrBcd{};
  std::size_t i = 0;
  tUnpacked u;
  std::uint8_t d[kDigits + 1] = {};
  int count = 0;
  bool significant = false;
  auto take = [&](char c) {
    significant = true;
    if (count <= kDigits) d[count++] = static_cast<std::uint8_t>(c - '0');
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) u.Negative = s[i++] == '-';
  std::size_t before = i;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    if (!significant && s[i] == '0') continue;  // leading zeros do not count
    take(s[i]);
    ++u.Exp10;
  }
  const bool hasSeparator = i < s.size() && s[i] == '.';
  if (i == before && !hasSeparator) return false;
  if (hasSeparator) {
    for (++i; i < s.size() && IsDigit(s[i]); ++i) {
      if (!significant && s[i] == '0') {
        --u.Exp10;
        continue;
      }
      take(s[i]);
    }
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    bool negative = false;
    if (++i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !IsDigit(s[i])) return false;
    int exponent = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 100000);
    u.Exp10 += negative ? -exponent : exponent;
  }
  if (i != s.size()) return false;
  if (!significant) return true;
  RoundNineteen(d, u.Exp10);
  std::copy(d, d + kDigits, u.D);
  u.Zero = false;
  bool overflow;
  value = Pack(u, overflow);
  return !overflow;
}

std::string BcdToText(const tKrBcd& value, int maxWidth, int decimals) {
  tUnpacked u;
  if (!Unpack(value, u)) return {};
  tTextBuffer buffer(PlainSize(u, decimals));
  return std::string(buffer.Data(), PlainText(u, maxWidth, decimals, buffer.Data()));
}

// Every significant decimal read off the packed digits serves also a fixed number of decimals that
// it does not exceed: zeros make up the rest.
bool bcd_detail::PlainWithDecimals(const tKrBcd& value, int decimals, tBcdPlain& plain, char decimalSeparator) {
  if (!BcdPlain(value, decimalSeparator, plain)) return false;
  if (decimals < 0) return true;
  const int shown = std::max(plain.Digits - plain.Exponent, 0);
  if (shown > decimals || plain.Length + 1 + static_cast<std::size_t>(decimals) > kBcdPlainTextRoom) return false;
  if (shown == 0 && decimals > 0) plain.Text[plain.Length++] = decimalSeparator;
  for (int i = shown; i < decimals; ++i) plain.Text[plain.Length++] = '0';
  return true;
}

std::string BcdToRegionalText(const tKrBcd& value, int maxWidth, char groupSeparator, char decimalSeparator, int decimals,
                              const platform::tRegionalSettings& rs) {
  if (tBcdPlain plain; maxWidth <= 0) {
    // Without grouping the plain text with the regional decimal separator is the text itself.
    if (const tSeparators separators = SeparatorsOf(groupSeparator, decimalSeparator, rs); !separators.Grouping) {
      if (bcd_detail::PlainWithDecimals(value, decimals, plain, separators.Decimal)) return std::string(plain.Text, plain.Length);
    } else if (bcd_detail::PlainWithDecimals(value, decimals, plain)) {
      std::string out;
      AppendRegional(out, plain.Text, plain.Length, groupSeparator, decimalSeparator, rs);
      return out;
    }
  }
  return bcd_detail::RegionalTextGeneral(value, maxWidth, groupSeparator, decimalSeparator, decimals, rs);
}

std::string bcd_detail::RegionalTextGeneral(const tKrBcd& value, int maxWidth, char groupSeparator, char decimalSeparator, int decimals,
                                            const platform::tRegionalSettings& rs) {
  tUnpacked u;
  if (!Unpack(value, u)) return {};
  const std::size_t size = PlainSize(u, decimals);
  tTextBuffer plain(size);
  const std::size_t length = PlainText(u, maxWidth, decimals, plain.Data());
  std::string out;
  AppendRegional(out, plain.Data(), length, groupSeparator, decimalSeparator, rs);
  return out;
}

char* WriteBcdRegionalText(char* out, const tKrBcd& value, const platform::tRegionalSettings& rs) {
  static_assert(kBcdRegionalTextSize >= kBcdPlainTextRoom);
  const auto [decimalSeparator, grouping] = AmountSeparatorsOf(rs);
  tBcdPlainShape plain;
  if (!grouping && BcdPlainTo(value, decimalSeparator, out, plain)) return out + plain.Length;
  char text[kBcdPlainTextRoom];
  if (grouping && BcdPlainTo(value, '.', text, plain)) return WriteRegional(out, text, plain.Length, 0, 0, rs);
  const std::string general = BcdToRegionalText(value, 0, 0, 0, -1, rs);
  std::memcpy(out, general.data(), general.size());
  return out + general.size();
}

void AppendBcdRegionalText(std::string& out, const tKrBcd& value, const platform::tRegionalSettings& rs) {
  char text[kBcdRegionalTextSize];
  out.append(text, WriteBcdRegionalText(text, value, rs));
}

int BcdCompare(const tKrBcd& a, const tKrBcd& b) {
  tUnpacked ua, ub;
  if (!Unpack(a, ua) || !Unpack(b, ub)) return 0;
  return CompareUnpacked(ua, ub);
}

bool BcdLess(const tKrBcd& a, const tKrBcd& b) {
  if (BcdIsZero(b)) return SignOf(a) == -1;  // the usual test against zero
  tUnpacked ua, ub;
  return Unpack(a, ua) && Unpack(b, ub) && CompareUnpacked(ua, ub) < 0;
}

bool BcdGreater(const tKrBcd& a, const tKrBcd& b) {
  tUnpacked ua, ub;
  return Unpack(a, ua) && Unpack(b, ub) && CompareUnpacked(ua, ub) > 0;
}

namespace {

// Well-formed and normalised (digits only, the first one not 0, a stored exponent): such a value
// is its own sum with zero.
bool IsNormalised(const tKrBcd& v) {
  const int stored = v.Bytes[0] & 0x7F;
  if (stored == 0 || stored > kMaxExponent || v.Bytes[9] < 0x10) return false;
  for (std::size_t i = 1; i < v.Bytes.size(); ++i) {
    if (kPackedDigits.Bad[v.Bytes[i]]) return false;
  }
  return true;
}

}  // namespace

tKrBcd BcdAdd(const tKrBcd& a, const tKrBcd& b) {
  // The usual sum: a running total that is still zero.
  if (BcdIsZero(a) && IsNormalised(b)) return b;
  if (BcdIsZero(b) && IsNormalised(a)) return a;
  tUnpacked x, y;
  if (!Unpack(a, x) || !Unpack(b, y)) return {};
  bool overflow;
  if (x.Zero || y.Zero) return Pack(x.Zero ? y : x, overflow);
  if (CompareMagnitude(x, y) < 0) std::swap(x, y);  // x has the larger magnitude and gives the sign
  // Digits by power of ten from the lowest power of either operand; index high - low takes a carry.
  const int low = std::min(x.Exp10, y.Exp10) - kDigits;
  const int high = x.Exp10;
  int sum[2 * 128 + 2 * kDigits] = {};
  const int sign = x.Negative == y.Negative ? 1 : -1;
  for (int i = 0; i < kDigits; ++i) {
    sum[x.Exp10 - 1 - i - low] += x.D[i];
    sum[y.Exp10 - 1 - i - low] += sign * y.D[i];
  }
  for (int k = 0, carry = 0; k <= high - low; ++k) {
    int v = sum[k] + carry;
    carry = v < 0 ? -1 : v / 10;
    sum[k] = v - carry * 10;
  }
  int top = high - low;
  while (top >= 0 && sum[top] == 0) --top;
  tUnpacked r;
  if (top < 0) return {};
  r.Negative = x.Negative;
  r.Zero = false;
  r.Exp10 = top + low + 1;
  std::uint8_t d[kDigits + 1] = {};
  for (int i = 0; i <= kDigits && top - i >= 0; ++i) d[i] = sum[top - i];
  RoundNineteen(d, r.Exp10);
  std::copy(d, d + kDigits, r.D);
  tKrBcd result = Pack(r, overflow);
  return overflow ? tKrBcd{} : result;
}

tKrBcd BcdFromInt(std::int64_t value) {
  tKrBcd result;
  TextToBcd(IntToText(value, false), result);
  return result;
}

long double BcdToFloat(const tKrBcd& value) {
  tUnpacked u;
  if (!Unpack(value, u) || u.Zero) return 0;
  char text[48];
  char* p = text;
  if (u.Negative) *p++ = '-';
  for (int i = 0; i < kDigits; ++i) *p++ = static_cast<char>('0' + u.D[i]);
  *p++ = 'e';
  p = std::to_chars(p, text + sizeof text, u.Exp10 - kDigits).ptr;
  long double result = 0;
  std::from_chars(text, p, result);
  return result;
}
