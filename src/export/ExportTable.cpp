// A table of the country export.
#include "export/ExportTable.h"

#include <algorithm>

tExportTable::tExportTable(std::unique_ptr<tFileHdlCSV> file, std::span<const tTableColumn> columns, eCountry country)
    : file_(std::move(file)), columns_(columns) {
  for (const tTableColumn& column : columns) {
    const eFmt format = column.In(country);
    // Columns the country lacks get no layout entry, and the others keep their order: of three
    // columns with the second at None, the layout holds the first and the third, each with its
    // format for this country.
    if (format != eFmt::None) layout_.push_back({static_cast<std::size_t>(column.Value), format});
  }
}

void tRowText::PutText(std::string_view text) {
  if (text.empty()) return;
  MakeRoom(text.size());
  at_ = std::copy(text.begin(), text.end(), at_);
}

std::string_view tRowText::End() {
  text_.Commit(at_);
  const std::string_view text = text_.View();
  return text.substr(0, text.empty() ? 0 : text.size() - 1);
}
