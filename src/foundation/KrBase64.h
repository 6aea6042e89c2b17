// Base64 encoding with the standard alphabet (RFC 4648).
#pragma once

#include <string>
#include <string_view>

// The encoding of Bytes; with Pad, "=" fills the last group to four characters.
std::string Base64Encode(std::string_view bytes, bool pad);
