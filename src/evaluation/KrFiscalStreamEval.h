// The evaluation core: gives the flat journal notifications their tree shape (the identifier path
// of the open levels), derives document types, keeps block and entry state, closes levels,
// entries and blocks in a fixed order, and passes every notification to the next evaluation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "evaluation/FiscalRecords.h"
#include "items/KrTillData.h"
#include "items/KrTillDataNumbers.h"
#include "journal/KrTillFiscalStreamWriter.h"

class tKrFiscalStreamEval : public tKrClass {
 public:
  KR_CLASS_NAME(tKrFiscalStreamEval)
  static constexpr std::int32_t kMaxLevel = 32;

  explicit tKrFiscalStreamEval(std::unique_ptr<tKrFiscalStreamEval> next = nullptr);
  ~tKrFiscalStreamEval() override;
  tKrFiscalStreamEval(const tKrFiscalStreamEval&) = delete;
  tKrFiscalStreamEval& operator=(const tKrFiscalStreamEval&) = delete;

  // The end of the evaluation's life, called once by its owner before it is destroyed: closes the
  // block, then ends the next evaluation and frees it. Subclasses add their own closing work.
  virtual void Finish();

  // A field the readers do not know; not forwarded.
  virtual void OnUnhandled(std::int32_t fieldNo, const tKrTillData& item);
  virtual void CloseBlock();
  virtual void FlushRecords() {}
  virtual void FinishEntry();
  // The run ends inside the open entry (it failed, was interrupted or the input ended there):
  // the entry is dropped without handing anything of it over, along the whole chain.
  virtual void AbandonEntry();
  virtual void CloseLevel(std::int32_t level, std::int32_t code, bool final);
  virtual void OnText(const std::string& text);
  virtual void OnFileHeader(const tFiscalFileHeaderRec& header);
  virtual void OnVersion(std::int32_t kind, std::int32_t value);
  virtual void OnBlockInfo(const tFiscalBlockInfoRec& info);
  virtual void OnEntryHeader(const tFiscalEntryHeaderRec& header);
  virtual void OnEndOfEntry();
  virtual void OnLink(std::int32_t pos);
  // Levels outside 0..32 have no place in the path: such a command changes nothing here and is
  // only passed on.
  virtual void OnCommand(std::int32_t code, std::int32_t level);
  // The item is borrowed for the call.
  virtual void OnField(std::int32_t fieldNo, const tKrTillData& item);
  // Whether this evaluation, or one after it, reads the commands and fields inside entries: the
  // evaluation before it passes them on only then.
  virtual bool ReadsEntryContent() const { return true; }

  // Path[level] for 1..32, else -1.
  std::int32_t PathAt(std::int32_t level) const;
  std::int32_t Depth() const { return depth_; }
  // Level 0 also clears the entry header and document type and returns to depth 0; the path
  // below Level is cleared.
  void ResetEntry(std::int32_t level);
  static std::string_view SourceName(const tFiscDocTypeRec& docType);

  bool BlockOpen() const { return blockOpen_; }
  const tFiscalBlockInfoRec& BlockInfo() const { return blockInfo_; }
  const tFiscalEntryHeaderRec& EntryHeader() const { return entryHeader_; }
  const tFiscDocTypeRec& DocType() const { return docType_; }
  tKrFiscalStreamEval* Next() const { return next_.get(); }

  // Field readers: each stores the item's value in the member that Path[level] selects and
  // reports any other number through OnUnhandled.
  void ReadIdName(tFiscIdNameRec& record, std::int32_t level, const tKrTillData& item);
  void ReadNumName(tFiscNumNameRec& record, std::int32_t level, const tKrTillData& item);
  void ReadCurrency(tFiscCurrencyRec& record, std::int32_t level, const tKrTillData& item);
  // Sub-field 2 fills First, sub-field 1 Second.
  void ReadAmountPair(tKrBcd& first, tKrBcd& second, std::int32_t level, const tKrTillData& item);
  void ReadCounterValue(tFiscCounterValRec& record, std::int32_t level, const tKrTillData& item);
  void ReadAmountTriple(tKrBcd& value1, tKrBcd& value2, tKrBcd& value3, std::int32_t level, const tKrTillData& item);
  // A field of record kind 1 of a report, transaction or event document; the settings shape the
  // text of the fiscal control data.
  void ReadDocHead(tFiscDocHeadRec& record, const tKrTillData& item, const platform::tRegionalSettings& rs);

 private:
  void ReadDocumentHead(tFiscDocHeadRec& record, const tKrTillData& item, const platform::tRegionalSettings& rs);
  void ReadEventHead(tFiscDocHeadRec& record, const tKrTillData& item);
  void ReadControlData(tFiscDocHeadRec& record, const tKrTillData& item, const platform::tRegionalSettings& rs);

  std::unique_ptr<tKrFiscalStreamEval> next_;
  tKrFiscalStreamEval* contentReader_;  // the next evaluation when it reads commands and fields
  bool finished_ = false;
  bool blockOpen_ = false;
  tFiscalBlockInfoRec blockInfo_;
  tFiscalEntryHeaderRec entryHeader_;
  tFiscDocTypeRec docType_;
  bool entryFinished_ = false;
  std::int32_t depth_ = 0;
  std::array<std::int32_t, kMaxLevel + 1> path_{};  // path_[1..32]
  std::int32_t pathTop_ = 0;                        // the path is 0 above this level
};

// Ends and frees an evaluation chain from its head.
void FreeEvaluationChain(std::unique_ptr<tKrFiscalStreamEval>& head);

// Item values as the readers store them: texts cut to a member's length (put into the member, which
// keeps its room), flags true for 1. The first value of the usual number items is taken from the
// item itself, any other through GetInt, GetBcd and GetBcdFix.
void AssignItemText(std::string& to, const tKrTillData& item, std::size_t maxLength);
inline std::int32_t ItemInt(const tKrTillData& item) {
  return item.TypeCode() == kTypeInt ? static_cast<const tKrTillDataInt&>(item).Value() : item.GetInt(1);
}
inline tKrBcd ItemBcd(const tKrTillData& item) {
  return item.TypeCode() == kTypeBcd ? static_cast<const tKrTillDataBcd&>(item).Value() : item.GetBcd(1);
}
inline tKrBcdFix ItemBcdFix(const tKrTillData& item) {
  return item.TypeCode() == kTypeBcdFix ? static_cast<const tKrTillDataBcdFix&>(item).Value() : item.GetBcdFix(1);
}
inline bool ItemFlag(const tKrTillData& item) { return ItemInt(item) == 1; }
