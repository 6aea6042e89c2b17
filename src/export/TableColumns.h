// The columns of every table of both table sets, declared once. Each column names the row value it
// shows and its format in Belgium and in France; eFmt::None means the column does not exist in
// that country. A row is a list of values indexed by the table's value enumeration.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "evaluation/CountryTraits.h"
#include "foundation/KrBcd.h"
#include "foundation/KrBcdFix.h"
#include "foundation/KrDateTime.h"
#include "output/FiscalStreamPickerCSVOptimized.h"

// How a value becomes a field.
enum class eFmt : std::uint8_t {
  None,      // the column does not exist; in a row value: the column's own format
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

struct tTableColumn {
  tCsvColumn Column;
  int Value;
  eFmt Belgium;
  eFmt France;
  eFmt In(eCountry country) const { return country == eCountry::Belgium ? Belgium : France; }
};

// A row value; std::monostate is an empty field. Texts are views of the records being written,
// which outlive the row.
using tCellValue = std::variant<std::monostate, std::int32_t, tKrDateTime, tKrBcd, tKrBcdFix, std::string_view>;
struct tCell {
  tCellValue Value;
  eFmt Format = eFmt::None;  // a format of its own for this row, else the column's
};

inline std::int32_t Flag(bool value) { return value ? 1 : 0; }

// The columns of a table that exist in a country, in order.
std::vector<tCsvColumn> ColumnsIn(std::span<const tTableColumn> table, eCountry country);

namespace blockinfo {
enum : int {
  BlkKey,
  EcrNo,
  CreateDate,
  CreateTime,
  RegStartDate,
  RegStartTime,
  RegEndDate,
  RegEndTime,
  BlockId,
  FiscJnlType,
  EcrSerNo,
  EcrNetAddr,
  EcrVersion,
  ExpVersion,
  EcrNoSuppl,
  IntegrityChk,
  FiscEvalError,
  kValues
};
extern const std::span<const tTableColumn> kColumns;
}  // namespace blockinfo

namespace reg {
enum : int {
  RegKey,
  EcrNo,
  DocDate,
  DocTime,
  DocNo,
  DocType,
  DocSource,
  ClerkNo,
  ClerkName,
  CurrIsoCode,
  CurrIsoNo,
  SalesExclVat,
  SeqNo,
  SeqNoLastTrans,
  EcrVersion,
  BlkKeyLink,
  kValues
};
extern const std::span<const tTableColumn> kColumns;
}  // namespace reg

namespace report {
enum : int { RegKeyLink, RecNo, RepType, BaseNo, TaxRate, TaxRateChg, Value, Total, TotalNeg, Cnt, Overflow, EcrNo, RegStartDate, kValues };
extern const std::span<const tTableColumn> kColumns;
}  // namespace report

namespace head {
enum : int {
  DocKey,
  EcrNo,
  SeqNo,
  DocDate,
  DocTime,
  DocNo,
  DocType,
  DocSource,
  NotPrinted,
  ClerkNo,
  ClerkName,
  TrainMode,
  CurrIsoCode,
  CurrIsoNo,
  SalesExclVat,
  PluHashCode,
  FiscCtrlId,
  FiscCtrlDate,
  FiscCtrlTime,
  FiscRcptCntVal,
  FiscRcptCntTtl,
  FiscRcptCntLabel,
  FiscCtrlSigncardId,
  ProductionNo,
  BookMemType,
  BookMemNo,
  TtlVatIncl,
  TtlVatExcl,
  TtlExpenses,
  TtlTip,
  TtlDecl,
  TtlDiff,
  TtlDrawer,
  TtlPettycash,
  Tax1Rate,
  Tax1Ttl,
  Tax1TtlNeg,
  Tax1Val,  // then taxes 2, 3, 4 and 0 in the same four columns
  Tax0Rate = Tax1Rate + 16,
  Tax0Ttl,
  Tax0TtlNeg,
  Tax0Val,
  BlkKeyLink,
  RegKeyLink,
  RegStartDate,
  kValues
};
// The first of the four tax values of tax number N (1..4, and 0 after them).
constexpr int TaxValues(int taxNo) { return taxNo == 0 ? Tax0Rate : Tax1Rate + 4 * (taxNo - 1); }
extern const std::span<const tTableColumn> kColumns;
}  // namespace head

namespace detail {
enum : int {
  DocKeyLink,
  RecNo,
  RecNoLink,
  RecType,
  BaseNo,
  BaseName,
  Quantity,
  Amount,
  AmountLink,
  Tax1Ttl,
  Tax2Ttl,
  Tax3Ttl,
  Tax4Ttl,
  Tax0Ttl,
  Overwrite,
  TtlMod,
  Void,
  EcrNo,
  kValues
};
extern const std::span<const tTableColumn> kColumns;
}  // namespace detail

namespace media {
enum : int { DocKeyLink, RecNo, RecType, MediaNo, MediaName, Amount, PayDate, PayTime, ForCurrIsoCode, ForCurrIsoNo, EcrNo, kValues };
extern const std::span<const tTableColumn> kColumns;
}  // namespace media

namespace event {
enum : int {
  InfoKey,
  EcrNo,
  InfoDate,
  InfoTime,
  InfoType,
  ClerkNo,
  ClerkName,
  AuthClerkNo,
  AuthClerkName,
  InfoNo,
  InfoDescr,
  ValueNo,
  ValueDescr,
  BlkKeyLink,
  RegKeyLink,
  kValues
};
extern const std::span<const tTableColumn> kColumns;
}  // namespace event
