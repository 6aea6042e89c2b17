// A table of the country export: its file, the columns that exist in the country, and the text of
// the row being written (export/Cell.h), written whole.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "export/Cell.h"
#include "export/TableColumns.h"
#include "output/FileHdlCSV.h"

// A table whose rows are written from a Source.
template <typename tSource>
class tExportTable {
 public:
  tExportTable(std::unique_ptr<tFileHdlCSV> file, std::span<const tColumnOf<tSource>> columns, eCountry country)
      : file_(std::move(file)), columns_(ColumnsIn(columns, country)) {}

  tFileHdlCSV& File() { return *file_; }
  const tFileHdlCSV& File() const { return *file_; }
  // The columns that exist in the country, in order.
  std::span<const tCsvColumn> Columns() const { return columns_; }
  // Writes the row of Source; Cell writes its values.
  void Write(const tSource& source, tCell& cell) {
    cell.BeginRow(columns_.size());
    PutCells(cell, source);
    file_->WriteRow(cell.EndRow());
    file_->SetDataWritten();
  }

 private:
  std::unique_ptr<tFileHdlCSV> file_;
  std::vector<tCsvColumn> columns_;
};
