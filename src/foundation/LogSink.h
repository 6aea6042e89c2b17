// Where the layers below the export log write their messages: the message levels and the one
// operation they need. The export log ("output/Log.h") is the sink of a conversion run.
#pragma once

#include <cstdint>
#include <string>

// Message levels. Without the detailed flag, levels 2 to 4 are neither written nor counted.
enum : std::uint8_t {
  kLogPlain = 0,
  kLogBlock = 1,
  kLogDetail = 2,
  kLogHint = 3,
  kLogWarning = 4,
  kLogError = 5,
};

class tLogSink {
 public:
  virtual ~tLogSink() = default;
  // One message at a level; hints, warnings and errors are marked and counted.
  virtual void WriteMessage(const std::string& text, std::uint8_t level) = 0;
  // Whether a message at Level would be written: one that would not need not be made.
  virtual bool Writes(std::uint8_t /*level*/) const { return true; }
};
