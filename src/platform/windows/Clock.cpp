// Local time and the millisecond tick from the Windows API.
#include "platform/Clock.h"

#include <chrono>

#include <windows.h>

namespace platform {

tLocalTime LocalNow() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::uint64_t TickMilliseconds() { return ::GetTickCount64(); }

std::int64_t UtcMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
