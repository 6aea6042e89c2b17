// Runs whole conversions of fuzz inputs in a private folder, with every output switched on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "programs/ConversionRun.h"

namespace fuzz {

class tNullConsole : public tConsole {
 public:
  void Write(std::string_view) override {}
  void Flush() override {}
};

// The process's own folder, removed when the process ends.
struct tFuzzFolder {
  std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("jnlconv-fuzz-" + std::to_string(::getpid()));
  ~tFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
};

inline void Convert(const std::uint8_t* data, std::size_t size, eReaderChoice reader) {
  static const tFuzzFolder own;
  const std::filesystem::path& folder = own.Path;
  std::filesystem::create_directories(folder);
  const std::string input = (folder / "in.txt").string();
  std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  tRunOptions options;
  options.DetailedLog = true;
  options.JournalView = true;
  options.Quiet = true;
  options.NoProgress = true;
  options.Reader = reader;
  for (unsigned type = 0; type < 256; ++type) options.AcceptedTypes.Include(type);
  options.InputFile = input;
  options.DestinationPath = (folder / "out").string() + "/";
  options.ProgramName = "fuzz";
  tNullConsole console;
  RunConversion(options, BelgiumProfile(), console);
  std::filesystem::remove_all(folder / "out");
}

}  // namespace fuzz
