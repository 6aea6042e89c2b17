// Error texts from the system's message table.
#include "platform/SystemError.h"

#include <windows.h>

namespace platform {

// The system allocates the message buffer itself, so the text is copied into a string before
// LocalFree releases it; a code without a message gives an empty string.
std::string SystemErrorText(int code) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = length > 0 && text ? std::string(text, length) : std::string();
  if (text) ::LocalFree(text);
  return result;
}

}  // namespace platform
