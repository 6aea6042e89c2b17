// The journal view's file.
#include "output/JournalViewFile.h"

#include "foundation/KrFileUtil.h"
#include "foundation/KrTextFileDos.h"
#include "journal/FiscalDataSource.h"
#include "output/FinalNames.h"
#include "output/KrFiscalStreamPickerJnlView.h"

// Creates the journal view's file under its temporary name, lends its destination to the picker
// that PickerAhead puts in front of the given one, and on Close ends the file and registers its
// final name.
tJournalViewFile::tJournalViewFile(const std::string& outputFolder, const tJournalTexts& texts, const platform::tRegionalSettings& regional,
                                   tFinalNames& names)
    : texts_(texts),
      regional_(regional),
      names_(names),
      finalName_(WithBackslash(outputFolder) + kFileName),
      temporaryName_(finalName_ + ".tmp"),
      file_(std::make_unique<tKrTextFileDos>(tKrTextFileDos::kModeCreateNew, temporaryName_)),
      destination_(std::make_unique<tKrFiscalDataDestTextFile>(file_.get())) {}

tJournalViewFile::~tJournalViewFile() = default;

std::unique_ptr<tKrFiscalStreamPicker> tJournalViewFile::PickerAhead(std::unique_ptr<tKrFiscalStreamPicker> next) {
  return std::make_unique<tFiscalStreamPickerJnlView>(*destination_, texts_, regional_, std::move(next));
}

void tJournalViewFile::Close() {
  // An empty destination_ marks a view that is already closed.
  if (!destination_) return;
  destination_->Close();
  // The destination goes first because it was built on the raw pointer that file_ owns.
  destination_.reset();
  file_.reset();
  names_.Add(temporaryName_, finalName_);
}

// Needs the file that Close frees, so it belongs before Close.
void tJournalViewFile::DigestInto(tSha256* digest) { file_->DigestInto(digest); }
