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

  std::array<std::unique_ptr<tExportTable<tHeadRow>>, 3> files_;
  tHeadTotals closing_;  // kept until the entry ends
  tSequenceCheck sequence_{"Trans."};
};
