// The block table.
#include "export/FiscalStreamPickBlockInfo.h"

#include "foundation/KrStr.h"

tFiscalStreamPickBlockInfo::tFiscalStreamPickBlockInfo(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)), file_(OpenTable("BlockInfo.csv", blockinfo::kColumns)) {}

void tFiscalStreamPickBlockInfo::PickBlockInfo(const tFiscalBlockInfoRec& block) {
  tFiscalStreamPickerCountryCSV::PickBlockInfo(block);
  const tFiscalFileHeaderRec& header = FileHeader();
  if (header.Key101 != 0) {
    Log().WriteMessage("=> Erroneous fiscal data (error " + IntToText(header.Key101, false) + ")", kLogError);
  }
  Keys().NextKey(kBlockKey);
  std::array<tCell, blockinfo::kValues> row;
  row[blockinfo::BlkKey].Value = Keys().Key(kBlockKey);
  row[blockinfo::EcrNo].Value = block.EcrNr;
  row[blockinfo::CreateDate].Value = row[blockinfo::CreateTime].Value = block.DateTime;
  row[blockinfo::RegStartDate].Value = row[blockinfo::RegStartTime].Value = block.RegStartDT;
  row[blockinfo::RegEndDate].Value = row[blockinfo::RegEndTime].Value = block.RegEndDT;
  row[blockinfo::BlockId].Value = block.ID;
  row[blockinfo::FiscJnlType].Value = block.FiscJnlType;
  row[blockinfo::EcrSerNo].Value = block.SerNr;
  row[blockinfo::EcrNetAddr].Value = block.EcrAddr;
  row[blockinfo::EcrVersion].Value = block.SwVer;
  row[blockinfo::ExpVersion].Value = ExportTag();
  // The supplementary values of the file header count only in a header that declares them.
  if (header.Key1 == 1) {
    row[blockinfo::EcrNoSuppl].Value = header.Key10;
    row[blockinfo::IntegrityChk].Value = Flag(header.Key100);
    row[blockinfo::FiscEvalError].Value = header.Key101;
  }
  WriteRow(*file_, row);
}
