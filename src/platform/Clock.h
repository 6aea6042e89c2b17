// Local wall-clock time and a monotonic millisecond tick.
#pragma once

#include <cstdint>

namespace platform {

struct tLocalTime {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

tLocalTime LocalNow();
std::uint64_t TickMilliseconds();
// Milliseconds since 1970-01-01 00:00:00 UTC on the wall clock.
std::int64_t UtcMilliseconds();

}  // namespace platform
