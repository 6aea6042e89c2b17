// "Register.csv": one row per report document (start and end of registration, fiscal report),
// with the check of the end-of-registration sequence numbers.
#pragma once

#include "export/FiscalStreamPickerCountryCSV.h"
#include "export/SequenceCheck.h"

class tFiscalStreamPickRegister : public tFiscalStreamPickerCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamPickRegister)
  tFiscalStreamPickRegister(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next);

  void PickBlockInfo(const tFiscalBlockInfoRec& block) override;
  void PickDocHead(const tFiscDocHeadRec& head) override;
  void EntryEnd() override;

 protected:
  void WriteDefinitions() override { DefineTable(*file_); }

 private:
  void WriteRegisterRow();

  std::unique_ptr<tExportTable<tRegisterRow>> file_;
  tSequenceCheck sequence_{"Reg."};  // of the end-of-registration reports
};
