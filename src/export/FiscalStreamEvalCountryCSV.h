// The country export: an evaluation that owns the running keys and the chain of the seven table
// pickers. The Belgian and French exports differ only in the country traits of their run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "evaluation/RunContext.h"
#include "export/DocumentKeyHandler.h"
#include "export/FiscalStreamPickerCountryCSV.h"
#include "output/FiscalStreamEvalExportBase.h"

// Where the country export writes: its folder and log, and what it tells the run about its files.
struct tExportTarget {
  std::string Folder;  // the export folder, with its separator
  tLog& Log;
  std::vector<tWrittenTable>& Tables;  // receives each table written, with its data rows
  tFinalNames& Names;                  // gives the folder's files their final names once all are closed
  tFileDigests* Digests = nullptr;     // receives the digests of the files written, when asked for
};

class tFiscalStreamEvalCountryCSV : public tFiscalStreamEvalExportBase {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalCountryCSV)

  // The run's context is borrowed; it outlives the evaluation.
  tFiscalStreamEvalCountryCSV(const tRunContext& run, const tExportTarget& target, std::unique_ptr<tKrFiscalStreamEval> next);

  // Ends the evaluation (closing the block and the next evaluations), then the picker chain, which
  // describes and closes every table written and hands it to the final names.
  void Finish() override;
  // Puts a picker ahead of the tables' pickers: Make is given their chain and returns the picker
  // that heads it (the journal view's, which then gets every record first).
  void PutPickerAhead(const std::function<std::unique_ptr<tKrFiscalStreamPicker>(std::unique_ptr<tKrFiscalStreamPicker>)>& make);

 private:
  std::unique_ptr<tDocumentKeyHandler> keys_;
  std::unique_ptr<tTableDefFile> tableDefs_;
  std::unique_ptr<tKrFiscalStreamPicker> pickers_;
};
