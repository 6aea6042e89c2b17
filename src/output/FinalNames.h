// The files of one export folder that were closed whole and wait for their final names. No file
// gets its final name before every file of the folder is closed, so that a folder without ".tmp"
// files is complete, and a file whose writing failed never gets it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class tFileDigests;

class tFinalNames {
 public:
  // Digests (borrowed, may be null) follows the files to their final names.
  explicit tFinalNames(tFileDigests* digests = nullptr) : digests_(digests) {}

  // The file Temporary was closed whole; Named is called once it has the name Final.
  void Add(std::string temporary, std::string final, std::function<void()> named = {});
  // Every file added gets its final name, in the order they were added. A name that is taken
  // (never replaced) raises "Error renaming file ..." for the first such file, after every other
  // file got its name.
  void Give();

 private:
  struct tWaiting {
    std::string Temporary, Final;
    std::function<void()> Named;
  };
  tFileDigests* digests_;
  std::vector<tWaiting> waiting_;
};
