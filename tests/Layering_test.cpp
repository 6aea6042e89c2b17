// The layers point one way: a folder of src/ includes only from itself and the folders below it
// (platform, foundation, items, journal, evaluation, output, export, programs), no source unit
// (a header with its source file) reaches itself through its includes, only src/platform includes
// the operating system's headers (the others take the standard library and the named libraries only),
// and no class is declared ahead where a lower layer would use it.
// Includes are resolved as the compiler does: "folder/File.h" and <folder/File.h> from src/,
// "../folder/File.h" and "File.h" from the including file's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLayers[] = {"platform", "foundation", "items", "journal", "evaluation", "output", "export", "programs"};
// The headers that code outside src/platform may take from the system: the C++ standard library,
// the compiler's vector intrinsics, and the libraries the project is built with. Any other one
// (<termios.h>, <errno.h>, <Windows.h>, ...) belongs to the platform layer.
const std::set<std::string> kAllowedHeaders = {
    "algorithm",
    "any",
    "array",
    "atomic",
    "bit",
    "bitset",
    "cassert",
    "cctype",
    "cerrno",
    "cfloat",
    "charconv",
    "chrono",
    "cinttypes",
    "climits",
    "clocale",
    "cmath",
    "compare",
    "concepts",
    "condition_variable",
    "cstddef",
    "cstdint",
    "cstdio",
    "cstdlib",
    "cstring",
    "ctime",
    "deque",
    "exception",
    "filesystem",
    "format",
    "fstream",
    "functional",
    "initializer_list",
    "iomanip",
    "ios",
    "iosfwd",
    "iostream",
    "istream",
    "iterator",
    "limits",
    "list",
    "map",
    "memory",
    "mutex",
    "new",
    "numbers",
    "numeric",
    "optional",
    "ostream",
    "random",
    "ranges",
    "ratio",
    "regex",
    "set",
    "shared_mutex",
    "span",
    "sstream",
    "stdexcept",
    "string",
    "string_view",
    "system_error",
    "thread",
    "tuple",
    "type_traits",
    "typeinfo",
    "unordered_map",
    "unordered_set",
    "utility",
    "variant",
    "vector",
    "version",
    "emmintrin.h",        // SSE2 intrinsics of the compiler (the vector twins)
    "gcrypt.h",           // libgcrypt, for digests
    "nlohmann/json.hpp",  // nlohmann-json, for the run report
    "KrSettings.h",       // the build's own settings, generated into the build folder
};

const fs::path kSrc = fs::path(JNLCONV_SOURCE_DIR) / "src";

int Layer(const std::string& folder) {
  const auto* end = std::end(kLayers);
  const auto* at = std::find(std::begin(kLayers), end, folder);
  return at == end ? -1 : static_cast<int>(at - std::begin(kLayers));
}

// The path of a file below src/ ("items/KrTillData.h").
std::string InSrc(const fs::path& path) { return fs::relative(path, kSrc).lexically_normal().generic_string(); }
std::string FolderOf(const std::string& inSrc) { return inSrc.substr(0, inSrc.find('/')); }

struct tInclude {
  std::string Line;
  std::optional<std::string> Own;  // the included file below src/, when it is one of ours
  std::string System;              // the header of an include that is not one of our files
};

// The includes of a file, each resolved to one of our files where it is one.
std::vector<tInclude> Includes(const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<tInclude> includes;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const std::string name = match[2];
    tInclude found{line, std::nullopt, ""};
    for (const fs::path& candidate : {file.parent_path() / name, kSrc / name}) {
      if (match[1] == "\"" || candidate == kSrc / name) {
        if (fs::exists(candidate) && InSrc(candidate).rfind("..", 0) != 0) {
          found.Own = InSrc(candidate);
          break;
        }
      }
    }
    if (!found.Own) found.System = name;
    includes.push_back(found);
  }
  return includes;
}

std::vector<fs::path> Sources() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
    if (entry.is_regular_file() && Layer(FolderOf(InSrc(entry.path()))) >= 0) files.push_back(entry.path());
  }
  return files;
}

TEST(Layering, IncludesPointDownward) {
  int files = 0;
  for (const fs::path& file : Sources()) {
    const std::string folder = FolderOf(InSrc(file));
    ++files;
    for (const tInclude& include : Includes(file)) {
      if (include.Own) {
        EXPECT_LE(Layer(FolderOf(*include.Own)), Layer(folder)) << InSrc(file) << ": " << include.Line;
      } else if (folder != "platform" && !include.System.empty()) {
        EXPECT_TRUE(kAllowedHeaders.count(include.System)) << InSrc(file) << " takes a system header: " << include.Line;
      }
    }
  }
  EXPECT_GT(files, 100);
}

// A class declared ahead ("class tLog;") in a layer below the one that defines it would let the
// lower layer use the higher one without an include.
TEST(Layering, NoClassIsDeclaredAheadFromAbove) {
  const std::regex definition(R"(^\s*(class|struct)\s+(alignas\([^)]*\)\s+)?([A-Za-z_]\w*)\b[^;]*\{)");
  // (also inside a namespace on the same line: "namespace platform { struct tRegionalSettings; }")
  const std::regex ahead(R"((?:^|[{;])\s*(class|struct)\s+([A-Za-z_]\w*)\s*;)");
  std::map<std::string, int> definedIn;                       // class -> the lowest layer that defines one of that name
  std::vector<std::pair<std::string, std::string>> declared;  // (file, class)
  for (const fs::path& file : Sources()) {
    const int layer = Layer(FolderOf(InSrc(file)));
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      std::smatch match;
      if (std::regex_search(line, match, definition)) {
        auto [at, added] = definedIn.emplace(match[3], layer);
        if (!added) at->second = std::min(at->second, layer);
      } else if (std::regex_search(line, match, ahead)) {
        declared.emplace_back(InSrc(file), match[2]);
      }
    }
  }
  for (const auto& [file, name] : declared) {
    const auto at = definedIn.find(name);
    if (at == definedIn.end()) continue;
    EXPECT_LE(at->second, Layer(FolderOf(file))) << file << " declares " << name << " ahead";
  }
}

TEST(Layering, NoUnitIncludesItself) {
  std::map<std::string, std::set<std::string>> uses;  // unit ("items/KrTillData") -> units it includes
  auto unitOf = [](const std::string& inSrc) { return fs::path(inSrc).replace_extension().generic_string(); };
  for (const fs::path& file : Sources()) {
    const std::string unit = unitOf(InSrc(file));
    for (const tInclude& include : Includes(file)) {
      if (include.Own && unitOf(*include.Own) != unit) uses[unit].insert(unitOf(*include.Own));
    }
  }
  std::map<std::string, int> state;  // 1 on the path being walked, 2 done
  std::function<void(const std::string&, std::string)> walk = [&](const std::string& unit, std::string path) {
    state[unit] = 1;
    path += unit + " -> ";
    for (const std::string& next : uses[unit]) {
      if (state[next] == 1) ADD_FAILURE() << "a circle: " << path << next;
      if (state[next] == 0) walk(next, path);
    }
    state[unit] = 2;
  };
  for (const auto& [unit, included] : uses) {
    if (state[unit] == 0) walk(unit, "");
  }
}

}  // namespace
