// The byte source that data items and the com-stream parsers read from, the byte sink that items
// write to, and the exception that reports malformed com-stream input.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KrException.h"
#include "foundation/KrFile.h"

// "TillComStream error #<code>", then " - " and the text when there is one.
class EKrTillComStream : public EKrRoot {
 public:
  EKrTillComStream(const tKrClass* sender, std::uint8_t code, const std::string& text = "");
  std::uint8_t Code() const { return code_; }

 private:
  std::uint8_t code_;
};

// Codes of EKrTillComStream.
inline constexpr std::uint8_t kComStreamUnknownId = 1;     // identifier out of range or without a class
inline constexpr std::uint8_t kComStreamInvalidId = 2;     // identifier not valid where it stands
inline constexpr std::uint8_t kComStreamValueTooLong = 3;  // a value too long for its stream form
inline constexpr std::uint8_t kComStreamEodExpected = 5;   // the stream did not end where it should
inline constexpr std::uint8_t kComStreamWrongHeader = 7;   // a stream header of the wrong type
inline constexpr std::uint8_t kComStreamNotSupported = 9;  // a source operation nobody supports

class tKrTillComStreamSource : public tKrClass {
 public:
  KR_CLASS_NAME(tKrTillComStreamSource)

  virtual void Reset() {}
  // Reads exactly Count bytes or raises. Context is handed through from the reader and ignored
  // by the sources of this system; data items pass -2.
  virtual void ReadBytes(void* buffer, std::int32_t count, std::int64_t context) = 0;
  virtual void Rewind() { throw EKrTillComStream(this, kComStreamNotSupported); }

  // Reads exactly Count bytes or raises, as ReadBytes does: straight from memory when the source
  // lends its bytes and they are all there (items are read a byte or two at a time).
  void Read(void* buffer, std::int32_t count, std::int64_t context) {
    if (memory_ && count > 0 && memory_->TryReadBefore(memoryLimit_, buffer, static_cast<std::size_t>(count))) return;
    ReadBytes(buffer, count, context);
  }
  // One byte, read as Read reads it (items are read a byte at a time more than any other way).
  std::uint8_t ReadOne(std::int64_t context) {
    std::uint8_t byte = 0;
    if (memory_ && memory_->TryReadByteBefore(memoryLimit_, byte)) return byte;
    ReadBytes(&byte, 1, context);
    return byte;
  }
  // Count bytes (at least one) where they are, when the source lends its bytes and they are all
  // there: valid until the source's stream changes. Null otherwise, and nothing read.
  const char* TryView(std::int32_t count) {
    if (!memory_ || count <= 0) return nullptr;
    return reinterpret_cast<const char*>(memory_->TryViewBefore(memoryLimit_, static_cast<std::size_t>(count)));
  }

  // How deep the items being read from this source are nested (a Multi item counts itself while
  // it reads its parts), so that hostile input cannot nest them without end.
  int& NestingDepth() { return nestingDepth_; }

 protected:
  // For a source whose bytes are those of a memory stream up to Limit (a stream position).
  void LendMemory(tKrTillStreamFileMem* memory, std::size_t limit) {
    memory_ = memory;
    memoryLimit_ = limit;
  }

 private:
  tKrTillStreamFileMem* memory_ = nullptr;
  int nestingDepth_ = 0;
  std::size_t memoryLimit_ = 0;
};

// The context data items pass to ReadBytes.
inline constexpr std::int64_t kItemReadContext = -2;

class tKrTillComStreamSink {
 public:
  virtual ~tKrTillComStreamSink() = default;
  virtual void WriteBytes(const void* buffer, std::int32_t count) = 0;
};
