// Texts of the system's encoding (paths, the journal's bytes in messages) as UTF-8, for files that
// must hold valid UTF-8 (the run report).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// On Windows the text is taken in the ANSI code page. On Linux a text that is valid UTF-8 stays as
// it is, and each byte that is not part of a valid UTF-8 sequence is read as Windows-1252 (the
// journals' code page). The result is always valid UTF-8.
std::string TextToUtf8(std::string_view text);

// Windows-1252 bytes as UTF-8 (bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, unassigned there, as the
// control characters of the same number).
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace platform
