// The buffer of one block's writer calls.
#include "journal/FiscalStreamBlockBuffer.h"

// Records the writer calls of a block and later replays them, in the same order, into another
// writer. Every Write method first asks Keep to log the call; small arguments travel in the log
// entry itself, larger records go into a list for their kind. PlayTo walks the log and takes the
// next element of the matching list, so a record may be stored only when Keep returned true. Once
// the log is full, complete_ turns false and further calls are dropped until Clear.
bool tFiscalStreamBlockBuffer::Keep(eCall kind, std::int32_t a, std::int32_t b) {
  if (calls_.size() >= maxCalls_) complete_ = false;
  if (!complete_) return false;
  calls_.push_back({kind, a, b});
  return true;
}

void tFiscalStreamBlockBuffer::WriteField(std::int32_t fieldNo, std::unique_ptr<tKrTillData> item) {
  // When Keep refuses, the item is not stored and is destroyed as this method returns.
  if (Keep(eCall::Field, fieldNo)) items_.push_back(std::move(item));
}

void tFiscalStreamBlockBuffer::WriteFileHeader(const tFiscalFileHeaderRec& header) {
  if (Keep(eCall::FileHeader)) fileHeaders_.push_back(header);
}

void tFiscalStreamBlockBuffer::WriteStreamHeader(const tFiscalStreamHeaderRec& header) {
  if (Keep(eCall::StreamHeader)) streamHeaders_.push_back(header);
}

void tFiscalStreamBlockBuffer::WriteVersion(std::int32_t kind, std::int32_t value) {
  Keep(eCall::Version, kind, value);
}

void tFiscalStreamBlockBuffer::WriteBlockInfo(const tFiscalBlockInfoRec& info) {
  if (Keep(eCall::BlockInfo)) blockInfos_.push_back(info);
}

void tFiscalStreamBlockBuffer::WriteEntryHeader(const tFiscalEntryHeaderRec& header) {
  if (Keep(eCall::EntryHeader)) entryHeaders_.push_back(header);
}

void tFiscalStreamBlockBuffer::WriteEndOfEntry() { Keep(eCall::EndOfEntry); }

void tFiscalStreamBlockBuffer::WriteLink(std::int32_t distance) { Keep(eCall::Link, distance); }

void tFiscalStreamBlockBuffer::WriteCommand(std::int32_t code, std::int32_t level) {
  Keep(eCall::Command, code, level);
}

void tFiscalStreamBlockBuffer::PlayTo(tKrTillFiscalStreamWriter& writer) {
  // Clears the buffer on every way out, also when the writer throws midway: the items already
  // played have been moved from, so the log must not be played again.
  struct tEmptied {
    tFiscalStreamBlockBuffer& buffer;
    ~tEmptied() { buffer.Clear(); }
  } emptied{*this};
  // One cursor for each list; the log Field, Command, Field takes items_[0], then no record, then
  // items_[1].
  std::size_t item = 0, fileHeader = 0, streamHeader = 0, blockInfo = 0, entryHeader = 0;
  for (const tCall& call : calls_) {
    switch (call.Kind) {
      case eCall::Field: writer.WriteField(call.A, std::move(items_[item++])); break;
      case eCall::FileHeader: writer.WriteFileHeader(fileHeaders_[fileHeader++]); break;
      case eCall::StreamHeader: writer.WriteStreamHeader(streamHeaders_[streamHeader++]); break;
      case eCall::Version: writer.WriteVersion(call.A, call.B); break;
      case eCall::BlockInfo: writer.WriteBlockInfo(blockInfos_[blockInfo++]); break;
      case eCall::EntryHeader: writer.WriteEntryHeader(entryHeaders_[entryHeader++]); break;
      case eCall::EndOfEntry: writer.WriteEndOfEntry(); break;
      case eCall::Link: writer.WriteLink(call.A); break;
      case eCall::Command: writer.WriteCommand(call.A, call.B); break;
    }
  }
}

void tFiscalStreamBlockBuffer::Clear() {
  // Also ends the refusing state after an overflow: with maxCalls_ at 2, the third call is dropped
  // and so are those after it, until this line lets the next block be recorded.
  complete_ = true;
  calls_.clear();
  items_.clear();
  fileHeaders_.clear();
  streamHeaders_.clear();
  blockInfos_.clear();
  entryHeaders_.clear();
}
