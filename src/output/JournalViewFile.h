// The journal view "JournalView.txt": a file with a heading for each fiscal journal type and every
// entry as the register printed it. Its picker goes ahead of the country export's pickers, so that
// the records are read once for both.
#pragma once

#include <memory>
#include <string>

#include "evaluation/JournalTexts.h"
#include "evaluation/KrFiscalStreamPicker.h"
#include "platform/RegionalSettings.h"

class tFinalNames;
class tKrTextFileDos;
class tKrFiscalDataDestTextFile;
class tSha256;

// The view is written as "JournalView.txt.tmp" and gets its name with the folder's other files.
class tJournalViewFile {
 public:
  static constexpr const char* kFileName = "JournalView.txt";

  // Creates the file; the texts, the regional settings and the final names are borrowed.
  tJournalViewFile(const std::string& outputFolder, const tJournalTexts& texts, const platform::tRegionalSettings& regional,
                   tFinalNames& names);
  ~tJournalViewFile();
  tJournalViewFile(const tJournalViewFile&) = delete;
  tJournalViewFile& operator=(const tJournalViewFile&) = delete;

  // The view's picker, with Next after it: it writes the view and passes every record on. The
  // picker writes into this file, which must outlive it.
  std::unique_ptr<tKrFiscalStreamPicker> PickerAhead(std::unique_ptr<tKrFiscalStreamPicker> next);
  // Closes the file (raising its errors), which then waits for its final name; called once the
  // picker was freed, also when the evaluation failed: closed whole, the view keeps its name like
  // the tables.
  void Close();
  // The view's bytes go into Digest (borrowed) as they are written.
  void DigestInto(tSha256* digest);
  // The name the view is written under until it gets its own.
  const std::string& TemporaryName() const { return temporaryName_; }

 private:
  const tJournalTexts& texts_;
  const platform::tRegionalSettings& regional_;
  tFinalNames& names_;
  std::string finalName_, temporaryName_;
  std::unique_ptr<tKrTextFileDos> file_;
  std::unique_ptr<tKrFiscalDataDestTextFile> destination_;
};
