// Parameter store.
#include "programs/KrComline.h"

#include "foundation/KrException.h"
#include "foundation/KrStr.h"
#include "foundation/KrTextFileDos.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

namespace {

// Parameters with these prefixes are never stored (development aids of the register software).
constexpr const char* kIgnoredPrefixes[] = {"/DUMMY", "/HEAPDEBUG"};

// The prefix must already be in upper case, since only the text is converted. A text shorter than
// the prefix does not match.
bool StartsWithUpper(const std::string& text, const std::string& upperPrefix) {
  return UpperCaseText(std::string_view(text).substr(0, upperPrefix.size())) == upperPrefix;
}

}  // namespace

tKrComline::tKrComline(std::vector<std::string> processArguments, std::string configFile)
    : arguments_(std::move(processArguments)), configFile_(std::move(configFile)) {}

// Runs once, at the first query. The configuration file comes before the command line, so its
// parameters take the lower indexes and a switch repeated on the command line overrides it.
// Argument 0 is left out here; Parameter(0) returns it.
void tKrComline::Load() {
  if (loaded_) return;
  loaded_ = true;
  OfferFile(configFile_, false);
  for (std::size_t i = 1; i < arguments_.size(); ++i) {
    const std::string& argument = arguments_[i];
    // Only command line arguments are tested for "@@"; such a line inside a parameter file is
    // stored as an ordinary parameter, so files do not nest.
    if (argument.rfind("@@", 0) == 0) {
      OfferFile(argument.substr(2), true);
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
  // Parameters beyond the limit are not dropped silently: the destination or a switch among them
  // would be lost without a word.
  if (static_cast<int>(parameters_.size()) >= kMaxParameters) {
    return Fail("more than " + IntToText(kMaxParameters, false) + " parameters");
  }
  parameters_.push_back(text);
}

void tKrComline::Fail(const std::string& error) {
  // The first error is kept and loading goes on, so callers have to ask Error() to learn of it.
  if (error_.empty()) error_ = error;
}

void tKrComline::OfferFile(const std::string& fileName, bool required) {
  const std::string named = "parameter file \"" + platform::ShownPath(fileName) + "\"";
  switch (platform::FileKind(fileName)) {
    case platform::eFileKind::Missing:
      // The configuration file may be missing; a file named with "@@" may not.
      if (required) Fail(named + " not found");
      return;
    case platform::eFileKind::Regular: break;
    default: return Fail(named + " is not a plain file");
  }
  try {
    tKrTextFileDos file(tKrTextFileDos::kModeReset, fileName);
    if (file.FileSize() > kMaxFileSize) return Fail(named + " is larger than " + IntToText(kMaxFileSize, false) + " bytes");
    // (a file that grows while it is read stops at the limit all the same)
    file.SetMaxLineLength(static_cast<std::size_t>(kMaxFileSize));
    std::string line;
    for (std::int64_t size = 0; !file.Eof() && size <= kMaxFileSize;) {
      file.CheckIo(file.ReadLine(line));
      // One byte is added for the line end, so that empty lines also count towards the limit.
      size += static_cast<std::int64_t>(line.size()) + 1;
      Offer(platform::ParameterText(line));
    }
  } catch (const EKrRoot& e) {
    // Lines offered before the failure stay stored.
    Fail(named + " cannot be read: " + e.what());
  }
}

const std::string& tKrComline::Error() {
  Load();
  return error_;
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

// Takes every occurrence out of the store, and the last one sets the value. With the name "/T",
// the parameters "/T=5" and "/t:8" are both removed and the value is 8, while "/TX" stays because
// its rest does not begin with ":" or "=". A removal moves later parameters down, so an index
// obtained earlier may then name another parameter.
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
        // The erase has moved the next parameter to position i, so i must not advance.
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
  // Index 0 and indexes past the end are ignored; after a removal the later parameters move down
  // by one.
  if (index < 1 || index > Count()) return;
  parameters_.erase(parameters_.begin() + index - 1);
}
