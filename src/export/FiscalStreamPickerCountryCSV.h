// The base of every table picker of a country export: the document state the tables share (the
// current head, the previous block, the registration start), the running keys, the export tag,
// the document log line, the block continuity test and the writing of rows by column tables.
#pragma once

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/RunContext.h"
#include "export/DocumentKeyHandler.h"
#include "export/ExportTable.h"
#include "export/TableColumns.h"
#include "foundation/KrStr.h"
#include "output/FileHdlCSV.h"
#include "output/FiscalStreamPickerCSVOptimized.h"
#include "output/Log.h"

// What every table picker of an export is built with: the run's context and the pieces of the
// export the pickers share.
struct tTableContext {
  const tRunContext& Run;  // the country's traits, the regional settings the cells are written in, the texts, /CH
  std::string Folder;      // the export folder, with its separator
  tLog& Log;
  tDocumentKeyHandler& Keys;
  tTableDefFile& TableDefs;
  std::string ExportTag;  // the EXP_VERSION column: the program's short title and the export version
};

// The three document classes of transactions and their files.
enum eDocumentClass : int { kClassTransact = 0, kClassBookMem = 1, kClassMiscTrans = 2 };
inline constexpr const char* kClassFilePrefixes[] = {"Transact", "BookMem", "MiscTrans"};

class tFiscalStreamPickerCountryCSV : public tFiscalStreamPickerCSVOptimized {
 public:
  KR_CLASS_NAME(tFiscalStreamPickerCountryCSV)

  tFiscalStreamPickerCountryCSV(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next);

  // Describes the written tables, ends the pickers behind this one, then closes its own tables
  // (so the tables get their final names in the reverse order of the chain).
  void Finish() override;
  void PickDocHead(const tFiscDocHeadRec& head) override;
  void BlockEnd() override;
  void PickEntryHeader(const tFiscalEntryHeaderRec& header) override;
  void EntryEnd() override;
  void AbandonEntry() override;

 protected:
  virtual void WriteDefinitions() = 0;

  // A table of this picker: created at once, with its header row when column headers are on. It
  // follows the entries (its rows of an entry the run ends inside are taken back) and is listed
  // among the tables written once it has its final name.
  std::unique_ptr<tExportTable> OpenTable(const std::string& fileName, std::span<const tTableColumn> columns);
  void DefineTable(const tExportTable& table) const;
  // Writes one data row; Row holds the values of the table's value enumeration.
  void WriteRow(tExportTable& table, std::span<const tCell> row);

  // The current document's class among the transactions, and its running key.
  eDocumentClass DocumentClass() const;
  int ClassKeyKind() const { return static_cast<int>(kTransactKey) + static_cast<int>(DocumentClass()); }
  // "=> " + date and time + two blanks + the document type text, a detail line of the log.
  void LogDocument() const;
  // The new block follows the previous one of the same register without a gap.
  bool ContinuesPreviousBlock(const tFiscalBlockInfoRec& block) const;
  std::string_view SourceText() const;
  // The document's code as the journal gave it: source x 1000 + type number.
  std::int32_t DocumentCode() const { return DocType().Source * 1000 + DocType().TypeNo; }

  const tCountryTraits& Country() const { return context_.Run.Country; }
  const platform::tRegionalSettings& Regional() const { return context_.Run.Regional; }
  tDocumentKeyHandler& Keys() const { return context_.Keys; }
  tLog& Log() const { return context_.Log; }
  const std::string& ExportTag() const { return exportTag_; }
  // The current document's head; an empty one outside documents.
  const tFiscDocHeadRec& Head() const { return *head_; }
  const tFiscalBlockInfoRec& PreviousBlock() const { return previousBlock_; }
  tKrDateTime RegistrationStart() const { return registrationStart_; }

  bool skipDocument_ = false;

 private:
  // Writes the text of a row value (not an empty one) in a column format as a cell of Text.
  void PutCell(tRowText& text, eFmt format, const tCellValue& value);
  // The text of a date cell: the country's date form, empty without a date.
  std::string_view DateText(tKrDateTime value);

  tTableContext context_;
  std::vector<tFileHdlCSV*> tables_;  // the subclass's, opened by OpenTable
  std::string exportTag_;
  tDateTimePattern longTime_;  // the regional long time, read once
  bool finished_ = false;
  tFiscalBlockInfoRec previousBlock_;
  static const tFiscDocHeadRec kNoHead;
  const tFiscDocHeadRec* head_ = &kNoHead;  // the evaluation's, valid until the entry ends
  tKrDateTime registrationStart_ = 0;
  // The last date shown: rows of a day mostly show the same one. The mark of "none yet" is a day
  // no value can have (day -1 is 31.12.1979).
  static constexpr std::int64_t kNoDayShown = std::numeric_limits<std::int64_t>::min();
  std::int64_t shownDay_ = kNoDayShown;
  std::string shownDate_;
  std::string cellText_;  // the text of a cell in one of the rarer formats
};
