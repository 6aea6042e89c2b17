// Folders, renames, deletes and directory search through the Windows API.
#include "platform/FileSystem.h"

#include <windows.h>

#include "platform/windows/WidePath.h"

namespace platform {

// Asks about and changes files and folders through the wide Windows API. Paths come in as narrow
// strings, LongPath widens them for the calls, and WideToUtf8 turns results back. Functions that
// change something return 0 or a Windows error code. A directory search runs from Start through
// repeated Next calls to Close, with its handle and current entry in tState.
const int kErrAlreadyExists = ERROR_ALREADY_EXISTS;

std::string SystemPath(const std::string& path) { return path; }

int CreateDirectoryNew(const std::string& path) {
  if (::CreateDirectoryW(LongPath(path).c_str(), nullptr)) return 0;
  const int code = static_cast<int>(::GetLastError());
  // A file of that name answers "file exists" rather than "already exists".
  return code == ERROR_FILE_EXISTS ? kErrAlreadyExists : code;
}

bool DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(LongPath(path).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so it must be ruled out
  // first.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string AbsolutePath(const std::string& path) {
  const std::wstring full = LongPath(path);
  // The UNC form is tested first because it also starts with \\?\: \\?\UNC\server\share becomes
  // \\server\share, while \\?\C:\data becomes C:\data.
  if (full.starts_with(L"\\\\?\\UNC\\")) return WideToUtf8(L"\\\\" + full.substr(8));
  return WideToUtf8(full.starts_with(L"\\\\?\\") ? full.substr(4) : full);
}

bool PathExists(const std::string& path) {
  return !path.empty() && ::GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

eFileKind FileKind(const std::string& path) {
  const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(LongPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return eFileKind::Missing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return eFileKind::Directory;
  return attributes & FILE_ATTRIBUTE_DEVICE ? eFileKind::Other : eFileKind::Regular;
}

bool AppendTargetAllowed(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(LongPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // nothing there; a failing open tells why
  // The attributes are those of a link itself, not of its target, so a link is seen and refused
  // here.
  return (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

int CreateDirectories(const std::string& path) {
  if (path.empty()) return ERROR_PATH_NOT_FOUND;
  // Each prefix that ends before a separator is a parent to create first; a bare drive ("C:")
  // always exists.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    // C:\a\b stops at i = 2, 4 and 6: C: is skipped, then C:\a and C:\a\b are created if missing.
    if (i < path.size() && !IsPathSeparator(path[i])) continue;
    const std::string prefix = path.substr(0, i);
    if (prefix.back() == ':' || DirectoryExists(prefix)) continue;
    if (!::CreateDirectoryW(LongPath(prefix).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
      return static_cast<int>(::GetLastError());
    }
  }
  // ERROR_ALREADY_EXISTS also comes when a file holds the name, so success depends on a folder
  // being there now.
  return DirectoryExists(path) ? 0 : ERROR_DIRECTORY;
}

// MoveFileEx without MOVEFILE_REPLACE_EXISTING fails when the target exists.
int RenameNoReplace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_COPY_ALLOWED a file is not moved to another volume either; the call fails
  // instead.
  return ::MoveFileExW(LongPath(from).c_str(), LongPath(to).c_str(), 0) ? 0 : static_cast<int>(::GetLastError());
}

int RemoveFile(const std::string& path) { return ::DeleteFileW(LongPath(path).c_str()) ? 0 : static_cast<int>(::GetLastError()); }

struct tDirectorySearch::tState {
  HANDLE Find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW Data{};
  bool Pending = false;  // Data holds an entry that Next has not returned yet
  std::uint8_t Kinds = 0;
};

tDirectorySearch::tDirectorySearch() = default;
tDirectorySearch::~tDirectorySearch() { Close(); }

// A mask that matches nothing and a failed search both return false; state_ is then empty, and
// Next returns false as well.
bool tDirectorySearch::Start(const std::string& mask, std::uint8_t kinds) {
  Close();
  auto state = std::make_unique<tState>();
  state->Kinds = kinds;
  state->Find = ::FindFirstFileW(LongPath(mask).c_str(), &state->Data);
  if (state->Find == INVALID_HANDLE_VALUE) return false;
  state->Pending = true;
  state_ = std::move(state);
  return true;
}

bool tDirectorySearch::Next(std::string& name) {
  if (!state_) return false;
  constexpr struct {
    DWORD Attribute;
    std::uint8_t Kind;
  } kKinds[] = {
      {FILE_ATTRIBUTE_DIRECTORY, kSearchDirectory}, {FILE_ATTRIBUTE_HIDDEN, kSearchHidden}, {FILE_ATTRIBUTE_SYSTEM, kSearchSystem}};
  // FindFirstFileW already delivered the first entry, so Pending is tested first; otherwise
  // FindNextFileW would overwrite it unseen.
  while (state_->Pending || ::FindNextFileW(state_->Find, &state_->Data)) {
    state_->Pending = false;
    const std::string candidate = WideToUtf8(state_->Data.cFileName);
    if (candidate == "." || candidate == "..") continue;
    bool wanted = true;
    for (const auto& k : kKinds) {
      // Each of these attributes that an entry has must be asked for: a hidden folder needs both
      // kSearchDirectory and kSearchHidden, while a file with none of them passes whatever Kinds
      // holds.
      if ((state_->Data.dwFileAttributes & k.Attribute) && !(state_->Kinds & k.Kind)) wanted = false;
    }
    if (!wanted) continue;
    name = candidate;
    return true;
  }
  return false;
}

void tDirectorySearch::Close() {
  if (state_ && state_->Find != INVALID_HANDLE_VALUE) ::FindClose(state_->Find);
  state_.reset();
}

}  // namespace platform
