// The document type record, the document head and the pieces records are made of. Texts hold at
// most the number of characters their comment gives; longer values are cut when filled.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KrBcd.h"
#include "foundation/KrBcdFix.h"
#include "foundation/KrDateTime.h"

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

// Two amounts: First from sub-field 2, Second from sub-field 1.
struct tFiscAmountPair {
  tKrBcd First;
  tKrBcd Second;
};

// A count or quantity, an amount and a turnover overflow flag.
struct tFiscCounterValRec {
  tKrBcd Value1;      // [1]
  tKrBcd Value2;      // [2]
  bool Flag = false;  // [3]
};

struct tFiscAmountTriple {
  tKrBcd Value1, Value2, Value3;  // [1], [2], [3]
};

// Record kind 1 of every document. The comments give the field's position below level 2.
struct tFiscDocHeadRec {
  tKrDateTime DateTime = 0;            // 1
  tFiscNumNameRec Operator;            // 2.1, 2.2
  std::int32_t DocNo = 0;              // 3
  bool Training = false;               // 4
  tKrBcdFix EcrNo;                     // 5
  tKrBcdFix BookMemNo;                 // 6
  std::int32_t BookMemType = 0;        // 7: 0 or 1 guest check, above 1 other booking memory
  bool NetBooking = false;             // 8
  std::int32_t SeqNo = 0;              // 9
  std::string TaxpayerId;              // 10.1, 200
  std::int32_t CardNo = 0;             // 10.2
  std::string ManufacturingId;         // 10.3, 80
  std::int32_t Control4 = 0;           // 10.4
  std::int32_t KeyPairSerialNo = 0;    // 10.5
  std::string PluHash;                 // 10.6, the item's text form, 1024 bytes
  tKrDateTime ControlDateTime = 0;     // 10.7.1
  std::int32_t ReceiptCounterValue = 0;  // 10.7.2.1
  std::int32_t ReceiptCounterTotal = 0;  // 10.7.2.2
  std::string ReceiptCounterLabel;     // 10.7.2.3, 100
  std::string ControlModuleId;         // 10.7.3, 100
  std::string SigningCardId;           // 10.7.4, 100
  std::string ProductionNo;            // 10.8, 100
  tFiscCurrencyRec Currency;           // 11[.1-3]
  std::int32_t FirstVoucherSeqNo = 0;  // 13
  std::int32_t LastVoucherSeqNo = 0;   // 12
  std::string EcrText;                 // 14, 100
  bool NotPrinted = false;             // 15
  std::int32_t Field16 = 0;            // 16
  std::string InvoiceNo;               // 17, 100
  std::string VoucherLink;             // 18, 100
  std::string SubsequentVoucher;       // 19.1, 200
  tKrDateTime IssueDate = 0;           // 19.2
  std::string OriginalInvoice;         // 20.1, 100
  tFiscIdNameRec VoidType;             // 20.2.1, 20.2.2
  std::string VoidReason;              // 20.3, 100
  std::string CustomerTaxNo;           // 21.1, 100
  std::string CustomerName;            // 21.2, 100
  std::string CustomerStreet;          // 21.3, 50
  std::string CustomerCity;            // 21.4, 50
  std::string CustomerPostCode;        // 21.5, 20
  std::string CustomerCountry;         // 21.6, 100
  tFiscNumNameRec AuthOperator;        // events: 4.1, 4.2
  tFiscIdNameRec FiscalReport;         // 22.1, 22.2
};
