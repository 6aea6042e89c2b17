// The head files of the three transaction classes: one row per transaction document, with its
// closing totals, and the check of the voucher sequence numbers.
#pragma once

#include "export/FiscalStreamPickerCountryCSV.h"
#include "export/SequenceCheck.h"

class tFiscalStreamPickTransactHeader : public tFiscalStreamPickerCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamPickTransactHeader)
  tFiscalStreamPickTransactHeader(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next);

  void PickBlockInfo(const tFiscalBlockInfoRec& block) override;
  void PickDocHead(const tFiscDocHeadRec& head) override;
  void PickClosing(const tFiscClosingRec& closing) override;
  void EntryEnd() override;

 protected:
  void WriteDefinitions() override;

 private:
  // Whether the current document takes part in the voucher sequence of this country.
  bool InSequence() const;
  void WriteHeadRow();

  // The closing's values the head row shows, kept until the entry ends (the last closing of the
  // document counts): its totals and, for tax numbers 0 to 4, rate, sales, negative sales and tax.
  struct tClosingValues {
    tKrBcd Gross, Net, Expenses, Tip, Declared, Difference, Drawer, PettyCash;
    std::array<std::array<tKrBcd, 4>, 5> Taxes;
  };

  std::array<std::unique_ptr<tExportTable>, 3> files_;
  tClosingValues closing_;
  tSequenceCheck sequence_{"Trans."};
};
