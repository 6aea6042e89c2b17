// Standard output of the console programs.
#pragma once

#include <string_view>

namespace platform {

void ConsoleWrite(std::string_view text);
void ConsoleFlush();
// Standard error, written at once (standard output is flushed first, so both keep their order).
void ConsoleWriteError(std::string_view text);

// Whether standard output is a terminal (a console window), where a line that overwrites itself
// can be seen; not when it goes to a file or a pipe.
bool ConsoleIsTerminal();

// The platform line end of console lines.
inline constexpr std::string_view kConsoleLineEnd = "\n";

}  // namespace platform
