// The extended evaluation: journals in, whole sequences of picker calls out.
#include "evaluation/KrFiscalStreamEvalExt.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "evaluation/KrFiscalStreamWriterEval.h"
#include "evaluation/RecordingPicker.h"
#include "items/KrTillComStreamData.h"
#include "journal/FiscalDataParserNative.h"

namespace {

// Reports unhandled fields into the picker's log, so that both read in one sequence.
class tTestEval : public tKrFiscalStreamEvalExt {
 public:
  // The picker is passed to the base as the receiver of the calls and kept here as a reference for
  // the log, so it must outlive this object.
  explicit tTestEval(testutil::tRecordingPicker& picker)
      : tKrFiscalStreamEvalExt(&picker, platform::DefaultRegionalSettings(), nullptr), picker_(picker) {}
  void OnUnhandled(std::int32_t fieldNo, const tKrTillData& item) override {
    picker_.Log += "Unhandled " + std::to_string(fieldNo) + "=" + item.AsText() + "\n";
  }

 private:
  testutil::tRecordingPicker& picker_;
};

// Runs a journal text through the whole chain: the parser reads the source, the bridge turns what
// it finds into evaluation calls, and the evaluation calls the picker, whose log is the result.
std::string Picks(const std::string& journal) {
  testutil::tRecordingPicker picker;
  {
    tTestEval eval(picker);
    tKrFiscalStreamWriterEval bridge(nullptr, true, &eval);
    const auto source = tFiscalDataSourceTextFileDOS::InMemory(journal);
    tFiscalDataParserNative parser(source.get(), nullptr);
    parser.Run(bridge);
    // Finish ends the last block. A journal of several entries therefore shows a single BlockEnd,
    // after the last EntryEnd.
    eval.Finish();
  }
  return picker.Log;
}

// An opening bracket goes one level down and a closing one goes back up. An element is handed over
// once the next one at its level starts or its document ends, so the head is logged when the sale
// begins and the sale when the closing begins.
TEST(KrFiscalStreamEvalExt, ReceiptInJournalOrder) {
  // The expected time counts seconds with 1 January 1980 as day 1: 12 May 2016 is day 13282, and
  // 13282 * 86400 + 50589 (14:03:09) = 1147615389.
  EXPECT_EQ(Picks("Blk: ID=1\n"
                  "Jnl: Type=8\n"
                  "( Cmd: Receipt=1002\n"
                  "( Cmd: Head=1\n"
                  "Fld: 1=TI: 12.05.2016/14:03:09\n"
                  "Fld: 5=BCDF: 12345\n"
                  "Cmd: Sale=2\n"
                  "( Cmd: Plu=1\n"
                  "Fld: 1=BCDF: 100\n"
                  "Fld: 2=TX: 'Espresso'\n"
                  ") Fld: 2=BCD: 2\n"
                  "Fld: 3=BCD: 4.60\n"
                  "( Cmd: Tax=4\n"
                  "Fld: 1=INT: 1\n"
                  "Fld: 2=BCD: 4.60\n"
                  ") Cmd: Closing=5\n"
                  "( Cmd: Totals=1\n"
                  "Fld: 1=BCD: 4.60\n"
                  "Fld: 2=BCD: 3.87\n"
                  ") Cmd: Payment=6\n"
                  "( Cmd: Media=1\n"
                  "Fld: 1=INT: 1\n"
                  "Fld: 2=TX: 'Cash'\n"
                  ") Fld: 2=BCD: 4.60\n"
                  "))\n"
                  "EoE\n"),
            "BlockInfo 1\nEntryHeader 8\n"
            "DocHead type=2 no=0 seq=0 ecr=12345 time=1147615389\n"
            "SaleItem kind=2 plu=100:Espresso qty=2 amount=4.6 tax1=4.6\n"
            "Closing gross=4.6 net=3.87 tip=0/0\n"
            "Media kind=6 no=1:Cash amount=4.6\n"
            "EntryEnd\nBlockEnd\n");
}

// A link ends inside its sale item, so it is handed over first and PluLink 7 precedes SaleItem 2.
// A picker that needs both has to hold the links until the item arrives.
TEST(KrFiscalStreamEvalExt, LinksArriveBeforeTheirItem) {
  // Taxes are stored by their number, not by their order, which is why tax 3 keeps its 0.2 when
  // tax 1 is replaced. Field 9 of the closing is reported as soon as it is read, hence before the
  // closing itself.
  EXPECT_EQ(Picks("Jnl: Type=8\n"
                  "( Cmd: R=1002\n"
                  "( Cmd: Sale=2\n"
                  "( Cmd: Plu=1\n"
                  "Fld: 1=BCDF: 1\n"
                  ") Fld: 3=BCD: 1\n"
                  "( Cmd: Tax=4\n"
                  "Fld: 1=INT: 1\n"
                  "Fld: 2=BCD: 0.5\n"
                  "Cmd: Tax=4\n"
                  "Fld: 1=INT: 3\n"
                  "Fld: 2=BCD: 0.2\n"
                  "Cmd: Tax=4\n"
                  "Fld: 1=INT: 1\n"  // a second tax 1 overwrites the first
                  "Fld: 2=BCD: 0.7\n"
                  ") Cmd: Sale=2\n"
                  "( Cmd: Plu=1\n"
                  "Fld: 1=BCDF: 2\n"
                  ") Fld: 3=BCD: 3\n"
                  "( Cmd: Link=5\n"
                  "( Cmd: Plu=1\n"
                  "Fld: 1=BCDF: 7\n"
                  ") Fld: 2=BCD: 1\n"
                  "( Cmd: Modifier=6\n"
                  "( Cmd: Id=1\n"
                  "Fld: 1=INT: 4\n"
                  "Fld: 2=TX: 'Ice'\n"
                  ") Fld: 2=BCD: 0.1\n"
                  ")))\n"
                  "( Cmd: Closing=5\n"
                  "Fld: 9=INT: 1\n"
                  "Cmd: Payment=6\n"  // no element 1: the media record keeps kind 0
                  "Fld: 2=BCD: 4\n"
                  "))\n"
                  "EoE\n"),
            "EntryHeader 8\n"
            "SaleItem kind=2 plu=1: qty=0 amount=1 tax1=0.7 tax3=0.2\n"
            "PluLink plu=7: qty=1 amount=0 mod4:Ice=0.1\n"
            "SaleItem kind=2 plu=2: qty=0 amount=3\n"
            "Unhandled 9=1\n"
            "Closing gross=0 net=0 tip=0/0\n"
            "Media kind=0 no=0: amount=4\n"
            "EntryEnd\nBlockEnd\n");
}

// The second modifier has no number element and must appear with number 0 and no name, not with
// the 5 of the one before it. Taxes are element 4 in a sale but element 3 in a discount.
TEST(KrFiscalStreamEvalExt, ModifiersDiscountsDepositsAndTexts) {
  EXPECT_EQ(Picks("Jnl: Type=8\n( Cmd: R=1002\n"
                  "( Cmd: Sale=9\nFld: 3=BCD: 2\n( Cmd: Mod=8\n( Cmd: Id=1\nFld: 1=INT: 5\n) Fld: 2=BCD: -1\n)"
                  "( Cmd: Mod=8\nFld: 2=BCD: -2\n))"
                  "( Cmd: Discount=3\n( Cmd: Base=1\nFld: 1=INT: 2\nFld: 2=TX: 'Staff'\n) Fld: 2=BCD: -0.5\n"
                  "( Cmd: Tax=3\nFld: 1=INT: 2\nFld: 2=BCD: -0.5\n) Fld: 4=INT: 1\n)"
                  "( Cmd: Deposit=12\n( Cmd: Item=1\nFld: 1=BCDF: 33\n) Fld: 2=BCD: 10\n)"
                  "( Cmd: Signature=7\nFld: 2=TX: 'sig'\n)"
                  "( Cmd: Tip=15\n( Cmd: M=1\nFld: 1=INT: 2\n) Fld: 4=TX: 'USD'\n))\nEoE\n"),
            "EntryHeader 8\n"
            "SaleItem kind=9 plu=0: qty=0 amount=2 mod5:=-1 mod0:=-2\n"
            "Discount kind=3 base=2:Staff amount=-0.5 tax2=-0.5 void\n"
            "Deposit kind=12 item=33 amount=10\n"
            "Text sig\n"
            "Media kind=15 no=2: amount=0 USD\n"
            "EntryEnd\nBlockEnd\n");
}

// Media and groups go to the picker one by one as they end. Counters and tax totals are gathered
// over the whole report and come last, even after the unknown element 40.
TEST(KrFiscalStreamEvalExt, ReportsAndEvents) {
  // The second document carries a time without a date, which gives only the seconds of the day: 14
  // * 3600 = 50400.
  EXPECT_EQ(Picks("Jnl: Type=8\n( Cmd: Report=22\n"
                  "( Cmd: Head=1\nFld: 9=INT: 12\n)"
                  "( Cmd: Gross=2\nFld: 1=BCD: 3\nFld: 2=BCD: 100\n)"
                  "( Cmd: Train=28\nFld: 2=BCD: 5\nFld: 3=INT: 1\n)"
                  "( Cmd: Ignored=5\nFld: 1=INT: 9\n)"
                  "( Cmd: Taxes=3\n( Cmd: Id=1\nFld: 1=INT: 1\nFld: 2=BCD: 21\nFld: 3=TX: 'A'\n) Fld: 2=BCD: 121\nFld: 3=BCD: 21\n)"
                  "( Cmd: Taxes=27\n( Cmd: Id=1\nFld: 1=INT: 9\n) Fld: 6=INT: 1\n)"
                  "( Cmd: GT=18\nFld: 1=BCD: 1000\nFld: 3=BCD: -5\n)"
                  "( Cmd: Media=15\n( Cmd: Id=1\nFld: 1=INT: 1\nFld: 2=TX: 'Cash'\n)( Cmd: Drawer=6\nFld: 2=BCD: 50\n))"
                  "( Cmd: Group=17\n( Cmd: Value=2\nFld: 2=BCD: 7\n))"
                  "( Cmd: Unknown=40\nFld: 1=INT: 1\n)"
                  ")\n( Cmd: Drawer=1018\n( Cmd: Head=1\nFld: 1=TI: 14:00\n)( Cmd: Info=2\nFld: 1=INT: 3\nFld: 2=TX: 'Change'\n)"
                  "( Cmd: Value=3\nFld: 2=TX: 'x'\n))\nEoE\n"),
            "EntryHeader 8\n"
            "DocHead type=22 no=0 seq=12 ecr=0 time=0\n"
            "Unhandled 1=9\n"  // tax number 9 has no place in the tables
            "ReportMedia 1:Cash sales=- drawer=0/50\n"
            "ReportGroup 1 0:=0/7\n"
            "Unhandled 1=1\n"
            "ReportCounters gt=1000/0/-5 [0]2=3/100 [3]28=0/5!\n"
            "ReportTaxTotals total1(21%,A)=121/21 |\n"
            "DocHead type=18 no=0 seq=0 ecr=0 time=50400\n"
            "Event info=3:Change value=0:x\n"
            "EntryEnd\nBlockEnd\n");
}

// The entry of version 2 keeps its header and end, but its content is dropped without even an
// unhandled report. Version 1 turns evaluation on again, and the third entry, which names no
// version, is evaluated too. There the unknown document 23 gets no head and its field is reported
// as unhandled.
TEST(KrFiscalStreamEvalExt, VersionsUnknownKindsAndDocuments) {
  EXPECT_EQ(Picks("Ver: 1=2\nJnl: Type=8\n( Cmd: R=1002\n( Cmd: Head=1\nFld: 9=INT: 1\n( Cmd: x=77\nFld: 1=INT: 1\n)))\nEoE\n"
                  "Ver: 1=1\nJnl: Type=8\n( Cmd: R=1002\n( Cmd: Head=1\nFld: 9=INT: 2\n)( Cmd: x=10\nFld: 1=INT: 5\n))\nEoE\n"
                  "Jnl: Type=8\n( Cmd: R=1023\nFld: 4=INT: 6\n)\nEoE\n"),
            "EntryHeader 8\nEntryEnd\n"
            "EntryHeader 8\nDocHead type=2 no=0 seq=2 ecr=0 time=0\nUnhandled 1=5\nEntryEnd\n"
            "EntryHeader 8\nUnhandled 4=6\nEntryEnd\nBlockEnd\n");
}

// Each case leaves an element unfinished when a new version starts; the next entry hands the same
// kind of element over with one other value read, and must show nothing of the first.
TEST(KrFiscalStreamEvalExt, ANewVersionClearsWhatAnUnfinishedEntryLeft) {
  using tBcdItem = tKrTillDataBcd;
  // Kind is the element at level 2 and Sub the one at level 3 inside it. Second is the only value
  // the next entry reads, so any 9 in the output comes from the unfinished entry.
  struct tCase {
    std::int32_t Document, Kind, Sub, First, Second;  // First is read in the unfinished entry only
    // Element 1 of a discount and element 2 of a group have fields of their own. Here they are
    // given a plain value, which is reported as field 0.
    const char* Expected;
  } cases[] = {
      {1002, 2, 4, 3, 2, "SaleItem kind=2 plu=0: qty=1 amount=0\n"},
      {1002, 3, 3, 2, 1, "Unhandled 0=1\nDiscount kind=3 base=0: amount=0\n"},
      {22, 17, 2, 3, 2, "Unhandled 0=1\nReportGroup 1 0:=0/0\nReportCounters gt=0/0/0\nReportTaxTotals |\n"},
  };
  for (const tCase& c : cases) {
    testutil::tRecordingPicker picker;
    tTestEval eval(picker);
    eval.OnVersion(1, 1);
    eval.OnCommand(c.Document, 1);
    eval.OnCommand(c.Kind, 2);
    // From here to the second OnVersion the element gets a value of its own and one in its
    // sub-element, so both levels have something to clear.
    eval.OnField(c.First, tBcdItem(BcdFromInt(9)));
    eval.OnCommand(c.Sub, 3);
    eval.OnField(1, tKrTillDataInt(1));
    eval.OnField(2, tBcdItem(BcdFromInt(9)));
    // Drops whatever the unfinished entry has reported so far, so that the comparison covers the
    // second entry alone.
    picker.Log.clear();
    eval.OnVersion(1, 1);
    eval.OnCommand(c.Document, 1);
    eval.OnCommand(c.Kind, 2);
    eval.OnField(c.Second, tBcdItem(BcdFromInt(1)));
    // Command 0 at level 1 opens no document but leaves the current one, so the open element is
    // complete before the entry ends.
    eval.OnCommand(0, 1);
    eval.OnEndOfEntry();
    eval.Finish();
    EXPECT_EQ(picker.Log, std::string(c.Expected) + "EntryEnd\nBlockEnd\n") << c.Kind;
  }
}

// The head and the closing are cleared by their own marks: also when left unfinished.
TEST(KrFiscalStreamEvalExt, ANewVersionClearsAnUnfinishedHeadOrClosing) {
  testutil::tRecordingPicker picker;
  tTestEval eval(picker);
  eval.OnVersion(1, 1);
  eval.OnCommand(1002, 1);
  eval.OnCommand(1, 2);
  // Register number 777 must not survive: the next head reads only field 9, and its ecr is
  // expected to be 0.
  eval.OnField(5, tKrTillDataBcdFix(TextToBcdFix("777")));
  eval.OnVersion(1, 1);  // the head was never handed over
  eval.OnCommand(1002, 1);
  eval.OnCommand(1, 2);
  eval.OnField(9, tKrTillDataInt(5));
  eval.OnCommand(5, 2);  // hands the head over, opens a closing
  eval.OnCommand(1, 3);
  eval.OnField(1, tKrTillDataBcd(BcdFromInt(9)));
  eval.OnVersion(1, 1);  // the closing was never handed over
  eval.OnCommand(1002, 1);
  eval.OnCommand(5, 2);
  eval.OnCommand(1, 3);
  // Only the net amount is read this time, so a gross of 9 in the log would be left over from the
  // closing above. This entry has no head, hence the single DocHead.
  eval.OnField(2, tKrTillDataBcd(BcdFromInt(1)));
  eval.OnCommand(0, 1);
  eval.OnEndOfEntry();
  eval.Finish();
  EXPECT_EQ(picker.Log,
            "DocHead type=2 no=0 seq=5 ecr=0 time=0\n"
            "Closing gross=0 net=1 tip=0/0\nEntryEnd\nBlockEnd\n");
}

// An item whose amount cannot be read.
class tBrokenItem : public tKrTillDataInt {
 public:
  tBrokenItem() : tKrTillDataInt(1) {}
  // Only the reading as an amount fails. AsText still works, which lets the field be reported as
  // "3=1" when it is dropped.
  tKrBcd GetBcd(std::int32_t) const override { throw EKrMisc("broken"); }
};

// The failing amount comes first on purpose: the quantity and the name read after it must still
// reach the same sale item, whose amount stays 0.
TEST(KrFiscalStreamEvalExt, AFieldThatFailsIsDroppedAlone) {
  testutil::tRecordingPicker picker;
  tTestEval eval(picker);
  eval.OnEntryHeader({8, 1, 0, 0});
  eval.OnCommand(1002, 1);
  eval.OnCommand(2, 2);
  eval.OnField(3, tBrokenItem());
  eval.OnField(2, tKrTillDataBcd(BcdFromInt(4)));
  eval.OnCommand(1, 3);
  eval.OnField(2, tKrTillDataStr("Tea"));
  // No command closes the sale or its document here; the end of the entry alone has to hand the
  // open item over.
  eval.OnEndOfEntry();
  eval.Finish();
  EXPECT_EQ(picker.Log, "EntryHeader 8\nUnhandled 3=1\nSaleItem kind=2 plu=0:Tea qty=4 amount=0\nEntryEnd\nBlockEnd\n");
}

// Only the item's own reading errors are dropped with the field: a table that cannot be written
// (or anything else) goes on to the run.
class tUnwritableItem : public tKrTillDataInt {
 public:
  tUnwritableItem() : tKrTillDataInt(1) {}
  tKrBcd GetBcd(std::int32_t) const override { throw EKrIo(nullptr, "File: T.csv.tmp; Operation: Write", 28); }
};

// Field 3 is read as an amount just as in the test before, so the type of the exception is the
// only thing that decides between dropping the field and ending the run.
TEST(KrFiscalStreamEvalExt, OnlyReadingErrorsAreDropped) {
  testutil::tRecordingPicker picker;
  tTestEval eval(picker);
  eval.OnEntryHeader({8, 1, 0, 0});
  eval.OnCommand(1002, 1);
  eval.OnCommand(2, 2);
  EXPECT_THROW(eval.OnField(3, tUnwritableItem()), EKrIo);
}

// Clear resets the count but not the capacity, so a list that is used again for the next item
// needs no new storage.
TEST(FiscRecords, ModifierListKeepsItsStorage) {
  tFiscPluModifierArr list;
  list.Append({1, "a", {}});
  list.Append({2, "b", {}});
  EXPECT_EQ(list.At(2).Name, "b");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 2u);
  list.Append({3, "c", {}});
  EXPECT_EQ(list.Capacity(), 2u);
  EXPECT_EQ(list.At(1).Number, 3);
  // Positions start at 1. After the clear the list holds one modifier, so 2 is out of bounds
  // although the storage still has room for it: the check must go by the count, not by the
  // capacity.
  for (std::int32_t bad : {0, 2}) {
    try {
      list.At(bad);
      FAIL();
    } catch (const EKrMisc& e) {
      EXPECT_STREQ(e.what(), "Modifier: Index out of bounds!");
    }
  }
}

// A cleared sale item or link equals a new one in every field and keeps its modifiers' storage.
TEST(FiscRecords, ClearedLinesAreLikeNewOnes) {
  const tKrBcd one = BcdFromInt(1);
  const tFiscNumNameRec named{TextToBcdFix("7"), std::string(40, 'n')};
  tFiscSaleItemRec item;
  item.Kind = 2;
  item.Plu = item.Department = named;
  item.Quantity = item.Amount = item.Amount10 = one;
  item.Text = std::string(40, 't');
  item.PriceOverwrite = true;
  // Fills every tax place, not just the third, so that a Clear which stops early is noticed.
  item.Taxes.fill({true, 3, one});
  item.Modifiers.Append({1, "m", one});
  Clear(item);
  const tFiscSaleItemRec fresh;
  EXPECT_EQ(item.Kind, fresh.Kind);
  for (const tFiscNumNameRec* n : {&item.Plu, &item.Department}) {
    EXPECT_EQ(n->Number, tKrBcdFix{});
    EXPECT_EQ(n->Name, "");
  }
  for (const tKrBcd* b : {&item.Quantity, &item.Amount, &item.Amount10}) EXPECT_TRUE(BcdIsZero(*b));
  EXPECT_EQ(item.Text, "");
  EXPECT_FALSE(item.PriceOverwrite);
  for (const tFiscTaxEntryRec& tax : item.Taxes) EXPECT_TRUE(!tax.Present && tax.TaxNo == 0 && BcdIsZero(tax.Amount));
  EXPECT_EQ(item.Modifiers.Count(), 0);
  // One modifier was appended, so a capacity of 1 after the clear means that its storage was kept.
  EXPECT_EQ(item.Modifiers.Capacity(), 1u);

  tFiscPLULinkRec link;
  link.Plu = link.Department = named;
  link.Quantity = link.Amount = one;
  link.Text = "t";
  link.PriceOverwrite = true;
  link.Modifiers.Append({1, "m", one});
  Clear(link);
  for (const tFiscNumNameRec* n : {&link.Plu, &link.Department}) {
    EXPECT_EQ(n->Number, tKrBcdFix{});
    EXPECT_EQ(n->Name, "");
  }
  EXPECT_TRUE(BcdIsZero(link.Quantity) && BcdIsZero(link.Amount));
  EXPECT_EQ(link.Text, "");
  EXPECT_FALSE(link.PriceOverwrite);
  EXPECT_EQ(link.Modifiers.Count(), 0);
}

// Each picker owns the next one. The plain base class in front does nothing of its own, so
// whatever the last picker logs has been passed on.
TEST(KrFiscalStreamPicker, ChainPassesEverythingOn) {
  auto last = std::make_unique<testutil::tRecordingPicker>();
  // The ownership moves into the chain on the next line. This pointer only looks at the last
  // picker and must not be used once the chain is freed.
  testutil::tRecordingPicker* tail = last.get();
  std::unique_ptr<tKrFiscalStreamPicker> first = std::make_unique<tKrFiscalStreamPicker>(std::move(last));
  first->SetDocType(DocTypeOfCode(1002));
  first->PickBlockInfo({});
  first->PickReportGroup({}, 1);
  first->EntryEnd();
  // The document type has to reach both pickers, since each one answers DocType from its own side
  // of the chain. It leaves no line in the log.
  EXPECT_EQ(tail->DocType().DocType, 2);
  EXPECT_EQ(first->DocType().DocType, 2);
  EXPECT_EQ(tail->Log, "BlockInfo 0\nReportGroup 1 0:=0/0\nEntryEnd\n");
  FreePickerChain(first);
}

}  // namespace
