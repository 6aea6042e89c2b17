// The CSV picker base: how amounts, digit strings, dates, times, integers and texts become CSV
// fields, and the description of every table written in "TableDef.txt".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "evaluation/KrFiscalStreamPicker.h"
#include "foundation/KrBcd.h"
#include "foundation/KrBcdFix.h"

class tFiscalStreamPickerCSVOptimized : public tKrFiscalStreamPicker {
 public:
  KR_CLASS_NAME(tFiscalStreamPickerCSVOptimized)
  using tKrFiscalStreamPicker::tKrFiscalStreamPicker;

  // The cell formats, as the rows use them; the regional ones follow the given settings. Amounts, numbers, integers and quoted texts are
  // written at Out, which has room for kCellRoom characters (a quoted text: QuotedRoom); each
  // returns the text's end:
  // - an amount: empty for zero, otherwise every needed decimal, regional separator and grouping;
  // - a number (digit string): empty for zero, otherwise its decimal text;
  // - an integer: empty for 0, otherwise decimal;
  // - a quoted text: empty stays empty, otherwise between quotes with each inner quote doubled.
  static constexpr std::size_t kCellRoom = kBcdRegionalTextSize;
  static char* WriteAmount(char* out, const tKrBcd& amount, const platform::tRegionalSettings& rs);
  static char* WriteNumber(char* out, const tKrBcdFix& number);
  static char* WriteNonZeroInt(char* out, std::int32_t value);
  static std::size_t QuotedRoom(std::string_view text) { return 2 * text.size() + 2; }
  static char* WriteQuoted(char* out, std::string_view text, char quote);
  // A general amount is appended to Out: empty for zero, otherwise at most 15 significant digits
  // of the binary value, the regional decimal separator and no grouping; scientific beyond 15
  // integer digits or below 0.00001.
  static void AppendAmountGeneral(std::string& out, const tKrBcd& amount, int exponentDigits, const platform::tRegionalSettings& rs);
  // A time is written at Out, which has room for LongTime.Room() characters: empty at 00:00:00,
  // otherwise the regional long time (its pattern read once).
  static char* WriteTime(char* out, tKrDateTime value, const tDateTimePattern& longTime) {
    return TimePart(value) != 0 ? longTime.Write(out, value) : out;
  }
};

// One column of a table: its name, whether it belongs to the key, and its description.
struct tCsvColumn {
  const char* Name;
  bool Key;
  const char* Description;
};

// A table written into the export folder, and its data rows.
struct tWrittenTable {
  std::string Name;
  std::int64_t Rows;
};

class tFileDigests;
class tFinalNames;
class tKrTextFileDos;

// "TableDef.txt" of one export folder: the first table written creates it as "TableDef.txt.tmp"
// (never over an existing file), each later one appends its definition, and Finish closes it and
// hands it to the folder's final names. A table is added to the list of tables written when it has its final name.
// A write error raises EKrIo like any table's, and the file keeps its temporary name: a
// description that silently lacks tables would not match the folder.
class tTableDefFile {
 public:
  // Written (borrowed) receives every table described. Names (borrowed) gives the folder's files
  // their final names. Digests (borrowed, may be null) receives the digests of the folder's files
  // as they are written, this one's and the tables'.
  tTableDefFile(const std::string& folder, std::vector<tWrittenTable>& written, tFinalNames& names, tFileDigests* digests = nullptr);
  // Appends the definition of the written table CsvFileName.
  void Write(const std::string& csvFileName, std::span<const tCsvColumn> columns);
  // Every table is described: the file is closed (raising its error) and waits for its final name
  // with the tables.
  void Finish();
  // What a table calls once it has its final name: it joins the list of tables written. The
  // call may come after this object is gone.
  std::function<void(const std::string&, std::int64_t)> OnNamed() const;
  tFileDigests* Digests() const { return digests_; }
  tFinalNames& Names() const { return names_; }

 private:
  std::string fileName_;
  std::vector<tWrittenTable>& written_;
  tFinalNames& names_;
  tFileDigests* digests_;
  std::unique_ptr<tKrTextFileDos> file_;  // open from the first definition to Finish
};
