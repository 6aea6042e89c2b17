// The export log "ExportInfo.txt": a header per run, lines at levels with an indent, counts of
// hints, warnings and errors, and a summary when the log is closed. Each line reaches the file
// whole, in one write, when it is logged; a line that cannot be written raises EKrIo.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KrClass.h"
#include "foundation/KrDateTime.h"
#include "foundation/KrTextFileDos.h"
#include "foundation/KrVer.h"
#include "foundation/LogSink.h"

// A stopwatch on the millisecond tick.
class tTimeTest : public tKrClass {
 public:
  KR_CLASS_NAME(tTimeTest)
  tTimeTest();
  // The time since the start in the regional long time format; restarts the stopwatch.
  std::string ElapsedText(const platform::tRegionalSettings& rs);

 private:
  std::uint32_t start_;
};

// A warning or error as the log wrote it, with where the journal stood when it was raised: the
// input line of the journal line being read (for ASCII internal input the line of the block's
// record) and the ID of the block (0 for either when none is known).
struct tLoggedMessage {
  std::uint8_t Level;
  std::string Text;  // as in the log, without its indent and its mark
  std::int64_t InputLine = 0;
  std::int64_t BlockId = 0;
  bool InBlock = false;
};

// Where the journal stands, for the messages logged now.
struct tJournalPlace {
  std::int64_t InputLine = 0;
  std::int64_t BlockId = 0;
  bool InBlock = false;
};

class tLog : public tKrClass, public tLogSink {
 public:
  KR_CLASS_NAME(tLog)

  // Creates the file's folder when it is missing, appends to the file and writes the run header,
  // which names the program. The regional settings (borrowed) shape the log's dates and times.
  tLog(const std::string& fileName, bool detailed, const tProgramIdentity& program, const platform::tRegionalSettings& regional);
  // Writes the summary and closes the file; raises EKrIo when the summary cannot be written or
  // the file not closed.
  void Close();
  // A log that was not closed gets no summary (every line before it is in the file already).
  ~tLog() override;
  tLog(const tLog&) = delete;
  tLog& operator=(const tLog&) = delete;

  // "> " + text, then the following lines are indented two more blanks.
  virtual void BeginSection(const std::string& text, std::uint8_t level);
  // Two blanks less indent, then "< " + text.
  virtual void EndSection(const std::string& text, std::uint8_t level);
  // One line: indent + text, and for hints, warnings and errors a blank and the level's mark.
  void WriteMessage(const std::string& text, std::uint8_t level) override;
  bool Writes(std::uint8_t level) const override { return Passes(level); }

  bool Detailed() const { return detailed_; }
  // The warnings and errors logged (at most kKeptMessages, then only counted), each with the
  // place that Place (may be empty) tells at the moment it is logged.
  static constexpr std::size_t kKeptMessages = 1000;
  void FollowPlace(std::function<tJournalPlace()> place) { place_ = std::move(place); }
  const std::vector<tLoggedMessage>& Messages() const { return messages_; }
  std::int64_t MessagesLeftOut() const { return messagesLeftOut_; }
  int HintCount() const { return hints_; }
  int WarningCount() const { return warnings_; }
  int ErrorCount() const { return errors_; }

 private:
  bool Passes(std::uint8_t level) const;
  void WriteLine(const std::string& line);
  void WriteSummary();
  void WriteCount(const char* label, int count, const char* mark);
  void Keep(const std::string& text, std::uint8_t level);

  bool detailed_;
  const platform::tRegionalSettings& regional_;
  bool closed_ = false;
  std::unique_ptr<tKrTextFileDos> file_;
  std::string indent_;
  int hints_ = 0;
  int errors_ = 0;
  int warnings_ = 0;
  tKrDateTime start_;
  tTimeTest stopwatch_;
  std::function<tJournalPlace()> place_;
  std::vector<tLoggedMessage> messages_;
  std::int64_t messagesLeftOut_ = 0;
};
