// Recorded writer calls: played in their order, dropped whole, a record too large for its limit
// known as such, and a record played into another one.
#include "journal/RecordedCalls.h"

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
    writer.WriteField(i, tKrTillDataStr("text " + std::to_string(i)));
    writer.WriteTextField(i, std::string_view());  // an empty text without bytes anywhere
    writer.WriteLink(i);
    writer.WriteEndOfEntry();
  }
}

TEST(RecordedCalls, PlaysTheCallsInTheirOrder) {
  testutil::tRecordingWriter direct, played;
  WriteCalls(direct, 3);
  tRecordedCalls buffer(30);
  WriteCalls(buffer, 3);
  ASSERT_TRUE(buffer.Complete());
  buffer.PlayTo(played);
  EXPECT_EQ(played.Log, direct.Log);
  buffer.PlayTo(played);  // played calls are gone
  EXPECT_EQ(played.Log, direct.Log);
}

TEST(RecordedCalls, TooManyCallsLeaveItIncompleteUntilCleared) {
  tRecordedCalls buffer(29);
  WriteCalls(buffer, 3);
  EXPECT_FALSE(buffer.Complete());
  buffer.Clear();
  EXPECT_TRUE(buffer.Complete());
  testutil::tRecordingWriter played;
  buffer.PlayTo(played);
  EXPECT_EQ(played.Log, "");
}

TEST(RecordedCalls, ARecordTakesAnotherWhole) {
  testutil::tRecordingWriter direct, played;
  WriteCalls(direct, 1);
  WriteCalls(direct, 1);
  tRecordedCalls block(100), batch;
  WriteCalls(batch, 1);
  WriteCalls(block, 1);
  block.PlayTo(batch);  // the calls are recorded again after those there are
  block.PlayTo(played);
  EXPECT_EQ(played.Log, "");
  batch.PlayTo(played);
  EXPECT_EQ(played.Log, direct.Log);
}

TEST(RecordedCalls, AFailingWriterEmptiesIt) {
  struct tFailing : testutil::tRecordingWriter {
    void WriteLink(std::int32_t) override { throw std::runtime_error("full"); }
  } failing;
  tRecordedCalls buffer(100);
  WriteCalls(buffer, 2);
  EXPECT_THROW(buffer.PlayTo(failing), std::runtime_error);
  testutil::tRecordingWriter played;
  buffer.PlayTo(played);
  EXPECT_EQ(played.Log, "");
}

}  // namespace
