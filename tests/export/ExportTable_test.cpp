// A table's columns of a country, and its rows written from their source.
#include "export/ExportTable.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

// The rows of a report in both countries: the columns each country has, the column formats, the
// row's own format (a tax total's value is an amount in France too) and the fields left empty.
TEST(ExportTable, RowsShowTheCountrysColumnsInTheirFormats) {
  const platform::tRegionalSettings regional = testutil::CSettings();
  tFiscDocHeadRec head;
  head.EcrNo = TextToBcdFix("7");
  const tKrBcdFix key = TextToBcdFix("12");
  tFiscCounterValRec counter;
  TextToBcd("1234567890.1234567", counter.Value2);
  TextToBcd("3", counter.Value1);
  tFiscTaxTotalRec tax;
  tax.TaxNo = 2;
  TextToBcd("21", tax.Rate);
  TextToBcd("1234567890.1234567", tax.TaxValue);
  TextToBcd("-10", tax.NegativeSales);
  tax.Flag6 = true;
  const tKrDateTime start = Combine(EncodeDateValue(1, 3, 2026), EncodeTimeValue(8, 0, 0));
  const tReportRow counterRow{key, 1, 40, head, start, &counter, nullptr};
  const tReportRow taxRow{key, 2, 3, head, start, nullptr, &tax};
  const struct {
    const tCountryTraits& Country;
    const char* Header;
    const char* CounterRow;
    const char* TaxRow;
  } cases[] = {
      {kBelgium, "REG_KEY_LINK;REC_NO;REP_TYPE;BASE_NO;TAX_RATE;TAX_RATE_CHG;VALUE;TOTAL;TOTAL_NEG;CNT;ECR_NO;REG_START_DATE",
       "12;1;40;;;;1234567890.1234567;;;3;7;01.03.2026", "12;2;3;2;21;;1234567890.1234567;;-10;;7;01.03.2026"},
      {kFrance, "REG_KEY_LINK;REC_NO;REP_TYPE;BASE_NO;TAX_RATE;TAX_RATE_CHG;VALUE;TOTAL;TOTAL_NEG;CNT;OVERFLOW;ECR_NO;REG_START_DATE",
       "12;1;40;;;;1234567890.12346;;;3;;7;20260301", "12;2;3;2;21;;1234567890.1234567;;-10;;1;7;20260301"},
  };
  testutil::TempDir dir;
  for (const auto& c : cases) {
    const std::string name = dir.Path(c.Country.Country == eCountry::Belgium ? "BE.csv" : "FR.csv");
    tExportTable<tReportRow> table(std::make_unique<tFileHdlCSV>(name, ';', false, nullptr), report::kColumns, c.Country.Country);
    std::string header;
    for (const tCsvColumn& column : table.Columns()) header += std::string(header.empty() ? "" : ";") + column.Name;
    EXPECT_EQ(header, c.Header);
    tCell cell(c.Country, regional);
    table.Write(counterRow, cell);
    table.Write(taxRow, cell);
    table.File().Finish();
    EXPECT_EQ(testutil::ReadFile(name), std::string(c.CounterRow) + "\r\n" + c.TaxRow + "\r\n") << c.Header;
  }
}

}  // namespace
