// CSV table files.
#include "output/FileHdlCSV.h"

#include "foundation/KrException.h"
#include "output/FinalNames.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

tFileHdlCSV::tFileHdlCSV(const std::string& fileName, char separator, bool keepEmpty, tFileDigests* digests, tFinalNames* names)
    : fileName_(fileName),
      temporaryName_(fileName + ".tmp"),
      digests_(digests),
      names_(names),
      keepEmpty_(keepEmpty),
      separator_(separator) {}

// The temporary file is created with the table's first row after its header, so that a table
// that gets none is never created (and need not be deleted).
void tFileHdlCSV::Open() {
  file_ = std::make_unique<tKrTextFileDos>(tKrTextFileDos::kModeCreateNew, temporaryName_);
  if (digests_) file_->DigestInto(&digests_->Of(temporaryName_));
  if (hasHeader_) file_->WriteLineOrRaise(header_);
}

tFileHdlCSV::~tFileHdlCSV() = default;

void tFileHdlCSV::AddField(const std::string& text, int column) {
  if (column > currentColumn_ + 1) {
    // The first field has no separator before it: column 3 takes two in an empty row, while column
    // 5 takes three after column 2.
    row_.append(static_cast<std::size_t>(column - currentColumn_ - (currentColumn_ == 0 ? 1 : 0)), separator_);
  } else {
    if (currentColumn_ > 0) row_ += separator_;
    // A column already passed is not overwritten; its text becomes the next field.
    column = currentColumn_ + 1;
  }
  row_ += text;
  currentColumn_ = column;
}

void tFileHdlCSV::Pad(int columns) {
  if (currentColumn_ < columns) {
    row_.append(static_cast<std::size_t>(columns - currentColumn_ - (currentColumn_ == 0 ? 1 : 0)), separator_);
  }
}

void tFileHdlCSV::EndHeaderRow(int columns) {
  Pad(columns);
  header_ = std::move(row_);
  hasHeader_ = true;
  row_.clear();
  currentColumn_ = 0;
}

void tFileHdlCSV::EndRow(int columns) {
  Pad(columns);
  // The row stays in the file's buffer: the temporary file only counts once it is renamed.
  if (!file_) Open();
  file_->WriteLineOrRaise(row_);
  row_.clear();
  currentColumn_ = 0;
}

void tFileHdlCSV::Finish() {
  if (finished_) return;
  finished_ = true;
  if (!file_ && !keepEmpty_) return;  // no row was written: there is no file
  if (!file_) Open();
  const std::unique_ptr<tKrTextFileDos> file = std::move(file_);
  file->CheckIo(file->Close());
  if (!DataWritten() && !keepEmpty_) {
    platform::RemoveFile(temporaryName_);
    if (digests_) digests_->Removed(temporaryName_);
    return;
  }
  // The row count and the callback are taken now: the table object may be gone when the name is given.
  std::function<void()> named;
  if (named_) named = [named = named_, name = fileName_, rows = dataRows_] { named(name, rows); };
  if (names_) return names_->Add(temporaryName_, fileName_, std::move(named));
  tFinalNames alone(digests_);
  alone.Add(temporaryName_, fileName_, std::move(named));
  alone.Give();
}

void tFileHdlCSV::BeginEntry() {
  if (finished_) return;
  // A file not created yet would begin with the header when the entry's first row creates it.
  entryStart_ = file_ ? file_->WrittenSize() : hasHeader_ ? static_cast<std::int64_t>(header_.size() + 2) : 0;
  entryStartRows_ = dataRows_;
}

void tFileHdlCSV::DropEntry() {
  if (finished_ || entryStart_ < 0) return;
  row_.clear();
  currentColumn_ = 0;
  if (file_) file_->CheckIo(file_->TruncateTo(entryStart_));
  dataRows_ = entryStartRows_;
  entryStart_ = -1;
}
