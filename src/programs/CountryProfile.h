// What sets the two programs apart: identity, help wording, the default journal type, the language
// of the journal texts and the traits of the table set. The program entry builds each run's
// context from it.
#pragma once

#include <cstdint>

#include "evaluation/CountryTraits.h"
#include "evaluation/JournalTexts.h"
#include "foundation/KrVer.h"

struct tCountryProfile {
  tProgramIdentity Identity;
  const char* ProgramWord;   // fixed program name of messages and help
  const char* TargetFormat;  // "Converts ... to <TargetFormat> format."
  std::uint8_t DefaultJournalType;
  eTextLanguage TextLanguage;  // of the journal texts in the log and the journal view
  tCountryTraits Country;
};

const tCountryProfile& BelgiumProfile();
const tCountryProfile& FranceProfile();
