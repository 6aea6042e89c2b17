// The evaluation core: closing rules, document types, entry and block state, the path limits and
// the document head reader.
#include "evaluation/KrFiscalStreamEval.h"

#include <gtest/gtest.h>

#include "items/KrTillComStreamData.h"
#include "platform/RegionalSettings.h"

namespace {

// Records the closing calls and unhandled fields of the core.
class tTracingEval : public tKrFiscalStreamEval {
 public:
  using tKrFiscalStreamEval::tKrFiscalStreamEval;
  // Only logs, without calling the base, so the log shows when the core asks for a flush relative
  // to the closing calls.
  void FlushRecords() override { Log += "Flush\n"; }
  // The line is logged before the base runs, so whatever the base calls in turn is logged after
  // it.
  void CloseLevel(std::int32_t level, std::int32_t code, bool final) override {
    Log += "Close " + std::to_string(level) + "," + std::to_string(code) + (final ? ",final" : "") + "\n";
    tKrFiscalStreamEval::CloseLevel(level, code, final);
  }
  // Kept in two texts: Log shows the order among the closing calls, while Unhandled can be
  // compared alone and survives a Log.clear().
  void OnUnhandled(std::int32_t fieldNo, const tKrTillData& item) override {
    Unhandled += "Unhandled " + std::to_string(fieldNo) + "=" + item.AsText() + "\n";
    Log += "Unhandled " + std::to_string(fieldNo) + "=" + item.AsText() + "\n";
  }
  // Shows levels 1 to 6 only; a level that is not in use reads as 0, and deeper ones have to be
  // asked for with PathAt.
  std::string PathText() const {
    std::string text;
    for (int level = 1; level <= 6; ++level) text += std::to_string(PathAt(level)) + (level < 6 ? "/" : "");
    return text;
  }
  std::string Log;
  std::string Unhandled;
};

// Counts what reaches the next evaluation.
class tCountingEval : public tKrFiscalStreamEval {
 public:
  // Counts before handing on to the base, so a repeated call is counted even if the base ignores
  // it.
  void OnCommand(std::int32_t code, std::int32_t level) override {
    ++Commands;
    tKrFiscalStreamEval::OnCommand(code, level);
  }
  void OnEndOfEntry() override {
    ++Ends;
    tKrFiscalStreamEval::OnEndOfEntry();
  }
  int Commands = 0;
  int Ends = 0;
};

// The thousands of a code give the source and the rest the type number: 2022 is source 2, type 22.
// Type 23 is neither report, transaction nor event, so its DocType is 0 although its TypeNo stays
// 23.
TEST(KrFiscalStreamEval, DocumentTypes) {
  struct {
    std::int32_t Code;
    int TypeNo, DocType, Source;
    bool Report, RegEnd, Transaction, Event;
  } cases[] = {
      {1002, 2, 2, 1, false, false, true, false},   {2022, 22, 22, 2, true, false, false, false},
      {1023, 23, 0, 1, false, false, false, false}, {4, 4, 4, 0, true, true, false, false},
      {18, 18, 18, 0, false, false, false, true},   {0, 0, 0, 0, false, false, false, false},
  };
  for (const auto& c : cases) {
    tFiscDocTypeRec r = DocTypeOfCode(c.Code);
    EXPECT_EQ(r.TypeNo, c.TypeNo) << c.Code;
    EXPECT_EQ(r.DocType, c.DocType) << c.Code;
    EXPECT_EQ(r.Source, c.Source) << c.Code;
    EXPECT_EQ(r.IsReport, c.Report) << c.Code;
    EXPECT_EQ(r.IsRegEnd, c.RegEnd) << c.Code;
    EXPECT_EQ(r.IsTransaction, c.Transaction) << c.Code;
    EXPECT_EQ(r.IsEvent, c.Event) << c.Code;
    // An event is not a document: code 18 has IsEvent set but neither of the two flags that make
    // one.
    EXPECT_EQ(r.IsDocument, c.Report || c.Transaction) << c.Code;
  }
  EXPECT_EQ(tKrFiscalStreamEval::SourceName(DocTypeOfCode(1002)), "BKOF");
  EXPECT_EQ(tKrFiscalStreamEval::SourceName(DocTypeOfCode(2)), "POS");
  // A source without a name gives an empty text instead of failing.
  EXPECT_EQ(tKrFiscalStreamEval::SourceName(DocTypeOfCode(5002)), "");
}

TEST(KrFiscalStreamEval, CommandsCloseLevels) {
  tTracingEval eval;
  tKrTillDataInt item(1);
  eval.OnEntryHeader({8, 1, 0, 1252});
  eval.OnCommand(1002, 1);
  EXPECT_EQ(eval.DocType().DocType, 2);
  eval.OnCommand(1, 2);
  eval.OnCommand(1, 3);
  // A field takes the level below the deepest open command: with three levels open, field 4 lands
  // on level 4.
  eval.OnField(4, item);
  EXPECT_EQ(eval.PathText(), "1002/1/1/4/0/0");
  eval.OnCommand(0, 2);  // closes level 3 only; the level-2 element stays
  EXPECT_EQ(eval.PathText(), "1002/1/0/0/0/0");
  eval.OnCommand(5, 2);  // closes the open level-2 element, starts element 5
  EXPECT_EQ(eval.PathText(), "1002/5/0/0/0/0");
  eval.OnCommand(0, 2);  // the same level without code closes what lies below it
  eval.OnCommand(1003, 1);
  EXPECT_EQ(eval.DocType().DocType, 3);
  // The first three commands each went one level deeper and closed nothing. The four lines come
  // from the later commands, whose level was already open; each line carries the level and the new
  // code, with 0 for a close that starts nothing.
  EXPECT_EQ(eval.Log, "Close 2,0\nClose 2,5\nClose 2,0\nClose 1,1003\n");
  eval.Log.clear();
  eval.OnEndOfEntry();
  eval.OnEndOfEntry();  // an entry is finished once
  EXPECT_EQ(eval.Log, "Flush\nClose 0,0,final\n");
  EXPECT_EQ(eval.PathText(), "0/0/0/0/0/0");
  EXPECT_EQ(eval.DocType().DocType, 0);
  EXPECT_EQ(eval.Depth(), 0);
}

TEST(KrFiscalStreamEval, BlocksFinishTheirEntryAndEverythingIsForwarded) {
  auto counting = std::make_unique<tCountingEval>();
  // The constructor takes over the unique_ptr, so this plain pointer is the way to look at the
  // second evaluation; it is valid only while the chain lives.
  tCountingEval* next = counting.get();
  auto eval = std::make_unique<tTracingEval>(std::move(counting));
  tFiscalBlockInfoRec block;
  block.ID = 1;
  eval->OnBlockInfo(block);
  eval->OnEntryHeader({8, 1, 0, 0});
  eval->OnCommand(1002, 1);
  block.ID = 2;
  eval->OnBlockInfo(block);  // the pending entry is finished before the new block is stored
  EXPECT_EQ(eval->Log, "Flush\nClose 0,0,final\n");
  EXPECT_EQ(eval->BlockInfo().ID, 2);
  EXPECT_EQ(next->BlockInfo().ID, 2);
  eval->OnEndOfEntry();
  EXPECT_EQ(next->Commands, 1);
  // The entry was ended by the second block and again by the explicit call, yet just one
  // OnEndOfEntry reached the next evaluation.
  EXPECT_EQ(next->Ends, 1);
  std::unique_ptr<tKrFiscalStreamEval> head = std::move(eval);
  FreeEvaluationChain(head);
  EXPECT_EQ(head, nullptr);
}

TEST(KrFiscalStreamEval, LevelsOutsideThePathChangeNothing) {
  tTracingEval eval;
  tKrTillDataInt item(1);
  eval.OnCommand(1002, 1);
  // The path has levels 1 to 32, so 33 is the first one beyond it. Such a command must neither
  // close nor open anything.
  for (std::int32_t level : {33, 1000, -5}) eval.OnCommand(7, level);
  EXPECT_EQ(eval.Depth(), 1);
  EXPECT_EQ(eval.PathText(), "1002/0/0/0/0/0");
  for (std::int32_t level = 2; level <= 32; ++level) eval.OnCommand(level, level);
  eval.OnField(99, item);  // no room at depth 32
  EXPECT_EQ(eval.PathAt(32), 32);
  // Outside the path the answer is -1, which tells a wrong level from an unused one, whose value
  // is 0.
  EXPECT_EQ(eval.PathAt(33), -1);
  EXPECT_EQ(eval.PathAt(0), -1);
  eval.OnCommand(0, 0);  // back to the top: everything below closes
  EXPECT_EQ(eval.PathText(), "0/0/0/0/0/0");
}

// Feeds one field of the head of a document of the given code at the given path below level 2.
class tHeadEval : public tTracingEval {
 public:
  // The base must run first: it enters the field into the path, and ReadDocHead finds its target
  // by that path. Events are read whatever their level 2 holds; other documents only below element
  // 1.
  void OnField(std::int32_t fieldNo, const tKrTillData& item) override {
    tKrFiscalStreamEval::OnField(fieldNo, item);
    if (PathAt(2) == 1 || DocType().IsEvent) ReadDocHead(Head, item, platform::DefaultRegionalSettings());
  }
  tFiscDocHeadRec Head;
};

// Starts from an empty path each time, so no feed depends on the one before. All but the last
// number become commands from level 2 on and the last becomes the field: {1, 10, 6} gives 1 at
// level 2, 10 at level 3 and field 6 at level 4. The path must hold at least one number.
void Feed(tHeadEval& eval, std::int32_t code, std::initializer_list<std::int32_t> path, const tKrTillData& item) {
  eval.OnCommand(0, 0);
  eval.OnCommand(code, 1);
  std::int32_t level = 2;
  auto it = path.begin();
  for (; it + 1 != path.end(); ++it) eval.OnCommand(*it, level++);
  eval.OnField(*it, item);
}

TEST(KrFiscalStreamEval, DocumentHead) {
  // One Head collects all the feeds, so values from document 1002 and event 1018 are checked
  // together at the end.
  tHeadEval eval;
  Feed(eval, 1002, {1, 17}, tKrTillDataStr(std::string(120, 'i')));
  Feed(eval, 1002, {1, 4}, tKrTillDataInt(2));
  Feed(eval, 1002, {1, 8}, tKrTillDataInt(1));
  Feed(eval, 1002, {1, 11}, tKrTillDataStr("EURO"));
  Feed(eval, 1002, {1, 11, 2}, tKrTillDataInt(978));
  Feed(eval, 1002, {1, 2, 2}, tKrTillDataStr("Ann"));
  Feed(eval, 1002, {1, 2, 2}, tKrTillDataStr("Al"));  // a text given again replaces the one before
  Feed(eval, 1002, {1, 10, 7, 2, 3}, tKrTillDataStr("counter"));
  // TextToBcd fills its second argument, so a lambda called on the spot turns it into a value that
  // can be passed on.
  Feed(eval, 1002, {1, 10, 6}, tKrTillDataBcd([] {
         tKrBcd v;
         TextToBcd("1234.5", v);
         return v;
       }()));
  Feed(eval, 1002, {1, 20, 2, 1}, tKrTillDataInt(3));
  Feed(eval, 1002, {1, 21, 5}, tKrTillDataStr(std::string(30, 'p')));
  Feed(eval, 1002, {1, 23}, tKrTillDataInt(5));
  Feed(eval, 1002, {1, 10, 7, 9}, tKrTillDataInt(6));
  Feed(eval, 1018, {1, 3, 1}, tKrTillDataBcdFix(TextToBcdFix("77")));
  Feed(eval, 1018, {1, 4, 2}, tKrTillDataStr("Boss"));
  Feed(eval, 1018, {1, 5}, tKrTillDataInt(7));
  Feed(eval, 1018, {2, 1}, tKrTillDataInt(8));
  // Texts that are too long are cut, not refused: 120 characters become 100 here, 30 become 20 for
  // the post code, and EURO becomes EUR.
  EXPECT_EQ(eval.Head.InvoiceNo, std::string(100, 'i'));
  EXPECT_FALSE(eval.Head.Training);
  EXPECT_TRUE(eval.Head.NetBooking);
  EXPECT_EQ(eval.Head.Currency.IsoCode, "EUR");
  EXPECT_EQ(eval.Head.Currency.IsoNo, 978);
  EXPECT_EQ(eval.Head.Operator.Name, "Al");
  EXPECT_EQ(eval.Head.ReceiptCounterLabel, "counter");
  EXPECT_EQ(eval.Head.PluHash, "1234.5");
  EXPECT_EQ(eval.Head.VoidType.Number, 3);
  EXPECT_EQ(eval.Head.CustomerPostCode, std::string(20, 'p'));
  EXPECT_EQ(BcdFixToText(eval.Head.Operator.Number), "77");
  EXPECT_EQ(eval.Head.AuthOperator.Name, "Boss");
  // The number reported is the path element the reader could not place, not necessarily the field:
  // the last feed has field 1 below element 2 and is reported as 2.
  EXPECT_EQ(eval.Unhandled, "Unhandled 23=5\nUnhandled 9=6\nUnhandled 5=7\nUnhandled 2=8\n");
}

// The readers' quick way to the first value of an item gives what the item's own getters give,
// for the usual number items and for those that convert.
TEST(KrFiscalStreamEval, ItemValuesAsTheItemsGiveThem) {
  tKrBcd amount;
  TextToBcd("-12.5", amount);
  // A plain array can take the unique_ptrs directly; the initializer list of a vector would have
  // to copy them.
  const std::unique_ptr<tKrTillData> items[] = {
      std::make_unique<tKrTillDataInt>(7),      std::make_unique<tKrTillDataAddRec>(9),
      std::make_unique<tKrTillDataBcd>(amount), std::make_unique<tKrTillDataBcdFix>(TextToBcdFix("123")),
      std::make_unique<tKrTillDataStr>("42"),   std::make_unique<tKrTillDataTime>(1000),
      std::make_unique<tKrTillDataNone>(),
  };
  for (const auto& item : items) {
    EXPECT_EQ(ItemInt(*item), item->GetInt(1)) << item->AsText();
    EXPECT_EQ(ItemBcd(*item), item->GetBcd(1)) << item->AsText();
    EXPECT_EQ(ItemBcdFix(*item), item->GetBcdFix(1)) << item->AsText();
    EXPECT_EQ(ItemFlag(*item), item->GetInt(1) == 1) << item->AsText();
  }
}

}  // namespace
