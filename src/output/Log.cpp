// The export log.
#include "output/Log.h"

#include <algorithm>

#include "foundation/KrException.h"
#include "foundation/KrFileUtil.h"
#include "foundation/KrStr.h"
#include "platform/Clock.h"
#include "platform/TextEncoding.h"

namespace {

constexpr int kLabelWidth = 40;
constexpr const char* kDefaultFileName = "ExportInfo.txt";

}  // namespace

// The stopwatch keeps only the low 32 bits of the tick.
tTimeTest::tTimeTest() : start_(static_cast<std::uint32_t>(platform::TickMilliseconds())) {}

std::string tTimeTest::ElapsedText(const platform::tRegionalSettings& rs) {
  const auto now = static_cast<std::uint32_t>(platform::TickMilliseconds());
  // Unsigned subtraction stays right when the 32-bit tick wraps (about every 49.7 days): start
  // 4294967000 and now 704 give 1000 ms.
  const std::uint32_t elapsed = now - start_;
  start_ = now;
  // Milliseconds are cut to whole seconds and full days are dropped, so 90061 seconds shows as
  // 3661, which is 1:01:01.
  return TimeToText(static_cast<tKrDateTime>(elapsed / 1000 % kSecondsPerDay), 0, rs);
}

tLog::tLog(const std::string& fileName, bool detailed, const tProgramIdentity& identity, const platform::tRegionalSettings& regional)
    : detailed_(detailed), regional_(regional), start_(0) {
  const std::string folder = WithBackslash(ExtractPathParts(fileName, kPathFolder));
  // An empty folder is the current directory.
  if (!folder.empty() && !DirectoryExists(folder) && ForceDirectories(folder) != 0) {
    throw EKrRoot(nullptr, FillPlaceholders("Error creating destination directory: \"%1\"", platform::ShownPath(folder), '\r'));
  }
  std::string name = ExtractPathParts(fileName, kPathFileName);
  if (name.empty()) name = kDefaultFileName;
  file_ = std::make_unique<tKrTextFileDos>(tKrTextFileDos::kModeAppendGuarded, folder + name);
  // A torn last line of a run that failed or was killed is ended first: this run's lines start whole.
  file_->CheckIo(file_->EndOpenLine('\r'));
  start_ = NowDateTime();
  BeginSection(FillPlaceholders("===== %1  %2  [%3 - %4]",
                                DateToText(start_, 3, false, regional_) + '\r' + TimeToText(start_, 2, regional_) + '\r' +
                                    identity.ProductName + '\r' + identity.Version,
                                '\r'),
               kLogPlain);
}

void tLog::Close() {
  if (!file_ || closed_) return;
  // Set before the summary is written, so a further call returns at once even if this one throws.
  closed_ = true;
  WriteSummary();
  file_->CheckIo(file_->Close());
}

tLog::~tLog() = default;

void tLog::WriteSummary() {
  WriteLine("");
  WriteLine("");
  BeginSection("Summary:", kLogPlain);
  WriteLine("");
  if (errors_ < 1) {
    WriteLine(indent_ + "No errors detected.");
  } else {
    WriteCount("Errors: ", errors_, "[ERROR]");
  }
  if (warnings_ > 0) WriteCount("Warnings: ", warnings_, "[WARNING]");
  if (hints_ > 0) WriteCount("Hints: ", hints_, "[HINT]");
  EndSection("", kLogPlain);
  WriteLine("");
  WriteLine(indent_ + PadRight("Elapsed time: ", kLabelWidth) + stopwatch_.ElapsedText(regional_));
  WriteLine("");
  EndSection("=====", kLogPlain);
  WriteLine("");
}

void tLog::WriteCount(const char* label, int count, const char* mark) {
  WriteLine(indent_ + PadRight(label, kLabelWidth) + PadLeft(IntToText(count, false), 7) + " " + mark);
}

// Without detail, hints and warnings are dropped before they are counted, so the summary then
// lists neither.
bool tLog::Passes(std::uint8_t level) const { return detailed_ || level == kLogPlain || level == kLogBlock || level == kLogError; }

void tLog::WriteLine(const std::string& line) { file_->CheckIo(file_->WriteLineWhole(line)); }

void tLog::Keep(const std::string& text, std::uint8_t level) {
  if (messages_.size() >= kKeptMessages) {
    ++messagesLeftOut_;
    return;
  }
  const tJournalPlace place = place_ ? place_() : tJournalPlace{};
  // The text without any indent of its own (a block section's lines carry one).
  messages_.push_back(
      {level, text.substr(std::min(text.find_first_not_of(' '), text.size())), place.InputLine, place.BlockId, place.InBlock});
}

// Begin and end need levels that pass alike, or the indent drifts for the rest of the log.
void tLog::BeginSection(const std::string& text, std::uint8_t level) {
  if (!Passes(level)) return;
  WriteMessage("> " + text, level);
  indent_ += "  ";
}

void tLog::EndSection(const std::string& text, std::uint8_t level) {
  if (!Passes(level)) return;
  // An end without a begin leaves the indent empty; without the check, the unsigned size would
  // wrap.
  if (indent_.size() >= 2) indent_.resize(indent_.size() - 2);
  WriteMessage("< " + text, level);
}

void tLog::WriteMessage(const std::string& text, std::uint8_t level) {
  if (!Passes(level)) return;
  if (text.empty()) return WriteLine("");
  static constexpr struct {
    std::uint8_t Level;
    const char* Mark;
  } kMarks[] = {{kLogHint, " [HINT]"}, {kLogWarning, " [WARNING]"}, {kLogError, " [ERROR]"}};
  std::string line = indent_ + text;
  for (const auto& mark : kMarks) {
    if (mark.Level == level) line += mark.Mark;
  }
  if (level == kLogHint) ++hints_;
  if (level == kLogWarning) ++warnings_;
  if (level == kLogError) ++errors_;
  if (level == kLogWarning || level == kLogError) Keep(text, level);
  WriteLine(line);
}
