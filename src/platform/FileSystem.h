// Folders, renames, deletes and directory search; path separators of the running system.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// How a system writes paths: the separator it inserts and whether a path may start with a drive.
struct tPathRules {
  char Separator;
  bool DriveLetters;
};
inline constexpr tPathRules kWindowsPaths{'\\', true};
inline constexpr tPathRules kPosixPaths{'/', false};
#ifdef _WIN32
inline constexpr tPathRules kNativePaths = kWindowsPaths;
#else
inline constexpr tPathRules kNativePaths = kPosixPaths;
#endif
inline constexpr char kNativeSeparator = kNativePaths.Separator;
// What the name of a program file ends with.
#ifdef _WIN32
inline constexpr const char* kProgramSuffix = ".exe";
#else
inline constexpr const char* kProgramSuffix = "";
#endif

// Both separators split a path on every system.
inline constexpr bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// The path as the system is given it: on Linux with every "\\" turned into "/", on Windows as
// it stands.
std::string SystemPath(const std::string& path);

bool DirectoryExists(const std::string& path);
// The path from the root (on Windows with its drive), for a relative path from the current
// directory; the path as it stands when that cannot be told.
std::string AbsolutePath(const std::string& path);
// Whether anything (a file, a folder, a link) has this name.
bool PathExists(const std::string& path);
// What a name stands for, links followed: nothing, a plain file, a folder, or anything else (a
// FIFO, a device, a socket), which may block or never end when read.
enum class eFileKind { Missing, Regular, Directory, Other };
eFileKind FileKind(const std::string& path);
// Whether a file that runs append to (the export log, the run report) may be opened at Path:
// nothing is there yet, or a regular file or a FIFO that is no link. A link planted in a shared
// destination would send the run's lines wherever it points.
bool AppendTargetAllowed(const std::string& path);
// Creates the folder and every missing parent; 0 or an error number.
int CreateDirectories(const std::string& path);
// Creates one folder whose parent exists; fails with kErrAlreadyExists when the name is taken
// (by a folder or a file), so that a folder created here belongs to the caller alone.
int CreateDirectoryNew(const std::string& path);
extern const int kErrAlreadyExists;
// Renames a file; fails (with an error number) when the target exists.
int RenameNoReplace(const std::string& from, const std::string& to);
int RemoveFile(const std::string& path);

// Kinds of entries a search returns besides plain files.
enum eSearchKind : std::uint8_t {
  kSearchReadOnly = 1,
  kSearchHidden = 2,
  kSearchSystem = 4,
  kSearchVolume = 8,
  kSearchDirectory = 16,
  kSearchArchive = 32,
};

// Enumerates the entries of one folder that match a mask with "*" and "?" (letters in any case).
class tDirectorySearch {
 public:
  tDirectorySearch();
  ~tDirectorySearch();
  tDirectorySearch(const tDirectorySearch&) = delete;
  tDirectorySearch& operator=(const tDirectorySearch&) = delete;

  // Starts the search; false when the folder cannot be read.
  bool Start(const std::string& mask, std::uint8_t kinds);
  // The next matching entry's name; false when there is none.
  bool Next(std::string& name);
  void Close();

 private:
  struct tState;
  std::unique_ptr<tState> state_;
};

// The wildcard rule of the search: "*" any run, "?" one character, letters compared in upper case.
bool WildcardMatch(const std::string& mask, const std::string& name);

}  // namespace platform
