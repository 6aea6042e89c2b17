// The transaction media files.
#include "export/FiscalStreamPickTransactMedia.h"

// Writes one row for each media record of a transaction document into the file of the document's
// class. Rows are numbered from 1 in each document, and their key is the one the head picker,
// later in the chain, took when the head passed.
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
  WriteRow(*files_[DocumentClass()], tMediaRow{Keys().Key(ClassKeyKind()), ++recordNo_, m, Head().EcrNo});
}
