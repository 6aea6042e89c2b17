// The catalogue of journal texts: display words for journal types, document types, field and
// record kinds and report counters, in English or in German (the Belgian program's choice, made
// when it is built and handed down with the run). Texts are single-byte (Windows-1252) strings.
#pragma once

#include <cstdint>
#include <string>

#include "evaluation/FiscalRecords.h"

enum class eTextLanguage { English, German };
// The codes of the texts the journal view shows, named by their English text.
enum eJournalTextCode : std::int32_t {
  kTextDateAndTime = 101,
  kTextOperator = 102,
  kTextAuth = 103,
  kTextTraining = 104,
  kTextECRNumber = 105,
  kTextBookMemType = 106,
  kTextNetBooking = 108,
  kTextCurrencyISOCode = 111,
  kTextLastVoucherSequenceNumber = 112,
  kTextFirstVoucherSequenceNumber = 113,
  kTextInvoiceNumber = 117,
  kTextVoucherLink = 118,
  kTextSubsequentVoucher = 119,
  kTextForeignCurrencyISOCode = 120,
  kTextCustomerData = 121,
  kTextFiscalReport = 122,
  kTextCheckNumber = 128,
  kTextTaxpayerID = 141,
  kTextCardNumber = 142,
  kTextManufacturingID = 143,
  kTextKeyPairSerialNo = 145,
  kTextIssueDate = 151,
  kTextOriginalInvoice = 152,
  kTextVoidType = 153,
  kTextReason = 154,
  kTextCustomerTaxNumber = 161,
  kTextCustomerName = 162,
  kTextCustomerAddress = 163,
  kTextCustomerCountry = 166,
  kTextControlData = 171,
  kTextControlModuleID = 172,
  kTextReceiptCounter = 173,
  kTextVATSigningCardID = 174,
  kTextECRProductionNo = 175,
  kTextPLUHash = 176,
  kTextSignature = 207,
  kTextTip = 208,
  kTextExpensesAgencySales = 209,
  kTextTax = 304,
  kTextPriceOverwrite = 307,
  kTextModifier = 308,
  kTextDepartment = 309,
  kTextGross = 501,
  kTextNet = 502,
  kTextTurnoverOverflow = 513,
  kTextSales = 521,
  kTextSalesInclTax = 522,
  kTextTaxes = 523,
  kTextNegativeSales = 524,
  kTextSalesNet = 528,
  kTextNoTax = 571,
  kTextMissingName = 572,
  kTextTaxesTotal = 703,
  kTextMedia = 715,
  kTextMainGroups = 716,
  kTextGT = 718,
  kTextTaxesSingle = 727,
  kTextMediaSalesInclTax = 752,
  kTextChange = 753,
  kTextReceivedOnAccount = 754,
  kTextPaidOut = 755,
  kTextMediaDrawer = 756,
  kTextTotalSales = 761,
  kTextTotalTurnover = 762,
  kTextTotalReturn = 763,
  kTextTable = 802,
  kTextEventDrawer = 803,
  kTextEventReason = 804,
};

class tJournalTexts {
 public:
  explicit tJournalTexts(eTextLanguage language = eTextLanguage::English) : language_(language) {}

  // The text of a code; a German text falls back to the English one where there is none.
  std::string Text(std::int32_t code) const;
  // "<type text> (<type>)", with "Fiscal journal type: " in front when WithLabel.
  std::string JournalType(std::int32_t journalType, bool withLabel) const;
  // The document type's text, "BKOF: " or "EJNL: " in front for those sources.
  std::string DocType(const tFiscDocTypeRec& docType) const;

 private:
  eTextLanguage language_;
};
