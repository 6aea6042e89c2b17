// Texts of the system's encoding as UTF-8: valid UTF-8 stays, every other byte is read as
// Windows-1252, so that the result is always valid UTF-8.
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, TextToUtf8) {
  struct {
    const char* Name;
    std::string In, Out;
  } cases[] = {
      {"ASCII", "journal.txt", "journal.txt"},
      {"UTF-8 as it stands", "\xD0\x9F\xD1\x80\xD0\xB8\xD1\x85\xD0\xBE\xD0\xB4.txt",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD1\x85\xD0\xBE\xD0\xB4.txt"},
      {"Windows-1252 letters", "caf\xE9 \x80\x9F", "caf\xC3\xA9 \xE2\x82\xAC\xC5\xB8"},
      {"unassigned bytes", "\x81\x8D", "\xC2\x81\xC2\x8D"},
      {"a cut sequence", "\xC3", "\xC3\x83"},
      {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::TextToUtf8(c.In), c.Out) << c.Name;
}

}  // namespace
