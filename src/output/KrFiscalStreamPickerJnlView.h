// The journal view's picker: collects the records of one entry and writes the entry, much as the
// register printed it, when the entry ends. Amounts end at column 70.
#pragma once

#include <array>
#include <string>
#include <deque>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "evaluation/JournalTexts.h"
#include "evaluation/KrFiscalStreamPicker.h"
#include "foundation/KrDateTime.h"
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
  // An entry of another journal type than the one before opens a section with the type's heading.
  void PickEntryHeader(const tFiscalEntryHeaderRec& header) override;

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
  // The label is written from its parts.
  void WriteCounter(std::initializer_list<std::string_view> label, const tFiscCounterValRec& value);
  void Line(const std::string& text) { destination_.WriteLine(text); }
  // Writes the line of Parts one after the other; with an amount that ends at the amount column.
  void LineOf(std::initializer_list<std::string_view> parts);
  void AmountLineOf(std::initializer_list<std::string_view> parts, const std::string& amount);
  // A new body line, empty, to be built in place.
  std::string& NewLine();
  // Appends: a quantity, " <text> " when there is a text, "x ", the item's name and number, " ".
  void AppendItemText(std::string& to, const tFiscNumNameRec& plu, const tKrBcd& quantity, const std::string& text) const;
  std::string SignatureText() const;
  const std::string& TaxLabel(std::int32_t taxNo) const;
  // Amounts with two decimals, quantities with every decimal, in the regional form.
  std::string AmountText(const tKrBcd& v) const;
  std::string QuantityText(const tKrBcd& v) const;
  std::string RegionalText(const tKrBcd& v, int decimals) const;
  void AddTaxLines(const tFiscTaxEntries& taxes);
  void AddDepartmentLine(std::string_view indent, const tFiscNumNameRec& department);
  void AddModifierLines(const tFiscPluModifierArr& modifiers, const std::string& indent);
  void Clear();

  tKrFiscalDataDestAscii& destination_;
  const tJournalTexts& texts_;
  const platform::tRegionalSettings& regional_;
  const tAmountSeparators amounts_;  // the regional ones
  const std::string zeroTexts_[2];   // zero as an amount and as a quantity
  // Texts made once and kept, by a code: at most kKeptTexts of them; the others (codes the journal
  // brings in without end) are kept until the entry ends, so that every text given stays valid
  // while the entry is written.
  class tKeptTexts {
   public:
    template <typename tMake>
    const std::string& Get(std::int32_t code, const tMake& make) {
      // The usual codes are small: theirs are found by their place (a text in the map stays where
      // it is while others are added).
      const bool small = code >= 0 && code < static_cast<std::int32_t>(kSmallCodes);
      if (small && bySmallCode_[static_cast<std::size_t>(code)]) return *bySmallCode_[static_cast<std::size_t>(code)];
      if (auto it = kept_.find(code); it != kept_.end()) return it->second;
      if (kept_.size() < kKeptTexts) {
        const std::string& text = kept_.emplace(code, make()).first->second;
        if (small) bySmallCode_[static_cast<std::size_t>(code)] = &text;
        return text;
      }
      return forEntry_.emplace_back(make());
    }
    void EndEntry() {
      if (!forEntry_.empty()) forEntry_.clear();
    }

   private:
    static constexpr std::size_t kKeptTexts = 512;
    static constexpr std::size_t kSmallCodes = 1024;
    std::unordered_map<std::int32_t, std::string> kept_;
    std::array<const std::string*, kSmallCodes> bySmallCode_{};
    std::deque<std::string> forEntry_;
  };
  mutable tKeptTexts labels_;     // the catalogue's texts, by code
  mutable tKeptTexts taxLabels_;  // "Tax 1" ..., by tax number
  mutable tKeptTexts docTypes_;   // the document types' texts, by source x 1000 + type number
  bool sectionOpen_ = false;
  std::int32_t journalType_ = tFiscalEntryHeaderRec{}.Type;  // the last entry's
  bool documentWritten_ = false;
  bool hasContent_ = false;
  bool blankPending_ = false;
  // The entry's head; an entry without one shows an empty head.
  const tFiscDocHeadRec& Head() const {
    static const tFiscDocHeadRec kNoHead;
    return head_ ? *head_ : kNoHead;
  }
  const tFiscDocHeadRec* head_ = nullptr;
  enum : unsigned { kPickedClosing = 1, kPickedCounters = 2, kPickedTaxTotals = 4 };
  unsigned picked_ = 0;  // the larger records the entry brought
  // Record when the entry brought it (Mark is its kPicked mark), else an empty one of its kind.
  template <typename tRecord>
  const tRecord& Picked(const tRecord& record, unsigned mark) const {
    static const tRecord kNone{};
    return picked_ & mark ? record : kNone;
  }
  tFiscClosingRec closing_;
  tFiscReportCountersRec counters_;
  tFiscReportTaxTotalsRec taxTotals_;
  tFiscTextRec text_;
  std::vector<tFiscPLULinkRec> links_;
  std::vector<tFiscMediaRec> media_;
  std::vector<tFiscReportMediaRec> reportMedia_;
  std::vector<tFiscReportGroupRec> groups_[2];
  // The body's lines of the entry, built in place: the first lineCount_ of them; the others keep
  // their room for the next entries.
  std::vector<std::string> lines_;
  std::size_t lineCount_ = 0;
  std::string line_;             // a line being built that is written at once
  tShortDateLongTime dateTime_;  // the head's date and time
  std::string dateText_;         // its text, in room kept from entry to entry
};

// The country's picker: texts from the program's text catalogue.
class tFiscalStreamPickerJnlView : public tKrFiscalStreamPickerJnlView {
 public:
  KR_CLASS_NAME(tFiscalStreamPickerJnlView)
  using tKrFiscalStreamPickerJnlView::tKrFiscalStreamPickerJnlView;
};
