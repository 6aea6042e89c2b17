// The extended evaluation: reads every field of a document into work records, one per kind of
// document line, and hands each finished record to the picker chain when its level closes.
#pragma once

#include "evaluation/JournalGaps.h"
#include "evaluation/KrFiscalStreamEval.h"
#include "evaluation/KrFiscalStreamPicker.h"

class tKrFiscalStreamEvalExt : public tKrFiscalStreamEval {
 public:
  KR_CLASS_NAME(tKrFiscalStreamEvalExt)

  // The picker chain is borrowed: the subclass that creates it frees it after Finish. The regional
  // settings (borrowed) shape the texts read from amounts, dates and times.
  tKrFiscalStreamEvalExt(tKrFiscalStreamPicker* picker, const platform::tRegionalSettings& regional,
                         std::unique_ptr<tKrFiscalStreamEval> next);

  void Finish() override;
  // Gaps (borrowed, may be null) learns every document head handed over, with its sequence number.
  void ObserveDocuments(tJournalGaps* gaps) { gaps_ = gaps; }
  void CloseBlock() override;
  void FlushRecords() override;
  void AbandonEntry() override;
  void CloseLevel(std::int32_t level, std::int32_t code, bool final) override;
  void OnFileHeader(const tFiscalFileHeaderRec& header) override;
  void OnVersion(std::int32_t kind, std::int32_t value) override;
  void OnBlockInfo(const tFiscalBlockInfoRec& info) override;
  void OnEntryHeader(const tFiscalEntryHeaderRec& header) override;
  void OnCommand(std::int32_t code, std::int32_t level) override;
  void OnField(std::int32_t fieldNo, const tKrTillData& item) override;

 protected:
  tKrFiscalStreamPicker* Picker() const { return picker_; }
  const platform::tRegionalSettings& Regional() const { return regional_; }
  void SetPicker(tKrFiscalStreamPicker* picker) { picker_ = picker; }

 private:
  // Reading, by document class and element kind.
  void ReadField(std::int32_t fieldNo, const tKrTillData& item);
  void ReadTransactionField(std::int32_t fieldNo, const tKrTillData& item);
  void ReadReportField(std::int32_t fieldNo, const tKrTillData& item);
  void ReadEventField(std::int32_t fieldNo, const tKrTillData& item);
  void ReadSaleItem(const tKrTillData& item);
  void ReadPluLink(const tKrTillData& item);
  void ReadModifier(std::int32_t level, const tKrTillData& item);
  void ReadTaxEntry(std::int32_t level, const tKrTillData& item);
  void ReadDiscount(const tKrTillData& item);
  void ReadDeposit(const tKrTillData& item);
  void ReadMedia(const tKrTillData& item);
  void ReadHead(const tKrTillData& item);
  void ReadClosing(const tKrTillData& item);
  void ReadTaxTotal(std::int32_t level, const tKrTillData& item);
  void ReadText(const tKrTillData& item);
  void ReadReportMedia(const tKrTillData& item);
  void ReadReportGroup(const tKrTillData& item);

  // Hand-over of what a closing level completes.
  void HandOver(std::int32_t level, std::int32_t code, bool final);
  void HandOverTransaction(std::int32_t level, std::int32_t code, bool final);
  void HandOverSale(std::int32_t kind, std::int32_t level, std::int32_t code, bool final);
  void HandOverReport(std::int32_t level, std::int32_t code, bool final);
  void HandOverEvent(std::int32_t level, std::int32_t code, bool final);
  void StoreTaxEntry(tFiscTaxEntries& taxes);
  void StoreTaxTotal(tFiscTaxTotals& totals);
  void ClearWork();
  void HandOverHead();

  tKrFiscalStreamPicker* picker_;
  tJournalGaps* gaps_ = nullptr;
  const platform::tRegionalSettings& regional_;
  bool skip_ = false;
  bool pending_ = false;
  std::uint32_t work_ = 0;    // groups of work records that may hold values
  tFiscDocHeadRec heads_[2];  // the head being read and the last one handed over
  std::size_t reading_ = 0;
  tFiscSaleItemRec saleItem_;
  tFiscPLULinkRec link_;
  tFiscDiscountRec discount_;
  tFiscDepositRec deposit_;
  tFiscClosingRec closing_;
  tFiscMediaRec media_;
  tFiscTextRec text_;
  tFiscReportCountersRec counters_;
  tFiscReportTaxTotalsRec taxTotals_;
  tFiscReportMediaRec reportMedia_;
  tFiscReportGroupRec group_;
  tFiscEventRec event_;
  tFiscPluModifierRec modifier_;
  tFiscTaxEntryRec taxEntry_;
  tFiscTaxTotalRec taxTotal_;
  tFiscCounterValRec counterValue_;
};
