// The country picker base.
#include "export/FiscalStreamPickerCountryCSV.h"

#include <cstring>

#include "evaluation/KrFiscalStreamEval.h"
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

void tFiscalStreamPickerCountryCSV::Finish() {
  if (finished_) return;
  finished_ = true;
  WriteDefinitions();
  tFiscalStreamPickerCSVOptimized::Finish();
  CloseFiles();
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

void tFiscalStreamPickerCountryCSV::EntryEnd() {
  head_ = &kNoHead;
  skipDocument_ = false;
  for (tFileHdlCSV* table : tables_) table->EndEntry();
  tFiscalStreamPickerCSVOptimized::EntryEnd();
}

void tFiscalStreamPickerCountryCSV::AbandonEntry() {
  head_ = &kNoHead;
  skipDocument_ = false;
  for (tFileHdlCSV* table : tables_) table->DropEntry();
  tFiscalStreamPickerCSVOptimized::AbandonEntry();
}

std::unique_ptr<tFileHdlCSV> tFiscalStreamPickerCountryCSV::OpenTable(const std::string& fileName, std::span<const tTableColumn> columns) {
  auto file = std::make_unique<tFileHdlCSV>(context_.Folder + fileName, kSeparator, false, context_.TableDefs.Digests());
  tables_.push_back(file.get());
  file->OnNamed([&definitions = context_.TableDefs](const tFileHdlCSV& named) { definitions.Named(named); });
  if (context_.Run.Switches.ColumnHeaders) {
    const std::vector<tCsvColumn> present = ColumnsIn(columns, Country().Country);
    for (std::size_t i = 0; i < present.size(); ++i) file->AddField(present[i].Name, static_cast<int>(i) + 1);
    file->EndRow(static_cast<int>(present.size()));
  }
  return file;
}

void tFiscalStreamPickerCountryCSV::DefineTable(const tFileHdlCSV& file, std::span<const tTableColumn> columns) const {
  if (file.DataWritten()) context_.TableDefs.Write(file.FileName(), ColumnsIn(columns, Country().Country));
}

void tFiscalStreamPickerCountryCSV::WriteRow(tFileHdlCSV& file, std::span<const tTableColumn> columns, std::span<const tCell> row) const {
  // The layout as a span of its own: the text written through char pointers could otherwise be
  // the vector, which would be read anew for every cell.
  const std::span<const tPresentColumn> layout = Layout(columns);
  rowText_.Clear();
  // Room for every cell of the row at its fixed size; a longer text makes room for all of them again.
  const std::size_t room = layout.size() * kFixedCellRoom;
  char* p = rowText_.Room(room);
  for (const tPresentColumn& column : layout) {
    const tCell& cell = row[column.Value];
    if (cell.Value.index() != 0) p = PutCell(p, cell.Format == eFmt::None ? column.Format : cell.Format, cell.Value, room);
    *p++ = kSeparator;
  }
  rowText_.Commit(p);
  const std::string_view text = rowText_.View();
  file.WriteRow(text.substr(0, text.empty() ? 0 : text.size() - 1));  // without the last separator
  file.SetDataWritten();
}

const std::vector<tFiscalStreamPickerCountryCSV::tPresentColumn>& tFiscalStreamPickerCountryCSV::Layout(
    std::span<const tTableColumn> columns) const {
  for (const auto& [table, layout] : layouts_) {
    if (table == columns.data()) return layout;
  }
  std::vector<tPresentColumn> layout;
  for (const tTableColumn& column : columns) {
    const eFmt format = column.In(Country().Country);
    if (format != eFmt::None) layout.push_back({static_cast<std::size_t>(column.Value), format});
  }
  return layouts_.emplace_back(columns.data(), std::move(layout)).second;
}

char* tFiscalStreamPickerCountryCSV::PutCell(char* p, eFmt format, const tCellValue& value, std::size_t room) const {
  switch (format) {
    case eFmt::Digits: return WriteBcdFixText(p, std::get<tKrBcdFix>(value));
    case eFmt::Number: return WriteNumber(p, std::get<tKrBcdFix>(value));
    case eFmt::Amount: return WriteAmount(p, std::get<tKrBcd>(value), Regional());
    case eFmt::Int: return WriteNonZeroInt(p, std::get<std::int32_t>(value));
    case eFmt::PlainInt: return WriteInt(p, std::get<std::int32_t>(value));
    case eFmt::Quoted: {
      const std::string_view text = std::get<std::string_view>(value);
      return WriteQuoted(MakeRoom(p, QuotedRoom(text) + room), text, kQuote);
    }
    case eFmt::Text: return PutText(p, std::get<std::string_view>(value), room);
    case eFmt::General: AppendAmountGeneral(cellText_, std::get<tKrBcd>(value), 2, Regional()); break;
    case eFmt::Date: return PutText(p, DateText(std::get<tKrDateTime>(value)), room);
    case eFmt::Time: return WriteTime(MakeRoom(p, longTime_.Room() + room), std::get<tKrDateTime>(value), longTime_);
    case eFmt::None: return p;
  }
  p = PutText(p, cellText_, room);
  cellText_.clear();
  return p;
}

char* tFiscalStreamPickerCountryCSV::MakeRoom(char* p, std::size_t size) const {
  rowText_.Commit(p);
  return rowText_.Room(size);
}

char* tFiscalStreamPickerCountryCSV::PutText(char* p, std::string_view text, std::size_t room) const {
  if (text.empty()) return p;  // the cell's fixed room is still there
  p = MakeRoom(p, text.size() + room);
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// The country's date forms show the day alone, so the text of the last day is reused.
std::string_view tFiscalStreamPickerCountryCSV::DateText(tKrDateTime value) const {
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
  if (!Log().Detailed()) return;  // detail lines only count in a detailed log
  Log().WriteMessage("=> " + DateTimeToText(Head().DateTime, 5, false, Regional()) + "  " + context_.Run.Texts.DocType(DocType()),
                     kLogDetail);
}

bool tFiscalStreamPickerCountryCSV::ContinuesPreviousBlock(const tFiscalBlockInfoRec& block) const {
  const tFiscalBlockInfoRec& previous = previousBlock_;
  return previous.ID != 0 && block.ID == NextInt32(previous.ID) && previous.SerNr != 0 && previous.SerNr == block.SerNr &&
         !BcdFixIsZero(previous.EcrNr) && previous.EcrNr == block.EcrNr;
}

std::string_view tFiscalStreamPickerCountryCSV::SourceText() const { return tKrFiscalStreamEval::SourceName(DocType()); }
