// The journal view's picker: collects the records of one entry and writes the entry, much as the
// register printed it, when the entry ends. Amounts end at column 70.
#pragma once

#include <string>
#include <deque>
#include <unordered_map>
#include <vector>

#include "evaluation/JournalTexts.h"
#include "evaluation/KrFiscalStreamPicker.h"
#include "journal/FiscalDataSource.h"

class tKrFiscalStreamPickerJnlView : public tKrFiscalStreamPicker {
 public:
  KR_CLASS_NAME(tKrFiscalStreamPickerJnlView)

  // The destination, the texts and the regional settings are borrowed.
  tKrFiscalStreamPickerJnlView(tKrFiscalDataDestAscii& destination, const tJournalTexts& texts, const platform::tRegionalSettings& regional,
                               std::unique_ptr<tKrFiscalStreamPicker> next = nullptr);

  void PickDocHead(const tFiscDocHeadRec& head) override;
  void PickSaleItem(const tFiscSaleItemRec& item) override;
  void PickPluLink(const tFiscPLULinkRec& link) override;
  void PickDiscount(const tFiscDiscountRec& discount) override;
  void PickDeposit(const tFiscDepositRec& deposit) override;
  void PickClosing(const tFiscClosingRec& closing) override;
  void PickMedia(const tFiscMediaRec& media) override;
  void PickText(const tFiscTextRec& text) override;
  void PickReportCounters(const tFiscReportCountersRec& counters) override;
  void PickReportTaxTotals(const tFiscReportTaxTotalsRec& taxTotals) override;
  void PickReportMedia(const tFiscReportMediaRec& media) override;
  void PickReportGroup(const tFiscReportGroupRec& group, std::int32_t groupKind) override;
  void PickEvent(const tFiscEventRec& event) override;
  void EntryEnd() override;
  void AbandonEntry() override;

  std::string DocTypeText(const tFiscDocTypeRec& docType) const;
  // The catalogue's text of Code. The view shows the same few texts in every document: each is
  // looked up once.
  const std::string& LabelText(std::int32_t code) const;

 private:
  // Lines of the parts of an entry.
  void WriteEntry();
  void WriteHead();
  void WriteHeadDetails();
  void WritePortugueseDetails();
  void WriteClosing(bool bodyWasEmpty);
  void WriteMedia();
  void WriteFiscalDetails();
  void WriteReportSections();
  void WriteTaxTable(const tFiscTaxTotals& totals, std::int32_t headerCode);
  void WriteCounter(const std::string& label, const tFiscCounterValRec& value);
  void Line(const std::string& text) { destination_.WriteLine(text); }
  std::string SignatureText() const;
  const std::string& TaxLabel(std::int32_t taxNo) const;
  // Amounts with two decimals, quantities with every decimal, in the regional form.
  std::string AmountText(const tKrBcd& v) const;
  std::string QuantityText(const tKrBcd& v) const;
  std::string ItemText(const tFiscNumNameRec& plu, const tKrBcd& quantity, const std::string& text) const;
  void AddTaxLines(const tFiscTaxEntries& taxes);
  void AddModifierLines(const tFiscPluModifierArr& modifiers, const std::string& indent);
  void Clear();

  tKrFiscalDataDestAscii& destination_;
  const tJournalTexts& texts_;
  const platform::tRegionalSettings& regional_;
  // Texts made once and kept, by a code: at most kKeptTexts of them; the others (codes the journal
  // brings in without end) are kept until the entry ends, so that every text given stays valid
  // while the entry is written.
  class tKeptTexts {
   public:
    template <typename tMake>
    const std::string& Get(std::int32_t code, const tMake& make) {
      if (auto it = kept_.find(code); it != kept_.end()) return it->second;
      if (kept_.size() < kKeptTexts) return kept_.emplace(code, make()).first->second;
      return forEntry_.emplace_back(make());
    }
    void EndEntry() { forEntry_.clear(); }

   private:
    static constexpr std::size_t kKeptTexts = 512;
    std::unordered_map<std::int32_t, std::string> kept_;
    std::deque<std::string> forEntry_;
  };
  mutable tKeptTexts labels_;     // the catalogue's texts, by code
  mutable tKeptTexts taxLabels_;  // "Tax 1" ..., by tax number
  bool documentWritten_ = false;
  bool hasContent_ = false;
  bool blankPending_ = false;
  tFiscDocHeadRec head_;
  tFiscSaleItemRec saleItem_;
  tFiscClosingRec closing_;
  tFiscReportCountersRec counters_;
  tFiscReportTaxTotalsRec taxTotals_;
  tFiscTextRec text_;
  std::vector<tFiscPLULinkRec> links_;
  std::vector<tFiscMediaRec> media_;
  std::vector<tFiscReportMediaRec> reportMedia_;
  std::vector<tFiscReportGroupRec> groups_[2];
  std::vector<std::string> lines_;
};

// The country's picker: texts from the program's text catalogue.
class tFiscalStreamPickerJnlView : public tKrFiscalStreamPickerJnlView {
 public:
  KR_CLASS_NAME(tFiscalStreamPickerJnlView)
  using tKrFiscalStreamPickerJnlView::tKrFiscalStreamPickerJnlView;
};
