// Local wall-clock time and a monotonic millisecond tick.
#pragma once

#include <cstdint>

namespace platform {

struct tLocalTime {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

tLocalTime LocalNow();
std::uint64_t TickMilliseconds();

}  // namespace platform
