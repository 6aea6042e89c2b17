// Binary files: the abstract file, the journal stream file and its in-memory implementation.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/KrClass.h"

class tKrFile : public tKrClass {
 public:
  KR_CLASS_NAME(tKrFile)

  // Cuts the file at the current position; not every file supports it.
  virtual void Truncate() = 0;
  virtual std::int64_t Size() const = 0;
  virtual std::int64_t Position() const = 0;
  virtual void Seek(std::int64_t position) = 0;
  virtual std::int32_t Read(void* buffer, std::int32_t count, std::int32_t& done) = 0;
  virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;

  // A short read becomes the "File read error" code.
  std::int32_t ReadExact(void* buffer, std::int32_t count);
  void ReadOrRaise(void* buffer, std::int32_t count);
  void WriteOrRaise(const void* buffer, std::int32_t count);
  static void RaiseIfError(const tKrFile* file, const char* text, std::int32_t code);
};

class tKrTillStreamFile : public tKrFile {
 public:
  KR_CLASS_NAME(tKrTillStreamFile)

  virtual void Clear() = 0;
  virtual bool AtEnd() const = 0;
};

// A growable buffer in memory; reads and writes never fail but for lack of memory.
class tKrTillStreamFileMem final : public tKrTillStreamFile {
 public:
  KR_CLASS_NAME(tKrTillStreamFileMem)

  void Truncate() override;  // not supported: raises EKrMisc
  std::int64_t Size() const override { return static_cast<std::int64_t>(data_.size()); }
  std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
  void Seek(std::int64_t position) override;
  std::int32_t Read(void* buffer, std::int32_t count, std::int32_t& done) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  void Clear() override;
  bool AtEnd() const override { return position_ == data_.size(); }
  // ReadOrRaise without the detour through the general file interface: the readers of binary
  // blocks take most items a byte or two at a time.
  void ReadOrRaiseFast(void* buffer, std::int32_t count) {
    if (count == 1 && position_ < data_.size()) {  // items are mostly read a byte at a time
      *static_cast<std::uint8_t*>(buffer) = data_[position_++];
      return;
    }
    if (count > 0 && static_cast<std::size_t>(count) <= data_.size() - std::min(position_, data_.size())) {
      std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(count));
      position_ += static_cast<std::size_t>(count);
      return;
    }
    ReadOrRaise(buffer, count);  // what is missing is reported as always
  }
  // Reads the next byte when it lies before Limit and before the end; otherwise reads nothing and
  // answers false.
  bool TryReadByteBefore(std::size_t limit, std::uint8_t& byte) {
    if (position_ >= limit || position_ >= data_.size()) return false;
    byte = data_[position_++];
    return true;
  }
  // Reads Count bytes (at least one) when they all lie before Limit and before the end; otherwise
  // reads nothing and answers false.
  bool TryReadBefore(std::size_t limit, void* buffer, std::size_t count) {
    const std::size_t end = position_ + count;
    if (end > limit || end > data_.size()) return false;
    if (count == 1) {
      *static_cast<std::uint8_t*>(buffer) = data_[position_];
    } else {
      std::memcpy(buffer, data_.data() + position_, count);
    }
    position_ = end;
    return true;
  }
  // The same without copying: the Count bytes where they are, valid until the stream changes;
  // null, and nothing read, when they are not all there.
  const std::uint8_t* TryViewBefore(std::size_t limit, std::size_t count) {
    const std::size_t end = position_ + count;
    if (end > limit || end > data_.size()) return nullptr;
    const std::uint8_t* const bytes = data_.data() + position_;
    position_ = end;
    return bytes;
  }

 private:
  std::vector<std::uint8_t> data_;
  std::size_t position_ = 0;
};
