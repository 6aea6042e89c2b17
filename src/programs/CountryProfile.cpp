// Identity values and country exports of the two programs.
#include "programs/CountryProfile.h"

#include "export/FiscalStreamEvalCountryCSV.h"

namespace {

// Builds the constant profiles of the two countries, each with a function that makes its export
// evaluation. Create gives every evaluation class the same function signature, so a profile can
// hold a plain pointer and its caller needs no knowledge of the class. The new evaluation is
// handed ownership of the next one.
template <typename tEvaluation>
std::unique_ptr<tKrFiscalStreamEval> Create(const tCountryExportRun& run, std::unique_ptr<tKrFiscalStreamEval> next) {
  return std::make_unique<tEvaluation>(run, std::move(next));
}

}  // namespace

const tCountryProfile& BelgiumProfile() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const tCountryProfile profile{{"Korvel Ordanex Fiscal Export (Belgium)", "BKOF JnlConv (BE)", "1.2.1.2", ""},
                                       "JnlConvBE",
                                       "Belgium",
                                       8,
                                       eTextLanguage::German,
                                       &Create<tFiscalStreamEvalBelgiumCSV>};
  return profile;
}

const tCountryProfile& FranceProfile() {
  static const tCountryProfile profile{{"Korvel Ordanex Fiscal Export (France)", "BKOF JnlConv (FR)", "1.2.1.2", ""},
                                       "JnlConvFR",
                                       "French",
                                       9,
                                       eTextLanguage::English,
                                       &Create<tFiscalStreamEvalFranceCSV>};
  return profile;
}
