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

// The error number of "file not found", which an append open answers for a missing file.
extern const int kErrFileNotFound;

class tOsFile {
 public:
  tOsFile() = default;
  tOsFile(const tOsFile&) = delete;
  tOsFile& operator=(const tOsFile&) = delete;
  ~tOsFile();

  int Open(const std::string& name, eOpenKind kind);
  // A read that waits for data (from a FIFO or a pipe) ends with EINTR / ERROR_OPERATION_ABORTED
  // soon after an interruption is requested.
  int Read(void* buffer, std::size_t count, std::size_t& done);
  int Write(const void* buffer, std::size_t count);
  int Close();
  // Cuts the file to Size bytes and places the position there (files opened for writing, not
  // for appending).
  int Truncate(std::int64_t size);
  bool IsOpen() const { return handle_ >= 0; }
  // Current offset and size in bytes; -1 when they cannot be told.
  std::int64_t Position() const;
  std::int64_t Size() const;

 private:
  std::intptr_t handle_ = -1;
  bool waits_ = false;    // a read may wait for data without end (a FIFO, a pipe, a terminal)
  bool appends_ = false;  // opened for appending: other processes may append at the same time
};

}  // namespace platform
