// Buffered text files: line ends, write modes, digests and errors.
#include "foundation/KrTextFileDos.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

// The lines of a file, read as copies; the same lines read as views must not differ.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines, viewed;
  {
    tKrTextFileDos file(tKrTextFileDos::kModeReset, path);
    std::string line;
    while (!file.Eof()) {
      EXPECT_EQ(file.ReadLine(line), 0);
      lines.push_back(line);
    }
  }
  tKrTextFileDos file(tKrTextFileDos::kModeReset, path);
  std::string scratch;
  std::string_view view;
  while (!file.Eof()) {
    EXPECT_EQ(file.ReadLineView(view, scratch), 0);
    viewed.emplace_back(view);
  }
  EXPECT_EQ(viewed, lines);
  return lines;
}

TEST(KrTextFileDos, LineEnds) {
  TempDir dir;
  using Lines = std::vector<std::string>;
  struct {
    const char* Bytes;
    std::size_t Size;
    Lines Expected;
  } cases[] = {
      {"A\rB\n", 4, {"AB"}},
      {"one\r\ntwo\nlast", 13, {"one", "two", "last"}},
      {"X\n\x1AY", 4, {"X"}},
      {"X\x1AY\n", 4, {"X"}},
      {"\n\n", 2, {"", ""}},
      {"", 0, {}},
      {"a\0b\n", 4, {std::string("a\0b", 3)}},
      {"a\r\r\nb\r\n\r\nc\r", 11, {"a", "b", "", "c"}},
      {"0123456789\r\n0123456\r\n", 21, {"0123456789", "0123456"}},
  };
  for (const auto& c : cases) {
    WriteFile(dir.Path("in.txt"), std::string(c.Bytes, c.Size));
    EXPECT_EQ(ReadLines(dir.Path("in.txt")), c.Expected) << c.Bytes;
  }
  // A line longer than the buffer and a CR LF split across two buffer fills.
  std::string longLine(tKrTextFileDos::kBufferSize - 1, 'x');
  WriteFile(dir.Path("long.txt"), longLine + "\r\n" + longLine + longLine + "\n");
  EXPECT_EQ(ReadLines(dir.Path("long.txt")), (Lines{longLine, longLine + longLine}));
}

// A line of exactly the limit is read whole, as a copy and as a view; one character more is cut to
// the limit and flagged.
TEST(KrTextFileDos, LineLimit) {
  TempDir dir;
  WriteFile(dir.Path("in.txt"), "12345\n123456\n");
  for (const bool view : {false, true}) {
    tKrTextFileDos file(tKrTextFileDos::kModeReset, dir.Path("in.txt"));
    file.SetMaxLineLength(5);
    std::string copy, scratch;
    std::string_view line;
    auto next = [&] {
      if (!view) return file.ReadLine(copy), std::string(copy);
      return file.ReadLineView(line, scratch), std::string(line);
    };
    EXPECT_EQ(next(), "12345") << view;
    EXPECT_FALSE(file.LineTooLong()) << view;
    EXPECT_EQ(next(), "12345") << view;
    EXPECT_TRUE(file.LineTooLong()) << view;
  }
}

// A line read as a view stays as it was when the end of the input is found after it, also where it
// lies at the start of the last bytes read.
TEST(KrTextFileDos, LastViewSurvivesTheEnd) {
  TempDir dir;
  const std::string last = "the last line, at the start of a read";
  WriteFile(dir.Path("in.txt"), std::string(tKrTextFileDos::kChunkSize - 1, 'x') + "\n" + last + "\n");
  tKrTextFileDos file(tKrTextFileDos::kModeReset, dir.Path("in.txt"));
  std::string scratch;
  std::string_view view;
  while (!file.Eof()) ASSERT_EQ(file.ReadLineView(view, scratch), 0);
  EXPECT_EQ(view, last);
}

// The twins of finding a line's end answer alike, wherever the first control byte stands and
// whatever follows it, also in the bytes past the end that they may look at.
TEST(KrTextFileDos, LineEndSearchTwinsAgree) {
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
  const char kBytes[] = {'a', ' ', '\n', '\r', '\x1A', '\x7F', '\x80', '\xFF', '\x1F', ' ', '0'};
  for (int round = 0; round < 20000; ++round) {
    const std::size_t size = next() % 48;
    std::string bytes(size + tKrTextFileDos::kSearchRoom, 'x');
    for (char& c : bytes) c = next() % 6 == 0 ? kBytes[next() % sizeof kBytes] : static_cast<char>(' ' + next() % 95);
    // What a byte at a time finds.
    std::size_t expected = size, expectedEnding = 0;
    for (std::size_t i = 0; i < size; ++i) {
      if (static_cast<unsigned char>(bytes[i]) >= 32) continue;
      if (bytes[i] == '\n') expected = i, expectedEnding = 1;
      if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') expected = i, expectedEnding = 2;
      break;
    }
    std::size_t endingPortable = 0;
    ASSERT_EQ(tKrTextFileDos::PlainLineLengthPortable(bytes.data(), size, endingPortable), expected) << round;
    if (expected < size) {
      ASSERT_EQ(endingPortable, expectedEnding) << round;
    }
    if constexpr (accelerated::kVector) {
      std::size_t endingFast = 0;
      ASSERT_EQ(tKrTextFileDos::PlainLineLengthVector(bytes.data(), size, endingFast), expected) << round;
      if (expected < size) {
        ASSERT_EQ(endingFast, expectedEnding) << round;
      }
    }
  }
}

// Progress reports see the file position move in steps of the buffer size, whatever the
// operating system is asked for at a time.
TEST(KrTextFileDos, PositionMovesInBufferSteps) {
  TempDir dir;
  struct {
    std::string Bytes;
    std::vector<std::int64_t> Positions;
  } cases[] = {
      {std::string(5000, 'a') + "\nb\n" + std::string(9000, 'c') + "\nd", {8192, 8192, 14005, 14005}},
      {std::string(30000, 'x') + "\n" + std::string(30000, 'y') + "\n" + std::string(30000, 'z') + "\n", {32768, 61440, 90003}},
  };
  for (const auto& c : cases) {
    WriteFile(dir.Path("in.txt"), c.Bytes);
    tKrTextFileDos file(tKrTextFileDos::kModeReset, dir.Path("in.txt"));
    std::vector<std::int64_t> positions;
    std::string line;
    while (!file.Eof()) {
      file.ReadLine(line);
      positions.push_back(file.FilePosition());
    }
    EXPECT_EQ(positions, c.Positions);
  }
}

// A write the system takes in part and then refuses (the tests' fault seam, as on a full disk):
// the file holds exactly the bytes taken, is not cut back past them, and its Close still answers
// the failure after the write's own error was returned.
TEST(KrTextFileDos, FailedWritesStayFailed) {
  testutil::TempDir dir;
  ::setenv("JNLCONV_TEST_WRITE_FAULT", "fault.txt:10", 1);
  {
    tKrTextFileDos file(tKrTextFileDos::kModeCreateNew, dir.Path("fault.txt"));
    EXPECT_NE(file.Write(std::string(25, 'x')), 0);  // ten bytes are taken, then the disk is full
    EXPECT_EQ(file.TruncateTo(20), 0);               // past the bytes taken: nothing is padded
    EXPECT_NE(file.Write("more"), 0);                // a failed file takes nothing more
    EXPECT_NE(file.Close(), 0);
  }
  ::unsetenv("JNLCONV_TEST_WRITE_FAULT");
  EXPECT_EQ(testutil::ReadFile(dir.Path("fault.txt")), std::string(10, 'x'));
}

TEST(KrTextFileDos, WriteModes) {
  TempDir dir;
  const std::string name = dir.Path("out.txt");
  {
    tKrTextFileDos file(tKrTextFileDos::kModeAppendRewrite, name);  // creates the missing file
    EXPECT_EQ(file.WriteLine("a"), 0);
    EXPECT_EQ(file.Close(), 0);
  }
  {
    tKrTextFileDos file(tKrTextFileDos::kModeAppendRewrite, name);
    EXPECT_EQ(file.Write("b"), 0);
    EXPECT_EQ(ReadFile(name), "a\r\nb");  // Write flushes at once
    file.WriteLineOrRaise("c");
    EXPECT_EQ(file.Close(), 0);
  }
  EXPECT_EQ(ReadFile(name), "a\r\nbc\r\n");
  {
    tKrTextFileDos file(tKrTextFileDos::kModeRewrite, name);
    file.WriteLine(std::string(10000, 'z'));
    EXPECT_EQ(file.Close(), 0);
  }
  EXPECT_EQ(ReadFile(name), std::string(10000, 'z') + "\r\n");

  const std::string temporary = dir.Path("tmp.txt");
  { tKrTextFileDos unused(tKrTextFileDos::kModeAppendTemporary, temporary); }
  EXPECT_FALSE(testutil::Exists(temporary));
  {
    tKrTextFileDos file(tKrTextFileDos::kModeAppendTemporary, temporary);
    file.Write("");
  }
  EXPECT_TRUE(testutil::Exists(temporary));
  { tKrTextFileDos existing(tKrTextFileDos::kModeAppendTemporary, temporary); }
  EXPECT_TRUE(testutil::Exists(temporary));  // it existed before, so it stays
}

// The digest takes the bytes as they reach the file; a file cut back behind bytes already
// digested says that its digest no longer stands for it.
TEST(KrTextFileDos, DigestOfWrittenBytes) {
  testutil::TempDir dir;
  for (const std::size_t kept : {std::size_t{5}, tKrTextFileDos::kChunkSize + 7}) {
    const std::string name = dir.Path("d" + std::to_string(kept) + ".txt");
    tSha256 digest;
    tKrTextFileDos file(tKrTextFileDos::kModeCreateNew, name);
    file.DigestInto(&digest);
    const std::string line(1000, 'x');
    for (int i = 0; i < 70; ++i) ASSERT_EQ(file.WriteLine(line), 0);  // more than one chunk
    const std::int64_t written = file.WrittenSize();
    ASSERT_EQ(file.TruncateTo(written - static_cast<std::int64_t>(kept)), 0);
    ASSERT_EQ(file.Close(), 0);
    EXPECT_EQ(digest.Spoiled(), kept > tKrTextFileDos::kChunkSize) << kept;  // the first cut stays in the buffer
    if (!digest.Spoiled()) {
      const std::string sum = testutil::Execute("sha256sum '" + name + "'").Output;
      EXPECT_EQ(digest.HexDigest(), sum.substr(0, 64));
      EXPECT_EQ(digest.Bytes(), written - static_cast<std::int64_t>(kept));
    }
  }
}

TEST(KrTextFileDos, Errors) {
  TempDir dir;
  try {
    tKrTextFileDos file(7, dir.Path("x"));
    FAIL();
  } catch (const EKrParam& e) {
    EXPECT_STREQ(e.what(), "[tKrTextFileDos] Create: invalid Mode parameter: 7");
  }
  const std::string missing = dir.Path("missing.txt");
  try {
    tKrTextFileDos file(tKrTextFileDos::kModeReset, missing);
    FAIL();
  } catch (const EKrIo& e) {
    EXPECT_EQ(e.Code(), 2);
    EXPECT_EQ(std::string(e.what()), "[tKrTextFileDos] File: " + missing + "; Mode: Reset Code: 2 (" + platform::SystemErrorText(2) + ")");
  }
  try {
    tKrTextFileDos file(tKrTextFileDos::kModeAppendRewrite, dir.Path("no/such/folder.txt"));
    FAIL();
  } catch (const EKrIo& e) {
    EXPECT_NE(std::string(e.what()).find("; Mode: AppendRewrite Code: "), std::string::npos);
  }
  WriteFile(dir.Path("in.txt"), "x\n");
  tKrTextFileDos input(tKrTextFileDos::kModeReset, dir.Path("in.txt"));
  EXPECT_NE(input.WriteLine("no"), 0);
  try {
    input.CheckIo(-2111);
    FAIL();
  } catch (const EKrIo& e) {
    EXPECT_EQ(std::string(e.what()), "[tKrTextFileDos] File: " + dir.Path("in.txt") + "; Operation: Read Code: -2111 (File read error)");
  }
}

}  // namespace
