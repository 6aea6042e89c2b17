// Exception messages and error code texts.
#include "foundation/KrException.h"

#include <gtest/gtest.h>

#include "platform/SystemError.h"

namespace {

// The name given to the macro differs from the C++ name, so the tests prove that messages take the
// sender's name from the macro.
class tSender : public tKrClass {
 public:
  KR_CLASS_NAME(tKrTillDataMulti)
};

TEST(KrException, ErrorCodeText) {
  EXPECT_EQ(ErrorCodeText(-2111, false), "File read error");
  EXPECT_EQ(ErrorCodeText(-2111, true), "(-2111) File read error");
  // A negative code without a text of its own falls back to its number; a positive one is looked
  // up as a system error.
  EXPECT_EQ(ErrorCodeText(-77, false), "Error -77");
  EXPECT_EQ(ErrorCodeText(-1001, false), "Lock error");
  EXPECT_EQ(ErrorCodeText(2, false), platform::SystemErrorText(2));
  EXPECT_EQ(ErrorCodeMessage(-2112, ""), "Code: -2112 (File write error)");
  // %1 stands for the code and %2 for its text, in any order and repeatedly; an empty pattern
  // gives the default form.
  EXPECT_EQ(ErrorCodeMessage(-2112, "%2 [%1] %1"), "File write error [-2112] -2112");
}

TEST(KrException, MessagesCarrySenderAndCode) {
  tSender sender;
  EXPECT_STREQ(EKrParam(&sender, "invalid items").what(), "[tKrTillDataMulti] invalid items");
  EXPECT_STREQ(EKrMisc("plain").what(), "plain");

  EKrIo bare(nullptr, "", 32);
  EXPECT_STREQ(bare.what(), "Code: 32");
  EXPECT_EQ(bare.Code(), 32);
  EXPECT_EQ(std::string(EKrIo(nullptr, "Read error", 32).what()), "Read error Code: 32 (" + ErrorCodeText(32, false) + ")");
  // Without a message only the code is shown, even though -2111 has a text.
  EXPECT_STREQ(EKrIo(&sender, "", -2111).what(), "[tKrTillDataMulti] Code: -2111");

  EKrIo plain = EKrIo::Plain("Error creating destination directory: \"x/\"");
  EXPECT_STREQ(plain.what(), "Error creating destination directory: \"x/\"");
  EXPECT_EQ(plain.Code(), 0);
}

}  // namespace
