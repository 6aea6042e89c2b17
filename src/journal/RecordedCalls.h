// Writer calls kept to be made again later, in the same order: the calls and their plain values
// as bytes, the values that own memory beside them. The reader's thread hands its calls over in
// such records (the relay), and an ASCII internal block waits in one until it was read whole.
// Adding a writer call means adding it here, once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "journal/FiscalDataSource.h"
#include "journal/KrTillFiscalStreamWriter.h"

// The kinds of recorded calls (their values live in RecordedCalls.cpp alone).
enum class eRecordedCall : std::uint8_t;

// The storage of recorded calls.
struct tCallStore {
  std::string Bytes;  // its size is the room; Used bytes of it hold calls
  std::size_t Used = 0;
  std::size_t Calls = 0;
  std::vector<std::unique_ptr<tKrTillData>> Items;
  std::vector<tFiscalFileHeaderRec> FileHeaders;
  std::vector<tFiscalStreamHeaderRec> StreamHeaders;
  std::vector<tFiscalBlockInfoRec> BlockInfos;
  std::vector<std::string> Texts;

  void Clear();
};

class tRecordedCalls : public tKrTillFiscalStreamWriter {
 public:
  KR_CLASS_NAME(tRecordedCalls)

  // At most MaxCalls calls are kept; beyond them calls are dropped and the record is incomplete.
  explicit tRecordedCalls(std::size_t maxCalls = std::numeric_limits<std::size_t>::max()) : maxCalls_(maxCalls) {}

  void WriteField(std::int32_t fieldNo, const tKrTillData& item) override;
  void WriteIntField(std::int32_t fieldNo, std::int32_t value) override;
  void WriteBcdField(std::int32_t fieldNo, const tKrBcd& value) override;
  void WriteBcdFixField(std::int32_t fieldNo, const tKrBcdFix& value) override;
  void WriteTextField(std::int32_t fieldNo, std::string_view text) override;
  void WriteTimeField(std::int32_t fieldNo, std::int32_t storedValue) override;
  void SetFilePos(std::int64_t pos) override;
  void WriteFileHeader(const tFiscalFileHeaderRec& header) override;
  void WriteStreamHeader(const tFiscalStreamHeaderRec& header) override;
  void WriteVersion(std::int32_t kind, std::int32_t value) override;
  void WriteBlockInfo(const tFiscalBlockInfoRec& info) override;
  void WriteEntryHeader(const tFiscalEntryHeaderRec& header) override;
  void WriteEndOfEntry() override;
  void WriteLink(std::int32_t distance) override;
  void WriteCommand(std::int32_t code, std::int32_t level) override;
  // A progress report, made again in its place among the calls.
  void RecordProgress(const std::string& text);

  // False once a call came beyond MaxCalls: the calls kept are then not all.
  bool Complete() const { return complete_; }
  // Makes every call kept on Writer in their order and empties the record, also when Writer
  // fails. Another record takes the calls over whole.
  void PlayTo(tKrTillFiscalStreamWriter& writer);
  // Drops the calls kept; the record is complete again.
  void Clear();

  // Makes the calls of Store on Target in their order; Progress receives the progress reports
  // and Line follows the input line each call came from, so that a failure can name it.
  static void Play(tCallStore& store, tKrTillFiscalStreamWriter& target, const tProgressCallback& progress, std::int64_t& line);

 protected:
  // Where the next calls go (the record's own store unless the relay gives it one); the store
  // left is brought up to date first.
  void Direct(tCallStore* store);
  // The input line is read from Line at each call and kept with the calls (none: no lines).
  void FollowLine(const std::int64_t* line) { readerLine_ = line; }
  // StoreFull is called when a call begins (or calls are taken over) and the store holds at least
  // FullAt bytes of calls: the relay hands it over then. StoreNeeded is called when a call begins
  // with no store: the relay gives one.
  void SetFullAt(std::size_t bytes) {
    Sync();
    fullAt_ = bytes;
    Aim();
  }
  virtual void StoreFull() {}
  virtual void StoreNeeded() {}

 private:
  using eCall = eRecordedCall;
  char* Begin(eCall call);
  // Begin when the short way is closed: hands a full store over, gets one, makes room; null when
  // the call is dropped.
  char* BeginSlowly(eCall call);
  // Puts the call's kind at the cursor, which has room for the call.
  char* PutKind(eCall call);
  void End(char* at);
  // Brings the store's count of bytes and calls up to date with the cursor.
  void Sync();
  // Sets the cursor at the end of the store's calls and the limit of the short way.
  void Aim();
  template <typename... tValues>
  void Record(eCall call, const tValues&... values);
  template <typename T>
  void RecordIn(eCall call, std::vector<T> tCallStore::*list, const T& value);
  void Reserve(std::size_t count);
  // Marks the line the next call comes from, at At; Next tells whether it is the line after the
  // last one (then the call's kind carries the mark). Answers where the call goes.
  char* MarkLine(char* at, bool& next);
  // Adds the calls of Other to these, as made on the current line, and empties Other.
  void Take(tCallStore& other);

  tCallStore own_;
  tCallStore* store_ = &own_;
  // The calls are written at the cursor, which the short way moves while it stays below the
  // limit: a call's room is left, the hand-over mark and the call limit come before it. Only Sync
  // writes the store's own counts.
  char* at_ = nullptr;
  char* limit_ = nullptr;
  std::size_t calls_ = 0;  // calls written since the last Sync
  std::size_t maxCalls_;
  std::size_t fullAt_ = std::numeric_limits<std::size_t>::max();
  bool complete_ = true;
  const std::int64_t* readerLine_ = nullptr;
  std::int64_t lineNumber_ = 0;  // the line of the last call recorded
};
