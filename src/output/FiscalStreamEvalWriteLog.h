// The last member of the evaluation chain: writes a line per block with its continuity checks,
// entry lines under the detailed log, and the number of processed blocks at the end.
#pragma once

#include "evaluation/KrFiscalStreamEval.h"
#include "evaluation/RunContext.h"
#include "foundation/KrDateTime.h"
#include "output/Log.h"

class tFiscalStreamEvalWriteLog : public tKrFiscalStreamEval {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalWriteLog)

  // The log and the run's context (texts, regional settings) are borrowed; both outlive the
  // evaluation chain.
  tFiscalStreamEvalWriteLog(tLog& log, const tRunContext& run, std::unique_ptr<tKrFiscalStreamEval> next = nullptr);

  void Finish() override;
  void OnUnhandled(std::int32_t fieldNo, const tKrTillData& item) override;
  void CloseBlock() override;
  void OnBlockInfo(const tFiscalBlockInfoRec& info) override;
  void OnEntryHeader(const tFiscalEntryHeaderRec& header) override;
  // The log shows blocks and entries: the commands and fields inside an entry are only passed on,
  // without following their identifier path, which nothing here reads; at the end of the chain
  // they do not come here at all.
  bool ReadsEntryContent() const override { return Next() && Next()->ReadsEntryContent(); }
  void OnCommand(std::int32_t code, std::int32_t level) override {
    if (Next()) Next()->OnCommand(code, level);
  }
  void OnField(std::int32_t fieldNo, const tKrTillData& item) override {
    if (Next()) Next()->OnField(fieldNo, item);
  }

 private:
  void CheckContinuity(const tFiscalBlockInfoRec& info);

  tLog& log_;
  const tJournalTexts& texts_;
  const platform::tRegionalSettings& regional_;
  tShortDateLongTime dateTime_;  // a block's date-times as the log shows them
  std::int32_t processedBlocks_ = 0;
  std::int32_t previousId_ = 0;
  tKrBcdFix previousEcrNr_;
  std::int32_t previousSerNr_ = 0;
  tFiscalEntryHeaderRec lastEntryHeader_;
};
