// The item stream's source.
#include "items/KrTillComStream.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "items/ItemStreams.h"

namespace {

using testutil::ErrorOf;
using testutil::tStringSource;

// A source without its own Rewind refuses it with an error naming the derived class, while Reset
// passes without one.
TEST(KrTillComStreamSource, RewindIsNotSupported) {
  tStringSource source("");
  EXPECT_EQ(ErrorOf([&] { source.Rewind(); }), "[tStringSource] TillComStream error #9");
  EXPECT_NO_THROW(source.Reset());
}

}  // namespace
