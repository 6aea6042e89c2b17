// Folders, renames, deletes and directory search on POSIX.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

const int kErrAlreadyExists = EEXIST;

// A "\\" separates folders on Linux too: it becomes "/" before the path reaches the system.
std::string SystemPath(const std::string& path) {
  std::string result = path;
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

// stat follows links, so a link to a folder counts as a folder.
bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(SystemPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// In /home, "./a" and "a" both give "/home/a"; in the root no second "/" is added. Parts such as
// ".." are not resolved.
std::string AbsolutePath(const std::string& path) {
  const std::string system = SystemPath(path);
  if (system.starts_with('/')) return system;
  std::string folder(4096, '\0');
  if (::getcwd(folder.data(), folder.size()) == nullptr) return path;
  folder.resize(folder.find('\0'));
  return folder + (folder.ends_with('/') ? "" : "/") + (system.starts_with("./") ? system.substr(2) : system);
}

// lstat looks at the name itself, so a link whose target is gone still exists here, while FileKind
// calls it Missing.
bool PathExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::lstat(SystemPath(path).c_str(), &st) == 0;
}

eFileKind FileKind(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(SystemPath(path).c_str(), &st) != 0) return eFileKind::Missing;
  if (S_ISREG(st.st_mode)) return eFileKind::Regular;
  return S_ISDIR(st.st_mode) ? eFileKind::Directory : eFileKind::Other;
}

bool AppendTargetAllowed(const std::string& path) {
  struct stat st {};
  if (::lstat(SystemPath(path).c_str(), &st) != 0) return true;  // nothing there; a failing open tells why
  // lstat does not follow a link, so a link fails both tests whatever it points to.
  return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode);
}

int CreateDirectoryNew(const std::string& path) { return ::mkdir(SystemPath(path).c_str(), 0777) == 0 ? 0 : errno; }

// For "a/b/c" the prefixes "a", "a/b" and "a/b/c" are made in turn. Starting at 1 keeps a leading
// "/" from giving an empty prefix.
int CreateDirectories(const std::string& path) {
  if (path.empty()) return ENOENT;
  // Each prefix that ends before a separator is a parent to create first.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && !IsPathSeparator(path[i])) continue;
    std::string prefix = SystemPath(path.substr(0, i));
    if (DirectoryExists(prefix)) continue;
    // EEXIST is passed over because another process may have made the folder since the check
    // above; if a file holds the name instead, a later mkdir or the final check reports it.
    if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return errno;
  }
  return DirectoryExists(path) ? 0 : ENOTDIR;
}

int RenameNoReplace(const std::string& fromPath, const std::string& toPath) {
  const std::string from = SystemPath(fromPath), to = SystemPath(toPath);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors, which tell that the call or its flag is not supported, lead to the
  // fallback; others, such as EEXIST for a taken target, are final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without the no-replace rename: a hard link fails on an existing target too.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  // Until this succeeds the file has both names; if it fails, the new name stays beside the old
  // one.
  return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path) { return ::unlink(SystemPath(path).c_str()) == 0 ? 0 : errno; }

struct tDirectorySearch::tState {
  DIR* Dir = nullptr;
  std::string Folder;
  std::string Pattern;
  std::uint8_t Kinds = 0;
};

tDirectorySearch::tDirectorySearch() = default;
tDirectorySearch::~tDirectorySearch() { Close(); }

bool tDirectorySearch::Start(const std::string& mask, std::uint8_t kinds) {
  Close();
  std::size_t cut = mask.find_last_of("/\\");
  // (the folder part goes to the system with "/" separators)
  auto state = std::make_unique<tState>();
  state->Folder = cut == std::string::npos ? std::string() : mask.substr(0, cut + 1);
  state->Pattern = cut == std::string::npos ? mask : mask.substr(cut + 1);
  state->Kinds = kinds;
  state->Dir = ::opendir(state->Folder.empty() ? "." : SystemPath(state->Folder).c_str());
  if (!state->Dir) return false;
  state_ = std::move(state);
  return true;
}

// Names come in the order readdir gives them, unsorted. Of the kinds, only hidden and directory
// are consulted: without them dot names and folders are left out.
bool tDirectorySearch::Next(std::string& name) {
  if (!state_) return false;
  while (dirent* entry = ::readdir(state_->Dir)) {
    std::string candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (candidate[0] == '.' && !(state_->Kinds & kSearchHidden)) continue;
    if (!WildcardMatch(state_->Pattern, candidate)) continue;
    struct stat st {};
    std::string full = SystemPath(state_->Folder + candidate);
    // An entry deleted since readdir is skipped. A link to a folder is not taken for a folder
    // here.
    if (::lstat(full.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode) && !(state_->Kinds & kSearchDirectory)) continue;
    name = candidate;
    return true;
  }
  return false;
}

// Dropping the state makes a repeated call harmless, as when the destructor follows an explicit
// Close.
void tDirectorySearch::Close() {
  if (state_ && state_->Dir) ::closedir(state_->Dir);
  state_.reset();
}

}  // namespace platform
