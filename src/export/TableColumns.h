// The columns of every table of both table sets, declared once. Each column gives its name, its
// format in Belgium and in France (eFmt::None: the column does not exist in that country) and how
// its value is taken from the row's source, the records a row is written from. Adding a column is
// one line in its table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "evaluation/CountryTraits.h"
#include "export/Cell.h"
#include "evaluation/FiscalRecords.h"
#include "foundation/KrBcd.h"
#include "foundation/KrBcdFix.h"
#include "foundation/KrDateTime.h"
#include "journal/KrTillFiscalStreamWriter.h"
#include "output/FiscalStreamPickerCSVOptimized.h"

// A column of a table whose rows are written from a Source: Value puts the source's value into
// the cell, or nothing for an empty field.
template <typename tSource>
struct tColumnOf {
  tCsvColumn Column;
  eFmt Belgium;
  eFmt France;
  void (*Value)(tCell& cell, const tSource& row);
  eFmt In(eCountry country) const { return country == eCountry::Belgium ? Belgium : France; }
};

// What the pages and tests read of a column: everything but how its value is taken.
struct tTableColumn {
  tCsvColumn Column;
  eFmt Belgium;
  eFmt France;
};
template <typename tSource>
std::vector<tTableColumn> Described(std::span<const tColumnOf<tSource>> table) {
  std::vector<tTableColumn> columns;
  for (const tColumnOf<tSource>& c : table) columns.push_back({c.Column, c.Belgium, c.France});
  return columns;
}
// The columns of a table that exist in a country, in order.
template <typename tSource>
std::vector<tCsvColumn> ColumnsIn(std::span<const tColumnOf<tSource>> table, eCountry country) {
  std::vector<tCsvColumn> columns;
  for (const tColumnOf<tSource>& c : table) {
    if (c.In(country) != eFmt::None) columns.push_back(c.Column);
  }
  return columns;
}

inline std::int32_t Flag(bool value) { return value ? 1 : 0; }

// The sources of the rows. They borrow the records being written, which outlive the row.

struct tBlockRow {
  const tKrBcdFix& Key;
  const tFiscalBlockInfoRec& Block;
  const tFiscalFileHeaderRec& Header;  // its supplementary values count only when Key1 is 1
  std::string_view ExportTag;
};

struct tRegisterRow {
  const tKrBcdFix& Key;
  const tKrBcdFix& BlockKey;
  const tFiscDocHeadRec& Head;
  std::int32_t DocumentCode;  // source x 1000 + type number
  std::string_view Source;
};

// A row of a report: a counter or a tax total.
struct tReportRow {
  const tKrBcdFix& RegistrationKey;
  std::int32_t RecordNo;
  std::int32_t ReportType;
  const tFiscDocHeadRec& Head;
  tKrDateTime RegistrationStart;
  const tFiscCounterValRec* Counter;  // or
  const tFiscTaxTotalRec* TaxTotal;
};

// The closing's values a head row shows (the last closing of the document counts): its totals
// and, for tax numbers 0 to 4, rate, sales, negative sales and tax.
struct tHeadTotals {
  tKrBcd Gross, Net, Expenses, Tip, Declared, Difference, Drawer, PettyCash;
  std::array<std::array<tKrBcd, 4>, 5> Taxes;
};

struct tHeadRow {
  const tKrBcdFix& Key;
  const tKrBcdFix& BlockKey;
  const tKrBcdFix& RegistrationKey;
  const tFiscDocHeadRec& Head;
  const tHeadTotals& Totals;
  std::int32_t DocumentCode;
  std::string_view Source;
  tKrDateTime RegistrationStart;
};

// A detail row: a sale item, an item linked to it, a discount or a deposit, in the values the
// columns show (they differ by the kind of record).
struct tDetailRow {
  const tKrBcdFix& DocumentKey;
  const tKrBcdFix& EcrNo;
  std::int32_t RecordNo = 0;
  std::int32_t RecordType = 0;
  std::int32_t LinkedRecordNo = 0;  // of the sale item, in link rows
  bool Link = false;
  const tKrBcdFix* Base = nullptr;  // the PLU or deposit item number, or
  std::int32_t DiscountBase = 0;    // the discount's base number
  std::string_view BaseName = {};
  const tKrBcd* Quantity = nullptr;  // null: a quantity of "1"
  const tKrBcd* Amount = nullptr;
  const tKrBcd* LinkAmount = nullptr;
  const tFiscTaxEntries* Taxes = nullptr;
  std::int32_t Overwrite = 0;
  tKrBcd ModifierTotal = {};
  std::int32_t Void = 0;
};

struct tMediaRow {
  const tKrBcdFix& DocumentKey;
  std::int32_t RecordNo;
  const tFiscMediaRec& Media;
  const tKrBcdFix& EcrNo;
};

struct tEventRow {
  const tKrBcdFix& Key;
  const tKrBcdFix& BlockKey;
  const tKrBcdFix& RegistrationKey;
  const tFiscDocHeadRec& Head;
  const tFiscEventRec& Event;
  std::int32_t DocumentCode;
};

// The tables, and the writing of their rows: each PutCells puts the cells of a row into Cell, the
// country's columns in order, each followed by its separator.
namespace blockinfo {
extern const std::span<const tColumnOf<tBlockRow>> kColumns;
}
namespace reg {
extern const std::span<const tColumnOf<tRegisterRow>> kColumns;
}
namespace report {
extern const std::span<const tColumnOf<tReportRow>> kColumns;
}
namespace head {
extern const std::span<const tColumnOf<tHeadRow>> kColumns;
}
namespace detail {
extern const std::span<const tColumnOf<tDetailRow>> kColumns;
}
namespace media {
extern const std::span<const tColumnOf<tMediaRow>> kColumns;
}
namespace event {
extern const std::span<const tColumnOf<tEventRow>> kColumns;
}
void PutCells(tCell& cell, const tBlockRow& row);
void PutCells(tCell& cell, const tRegisterRow& row);
void PutCells(tCell& cell, const tReportRow& row);
void PutCells(tCell& cell, const tHeadRow& row);
void PutCells(tCell& cell, const tDetailRow& row);
void PutCells(tCell& cell, const tMediaRow& row);
void PutCells(tCell& cell, const tEventRow& row);
