// The transaction media files.
#include "export/FiscalStreamPickTransactMedia.h"

tFiscalStreamPickTransactMedia::tFiscalStreamPickTransactMedia(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)) {
  for (int c = 0; c < 3; ++c) files_[c] = OpenTable(std::string(kClassFilePrefixes[c]) + "Media.csv", media::kColumns);
}

void tFiscalStreamPickTransactMedia::WriteDefinitions() {
  for (const auto& file : files_) DefineTable(*file);
}

void tFiscalStreamPickTransactMedia::PickDocHead(const tFiscDocHeadRec& head) {
  tFiscalStreamPickerCountryCSV::PickDocHead(head);
  skipDocument_ = !DocType().IsTransaction;
  recordNo_ = 0;
}

void tFiscalStreamPickTransactMedia::PickMedia(const tFiscMediaRec& m) {
  tFiscalStreamPickerCountryCSV::PickMedia(m);
  if (skipDocument_) return;
  std::array<tCell, media::kValues> row;
  row[media::DocKeyLink].Value = Keys().Key(ClassKeyKind());
  row[media::RecNo].Value = ++recordNo_;
  row[media::RecType].Value = m.Kind;
  row[media::MediaNo].Value = m.MediaNo;
  row[media::MediaName].Value = m.MediaName;
  row[media::Amount].Value = m.Amount;
  row[media::PayDate].Value = row[media::PayTime].Value = m.PayDateTime;
  row[media::ForCurrIsoCode].Value = m.ForeignCurrency.IsoCode;
  row[media::ForCurrIsoNo].Value = m.ForeignCurrency.IsoNo;
  row[media::EcrNo].Value = Head().EcrNo;
  WriteRow(*files_[DocumentClass()], row);
}
