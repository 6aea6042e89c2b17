// The country picker base.
#include "export/FiscalStreamPickerCountryCSV.h"

#include "evaluation/KrFiscalStreamEval.h"
#include "foundation/KrException.h"
#include "foundation/KrStr.h"
#include "evaluation/JournalTexts.h"

// Carries what the table pickers share: the document state, the files and the handling of entries.
// Opening a file puts it into tables_, and through that list it is told of each entry's start, end
// or abandonment and is closed at last. Subclass overrides call the PickDocHead here first, since
// it sets the head they read, and the EntryEnd here last, since it takes that head away.
const tFiscDocHeadRec tFiscalStreamPickerCountryCSV::kNoHead;

tFiscalStreamPickerCountryCSV::tFiscalStreamPickerCountryCSV(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCSVOptimized(std::move(next)),
      context_(context),
      exportTag_(context.ExportTag),
      cell_(context.Run.Country, context.Run.Regional) {}

// Every table is closed, also after another one failed, so that the tables closed whole keep
// their names; the first failure is raised.
void tFiscalStreamPickerCountryCSV::Finish() {
  if (finished_) return;
  // Set before the steps run, so a finish that failed is not repeated by a second call.
  finished_ = true;
  tFirstFailure steps;
  steps.Run([this] { WriteDefinitions(); });
  steps.Run([this] { tFiscalStreamPickerCSVOptimized::Finish(); });
  for (tFileHdlCSV* table : tables_) steps.Run([table] { table->Finish(); });
  steps.Raise();
}

void tFiscalStreamPickerCountryCSV::PickDocHead(const tFiscDocHeadRec& head) {
  tFiscalStreamPickerCSVOptimized::PickDocHead(head);
  head_ = &head;
  registrationStart_ = BlockInfo().RegStartDT;
  // The block's own start wins. The date of a type 3 document stands in only until the next head,
  // which reads the block's value again.
  if (DocType().DocType == 3 && IsNullDateTime(registrationStart_)) registrationStart_ = head.DateTime;
}

void tFiscalStreamPickerCountryCSV::BlockEnd() {
  // A copy, kept for comparison with the block that comes next.
  previousBlock_ = BlockInfo();
  registrationStart_ = 0;
  tFiscalStreamPickerCSVOptimized::BlockEnd();
}

void tFiscalStreamPickerCountryCSV::PickEntryHeader(const tFiscalEntryHeaderRec& header) {
  // The start is marked before the header travels on, so that rows written from here on can be
  // taken back.
  for (tFileHdlCSV* table : tables_) table->BeginEntry();
  tFiscalStreamPickerCSVOptimized::PickEntryHeader(header);
}

// The tables let go of the entry's start only once every later picker ended the entry too: a
// picker that fails to write its rows leaves the whole entry to be taken out of every table.
void tFiscalStreamPickerCountryCSV::EntryEnd() {
  head_ = &kNoHead;
  skipDocument_ = false;
  tFiscalStreamPickerCSVOptimized::EntryEnd();
  for (tFileHdlCSV* table : tables_) table->EndEntry();
}

void tFiscalStreamPickerCountryCSV::AbandonEntry() {
  head_ = &kNoHead;
  skipDocument_ = false;
  for (tFileHdlCSV* table : tables_) table->DropEntry();
  tFiscalStreamPickerCSVOptimized::AbandonEntry();
}

std::unique_ptr<tFileHdlCSV> tFiscalStreamPickerCountryCSV::OpenFile(const std::string& fileName) {
  auto file = std::make_unique<tFileHdlCSV>(context_.Folder + fileName, tCell::kSeparator, false, context_.TableDefs.Digests(),
                                            &context_.TableDefs.Names());
  // The list only borrows the file; the caller owns it and must keep it alive until Finish has
  // closed it.
  tables_.push_back(file.get());
  file->OnNamed(context_.TableDefs.OnNamed());
  return file;
}

void tFiscalStreamPickerCountryCSV::WriteHeaderRow(tFileHdlCSV& file, std::span<const tCsvColumn> columns) {
  // Fields are numbered from 1, so columns[0] becomes field 1.
  for (std::size_t i = 0; i < columns.size(); ++i) file.AddField(columns[i].Name, static_cast<int>(i) + 1);
  file.EndHeaderRow(static_cast<int>(columns.size()));
}

void tFiscalStreamPickerCountryCSV::DefineTable(const tFileHdlCSV& file, std::span<const tCsvColumn> columns) const {
  // A table without data rows gets no definition, although its file was created.
  if (file.DataWritten()) context_.TableDefs.Write(file.FileName(), columns);
}

eDocumentClass tFiscalStreamPickerCountryCSV::DocumentClass() const {
  // The result indexes the file arrays and, added to kTransactKey, selects the running key. Any
  // type not listed falls into kClassTransact, reports and events too, so callers rule those out
  // through skipDocument_ first.
  switch (DocType().DocType) {
    case 6:
    case 7: return kClassBookMem;
    case 11:
    case 12:
    case 19: return kClassMiscTrans;
    default: return kClassTransact;
  }
}

void tFiscalStreamPickerCountryCSV::LogDocument() const {
  if (!context_.Run.Switches.DetailedLog) return;  // detail lines belong to the detailed log (/L)
  Log().WriteMessage("=> " + DateTimeToText(Head().DateTime, 5, false, Regional()) + "  " + context_.Run.Texts.DocType(DocType()),
                     kLogDetail);
}

bool tFiscalStreamPickerCountryCSV::ContinuesPreviousBlock(const tFiscalBlockInfoRec& block) const {
  const tFiscalBlockInfoRec& previous = previousBlock_;
  // Block 8 continues block 7 only if SerNr and EcrNr are also equal. A zero ID, SerNr or EcrNr in
  // the previous block counts as a break, so two unknown registers are never taken for the same
  // one.
  return previous.ID != 0 && block.ID == NextInt32(previous.ID) && previous.SerNr != 0 && previous.SerNr == block.SerNr &&
         !BcdFixIsZero(previous.EcrNr) && previous.EcrNr == block.EcrNr;
}

std::string_view tFiscalStreamPickerCountryCSV::SourceText() const { return tKrFiscalStreamEval::SourceName(DocType()); }
