// Helpers shared by the tests: a temporary folder, whole-file reads and writes, error messages.
#pragma once

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "platform/RegionalSettings.h"

namespace testutil {

// A fresh folder that is removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("jnlconv-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder with a trailing separator, or a file in it.
  std::string Path(const std::string& name = "") const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The regional settings of the "C" locale: decimal point, no grouping, 05/12/16 and 14:03:09.
inline platform::tRegionalSettings CSettings() {
  platform::tRegionalSettings s;
  s.ShortDate = "mm\"/\"dd\"/\"yy";
  s.LongTime = "hh\":\"nn\":\"ss";
  s.ShortTime = "hh\":\"nn";
  return s;
}

// The message of the exception an action raises, or "no error".
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

// Runs a shell command quietly; its exit code.
inline int Quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// A small file system at Mount: tmpfs, or ext4 in a loop image (whose partial writes tmpfs hides).
class tSmallDisk {
 public:
  tSmallDisk(const std::string& kind, const TempDir& dir) : mount_(dir.Path(kind)) {
    std::filesystem::create_directories(mount_);
    const std::string image = dir.Path(kind + ".img");
    const std::string command = kind == "tmpfs" ? "mount -t tmpfs -o size=16m tmpfs '" + mount_ + "'"
                                                : "truncate -s 64M '" + image + "' && mkfs.ext4 -q -F -m 0 -b 1024 '" + image +
                                                      "' && mount -o loop '" + image + "' '" + mount_ + "'";
    mounted_ = Quietly(command) == 0;
  }
  ~tSmallDisk() {
    if (mounted_) Quietly("umount '" + mount_ + "'");
  }
  bool Mounted() const { return mounted_; }
  const std::string& Path() const { return mount_; }
  // Leaves about Bytes free, by a file that takes the rest.
  void LeaveFree(std::uintmax_t bytes) {
    std::filesystem::remove(mount_ + "/filler");
    const std::uintmax_t available = std::filesystem::space(mount_).available;
    if (available > bytes) Quietly("fallocate -l " + std::to_string(available - bytes) + " '" + mount_ + "/filler'");
  }

 private:
  std::string mount_;
  bool mounted_ = false;
};

}  // namespace testutil
