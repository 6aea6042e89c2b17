// The journal view evaluation.
#include "output/KrFiscalStreamEvalWriteJnlView.h"

#include "foundation/KrException.h"
#include "foundation/KrFileUtil.h"
#include "evaluation/JournalTexts.h"
#include "output/FinalNames.h"

// Writes the journal view as one step in a chain of evaluations. The base class puts a heading
// before the entries whenever the journal type changes and leaves the entries themselves to the
// picker. The derived class holds file, destination and picker together in tOutput, which has to
// exist before the base is constructed, because the base takes a reference and a pointer into it.
// Finish takes them apart in the opposite order and then registers the final name.
void tKrFiscalStreamEvalWriteJnlView::OnEntryHeader(const tFiscalEntryHeaderRec& header) {
  if (header.Type != lastEntryHeader_.Type) {
    if (sectionOpen_) destination_.WriteLine("");
    destination_.WriteLine(texts_.JournalType(header.Type, true));
    destination_.WriteLine("");
    destination_.WriteLine("");
    sectionOpen_ = true;
  }
  lastEntryHeader_ = header;
  tKrFiscalStreamEvalExt::OnEntryHeader(header);
}

// The file, its destination and the picker, created before the evaluation that uses them.
struct tFiscalStreamEvalWriteJnlView::tOutput {
  tOutput(const std::string& fileName, const tJournalTexts& texts, const platform::tRegionalSettings& regional)
      : File(std::make_unique<tKrTextFileDos>(tKrTextFileDos::kModeCreateNew, fileName)),
        Destination(std::make_unique<tKrFiscalDataDestTextFile>(File.get())),
        Picker(std::make_unique<tFiscalStreamPickerJnlView>(*Destination, texts, regional)) {}
  // The order of the members matters: Destination is built on File's pointer and Picker on
  // Destination, so they are created downwards and destroyed upwards.
  std::unique_ptr<tKrTextFileDos> File;
  std::unique_ptr<tKrFiscalDataDestTextFile> Destination;
  std::unique_ptr<tKrFiscalStreamPicker> Picker;
};

tFiscalStreamEvalWriteJnlView::tFiscalStreamEvalWriteJnlView(const std::string& outputFolder, const tJournalTexts& texts,
                                                             const platform::tRegionalSettings& regional, tFinalNames& names,
                                                             std::unique_ptr<tKrFiscalStreamEval> next)
    : tFiscalStreamEvalWriteJnlView(std::make_unique<tOutput>(WithBackslash(outputFolder) + kFileName + ".tmp", texts, regional), texts,
                                    regional, names, std::move(next)) {
  finalName_ = WithBackslash(outputFolder) + kFileName;
  temporaryName_ = finalName_ + ".tmp";
}

// Bases are initialized before members, so the base reads from output before output_ takes it
// over.
tFiscalStreamEvalWriteJnlView::tFiscalStreamEvalWriteJnlView(std::unique_ptr<tOutput> output, const tJournalTexts& texts,
                                                             const platform::tRegionalSettings& regional, tFinalNames& names,
                                                             std::unique_ptr<tKrFiscalStreamEval> next)
    : tKrFiscalStreamEvalWriteJnlView(*output->Destination, output->Picker.get(), texts, regional, std::move(next)),
      output_(std::move(output)),
      names_(names) {}

// Defined here because deleting output_ needs the complete tOutput.
tFiscalStreamEvalWriteJnlView::~tFiscalStreamEvalWriteJnlView() = default;

void tFiscalStreamEvalWriteJnlView::DigestInto(tSha256* digest) { output_->File->DigestInto(digest); }

// The view is closed also when the evaluations after it failed to finish: closed whole, it keeps
// its name like the tables. The first failure is raised.
void tFiscalStreamEvalWriteJnlView::Finish() {
  if (!output_->Destination) return;
  tFirstFailure steps;
  steps.Run([this] { tKrFiscalStreamEvalWriteJnlView::Finish(); });
  // The evaluation lets go of the picker before the chain is freed, and the picker goes before the
  // destination it writes to.
  SetPicker(nullptr);
  FreePickerChain(output_->Picker);
  // An error raised here leaves at once, so the view is not registered and keeps its temporary
  // name.
  output_->Destination->Close();
  output_->Destination.reset();
  output_->File.reset();
  names_.Add(temporaryName_, finalName_);
  steps.Raise();
}
