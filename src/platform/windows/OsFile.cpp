// Byte files through Windows handles.
#include "platform/OsFile.h"

#include <windows.h>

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
  switch (kind) {
    case eOpenKind::Read: break;
    case eOpenKind::Truncate:
    case eOpenKind::CreateAppend: access = GENERIC_WRITE; disposition = CREATE_ALWAYS; break;
    case eOpenKind::Append: access = GENERIC_WRITE; break;
  }
  HANDLE h = ::CreateFileA(name.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastError();
  if (kind == eOpenKind::Append && ::SetFilePointer(h, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER &&
      ::GetLastError() != NO_ERROR) {
    const int code = LastError();
    ::CloseHandle(h);
    return code;
  }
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
  const char* p = static_cast<const char*>(buffer);
  while (count > 0) {
    DWORD n = 0;
    if (!::WriteFile(HandleOf(handle_), p, static_cast<DWORD>(count), &n, nullptr)) return LastError();
    p += n;
    count -= n;
  }
  return 0;
}

int tOsFile::Close() {
  if (handle_ < 0) return 0;
  const BOOL closed = ::CloseHandle(HandleOf(handle_));
  handle_ = -1;
  return closed ? 0 : LastError();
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
