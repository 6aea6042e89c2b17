// Column lists of the Belgian and French tables, side by side.
#include "export/TableColumns.h"

namespace {
using F = eFmt;
// A brace row passes this as the second member of its tCsvColumn. REC_NO is marked as well as the
// link column before it in the report, detail and media tables, so there the key is the pair; the
// other four tables mark one column.
constexpr bool K = true;  // part of the table's key
constexpr bool _ = false;
}  // namespace

// Walks the table once and copies the columns in table order, so the order of the rows below is
// the order of the result. The position in the result is not the index of the value: in the report
// table ECR_NO is value 11, yet it comes back at position 10 for Belgium, where OVERFLOW drops
// out, and at 11 for France. Code that pairs these columns with row values has to skip the same
// rows. An empty table gives an empty list.
std::vector<tCsvColumn> ColumnsIn(std::span<const tTableColumn> table, eCountry country) {
  std::vector<tCsvColumn> columns;
  for (const tTableColumn& c : table) {
    // None drops the column here, whereas in a tCell the same constant means that the column's own
    // format applies. In() takes the France format for any country other than Belgium.
    if (c.In(country) != eFmt::None) columns.push_back(c.Column);
  }
  return columns;
}

namespace blockinfo {
namespace {
// The second element of a row is an index into the row's values, not a position, so rows can be
// moved here without touching the enumeration. Its name is looked up in the enclosing namespace
// first: EcrNo is 1 here but 17 in detail and 10 in media. Both countries have all these columns
// in equal formats, and an ECR_NO of zero leaves the field empty in both.
constexpr tTableColumn kTable[] = {
    //  name                 key  description                        value          Belgium      France
    {{"BLK_KEY", K, "Block key"}, BlkKey, F::Digits, F::Digits},
    {{"ECR_NO", _, "ECR number (global)"}, EcrNo, F::Number, F::Number},
    {{"CREATE_DATE", _, "Block creation date"}, CreateDate, F::Date, F::Date},
    {{"CREATE_TIME", _, "Block creation time"}, CreateTime, F::Time, F::Time},
    {{"REG_START_DATE", _, "Registration start date"}, RegStartDate, F::Date, F::Date},
    {{"REG_START_TIME", _, "Registration start time"}, RegStartTime, F::Time, F::Time},
    {{"REG_END_DATE", _, "Registration end date"}, RegEndDate, F::Date, F::Date},
    {{"REG_END_TIME", _, "Registration end time"}, RegEndTime, F::Time, F::Time},
    {{"BLOCK_ID", _, "Block number"}, BlockId, F::Int, F::Int},
    {{"FISC_JNL_TYPE", _, "Fiscaljournal type"}, FiscJnlType, F::Int, F::Int},
    {{"ECR_SER_NO", _, "Serial number"}, EcrSerNo, F::Int, F::Int},
    {{"ECR_NET_ADDR", _, "ECR network address"}, EcrNetAddr, F::Int, F::Int},
    {{"ECR_VERSION", _, "ECR software version"}, EcrVersion, F::Quoted, F::Quoted},
    {{"EXP_VERSION", _, "Export version"}, ExpVersion, F::Text, F::Text},
    {{"ECR_NO_SUPPL", _, "ECR number (suppl.; by export)"}, EcrNoSuppl, F::Int, F::Int},
    {{"INTEGRITY_CHK", _, "Flag: Data integrity testable"}, IntegrityChk, F::Int, F::Int},
    {{"FISC_EVAL_ERROR", _, "Fiscaljournal eval error"}, FiscEvalError, F::Int, F::Int},
};
}  // namespace
// The span only refers to kTable, which has static storage and so stays valid for the whole run,
// and it takes its length from the array, so a new row needs no count changed. A const object at
// namespace scope is local to its source file by default; the extern declaration in the included
// header is what lets other files link to it.
const std::span<const tTableColumn> kColumns = kTable;
}  // namespace blockinfo

namespace reg {
namespace {
// No column is missing in either country, but zeros differ. An ECR_NO, DOC_NO, CLERK_NO, SEQ_NO or
// SEQ_NO_LAST_TRANS of 0 is written as "0" in Belgium and left empty in France, while DOC_TYPE
// shows "0" in both and CURR_ISO_NO is empty in both.
constexpr tTableColumn kTable[] = {
    {{"REG_KEY", K, "Registration key"}, RegKey, F::Digits, F::Digits},
    {{"ECR_NO", _, "ECR number (global)"}, EcrNo, F::Digits, F::Number},
    {{"DOC_DATE", _, "Document creat. date"}, DocDate, F::Date, F::Date},
    {{"DOC_TIME", _, "Document creat. time"}, DocTime, F::Time, F::Time},
    {{"DOC_NO", _, "Document number"}, DocNo, F::PlainInt, F::Int},
    {{"DOC_TYPE", _, "Document type"}, DocType, F::PlainInt, F::PlainInt},
    {{"DOC_SOURCE", _, "Document source"}, DocSource, F::Text, F::Text},
    {{"CLERK_NO", _, "Clerk number"}, ClerkNo, F::Digits, F::Number},
    {{"CLERK_NAME", _, "Clerk name"}, ClerkName, F::Quoted, F::Quoted},
    {{"CURR_ISO_CODE", _, "Currency: ISO code"}, CurrIsoCode, F::Quoted, F::Quoted},
    {{"CURR_ISO_NO", _, "Currency: ISO number"}, CurrIsoNo, F::Int, F::Int},
    {{"SALES_EXCL_VAT", _, "Flag: Sales excl. VAT"}, SalesExclVat, F::Int, F::Int},
    {{"SEQ_NO", _, "Sequence number"}, SeqNo, F::PlainInt, F::Int},
    {{"SEQ_NO_LAST_TRANS", _, "Sequence nr. (last trans.)"}, SeqNoLastTrans, F::PlainInt, F::Int},
    {{"ECR_VERSION", _, "ECR software version"}, EcrVersion, F::Quoted, F::Quoted},
    {{"BLK_KEY_LINK", _, "Link: Block key"}, BlkKeyLink, F::Digits, F::Digits},
};
}  // namespace
// A value added to the enumeration in the header reaches no column list until a row above names
// it, since ColumnsIn sees nothing but this span.
const std::span<const tTableColumn> kColumns = kTable;
}  // namespace reg

namespace report {
namespace {
// Tax total rows show their VALUE as an amount in both countries (a format of the row).
constexpr tTableColumn kTable[] = {
    {{"REG_KEY_LINK", K, "Link: Registration key"}, RegKeyLink, F::Digits, F::Digits},
    {{"REC_NO", K, "Record number"}, RecNo, F::PlainInt, F::PlainInt},
    {{"REP_TYPE", _, "Report type"}, RepType, F::PlainInt, F::PlainInt},
    {{"BASE_NO", _, "Base data number"}, BaseNo, F::PlainInt, F::PlainInt},
    {{"TAX_RATE", _, "Tax rate"}, TaxRate, F::Amount, F::Amount},
    {{"TAX_RATE_CHG", _, "Flag: Tax rate change"}, TaxRateChg, F::Int, F::Int},
    {{"VALUE", _, "Value"}, Value, F::Amount, F::General},
    {{"TOTAL", _, "Total"}, Total, F::Amount, F::General},
    {{"TOTAL_NEG", _, "Total negative"}, TotalNeg, F::Amount, F::General},
    {{"CNT", _, "Counter"}, Cnt, F::Amount, F::Amount},
    {{"OVERFLOW", _, "Flag: Overflow"}, Overflow, F::None, F::Int},
    {{"ECR_NO", _, "ECR number (global)"}, EcrNo, F::Digits, F::Number},
    {{"REG_START_DATE", _, "Registration start date"}, RegStartDate, F::Date, F::Date},
};
}  // namespace
// OVERFLOW has no Belgian column, yet its value keeps index 10 in every row, so the same row
// values serve both countries: 12 columns for Belgium, 13 for France.
const std::span<const tTableColumn> kColumns = kTable;
}  // namespace report

namespace head {
namespace {
// Makes the four columns of one tax number. #n puts the number into the name and the adjacent
// literals join, so TAX_COLUMNS(2, "Tax 2") begins with "TAX_2_RATE" and "Rate (Tax 2)". The
// offsets 0 to 3 rely on the enumeration keeping rate, total, negative total and value together:
// TaxValues(2) is 38, so TAX_2_VAL reads value 41. The two TAX_FORMATS macros are expanded where
// this one is used, not here, so they must be defined before each use; each stands for two
// formats, Belgium then France.
#define TAX_COLUMNS(n, label)                                                                           \
  {{"TAX_" #n "_RATE", _, "Rate (" label ")"}, TaxValues(n), TAX_FORMATS_RATE},                         \
      {{"TAX_" #n "_TTL", _, "Total (" label ")"}, TaxValues(n) + 1, TAX_FORMATS_TOTAL},                \
      {{"TAX_" #n "_TTL_NEG", _, "Total negative (" label ")"}, TaxValues(n) + 2, TAX_FORMATS_TOTAL}, { \
    {"TAX_" #n "_VAL", _, "Value (" label ")"}, TaxValues(n) + 3, TAX_FORMATS_TOTAL                     \
  }
// SEQ_NO stands here twice with the same value because its place differs: the first row gives
// Belgium its third column, the second gives France its eighth, after DOC_SOURCE. Their None
// entries complement each other, so neither country gets the column twice; a format change has to
// keep that. NOT_PRINTED and the nine columns from PLU_HASH_CODE to PRODUCTION_NO exist in Belgium
// alone, the four TAX_0 columns in France alone. That leaves 53 columns for Belgium and 47 for
// France.
constexpr tTableColumn kTable[] = {
    {{"DOC_KEY", K, "Document key"}, DocKey, F::Digits, F::Digits},
    {{"ECR_NO", _, "ECR number (global)"}, EcrNo, F::Digits, F::Number},
    {{"SEQ_NO", _, "Sequence number"}, SeqNo, F::PlainInt, F::None},
    {{"DOC_DATE", _, "Document creat. date"}, DocDate, F::Date, F::Date},
    {{"DOC_TIME", _, "Document creat. time"}, DocTime, F::Time, F::Time},
    {{"DOC_NO", _, "Document number"}, DocNo, F::PlainInt, F::Int},
    {{"DOC_TYPE", _, "Document type"}, DocType, F::PlainInt, F::PlainInt},
    {{"DOC_SOURCE", _, "Document source"}, DocSource, F::Text, F::Text},
    {{"SEQ_NO", _, "Sequence number"}, SeqNo, F::None, F::Int},
    {{"NOT_PRINTED", _, "Flag: Not printed"}, NotPrinted, F::Int, F::None},
    {{"CLERK_NO", _, "Clerk number"}, ClerkNo, F::Digits, F::Number},
    {{"CLERK_NAME", _, "Clerk name"}, ClerkName, F::Quoted, F::Quoted},
    {{"TRAIN_MODE", _, "Flag: Train mode"}, TrainMode, F::Int, F::Int},
    {{"CURR_ISO_CODE", _, "Currency: ISO code"}, CurrIsoCode, F::Quoted, F::Quoted},
    {{"CURR_ISO_NO", _, "Currency: ISO number"}, CurrIsoNo, F::Int, F::Int},
    {{"SALES_EXCL_VAT", _, "Flag: Sales excl. VAT"}, SalesExclVat, F::Int, F::Int},
    {{"PLU_HASH_CODE", _, "PLU hashcode"}, PluHashCode, F::Quoted, F::None},
    {{"FISC_CTRL_ID", _, "Control module ID"}, FiscCtrlId, F::Quoted, F::None},
    {{"FISC_CTRL_DATE", _, "Control module date"}, FiscCtrlDate, F::Date, F::None},
    {{"FISC_CTRL_TIME", _, "Control module time"}, FiscCtrlTime, F::Time, F::None},
    {{"FISC_RCPT_CNT_VAL", _, "Receipt counter value"}, FiscRcptCntVal, F::Int, F::None},
    {{"FISC_RCPT_CNT_TTL", _, "Receipt counter total"}, FiscRcptCntTtl, F::Int, F::None},
    {{"FISC_RCPT_CNT_LABEL", _, "Receipt counter label"}, FiscRcptCntLabel, F::Quoted, F::None},
    {{"FISC_CTRL_SIGNCARD_ID", _, "Signing card ID"}, FiscCtrlSigncardId, F::Quoted, F::None},
    {{"PRODUCTION_NO", _, "Software production number"}, ProductionNo, F::Quoted, F::None},
    {{"BOOK_MEM_TYPE", _, "Booking memory type"}, BookMemType, F::Int, F::Int},
    {{"BOOK_MEM_NO", _, "Booking memory number"}, BookMemNo, F::Number, F::Number},
    {{"TTL_VAT_INCL", _, "Total incl. VAT"}, TtlVatIncl, F::Amount, F::General},
    {{"TTL_VAT_EXCL", _, "Total excl. VAT"}, TtlVatExcl, F::Amount, F::General},
    {{"TTL_EXPENSES", _, "Total expenses"}, TtlExpenses, F::Amount, F::General},
    {{"TTL_TIP", _, "Total tip"}, TtlTip, F::Amount, F::General},
    {{"TTL_DECL", _, "Total declared"}, TtlDecl, F::Amount, F::General},
    {{"TTL_DIFF", _, "Total difference"}, TtlDiff, F::Amount, F::General},
    {{"TTL_DRAWER", _, "Total drawer"}, TtlDrawer, F::Amount, F::General},
    {{"TTL_PETTYCASH", _, "Total petty cash"}, TtlPettycash, F::Amount, F::General},
#define TAX_FORMATS_RATE F::Amount, F::Amount
#define TAX_FORMATS_TOTAL F::Amount, F::General
    TAX_COLUMNS(1, "Tax 1"),
    TAX_COLUMNS(2, "Tax 2"),
    TAX_COLUMNS(3, "Tax 3"),
    TAX_COLUMNS(4, "Tax 4"),
#undef TAX_FORMATS_RATE
#undef TAX_FORMATS_TOTAL
#define TAX_FORMATS_RATE F::None, F::Amount
#define TAX_FORMATS_TOTAL F::None, F::General
    TAX_COLUMNS(0, "No tax"),
#undef TAX_FORMATS_RATE
#undef TAX_FORMATS_TOTAL
    {{"BLK_KEY_LINK", _, "Link: Block key"}, BlkKeyLink, F::Digits, F::Digits},
    {{"REG_KEY_LINK", _, "Link: Registration key"}, RegKeyLink, F::Digits, F::Digits},
    {{"REG_START_DATE", _, "Registration start date"}, RegStartDate, F::Date, F::Date},
};
#undef TAX_COLUMNS
}  // namespace
// Holds 58 rows for 57 values, as SEQ_NO is listed twice, so a row of values is sized by kValues
// and not by the length of this span.
const std::span<const tTableColumn> kColumns = kTable;
}  // namespace head

namespace detail {
namespace {
// Rows of discounts show BASE_NO as a plain integer, and discounts and deposits a QUANTITY of "1"
// (formats of the row).
constexpr tTableColumn kTable[] = {
    {{"DOC_KEY_LINK", K, "Link: Document key"}, DocKeyLink, F::Digits, F::Digits},
    {{"REC_NO", K, "Record number"}, RecNo, F::PlainInt, F::PlainInt},
    {{"REC_NO_LINK", _, "Link: Main sale item record"}, RecNoLink, F::PlainInt, F::PlainInt},
    {{"REC_TYPE", _, "Record type"}, RecType, F::PlainInt, F::PlainInt},
    {{"BASE_NO", _, "Base data number"}, BaseNo, F::Digits, F::Number},
    {{"BASE_NAME", _, "Base data name"}, BaseName, F::Quoted, F::Quoted},
    {{"QUANTITY", _, "Quantity/Factor"}, Quantity, F::Amount, F::Amount},
    {{"AMOUNT", _, "Amount"}, Amount, F::Amount, F::General},
    {{"AMOUNT_LINK", _, "Amount (Link item)"}, AmountLink, F::Amount, F::General},
    {{"TAX_1_TTL", _, "Total (Tax 1)"}, Tax1Ttl, F::Amount, F::General},
    {{"TAX_2_TTL", _, "Total (Tax 2)"}, Tax2Ttl, F::Amount, F::General},
    {{"TAX_3_TTL", _, "Total (Tax 3)"}, Tax3Ttl, F::Amount, F::General},
    {{"TAX_4_TTL", _, "Total (Tax 4)"}, Tax4Ttl, F::Amount, F::General},
    {{"TAX_0_TTL", _, "Total (No tax)"}, Tax0Ttl, F::None, F::General},
    {{"OVERWRITE", _, "Flag: Price overwrite"}, Overwrite, F::Int, F::Int},
    {{"TTL_MOD", _, "Total (Modifier)"}, TtlMod, F::Amount, F::Amount},
    {{"VOID", _, "Flag: Void (Discount)"}, Void, F::Int, F::Int},
    {{"ECR_NO", _, "ECR number (global)"}, EcrNo, F::Digits, F::Number},
};
}  // namespace
// TAX_0_TTL is the one column missing in Belgium, which gives 17 columns there and 18 in France.
// The formats of the row mentioned above travel in tCell::Format, so they change nothing in this
// table or in the column list.
const std::span<const tTableColumn> kColumns = kTable;
}  // namespace detail

namespace media {
namespace {
// Both countries share one layout and one set of formats. AMOUNT is therefore grouped with
// regional separators in France too, unlike the AMOUNT of detail, which uses General there.
constexpr tTableColumn kTable[] = {
    {{"DOC_KEY_LINK", K, "Link: Document key"}, DocKeyLink, F::Digits, F::Digits},
    {{"REC_NO", K, "Record number"}, RecNo, F::PlainInt, F::PlainInt},
    {{"REC_TYPE", _, "Record type"}, RecType, F::PlainInt, F::PlainInt},
    {{"MEDIA_NO", _, "Media number"}, MediaNo, F::PlainInt, F::PlainInt},
    {{"MEDIA_NAME", _, "Media name"}, MediaName, F::Quoted, F::Quoted},
    {{"AMOUNT", _, "Amount"}, Amount, F::Amount, F::Amount},
    {{"PAY_DATE", _, "Payment date"}, PayDate, F::Date, F::Date},
    {{"PAY_TIME", _, "Payment time"}, PayTime, F::Time, F::Time},
    {{"FOR_CURR_ISO_CODE", _, "Foreign curr.: ISO code"}, ForCurrIsoCode, F::Quoted, F::Quoted},
    {{"FOR_CURR_ISO_NO", _, "Foreign curr.: ISO number"}, ForCurrIsoNo, F::Int, F::Int},
    {{"ECR_NO", _, "ECR number (global)"}, EcrNo, F::Digits, F::Digits},
};
}  // namespace
const std::span<const tTableColumn> kColumns = kTable;
}  // namespace media

namespace event {
namespace {
// The layout is the same in both countries. Clerk numbers of zero leave their fields empty even in
// Belgium, where reg and head write "0"; an ECR_NO of zero is written as "0" in both.
constexpr tTableColumn kTable[] = {
    {{"INFO_KEY", K, "Event information key"}, InfoKey, F::Digits, F::Digits},
    {{"ECR_NO", _, "ECR number (global)"}, EcrNo, F::Digits, F::Digits},
    {{"INFO_DATE", _, "Event date"}, InfoDate, F::Date, F::Date},
    {{"INFO_TIME", _, "Event time"}, InfoTime, F::Time, F::Time},
    {{"INFO_TYPE", _, "Event type"}, InfoType, F::PlainInt, F::PlainInt},
    {{"CLERK_NO", _, "Clerk number"}, ClerkNo, F::Number, F::Number},
    {{"CLERK_NAME", _, "Clerk name"}, ClerkName, F::Quoted, F::Quoted},
    {{"AUTH_CLERK_NO", _, "Authorization clerk number"}, AuthClerkNo, F::Number, F::Number},
    {{"AUTH_CLERK_NAME", _, "Authorization clerk name"}, AuthClerkName, F::Quoted, F::Quoted},
    {{"INFO_NO", _, "Event information number"}, InfoNo, F::PlainInt, F::PlainInt},
    {{"INFO_DESCR", _, "Event information description"}, InfoDescr, F::Quoted, F::Quoted},
    {{"VALUE_NO", _, "Value number"}, ValueNo, F::Int, F::Int},
    {{"VALUE_DESCR", _, "Value description"}, ValueDescr, F::Quoted, F::Quoted},
    {{"BLK_KEY_LINK", _, "Link: Block key"}, BlkKeyLink, F::Digits, F::Digits},
    {{"REG_KEY_LINK", _, "Link: Registration key"}, RegKeyLink, F::Digits, F::Digits},
};
}  // namespace
const std::span<const tTableColumn> kColumns = kTable;
}  // namespace event
