// The journal view's picker: collects the records of one entry and writes the entry, much as the
// register printed it, when the entry ends. Amounts end at column 70.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <deque>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "evaluation/JournalTexts.h"
#include "evaluation/KrFiscalStreamPicker.h"
#include "foundation/KrBcdFix.h"
#include "foundation/KrDateTime.h"
#include "foundation/KrStr.h"
#include "journal/FiscalDataSource.h"

// Text built at a cursor, line after line, each ended by CR LF: room is made before each part, so
// that parts are copied straight to the cursor.
class tViewText {
 public:
  tViewText() { Grow(kInitialRoom); }
  void Clear() { at_ = line_ = data_.get(); }
  bool Empty() const { return at_ == data_.get(); }
  std::string_view View() const { return {data_.get(), static_cast<std::size_t>(at_ - data_.get())}; }

  // Room for Size more characters at the cursor; Advance moves the cursor to the end of what was
  // written there.
  char* Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) Grow(size);
    return at_;
  }
  void Advance(char* to) { at_ = to; }
  void Put(std::string_view text) {
    CopyShort(Room(text.size()), text.data(), text.size());
    at_ += text.size();
  }
  void Put(char c) { *Room(1) = c, ++at_; }
  void PutInt(std::int64_t value) { at_ = WriteInt(Room(kIntTextSize), value); }
  void PutNumber(const tKrBcdFix& value) { at_ = WriteBcdFixText(Room(kBcdFixTextSize), value); }
  // Where the line being written stands: what was written of it so far.
  std::size_t Column() const { return static_cast<std::size_t>(at_ - line_); }
  // The line so far is cut or filled with blanks to Width characters.
  void LineTo(std::size_t width);
  // What was written of the line from column From on moves to end at column End: the text before
  // it is cut or filled with blanks (it starts at column 0 at the latest).
  void EndAt(std::size_t from, std::size_t end);
  // What was written of the line from column From on is cut to Width characters or filled with
  // blanks in front to Width.
  void RightAlign(std::size_t from, std::size_t width);
  void EndLine() {
    char* p = Room(2);
    p[0] = '\r', p[1] = '\n';
    at_ = line_ = p + 2;
  }
  // Takes back what was written of the line being written.
  void DropLine() { at_ = line_; }
  // Appends the whole lines of Other.
  void Append(const tViewText& other) {
    Put(other.View());
    line_ = at_;
  }

 private:
  static constexpr std::size_t kInitialRoom = 4096;
  static constexpr std::size_t kGapRoom = 64;
  void Grow(std::size_t size);
  // The view's parts are mostly short: they are copied in a few moves of fixed size (that overlap)
  // instead of a call.
  static void CopyShort(char* to, const char* from, std::size_t size) {
    if (size > 16) return static_cast<void>(std::memcpy(to, from, size));
    if (size >= 8) return Move<8>(to, from, size);
    if (size >= 4) return Move<4>(to, from, size);
    if (size == 0) return;
    to[0] = from[0], to[size / 2] = from[size / 2], to[size - 1] = from[size - 1];
  }
  // Size (Step to 2 x Step) characters as two moves of Step.
  template <std::size_t kStep>
  static void Move(char* to, const char* from, std::size_t size) {
    char head[kStep], tail[kStep];
    std::memcpy(head, from, kStep);
    std::memcpy(tail, from + size - kStep, kStep);
    std::memcpy(to, head, kStep);
    std::memcpy(to + size - kStep, tail, kStep);
  }

  std::unique_ptr<char[]> data_;
  char* at_ = nullptr;    // the cursor
  char* line_ = nullptr;  // where the line being written begins
  char* end_ = nullptr;   // of the room
};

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

  // The catalogue's text of Code. The view shows the same few texts in every document: each is
  // looked up once.
  const std::string& LabelText(std::int32_t code) const;

 private:
  // Lines of the parts of an entry, built in the entry's text.
  void WriteEntry();
  void WriteOut();
  void WriteHead();
  void WriteHeadDetails();
  void WritePortugueseDetails();
  void WriteClosing(const tFiscClosingRec& closing);
  void WriteMedia();
  void WriteFiscalDetails();
  void WriteReportSections();
  void WriteTaxTable(const tFiscTaxTotals& totals, std::int32_t headerCode);
  // The label is written from its parts.
  void WriteCounter(std::initializer_list<std::string_view> label, const tFiscCounterValRec& value);
  void PutCounter(tViewText& to, std::initializer_list<std::string_view> label, const tFiscCounterValRec& value) const;
  // A line of the entry's text.
  void Line(std::string_view text);
  // A line of Parts ended by Amount at the amount column.
  void AmountLineOf(tViewText& to, std::initializer_list<std::string_view> parts, const tKrBcd& amount) const;
  // Writes: a quantity, " <text> " when there is a text, "x ", the item's name and number, " ".
  void PutItemText(tViewText& to, const tFiscNumNameRec& plu, const tKrBcd& quantity, const std::string& text) const;
  // Writes Name (or the missing-name text) " (#" Number ")".
  static void PutNumbered(tViewText& to, const std::string& name, const tKrBcdFix& number);
  static void PutNumbered(tViewText& to, const std::string& name, std::int64_t number);
  // Ends the line with Amount at column Column.
  void EndWithAmount(tViewText& to, const tKrBcd& amount, std::size_t column) const;
  // Writes the document type's text.
  void PutDocType(tViewText& to) const;
  std::string SignatureText() const;
  const std::string& TaxLabel(std::int32_t taxNo) const;
  // Amounts with two decimals, quantities with every decimal, in the regional form.
  std::string AmountText(const tKrBcd& v) const;
  std::string QuantityText(const tKrBcd& v) const;
  std::string RegionalText(const tKrBcd& v, int decimals) const;
  // The same written at Out, which has room for kRegionalRoom characters; its end.
  static constexpr std::size_t kRegionalRoom = kBcdRegionalTextSize;
  char* WriteRegional(char* out, const tKrBcd& v, int decimals) const;
  // The same written at the cursor (Decimals -1 for every decimal).
  void PutRegional(tViewText& to, const tKrBcd& v, int decimals) const;
  void AddTaxLines(const tFiscTaxEntries& taxes);
  void AddDepartmentLine(std::string_view indent, const tFiscNumNameRec& department);
  void AddModifierLines(const tFiscPluModifierArr& modifiers, std::string_view indent);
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
  tViewText closing_;           // the entry's closing, shown when it comes
  bool closingTotals_ = false;  // it shows the gross and net totals
  tFiscReportCountersRec counters_;
  tFiscReportTaxTotalsRec taxTotals_;
  std::string signature_;  // the bytes of the entry's text record
  std::vector<tFiscPLULinkRec> links_;
  std::vector<tFiscMediaRec> media_;
  std::vector<tFiscReportMediaRec> reportMedia_;
  std::vector<tFiscReportGroupRec> groups_[2];
  tViewText body_;               // the body's lines of the entry, built as its records come
  tViewText text_;               // the entry's text, built when it ends and written at once
  tShortDateLongTime dateTime_;  // the head's date and time
};

// The country's picker: texts from the program's text catalogue.
class tFiscalStreamPickerJnlView : public tKrFiscalStreamPickerJnlView {
 public:
  KR_CLASS_NAME(tFiscalStreamPickerJnlView)
  using tKrFiscalStreamPickerJnlView::tKrFiscalStreamPickerJnlView;
};
