// The base of every table picker of a country export: the document state the tables share (the
// current head, the previous block, the registration start), the running keys, the export tag,
// the document log line, the block continuity test and the writing of rows by column tables.
#pragma once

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
  template <typename tSource>
  std::unique_ptr<tExportTable<tSource>> OpenTable(const std::string& fileName, std::span<const tColumnOf<tSource>> columns) {
    auto table = std::make_unique<tExportTable<tSource>>(OpenFile(fileName), columns, Country().Country);
    if (context_.Run.Switches.ColumnHeaders) WriteHeaderRow(table->File(), table->Columns());
    return table;
  }
  template <typename tSource>
  void DefineTable(const tExportTable<tSource>& table) const {
    DefineTable(table.File(), table.Columns());
  }
  // Writes one data row, taken from Row.
  template <typename tSource>
  void WriteRow(tExportTable<tSource>& table, const tSource& row) {
    table.Write(row, cell_);
  }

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
  std::unique_ptr<tFileHdlCSV> OpenFile(const std::string& fileName);
  static void WriteHeaderRow(tFileHdlCSV& file, std::span<const tCsvColumn> columns);
  void DefineTable(const tFileHdlCSV& file, std::span<const tCsvColumn> columns) const;

  tTableContext context_;
  std::vector<tFileHdlCSV*> tables_;  // the subclass's, opened by OpenTable
  std::string exportTag_;
  tCell cell_;
  bool finished_ = false;
  tFiscalBlockInfoRec previousBlock_;
  static const tFiscDocHeadRec kNoHead;
  const tFiscDocHeadRec* head_ = &kNoHead;  // the evaluation's, valid until the entry ends
  tKrDateTime registrationStart_ = 0;
};
