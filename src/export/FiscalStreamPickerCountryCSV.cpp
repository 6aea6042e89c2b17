// The country picker base.
#include "export/FiscalStreamPickerCountryCSV.h"

#include "evaluation/KrFiscalStreamEval.h"
#include "foundation/KrException.h"
#include "foundation/KrStr.h"
#include "evaluation/JournalTexts.h"

namespace {

constexpr char kSeparator = ';';
constexpr char kQuote = '"';

}  // namespace

const tFiscDocHeadRec tFiscalStreamPickerCountryCSV::kNoHead;

tFiscalStreamPickerCountryCSV::tFiscalStreamPickerCountryCSV(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCSVOptimized(std::move(next)),
      context_(context),
      exportTag_(context.ExportTag),
      longTime_(context.Run.Regional.LongTime, context.Run.Regional) {}

// Every table is closed, also after another one failed, so that the tables closed whole keep
// their names; the first failure is raised.
void tFiscalStreamPickerCountryCSV::Finish() {
  if (finished_) return;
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
  if (DocType().DocType == 3 && IsNullDateTime(registrationStart_)) registrationStart_ = head.DateTime;
}

void tFiscalStreamPickerCountryCSV::BlockEnd() {
  previousBlock_ = BlockInfo();
  registrationStart_ = 0;
  tFiscalStreamPickerCSVOptimized::BlockEnd();
}

void tFiscalStreamPickerCountryCSV::PickEntryHeader(const tFiscalEntryHeaderRec& header) {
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

std::unique_ptr<tExportTable> tFiscalStreamPickerCountryCSV::OpenTable(const std::string& fileName, std::span<const tTableColumn> columns) {
  auto file = std::make_unique<tFileHdlCSV>(context_.Folder + fileName, kSeparator, false, context_.TableDefs.Digests(),
                                            &context_.TableDefs.Names());
  tables_.push_back(file.get());
  file->OnNamed(context_.TableDefs.OnNamed());
  if (context_.Run.Switches.ColumnHeaders) {
    const std::vector<tCsvColumn> present = ColumnsIn(columns, Country().Country);
    for (std::size_t i = 0; i < present.size(); ++i) file->AddField(present[i].Name, static_cast<int>(i) + 1);
    file->EndHeaderRow(static_cast<int>(present.size()));
  }
  return std::make_unique<tExportTable>(std::move(file), columns, Country().Country);
}

void tFiscalStreamPickerCountryCSV::DefineTable(const tExportTable& table) const {
  if (table.File().DataWritten()) context_.TableDefs.Write(table.File().FileName(), ColumnsIn(table.Columns(), Country().Country));
}

void tFiscalStreamPickerCountryCSV::WriteRow(tExportTable& table, std::span<const tCell> row) {
  tRowText& text = table.Row();
  text.Begin(table.Layout().size());
  for (const tExportTable::tColumn& column : table.Layout()) {
    const tCell& cell = row[column.Value];
    if (cell.Value.index() != 0) PutCell(text, cell.Format == eFmt::None ? column.Format : cell.Format, cell.Value);
    text.EndCell(kSeparator);
  }
  table.File().WriteRow(text.End());
  table.File().SetDataWritten();
}

void tFiscalStreamPickerCountryCSV::PutCell(tRowText& text, eFmt format, const tCellValue& value) {
  switch (format) {
    case eFmt::Digits: return text.PutFixed([&](char* p) { return WriteBcdFixText(p, std::get<tKrBcdFix>(value)); });
    case eFmt::Number: return text.PutFixed([&](char* p) { return WriteNumber(p, std::get<tKrBcdFix>(value)); });
    case eFmt::Amount: return text.PutFixed([&](char* p) { return WriteAmount(p, std::get<tKrBcd>(value), Regional()); });
    case eFmt::Int: return text.PutFixed([&](char* p) { return WriteNonZeroInt(p, std::get<std::int32_t>(value)); });
    case eFmt::PlainInt: return text.PutFixed([&](char* p) { return WriteInt(p, std::get<std::int32_t>(value)); });
    case eFmt::Quoted: {
      const std::string_view quoted = std::get<std::string_view>(value);
      return text.Put(QuotedRoom(quoted), [&](char* p) { return WriteQuoted(p, quoted, kQuote); });
    }
    case eFmt::Text: return text.PutText(std::get<std::string_view>(value));
    case eFmt::General:
      cellText_.clear();
      AppendAmountGeneral(cellText_, std::get<tKrBcd>(value), 2, Regional());
      return text.PutText(cellText_);
    case eFmt::Date: return text.PutText(DateText(std::get<tKrDateTime>(value)));
    case eFmt::Time: return text.Put(longTime_.Room(), [&](char* p) { return WriteTime(p, std::get<tKrDateTime>(value), longTime_); });
    case eFmt::None: return;
  }
}

// The country's date forms show the day alone, so the text of the last day is reused.
std::string_view tFiscalStreamPickerCountryCSV::DateText(tKrDateTime value) {
  if (HasNoDate(value)) return {};
  const std::int64_t day = DayNumber(value);
  if (day != shownDay_) {
    shownDate_ = DateToText(value, Country().DateFormat, false, Regional());
    shownDay_ = day;
  }
  return shownDate_;
}

eDocumentClass tFiscalStreamPickerCountryCSV::DocumentClass() const {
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
  return previous.ID != 0 && block.ID == NextInt32(previous.ID) && previous.SerNr != 0 && previous.SerNr == block.SerNr &&
         !BcdFixIsZero(previous.EcrNr) && previous.EcrNr == block.EcrNr;
}

std::string_view tFiscalStreamPickerCountryCSV::SourceText() const { return tKrFiscalStreamEval::SourceName(DocType()); }
