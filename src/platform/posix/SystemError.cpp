// Error texts from the C library.
#include "platform/SystemError.h"

#include <cstring>

namespace platform {

std::string SystemErrorText(int code) {
  const char* text = std::strerror(code);
  return text ? std::string(text) : std::string();
}

}  // namespace platform
