// Base64 against the test vectors of RFC 4648.
#include "foundation/KrBase64.h"

#include <gtest/gtest.h>

namespace {

// Encodes each vector with and without "=" padding; lengths from zero to six bytes cover every
// remainder modulo three.
TEST(KrBase64, Rfc4648Vectors) {
  struct {
    const char* Bytes;
    const char* Padded;
    const char* Unpadded;
  } vectors[] = {
      {"", "", ""},
      {"f", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8"},
      {"foo", "Zm9v", "Zm9v"},
      {"foob", "Zm9vYg==", "Zm9vYg"},
      {"fooba", "Zm9vYmE=", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(Base64Encode(v.Bytes, true), v.Padded) << v.Bytes;
    EXPECT_EQ(Base64Encode(v.Bytes, false), v.Unpadded) << v.Bytes;
  }
  // The explicit length keeps the zero byte. The 6-bit groups are 62, 63, 60 and 0, which reach
  // both symbols, "+" and "/".
  EXPECT_EQ(Base64Encode(std::string("\xFB\xFF\x00", 3), true), "+/8A");
}

}  // namespace
