// The writer chain: forwarding, freeing, the block-info writer and the equality of block infos.
#include "journal/KrTillFiscalStreamWriter.h"

#include <gtest/gtest.h>

#include "items/KrTillComStreamData.h"
#include "journal/RecordingWriter.h"

namespace {

// Sends a fixed run of calls whose field numbers and values differ, so a lost, swapped or altered
// call shows in the log. The log compared below follows this order; a change here must be made
// there too.
void Feed(tKrTillFiscalStreamWriter& writer) {
  tFiscalFileHeaderRec file;
  file.Key1 = 1;
  tFiscalStreamHeaderRec stream;
  stream.HdrValue8 = "ECR";
  tFiscalBlockInfoRec block;
  block.ID = 3;
  tFiscalEntryHeaderRec entry;
  entry.Type = 8;
  writer.WriteFileHeader(file);
  writer.WriteStreamHeader(stream);
  writer.WriteBlockInfo(block);
  writer.WriteEntryHeader(entry);
  writer.WriteVersion(1, 1);
  writer.SetFilePos(5);
  writer.WriteCommand(1002, 1);
  writer.WriteIntField(4, 42);
  writer.WriteTextField(5, "abc");
  writer.WriteBcdField(6, tKrBcd{});
  writer.WriteBcdFixField(7, TextToBcdFix("12"));
  // The 3600 seconds are logged as 01:00:00 on a zero date.
  AddTimeField(writer, 8, 3600);
  AddBinaryField(writer, 9, "\x01", 1);
  writer.WriteLink(-12);
  writer.WriteEndOfEntry();
}

TEST(KrTillFiscalStreamWriter, ChainForwardsEverything) {
  auto recorder = std::make_unique<testutil::tRecordingWriter>();
  // The log and the inner chain are noted before their owners are moved. Moving a unique_ptr
  // leaves the object where it is, so both stay valid as long as the outer chain lives.
  const std::string& log = recorder->Log;
  auto inner = std::make_unique<tKrTillFiscalStreamWriterChain>(std::move(recorder));
  tKrTillFiscalStreamWriterChain* innerChain = inner.get();
  tKrTillFiscalStreamWriterChain chain(std::move(inner));
  Feed(chain);
  EXPECT_EQ(log,
            "Hdr 1 0 '' 0 0 0 0 0\nStreamHdr ECR\nBlk 3 0 0 0 0 0 0 '' 0 0 '' 0\nJnl 8 0 0 0\nVer 1,1\nPos 5\n"
            "Cmd 1002@1\nFld 4=INT:42\nFld 5=TX:abc\nFld 6=BCD:0\nFld 7=BCDF:12\nFld 8=TI:00.00.00/01:00:00\n"
            "Fld 9=BIN:01\nLink -12\nEoE\n");
  EXPECT_EQ(chain.FilePos(), 5);
  // The file position is handed down the chain and also kept by each of the two links.
  EXPECT_EQ(innerChain->FilePos(), 5);
}

// A chain made without a next writer has nowhere to forward to, and the calls must still go
// through without failing.
TEST(KrTillFiscalStreamWriter, WritersWithoutReceiverTakeEverything) {
  tKrTillFiscalStreamWriterChain alone;
  tTillFiscalStreamWriterDummy dummy;
  Feed(dummy);
  Feed(alone);
  dummy.SetFilePos(9);
  EXPECT_EQ(dummy.FilePos(), 9);
}

TEST(KrTillFiscalStreamWriter, ChainFreesItsMembersOnce) {
  // Declared outside the inner scope, since the recorder counts its own destruction here when the
  // head goes. A count of 0 would be a leak, 2 a double free.
  int destroyed = 0;
  {
    tKrTillFiscalStreamWriterChain head(
        std::make_unique<tKrTillFiscalStreamWriterChain>(std::make_unique<testutil::tRecordingWriter>(&destroyed)));
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(KrTillFiscalStreamWriter, BlockInfoWriterKeepsTheLastBlock) {
  tKrTillFiscalStreamWriterBlkInfo writer;
  tFiscalBlockInfoRec block;
  block.ID = 4;
  block.EcrName = "Bar";
  writer.WriteBlockInfo(block);
  EXPECT_EQ(writer.LastBlockInfo().ID, 4);
  EXPECT_EQ(writer.LastBlockInfo().EcrName, "Bar");
}

TEST(KrTillFiscalStreamWriter, BlockInfoEquality) {
  tFiscalBlockInfoRec a;
  a.ID = 1;
  a.EcrNr = TextToBcdFix("77");
  a.EcrName = "Bar";
  a.DataSign.AssignBinary("sig");
  // The copy is equal in every field, the signature included.
  tFiscalBlockInfoRec b = a;
  EXPECT_TRUE(SameBlockInfo(a, b));
  tFiscalBlockInfoRec zero;
  EXPECT_FALSE(SameBlockInfo(zero, zero));  // a block number below 1 never repeats
  // Each entry changes a single field, so a field that SameBlockInfo leaves out makes its own
  // entry fail. "Bar " and "siG" show that trailing blanks and letter case count.
  const std::function<void(tFiscalBlockInfoRec&)> changes[] = {
      [](auto& r) { r.ID = 2; },
      [](auto& r) { r.EcrAddr = 1; },
      [](auto& r) { r.DateTime = 1; },
      [](auto& r) { r.RegEndDT = 1; },
      [](auto& r) { r.EcrNr = TextToBcdFix("78"); },
      [](auto& r) { r.SerNr = 1; },
      [](auto& r) { r.EcrName = "Bar "; },
      [](auto& r) { r.HwID = 1; },
      [](auto& r) { r.FiscJnlType = 8; },
      [](auto& r) { r.SwVer = "1"; },
      [](auto& r) { r.DataSign.AssignBinary("siG"); },
      [](auto& r) { r.RegStartDT = 1; },
  };
  for (const auto& change : changes) {
    // A fresh copy for each change keeps earlier changes from hiding a field that is not compared.
    tFiscalBlockInfoRec other = a;
    change(other);
    EXPECT_FALSE(SameBlockInfo(a, other));
  }
  // RecordText cuts a text of 150 characters down to 100.
  EXPECT_EQ(RecordText(std::string(150, 'x')).size(), 100u);
}

}  // namespace
