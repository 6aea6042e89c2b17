// The event table.
#include "export/FiscalStreamPickEcrEventInfo.h"

tFiscalStreamPickEcrEventInfo::tFiscalStreamPickEcrEventInfo(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)), file_(OpenTable("EcrEventInfo.csv", event::kColumns)) {}

void tFiscalStreamPickEcrEventInfo::PickDocHead(const tFiscDocHeadRec& head) {
  tFiscalStreamPickerCountryCSV::PickDocHead(head);
  skipDocument_ = !DocType().IsEvent;
}

// The event record comes after its head, so the head copy is complete here.
void tFiscalStreamPickEcrEventInfo::PickEvent(const tFiscEventRec& e) {
  tFiscalStreamPickerCountryCSV::PickEvent(e);
  if (skipDocument_) return;
  Keys().NextKey(kEventInfoKey);
  const tFiscDocHeadRec& h = Head();
  std::array<tCell, event::kValues> row;
  row[event::InfoKey].Value = Keys().Key(kEventInfoKey);
  row[event::EcrNo].Value = h.EcrNo;
  row[event::InfoDate].Value = row[event::InfoTime].Value = h.DateTime;
  row[event::InfoType].Value = DocumentCode();
  row[event::ClerkNo].Value = h.Operator.Number;
  row[event::ClerkName].Value = h.Operator.Name;
  row[event::AuthClerkNo].Value = h.AuthOperator.Number;
  row[event::AuthClerkName].Value = h.AuthOperator.Name;
  row[event::InfoNo].Value = e.Info.Number;
  row[event::InfoDescr].Value = e.Info.Name;
  row[event::ValueNo].Value = e.Value.Number;
  row[event::ValueDescr].Value = e.Value.Name;
  row[event::BlkKeyLink].Value = Keys().Key(kBlockKey);
  row[event::RegKeyLink].Value = Keys().Key(kRegistrationKey);
  WriteRow(*file_, row);
}
