// The picker base: receives the finished records of the extended evaluation, passes every call on
// along the picker chain and keeps copies of the context records for its subclasses.
#pragma once

#include <memory>

#include "evaluation/FiscalRecords.h"
#include "journal/KrTillFiscalStreamWriter.h"

class tKrFiscalStreamPicker : public tKrClass {
 public:
  KR_CLASS_NAME(tKrFiscalStreamPicker)

  explicit tKrFiscalStreamPicker(std::unique_ptr<tKrFiscalStreamPicker> next = nullptr) : next_(std::move(next)) {}
  tKrFiscalStreamPicker(const tKrFiscalStreamPicker&) = delete;
  tKrFiscalStreamPicker& operator=(const tKrFiscalStreamPicker&) = delete;

  // The end of the picker's life, called once by its owner before it is destroyed: ends and frees
  // the next picker first; subclasses then finish their own output.
  virtual void Finish();

  // Records are the caller's; a picker copies what it keeps. The document head is the exception:
  // the evaluation keeps the head it handed over unchanged until it hands over the next one.
  virtual void PickDocHead(const tFiscDocHeadRec& head);
  virtual void PickSaleItem(const tFiscSaleItemRec& item);
  virtual void PickPluLink(const tFiscPLULinkRec& link);
  virtual void PickDiscount(const tFiscDiscountRec& discount);
  virtual void PickDeposit(const tFiscDepositRec& deposit);
  virtual void PickClosing(const tFiscClosingRec& closing);
  virtual void PickMedia(const tFiscMediaRec& media);
  virtual void PickText(const tFiscTextRec& text);
  virtual void PickReportCounters(const tFiscReportCountersRec& counters);
  virtual void PickReportTaxTotals(const tFiscReportTaxTotalsRec& taxTotals);
  virtual void PickReportMedia(const tFiscReportMediaRec& media);
  virtual void PickReportGroup(const tFiscReportGroupRec& group, std::int32_t groupKind);
  virtual void PickEvent(const tFiscEventRec& event);
  virtual void BlockEnd();
  virtual void EntryEnd();
  // The run ends inside the open entry: nothing of it may reach the output, what a picker
  // wrote of it is taken back.
  virtual void AbandonEntry();
  virtual void PickFileHeader(const tFiscalFileHeaderRec& header);
  virtual void PickBlockInfo(const tFiscalBlockInfoRec& info);
  virtual void PickEntryHeader(const tFiscalEntryHeaderRec& header);

  // Stores the document type in every picker of the chain.
  void SetDocType(const tFiscDocTypeRec& docType);

  const tFiscalFileHeaderRec& FileHeader() const { return fileHeader_; }
  const tFiscalBlockInfoRec& BlockInfo() const { return blockInfo_; }
  const tFiscalEntryHeaderRec& EntryHeader() const { return entryHeader_; }
  const tFiscDocTypeRec& DocType() const { return docType_; }
  tKrFiscalStreamPicker* Next() const { return next_.get(); }

 private:
  std::unique_ptr<tKrFiscalStreamPicker> next_;
  bool finished_ = false;
  tFiscalFileHeaderRec fileHeader_;
  tFiscalBlockInfoRec blockInfo_;
  tFiscalEntryHeaderRec entryHeader_;
  tFiscDocTypeRec docType_;
};

// Ends and frees a picker chain from its first picker.
void FreePickerChain(std::unique_ptr<tKrFiscalStreamPicker>& first);
