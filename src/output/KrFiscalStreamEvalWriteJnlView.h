// The journal view "JournalView.txt": an evaluation that writes a heading for each fiscal journal
// type and lets its picker write every entry as the register printed it.
#pragma once

#include <memory>
#include <string>

#include "evaluation/KrFiscalStreamEvalExt.h"
#include "journal/FiscalDataSource.h"
#include "output/KrFiscalStreamPickerJnlView.h"

class tKrFiscalStreamEvalWriteJnlView : public tKrFiscalStreamEvalExt {
 public:
  KR_CLASS_NAME(tKrFiscalStreamEvalWriteJnlView)

  void OnEntryHeader(const tFiscalEntryHeaderRec& header) override;

 protected:
  tKrFiscalStreamEvalWriteJnlView(tKrFiscalDataDestAscii& destination, tKrFiscalStreamPicker* picker, const tJournalTexts& texts,
                                  const platform::tRegionalSettings& regional, std::unique_ptr<tKrFiscalStreamEval> next)
      : tKrFiscalStreamEvalExt(picker, regional, std::move(next)), destination_(destination), texts_(texts) {}

 private:
  tKrFiscalDataDestAscii& destination_;
  const tJournalTexts& texts_;
  bool sectionOpen_ = false;
  tFiscalEntryHeaderRec lastEntryHeader_;
};

class tFinalNames;

// The journal view the conversion run creates: it owns the file, its destination and the picker.
// The view is written as "JournalView.txt.tmp" and gets its name with the folder's other files.
class tFiscalStreamEvalWriteJnlView : public tKrFiscalStreamEvalWriteJnlView {
 public:
  KR_CLASS_NAME(tFiscalStreamEvalWriteJnlView)

  static constexpr const char* kFileName = "JournalView.txt";

  // The texts, the regional settings and the final names are borrowed.
  tFiscalStreamEvalWriteJnlView(const std::string& outputFolder, const tJournalTexts& texts, const platform::tRegionalSettings& regional,
                                tFinalNames& names, std::unique_ptr<tKrFiscalStreamEval> next);
  ~tFiscalStreamEvalWriteJnlView() override;
  // The evaluation's own clean-up first (it may still write the last entry), then the picker,
  // the destination (which closes the file, raising its errors) and the file, which then waits
  // for its final name.
  void Finish() override;
  // The view's bytes go into Digest (borrowed) as they are written.
  void DigestInto(tSha256* digest);
  // The name the view is written under until it gets its own.
  const std::string& TemporaryName() const { return temporaryName_; }

 private:
  struct tOutput;
  tFiscalStreamEvalWriteJnlView(std::unique_ptr<tOutput> output, const tJournalTexts& texts, const platform::tRegionalSettings& regional,
                                tFinalNames& names, std::unique_ptr<tKrFiscalStreamEval> next);

  std::unique_ptr<tOutput> output_;
  tFinalNames& names_;
  std::string finalName_, temporaryName_;
};
