// The cell of a table row being written: the formats a value can be shown in, and the writing of
// a value in its column's format into the row's text.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "evaluation/CountryTraits.h"
#include "foundation/KrBcd.h"
#include "foundation/KrBcdFix.h"
#include "foundation/KrDateTime.h"
#include "foundation/KrStr.h"
#include "output/FiscalStreamPickerCSVOptimized.h"

// How a value becomes a field.
enum class eFmt : std::uint8_t {
  None,      // the column does not exist
  Digits,    // digit string, "0" for zero
  Number,    // digit string, empty for zero
  Amount,    // every needed decimal, regional separators and grouping, empty for zero
  General,   // at most 15 significant digits, no grouping, empty for zero
  Date,      // the country's date form, empty without date
  Time,      // regional long time, empty at 00:00:00
  Int,       // empty for 0
  PlainInt,  // "0" for 0
  Quoted,    // between double quotes, inner quotes doubled, empty stays empty
  Text,      // as it stands
};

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

// The cell being written: a row's columns put their values into it, each in the column's format
// (or one of the row's own, PutAs), and end it with the separator. A value not put leaves the
// field empty.
class tCell {
  using tFormats = tFiscalStreamPickerCSVOptimized;

 public:
  static constexpr char kSeparator = ';';

  tCell(const tCountryTraits& country, const platform::tRegionalSettings& regional);

  eCountry Country() const { return country_.Country; }
  // A row of Cells cells begins; End gives its text (without the separator of its last cell). The
  // cell holds the row's text itself, so that a cell reaches the row's cursor without a pointer
  // to follow (the stores of a cell's characters may change any pointer, for all the compiler
  // knows, so it is read again at every cell).
  void BeginRow(std::size_t cells) { text_.Begin(cells); }
  std::string_view EndRow() { return text_.End(); }
  // The next cell is of a column in Format.
  void Begin(eFmt format) { format_ = format; }
  void End() { text_.EndCell(kSeparator); }

  template <typename tValue>
  void Put(const tValue& value) {
    PutAs(format_, value);
  }
  void PutAs(eFmt format, const tKrBcd& value) {
    // Both formats show nothing for zero, which most amounts of a row are.
    if (BcdIsZero(value) && (format == eFmt::Amount || format == eFmt::General)) return;
    if (format == eFmt::Amount) return text_.PutFixed([&](char* p) { return WriteAmount(p, value); });
    if (format != eFmt::General) NotOfFormat(format);
    general_.clear();
    tFormats::AppendAmountGeneral(general_, value, 2, regional_);
    text_.PutText(general_);
  }
  void PutAs(eFmt format, const tKrBcdFix& value) {
    if (format == eFmt::Digits) return text_.PutFixed([&](char* p) { return WriteBcdFixText(p, value); });
    if (format != eFmt::Number) NotOfFormat(format);
    text_.PutFixed([&](char* p) { return tFormats::WriteNumber(p, value); });
  }
  void PutAs(eFmt format, std::int32_t value) {
    if (format == eFmt::Int) return text_.PutFixed([&](char* p) { return tFormats::WriteNonZeroInt(p, value); });
    if (format != eFmt::PlainInt) NotOfFormat(format);
    text_.PutFixed([&](char* p) { return WriteInt(p, value); });
  }
  void PutAs(eFmt format, tKrDateTime value) {
    if (format == eFmt::Date) return text_.PutText(DateText(value));
    if (format != eFmt::Time) NotOfFormat(format);
    text_.Put(longTime_.Room(), [&](char* p) { return tFormats::WriteTime(p, value, longTime_); });
  }
  void PutAs(eFmt format, std::string_view value) {
    if (format == eFmt::Text) return text_.PutText(value);
    if (format != eFmt::Quoted) NotOfFormat(format);
    text_.Put(tFormats::QuotedRoom(value), [&](char* p) { return tFormats::WriteQuoted(p, value, '"'); });
  }
  void PutAs(eFmt format, const std::string& value) { PutAs(format, std::string_view(value)); }
  void PutAs(eFmt format, const char* value) { PutAs(format, std::string_view(value)); }

 private:
  // A column whose format cannot show its value's type: a fault of the column tables.
  [[noreturn]] static void NotOfFormat(eFmt format);
  // An amount's regional text: without grouping, the usual amount is its plain text with the
  // regional decimal separator, both worked out once for the cell.
  char* WriteAmount(char* out, const tKrBcd& value) const {
    static_assert(tRowText::kCellRoom >= kBcdUsualTextRoom);
    if (amounts_.Grouping) return WriteBcdRegionalText(out, value, regional_);
    if (char* const end = WriteBcdUsual(out, value, -1, amounts_.Decimal)) return end;
    tBcdPlainShape shape;
    if (BcdPlainTo(value, amounts_.Decimal, out, shape)) return out + shape.Length;
    return WriteBcdRegionalText(out, value, regional_);
  }
  // The country's date forms show the day alone, so the text of the last day is reused.
  std::string_view DateText(tKrDateTime value);

  const tCountryTraits& country_;
  const platform::tRegionalSettings& regional_;
  const tAmountSeparators amounts_;  // the regional ones
  tDateTimePattern longTime_;        // the regional long time, read once
  tRowText text_;                    // the row being written
  eFmt format_ = eFmt::None;
  // The last date shown: rows of a day mostly show the same one. The mark of "none yet" is a day
  // no value can have (day -1 is 31.12.1979).
  static constexpr std::int64_t kNoDayShown = std::numeric_limits<std::int64_t>::min();
  std::int64_t shownDay_ = kNoDayShown;
  std::string shownDate_;
  std::string general_;  // the text of a general amount
};
