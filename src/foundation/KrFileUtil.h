// Path helpers, folder tests and creation, renames, deletes and file search. Both "/" and "\"
// separate folders; the separator added to a path is the running system's.
#pragma once

#include <cstdint>
#include <string>

#include "platform/FileSystem.h"

// Parts of ExtractPathParts, combinable.
enum : std::uint8_t {
  kPathDrive = 1,
  kPathDirectory = 2,
  kPathName = 4,
  kPathExtension = 8,
  kPathFolder = kPathDrive | kPathDirectory,
  kPathFileName = kPathName | kPathExtension,
};

// The selected parts of Path in the order drive, directory, name, extension. A drive (text up to
// the first ":") exists only on systems with drive letters.
std::string ExtractPathParts(const std::string& path, std::uint8_t parts, const platform::tPathRules& rules = platform::kNativePaths);
// Appends the system's separator unless Path is empty or already ends with a separator (or, on
// systems with drive letters, with ":").
void AddBackslash(std::string& path, const platform::tPathRules& rules = platform::kNativePaths);
std::string WithBackslash(std::string path, const platform::tPathRules& rules = platform::kNativePaths);

bool DirectoryExists(const std::string& path);
// Creates the folder with all missing parents: 0 or an error code.
std::int32_t ForceDirectories(const std::string& path);
std::int32_t RenameFile(const std::string& oldName, const std::string& newName);
// Deletes every file matching Mask in Mask's folder; entries that cannot be deleted are skipped.
void DeleteFiles(const std::string& mask);

// Attribute bits of a search: 1 read-only, 2 hidden, 3 system, 4 volume, 5 directory, 6 archive.
struct tKrFileSearchRec {
  platform::tDirectorySearch Search;
  std::string Name;  // the entry found last
  std::string Mask;
  std::uint8_t Kinds = 0;
  bool NotStarted = true;
  std::string Prefix;  // upper-case name start that every entry must have
};

void FindInit(tKrFileSearchRec& search, const std::string& mask, std::uint8_t attributes);
bool FindNextEntry(tKrFileSearchRec& search);
std::string FindName(const tKrFileSearchRec& search);
void FindDone(tKrFileSearchRec& search);
