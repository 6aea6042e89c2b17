// The country exports: an evaluation that owns the running keys and the chain of the seven table
// pickers. The Belgian and French exports differ only in the country traits they build with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/DocumentKeyHandler.h"
#include "export/FiscalStreamPickerCountryCSV.h"
#include "output/FiscalStreamEvalExportBase.h"

// What the country export takes from the run.
struct tCountryExportRun {
  std::string Folder;  // the export folder, with its separator
  tLog& Log;
  bool ColumnHeaders;
  const tProgramIdentity& Program;
  const tJournalTexts& Texts;
  std::vector<tWrittenTable>& Tables;  // receives each table written, with its data rows
  tFileDigests* Digests = nullptr;     // receives the digests of the files written, when asked for
};

class tFiscalStreamEvalCountryCSV : public tFiscalStreamEvalExportBase {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalCountryCSV)

  // Ends the evaluation (closing the block and the next evaluations), then the picker chain, which
  // describes and names every table written.
  void Finish() override;

 protected:
  tFiscalStreamEvalCountryCSV(const tCountryTraits& country, const tCountryExportRun& run, std::unique_ptr<tKrFiscalStreamEval> next);

 private:
  std::unique_ptr<tDocumentKeyHandler> keys_;
  std::unique_ptr<tTableDefFile> tableDefs_;
  std::unique_ptr<tKrFiscalStreamPicker> pickers_;
};

class tFiscalStreamEvalBelgiumCSV : public tFiscalStreamEvalCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalBelgiumCSV)
  tFiscalStreamEvalBelgiumCSV(const tCountryExportRun& run, std::unique_ptr<tKrFiscalStreamEval> next)
      : tFiscalStreamEvalCountryCSV(kBelgium, run, std::move(next)) {}
};

class tFiscalStreamEvalFranceCSV : public tFiscalStreamEvalCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalFranceCSV)
  tFiscalStreamEvalFranceCSV(const tCountryExportRun& run, std::unique_ptr<tKrFiscalStreamEval> next)
      : tFiscalStreamEvalCountryCSV(kFrance, run, std::move(next)) {}
};
