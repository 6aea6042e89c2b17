// Byte files through POSIX descriptors.
#include "platform/OsFile.h"

#include "platform/FileSystem.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Interrupt.h"

#include <algorithm>
#include <cerrno>

namespace platform {

const int kErrFileNotFound = ENOENT;
const int kErrRefusedTarget = ELOOP;

tOsFile::~tOsFile() { Close(); }

namespace {

// Opens Name; a guarded open follows no link in the last component of the path.
int OpenDescriptor(const std::string& name, int flags, eOpenGuard guard) {
  if (guard == eOpenGuard::PlainFileOrFifo) flags |= O_NOFOLLOW;
  const int fd = ::open(SystemPath(name).c_str(), flags | O_CLOEXEC, 0666);
  if (fd >= 0) return fd;
  return guard == eOpenGuard::PlainFileOrFifo && errno == ELOOP ? -kErrRefusedTarget : -errno;
}

}  // namespace

int tOsFile::Open(const std::string& name, eOpenKind kind, eOpenGuard guard) {
  Close();
  appends_ = kind == eOpenKind::Append || kind == eOpenKind::CreateAppend;  // O_APPEND keeps appends whole here
  int flags = O_RDONLY;
  switch (kind) {
    case eOpenKind::Read: flags = O_RDONLY; break;
    case eOpenKind::Truncate: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case eOpenKind::Append: flags = O_RDWR | O_APPEND; break;
    case eOpenKind::CreateAppend: flags = O_RDWR | O_CREAT | O_APPEND; break;
    case eOpenKind::CreateNew: flags = O_WRONLY | O_CREAT | O_EXCL; break;
  }
  // An append reads its file's last byte back (EndsWith): a file it may only write, and a FIFO,
  // which must not become its own reader (nor meet a reader meant for the writer), are opened for
  // writing alone.
  struct stat st {};
  if (appends_ && ::stat(SystemPath(name).c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) flags = (flags & ~O_RDWR) | O_WRONLY;
  int fd = OpenDescriptor(name, flags, guard);
  if (appends_ && fd == -EACCES) fd = OpenDescriptor(name, (flags & ~O_RDWR) | O_WRONLY, guard);
  if (fd < 0) return -fd;
  const bool known = ::fstat(fd, &st) == 0;
  handle_ = fd;
  if (guard == eOpenGuard::PlainFileOrFifo && !(known && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)))) {
    Close();
    return kErrRefusedTarget;
  }
  waits_ = kind == eOpenKind::Read && known && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode));
  faultLimit_ = kind == eOpenKind::Read ? -1 : WriteFaultLimit(name);
  return 0;
}

namespace {

// How long a read waits for data before it looks for an interruption.
constexpr int kWaitSliceMs = 200;

// Waits until the descriptor has data (or its end) to read; EINTR when the run is interrupted.
int AwaitData(int fd) {
  for (;;) {
    // Testing before each poll bounds the delay: a request set just before poll starts is seen
    // after at most about one slice.
    if (InterruptRequested()) return EINTR;
    pollfd entry{fd, POLLIN, 0};
    const int ready = ::poll(&entry, 1, kWaitSliceMs);
    // A hang-up or an error also counts as ready, and the read that follows reports it.
    if (ready > 0) return 0;
    if (ready < 0 && errno != EINTR) return errno;
  }
}

}  // namespace

// Success with done at 0 means the end of the data when count is not zero. A read may deliver
// fewer bytes than asked for.
int tOsFile::Read(void* buffer, std::size_t count, std::size_t& done) {
  done = 0;
  for (;;) {
    if (waits_) {
      if (const int code = AwaitData(static_cast<int>(handle_))) return code;
    }
    ssize_t n = ::read(static_cast<int>(handle_), buffer, count);
    if (n >= 0) {
      done = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
    // A signal that did not ask for an interruption just repeats the read.
    if (InterruptRequested()) return EINTR;
  }
}

int tOsFile::Write(const void* buffer, std::size_t count, std::size_t& written) {
  const char* p = static_cast<const char*>(buffer);
  written = 0;
  while (count > 0) {
    std::size_t asked = count;
    if (faultLimit_ >= 0) {
      if (faultLimit_ == 0) return ENOSPC;
      asked = std::min<std::size_t>(asked, static_cast<std::size_t>(faultLimit_));
    }
    ssize_t n = ::write(static_cast<int>(handle_), p, asked);
    if (n < 0) {
      if (errno == EINTR) continue;  // an interrupted run still writes what it finishes
      return errno;
    }
    if (faultLimit_ >= 0) faultLimit_ -= n;
    p += n;
    written += static_cast<std::size_t>(n);
    count -= static_cast<std::size_t>(n);
  }
  return 0;
}

bool tOsFile::LastByteIs(char byte) const {
  struct stat st {};
  if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return true;
  char last = 0;
  return ::pread(static_cast<int>(handle_), &last, 1, st.st_size - 1) != 1 || last == byte;
}

int tOsFile::Close() {
  if (handle_ < 0) return 0;
  int rc = ::close(static_cast<int>(handle_));
  // Cleared even when close fails, so that a later Close or the destructor does not close a number
  // that may by then belong to another file.
  handle_ = -1;
  return rc == 0 ? 0 : errno;
}

int tOsFile::Truncate(std::int64_t size) {
  const int fd = static_cast<int>(handle_);
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return errno;
  // ftruncate leaves the file position alone; without this move, a write after shortening could
  // leave a gap of zero bytes.
  return ::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0 ? errno : 0;
}

std::int64_t tOsFile::Position() const {
  if (handle_ < 0) return -1;
  return ::lseek(static_cast<int>(handle_), 0, SEEK_CUR);
}

std::int64_t tOsFile::Size() const {
  struct stat st {};
  if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &st) != 0) return -1;
  return st.st_size;
}

}  // namespace platform
