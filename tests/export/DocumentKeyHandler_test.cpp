// Running keys.
#include "export/DocumentKeyHandler.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentKeyHandler, KeysCountFromOneAndCarry) {
  tDocumentKeyHandler keys;
  EXPECT_EQ(BcdFixToText(keys.Key(kBlockKey)), "0");
  keys.NextKey(kBlockKey);
  EXPECT_EQ(BcdFixToText(keys.Key(kBlockKey)), "1");
  // With the step below, a hundred steps take this key from 0 to 100, while the registration key
  // stays at 0.
  for (int i = 0; i < 99; ++i) keys.NextKey(kEventInfoKey);
  EXPECT_EQ(BcdFixToText(keys.Key(kEventInfoKey)), "99");
  keys.NextKey(kEventInfoKey);
  EXPECT_EQ(BcdFixToText(keys.Key(kEventInfoKey)), "100");
  EXPECT_EQ(BcdFixToText(keys.Key(kRegistrationKey)), "0");
  // These two calls only have to return; no key is read after them.
  keys.NextKey(6);
  keys.NextKey(-1);
}

}  // namespace
