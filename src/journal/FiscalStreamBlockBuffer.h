// A writer that keeps the calls of one block so that they can be delivered once the whole block
// has been read without a fault: the block is read once instead of a trial reading followed by
// the real one. A block of more calls than the buffer holds is only checked; the caller then
// reads it again into its writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "journal/KrTillFiscalStreamWriter.h"

class tFiscalStreamBlockBuffer : public tKrTillFiscalStreamWriter {
 public:
  KR_CLASS_NAME(tFiscalStreamBlockBuffer)

  explicit tFiscalStreamBlockBuffer(std::size_t maxCalls) : maxCalls_(maxCalls) {}

  void WriteField(std::int32_t fieldNo, std::unique_ptr<tKrTillData> item) override;
  void WriteFileHeader(const tFiscalFileHeaderRec& header) override;
  void WriteStreamHeader(const tFiscalStreamHeaderRec& header) override;
  void WriteVersion(std::int32_t kind, std::int32_t value) override;
  void WriteBlockInfo(const tFiscalBlockInfoRec& info) override;
  void WriteEntryHeader(const tFiscalEntryHeaderRec& header) override;
  void WriteEndOfEntry() override;
  void WriteLink(std::int32_t distance) override;
  void WriteCommand(std::int32_t code, std::int32_t level) override;

  // False once a call came beyond the buffer's size: the calls kept are then not the whole block.
  bool Complete() const { return complete_; }
  // Hands every call kept to Writer in their order and empties the buffer, also when Writer fails.
  void PlayTo(tKrTillFiscalStreamWriter& writer);
  // Drops the calls kept; the buffer is complete again.
  void Clear();

 private:
  enum class eCall : std::uint8_t {
    Field, FileHeader, StreamHeader, Version, BlockInfo, EntryHeader, EndOfEntry, Link, Command
  };
  struct tCall {
    eCall Kind;
    std::int32_t A = 0;
    std::int32_t B = 0;
  };

  // Room for one more call; false (and incomplete from now on) when the buffer is full.
  bool Keep(eCall kind, std::int32_t a = 0, std::int32_t b = 0);

  std::size_t maxCalls_;
  bool complete_ = true;
  std::vector<tCall> calls_;
  std::vector<std::unique_ptr<tKrTillData>> items_;
  std::vector<tFiscalFileHeaderRec> fileHeaders_;
  std::vector<tFiscalStreamHeaderRec> streamHeaders_;
  std::vector<tFiscalBlockInfoRec> blockInfos_;
  std::vector<tFiscalEntryHeaderRec> entryHeaders_;
};
