// Texts and paths on Windows: paths held as UTF-8, messages in the ANSI code page.
#include "platform/TextEncoding.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/windows/WidePath.h"

namespace platform {

namespace {

// Text of a code page as UTF-16, and back; a character the code page lacks becomes "?".
std::wstring ToWide(UINT codePage, std::string_view text) {
  // An empty text returns early because the Windows call treats a length of zero as an error.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call has no output buffer and only measures; the second fills a string of exactly
  // that size. As the length is passed explicitly, no terminator is counted.
  const int wide = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), size, out.data(), wide);
  return out;
}

std::string FromWide(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // For CP_UTF8 the call also fails when a default character is given, so the pointer must be null
  // there.
  const char* missing = codePage == CP_UTF8 ? nullptr : "?";  // UTF-8 lacks no character
  const int bytes = ::WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, missing, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(codePage, 0, text.data(), size, out.data(), bytes, missing, nullptr);
  return out;
}

std::string AnsiToUtf8(std::string_view text) { return FromWide(CP_UTF8, ToWide(CP_ACP, text)); }

}  // namespace

std::wstring Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }

std::string WideToUtf8(std::wstring_view text) { return FromWide(CP_UTF8, text); }

// The arguments from the wide command line; should it not give the same count, the ANSI ones.
std::vector<std::string> ProcessArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(wide && count == argc ? WideToUtf8(wide[i]) : AnsiToUtf8(argv[i]));
  // The array and its strings are one block, released only after the loop has copied them.
  if (wide) ::LocalFree(wide);
  return arguments;
}

// Text that RepairedUtf8 leaves unchanged is kept; anything else is taken as ANSI and converted.
std::string ParameterText(std::string_view text) { return RepairedUtf8(text) == text ? std::string(text) : AnsiToUtf8(text); }

std::string ShownPath(std::string_view path) { return path.empty() ? std::string() : FromWide(CP_ACP, Utf8ToWide(path)); }

std::size_t PathLength(std::string_view path) {
  std::size_t characters = 0;
  // Continuation bytes (binary 10xxxxxx) are not counted, so the two bytes C3 A9 of an accented e
  // add 1.
  for (const char c : path) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

std::string TextToUtf8(std::string_view text) {
  if (text.empty()) return {};
  const std::wstring wide = ToWide(CP_ACP, text);
  // A non-empty text that comes back empty could not be converted by the system, so the
  // Windows-1252 conversion takes over.
  return wide.empty() ? Windows1252ToUtf8(text) : WideToUtf8(wide);
}

std::string PathToUtf8(std::string_view path) { return RepairedUtf8(path); }

std::wstring LongPath(const std::string& path) {
  std::wstring wide = Utf8ToWide(path);
  if (wide.empty()) return wide;
  for (wchar_t& c : wide) {
    // Windows does not turn slashes into backslashes behind the "\\?\" prefix, so it is done here,
    // before the prefix tests below.
    if (c == L'/') c = L'\\';
  }
  if (wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) return wide;
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return wide;
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  // The measuring call counts the terminator and the filling call does not: "C:\a" needs 5 and
  // then gives 4. A length that reaches the buffer size means the path no longer fitted, and the
  // unprefixed path is returned.
  if (length == 0 || length >= needed) return wide;
  full.resize(length);
  if (full.starts_with(L"\\\\.\\")) return full;  // a device (NUL, CON, ...)
  // The two leading backslashes give way to the prefix: "\\srv\data" becomes "\\?\UNC\srv\data".
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace platform
