// Interruptions on Windows: Ctrl+C, Ctrl+Break and closing the console window set the request.
// Windows ends the process once the handler of a closing window returns, so that handler waits
// (at most a few seconds) until the run has ended and written its log.
#include "platform/Interrupt.h"

#include <windows.h>

namespace platform {

namespace {

std::atomic<bool> runEnded{false};
constexpr int kCloseWaitSteps = 90;  // of 50 ms: within the time Windows grants a closing console

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: detail::interruptRequested.store(true, std::memory_order_relaxed); return TRUE;
    case CTRL_CLOSE_EVENT:
      detail::interruptRequested.store(true, std::memory_order_relaxed);
      for (int i = 0; i < kCloseWaitSteps && !runEnded.load(); ++i) ::Sleep(50);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void CatchInterruptions() { ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

void RunEnded() { runEnded.store(true); }

}  // namespace platform
