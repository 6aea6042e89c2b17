// What sets the two programs apart: identity, help wording and the default journal type.
#pragma once

#include <cstdint>

#include "programs/KrVer.h"

struct tCountryProfile {
  tProgramIdentity Identity;
  const char* ProgramWord;    // fixed program name of messages and help
  const char* TargetFormat;   // "Converts ... to <TargetFormat> format."
  std::uint8_t DefaultJournalType;
  bool GermanTexts;           // the journal texts are replaced by German ones at start-up
};

const tCountryProfile& BelgiumProfile();
const tCountryProfile& FranceProfile();
