// The event table.
#include "export/FiscalStreamPickEcrEventInfo.h"

// Writes one row for each event record of an event document. The head arrives first and decides
// whether the document counts; the event then takes operator, date and register number from the
// stored head.
tFiscalStreamPickEcrEventInfo::tFiscalStreamPickEcrEventInfo(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)), file_(OpenTable("EcrEventInfo.csv", event::kColumns)) {}

void tFiscalStreamPickEcrEventInfo::PickDocHead(const tFiscDocHeadRec& head) {
  tFiscalStreamPickerCountryCSV::PickDocHead(head);
  // The document type has to be set before the head is picked.
  skipDocument_ = !DocType().IsEvent;
}

// The event record comes after its head, so the head copy is complete here.
void tFiscalStreamPickEcrEventInfo::PickEvent(const tFiscEventRec& e) {
  tFiscalStreamPickerCountryCSV::PickEvent(e);
  if (skipDocument_) return;
  Keys().NextKey(kEventInfoKey);
  WriteRow(*file_, tEventRow{Keys().Key(kEventInfoKey), Keys().Key(kBlockKey), Keys().Key(kRegistrationKey), Head(), e, DocumentCode()});
}
