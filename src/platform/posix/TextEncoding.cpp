// Texts and paths on Linux: bytes as the system gives them, UTF-8 as a rule.
#include "platform/TextEncoding.h"

namespace platform {

std::vector<std::string> ProcessArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::string ParameterText(std::string_view text) { return std::string(text); }

std::string ShownPath(std::string_view path) { return std::string(path); }

std::size_t PathLength(std::string_view path) { return path.size(); }

std::string TextToUtf8(std::string_view text) { return RepairedUtf8(text); }

std::string PathToUtf8(std::string_view path) { return RepairedUtf8(path); }

}  // namespace platform
