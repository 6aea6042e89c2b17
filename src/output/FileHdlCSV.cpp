// CSV table files.
#include "output/FileHdlCSV.h"

#include "foundation/KrException.h"
#include "output/FinalNames.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

tFileHdlCSV::tFileHdlCSV(const std::string& fileName, char separator, bool keepEmpty, tFileDigests* digests, tFinalNames* names)
    : fileName_(fileName),
      temporaryName_(fileName + ".tmp"),
      file_(std::make_unique<tKrTextFileDos>(tKrTextFileDos::kModeCreateNew, temporaryName_)),
      digests_(digests),
      names_(names),
      keepEmpty_(keepEmpty),
      separator_(separator) {
  if (digests_) file_->DigestInto(&digests_->Of(temporaryName_));
}

tFileHdlCSV::~tFileHdlCSV() = default;

void tFileHdlCSV::AddField(const std::string& text, int column) {
  if (column > currentColumn_ + 1) {
    row_.append(static_cast<std::size_t>(column - currentColumn_ - (currentColumn_ == 0 ? 1 : 0)), separator_);
  } else {
    if (currentColumn_ > 0) row_ += separator_;
    column = currentColumn_ + 1;
  }
  row_ += text;
  currentColumn_ = column;
}

void tFileHdlCSV::EndRow(int columns) {
  if (currentColumn_ < columns) {
    row_.append(static_cast<std::size_t>(columns - currentColumn_ - (currentColumn_ == 0 ? 1 : 0)), separator_);
  }
  // The row stays in the file's buffer: the temporary file only counts once it is renamed.
  file_->WriteLineOrRaise(row_);
  row_.clear();
  currentColumn_ = 0;
}

void tFileHdlCSV::Finish() {
  if (!file_) return;
  const std::unique_ptr<tKrTextFileDos> file = std::move(file_);
  const std::int32_t code = file->Close();
  file->CheckIo(code != 0 ? code : file->Failure());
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
  if (!file_) return;
  entryStart_ = file_->WrittenSize();
  entryStartRows_ = dataRows_;
}

void tFileHdlCSV::DropEntry() {
  if (!file_ || entryStart_ < 0) return;
  row_.clear();
  currentColumn_ = 0;
  file_->CheckIo(file_->TruncateTo(entryStart_));
  dataRows_ = entryStartRows_;
  entryStart_ = -1;
}
