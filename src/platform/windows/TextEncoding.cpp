// Texts and paths on Windows: paths held as UTF-8, messages in the ANSI code page.
#include "platform/TextEncoding.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/windows/WidePath.h"

namespace platform {

std::wstring Utf8ToWide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int wide = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), wide);
  return out;
}

std::string WideToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
  return out;
}

namespace {

std::wstring AnsiToWide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int wide = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, out.data(), wide);
  return out;
}

bool IsUtf8(std::string_view text) { return RepairedUtf8(text) == text; }

}  // namespace

std::vector<std::string> ProcessArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    if (wide) ::LocalFree(wide);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(WideToUtf8(AnsiToWide(argv[i])));
    return arguments;
  }
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(WideToUtf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

std::string ParameterText(std::string_view text) { return IsUtf8(text) ? std::string(text) : WideToUtf8(AnsiToWide(text)); }

std::string ShownPath(std::string_view path) {
  const std::wstring wide = Utf8ToWide(path);
  if (wide.empty()) return std::string(path);
  const int size = static_cast<int>(wide.size());
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, "?", nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, out.data(), bytes, "?", nullptr);
  return out;
}

std::size_t PathLength(std::string_view path) {
  std::size_t characters = 0;
  for (const char c : path) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

std::string TextToUtf8(std::string_view text) {
  if (text.empty()) return {};
  const std::wstring wide = AnsiToWide(text);
  return wide.empty() ? Windows1252ToUtf8(text) : WideToUtf8(wide);
}

std::string PathToUtf8(std::string_view path) { return RepairedUtf8(path); }

std::wstring LongPath(const std::string& path) {
  std::wstring wide = Utf8ToWide(path);
  if (wide.empty()) return wide;
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  if (wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) return wide;
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return wide;
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return wide;
  full.resize(length);
  if (full.starts_with(L"\\\\.\\")) return full;  // a device (NUL, CON, ...)
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace platform
