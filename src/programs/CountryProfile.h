// What sets the two programs apart: identity, help wording and the default journal type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "evaluation/JournalTexts.h"
#include "evaluation/KrFiscalStreamEval.h"
#include "export/FiscalStreamEvalCountryCSV.h"
#include "output/Log.h"
#include "foundation/KrVer.h"

// Creates the country's export evaluation for the run, before the given evaluation.
using tCountryEvaluationFactory = std::unique_ptr<tKrFiscalStreamEval> (*)(const tCountryExportRun& run,
                                                                           std::unique_ptr<tKrFiscalStreamEval> next);

struct tCountryProfile {
  tProgramIdentity Identity;
  const char* ProgramWord;   // fixed program name of messages and help
  const char* TargetFormat;  // "Converts ... to <TargetFormat> format."
  std::uint8_t DefaultJournalType;
  eTextLanguage TextLanguage;  // of the journal texts in the log and the journal view
  tCountryEvaluationFactory CreateCountryEvaluation;
};

const tCountryProfile& BelgiumProfile();
const tCountryProfile& FranceProfile();
