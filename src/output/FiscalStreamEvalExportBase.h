// The base of the country exports: an extended evaluation with the log, which reports each block
// that carried data the evaluation does not know.
#pragma once

#include "evaluation/KrFiscalStreamEvalExt.h"
#include "output/Log.h"

class tFiscalStreamEvalExportBase : public tKrFiscalStreamEvalExt {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalExportBase)

  // The log and the regional settings, which the evaluation reads with, are borrowed.
  tFiscalStreamEvalExportBase(tLog& log, const platform::tRegionalSettings& regional, std::unique_ptr<tKrFiscalStreamEval> next)
      : tKrFiscalStreamEvalExt(nullptr, regional, std::move(next)), log_(log) {}

  void OnUnhandled(std::int32_t fieldNo, const tKrTillData& item) override {
    unhandled_ = true;
    tKrFiscalStreamEvalExt::OnUnhandled(fieldNo, item);
  }

  void CloseBlock() override {
    if (unhandled_) {
      log_.WriteMessage("", kLogPlain);
      log_.WriteMessage("Unhandled data found!", kLogHint);
    }
    unhandled_ = false;
    tKrFiscalStreamEvalExt::CloseBlock();
  }

 protected:
  tLog& Log() const { return log_; }

 private:
  tLog& log_;
  bool unhandled_ = false;
};
