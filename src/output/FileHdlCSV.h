// One CSV table being written: rows are built field by field into a temporary ".tmp" file, created
// with the first row after the header, which gets the table's name when the table is finished
// whole, or is deleted when it got no data row.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/KrTextFileDos.h"

class tFinalNames;

class tFileHdlCSV : public tKrClass {
 public:
  KR_CLASS_NAME(tFileHdlCSV)

  // Digests (borrowed, may be null) receives the file's digest as it is written. Names (borrowed,
  // may be null) gives the finished table its name together with the folder's other files;
  // without it the table is named as soon as it is finished.
  tFileHdlCSV(const std::string& fileName, char separator, bool keepEmpty, tFileDigests* digests = nullptr, tFinalNames* names = nullptr);
  // An unfinished table keeps its temporary file.
  ~tFileHdlCSV() override;

  // Places Text as field Column of the row; columns skipped stay empty. Column 0 is the next field.
  void AddField(const std::string& text, int column);
  // Writes a whole row of fields already joined by the separator; no field may be started.
  void WriteRow(std::string_view fields) {
    if (!file_) Open();
    file_->CheckIo(file_->WriteLineView(fields));
  }
  // Pads the row with empty fields to Columns fields, writes it and starts a new one.
  void EndRow(int columns);
  // As EndRow, for the header row of column names: it is written when the first row is.
  void EndHeaderRow(int columns);
  // Closes the file and gives it its final name (or hands it to the final names), or deletes it
  // when no data row was written. A file whose writing failed keeps its temporary name and raises
  // its error; EKrRoot "Error renaming file ..." when the final name is taken.
  void Finish();
  // Called once the table has its final name, with that name and the table's data rows.
  void OnNamed(std::function<void(const std::string&, std::int64_t)> named) { named_ = std::move(named); }

  // An entry of the journal begins: the rows written from now on belong to it until EndEntry.
  void BeginEntry();
  void EndEntry() { entryStart_ = -1; }
  // The run ends inside the entry: its rows are taken out of the table again, so that the table
  // holds whole documents only.
  void DropEntry();

  // Counts a data row written.
  void SetDataWritten() { ++dataRows_; }
  bool DataWritten() const { return dataRows_ > 0; }
  std::int64_t DataRows() const { return dataRows_; }
  const std::string& FileName() const { return fileName_; }

 private:
  void Open();
  void Pad(int columns);

  std::string fileName_;
  std::string temporaryName_;
  std::unique_ptr<tKrTextFileDos> file_;  // created with the first row
  std::string header_;
  bool hasHeader_ = false;
  bool finished_ = false;
  tFileDigests* digests_;
  tFinalNames* names_;
  std::int64_t dataRows_ = 0;
  bool keepEmpty_;
  char separator_;
  int currentColumn_ = 0;
  std::string row_;
  std::function<void(const std::string&, std::int64_t)> named_;
  std::int64_t entryStart_ = -1;  // the file's size when the open entry began; -1: none open
  std::int64_t entryStartRows_ = 0;
};
