// The report table.
#include "export/FiscalStreamPickReports.h"

namespace {

constexpr std::int32_t kTaxTotalReport = 3;
constexpr std::int32_t kTaxSingleReport = 27;

}  // namespace

tFiscalStreamPickReports::tFiscalStreamPickReports(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)), file_(OpenTable("Report.csv", report::kColumns)) {}

void tFiscalStreamPickReports::PickDocHead(const tFiscDocHeadRec& head) {
  tFiscalStreamPickerCountryCSV::PickDocHead(head);
  skipDocument_ = !DocType().IsReport;
  recordNo_ = 0;
}

std::array<tCell, report::kValues> tFiscalStreamPickReports::NewRow(std::int32_t reportType) {
  std::array<tCell, report::kValues> row;
  row[report::RegKeyLink].Value = Keys().Key(kRegistrationKey);
  row[report::RecNo].Value = ++recordNo_;
  row[report::RepType].Value = reportType;
  row[report::EcrNo].Value = Head().EcrNo;
  row[report::RegStartDate].Value = RegistrationStart();
  return row;
}

void tFiscalStreamPickReports::PickReportCounters(const tFiscReportCountersRec& counters) {
  tFiscalStreamPickerCountryCSV::PickReportCounters(counters);
  if (skipDocument_) return;
  for (const tFiscCounterRec& counter : counters.Counters) {
    if (!counter.Present) continue;
    std::array<tCell, report::kValues> row = NewRow(counter.Kind);
    row[report::Value].Value = counter.Value.Value2;
    row[report::Cnt].Value = counter.Value.Value1;
    row[report::Overflow].Value = Flag(counter.Value.Flag);
    WriteRow(*file_, row);
  }
}

void tFiscalStreamPickReports::PickReportTaxTotals(const tFiscReportTaxTotalsRec& taxTotals) {
  tFiscalStreamPickerCountryCSV::PickReportTaxTotals(taxTotals);
  if (skipDocument_) return;
  WriteTaxTotals(taxTotals.TaxTotal, kTaxTotalReport);
  WriteTaxTotals(taxTotals.TaxSingle, kTaxSingleReport);
}

void tFiscalStreamPickReports::WriteTaxTotals(const tFiscTaxTotals& totals, std::int32_t reportType) {
  for (const tFiscTaxTotalEntry& entry : totals) {
    if (!entry.Present) continue;
    const tFiscTaxTotalRec& total = entry.Total;
    std::array<tCell, report::kValues> row = NewRow(reportType);
    row[report::BaseNo].Value = total.TaxNo;
    row[report::TaxRate].Value = total.Rate;
    row[report::TaxRateChg].Value = Flag(total.RateChanged);
    row[report::Value] = {total.TaxValue, eFmt::Amount};
    row[report::Total].Value = total.SalesInclTax;
    row[report::TotalNeg].Value = total.NegativeSales;
    row[report::Overflow].Value = Flag(total.Flag6);
    WriteRow(*file_, row);
  }
}
