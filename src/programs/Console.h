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
};
