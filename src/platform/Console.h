// Standard output of the console programs.
#pragma once

#include <string_view>

namespace platform {

void ConsoleWrite(std::string_view text);
void ConsoleFlush();

// The platform line end of console lines.
inline constexpr std::string_view kConsoleLineEnd = "\n";

}  // namespace platform
