// Standard output through the C library's stream.
#include "platform/Console.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

// Ordinary text waits in stdout's buffer until a flush, while an error message first pushes that
// buffer out, so both appear in the order they were written.
void ConsoleWrite(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void ConsoleFlush() { std::fflush(stdout); }

bool ConsoleIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

void ConsoleWriteError(std::string_view text) {
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
