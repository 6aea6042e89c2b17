// The media files of the three transaction classes: one row per payment or media line.
#pragma once

#include "export/FiscalStreamPickerCountryCSV.h"

class tFiscalStreamPickTransactMedia : public tFiscalStreamPickerCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamPickTransactMedia)
  tFiscalStreamPickTransactMedia(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next);

  void PickDocHead(const tFiscDocHeadRec& head) override;
  void PickMedia(const tFiscMediaRec& media) override;

 protected:
  void WriteDefinitions() override;

 private:
  std::array<std::unique_ptr<tExportTable<tMediaRow>>, 3> files_;
  std::int32_t recordNo_ = 0;
};
