// Paths of the Windows implementation: held as UTF-8, given to the wide (UTF-16) API in the
// long-path form, so that names outside the ANSI code page and paths beyond 260 characters work.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// The path from the root with backslashes, prefixed "\\?\" ("\\?\UNC\" for a share); a device
// ("\\.\NUL") as it stands; empty for an empty path.
std::wstring LongPath(const std::string& path);

}  // namespace platform
