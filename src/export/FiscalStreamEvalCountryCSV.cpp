// The country export evaluation and its picker chain.
#include "export/FiscalStreamEvalCountryCSV.h"

#include "export/FiscalStreamPickBlockInfo.h"
#include "export/FiscalStreamPickEcrEventInfo.h"
#include "export/FiscalStreamPickRegister.h"
#include "export/FiscalStreamPickReports.h"
#include "export/FiscalStreamPickTransactDetails.h"
#include "export/FiscalStreamPickTransactHeader.h"
#include "export/FiscalStreamPickTransactMedia.h"
#include "foundation/KrException.h"

tFiscalStreamEvalCountryCSV::tFiscalStreamEvalCountryCSV(const tRunContext& run, const tExportTarget& target,
                                                         std::unique_ptr<tKrFiscalStreamEval> next)
    : tFiscalStreamEvalExportBase(target.Log, run.Regional, std::move(next)),
      keys_(std::make_unique<tDocumentKeyHandler>()),
      tableDefs_(std::make_unique<tTableDefFile>(target.Folder, target.Tables, target.Names, target.Digests)) {
  const tTableContext context{run, target.Folder, target.Log, *keys_, *tableDefs_, ShortTitle(run.Identity) + " [Exp: 1.0.0]"};
  // Each picker is created with the one before as its next; the last one created heads the chain,
  // so records travel events, media, details, heads, reports, registration, blocks.
  std::unique_ptr<tKrFiscalStreamPicker> chain = std::make_unique<tFiscalStreamPickBlockInfo>(context, nullptr);
  chain = std::make_unique<tFiscalStreamPickRegister>(context, std::move(chain));
  chain = std::make_unique<tFiscalStreamPickReports>(context, std::move(chain));
  chain = std::make_unique<tFiscalStreamPickTransactHeader>(context, std::move(chain));
  chain = std::make_unique<tFiscalStreamPickTransactDetails>(context, std::move(chain));
  chain = std::make_unique<tFiscalStreamPickTransactMedia>(context, std::move(chain));
  pickers_ = std::make_unique<tFiscalStreamPickEcrEventInfo>(context, std::move(chain));
  SetPicker(pickers_.get());
}

void tFiscalStreamEvalCountryCSV::PutPickerAhead(
    const std::function<std::unique_ptr<tKrFiscalStreamPicker>(std::unique_ptr<tKrFiscalStreamPicker>)>& make) {
  pickers_ = make(std::move(pickers_));
  SetPicker(pickers_.get());
}

// Each step runs also after an earlier one failed, so that every file closed whole keeps its
// name; the first failure is raised.
void tFiscalStreamEvalCountryCSV::Finish() {
  tFirstFailure steps;
  steps.Run([this] { tFiscalStreamEvalExportBase::Finish(); });
  SetPicker(nullptr);
  steps.Run([this] { FreePickerChain(pickers_); });
  keys_.reset();
  if (tableDefs_) steps.Run([this] { tableDefs_->Finish(); });
  tableDefs_.reset();
  steps.Raise();
}
