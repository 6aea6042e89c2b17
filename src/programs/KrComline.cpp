// Parameter store.
#include "programs/KrComline.h"

#include "foundation/KrException.h"
#include "foundation/KrStr.h"
#include "foundation/KrTextFileDos.h"

namespace {

// Parameters with these prefixes are never stored (development aids of the register software).
constexpr const char* kIgnoredPrefixes[] = {"/DUMMY", "/HEAPDEBUG"};

bool StartsWithUpper(const std::string& text, const std::string& upperPrefix) {
  return UpperCaseText(std::string_view(text).substr(0, upperPrefix.size())) == upperPrefix;
}

}  // namespace

tKrComline::tKrComline(std::vector<std::string> processArguments, std::string configFile)
    : arguments_(std::move(processArguments)), configFile_(std::move(configFile)) {}

void tKrComline::Load() {
  if (loaded_) return;
  loaded_ = true;
  OfferFile(configFile_);
  for (std::size_t i = 1; i < arguments_.size(); ++i) {
    const std::string& argument = arguments_[i];
    if (argument.rfind("@@", 0) == 0) {
      OfferFile(argument.substr(2));
    } else {
      Offer(argument);
    }
  }
}

void tKrComline::Offer(const std::string& text) {
  for (const char* prefix : kIgnoredPrefixes) {
    if (StartsWithUpper(text, prefix)) return;
  }
  if (IsBlank(text) || text[0] == ';') return;
  if (static_cast<int>(parameters_.size()) < kMaxParameters) parameters_.push_back(text);
}

// A missing or unreadable file adds nothing; reading stops at its first error.
void tKrComline::OfferFile(const std::string& fileName) {
  try {
    tKrTextFileDos file(tKrTextFileDos::kModeReset, fileName);
    std::string line;
    while (!file.Eof() && file.ReadLine(line) == 0) Offer(line);
  } catch (const EKrRoot&) {
  }
}

int tKrComline::Count() {
  Load();
  return static_cast<int>(parameters_.size());
}

std::string tKrComline::Parameter(int index) {
  Load();
  if (index == 0) return arguments_.empty() ? std::string() : arguments_[0];
  if (index < 1 || index > Count()) return {};
  return parameters_[static_cast<std::size_t>(index - 1)];
}

bool tKrComline::Switch(const std::string& name, std::string& value) {
  Load();
  const std::string upperName = UpperCaseText(name);
  value.clear();
  bool found = false;
  for (std::size_t i = 0; i < parameters_.size();) {
    const std::string& parameter = parameters_[i];
    if (StartsWithUpper(parameter, upperName)) {
      std::string rest = parameter.substr(upperName.size());
      if (rest.empty() || rest[0] == ':' || rest[0] == '=') {
        value = rest.empty() ? std::string() : rest.substr(1);
        parameters_.erase(parameters_.begin() + static_cast<std::ptrdiff_t>(i));
        found = true;
        continue;
      }
    }
    ++i;
  }
  return found;
}

bool tKrComline::Switch(const std::string& name) {
  std::string ignored;
  return Switch(name, ignored);
}

void tKrComline::Remove(int index) {
  Load();
  if (index < 1 || index > Count()) return;
  parameters_.erase(parameters_.begin() + index - 1);
}
