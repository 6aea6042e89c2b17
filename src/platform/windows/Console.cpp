// Standard output through the C library's stream; text mode turns "\n" into a Windows line end.
#include "platform/Console.h"

#include <windows.h>

#include <cstdio>

namespace platform {

void ConsoleWrite(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void ConsoleFlush() { std::fflush(stdout); }

bool ConsoleIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void ConsoleWriteError(std::string_view text) {
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
