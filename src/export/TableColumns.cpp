// Column lists of the Belgian and French tables, side by side, with the value each column shows.
#include "export/TableColumns.h"

#include <utility>

#include "export/Cell.h"

namespace {
using F = eFmt;
// K and _ fill the second member of the column description and keep each table line short. A key
// may span several columns: a report row is identified by REG_KEY_LINK and REC_NO together, so
// both carry K, while a block needs BLK_KEY alone.
constexpr bool K = true;  // part of the table's key
constexpr bool _ = false;

// Puts the cells of a row of Table: the columns are unrolled at compile time for each country, so
// that each value is taken and written by code of its own, in a format known where it is written.
template <const auto& kTable, bool kBelgium, std::size_t kIndex, typename tSource>
void PutColumn(tCell& cell, const tSource& row) {
  // The format is a constant here, since table, country and index are all template arguments. This
  // needs tables that are constexpr and have static storage; a table built at run time could not
  // be passed this way.
  constexpr eFmt format = kBelgium ? kTable[kIndex].Belgium : kTable[kIndex].France;
  // A column with None leaves no trace in the row, not even an empty field. That differs from an
  // existing column without a value, which still goes through Begin and End. SEQ_NO of the head
  // table relies on this: one entry is None for France, a later one None for Belgium, so each
  // country gets the number once, at its own position.
  if constexpr (format != eFmt::None) {
    // The lambdas capture nothing, so they convert to plain function pointers at compile time, and
    // the constant pointer lets the compiler resolve the call directly. A lambda with a capture
    // would not fit the Value member.
    constexpr auto value = kTable[kIndex].Value;
    // Begin comes before the value because a plain Put names no format of its own and depends on
    // the one given here. A value function that needs another format for a single row says so with
    // PutAs.
    cell.Begin(format);
    value(cell, row);
    // End runs whether or not the value function wrote something. An empty field thus keeps its
    // place, and the columns after it stay under their names.
    cell.End();
  }
}
// The fold over the comma operator runs strictly from left to right, so the order of the table's
// lines is the order of the cells. Callers give only table and country; the source type and the
// indices are deduced from the arguments.
template <const auto& kTable, bool kBelgium, typename tSource, std::size_t... kIndex>
void PutColumns(tCell& cell, const tSource& row, std::index_sequence<kIndex...>) {
  (PutColumn<kTable, kBelgium, kIndex>(cell, row), ...);
}
// All PutCells overloads end here. The country is known only at run time, so it is tested once per
// row, and behind the test stands a complete unrolled writer for either case. The path is
// PutCells, PutRow, PutColumns, then PutColumn for one index after another.
template <const auto& kTable, typename tSource>
void PutRow(tCell& cell, const tSource& row) {
  // An empty object whose type carries the indices: the media table with its 11 entries gives 0 to
  // 10. The count is taken from the array itself, so a new table line is written without a change
  // here.
  constexpr auto columns = std::make_index_sequence<std::size(kTable)>();
  // Every country other than Belgium takes the French formats, the same rule as tColumnOf::In. The
  // two must stay in step: ColumnsIn selects the column names through In, and with a different
  // rule here the names would no longer match the cells.
  if (cell.Country() == eCountry::Belgium) return PutColumns<kTable, true>(cell, row, columns);
  PutColumns<kTable, false>(cell, row, columns);
}

}  // namespace

namespace blockinfo {
namespace {
using R = tBlockRow;
// The supplementary values of the file header count only in a header that declares them.
constexpr tColumnOf<R> kTable[] = {
    {{"BLK_KEY", K, "Block key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.Key); }},
    {{"ECR_NO", _, "ECR number (global)"}, F::Number, F::Number, [](tCell& c, const R& r) { c.Put(r.Block.EcrNr); }},
    {{"CREATE_DATE", _, "Block creation date"}, F::Date, F::Date, [](tCell& c, const R& r) { c.Put(r.Block.DateTime); }},
    {{"CREATE_TIME", _, "Block creation time"}, F::Time, F::Time, [](tCell& c, const R& r) { c.Put(r.Block.DateTime); }},
    {{"REG_START_DATE", _, "Registration start date"}, F::Date, F::Date, [](tCell& c, const R& r) { c.Put(r.Block.RegStartDT); }},
    {{"REG_START_TIME", _, "Registration start time"}, F::Time, F::Time, [](tCell& c, const R& r) { c.Put(r.Block.RegStartDT); }},
    {{"REG_END_DATE", _, "Registration end date"}, F::Date, F::Date, [](tCell& c, const R& r) { c.Put(r.Block.RegEndDT); }},
    {{"REG_END_TIME", _, "Registration end time"}, F::Time, F::Time, [](tCell& c, const R& r) { c.Put(r.Block.RegEndDT); }},
    {{"BLOCK_ID", _, "Block number"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(r.Block.ID); }},
    {{"FISC_JNL_TYPE", _, "Fiscaljournal type"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(r.Block.FiscJnlType); }},
    {{"ECR_SER_NO", _, "Serial number"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(r.Block.SerNr); }},
    {{"ECR_NET_ADDR", _, "ECR network address"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(r.Block.EcrAddr); }},
    {{"ECR_VERSION", _, "ECR software version"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Block.SwVer); }},
    {{"EXP_VERSION", _, "Export version"}, F::Text, F::Text, [](tCell& c, const R& r) { c.Put(r.ExportTag); }},
    {{"ECR_NO_SUPPL", _, "ECR number (suppl.; by export)"},
     F::Int,
     F::Int,
     [](tCell& c, const R& r) { c.Put(r.Header.Key1 == 1 ? r.Header.Key10 : 0); }},
    {{"INTEGRITY_CHK", _, "Flag: Data integrity testable"},
     F::Int,
     F::Int,
     [](tCell& c, const R& r) { c.Put(Flag(r.Header.Key1 == 1 && r.Header.Key100)); }},
    {{"FISC_EVAL_ERROR", _, "Fiscaljournal eval error"},
     F::Int,
     F::Int,
     [](tCell& c, const R& r) { c.Put(r.Header.Key1 == 1 ? r.Header.Key101 : 0); }},
};
}  // namespace
// The span looks at the same array that PutRow unrolls, so the described columns and the written
// cells cannot drift apart. The array is local to this file and the span is the way to it from
// outside. The extern declaration in the header is what gives this const object external linkage.
const std::span<const tColumnOf<R>> kColumns = kTable;
}  // namespace blockinfo
// The array is passed rather than kColumns, because a span that is only const cannot be read at
// compile time and the unrolling needs the formats as constants. The type of the row picks the
// overload and with it the table.
void PutCells(tCell& cell, const tBlockRow& row) { PutRow<blockinfo::kTable>(cell, row); }

namespace reg {
namespace {
using R = tRegisterRow;
// One DateTime feeds both DOC_DATE and DOC_TIME; only the column's format decides which part is
// shown. The countries differ here in format alone: ECR_NO and CLERK_NO are Digits in Belgium and
// Number in France, the document and sequence numbers PlainInt and Int.
constexpr tColumnOf<R> kTable[] = {
    {{"REG_KEY", K, "Registration key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.Key); }},
    {{"ECR_NO", _, "ECR number (global)"}, F::Digits, F::Number, [](tCell& c, const R& r) { c.Put(r.Head.EcrNo); }},
    {{"DOC_DATE", _, "Document creat. date"}, F::Date, F::Date, [](tCell& c, const R& r) { c.Put(r.Head.DateTime); }},
    {{"DOC_TIME", _, "Document creat. time"}, F::Time, F::Time, [](tCell& c, const R& r) { c.Put(r.Head.DateTime); }},
    {{"DOC_NO", _, "Document number"}, F::PlainInt, F::Int, [](tCell& c, const R& r) { c.Put(r.Head.DocNo); }},
    {{"DOC_TYPE", _, "Document type"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.DocumentCode); }},
    {{"DOC_SOURCE", _, "Document source"}, F::Text, F::Text, [](tCell& c, const R& r) { c.Put(r.Source); }},
    {{"CLERK_NO", _, "Clerk number"}, F::Digits, F::Number, [](tCell& c, const R& r) { c.Put(r.Head.Operator.Number); }},
    {{"CLERK_NAME", _, "Clerk name"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Head.Operator.Name); }},
    {{"CURR_ISO_CODE", _, "Currency: ISO code"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Head.Currency.IsoCode); }},
    {{"CURR_ISO_NO", _, "Currency: ISO number"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(r.Head.Currency.IsoNo); }},
    {{"SALES_EXCL_VAT", _, "Flag: Sales excl. VAT"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(Flag(r.Head.NetBooking)); }},
    {{"SEQ_NO", _, "Sequence number"}, F::PlainInt, F::Int, [](tCell& c, const R& r) { c.Put(r.Head.SeqNo); }},
    {{"SEQ_NO_LAST_TRANS", _, "Sequence nr. (last trans.)"},
     F::PlainInt,
     F::Int,
     [](tCell& c, const R& r) { c.Put(r.Head.LastVoucherSeqNo); }},
    {{"ECR_VERSION", _, "ECR software version"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Head.EcrText); }},
    {{"BLK_KEY_LINK", _, "Link: Block key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.BlockKey); }},
};
}  // namespace
// No entry is None, so ColumnsIn returns all 16 columns for either country.
const std::span<const tColumnOf<R>> kColumns = kTable;
}  // namespace reg
// The row's own key comes first and the key of its block last, as BLK_KEY_LINK. The link is not
// marked as part of the key: REG_KEY alone identifies the row.
void PutCells(tCell& cell, const tRegisterRow& row) { PutRow<reg::kTable>(cell, row); }

namespace report {
namespace {
using R = tReportRow;
// A tax total shows its tax value as an amount in both countries, a counter its second value in
// the column's format.
constexpr tColumnOf<R> kTable[] = {
    {{"REG_KEY_LINK", K, "Link: Registration key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.RegistrationKey); }},
    {{"REC_NO", K, "Record number"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.RecordNo); }},
    {{"REP_TYPE", _, "Report type"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.ReportType); }},
    {{"BASE_NO", _, "Base data number"},
     F::PlainInt,
     F::PlainInt,
     [](tCell& c, const R& r) {
       // TaxTotal is null in a counter's row, so the test guards the access and at the same time
       // leaves the field empty. The other columns that only a tax total has follow the same
       // pattern.
       if (r.TaxTotal) c.Put(r.TaxTotal->TaxNo);
     }},
    {{"TAX_RATE", _, "Tax rate"},
     F::Amount,
     F::Amount,
     [](tCell& c, const R& r) {
       // A counter leaves the rate empty instead of putting 0, which would read as a real rate of
       // zero.
       if (r.TaxTotal) c.Put(r.TaxTotal->Rate);
     }},
    {{"TAX_RATE_CHG", _, "Flag: Tax rate change"},
     F::Int,
     F::Int,
     [](tCell& c, const R& r) {
       // The field has three outcomes: 1 for a changed rate, 0 for an unchanged one and empty for
       // a counter, to which the question does not apply.
       if (r.TaxTotal) c.Put(Flag(r.TaxTotal->RateChanged));
     }},
    {{"VALUE", _, "Value"},
     F::Amount,
     F::General,
     [](tCell& c, const R& r) { r.TaxTotal ? c.PutAs(F::Amount, r.TaxTotal->TaxValue) : c.Put(r.Counter->Value2); }},
    {{"TOTAL", _, "Total"},
     F::Amount,
     F::General,
     [](tCell& c, const R& r) {
       // Only a tax total has this figure. A counter's second value goes to VALUE, the column
       // before, and is not repeated here.
       if (r.TaxTotal) c.Put(r.TaxTotal->SalesInclTax);
     }},
    {{"TOTAL_NEG", _, "Total negative"},
     F::Amount,
     F::General,
     [](tCell& c, const R& r) {
       // The negative sales are a field of their own in the record. Nothing is subtracted from
       // TOTAL or added to it here.
       if (r.TaxTotal) c.Put(r.TaxTotal->NegativeSales);
     }},
    {{"CNT", _, "Counter"},
     F::Amount,
     F::Amount,
     [](tCell& c, const R& r) {
       // The test is the other way round here: only a counter fills CNT. A counter with Value1 3
       // and Value2 12.50 puts 3 into CNT and 12.50 into VALUE, and leaves tax number, rate, rate
       // change and both totals empty.
       if (r.Counter) c.Put(r.Counter->Value1);
     }},
    {{"OVERFLOW", _, "Flag: Overflow"},
     F::None,
     F::Int,
     [](tCell& c, const R& r) { c.Put(Flag(r.TaxTotal ? r.TaxTotal->Flag6 : r.Counter->Flag)); }},
    {{"ECR_NO", _, "ECR number (global)"}, F::Digits, F::Number, [](tCell& c, const R& r) { c.Put(r.Head.EcrNo); }},
    {{"REG_START_DATE", _, "Registration start date"}, F::Date, F::Date, [](tCell& c, const R& r) { c.Put(r.RegistrationStart); }},
};
}  // namespace
// OVERFLOW is None for Belgium, so ColumnsIn gives 12 columns there and 13 in France.
const std::span<const tColumnOf<R>> kColumns = kTable;
}  // namespace report
// The caller must set Counter or TaxTotal. VALUE, and in France OVERFLOW, read Counter without a
// test as soon as TaxTotal is null. If both were set, these two would follow the tax total while
// CNT still showed the counter.
void PutCells(tCell& cell, const tReportRow& row) { PutRow<report::kTable>(cell, row); }

namespace head {
namespace {
using R = tHeadRow;
// The four columns of tax number N: rate, sales, negative sales and tax.
#define TAX_COLUMNS(n, label, rate, total)                                                                                           \
  {{"TAX_" #n "_RATE", _, "Rate (" label ")"}, rate, [](tCell& c, const R& r) { c.Put(r.Totals.Taxes[n][0]); }},                     \
      {{"TAX_" #n "_TTL", _, "Total (" label ")"}, total, [](tCell& c, const R& r) { c.Put(r.Totals.Taxes[n][1]); }},                \
      {{"TAX_" #n "_TTL_NEG", _, "Total negative (" label ")"}, total, [](tCell& c, const R& r) { c.Put(r.Totals.Taxes[n][2]); }}, { \
    {"TAX_" #n "_VAL", _, "Value (" label ")"}, total, [](tCell& c, const R& r) { c.Put(r.Totals.Taxes[n][3]); }                     \
  }
// Each of these macros stands for a pair of formats, Belgium first, then France. The pair passes
// as one argument of TAX_COLUMNS, since arguments are counted before they are expanded; its comma
// takes effect only in the finished initializer. Two formats written out in the call would count
// as two arguments and not compile.
#define BOTH_RATE F::Amount, F::Amount
// Used for the three sums of a tax number. TAX_1_TTL, TAX_1_TTL_NEG and TAX_1_VAL thus share this
// pair, while TAX_1_RATE takes the pair for rates.
#define BOTH_TOTAL F::Amount, F::General
// The untaxed columns do not exist in Belgium, so the first format is None and the whole cell
// falls away there. The values of tax number 0 are part of the row all the same.
#define FRENCH_RATE F::None, F::Amount
// Completes the set for tax number 0. Its columns are listed after those of tax 4, so the order in
// the table is 1, 2, 3, 4, 0, although its values stand first in the Taxes array.
#define FRENCH_TOTAL F::None, F::General
constexpr tColumnOf<R> kTable[] = {
    {{"DOC_KEY", K, "Document key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.Key); }},
    {{"ECR_NO", _, "ECR number (global)"}, F::Digits, F::Number, [](tCell& c, const R& r) { c.Put(r.Head.EcrNo); }},
    {{"SEQ_NO", _, "Sequence number"}, F::PlainInt, F::None, [](tCell& c, const R& r) { c.Put(r.Head.SeqNo); }},
    {{"DOC_DATE", _, "Document creat. date"}, F::Date, F::Date, [](tCell& c, const R& r) { c.Put(r.Head.DateTime); }},
    {{"DOC_TIME", _, "Document creat. time"}, F::Time, F::Time, [](tCell& c, const R& r) { c.Put(r.Head.DateTime); }},
    {{"DOC_NO", _, "Document number"}, F::PlainInt, F::Int, [](tCell& c, const R& r) { c.Put(r.Head.DocNo); }},
    {{"DOC_TYPE", _, "Document type"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.DocumentCode); }},
    {{"DOC_SOURCE", _, "Document source"}, F::Text, F::Text, [](tCell& c, const R& r) { c.Put(r.Source); }},
    {{"SEQ_NO", _, "Sequence number"}, F::None, F::Int, [](tCell& c, const R& r) { c.Put(r.Head.SeqNo); }},
    {{"NOT_PRINTED", _, "Flag: Not printed"}, F::Int, F::None, [](tCell& c, const R& r) { c.Put(Flag(r.Head.NotPrinted)); }},
    {{"CLERK_NO", _, "Clerk number"}, F::Digits, F::Number, [](tCell& c, const R& r) { c.Put(r.Head.Operator.Number); }},
    {{"CLERK_NAME", _, "Clerk name"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Head.Operator.Name); }},
    {{"TRAIN_MODE", _, "Flag: Train mode"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(Flag(r.Head.Training)); }},
    {{"CURR_ISO_CODE", _, "Currency: ISO code"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Head.Currency.IsoCode); }},
    {{"CURR_ISO_NO", _, "Currency: ISO number"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(r.Head.Currency.IsoNo); }},
    {{"SALES_EXCL_VAT", _, "Flag: Sales excl. VAT"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(Flag(r.Head.NetBooking)); }},
    {{"PLU_HASH_CODE", _, "PLU hashcode"}, F::Quoted, F::None, [](tCell& c, const R& r) { c.Put(r.Head.PluHash); }},
    {{"FISC_CTRL_ID", _, "Control module ID"}, F::Quoted, F::None, [](tCell& c, const R& r) { c.Put(r.Head.ControlModuleId); }},
    {{"FISC_CTRL_DATE", _, "Control module date"}, F::Date, F::None, [](tCell& c, const R& r) { c.Put(r.Head.ControlDateTime); }},
    {{"FISC_CTRL_TIME", _, "Control module time"}, F::Time, F::None, [](tCell& c, const R& r) { c.Put(r.Head.ControlDateTime); }},
    {{"FISC_RCPT_CNT_VAL", _, "Receipt counter value"}, F::Int, F::None, [](tCell& c, const R& r) { c.Put(r.Head.ReceiptCounterValue); }},
    {{"FISC_RCPT_CNT_TTL", _, "Receipt counter total"}, F::Int, F::None, [](tCell& c, const R& r) { c.Put(r.Head.ReceiptCounterTotal); }},
    {{"FISC_RCPT_CNT_LABEL", _, "Receipt counter label"},
     F::Quoted,
     F::None,
     [](tCell& c, const R& r) { c.Put(r.Head.ReceiptCounterLabel); }},
    {{"FISC_CTRL_SIGNCARD_ID", _, "Signing card ID"}, F::Quoted, F::None, [](tCell& c, const R& r) { c.Put(r.Head.SigningCardId); }},
    {{"PRODUCTION_NO", _, "Software production number"}, F::Quoted, F::None, [](tCell& c, const R& r) { c.Put(r.Head.ProductionNo); }},
    // A booking memory number without type is a guest check.
    {{"BOOK_MEM_TYPE", _, "Booking memory type"},
     F::Int,
     F::Int,
     [](tCell& c, const R& r) { c.Put(r.Head.BookMemType == 0 && !BcdFixIsZero(r.Head.BookMemNo) ? 1 : r.Head.BookMemType); }},
    {{"BOOK_MEM_NO", _, "Booking memory number"}, F::Number, F::Number, [](tCell& c, const R& r) { c.Put(r.Head.BookMemNo); }},
    {{"TTL_VAT_INCL", _, "Total incl. VAT"}, F::Amount, F::General, [](tCell& c, const R& r) { c.Put(r.Totals.Gross); }},
    {{"TTL_VAT_EXCL", _, "Total excl. VAT"}, F::Amount, F::General, [](tCell& c, const R& r) { c.Put(r.Totals.Net); }},
    {{"TTL_EXPENSES", _, "Total expenses"}, F::Amount, F::General, [](tCell& c, const R& r) { c.Put(r.Totals.Expenses); }},
    {{"TTL_TIP", _, "Total tip"}, F::Amount, F::General, [](tCell& c, const R& r) { c.Put(r.Totals.Tip); }},
    {{"TTL_DECL", _, "Total declared"}, F::Amount, F::General, [](tCell& c, const R& r) { c.Put(r.Totals.Declared); }},
    {{"TTL_DIFF", _, "Total difference"}, F::Amount, F::General, [](tCell& c, const R& r) { c.Put(r.Totals.Difference); }},
    {{"TTL_DRAWER", _, "Total drawer"}, F::Amount, F::General, [](tCell& c, const R& r) { c.Put(r.Totals.Drawer); }},
    {{"TTL_PETTYCASH", _, "Total petty cash"}, F::Amount, F::General, [](tCell& c, const R& r) { c.Put(r.Totals.PettyCash); }},
    TAX_COLUMNS(1, "Tax 1", BOTH_RATE, BOTH_TOTAL),
    TAX_COLUMNS(2, "Tax 2", BOTH_RATE, BOTH_TOTAL),
    TAX_COLUMNS(3, "Tax 3", BOTH_RATE, BOTH_TOTAL),
    TAX_COLUMNS(4, "Tax 4", BOTH_RATE, BOTH_TOTAL),
    TAX_COLUMNS(0, "No tax", FRENCH_RATE, FRENCH_TOTAL),
    {{"BLK_KEY_LINK", _, "Link: Block key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.BlockKey); }},
    {{"REG_KEY_LINK", _, "Link: Registration key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.RegistrationKey); }},
    {{"REG_START_DATE", _, "Registration start date"}, F::Date, F::Date, [](tCell& c, const R& r) { c.Put(r.RegistrationStart); }},
};
#undef TAX_COLUMNS
#undef BOTH_RATE
#undef BOTH_TOTAL
#undef FRENCH_RATE
#undef FRENCH_TOTAL
}  // namespace
// SEQ_NO occurs twice in this table, once for each country. ColumnsIn filters by country and
// returns it once; Described does not filter and returns both, so a search by name alone can hit
// the entry of the wrong country.
const std::span<const tColumnOf<R>> kColumns = kTable;
}  // namespace head
// The booking memory type is completed while the row is written: type 0 with number 57 is shown as
// 1, type 0 with number 0 stays 0, and type 3 stays 3 whatever the number. The record itself is
// not changed.
void PutCells(tCell& cell, const tHeadRow& row) { PutRow<head::kTable>(cell, row); }

namespace detail {
namespace {
using R = tDetailRow;
// Discounts show their base number as a plain integer, discounts and deposits a quantity of "1".
constexpr tColumnOf<R> kTable[] = {
    {{"DOC_KEY_LINK", K, "Link: Document key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.DocumentKey); }},
    {{"REC_NO", K, "Record number"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.RecordNo); }},
    {{"REC_NO_LINK", _, "Link: Main sale item record"},
     F::PlainInt,
     F::PlainInt,
     [](tCell& c, const R& r) {
       // Link, not the number, decides whether the field is filled, so the default 0 of
       // LinkedRecordNo does not show up as a reference. An item with record number 5 that belongs
       // to sale item 4 shows 5 in REC_NO and 4 here.
       if (r.Link) c.Put(r.LinkedRecordNo);
     }},
    {{"REC_TYPE", _, "Record type"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.RecordType); }},
    {{"BASE_NO", _, "Base data number"},
     F::Digits,
     F::Number,
     [](tCell& c, const R& r) { r.Base ? c.Put(*r.Base) : c.PutAs(F::PlainInt, r.DiscountBase); }},
    {{"BASE_NAME", _, "Base data name"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.BaseName); }},
    {{"QUANTITY", _, "Quantity/Factor"},
     F::Amount,
     F::Amount,
     [](tCell& c, const R& r) { r.Quantity ? c.Put(*r.Quantity) : c.PutAs(F::Text, "1"); }},
    {{"AMOUNT", _, "Amount"},
     F::Amount,
     F::General,
     [](tCell& c, const R& r) {
       // A null pointer means that the record has no amount and leaves the field empty; a pointer
       // to an amount of zero is still put. QUANTITY treats null differently and shows "1".
       if (r.Amount) c.Put(*r.Amount);
     }},
    {{"AMOUNT_LINK", _, "Amount (Link item)"},
     F::Amount,
     F::General,
     [](tCell& c, const R& r) {
       // Tested independently of Amount, so a row can fill either column, both or neither. Which
       // one applies is settled by whoever fills the row.
       if (r.LinkAmount) c.Put(*r.LinkAmount);
     }},
#define TAX_COLUMN(n, label, belgium)                                                           \
  {                                                                                             \
    {"TAX_" #n "_TTL", _, "Total (" label ")"}, belgium, F::General, [](tCell& c, const R& r) { \
      if (r.Taxes) c.Put((*r.Taxes)[n].Amount);                                                 \
    }                                                                                           \
  }
    TAX_COLUMN(1, "Tax 1", F::Amount),
    TAX_COLUMN(2, "Tax 2", F::Amount),
    TAX_COLUMN(3, "Tax 3", F::Amount),
    TAX_COLUMN(4, "Tax 4", F::Amount),
    TAX_COLUMN(0, "No tax", F::None),
#undef TAX_COLUMN
    {{"OVERWRITE", _, "Flag: Price overwrite"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(r.Overwrite); }},
    {{"TTL_MOD", _, "Total (Modifier)"}, F::Amount, F::Amount, [](tCell& c, const R& r) { c.Put(r.ModifierTotal); }},
    {{"VOID", _, "Flag: Void (Discount)"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(r.Void); }},
    {{"ECR_NO", _, "ECR number (global)"}, F::Digits, F::Number, [](tCell& c, const R& r) { c.Put(r.EcrNo); }},
};
}  // namespace
// The tax columns take their entry by tax number, 0 to 4, and stay empty together when Taxes is
// null. TAX_0_TTL is None for Belgium, which makes this list one column shorter there.
const std::span<const tColumnOf<R>> kColumns = kTable;
}  // namespace detail
// A row needs only the fields its kind of record has. The pointers default to null, so the amounts
// and taxes stay empty, but OVERWRITE, TTL_MOD and VOID have no such test and put their default of
// zero. A discount leaves Base null, and BASE_NO then shows DiscountBase, for example 7, as a
// plain integer.
void PutCells(tCell& cell, const tDetailRow& row) { PutRow<detail::kTable>(cell, row); }

namespace media {
namespace {
using R = tMediaRow;
// Both countries use the same format in each column here, even where other tables differ: AMOUNT
// is Amount in France too, not General as in the detail table, and ECR_NO is Digits in both.
// Formats should not be carried over from one table to another by column name.
constexpr tColumnOf<R> kTable[] = {
    {{"DOC_KEY_LINK", K, "Link: Document key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.DocumentKey); }},
    {{"REC_NO", K, "Record number"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.RecordNo); }},
    {{"REC_TYPE", _, "Record type"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.Media.Kind); }},
    {{"MEDIA_NO", _, "Media number"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.Media.MediaNo); }},
    {{"MEDIA_NAME", _, "Media name"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Media.MediaName); }},
    {{"AMOUNT", _, "Amount"}, F::Amount, F::Amount, [](tCell& c, const R& r) { c.Put(r.Media.Amount); }},
    {{"PAY_DATE", _, "Payment date"}, F::Date, F::Date, [](tCell& c, const R& r) { c.Put(r.Media.PayDateTime); }},
    {{"PAY_TIME", _, "Payment time"}, F::Time, F::Time, [](tCell& c, const R& r) { c.Put(r.Media.PayDateTime); }},
    {{"FOR_CURR_ISO_CODE", _, "Foreign curr.: ISO code"},
     F::Quoted,
     F::Quoted,
     [](tCell& c, const R& r) { c.Put(r.Media.ForeignCurrency.IsoCode); }},
    {{"FOR_CURR_ISO_NO", _, "Foreign curr.: ISO number"},
     F::Int,
     F::Int,
     [](tCell& c, const R& r) { c.Put(r.Media.ForeignCurrency.IsoNo); }},
    {{"ECR_NO", _, "ECR number (global)"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.EcrNo); }},
};
}  // namespace
// The key is the pair DOC_KEY_LINK and REC_NO, as in the detail table; neither column is marked as
// sufficient alone.
const std::span<const tColumnOf<R>> kColumns = kTable;
}  // namespace media
// The source holds its records by reference and none by pointer, so no column tests for a missing
// value; each one hands its field to the cell. Payment date and time both come from PayDateTime.
void PutCells(tCell& cell, const tMediaRow& row) { PutRow<media::kTable>(cell, row); }

namespace event {
namespace {
using R = tEventRow;
// Formats agree between the countries in this table as well. CLERK_NO is Number in both, while the
// registration and head tables use Digits for it in Belgium.
constexpr tColumnOf<R> kTable[] = {
    {{"INFO_KEY", K, "Event information key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.Key); }},
    {{"ECR_NO", _, "ECR number (global)"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.Head.EcrNo); }},
    {{"INFO_DATE", _, "Event date"}, F::Date, F::Date, [](tCell& c, const R& r) { c.Put(r.Head.DateTime); }},
    {{"INFO_TIME", _, "Event time"}, F::Time, F::Time, [](tCell& c, const R& r) { c.Put(r.Head.DateTime); }},
    {{"INFO_TYPE", _, "Event type"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.DocumentCode); }},
    {{"CLERK_NO", _, "Clerk number"}, F::Number, F::Number, [](tCell& c, const R& r) { c.Put(r.Head.Operator.Number); }},
    {{"CLERK_NAME", _, "Clerk name"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Head.Operator.Name); }},
    {{"AUTH_CLERK_NO", _, "Authorization clerk number"},
     F::Number,
     F::Number,
     [](tCell& c, const R& r) { c.Put(r.Head.AuthOperator.Number); }},
    {{"AUTH_CLERK_NAME", _, "Authorization clerk name"},
     F::Quoted,
     F::Quoted,
     [](tCell& c, const R& r) { c.Put(r.Head.AuthOperator.Name); }},
    {{"INFO_NO", _, "Event information number"}, F::PlainInt, F::PlainInt, [](tCell& c, const R& r) { c.Put(r.Event.Info.Number); }},
    {{"INFO_DESCR", _, "Event information description"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Event.Info.Name); }},
    {{"VALUE_NO", _, "Value number"}, F::Int, F::Int, [](tCell& c, const R& r) { c.Put(r.Event.Value.Number); }},
    {{"VALUE_DESCR", _, "Value description"}, F::Quoted, F::Quoted, [](tCell& c, const R& r) { c.Put(r.Event.Value.Name); }},
    {{"BLK_KEY_LINK", _, "Link: Block key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.BlockKey); }},
    {{"REG_KEY_LINK", _, "Link: Registration key"}, F::Digits, F::Digits, [](tCell& c, const R& r) { c.Put(r.RegistrationKey); }},
};
}  // namespace
// All 15 columns exist in both countries, so Described and ColumnsIn return the same names in the
// same order.
const std::span<const tColumnOf<R>> kColumns = kTable;
}  // namespace event
// An event row shows two different classifications: INFO_TYPE comes from the DocumentCode given by
// the caller, INFO_NO from the event record itself. The links to block and registration close the
// row and are not part of its key, which is INFO_KEY alone.
void PutCells(tCell& cell, const tEventRow& row) { PutRow<event::kTable>(cell, row); }
