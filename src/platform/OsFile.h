// Byte access to one file of the local file system; errors are operating-system error numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

enum class eOpenKind {
  Read,          // existing file, reading
  Truncate,      // create or truncate, writing
  Append,        // existing file, every write lands whole at its end (also with other writers)
  CreateAppend,  // as Append, creating a missing file; an existing one is never truncated
  CreateNew,     // a new file, writing; fails when the name exists (nothing is opened over it)
};

// What an append open accepts at the end of its path: anything (inputs, the tables' helpers), or
// only a regular file or a FIFO that is no link (the export log and the run report, which other
// users may plant in a shared destination).
enum class eOpenGuard { Any, PlainFileOrFifo };

// The error number of an append target refused by eOpenGuard::PlainFileOrFifo.
extern const int kErrRefusedTarget;

// The error number of "file not found", which an append open answers for a missing file.
extern const int kErrFileNotFound;

class tOsFile {
 public:
  tOsFile() = default;
  tOsFile(const tOsFile&) = delete;
  tOsFile& operator=(const tOsFile&) = delete;
  ~tOsFile();

  int Open(const std::string& name, eOpenKind kind, eOpenGuard guard = eOpenGuard::Any);
  // A read that waits for data (from a FIFO or a pipe) ends with EINTR / ERROR_OPERATION_ABORTED
  // soon after an interruption is requested.
  int Read(void* buffer, std::size_t count, std::size_t& done);
  // Writes Count bytes, a part the system accepted short being followed by the rest; Written tells
  // how many the system accepted (all of them unless an error is returned).
  int Write(const void* buffer, std::size_t count, std::size_t& written);
  int Write(const void* buffer, std::size_t count) {
    std::size_t written;
    return Write(buffer, count, written);
  }
  // Whether the file's last byte is Byte; true for an empty file and for anything that cannot be
  // read back (a FIFO), so that only a torn line of a plain file is reported. A file that another
  // process is appending to at this moment can look torn while its line is in flight: a last byte
  // that is not Byte is looked at again a few times over a fraction of a second before it counts.
  bool EndsWith(char byte) const;
  int Close();
  // Cuts the file to Size bytes and places the position there (files opened for writing, not
  // for appending).
  int Truncate(std::int64_t size);
  bool IsOpen() const { return handle_ >= 0; }
  // Current offset and size in bytes; -1 when they cannot be told.
  std::int64_t Position() const;
  std::int64_t Size() const;

 private:
  bool LastByteIs(char byte) const;

  std::intptr_t handle_ = -1;
  bool waits_ = false;            // a read may wait for data without end (a FIFO, a pipe, a terminal)
  bool appends_ = false;          // opened for appending: other processes may append at the same time
  std::int64_t faultLimit_ = -1;  // tests: the bytes this file accepts before its writes fail
};

// Tests make the writes of files fail as on a full disk with the environment variable
// JNLCONV_TEST_WRITE_FAULT=SUFFIX:BYTES: a file whose name ends with SUFFIX accepts BYTES bytes in
// all; the write that passes the limit is accepted short and then fails with the system's
// "disk full" error. The limit of a name, -1 when none is set.
std::int64_t WriteFaultLimit(const std::string& name);

}  // namespace platform
