// The entry of both programs: banner, help, switches, positional parameters, the "Convert: " line
// and the hand-over to the conversion run. Returns the process exit code.
#pragma once

#include "programs/Console.h"
#include "programs/CountryProfile.h"
#include "programs/KrComline.h"

inline constexpr int kExitOk = 0;
inline constexpr int kExitParameterError = 2;
inline constexpr int kExitHelp = 9999;

int RunProgram(const tCountryProfile& profile, tKrComline& parameters, tConsole& console);
