// The process entry of JnlConvBE and JnlConvFR; the build chooses the country of each program.
#include <string>
#include <vector>

#include "foundation/CryptoLibrary.h"
#include "platform/Interrupt.h"
#include "platform/Process.h"
#include "platform/RegionalSettings.h"
#include "platform/TextEncoding.h"
#include "programs/Console.h"
#include "programs/CountryProfile.h"
#include "programs/KrComline.h"
#include "programs/ConversionRun.h"
#include "programs/ProgramEntry.h"

#if defined(JNLCONV_COUNTRY_BE)
// Sets up the process and the crypto library, gathers the parameters and hands them to RunProgram
// with the country profile the build selected and RunConversion as the conversion to call.
static const tCountryProfile& Profile() { return BelgiumProfile(); }
#elif defined(JNLCONV_COUNTRY_FR)
static const tCountryProfile& Profile() { return FranceProfile(); }
#else
#error "Build with JNLCONV_COUNTRY_BE or JNLCONV_COUNTRY_FR"
#endif

int main(int argc, char** argv) {
  platform::PrepareProcess();
  StartCryptoLibrary();
  tKrComline parameters(platform::ProcessArguments(argc, argv));
  tStandardConsole console;
  platform::CatchInterruptions();
  int code = RunProgram(Profile(), platform::ReadSystemSettings(), parameters, console, RunConversion);
  // The console is flushed and the end of the run announced before returning, and neither step
  // alters the exit code RunProgram gave.
  console.Flush();
  platform::RunEnded();
  return code;
}
