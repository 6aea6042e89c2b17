// The reader in a thread of its own: the target sees the calls, progress reports and failures of
// the reader writing to it directly, in the same order, and learns the line of a failure.
#include "journal/FiscalStreamRelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "TestUtil.h"
#include "items/KrTillComStreamData.h"
#include "journal/FiscalDataParserAsciiInt.h"
#include "journal/FiscalDataParserNative.h"
#include "journal/FiscalDataSource.h"
#include "journal/StreamBuilder.h"
#include "journal/RecordingWriter.h"

namespace {

// A reader writing every kind of call from numbered lines, some lines giving none.
struct tFakeReader : tFiscalDataReader {
  explicit tFakeReader(tProgressCallback progress = nullptr) : tFiscalDataReader(nullptr, std::move(progress)) {}
  std::string Text;
  int Repeats = 1;
  std::int64_t FailAtLine = 0;  // raises when reaching this line

  std::string_view CurrentLine() const override { return Text; }
  void Next(std::int64_t step = 1) {
    lineNumber_ += step;
    Text = "line " + std::to_string(lineNumber_);
    if (lineNumber_ == FailAtLine) throw std::runtime_error("reader failed");
  }

  void Run(tKrTillFiscalStreamWriter& writer) override {
    for (int i = 0; i < Repeats; ++i) {
      Next();
      writer.WriteFileHeader({1, 2, "key six", 3, 4, 5, true, 6});
      writer.WriteStreamHeader({});
      tFiscalBlockInfoRec block;
      block.ID = i;
      block.EcrName = "register";
      writer.WriteBlockInfo(block);
      Report("Converting... " + std::to_string(i));
      Next(3);
      writer.WriteVersion(1, i);
      writer.WriteEntryHeader({8, 1, 0, 1252});
      Next();
      writer.SetFilePos(1000 + i);
      writer.WriteCommand(i % 7, 2);
      writer.WriteIntField(1, -i);
      writer.WriteBcdField(2, TextToBcdOrZero("-12.345"));
      writer.WriteBcdFixField(3, TextToBcdFix("0012/34"));
      Next();
      writer.WriteTextField(4, std::string(i == 1 ? 100000 : i % 50, 'x') + "; 'quoted'");  // one beyond a batch
      AddTimeField(writer, 5, TextToDateTime("2026-12-14 13:05:09", 3, platform::DefaultRegionalSettings()));
      AddBinaryField(writer, 6, "\x01\x02\x03", 3);
      writer.WriteLink(i);
      Next(2);
      writer.WriteEndOfEntry();
    }
  }

 private:
  static tKrBcd TextToBcdOrZero(std::string_view text) {
    tKrBcd value;
    TextToBcd(text, value);
    return value;
  }
};

// The calls and progress reports as the target saw them.
struct tSeen : testutil::tRecordingWriter {
  tProgressCallback Progress() {
    return [this](const std::string& text) { Log += "Progress " + text + "\n"; };
  }
};

// What the target sees from the reader writing to it directly, up to a failure.
std::string Direct(int repeats, std::int64_t failAtLine = 0) {
  tSeen seen;
  tFakeReader reader(seen.Progress());
  reader.Repeats = repeats;
  reader.FailAtLine = failAtLine;
  try {
    reader.Run(seen);
  } catch (const std::exception&) {
  }
  return seen.Log;
}

struct tRelayed {
  std::string Log;
  std::string Error;
  std::int64_t FailedLineNumber = 0;
  bool FailedLineKnown = false;
  std::string FailedLine;
};

tRelayed Relayed(int repeats, tSeen& seen, std::int64_t failAtLine = 0) {
  tFakeReader reader(seen.Progress());
  reader.Repeats = repeats;
  reader.FailAtLine = failAtLine;
  tFiscalStreamRelay relay(seen);
  tRelayed result;
  try {
    relay.Run(reader);
  } catch (const std::exception& e) {
    result = {"", e.what(), relay.FailedLineNumber(), relay.FailedLineKnown(), relay.FailedLine()};
  }
  result.Log = seen.Log;
  return result;
}

TEST(FiscalStreamRelay, TargetSeesWhatTheReaderWroteInOrder) {
  for (int repeats : {0, 1, 3000}) {  // none, one and many batches
    tSeen seen;
    const tRelayed relayed = Relayed(repeats, seen);
    EXPECT_EQ(relayed.Error, "");
    EXPECT_EQ(relayed.Log, Direct(repeats)) << repeats;
  }
}

TEST(FiscalStreamRelay, ReaderFailureComesAfterEverythingBeforeIt) {
  const std::int64_t failAt = 625 * 8 + 5;  // the line of the 626th entry's command
  tSeen seen;
  const tRelayed relayed = Relayed(1000, seen, failAt);
  EXPECT_EQ(relayed.Error, "reader failed");
  EXPECT_EQ(relayed.FailedLineNumber, 5005);
  EXPECT_TRUE(relayed.FailedLineKnown);
  EXPECT_EQ(relayed.FailedLine, "line 5005");
  EXPECT_EQ(relayed.Log, Direct(1000, failAt));
  EXPECT_EQ(relayed.Log.substr(relayed.Log.size() - 15), "Jnl 8 1 0 1252\n");  // the call of the line before
}

// Fails at a given call; the reader would go on for a long time.
struct tFailingTarget : tSeen {
  int CallsLeft;
  explicit tFailingTarget(int calls) : CallsLeft(calls) {}
  void WriteCommand(std::int32_t code, std::int32_t level) override {
    if (--CallsLeft == 0) throw std::runtime_error("target failed");
    tSeen::WriteCommand(code, level);
  }
};

TEST(FiscalStreamRelay, TargetFailureStopsTheReaderAndNamesTheLine) {
  tFailingTarget target(2000);
  const tRelayed relayed = Relayed(1000000, target);
  EXPECT_EQ(relayed.Error, "target failed");
  EXPECT_EQ(relayed.FailedLineNumber, 1999 * 8 + 5);  // the command of the 2000th entry
  EXPECT_FALSE(relayed.FailedLineKnown);
}

// Fails at its first call and counts the file headers it was given.
struct tFailingFromTheStart : tSeen {
  int FileHeaders = 0;
  void WriteFileHeader(const tFiscalFileHeaderRec&) override {
    ++FileHeaders;
    throw std::runtime_error("disk full");
  }
  void WriteBlockInfo(const tFiscalBlockInfoRec&) override { throw std::runtime_error("disk full"); }
};

// A failure of the writer side is not a fault of the journal: no reader recovers from it, the run
// ends with it, and nothing is delivered twice; read directly or through the reader's thread.
TEST(FiscalStreamRelay, WriterFailureEndsTheRunOfEitherReader) {
  const std::string native = "Hdr: 1=1\nBlk: ID=1; EcrAddr=1; DateTime=0\n";
  const std::string ascii = testutil::AsciiBlock(testutil::tStreamBuilder().Record(5, tKrTillDataInt(1)).Bytes) +
                            testutil::AsciiBlock(testutil::tStreamBuilder().Record(5, tKrTillDataInt(2)).Bytes);
  for (const bool isAscii : {false, true}) {
    for (const bool relayed : {false, true}) {
      const auto source = tFiscalDataSourceTextFileDOS::InMemory(isAscii ? ascii : native);
      tFailingFromTheStart target;
      std::unique_ptr<tFiscalDataReader> reader;
      if (isAscii)
        reader = std::make_unique<tFiscalDataParserAsciiInt>(source.get(), nullptr, false);
      else
        reader = std::make_unique<tFiscalDataParserNative>(source.get(), nullptr);
      tFiscalStreamRelay relay(target);
      const std::string error = testutil::ErrorOf([&] { relayed ? relay.Run(*reader) : reader->Run(target); });
      const bool ascii = isAscii;
      EXPECT_EQ(error, "disk full") << ascii << relayed;
      EXPECT_EQ(target.FileHeaders, 1) << ascii << relayed;
    }
  }
}

// Logs the line that Line tells at every command and field.
struct tLineSeen : testutil::tRecordingWriter {
  const std::int64_t* Line = nullptr;
  void WriteCommand(std::int32_t code, std::int32_t level) override {
    Log += "line " + std::to_string(*Line) + ": ";
    testutil::tRecordingWriter::WriteCommand(code, level);
  }
  void WriteField(std::int32_t fieldNo, const tKrTillData& item) override {
    Log += "line " + std::to_string(*Line) + ": ";
    testutil::tRecordingWriter::WriteField(fieldNo, item);
  }
};

// The calls of an ASCII internal block, kept until the block was read whole, reach the target
// with the line the reader stood at when it gave them, through the reader's thread as when read
// directly; with blocks of every size around a batch's.
TEST(FiscalStreamRelay, BlocksCarryTheirLinesThroughTheThread) {
  std::string input;
  for (int block = 0; block < 40; ++block) {
    testutil::tStreamBuilder builder;
    builder.Record(5, tKrTillDataInt(block + 1)).Dword(0);
    for (int call = 0; call < block * block * 5; ++call) builder.Command(2, call % 9 + 1).Field(call % 4, tKrTillDataInt(block));
    input += testutil::AsciiBlock(builder.Bytes);
  }
  std::string logs[2];
  for (const bool relayed : {false, true}) {
    const auto source = tFiscalDataSourceTextFileDOS::InMemory(input);
    tFiscalDataParserAsciiInt reader(source.get(), nullptr, false);
    tLineSeen seen;
    tFiscalStreamRelay relay(seen);
    seen.Line = relayed ? &relay.PlayedLine() : &reader.LineNumber();
    relayed ? relay.Run(reader) : reader.Run(seen);
    logs[relayed] = seen.Log;
  }
  // The logs are long: a difference is shown where it begins.
  const auto differ = std::mismatch(logs[0].begin(), logs[0].end(), logs[1].begin(), logs[1].end()).first - logs[0].begin();
  EXPECT_EQ(logs[1].size(), logs[0].size());
  EXPECT_EQ(logs[1].substr(static_cast<std::size_t>(differ), 80), logs[0].substr(static_cast<std::size_t>(differ), 80)) << differ;
  EXPECT_NE(logs[0].find("Blk 2 0 0 0 0 0 0 '' 0 0 '' 0\nline 5: Cmd 1@2\n"), std::string::npos);
}

TEST(FiscalStreamRelay, LineOfAFileReadAgain) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.Path("in.txt"), "first\r\nsecond\nthird");
  EXPECT_EQ(TextFileLine(dir.Path("in.txt"), 2), "second");
  EXPECT_EQ(TextFileLine(dir.Path("in.txt"), 3), "third");
  EXPECT_EQ(TextFileLine(dir.Path("in.txt"), 4), "");
  EXPECT_EQ(TextFileLine(dir.Path("missing.txt"), 1), "");
}

}  // namespace
