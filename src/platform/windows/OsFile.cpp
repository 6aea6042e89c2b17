// Byte files through Windows handles.
#include "platform/OsFile.h"

#include <windows.h>

#include "platform/windows/WidePath.h"

namespace platform {

const int kErrFileNotFound = ERROR_FILE_NOT_FOUND;

namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int LastError() { return static_cast<int>(::GetLastError()); }

}  // namespace

tOsFile::~tOsFile() { Close(); }

int tOsFile::Open(const std::string& name, eOpenKind kind) {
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
      access = kAppendAccess;
      share |= FILE_SHARE_WRITE;
      break;
    case eOpenKind::CreateAppend:
      access = kAppendAccess;
      share |= FILE_SHARE_WRITE;
      disposition = OPEN_ALWAYS;
      break;
    case eOpenKind::CreateNew:
      access = GENERIC_WRITE;
      disposition = CREATE_NEW;
      break;
  }
  appends_ = kind == eOpenKind::Append || kind == eOpenKind::CreateAppend;
  HANDLE h = ::CreateFileW(LongPath(name).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastError();
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return 0;
}

int tOsFile::Read(void* buffer, std::size_t count, std::size_t& done) {
  DWORD n = 0;
  done = 0;
  if (!::ReadFile(HandleOf(handle_), buffer, static_cast<DWORD>(count), &n, nullptr)) return LastError();
  done = n;
  return 0;
}

int tOsFile::Write(const void* buffer, std::size_t count) {
  // An append also holds a lock on the file while it writes, so that appends of several processes
  // never mix even where the file system does not keep appends whole (seen under Wine); where the
  // lock cannot be had, the append is written without it.
  OVERLAPPED whole{};
  const bool locked = appends_ && ::LockFileEx(HandleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
  const char* p = static_cast<const char*>(buffer);
  int code = 0;
  while (count > 0 && code == 0) {
    DWORD n = 0;
    if (!::WriteFile(HandleOf(handle_), p, static_cast<DWORD>(count), &n, nullptr)) code = LastError();
    p += n;
    count -= n;
  }
  if (locked) ::UnlockFileEx(HandleOf(handle_), 0, MAXDWORD, MAXDWORD, &whole);
  return code;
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
