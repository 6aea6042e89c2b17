// The process on Windows: a missing standard handle makes console writes fail quietly, and no
// signal ends a process on a full file or a closed pipe, so nothing is settled here.
#include "platform/Process.h"

namespace platform {

void PrepareProcess() {}

bool SpareDescriptor() { return true; }

}  // namespace platform
