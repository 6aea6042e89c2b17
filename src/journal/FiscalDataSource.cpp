// Line sources and destinations.
#include "journal/FiscalDataSource.h"

#include <algorithm>

#include "foundation/KrException.h"
#include "foundation/KrStr.h"

void tKrFiscalDataSourceAscii::ReadLineView(std::string_view& line) {
  line = {};
  ReadLine(scratch_);
  line = scratch_;
}

void tKrFiscalDataSourceTextFile::Fail(std::int32_t code) const {
  if (code != 0) throw EKrIo::Plain("tKrFiscalDataSourceTextFile.ReadLine: Read error " + IntToText(code, false));
  throw EKrIo::Plain("tKrFiscalDataSourceTextFile.ReadLine: Line too long (more than " +
                     IntToText(static_cast<std::int64_t>(kMaxJournalLine), false) + " bytes)");
}

void tKrFiscalDataSourceTextFile::ReadLine(std::string& line) {
  const std::int32_t code = file_->ReadLine(line);
  if (code != 0 || file_->LineTooLong()) Fail(code);
}

tFiscalDataSourceTextFileDOS::tFiscalDataSourceTextFileDOS(const std::string& fileName)
    : tKrFiscalDataSourceTextFile(nullptr),
      owned_(std::make_unique<tKrTextFileDos>(tKrTextFileDos::kModeReset, fileName)) {
  file_ = owned_.get();
  file_->SetMaxLineLength(kMaxJournalLine);
}

std::int64_t tFiscalDataSourceTextFileDOS::GetPercent() const {
  constexpr auto unit = static_cast<std::int64_t>(tKrTextFileDos::kBufferSize);
  const std::int64_t position = std::max<std::int64_t>(file_->FilePosition(), 0) / unit;
  const std::int64_t size = std::max<std::int64_t>(file_->FileSize(), 0) / unit;
  return position * 100 / std::max<std::int64_t>(1, size);
}

void tKrFiscalDataDestTextFile::WriteLine(const std::string& line) {
  const std::int32_t code = file_->WriteLine(line);
  if (code != 0) throw EKrIo::Plain("tKrFiscalDataDestTextFile.WriteLine: Write error " + IntToText(code, false));
}

std::string TextFileLine(const std::string& fileName, std::int64_t number) {
  try {
    tFiscalDataSourceTextFileDOS source(fileName);
    std::string_view line;
    std::int64_t read = 0;
    while (read < number && !source.Eof()) {
      source.ReadLineView(line);
      ++read;
    }
    return read == number ? std::string(line) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}
