// "BlockInfo.csv": one row per journal block.
#pragma once

#include "export/FiscalStreamPickerCountryCSV.h"

// Holds the block table open for the whole export, turns each block record into a row, and has the
// table described when the base class finishes.
class tFiscalStreamPickBlockInfo : public tFiscalStreamPickerCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamPickBlockInfo)
  tFiscalStreamPickBlockInfo(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next);

  void PickBlockInfo(const tFiscalBlockInfoRec& block) override;

 protected:
  void WriteDefinitions() override { DefineTable(*file_); }

 private:
  std::unique_ptr<tExportTable<tBlockRow>> file_;
};
