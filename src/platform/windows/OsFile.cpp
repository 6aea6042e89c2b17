// Byte files through Windows handles.
#include "platform/OsFile.h"

#include <windows.h>

#include <algorithm>

#include "platform/FileSystem.h"

#include "platform/windows/WidePath.h"

namespace platform {

const int kErrFileNotFound = ERROR_FILE_NOT_FOUND;
const int kErrRefusedTarget = 681;  // ERROR_STOPPED_ON_SYMLINK

namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int LastError() { return static_cast<int>(::GetLastError()); }

}  // namespace

tOsFile::~tOsFile() { Close(); }

int tOsFile::Open(const std::string& name, eOpenKind kind, eOpenGuard guard) {
  Close();
  DWORD access = GENERIC_READ;
  DWORD disposition = OPEN_EXISTING;
  DWORD share = FILE_SHARE_READ;
  // Append access without write access makes every write land whole at the file's end, also
  // when other processes append to the same file.
  constexpr DWORD kAppendAccess = FILE_APPEND_DATA | SYNCHRONIZE | FILE_READ_ATTRIBUTES;
  switch (kind) {
    case eOpenKind::Read: break;
    case eOpenKind::Truncate:
      access = GENERIC_WRITE;
      disposition = CREATE_ALWAYS;
      break;
    case eOpenKind::Append:
      access = kAppendAccess | FILE_READ_DATA;
      share |= FILE_SHARE_WRITE;
      break;
    case eOpenKind::CreateAppend:
      access = kAppendAccess | FILE_READ_DATA;
      share |= FILE_SHARE_WRITE;
      disposition = OPEN_ALWAYS;
      break;
    case eOpenKind::CreateNew:
      access = GENERIC_WRITE;
      disposition = CREATE_NEW;
      break;
  }
  appends_ = kind == eOpenKind::Append || kind == eOpenKind::CreateAppend;
  // A guarded open opens a link (a reparse point) itself instead of its target, and refuses it.
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (guard == eOpenGuard::PlainFileOrFifo ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  HANDLE h = ::CreateFileW(LongPath(name).c_str(), access, share, nullptr, disposition, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE && appends_ && ::GetLastError() == ERROR_ACCESS_DENIED) {
    h = ::CreateFileW(LongPath(name).c_str(), access & ~FILE_READ_DATA, share, nullptr, disposition, flags, nullptr);
  }
  if (h == INVALID_HANDLE_VALUE) return LastError();
  handle_ = reinterpret_cast<std::intptr_t>(h);
  if (guard == eOpenGuard::PlainFileOrFifo) {
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD type = ::GetFileType(h);
    const bool plain = type == FILE_TYPE_PIPE || (type == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info) &&
                                                  (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0);
    if (!plain) {
      Close();
      return kErrRefusedTarget;
    }
  }
  faultLimit_ = kind == eOpenKind::Read ? -1 : WriteFaultLimit(name);
  return 0;
}

int tOsFile::Read(void* buffer, std::size_t count, std::size_t& done) {
  DWORD n = 0;
  done = 0;
  if (!::ReadFile(HandleOf(handle_), buffer, static_cast<DWORD>(count), &n, nullptr)) return LastError();
  done = n;
  return 0;
}

int tOsFile::Write(const void* buffer, std::size_t count, std::size_t& written) {
  // An append also holds a lock on the file while it writes, so that appends of several processes
  // never mix even where the file system does not keep appends whole (seen under Wine); where the
  // lock cannot be had, the append is written without it.
  OVERLAPPED whole{};
  const bool locked = appends_ && ::LockFileEx(HandleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
  const char* p = static_cast<const char*>(buffer);
  int code = 0;
  written = 0;
  while (count > 0 && code == 0) {
    DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, MAXDWORD));
    if (faultLimit_ >= 0) asked = static_cast<DWORD>(std::min<std::int64_t>(asked, faultLimit_));
    DWORD n = 0;
    if (asked == 0) {
      code = ERROR_DISK_FULL;
    } else if (!::WriteFile(HandleOf(handle_), p, asked, &n, nullptr)) {
      code = LastError();
    } else if (n == 0) {
      code = ERROR_WRITE_FAULT;  // nothing taken and no error: the write would never end
    }
    if (faultLimit_ >= 0) faultLimit_ -= n;
    p += n;
    written += n;
    count -= n;
  }
  if (locked) ::UnlockFileEx(HandleOf(handle_), 0, MAXDWORD, MAXDWORD, &whole);
  return code;
}

bool tOsFile::LastByteIs(char byte) const {
  LARGE_INTEGER size{};
  if (handle_ < 0 || ::GetFileType(HandleOf(handle_)) != FILE_TYPE_DISK || !::GetFileSizeEx(HandleOf(handle_), &size) ||
      size.QuadPart == 0) {
    return true;
  }
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>((size.QuadPart - 1) & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>((size.QuadPart - 1) >> 32);
  char last = 0;
  DWORD n = 0;
  return !::ReadFile(HandleOf(handle_), &last, 1, &n, &at) || n != 1 || last == byte;
}

int tOsFile::Close() {
  if (handle_ < 0) return 0;
  const BOOL closed = ::CloseHandle(HandleOf(handle_));
  handle_ = -1;
  return closed ? 0 : LastError();
}

int tOsFile::Truncate(std::int64_t size) {
  LARGE_INTEGER position{};
  position.QuadPart = size;
  if (!::SetFilePointerEx(HandleOf(handle_), position, nullptr, FILE_BEGIN)) return LastError();
  return ::SetEndOfFile(HandleOf(handle_)) ? 0 : LastError();
}

std::int64_t tOsFile::Position() const {
  LARGE_INTEGER zero{}, position{};
  if (handle_ < 0 || !::SetFilePointerEx(HandleOf(handle_), zero, &position, FILE_CURRENT)) return -1;
  return position.QuadPart;
}

std::int64_t tOsFile::Size() const {
  LARGE_INTEGER size{};
  if (handle_ < 0 || !::GetFileSizeEx(HandleOf(handle_), &size)) return -1;
  return size.QuadPart;
}

}  // namespace platform
