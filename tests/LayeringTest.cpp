// The layers point one way: a folder of src/ includes only from itself and the folders below it
// (platform, foundation, items, journal, evaluation, output, export, programs), no source unit
// (a header with its source file) reaches itself through its includes, and only src/platform
// includes the operating system's headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLayers[] = {"platform", "foundation", "items", "journal", "evaluation", "output", "export", "programs"};
constexpr const char* kSystemHeaders[] = {"windows.h", "unistd.h", "fcntl.h", "dirent.h", "signal.h", "pthread.h",
                                          "langinfo.h", "sys/"};

int Layer(const std::string& folder) {
  const auto* end = std::end(kLayers);
  const auto* at = std::find(std::begin(kLayers), end, folder);
  return at == end ? -1 : static_cast<int>(at - std::begin(kLayers));
}

TEST(Layering, IncludesPointDownward) {
  const fs::path src = fs::path(JNLCONV_SOURCE_DIR) / "src";
  const std::regex own(R"(^\s*#\s*include\s+"([a-z]+)/)"), system(R"(^\s*#\s*include\s+<([^>]+)>)");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string folder = fs::relative(entry.path(), src).begin()->string();
    const int layer = Layer(folder);
    if (layer < 0) continue;
    ++files;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch match;
      if (std::regex_search(line, match, own)) {
        EXPECT_LE(Layer(match[1]), layer) << entry.path().string() << ": " << line;
      } else if (folder != "platform" && std::regex_search(line, match, system)) {
        for (const char* header : kSystemHeaders) {
          EXPECT_NE(match[1].str().rfind(header, 0), 0u) << entry.path().string() << ": " << line;
        }
      }
    }
  }
  EXPECT_GT(files, 100);
}

TEST(Layering, NoUnitIncludesItself) {
  const fs::path src = fs::path(JNLCONV_SOURCE_DIR) / "src";
  const std::regex own(R"(^\s*#\s*include\s+"([a-z]+/\w+)\.h")");
  std::map<std::string, std::set<std::string>> uses;  // unit ("items/KrTillData") -> units it includes
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string unit = fs::relative(entry.path(), src).replace_extension().generic_string();
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch match;
      if (std::regex_search(line, match, own) && match[1] != unit) uses[unit].insert(match[1]);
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
