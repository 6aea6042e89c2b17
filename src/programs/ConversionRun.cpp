// The conversion run. The reader, the evaluation chain and the export log join here as they are
// built; until then a run converts nothing.
#include "programs/ConversionRun.h"

void RunConversion(const tRunOptions& /*options*/, const tCountryProfile& /*profile*/, tConsole& /*console*/) {}
