// "Report.csv": one row per counter and per tax total of a report document.
#pragma once

#include "export/FiscalStreamPickerCountryCSV.h"

class tFiscalStreamPickReports : public tFiscalStreamPickerCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamPickReports)
  tFiscalStreamPickReports(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next);

  void PickDocHead(const tFiscDocHeadRec& head) override;
  void PickReportCounters(const tFiscReportCountersRec& counters) override;
  void PickReportTaxTotals(const tFiscReportTaxTotalsRec& taxTotals) override;

 protected:
  void WriteDefinitions() override { DefineTable(*file_); }

 private:
  // The columns every row of the report has; the record number moves on.
  tReportRow NewRow(std::int32_t reportType);
  void WriteTaxTotals(const tFiscTaxTotals& totals, std::int32_t reportType);

  std::unique_ptr<tExportTable<tReportRow>> file_;
  std::int32_t recordNo_ = 0;
};
