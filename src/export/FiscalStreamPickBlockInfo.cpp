// The block table.
#include "export/FiscalStreamPickBlockInfo.h"

#include "foundation/KrStr.h"

// Writes one row per journal block, under a new block key that the event, registration and head
// rows written afterwards repeat as their reference.
tFiscalStreamPickBlockInfo::tFiscalStreamPickBlockInfo(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)), file_(OpenTable("BlockInfo.csv", blockinfo::kColumns)) {}

void tFiscalStreamPickBlockInfo::PickBlockInfo(const tFiscalBlockInfoRec& block) {
  tFiscalStreamPickerCountryCSV::PickBlockInfo(block);
  const tFiscalFileHeaderRec& header = FileHeader();
  // A nonzero Key101 is logged as an error, but the block still gets its key and its row.
  if (header.Key101 != 0) {
    Log().WriteMessage("=> Erroneous fiscal data (error " + IntToText(header.Key101, false) + ")", kLogError);
  }
  Keys().NextKey(kBlockKey);
  WriteRow(*file_, tBlockRow{Keys().Key(kBlockKey), block, header, ExportTag()});
}
