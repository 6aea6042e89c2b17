// The country exports: an evaluation that owns the running keys and the chain of the seven table
// pickers. The Belgian and French exports differ only in the country traits they build with.
#pragma once

#include <memory>
#include <string>

#include "export/DocumentKeyHandler.h"
#include "export/FiscalStreamPickerCountryCSV.h"
#include "output/FiscalStreamEvalExportBase.h"

class tFiscalStreamEvalCountryCSV : public tFiscalStreamEvalExportBase {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalCountryCSV)

  // Ends the evaluation (closing the block and the next evaluations), then the picker chain, which
  // describes and names every table written.
  void Finish() override;

 protected:
  tFiscalStreamEvalCountryCSV(const tCountryTraits& country, const std::string& exportFolder,
                              std::unique_ptr<tKrFiscalStreamEval> next, tLog& log, bool columnHeaders,
                              const tProgramIdentity& program, const tJournalTexts& texts);

 private:
  std::unique_ptr<tDocumentKeyHandler> keys_;
  std::unique_ptr<tTableDefFile> tableDefs_;
  std::unique_ptr<tKrFiscalStreamPicker> pickers_;
};

class tFiscalStreamEvalBelgiumCSV : public tFiscalStreamEvalCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalBelgiumCSV)
  tFiscalStreamEvalBelgiumCSV(const std::string& exportFolder, std::unique_ptr<tKrFiscalStreamEval> next, tLog& log,
                              bool columnHeaders, const tProgramIdentity& program, const tJournalTexts& texts)
      : tFiscalStreamEvalCountryCSV(kBelgium, exportFolder, std::move(next), log, columnHeaders, program, texts) {}
};

class tFiscalStreamEvalFranceCSV : public tFiscalStreamEvalCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalFranceCSV)
  tFiscalStreamEvalFranceCSV(const std::string& exportFolder, std::unique_ptr<tKrFiscalStreamEval> next, tLog& log,
                             bool columnHeaders, const tProgramIdentity& program, const tJournalTexts& texts)
      : tFiscalStreamEvalCountryCSV(kFrance, exportFolder, std::move(next), log, columnHeaders, program, texts) {}
};
