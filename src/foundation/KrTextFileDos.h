// Line-oriented text files: lines end at LF or CR LF, a lone CR is dropped, Ctrl+Z ends the file;
// written lines end with CR LF.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/KrClass.h"
#include "foundation/Sha256.h"
#include "platform/OsFile.h"

class tKrTextFile : public tKrClass {
 public:
  KR_CLASS_NAME(tKrTextFile)

  virtual bool Eof() = 0;
  virtual std::int32_t ReadLine(std::string& line) = 0;
  // Writes Text without a line end and flushes.
  virtual std::int32_t Write(const std::string& text) = 0;
  // Writes Text and CR LF into the buffer.
  virtual std::int32_t WriteLine(const std::string& text) = 0;
  virtual std::int32_t Flush() = 0;

  // Raises EKrIo with this file as sender when Code is not 0, naming the file where it can.
  void CheckIo(std::int32_t code) const;

 protected:
  // What the failed operation was done on, for the message of CheckIo ("File: ...").
  virtual std::string IoContext() const { return {}; }

 public:
  void WriteLineOrRaise(const std::string& text) { CheckIo(WriteLine(text)); }
};

// Where a text file opened for reading takes its bytes from when not from the operating system
// (tests use it to make reads fail).
class tKrByteReader {
 public:
  virtual ~tKrByteReader() = default;
  // Reads up to Count bytes into Buffer, Done of them (0 at the end); 0 or an error code.
  virtual int Read(void* buffer, std::size_t count, std::size_t& done) = 0;
  // The number of bytes there are in all; -1 when it cannot be told.
  virtual std::int64_t Size() const { return -1; }
};

class tKrTextFileDos final : public tKrTextFile {
 public:
  KR_CLASS_NAME(tKrTextFileDos)

  enum : std::uint8_t {
    kModeReset = 0,            // read an existing file
    kModeAppendRewrite = 1,    // append, creating a missing file
    kModeRewrite = 2,          // create or truncate
    kModeAppendTemporary = 3,  // as 1; a file created here and never written is deleted again
    kModeCreateNew = 4,        // create a new file; fails when the name exists
    kModeAppendGuarded = 5     // as 1, for a regular file or a FIFO only, never through a link
  };

  // Opens at once; raises EKrIo naming the file and the mode when that fails.
  tKrTextFileDos(std::uint8_t mode, const std::string& fileName);
  // Reads from Reader (borrowed) instead of a file; FileName names it in messages.
  tKrTextFileDos(tKrByteReader& reader, const std::string& fileName);
  // A file that was not closed is abandoned: the handle is released, output still in the buffer is
  // dropped (only a run that already failed leaves a file so), and nothing is reported.
  ~tKrTextFileDos() override;
  tKrTextFileDos(const tKrTextFileDos&) = delete;
  tKrTextFileDos& operator=(const tKrTextFileDos&) = delete;

  bool Eof() override {
    // Unread bytes that do not start with Ctrl+Z: the usual answer without a call.
    if (!ended_ && begin_ < end_ && buffer_[begin_] != kCtrlZ) return false;
    return CheckEof();
  }
  std::int32_t ReadLine(std::string& line) override;
  // The next line like ReadLine, as a view into the buffer that stays valid until the next read;
  // a line the buffer cannot show as it stands (it crosses the buffer's end, holds a control
  // character or is too long) is assembled in Scratch.
  std::int32_t ReadLineView(std::string_view& line, std::string& scratch) {
    if (!Eof() && NextBufferedLine(line)) return pending_ == 0 ? 0 : TakePending();
    return ReadLineCopy(line, scratch);
  }
  // The next line as ReadLineView gives it, when it lies within the buffer as it stands; false
  // (nothing read) when it does not: at the end of the buffer or of the file, a control
  // character, a line beyond the limit or an error to report, all of which ReadLineView reads.
  bool NextBufferedLine(std::string_view& line) {
    if (ended_ || pending_ != 0) return false;
    const char* const start = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    std::size_t ending;
    const std::size_t n = PlainLineLength(start, available, ending);
    if (n >= available || n > lineLimit_) return false;
    begin_ += n + ending;
    lineTooLong_ = false;
    line = std::string_view(start, n);
    return true;
  }
  std::int32_t Write(const std::string& text) override;
  std::int32_t WriteLine(const std::string& text) override { return WriteLineView(text); }
  // WriteLine for a text that is not a string of its own.
  std::int32_t WriteLineView(std::string_view text);
  // Writes Text and CR LF to the file at once, in one write of the operating system, so that a
  // line is never torn by a kill nor split by another process appending to the same file.
  std::int32_t WriteLineWhole(std::string_view text);
  // The error of a failed read that no line has reported yet (a read that fails where the file
  // seems to end); 0 when there is none.
  std::int32_t TakeReadError() { return TakePending(); }
  std::int32_t Flush() override;
  // Writes what is buffered and closes the file; 0 or the first error of the writes and the close
  // (also when a write's error was returned before). Every file written is closed so, where its
  // errors can be reported.
  std::int32_t Close();
  // The bytes written so far, those still in the buffer included.
  std::int64_t WrittenSize() const { return flushed_ + static_cast<std::int64_t>(end_); }
  // For a file appended to by many runs: when it does not end with a line end (a line of a run
  // that failed or was killed is torn), one is appended, so that the next line starts whole.
  // LineEnd is '\n' for a file of LF lines, anything else for CR LF. 0 or the write's error.
  std::int32_t EndOpenLine(char lineEnd);
  // Drops what was written after the first Size bytes (Size is at most WrittenSize) and writes on
  // from there; 0 or an error code. Only for files created here (not appended to).
  std::int32_t TruncateTo(std::int64_t size);
  // Every byte read from the file, or handed to it, goes into Digest (borrowed) from now on.
  void DigestInto(tSha256* digest) { digest_ = digest; }
  // Reads the bytes after those read so far into the digest, Ctrl+Z and all, to the end of the
  // file; 0 or the read error.
  std::int32_t DigestRest();
  // Whether reading reached the end of the file or a Ctrl+Z (known without reading on), and no
  // read failed on the way.
  bool Ended() const { return ended_ && !readFailed_; }
  // Whether the last line read ended at the end of the input without a line end.
  bool LastLineUnended() const { return lastLineUnended_; }

  const std::string& FileName() const { return fileName_; }
  // A line longer than Length ends as soon as the limit is passed, cut to it and flagged; the
  // rest of the line is not read (0: no limit).
  void SetMaxLineLength(std::size_t length) { lineLimit_ = length != 0 ? length : std::numeric_limits<std::size_t>::max(); }
  bool LineTooLong() const { return lineTooLong_; }
  // The file position for progress reports: when reading, where the operating system would stand
  // had the file been read in steps of kBufferSize bytes.
  std::int64_t FilePosition() const { return mode_ == kModeReset ? chunkStart_ + static_cast<std::int64_t>(end_) : file_.Position(); }
  std::int64_t FileSize() const { return reader_ ? reader_->Size() : file_.Size(); }

  // Input is taken in steps of kBufferSize bytes, each as if read on its own; the operating system
  // is asked for kChunkSize bytes at a time, and output is written in chunks of that size.
  static constexpr std::size_t kBufferSize = 4096;
  static constexpr std::size_t kChunkSize = 16 * kBufferSize;

  // The length of the line at Data when a LF or a CR LF ends it within Size bytes and no other
  // byte below 32 comes before it (Ending: the line end's length); Size otherwise. The search may
  // look at up to kSearchRoom bytes past Size, which must be there to be read. Its twins
  // (foundation/Accelerated.h) are offered apart for the test that compares them.
  static constexpr std::size_t kSearchRoom = 16;
  static std::size_t PlainLineLength(const char* data, std::size_t size, std::size_t& ending);
  static std::size_t PlainLineLengthPortable(const char* data, std::size_t size, std::size_t& ending);
  static std::size_t PlainLineLengthVector(const char* data, std::size_t size, std::size_t& ending);

 private:
  static constexpr char kCtrlZ = 26;
  std::string IoContext() const override;
  bool CheckEof();
  std::int32_t ReadLineCopy(std::string_view& line, std::string& scratch);
  bool Fill();
  static std::unique_ptr<char[]> NewBuffer();
  int ReadChunk(std::size_t& done);
  static void Append(std::string& line, const char* data, std::size_t size);
  void Put(const char* data, std::size_t size);
  void FlushBuffer();
  void WriteOut(const char* data, std::size_t size);
  void Fail(std::int32_t code);
  std::int32_t TakePending();

  std::uint8_t mode_;
  std::string fileName_;
  platform::tOsFile file_;
  tKrByteReader* reader_ = nullptr;
  tSha256* digest_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0, end_ = 0;  // unread bytes of the current step, or buffered output in [0, end_)
  std::size_t filled_ = 0;           // bytes of the chunk read
  std::int64_t chunkStart_ = 0;      // the file position of the chunk's first byte
  bool opened_ = false;
  bool existed_ = false;
  bool written_ = false;
  bool ended_ = false;  // end of file or Ctrl+Z reached
  bool readFailed_ = false;
  bool lastLineUnended_ = false;
  std::int64_t flushed_ = 0;  // bytes the buffer handed to the file
  std::int32_t pending_ = 0;
  // The first failed write, flush, truncation or close (0: none): a failed file takes no further
  // bytes, holds exactly those the system accepted, and its Close returns the failure.
  std::int32_t failure_ = 0;
  std::size_t lineLimit_ = std::numeric_limits<std::size_t>::max();  // the longest line read whole
  bool lineTooLong_ = false;
};

// The SHA-256 digest of a whole file, read from it; raises EKrIo when it cannot be read.
std::unique_ptr<tSha256> DigestOfFile(const std::string& path);
