// The process as a whole: what is settled before the run starts.
#pragma once

namespace platform {

// Standard input, output and error that were closed when the process started (as some schedulers
// start jobs) are opened on the null device, so that no file of the run takes their place and
// receives console lines. A write beyond the process's file size limit or into a pipe whose reader
// left fails with its error instead of ending the process by a signal, so that the run reports it
// like any write error.
void PrepareProcess();

// Whether one more file can be opened now (a descriptor is free).
bool SpareDescriptor();

}  // namespace platform
