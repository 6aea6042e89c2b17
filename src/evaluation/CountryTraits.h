// What the Belgian and French table sets do differently beyond their column lists.
#pragma once

#include <cstdint>

enum class eCountry : std::uint8_t { Belgium, France };

struct tCountryTraits {
  eCountry Country;             // selects the column list and formats of every table
  int DateFormat;               // the date form of every date column (numbered date format)
  std::uint32_t SequenceTypes;  // transaction types whose sequence numbers are followed (bit n: type n)
  bool VoidFromQuantity;        // detail rows of a sale with a negative quantity are flagged void
};

inline constexpr tCountryTraits kBelgium{eCountry::Belgium, 3 /* DD.MM.YYYY */, 0xFFFFFFFFu, false};
inline constexpr tCountryTraits kFrance{eCountry::France, 1 /* YYYYMMDD */, 1u << 1 /* invoices */, true};
