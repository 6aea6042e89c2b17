// Interruptions on POSIX: SIGINT and SIGTERM set the request; the handler is reset at once, so a
// second signal ends the process as usual. System calls are not restarted after the signal: an
// open that waits for a FIFO's writer returns, and the run ends as interrupted.
#include "platform/Interrupt.h"

#include <signal.h>

namespace platform {

namespace {

extern "C" void OnInterrupt(int) { detail::interruptRequested.store(true, std::memory_order_relaxed); }

}  // namespace

void CatchInterruptions() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void RunEnded() {}

}  // namespace platform
