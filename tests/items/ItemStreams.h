// Byte sources and sinks over strings, for the item and parser tests.
#pragma once

#include <cstring>
#include <string>

#include "foundation/KrException.h"
#include "items/KrTillComStream.h"

namespace testutil {

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// Reads from a byte string; reading past its end raises, as a real source does.
class tStringSource : public tKrTillComStreamSource {
 public:
  KR_CLASS_NAME(tStringSource)
  explicit tStringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  void ReadBytes(void* buffer, std::int32_t count, std::int64_t) override {
    if (count < 0 || bytes_.size() - position_ < static_cast<std::size_t>(count)) {
      throw EKrIo(this, "Read error", kErrFileRead);
    }
    std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(count));
    position_ += static_cast<std::size_t>(count);
  }
  bool AtEnd() const { return position_ == bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

class tStringSink : public tKrTillComStreamSink {
 public:
  void WriteBytes(const void* buffer, std::int32_t count) override {
    Bytes.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
  }
  std::string Bytes;
};

}  // namespace testutil
