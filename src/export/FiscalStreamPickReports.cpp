// The report table.
#include "export/FiscalStreamPickReports.h"

namespace {

// Spreads the counters and tax totals of a report document over rows of one table. Rows are
// numbered from 1 within the document, across both kinds of record, and a row carries either a
// counter or a tax total while the other pointer stays null.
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

tReportRow tFiscalStreamPickReports::NewRow(std::int32_t reportType) {
  return {Keys().Key(kRegistrationKey), ++recordNo_, reportType, Head(), RegistrationStart(), nullptr, nullptr};
}

void tFiscalStreamPickReports::PickReportCounters(const tFiscReportCountersRec& counters) {
  tFiscalStreamPickerCountryCSV::PickReportCounters(counters);
  if (skipDocument_) return;
  for (const tFiscCounterRec& counter : counters.Counters) {
    // Skipped before NewRow, so absent entries leave no gap: if only the first and third of three
    // are present, they become the next two record numbers.
    if (!counter.Present) continue;
    tReportRow row = NewRow(counter.Kind);
    // The row only points at the value, so it is written while the record is still at hand.
    row.Counter = &counter.Value;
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
    tReportRow row = NewRow(reportType);
    row.TaxTotal = &entry.Total;
    WriteRow(*file_, row);
  }
}
