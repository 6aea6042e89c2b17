// Path helpers and file search.
#include "foundation/KrFileUtil.h"

#include "foundation/KrStr.h"

// Takes paths apart, completes them with a separator, passes directory and rename requests to the
// platform and searches files by mask. A search keeps its state in the caller's record: FindInit
// prepares it, FindNextEntry is repeated until it returns false, FindName gives the current entry
// and FindDone closes it. DeleteFiles runs through this whole sequence.
std::string ExtractPathParts(const std::string& path, std::uint8_t parts, const platform::tPathRules& rules) {
  std::string rest = path;
  std::string drive;
  if (rules.DriveLetters) {
    std::size_t colon = rest.find(':');
    if (colon != std::string::npos) {
      drive = rest.substr(0, colon + 1);
      rest.erase(0, colon + 1);
    }
  }
  // The directory keeps its last separator, so the parts join up again without additions: with
  // drive letters, "C:\a\b.txt" splits into "C:", "\a\", "b" and ".txt".
  std::size_t lastSeparator = rest.find_last_of("/\\");
  std::string directory = lastSeparator == std::string::npos ? std::string() : rest.substr(0, lastSeparator + 1);
  rest.erase(0, directory.size());
  // Searched after the directory is cut off, so a dot in a folder name does not count. "a.tar.gz"
  // has the extension ".gz"; ".cfg" has an empty name.
  std::size_t dot = rest.rfind('.');
  std::string name = dot == std::string::npos ? rest : rest.substr(0, dot);
  std::string extension = rest.substr(name.size());
  std::string result;
  if (parts & kPathDrive) result += drive;
  if (parts & kPathDirectory) result += directory;
  if (parts & kPathName) result += name;
  if (parts & kPathExtension) result += extension;
  return result;
}

void AddBackslash(std::string& path, const platform::tPathRules& rules) {
  if (path.empty() || platform::IsPathSeparator(path.back())) return;
  // "C:" means the current directory of that drive; a separator would turn it into the root.
  if (rules.DriveLetters && path.back() == ':') return;
  path += rules.Separator;
}

std::string WithBackslash(std::string path, const platform::tPathRules& rules) {
  AddBackslash(path, rules);
  return path;
}

bool DirectoryExists(const std::string& path) { return platform::DirectoryExists(path); }

std::int32_t ForceDirectories(const std::string& path) { return platform::CreateDirectories(path); }

std::int32_t RenameFile(const std::string& oldName, const std::string& newName) { return platform::RenameNoReplace(oldName, newName); }

void DeleteFiles(const std::string& mask) {
  const std::string folder = ExtractPathParts(mask, kPathFolder);
  tKrFileSearchRec search;
  FindInit(search, mask, 0x7E);  // attribute bits 1..6: every kind of entry
  while (FindNextEntry(search)) platform::RemoveFile(folder + FindName(search));
  FindDone(search);
}

void FindInit(tKrFileSearchRec& search, const std::string& mask, std::uint8_t attributes) {
  search.Mask = mask;
  search.Kinds = static_cast<std::uint8_t>(attributes >> 1);  // bit 1 is the platform's first kind
  search.NotStarted = true;
  std::string prefix = ExtractPathParts(mask, kPathFileName);
  // Keeps what stands before the first wildcard of either kind: "ab?1*.dat" becomes "ab?1", then
  // "ab", stored as "AB". Without a wildcard the name stays whole.
  prefix = prefix.substr(0, prefix.find('*'));
  prefix = prefix.substr(0, prefix.find('?'));
  search.Prefix = UpperCaseText(prefix);
}

bool FindNextEntry(tKrFileSearchRec& search) {
  if (search.NotStarted) {
    // Cleared before Start, so a failed start is not tried again by the next call.
    search.NotStarted = false;
    if (!search.Search.Start(search.Mask, search.Kinds)) return false;
  }
  while (search.Search.Next(search.Name)) {
    // Entries the platform returns are skipped unless they begin with the prefix, ignoring case;
    // an empty prefix lets them all pass.
    if (CompareTexts(UpperCaseText(search.Name).substr(0, search.Prefix.size()), search.Prefix, false) == 0) {
      return true;
    }
  }
  return false;
}

std::string FindName(const tKrFileSearchRec& search) { return search.Name; }

void FindDone(tKrFileSearchRec& search) { search.Search.Close(); }
