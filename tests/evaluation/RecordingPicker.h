// A picker that writes one readable line per call with the record's key values.
#pragma once

#include <string>

#include "evaluation/KrFiscalStreamPicker.h"

namespace testutil {

// Turns the records a picker receives into a text log that a test can compare as one string. The
// free functions format the parts that several records share; the class overrides the pick methods
// to append a line to Log and then hand the same record to tKrFiscalStreamPicker, so the base
// class still does its own work. Amounts are written with neither a width limit nor fixed
// decimals, so 12.50 reads 12.5. Log only grows, in the order of the calls.
inline std::string Amount(const tKrBcd& v) { return BcdToText(v, 0, -1); }

inline std::string Taxes(const tFiscTaxEntries& taxes) {
  std::string text;
  for (const tFiscTaxEntryRec& t : taxes) {
    // An entry that is not present leaves no trace, which keeps it apart from a present one with
    // amount 0, shown as " tax1=0".
    if (t.Present) text += " tax" + std::to_string(t.TaxNo) + "=" + Amount(t.Amount);
  }
  return text;
}

inline std::string Modifiers(const tFiscPluModifierArr& list) {
  std::string text;
  // At() counts from 1, so the loop runs up to and including Count(); an empty list adds nothing.
  for (std::int32_t i = 1; i <= list.Count(); ++i) {
    text += " mod" + std::to_string(list.At(i).Number) + ":" + list.At(i).Name + "=" + Amount(list.At(i).Amount);
  }
  return text;
}

inline std::string Totals(const tFiscTaxTotals& totals) {
  std::string text;
  for (const tFiscTaxTotalEntry& e : totals) {
    if (e.Present) {
      // One entry reads like " total1(21%,A)=121/21", with the sales including tax before the tax
      // value; a "!" at the end means Flag6 is set.
      text += " total" + std::to_string(e.Total.TaxNo) + "(" + Amount(e.Total.Rate) + "%," + e.Total.Name +
              ")=" + Amount(e.Total.SalesInclTax) + "/" + Amount(e.Total.TaxValue) + (e.Total.Flag6 ? "!" : "");
    }
  }
  return text;
}

inline std::string Counter(const tFiscCounterValRec& c) { return Amount(c.Value1) + "/" + Amount(c.Value2) + (c.Flag ? "!" : ""); }

// Each override logs before it calls the base method, so if that method calls another pick method,
// the nested line follows the one that led to it.
class tRecordingPicker : public tKrFiscalStreamPicker {
 public:
  using tKrFiscalStreamPicker::tKrFiscalStreamPicker;

  void PickDocHead(const tFiscDocHeadRec& h) override {
    // The type comes from the picker's own DocType(), not from h, so the line shows what the
    // picker holds before the base class handles this record.
    Add("DocHead type=" + std::to_string(DocType().DocType) + " no=" + std::to_string(h.DocNo) + " seq=" + std::to_string(h.SeqNo) +
        " ecr=" + BcdFixToText(h.EcrNo) + " time=" + std::to_string(h.DateTime));
    tKrFiscalStreamPicker::PickDocHead(h);
  }
  void PickSaleItem(const tFiscSaleItemRec& s) override {
    Add("SaleItem kind=" + std::to_string(s.Kind) + " plu=" + BcdFixToText(s.Plu.Number) + ":" + s.Plu.Name + " qty=" + Amount(s.Quantity) +
        " amount=" + Amount(s.Amount) + Taxes(s.Taxes) + Modifiers(s.Modifiers));
    tKrFiscalStreamPicker::PickSaleItem(s);
  }
  void PickPluLink(const tFiscPLULinkRec& l) override {
    Add("PluLink plu=" + BcdFixToText(l.Plu.Number) + ":" + l.Plu.Name + " qty=" + Amount(l.Quantity) + " amount=" + Amount(l.Amount) +
        Modifiers(l.Modifiers));
    tKrFiscalStreamPicker::PickPluLink(l);
  }
  void PickDiscount(const tFiscDiscountRec& d) override {
    Add("Discount kind=" + std::to_string(d.Kind) + " base=" + std::to_string(d.Base.Number) + ":" + d.Base.Name +
        " amount=" + Amount(d.Amount) + Taxes(d.Taxes) + (d.Void ? " void" : ""));
    tKrFiscalStreamPicker::PickDiscount(d);
  }
  void PickDeposit(const tFiscDepositRec& d) override {
    Add("Deposit kind=" + std::to_string(d.Kind) + " item=" + BcdFixToText(d.Item.Number) + " amount=" + Amount(d.Amount));
    tKrFiscalStreamPicker::PickDeposit(d);
  }
  void PickClosing(const tFiscClosingRec& c) override {
    Add("Closing gross=" + Amount(c.Gross) + " net=" + Amount(c.Net) + " tip=" + Counter(c.Tip) + Totals(c.TaxTotals));
    tKrFiscalStreamPicker::PickClosing(c);
  }
  void PickMedia(const tFiscMediaRec& m) override {
    // Without an ISO code the line ends at the amount, with no trailing blank.
    Add("Media kind=" + std::to_string(m.Kind) + " no=" + std::to_string(m.MediaNo) + ":" + m.MediaName + " amount=" + Amount(m.Amount) +
        (m.ForeignCurrency.IsoCode.empty() ? "" : " " + m.ForeignCurrency.IsoCode));
    tKrFiscalStreamPicker::PickMedia(m);
  }
  void PickText(const tFiscTextRec& t) override {
    // The text goes in byte for byte, so a line break inside it would spread this record over
    // several log lines.
    Add("Text " + std::string(t.Bytes()));
    tKrFiscalStreamPicker::PickText(t);
  }
  void PickReportCounters(const tFiscReportCountersRec& r) override {
    std::string text = "ReportCounters gt=" + Amount(r.TotalSales) + "/" + Amount(r.TotalTurnover) + "/" + Amount(r.TotalReturn);
    for (std::size_t slot = 0; slot < r.Counters.size(); ++slot) {
      // Absent slots are skipped, so the slot index is printed as well: with only slots 0 and 3
      // present the line holds [0] and [3], each with its kind and values.
      if (r.Counters[slot].Present) {
        text += " [" + std::to_string(slot) + "]" + std::to_string(r.Counters[slot].Kind) + "=" + Counter(r.Counters[slot].Value);
      }
    }
    Add(text);
    tKrFiscalStreamPicker::PickReportCounters(r);
  }
  void PickReportTaxTotals(const tFiscReportTaxTotalsRec& r) override {
    // The bar is written even when both lists are empty, so the two groups stay apart; such a
    // record gives "ReportTaxTotals |".
    Add("ReportTaxTotals" + Totals(r.TaxTotal) + " |" + Totals(r.TaxSingle));
    tKrFiscalStreamPicker::PickReportTaxTotals(r);
  }
  void PickReportMedia(const tFiscReportMediaRec& r) override {
    // A missing counter shows as "-", which keeps it apart from a present one of "0/0".
    Add("ReportMedia " + std::to_string(r.Media.Number) + ":" + r.Media.Name + " sales=" +
        (r.SalesInclTax.Present ? Counter(r.SalesInclTax.Value) : "-") + " drawer=" + (r.Drawer.Present ? Counter(r.Drawer.Value) : "-"));
    tKrFiscalStreamPicker::PickReportMedia(r);
  }
  void PickReportGroup(const tFiscReportGroupRec& r, std::int32_t kind) override {
    Add("ReportGroup " + std::to_string(kind) + " " + std::to_string(r.Group.Number) + ":" + r.Group.Name + "=" + Counter(r.Value));
    tKrFiscalStreamPicker::PickReportGroup(r, kind);
  }
  void PickEvent(const tFiscEventRec& e) override {
    Add("Event info=" + std::to_string(e.Info.Number) + ":" + e.Info.Name + " value=" + std::to_string(e.Value.Number) + ":" +
        e.Value.Name);
    tKrFiscalStreamPicker::PickEvent(e);
  }
  void BlockEnd() override {
    Add("BlockEnd");
    tKrFiscalStreamPicker::BlockEnd();
  }
  void EntryEnd() override {
    Add("EntryEnd");
    tKrFiscalStreamPicker::EntryEnd();
  }
  void PickFileHeader(const tFiscalFileHeaderRec& h) override {
    Add("FileHeader");
    tKrFiscalStreamPicker::PickFileHeader(h);
  }
  void PickBlockInfo(const tFiscalBlockInfoRec& b) override {
    Add("BlockInfo " + std::to_string(b.ID));
    tKrFiscalStreamPicker::PickBlockInfo(b);
  }
  void PickEntryHeader(const tFiscalEntryHeaderRec& h) override {
    Add("EntryHeader " + std::to_string(h.Type));
    tKrFiscalStreamPicker::PickEntryHeader(h);
  }

  std::string Log;

 private:
  void Add(const std::string& line) { Log += line + "\n"; }
};

}  // namespace testutil
