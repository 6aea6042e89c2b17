// The calls of a block kept until its end: played in their order, dropped whole, and a block too
// large for the buffer is known as such.
#include "journal/FiscalStreamBlockBuffer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "items/KrTillComStreamData.h"
#include "journal/RecordingWriter.h"

namespace {

// One call of every kind, Rounds times.
void WriteCalls(tKrTillFiscalStreamWriter& writer, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    writer.WriteFileHeader({1, 2, "six", 3, 4, 5, true, i});
    tFiscalStreamHeaderRec stream;
    stream.HdrValue8 = "stream " + std::to_string(i);
    writer.WriteStreamHeader(stream);
    tFiscalBlockInfoRec block;
    block.ID = i;
    writer.WriteBlockInfo(block);
    writer.WriteVersion(1, i);
    writer.WriteEntryHeader({8, i, 0, 1252});
    writer.WriteCommand(i, 2);
    writer.WriteField(i, std::make_unique<tKrTillDataStr>("text " + std::to_string(i)));
    writer.WriteLink(i);
    writer.WriteEndOfEntry();
  }
}

TEST(FiscalStreamBlockBuffer, PlaysTheCallsInTheirOrder) {
  testutil::tRecordingWriter direct, played;
  WriteCalls(direct, 3);
  tFiscalStreamBlockBuffer buffer(27);
  WriteCalls(buffer, 3);
  ASSERT_TRUE(buffer.Complete());
  buffer.PlayTo(played);
  EXPECT_EQ(played.Log, direct.Log);
  buffer.PlayTo(played);  // played calls are gone
  EXPECT_EQ(played.Log, direct.Log);
}

TEST(FiscalStreamBlockBuffer, TooManyCallsLeaveItIncompleteUntilCleared) {
  tFiscalStreamBlockBuffer buffer(26);
  WriteCalls(buffer, 3);
  EXPECT_FALSE(buffer.Complete());
  buffer.Clear();
  EXPECT_TRUE(buffer.Complete());
  testutil::tRecordingWriter played;
  buffer.PlayTo(played);
  EXPECT_EQ(played.Log, "");
}

TEST(FiscalStreamBlockBuffer, AFailingWriterEmptiesIt) {
  struct tFailing : testutil::tRecordingWriter {
    void WriteLink(std::int32_t) override { throw std::runtime_error("full"); }
  } failing;
  tFiscalStreamBlockBuffer buffer(100);
  WriteCalls(buffer, 2);
  EXPECT_THROW(buffer.PlayTo(failing), std::runtime_error);
  testutil::tRecordingWriter played;
  buffer.PlayTo(played);
  EXPECT_EQ(played.Log, "");
}

}  // namespace
