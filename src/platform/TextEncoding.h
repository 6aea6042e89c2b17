// How texts and paths are encoded on each system. Paths are held as the system gives them on
// Linux (bytes, UTF-8 as a rule) and as UTF-8 on Windows, so that every name the file system
// holds can be named; messages (console, log) are in the system's encoding, which on Windows is
// the ANSI code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The process's arguments as paths are held (Windows: taken from the wide command line).
std::vector<std::string> ProcessArguments(int argc, char** argv);

// A line of a parameter file as paths are held. Windows: a line that is valid UTF-8 stays, any
// other is taken in the ANSI code page; Linux: as it stands.
std::string ParameterText(std::string_view text);

// A path as messages show it. Windows: in the ANSI code page, a character it lacks as "?";
// Linux: as it stands.
std::string ShownPath(std::string_view path);

// The characters of a path, for the length limit of paths (Linux: its bytes).
std::size_t PathLength(std::string_view path);

// A message of the system's encoding as UTF-8 (Windows: from the ANSI code page; Linux: valid
// UTF-8 stays, and each byte that is not part of a valid UTF-8 sequence is read as Windows-1252,
// the journals' code page). The result is always valid UTF-8.
std::string TextToUtf8(std::string_view text);

// A path as UTF-8 (Windows: as held; Linux: as TextToUtf8). Always valid UTF-8.
std::string PathToUtf8(std::string_view path);

// Windows-1252 bytes as UTF-8 (bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, unassigned there, as the
// control characters of the same number).
std::string Windows1252ToUtf8(std::string_view text);

// Valid UTF-8 stays; each byte outside a valid sequence is read as Windows-1252.
std::string RepairedUtf8(std::string_view text);

}  // namespace platform
