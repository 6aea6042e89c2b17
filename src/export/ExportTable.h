// A table of the country export: its file, the columns that exist in the country (fixed when the
// table opens: the row value each shows and the format it shows it in), and the text of the row
// being written, built cell by cell in one buffer and written whole.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "export/TableColumns.h"
#include "foundation/KrStr.h"
#include "output/FileHdlCSV.h"
#include "output/FiscalStreamPickerCSVOptimized.h"

// The text of a row, cell after cell with a separator after each, built for speed in one buffer:
// when a row begins, room is made for each of its cells at the greatest size of a fixed-size cell
// (kCellRoom) with its separator, so that such cells are written straight at the cursor; a cell
// that may be longer first makes room for itself and for every cell after it.
class tRowText {
 public:
  static constexpr std::size_t kCellRoom = tFiscalStreamPickerCSVOptimized::kCellRoom;

  // Begins a row of Cells cells.
  void Begin(std::size_t cells) {
    text_.Clear();
    rowRoom_ = cells * (kCellRoom + 1);
    at_ = text_.Room(rowRoom_);
  }
  // A cell of at most kCellRoom characters, which Write(at) writes at At; it answers their end.
  template <typename tWrite>
  void PutFixed(const tWrite& write) {
    at_ = write(at_);
  }
  // A cell of at most Size characters, written so.
  template <typename tWrite>
  void Put(std::size_t size, const tWrite& write) {
    MakeRoom(size);
    at_ = write(at_);
  }
  void PutText(std::string_view text);
  void EndCell(char separator) { *at_++ = separator; }
  // The row, without the separator of its last cell.
  std::string_view End();

 private:
  // Room for Size more characters at the cursor, and for every cell of the row after them.
  void MakeRoom(std::size_t size) {
    text_.Commit(at_);
    at_ = text_.Room(size + rowRoom_);
  }

  tTextBuilder text_;
  char* at_ = nullptr;
  std::size_t rowRoom_ = 0;
};

class tExportTable {
 public:
  struct tColumn {
    std::size_t Value;  // the index of its value in a row
    eFmt Format;
  };

  tExportTable(std::unique_ptr<tFileHdlCSV> file, std::span<const tTableColumn> columns, eCountry country);

  tFileHdlCSV& File() { return *file_; }
  const tFileHdlCSV& File() const { return *file_; }
  std::span<const tTableColumn> Columns() const { return columns_; }
  std::span<const tColumn> Layout() const { return layout_; }
  // The text of the row being written.
  tRowText& Row() { return row_; }

 private:
  std::unique_ptr<tFileHdlCSV> file_;
  std::span<const tTableColumn> columns_;
  std::vector<tColumn> layout_;
  tRowText row_;
};
