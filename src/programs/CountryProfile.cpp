// Identity values and country traits of the two programs.
#include "programs/CountryProfile.h"

// Each profile is a function-local static, built once on the first call even with several threads,
// so callers share one constant object by reference and must not free it.
const tCountryProfile& BelgiumProfile() {
  // Values are matched by position: their order must follow the fields of tCountryProfile, and the
  // inner braces fill Identity.
  static const tCountryProfile profile{{"Korvel Ordanex Fiscal Export (Belgium)", "BKOF JnlConv (BE)", "1.2.1.2", ""},
                                       "JnlConvBE",
                                       "Belgium",
                                       8,
                                       eTextLanguage::German,
                                       kBelgium};
  return profile;
}

const tCountryProfile& FranceProfile() {
  // The third value completes a sentence, "Converts ... to French format.", so it must read well
  // there.
  static const tCountryProfile profile{{"Korvel Ordanex Fiscal Export (France)", "BKOF JnlConv (FR)", "1.2.1.2", ""},
                                       "JnlConvFR",
                                       "French",
                                       9,
                                       eTextLanguage::English,
                                       kFrance};
  return profile;
}
