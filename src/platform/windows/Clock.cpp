// Local time and the millisecond tick from the Windows API.
#include "platform/Clock.h"

#include <windows.h>

namespace platform {

tLocalTime LocalNow() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::uint64_t TickMilliseconds() { return ::GetTickCount64(); }

}  // namespace platform
