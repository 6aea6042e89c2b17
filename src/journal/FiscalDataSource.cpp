// Line sources and destinations.
#include "journal/FiscalDataSource.h"

#include <algorithm>
#include <cstring>

#include "foundation/KrException.h"
#include "foundation/KrStr.h"
#include "platform/TextEncoding.h"

// Turns the codes and flags of the text file below into exceptions, for lines read and lines
// written, so callers need no checks of their own. Reads go through one check that raises failures
// and drops a byte order mark from the first line. A source over a file or over memory builds its
// own text file and then shares that path. Views handed out lie in buffers that the next read may
// overwrite.
void tKrFiscalDataSourceAscii::ReadLineView(std::string_view& line) {
  line = {};
  ReadLine(scratch_);
  line = scratch_;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// An interruption wins over a read error. AfterRead calls this with code 0 only for an
// interruption or an overlong line, so what is left at the end is the length limit.
void tKrFiscalDataSourceTextFile::Fail(std::int32_t code) const {
  if (platform::InterruptRequested()) throw EKrMisc(kInterruptedMessage);
  if (code != 0) {
    throw EKrIo::Plain("tKrFiscalDataSourceTextFile.ReadLine: Read error " + IntToText(code, false) + " (" + ErrorCodeText(code, false) +
                       "); File: " + platform::ShownPath(file_->FileName()));
  }
  throw EKrIo::Plain("tKrFiscalDataSourceTextFile.ReadLine: Line too long (more than " +
                     IntToText(static_cast<std::int64_t>(kMaxJournalLine), false) + " bytes)");
}

void tKrFiscalDataSourceTextFile::AfterRead(std::int32_t code, std::string_view& line) {
  // Failures come first: atStart_ stays set until a read succeeds.
  if (code != 0 || file_->LineTooLong() || platform::InterruptRequested()) Fail(code);
  if (atStart_ && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
  atStart_ = false;
}

void tKrFiscalDataSourceTextFile::ReadLine(std::string& line) {
  const std::int32_t code = file_->ReadLine(line);
  if (code != 0 || file_->LineTooLong() || atStart_ || platform::InterruptRequested()) {
    std::string_view view = line;
    AfterRead(code, view);
    // AfterRead only shortens the view, so the size difference is what must go from the front: a
    // mark plus "AB" is 5 bytes against 2, and 3 are erased.
    if (view.size() != line.size()) line.erase(0, line.size() - view.size());
  }
}

tFiscalDataSourceTextFileDOS::tFiscalDataSourceTextFileDOS(const std::string& fileName)
    : tKrFiscalDataSourceTextFile(nullptr), owned_(std::make_unique<tKrTextFileDos>(tKrTextFileDos::kModeReset, fileName)) {
  // The base was given null because owned_ is built after it, so the pointer and the length limit
  // are set here.
  file_ = owned_.get();
  file_->SetMaxLineLength(kMaxJournalLine);
}

// A text in memory, handed out as a file would be.
class tFiscalDataSourceTextFileDOS::tMemory : public tKrByteReader {
 public:
  explicit tMemory(std::string text) : text_(std::move(text)) {}
  int Read(void* buffer, std::size_t count, std::size_t& done) override {
    // With 10 bytes and a count of 4, successive calls give 4, 4, 2 and then 0, which marks the
    // end.
    done = std::min(count, text_.size() - given_);
    std::memcpy(buffer, text_.data() + given_, done);
    given_ += done;
    return 0;
  }
  std::int64_t Size() const override { return static_cast<std::int64_t>(text_.size()); }

 private:
  std::string text_;
  std::size_t given_ = 0;
};

// memory_ is declared before owned_, so it exists when the text file is built on it and is
// destroyed after it.
tFiscalDataSourceTextFileDOS::tFiscalDataSourceTextFileDOS(std::unique_ptr<tMemory> memory, const std::string& name)
    : tKrFiscalDataSourceTextFile(nullptr), memory_(std::move(memory)), owned_(std::make_unique<tKrTextFileDos>(*memory_, name)) {
  file_ = owned_.get();
  file_->SetMaxLineLength(kMaxJournalLine);
}

std::unique_ptr<tFiscalDataSourceTextFileDOS> tFiscalDataSourceTextFileDOS::InMemory(std::string text, const std::string& name) {
  // The constructor is private, out of reach of std::make_unique.
  return std::unique_ptr<tFiscalDataSourceTextFileDOS>(new tFiscalDataSourceTextFileDOS(std::make_unique<tMemory>(std::move(text)), name));
}

// Defined here because destroying memory_ needs the complete tMemory.
tFiscalDataSourceTextFileDOS::~tFiscalDataSourceTextFileDOS() = default;

std::int64_t tFiscalDataSourceTextFileDOS::GetPercent() const {
  constexpr auto unit = static_cast<std::int64_t>(tKrTextFileDos::kBufferSize);
  const std::int64_t position = std::max<std::int64_t>(file_->FilePosition(), 0) / unit;
  const std::int64_t size = std::max<std::int64_t>(file_->FileSize(), 0) / unit;
  // 7 of 20 units give 35; the lower bound of 1 avoids dividing by zero for inputs smaller than
  // one unit.
  return position * 100 / std::max<std::int64_t>(1, size);
}

namespace {

void CheckWrite(std::int32_t code, const tKrTextFileDos& file) {
  if (code != 0) {
    throw EKrIo::Plain("tKrFiscalDataDestTextFile.WriteLine: Write error " + IntToText(code, false) + " (" + ErrorCodeText(code, false) +
                       "); File: " + platform::ShownPath(file.FileName()));
  }
}

}  // namespace

void tKrFiscalDataDestTextFile::WriteLine(const std::string& line) { CheckWrite(file_->WriteLine(line), *file_); }

void tKrFiscalDataDestTextFile::WriteLines(std::string_view text) { CheckWrite(file_->WriteLineView(text), *file_); }

void tKrFiscalDataDestTextFile::Close() { CheckWrite(file_->Close(), *file_); }

std::string TextFileLine(const std::string& fileName, std::int64_t number) {
  try {
    tFiscalDataSourceTextFileDOS source(fileName);
    std::string_view line;
    std::int64_t read = 0;
    while (read < number && !source.Eof()) {
      source.ReadLineView(line);
      ++read;
    }
    // The view is copied before source, which holds its bytes, goes away; a number past the end
    // gives an empty string.
    return read == number ? std::string(line) : std::string();
  } catch (const EKrRoot&) {  // the line is quoted where it can be read again; a run that failed says why anyway
    return {};
  }
}
