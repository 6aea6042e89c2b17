// The memory stream file.
#include "foundation/KrFile.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "programs/RunProgram.h"
#include "foundation/Accelerated.h"
#include "foundation/KrException.h"
#include "foundation/KrFile.h"
#include "foundation/KrFileUtil.h"
#include "foundation/KrTextFileDos.h"
#include "platform/SystemError.h"

namespace {

using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

// Moves one file position through writing, seeking and reading in memory, so each step starts
// where the previous one ended.
TEST(KrTillStreamFileMem, ReadWriteSeek) {
  tKrTillStreamFileMem file;
  EXPECT_TRUE(file.AtEnd());
  file.WriteOrRaise("abcdef", 6);
  EXPECT_EQ(file.Size(), 6);
  // The position becomes 2, which leaves four of the six bytes. Read returns 0 even when it
  // delivers less than asked and reports the amount in done.
  file.Seek(0x100000002LL);  // only the low 32 bits count
  char buffer[8] = {};
  std::int32_t done = 0;
  EXPECT_EQ(file.Read(buffer, 8, done), 0);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(std::string(buffer, 4), "cdef");
  EXPECT_TRUE(file.AtEnd());
  file.Seek(4);
  // Two bytes remain after position 4, so a demand for exactly three fails.
  EXPECT_EQ(file.ReadExact(buffer, 3), kErrFileRead);
  file.Seek(4);
  try {
    file.ReadOrRaise(buffer, 3);
    FAIL();
  } catch (const EKrIo& e) {
    EXPECT_STREQ(e.what(), "[tKrTillStreamFileMem] Read error Code: -2111 (File read error)");
  }
  EXPECT_THROW(file.Truncate(), EKrMisc);
  file.Clear();
  EXPECT_EQ(file.Size(), 0);
  EXPECT_EQ(file.Position(), 0);
}

}  // namespace
