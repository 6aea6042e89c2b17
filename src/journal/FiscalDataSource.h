// Line sources the text readers run over, and the line destination the journal view writes to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/KrClass.h"
#include "foundation/KrTextFileDos.h"
#include "platform/Interrupt.h"

// The readers' progress reports ("Converting...  50%", "Completed.").
using tProgressCallback = std::function<void(const std::string&)>;

class tKrFiscalDataSourceAscii : public tKrClass {
 public:
  KR_CLASS_NAME(tKrFiscalDataSourceAscii)
  virtual bool Eof() = 0;
  virtual void ReadLine(std::string& line) = 0;
  // The next line as a view that stays valid until the next read; Line is set also when the
  // reading then fails, so that the failure can show it.
  virtual void ReadLineView(std::string_view& line);

 protected:
  std::string scratch_;  // the line behind the view when it had to be assembled
};

// The longest journal line read; a longer one ends the run with a clear error, so that memory stays
// bounded whatever the input.
inline constexpr std::size_t kMaxJournalLine = 1 << 20;

// Lines of a text file that someone else owns.
class tKrFiscalDataSourceTextFile : public tKrFiscalDataSourceAscii {
 public:
  KR_CLASS_NAME(tKrFiscalDataSourceTextFile)
  explicit tKrFiscalDataSourceTextFile(tKrTextFileDos* file) : file_(file) {
    if (file_) file_->SetMaxLineLength(kMaxJournalLine);
  }
  // A read that failed where the file seems to end raises its read error: a failed read is never
  // taken for the end of the input.
  bool Eof() final {
    if (!file_->Eof()) return false;
    if (const std::int32_t code = file_->TakeReadError()) Fail(code);
    return true;
  }
  // A read error raises EKrIo "tKrFiscalDataSourceTextFile.ReadLine: Read error <code> ..."; a line
  // beyond the limit raises EKrIo "tKrFiscalDataSourceTextFile.ReadLine: Line too long"; an
  // interruption raises EKrMisc "Conversion interrupted". A UTF-8 byte order mark before the first
  // line is skipped.
  void ReadLine(std::string& line) override;
  // The input's bytes go into Digest (borrowed) as they are read; DigestRest reads the rest of
  // them into it (0 or the read error).
  void DigestInto(tSha256* digest) { file_->DigestInto(digest); }
  std::int32_t DigestRest() { return file_->DigestRest(); }
  // Whether reading reached the end of the input (or its end mark), without reading on.
  bool Ended() const { return file_->Ended(); }
  // The input's size in bytes; -1 when it cannot be told (a pipe).
  std::int64_t FileSize() const { return file_->FileSize(); }
  // Whether the last line read was cut off by the end of the input (it has no line end).
  bool LastLineUnended() const { return file_->LastLineUnended(); }
  // The next line as ReadLineView gives it, counted in LineNumber before it is read (so that a
  // failed read names it); false at the end of the input. The usual line, whole in the file's
  // buffer, is taken at once; the first line and each line that ends a buffer step go the full way,
  // which also looks for an interruption (so a run stops within a step's bytes).
  bool NextLine(std::string_view& line, std::int64_t& lineNumber) {
    if (!atStart_ && file_->NextBufferedLine(line)) [[likely]] {
      ++lineNumber;
      return true;
    }
    if (Eof()) return false;
    ++lineNumber;
    ReadLineView(line);
    return true;
  }
  void ReadLineView(std::string_view& line) override {
    const std::int32_t code = file_->ReadLineView(line, scratch_);
    if (code != 0 || file_->LineTooLong() || atStart_ || platform::InterruptRequested()) AfterRead(code, line);
  }

 protected:
  // Raises the error of a read that returned Code, or of a line beyond the limit.
  [[noreturn]] void Fail(std::int32_t code) const;
  // The rare cases after a read: a failure, an interruption, the first line.
  void AfterRead(std::int32_t code, std::string_view& line);

  tKrTextFileDos* file_;
  bool atStart_ = true;
};

// The message of a run stopped by the user or the system.
inline constexpr const char* kInterruptedMessage = "Conversion interrupted";

// Lines of an input file, opened for reading and owned; or of a text in memory.
class tFiscalDataSourceTextFileDOS final : public tKrFiscalDataSourceTextFile {
 public:
  KR_CLASS_NAME(tFiscalDataSourceTextFileDOS)
  explicit tFiscalDataSourceTextFileDOS(const std::string& fileName);
  // The lines of Text, read exactly as those of a file with these bytes; Name stands for the file
  // in messages. Tests feed the readers so, without files.
  static std::unique_ptr<tFiscalDataSourceTextFileDOS> InMemory(std::string text, const std::string& name = "memory");
  ~tFiscalDataSourceTextFileDOS() override;
  // How far the buffered reading has come, in percent, counted in whole buffer units.
  std::int64_t GetPercent() const;

 private:
  class tMemory;
  tFiscalDataSourceTextFileDOS(std::unique_ptr<tMemory> memory, const std::string& name);

  std::unique_ptr<tMemory> memory_;
  std::unique_ptr<tKrTextFileDos> owned_;
};

// Line Number (1-based) of a text file as the readers see it; empty when it cannot be read.
std::string TextFileLine(const std::string& fileName, std::int64_t number);

class tKrFiscalDataDestAscii : public tKrClass {
 public:
  KR_CLASS_NAME(tKrFiscalDataDestAscii)
  virtual void WriteLine(const std::string& line) = 0;
  // Writes Text, lines of which all but the last end with CR LF, and ends the last one.
  virtual void WriteLines(std::string_view text) = 0;
};

// Writes lines to a text file that someone else owns, and closes it.
class tKrFiscalDataDestTextFile : public tKrFiscalDataDestAscii {
 public:
  KR_CLASS_NAME(tKrFiscalDataDestTextFile)
  explicit tKrFiscalDataDestTextFile(tKrTextFileDos* file) : file_(file) {}
  // Writes what is buffered and closes the file; a failure raises EKrIo like a failed WriteLine.
  void Close();
  // A write error raises EKrIo "tKrFiscalDataDestTextFile.WriteLine: Write error <code> (<reason>);
  // File: <name>".
  void WriteLine(const std::string& line) override;
  void WriteLines(std::string_view text) override;

 private:
  tKrTextFileDos* file_;
};
