// A request to stop the run, from the operating system: SIGINT or SIGTERM on Linux; Ctrl+C,
// Ctrl+Break or closing the console window on Windows. The run looks at it between lines.
#pragma once

#include <atomic>

namespace platform {

namespace detail {
inline std::atomic<bool> interruptRequested{false};
}  // namespace detail

// From now on an interruption sets the request instead of ending the process; a second one on
// Linux ends it as usual.
void CatchInterruptions();
// Called when the run has ended, so that a closing console window need not wait any longer.
void RunEnded();

inline bool InterruptRequested() { return detail::interruptRequested.load(std::memory_order_relaxed); }
// Sets the request as an interruption does (for tests).
inline void RequestInterrupt(bool on = true) { detail::interruptRequested.store(on, std::memory_order_relaxed); }

}  // namespace platform
