// Binary files.
#include "foundation/KrFile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/KrException.h"

// Turns the result codes of the virtual Read and Write into exceptions and implements the stream
// in memory. The memory Read returns 0 even when bytes are missing and reports the shortfall only
// through the done count, which ReadExact converts into kErrFileRead. Reads and writes share one
// position.
std::int32_t tKrFile::ReadExact(void* buffer, std::int32_t count) {
  std::int32_t done = 0;
  std::int32_t code = Read(buffer, count, done);
  return code == 0 && done != count ? kErrFileRead : code;
}

void tKrFile::ReadOrRaise(void* buffer, std::int32_t count) { RaiseIfError(this, "Read error", ReadExact(buffer, count)); }

void tKrFile::WriteOrRaise(const void* buffer, std::int32_t count) { RaiseIfError(this, "Write error", Write(buffer, count)); }

void tKrFile::RaiseIfError(const tKrFile* file, const char* text, std::int32_t code) {
  if (code != 0) throw EKrIo(file, text, code);
}

void tKrTillStreamFileMem::Truncate() { throw EKrMisc(this, "Function not supported!"); }

// Only the low 32 bits of the position count.
void tKrTillStreamFileMem::Seek(std::int64_t position) { position_ = static_cast<std::uint32_t>(position); }

std::int32_t tKrTillStreamFileMem::Read(void* buffer, std::int32_t count, std::int32_t& done) {
  // Seek may leave the position beyond the end; the test then gives 0 instead of letting the
  // unsigned subtraction wrap.
  std::size_t available = position_ < data_.size() ? data_.size() - position_ : 0;
  std::size_t n = std::min(available, static_cast<std::size_t>(std::max(count, 0)));
  if (n > 0) std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  done = static_cast<std::int32_t>(n);
  return 0;
}

std::int32_t tKrTillStreamFileMem::Write(const void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  const auto n = static_cast<std::size_t>(count);
  try {
    // Grows only when the write passes the end: with 10 bytes, 4 bytes at position 8 give size 12,
    // while a write inside keeps the tail. A gap left by Seek is filled with zeros. When memory
    // runs out, data and position stay unchanged.
    if (data_.size() < position_ + n) data_.resize(position_ + n);
  } catch (const std::bad_alloc&) {
    return kErrFileWrite;
  }
  std::memcpy(data_.data() + position_, buffer, n);
  position_ += n;
  return 0;
}

void tKrTillStreamFileMem::Clear() {
  data_.clear();
  position_ = 0;
}
