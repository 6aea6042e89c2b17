// The console the programs report to: standard output, or a capture in tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/Console.h"

class tConsole {
 public:
  virtual ~tConsole() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void Flush() = 0;
  // Text of an error, on the error stream where there is one; it keeps its place among the lines.
  virtual void WriteError(std::string_view text) { Write(text); }
  // Whether a line that overwrites itself (the progress) can be seen.
  virtual bool IsTerminal() const { return false; }
  void Line(std::string_view text) {
    Write(text);
    Write(platform::kConsoleLineEnd);
    midLine_ = false;
  }
  // A carriage return and Text without a line end, flushed at once: it overwrites the line.
  void Overwrite(std::string_view text) {
    Write("\r");
    Write(text);
    Flush();
    midLine_ = true;
  }
  // A line of an error: the parameter and switch errors, the exception line.
  void ErrorLine(std::string_view text) {
    std::string line(text);
    line += platform::kConsoleLineEnd;
    WriteError(line);
    midLine_ = false;
  }
  // Ends a line that Overwrite left open.
  void EndLine() {
    if (midLine_) Line("");
  }

 private:
  bool midLine_ = false;
};

class tStandardConsole : public tConsole {
 public:
  void Write(std::string_view text) override { platform::ConsoleWrite(text); }
  void Flush() override { platform::ConsoleFlush(); }
  void WriteError(std::string_view text) override { platform::ConsoleWriteError(text); }
  bool IsTerminal() const override { return platform::ConsoleIsTerminal(); }
};
