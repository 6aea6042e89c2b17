// "EcrEventInfo.csv": one row per event document (master data changed, open drawer, zeroing of
// the fiscal report).
#pragma once

#include "export/FiscalStreamPickerCountryCSV.h"

class tFiscalStreamPickEcrEventInfo : public tFiscalStreamPickerCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamPickEcrEventInfo)
  tFiscalStreamPickEcrEventInfo(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next);

  void PickDocHead(const tFiscDocHeadRec& head) override;
  void PickEvent(const tFiscEventRec& event) override;

 protected:
  void WriteDefinitions() override { DefineTable(*file_); }

 private:
  std::unique_ptr<tExportTable<tEventRow>> file_;
};
