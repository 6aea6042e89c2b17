// Runs whole conversions of fuzz inputs, read from memory, with the detailed log and the journal
// view on for every other input each, through the Belgian or the French export; the outputs go to a private folder in memory where
// the system has one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "programs/ConversionRun.h"

// A whole conversion allocates much per input: short allocation stacks and a smaller quarantine
// keep AddressSanitizer's share of each run small (reports still name the place of a fault).
extern "C" const char* __asan_default_options() { return "malloc_context_size=3:quarantine_size_mb=8"; }

namespace fuzz {

class tNullConsole : public tConsole {
 public:
  void Write(std::string_view) override {}
  void Flush() override {}
};

// The process's own folder, removed when the process ends.
struct tFuzzFolder {
  static std::filesystem::path Base() {
    const std::filesystem::path memory = "/dev/shm";
    return std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
  }
  std::filesystem::path Path = Base() / ("jnlconv-fuzz-" + std::to_string(::getpid()));
  ~tFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
};

inline void Convert(const std::uint8_t* data, std::size_t size, eReaderChoice reader) {
  static const tFuzzFolder own;
  const std::filesystem::path& folder = own.Path;
  // Each input goes through one export, chosen by its length so that a finding replays the same
  // way: the two countries share the inputs.
  const tCountryProfile& profile = size % 2 == 0 ? BelgiumProfile() : FranceProfile();
  tRunContext run{profile.Identity, tJournalTexts(profile.TextLanguage), profile.Country, {}, {}};
  tRunSwitches& options = run.Switches;
  // The detailed log and the journal view, which cost more than the tables, are on for every other
  // input each (by the input's length, like the country), so that every mix of them is fuzzed.
  options.DetailedLog = (size / 2) % 2 == 0;
  options.JournalView = (size / 4) % 2 == 0;
  options.Quiet = true;
  options.NoProgress = true;
  options.Reader = reader;
  for (unsigned type = 0; type < 256; ++type) options.AcceptedTypes.Include(type);
  options.InputFile = "in.txt";
  options.DestinationPath = (folder / "out").string() + "/";
  options.ProgramName = "fuzz";
  const std::string input(reinterpret_cast<const char*>(data), size);
  const tInputOpener inMemory = [&input](const std::string& name) { return tFiscalDataSourceTextFileDOS::InMemory(input, name); };
  tNullConsole console;
  RunConversion(run, console, inMemory);
  std::filesystem::remove_all(folder / "out");
}

}  // namespace fuzz
