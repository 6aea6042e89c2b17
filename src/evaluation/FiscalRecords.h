// The document type record, the document head and the pieces records are made of. Texts hold at
// most the number of characters their comment gives; longer values are cut when filled.
#pragma once

#include <cstdint>
#include <array>
#include <string>
#include <vector>

#include "foundation/KrBcd.h"
#include "foundation/KrBcdFix.h"
#include "foundation/KrDateTime.h"
#include "items/KrTillSignatureRec.h"

// Document type numbers (the level-1 code modulo 1000) and their classes.
struct tFiscDocTypeRec {
  std::int32_t TypeNo = 0;
  std::uint8_t DocType = 0;  // TypeNo when below 23, else 0 (no class)
  std::uint8_t Source = 0;   // 0 POS, 1 BKOF, 2 EJNL
  bool IsReport = false;
  bool IsRegEnd = false;
  bool IsTransaction = false;
  bool IsEvent = false;
  bool IsDocument = false;  // a report or a transaction
};

// The document type of a level-1 code: Source x 1000 + type number.
tFiscDocTypeRec DocTypeOfCode(std::int32_t code);

// A number with a name: operator, PLU, department.
struct tFiscNumNameRec {
  tKrBcdFix Number;  // [1]
  std::string Name;  // [2], 80
};

// A numbered entry with a name: media, void type, fiscal report, event information.
struct tFiscIdNameRec {
  std::int32_t Number = 0;  // [1]
  std::string Name;         // [2], 80
};

struct tFiscCurrencyRec {
  std::string IsoCode;      // [1] or the field itself, 3
  std::int32_t IsoNo = 0;   // [2]
  std::int32_t Value3 = 0;  // [3], no output uses it
};

// A count or quantity, an amount and a turnover overflow flag.
struct tFiscCounterValRec {
  tKrBcd Value1;      // [1]
  tKrBcd Value2;      // [2]
  bool Flag = false;  // [3]
};

// Record kind 1 of every document. The comments give the field's position below level 2.
struct tFiscDocHeadRec {
  tKrDateTime DateTime = 0;              // 1
  tFiscNumNameRec Operator;              // 2.1, 2.2
  std::int32_t DocNo = 0;                // 3
  bool Training = false;                 // 4
  tKrBcdFix EcrNo;                       // 5
  tKrBcdFix BookMemNo;                   // 6
  std::int32_t BookMemType = 0;          // 7: 0 or 1 guest check, above 1 other booking memory
  bool NetBooking = false;               // 8
  std::int32_t SeqNo = 0;                // 9
  std::string TaxpayerId;                // 10.1, 200
  std::int32_t CardNo = 0;               // 10.2
  std::string ManufacturingId;           // 10.3, 80
  std::int32_t Control4 = 0;             // 10.4
  std::int32_t KeyPairSerialNo = 0;      // 10.5
  std::string PluHash;                   // 10.6, the item's text form, 1024 bytes
  tKrDateTime ControlDateTime = 0;       // 10.7.1
  std::int32_t ReceiptCounterValue = 0;  // 10.7.2.1
  std::int32_t ReceiptCounterTotal = 0;  // 10.7.2.2
  std::string ReceiptCounterLabel;       // 10.7.2.3, 100
  std::string ControlModuleId;           // 10.7.3, 100
  std::string SigningCardId;             // 10.7.4, 100
  std::string ProductionNo;              // 10.8, 100
  tFiscCurrencyRec Currency;             // 11[.1-3]
  std::int32_t FirstVoucherSeqNo = 0;    // 13
  std::int32_t LastVoucherSeqNo = 0;     // 12
  std::string EcrText;                   // 14, 100
  bool NotPrinted = false;               // 15
  std::int32_t Field16 = 0;              // 16
  std::string InvoiceNo;                 // 17, 100
  std::string VoucherLink;               // 18, 100
  std::string SubsequentVoucher;         // 19.1, 200
  tKrDateTime IssueDate = 0;             // 19.2
  std::string OriginalInvoice;           // 20.1, 100
  tFiscIdNameRec VoidType;               // 20.2.1, 20.2.2
  std::string VoidReason;                // 20.3, 100
  std::string CustomerTaxNo;             // 21.1, 100
  std::string CustomerName;              // 21.2, 100
  std::string CustomerStreet;            // 21.3, 50
  std::string CustomerCity;              // 21.4, 50
  std::string CustomerPostCode;          // 21.5, 20
  std::string CustomerCountry;           // 21.6, 100
  tFiscNumNameRec AuthOperator;          // events: 4.1, 4.2
  tFiscIdNameRec FiscalReport;           // 22.1, 22.2
};

// Tables of taxes have one entry per tax number 0..8 (0 is untaxed, 1..4 the taxes of the tables).
inline constexpr std::int32_t kTaxNumbers = 9;

// The tax share of one line.
struct tFiscTaxEntryRec {
  bool Present = false;
  std::int32_t TaxNo = 0;
  tKrBcd Amount;
};
using tFiscTaxEntries = std::array<tFiscTaxEntryRec, kTaxNumbers>;

// A modifier applied to a sale item.
struct tFiscPluModifierRec {
  std::int32_t Number = 0;
  std::string Name;  // 80
  tKrBcd Amount;
};

// The modifiers of a line. Clearing keeps the storage, so that the next line reuses it.
class tFiscPluModifierArr {
 public:
  std::int32_t Count() const { return count_; }
  // Element I, 1-based; EKrMisc "Modifier: Index out of bounds!" outside 1..Count.
  const tFiscPluModifierRec& At(std::int32_t index) const;
  void Append(const tFiscPluModifierRec& modifier);
  void Clear() { count_ = 0; }
  std::size_t Capacity() const { return items_.size(); }

 private:
  std::vector<tFiscPluModifierRec> items_;
  std::int32_t count_ = 0;
};

// The totals of one tax rate; x is the level of the tax total itself.
struct tFiscTaxTotalRec {
  std::int32_t TaxNo = 0;    // [x.1]
  tKrBcd Rate;               // [x.2], percent
  std::string Name;          // [x.3], 80
  bool RateChanged = false;  // [7]
  tKrBcd SalesInclTax;       // [2]
  tKrBcd SalesNet;           // [8]
  tKrBcd NegativeSales;      // [4]
  tKrBcd TaxValue;           // [3]
  tKrBcd Total5;             // [5], no output uses it
  bool Flag6 = false;        // [6], an overflow of this tax rate
};
struct tFiscTaxTotalEntry {
  bool Present = false;
  tFiscTaxTotalRec Total;
};
using tFiscTaxTotals = std::array<tFiscTaxTotalEntry, kTaxNumbers>;

// A sale (transaction kinds 2 "PLU sale" and 9 "Expenses/Agency sales").
struct tFiscSaleItemRec {
  std::int32_t Kind = 0;          // set at hand-over
  tFiscNumNameRec Plu;            // [1.1], [1.2]
  tFiscNumNameRec Department;     // [9.1], [9.2]
  tKrBcd Quantity;                // [2]
  std::string Text;               // [6], 80
  tKrBcd Amount;                  // [3]
  tKrBcd Amount10;                // [10], no output uses it
  bool PriceOverwrite = false;    // [7]
  tFiscTaxEntries Taxes;          // [4.1] TaxNo, [4.2] Amount
  tFiscPluModifierArr Modifiers;  // [8.1.1] Number, [8.1.2] Name, [8.2] Amount
};

// A linked item inside a sale item (level-3 element 5).
struct tFiscPLULinkRec {
  tFiscNumNameRec Plu;            // [5.1.1], [5.1.2]
  tFiscNumNameRec Department;     // [5.7.1], [5.7.2]
  tKrBcd Quantity;                // [5.2]
  std::string Text;               // [5.4], 80
  tKrBcd Amount;                  // [5.3]
  bool PriceOverwrite = false;    // [5.5]
  tFiscPluModifierArr Modifiers;  // [5.6.1.1], [5.6.1.2], [5.6.2]
};

// Every field of a sale item or a link back to its initial value, field by field (rebuilding the
// whole record stores its few hundred bytes in one slow block); texts and the modifier list keep
// their storage. A field added to either record is cleared here too.
void Clear(tFiscSaleItemRec& item);
void Clear(tFiscPLULinkRec& link);

// A discount, extra charge or tip (transaction kinds 3, 4, 8 and 16).
struct tFiscDiscountRec {
  std::int32_t Kind = 0;  // set at hand-over
  tFiscIdNameRec Base;    // [1.1], [1.2]
  tKrBcd Amount;          // [2]
  tFiscTaxEntries Taxes;  // [3.1], [3.2]
  bool Void = false;      // [4]
};

// A deposit or paid in/out line (transaction kinds 11, 12, 13).
struct tFiscDepositRec {
  std::int32_t Kind = 0;  // set at hand-over
  tFiscNumNameRec Item;   // [1.1], [1.2]
  tKrBcd Amount;          // [2]
};

// The totals of a transaction (kind 5).
struct tFiscClosingRec {
  tKrBcd Net;                     // [1.2]
  tKrBcd Gross;                   // [1.1]
  tFiscCounterValRec Expenses;    // [3.1..3]
  tFiscCounterValRec Tip;         // [4.1..3]
  tFiscTaxTotals TaxTotals;       // [2.x]
  tFiscCounterValRec Declared;    // [5.1..3]
  tFiscCounterValRec Difference;  // [6.1..3]
  tFiscCounterValRec Drawer;      // [7.1..3]
  tFiscCounterValRec PettyCash;   // [8.1..3]
};

// A payment or media line (transaction kinds 6, 14, 15, 17..21).
struct tFiscMediaRec {
  std::int32_t Kind = 0;             // set when a field of element 1 arrives
  std::int32_t MediaNo = 0;          // [1.1]
  std::string MediaName;             // [1.2], 80
  std::string Text2;                 // [1.3], 80
  tKrBcd Amount;                     // [2]
  tKrDateTime PayDateTime = 0;       // [3]
  tFiscCurrencyRec ForeignCurrency;  // [4], [4.1..3]
};

// A signature (transaction kind 7) or report text (report kind 4): up to 1024 bytes.
using tFiscTextRec = tKrTillSignatureRec;

struct tFiscCounterRec {
  bool Present = false;
  std::int32_t Kind = 0;  // the report kind that filled it
  tFiscCounterValRec Value;
};
inline constexpr std::size_t kReportCounterSlots = 22;

// The counters of a report document.
struct tFiscReportCountersRec {
  tKrBcd TotalSales;     // [18.1]
  tKrBcd TotalTurnover;  // [18.2]
  tKrBcd TotalReturn;    // [18.3]
  std::array<tFiscCounterRec, kReportCounterSlots> Counters;
};
// The counter slot of a report kind, or -1 for a kind without one.
int ReportCounterSlot(std::int32_t reportKind);

// The tax totals of a report: report kind 3 "Taxes (Total)" and 27 "Taxes (Single)".
struct tFiscReportTaxTotalsRec {
  tFiscTaxTotals TaxTotal;
  tFiscTaxTotals TaxSingle;
};

struct tFiscReportMediaEntry {
  bool Present = false;  // set by any field of its element
  tFiscCounterValRec Value;
};

// Report kind 15 "Media".
struct tFiscReportMediaRec {
  tFiscIdNameRec Media;                     // [1.1], [1.2]
  tFiscReportMediaEntry SalesInclTax;       // [2.1..3]
  tFiscReportMediaEntry Change;             // [3.1..3]
  tFiscReportMediaEntry ReceivedOnAccount;  // [4.1..3]
  tFiscReportMediaEntry PaidOut;            // [5.1..3]
  tFiscReportMediaEntry Drawer;             // [6.1..3]
};

// Report kinds 16 and 17 "Main groups".
struct tFiscReportGroupRec {
  tFiscIdNameRec Group;      // [1.1], [1.2]
  tFiscCounterValRec Value;  // [2.1..3]
};

// An event document's information (event kind 2) and value (event kind 3).
struct tFiscEventRec {
  tFiscIdNameRec Info;   // [1], [2]
  tFiscIdNameRec Value;  // [1], [2]
};
