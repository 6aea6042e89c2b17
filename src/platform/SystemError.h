// Texts of operating-system error numbers.
#pragma once

#include <string>

namespace platform {

// The system's message for an error number; empty when it has none.
std::string SystemErrorText(int code);

}  // namespace platform
