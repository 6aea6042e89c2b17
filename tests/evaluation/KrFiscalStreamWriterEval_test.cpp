// The bridge: repeated blocks and journal types that are not accepted are withheld.
#include "evaluation/KrFiscalStreamWriterEval.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "items/KrTillComStreamData.h"
#include "evaluation/JournalTexts.h"
#include "foundation/KrVer.h"

namespace {

// Records what reaches the evaluation.
class tRecordingEval : public tKrFiscalStreamEval {
 public:
  // None of these overrides calls the base, so the log holds exactly what the bridge let through.
  void OnFileHeader(const tFiscalFileHeaderRec&) override { Log += "File\n"; }
  void OnVersion(std::int32_t, std::int32_t value) override { Log += "Ver " + std::to_string(value) + "\n"; }
  void OnBlockInfo(const tFiscalBlockInfoRec& info) override { Log += "Block " + std::to_string(info.ID) + "\n"; }
  void OnEntryHeader(const tFiscalEntryHeaderRec& h) override { Log += "Entry " + std::to_string(h.Type) + "\n"; }
  void OnEndOfEntry() override { Log += "EoE\n"; }
  void OnLink(std::int32_t pos) override { Log += "Link " + std::to_string(pos) + "\n"; }
  void OnCommand(std::int32_t code, std::int32_t level) override {
    Log += "Cmd " + std::to_string(code) + "@" + std::to_string(level) + "\n";
  }
  void OnField(std::int32_t fieldNo, const tKrTillData& item) override {
    Log += "Fld " + std::to_string(fieldNo) + "=" + item.AsText() + "\n";
  }
  std::string Log;
};

// Makes one call of each kind, so the log shows which kinds are withheld. The type is also the
// value of field 3, which tells the entries apart.
void Entry(tKrTillFiscalStreamWriter& writer, std::int32_t type) {
  writer.WriteEntryHeader({type, 1, 0, 0});
  writer.WriteVersion(1, 1);
  writer.WriteCommand(1002, 1);
  writer.WriteIntField(3, type);
  writer.WriteLink(4);
  writer.WriteEndOfEntry();
}

// Two calls with the same id give equal blocks, which is what the bridge takes for a repetition.
tFiscalBlockInfoRec Block(std::int32_t id) {
  tFiscalBlockInfoRec b;
  b.ID = id;
  b.EcrName = "Bar";
  b.DataSign.AssignBinary("sig");
  return b;
}

TEST(KrFiscalStreamWriterEval, RepeatedBlocksAreWithheld) {
  tRecordingEval eval;
  tKrFiscalStreamWriterEval bridge(nullptr, true, &eval);
  tFiscalBlockInfoRec zero;
  bridge.WriteBlockInfo(zero);
  bridge.WriteBlockInfo(zero);  // the previous block had ID 0: not a repetition
  bridge.WriteBlockInfo(Block(5));
  Entry(bridge, 8);
  bridge.WriteBlockInfo(Block(5));
  // The file header passes but does not end the withholding: the entry after it is still dropped,
  // except for its version.
  bridge.WriteFileHeader({});
  Entry(bridge, 8);
  bridge.WriteBlockInfo(Block(5));  // a third identical block is withheld too
  Entry(bridge, 8);
  tFiscalBlockInfoRec other = Block(5);
  // One letter in another case is enough to make this a new block, although its ID is the same, so
  // the entry after it passes again.
  other.DataSign.AssignBinary("siG");
  bridge.WriteBlockInfo(other);
  Entry(bridge, 9);
  EXPECT_EQ(eval.Log,
            "Block 0\nBlock 0\nBlock 5\nEntry 8\nVer 1\nCmd 1002@1\nFld 3=8\nLink 4\nEoE\n"
            "File\nVer 1\nVer 1\n"
            "Block 5\nEntry 9\nVer 1\nCmd 1002@1\nFld 3=9\nLink 4\nEoE\n");
  // A bridge without an evaluation is refused at construction, not at the first write.
  EXPECT_THROW(tKrFiscalStreamWriterEval(nullptr, true, nullptr), EKrParam);
}

// The messages of a log as lines of text, each with its level.
struct tMessages : tLogSink {
  // std::to_string widens the level to an int; streamed as it is, a uint8_t would come out as a
  // character.
  void WriteMessage(const std::string& text, std::uint8_t level) override { Text += text + " @" + std::to_string(level) + "\n"; }
  std::string Text;
};

class TypeFilterTest : public ::testing::Test {
 protected:
  std::string Run(bool german) {
    const tJournalTexts texts(german ? eTextLanguage::German : eTextLanguage::English);
    tMessages log;
    tKrJournalTypeSet types;
    types.Include(8);
    tFiscalStreamWriterTypeDependent bridge(types, nullptr, &eval_, true, log, texts);
    bridge.WriteBlockInfo(Block(1));
    // Only type 8 is accepted. Type 1 comes twice to show that each rejected entry gives its own
    // warning and is counted again.
    for (std::int32_t type : {8, 1, 300, -1, 1}) Entry(bridge, type);
    bridge.WriteBlockInfo(Block(1));
    Entry(bridge, 2);  // a repeated block still warns about its type, but /T would not convert it
    const tFiscalStreamWriterTypeDependent::tSkippedEntries& skipped = bridge.SkippedEntries();
    EXPECT_EQ(skipped[1], 2);
    // Type 2 came only in the repeated block, so it is warned about but not counted.
    EXPECT_EQ(skipped[2], 0);
    EXPECT_EQ(skipped[256], 2);  // 300 and -1 lie outside the journal types
    return log.Text;
  }

  tRecordingEval eval_;
};

// The four rejected entries each leave a version and a link in the evaluation's log. The last
// entry, in the repeated block, leaves only its version, because a repeated block withholds links
// too.
TEST_F(TypeFilterTest, EnglishWarnings) {
  EXPECT_EQ(Run(false),
            "=> Warning: Unexpected fiscal type: Germany (1) -> ignored! @4\n"
            "=> Warning: Unexpected fiscal type: <? #300> (300) -> ignored! @4\n"
            "=> Warning: Unexpected fiscal type: ? (9999) (-1) -> ignored! @4\n"
            "=> Warning: Unexpected fiscal type: Germany (1) -> ignored! @4\n"
            "=> Warning: Unexpected fiscal type: Austria (2) -> ignored! @4\n");
  // Versions and links reach the evaluation inside a rejected entry; nothing else does.
  EXPECT_EQ(eval_.Log,
            "Block 1\nEntry 8\nVer 1\nCmd 1002@1\nFld 3=8\nLink 4\nEoE\n"
            "Ver 1\nLink 4\nVer 1\nLink 4\nVer 1\nLink 4\nVer 1\nLink 4\nVer 1\n");
}

TEST_F(TypeFilterTest, GermanWarnings) {
  // The first 67 characters are the first warning with its line end. Only the name of the type is
  // German; the sentence around it stays English.
  EXPECT_EQ(Run(true).substr(0, 67), "=> Warning: Unexpected fiscal type: Deutschland (1) -> ignored! @4\n");
}

}  // namespace
