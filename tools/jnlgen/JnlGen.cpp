// jnlgen: writes a deterministic, realistic journal of about the requested size, in the native text
// format or as ASCII internal input. Several registers take turns; each writes blocks of entries:
// receipts with items, linked items, modifiers, taxes, discounts and payments, guest checks, paid
// in/out receipts, open-drawer events and, at the end of each block, a fiscal report and an end of
// registration. The journal converts without warnings or errors.
//
//   jnlgen [--seed N] [--size BYTES] [--ascii] [--french] [--irregular] [--open-end] [--block-entries N] > journal.txt
// With --french the entries and blocks are of journal type 9 (France) instead of 8 (Belgium). With
// --irregular (native only) the journal is written as older registers write it: tags in mixed
// letter case, blanks around "=" and ";", before lines and inside nesting prefixes, comments
// after lines and on lines of their own, empty lines, double-quoted texts, named commands, and
// entries of every journal type from 0 to 9 (JnlConvBE converts them all with
// /T=+0+1+2+3+4+5+6+7+9); it converts to the same documents as the regular journal of its seed.
// With --open-end the journal's last entry has no end (no EoE line, no end-of-entry record in
// the last block, which is signed as it stands): a journal that ends inside an entry. With
// --block-entries each block holds N documents (and its two reports) instead of 20 to 39: small
// whole blocks, as the fuzzers' seeds want them.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KrBcd.h"
#include "foundation/KrBcdFix.h"
#include "foundation/KrDateTime.h"
#include "foundation/KrSha1.h"
#include "items/KrTillComStreamData.h"

namespace {

// A journal is told to an emitter, element by element; levels start at 1.
class tEmitter {
 public:
  virtual ~tEmitter() = default;
  virtual void Block(std::int32_t id, std::int32_t ecrNo, std::int32_t serNo, tKrDateTime time) = 0;
  virtual void Entry() = 0;
  virtual void Command(int level, std::int32_t code) = 0;
  // A field of the element open at Level.
  virtual void Field(int level, std::int32_t fieldNo, std::unique_ptr<tKrTillData> item) = 0;
  virtual void EndOfEntry() = 0;
  virtual void Finish() = 0;
  virtual std::uint64_t Written() const = 0;
  // The end of the last entry is left out.
  void LeaveLastEntryOpen() { openEnd_ = true; }

 protected:
  bool openEnd_ = false;
};

class tNativeEmitter : public tEmitter {
 public:
  // Irregular: written as older registers write it, varied by Seed.
  tNativeEmitter(std::int32_t journalType, bool irregular, std::uint32_t seed)
      : journalType_(journalType), irregular_(irregular), random_(seed) {}

  void Block(std::int32_t id, std::int32_t ecrNo, std::int32_t serNo, tKrDateTime time) override {
    if (!irregular_) {
      Put("Hdr: 1=1; 10=" + std::to_string(ecrNo) + "; 100=0; 101=0\n");
      Put("Blk: ID=" + std::to_string(id) + "; EcrAddr=1; DateTime=" + std::to_string(time) +
          "; RegEndDT=0; EcrNr=" + std::to_string(ecrNo) + "; SerNr=" + std::to_string(serNo) + "; EcrName=Register " +
          std::to_string(ecrNo) + "; HwID=7; FiscJnlType=" + std::to_string(journalType_) + "; SwVer=4.2.0\n");
      return;
    }
    Put(Line(Tag("Hdr:") + " 1 = 1 ; 10 = " + std::to_string(ecrNo) + " ;100 = 0; 101 =0"));
    // A text or digit string keeps the blanks after its "=": only numbers get them.
    Put(Line(Tag("Blk:") + " ID = " + std::to_string(id) + " ; EcrAddr =1 ;DateTime = " + std::to_string(time) +
             " ; RegEndDT =0 ; EcrNr =" + std::to_string(ecrNo) + " ; SerNr = " + std::to_string(serNo) + " ; EcrName =Register " +
             std::to_string(ecrNo) + " ; HwID = 7 ; FiscJnlType = " + std::to_string(journalType_) + " ; SwVer =4.2.0"));
  }
  void Entry() override {
    if (!irregular_) return Put("Jnl: Type=" + std::to_string(journalType_) + "; Ver=1; VerMin=0; Codepage=1252\nVer: 1=1\n");
    const std::int32_t type = entries_++ % 10;  // every journal type in turn
    Put(Line(Tag("Jnl:") + " Type = " + std::to_string(type) + " ; Ver = 1 ;VerMin= 0; Codepage = 1252"));
    Put(Line(Tag("Ver:") + " 1 = 1"));
  }
  void Command(int level, std::int32_t code) override {
    MoveTo(level);
    if (!irregular_) {
      line_ += "Cmd: C=" + std::to_string(code) + "\n";
    } else {
      static const char* const kNames[] = {"C", "Cmd", "R", "Head", "Sale"};
      line_ += Tag("Cmd:") + " " + kNames[Pick(std::size(kNames))] + "=" + std::to_string(code);
      line_ = Line(line_);
    }
    Flush();
  }
  void Field(int level, std::int32_t fieldNo, std::unique_ptr<tKrTillData> item) override {
    MoveTo(level);
    if (!irregular_) {
      line_ += "Fld: " + std::to_string(fieldNo) + "=" + Value(*item) + "\n";
    } else {
      line_ = Line(line_ + Tag("Fld:") + " " + std::to_string(fieldNo) + "=" + IrregularValue(*item));
    }
    Flush();
  }
  void EndOfEntry() override {
    MoveTo(0);
    if (!line_.empty()) line_ += "\n";
    Flush();
    pendingEnd_ = irregular_ ? Line(Tag("EoE")) : "EoE\n";  // written with what follows, so that the last one can be left out
  }
  void Finish() override {
    if (!openEnd_) Put(std::exchange(pendingEnd_, {}));
    std::fflush(stdout);
  }
  std::uint64_t Written() const override { return written_ + pendingEnd_.size(); }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  void MoveTo(int depth) {
    const char* const open = irregular_ && Pick(3) == 0 ? "(" : "( ";
    for (; depth_ < depth; ++depth_) line_ += open;
    for (; depth_ > depth; --depth_) line_ += irregular_ && Pick(3) == 0 ? ")  " : ") ";
  }
  static std::string Value(const tKrTillData& item) {
    switch (item.TypeCode()) {
      case kTypeInt: return "INT: " + item.AsText();
      case kTypeBcd: return "BCD: " + item.AsText();
      case kTypeBcdFix: return "BCDF: " + item.AsText();
      case kTypeStr: return "TX: '" + item.AsText() + "'";
      case kTypeTime: return "TI: " + DateTimeToText(item.GetDateTime(1), 3, false, platform::DefaultRegionalSettings());
      default: return "INT: 0";
    }
  }
  // The value with blanks around it and a text in double quotes now and then; a ";" ends it.
  std::string IrregularValue(const tKrTillData& item) {
    std::string value = Value(item);
    if (item.TypeCode() == kTypeStr && Pick(2) == 0) value = "TX: \"" + item.AsText() + "\"";
    const std::size_t colon = value.find(':');
    if (Pick(3) == 0) value.insert(colon + 1, " ");
    if (Pick(4) == 0) value += Pick(2) == 0 ? " " : " ;";
    return value;
  }
  // A tag in one of its letter cases.
  std::string Tag(std::string tag) {
    switch (Pick(4)) {
      case 0: return tag;
      case 1:
        for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return tag;
      case 2:
        for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return tag;
      default:
        for (std::size_t i = 0; i < tag.size(); i += 2) tag[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
        return tag;
    }
  }
  // Text as one line: blanks before it, a comment after it, or an empty or comment line before it,
  // now and then.
  std::string Line(std::string text) {
    std::string before;
    switch (Pick(12)) {
      case 0: before = "\n"; break;
      case 1: before = "// " + std::to_string(written_) + "\n"; break;
      case 2: before = "   "; break;
      default: break;
    }
    if (Pick(6) == 0) text += Pick(2) == 0 ? "  // note" : "//x";
    return before + text + "\n";
  }
  void Put(const std::string& text) {
    if (!pendingEnd_.empty() && !text.empty()) Put(std::exchange(pendingEnd_, {}));
    std::fwrite(text.data(), 1, text.size(), stdout);
    written_ += text.size();
  }
  void Flush() {
    Put(line_);
    line_.clear();
  }

  std::int32_t journalType_;
  bool irregular_;
  std::mt19937 random_;
  std::int32_t entries_ = 0;
  int depth_ = 0;
  std::string line_;
  std::string pendingEnd_;
  std::uint64_t written_ = 0;
};

class tStringSink : public tKrTillComStreamSink {
 public:
  // The count is passed on, so zero bytes inside binary data are kept.
  void WriteBytes(const void* buffer, std::int32_t count) override { Bytes.append(static_cast<const char*>(buffer), count); }
  std::string Bytes;
};

// The binary journal of each block, signed with its SHA-1 digest, as hexadecimal lines.
class tAsciiEmitter : public tEmitter {
 public:
  explicit tAsciiEmitter(std::int32_t journalType) : journalType_(journalType) {}
  void Block(std::int32_t id, std::int32_t ecrNo, std::int32_t serNo, tKrDateTime time) override {
    FinishBlock();
    block_ = {id, ecrNo, serNo, time};
    data_.Bytes.clear();
    Dword(1);  // the raw link value after the block info
  }
  void Entry() override {
    if (entryEnded_) Dword(1);
    entryEnded_ = false;
    std::vector<std::unique_ptr<tKrTillData>> values;
    for (int v : {journalType_, 1, 0, 1252}) values.push_back(std::make_unique<tKrTillDataInt>(v));
    Record(3, Chain(std::move(values)));
    Record(1, std::make_unique<tKrTillDataInt>(1));
  }
  void Command(int level, std::int32_t code) override {
    Record(8 + level, std::make_unique<tKrTillDataInt>(code));
    depth_ = level;
  }
  void Field(int level, std::int32_t fieldNo, std::unique_ptr<tKrTillData> item) override {
    if (level < depth_) Command(level, 0);
    data_.Bytes += static_cast<char>(158 + fieldNo);
    item->WriteToStream(data_);
  }
  void EndOfEntry() override {
    data_.Bytes += static_cast<char>(137 + 6);
    entryEnded_ = true;
    depth_ = 0;
  }
  void Finish() override {
    if (openEnd_ && entryEnded_ && !data_.Bytes.empty()) data_.Bytes.pop_back();  // the last end-of-entry record
    FinishBlock();
    std::fflush(stdout);
  }
  std::uint64_t Written() const override { return written_; }

 private:
  struct tBlock {
    // Id 0 means that no block is open, so real block numbers must start at 1.
    std::int32_t Id, EcrNo, SerNo;
    tKrDateTime Time;
  };
  static std::unique_ptr<tKrTillData> Chain(std::vector<std::unique_ptr<tKrTillData>> values) {
    std::unique_ptr<tKrTillData> chain = std::move(values.back());
    for (std::size_t i = values.size() - 1; i-- > 0;) chain = std::make_unique<tKrTillDataMulti>(std::move(values[i]), std::move(chain));
    return chain;
  }
  void Record(std::int32_t type, std::unique_ptr<tKrTillData> item) {
    data_.Bytes += static_cast<char>(116 + type);
    item->WriteToStream(data_);
  }
  void Dword(std::int32_t v) { WriteDWord(data_, v); }
  void FinishBlock() {
    if (block_.Id == 0) return;
    const tKrSha1Digest digest = tKrSha1::Of(data_.Bytes);
    std::vector<std::unique_ptr<tKrTillData>> values;
    values.push_back(std::make_unique<tKrTillDataInt>(block_.Id));
    values.push_back(std::make_unique<tKrTillDataInt>(1));
    values.push_back(tKrTillDataTime::FromDateTime(block_.Time));
    values.push_back(std::make_unique<tKrTillDataTime>(0));
    values.push_back(std::make_unique<tKrTillDataBcdFix>(TextToBcdFix(std::to_string(block_.EcrNo))));
    values.push_back(std::make_unique<tKrTillDataInt>(block_.SerNo));
    values.push_back(std::make_unique<tKrTillDataStr>("Register " + std::to_string(block_.EcrNo)));
    values.push_back(std::make_unique<tKrTillDataInt>(7));
    values.push_back(std::make_unique<tKrTillDataInt>(journalType_));
    values.push_back(std::make_unique<tKrTillDataStr>("4.2.0"));
    values.push_back(std::make_unique<tKrTillDataBinary>(digest.data(), 20));
    tStringSink block;
    block.Bytes += static_cast<char>(116 + 5);
    Chain(std::move(values))->WriteToStream(block);
    block.Bytes += data_.Bytes;
    std::string text = "200,H,1,1;10," + std::to_string(block_.EcrNo) + "\r\n";
    static const char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < block.Bytes.size(); i += 512) {
      text += "242,D,2,p:";
      for (std::size_t k = i; k < std::min(block.Bytes.size(), i + 512); ++k) {
        const auto b = static_cast<unsigned char>(block.Bytes[k]);
        text += kHex[b >> 4];
        text += kHex[b & 15];
      }
      text += "\r\n";
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    written_ += text.size();
    block_ = {};
    entryEnded_ = false;
  }

  std::int32_t journalType_;
  tBlock block_{};
  tStringSink data_;
  int depth_ = 0;
  bool entryEnded_ = false;
  std::uint64_t written_ = 0;
};

// The registers and what they sell.
struct tRegister {
  // The state of a register lasts over all its blocks, so its numbers and times keep rising
  // through the journal.
  std::int32_t EcrNo, SerNo;
  std::int32_t BlockId = 0;
  std::int32_t SeqNo = 0;
  std::int32_t ReportSeqNo = 0;  // fiscal reports
  std::int32_t EndSeqNo = 0;     // ends of registration
  // Counts every entry with a head, whatever its kind; drawer openings have no head and take no
  // number.
  std::int32_t DocNo = 0;
  tKrDateTime Time;
};

// The position sets number and price: Espresso at 0 is article 100 at 1.50, Sparkling wine at 9 is
// article 109 at 10.05. Reordering changes both, and a new length also changes the random choices.
const char* kArticles[] = {"Espresso",      "Cappuccino", "Croissant",   "Orange juice", "Club sandwich",
                           "Mineral water", "Apple pie",  "Tomato soup", "Caesar salad", "Sparkling wine"};

class tGenerator {
 public:
  tGenerator(std::uint32_t seed, tEmitter& out, std::size_t blockEntries) : random_(seed), out_(out), blockEntries_(blockEntries) {
    for (int i = 0; i < 3; ++i) registers_.push_back({1000 + i, 5000 + i, 0, 0, 0, 0, 0, EncodeDateValue(2, 1, 2016) + 8 * 3600});
  }

  // The size is a lower bound, as only whole blocks are written. Size 0 gives an empty journal.
  void Run(std::uint64_t size) {
    while (out_.Written() < size) WriteBlock(registers_[Pick(registers_.size())]);
    out_.Finish();
  }

 private:
  // Gives 0 to n - 1; n must be at least 1. All choices draw on one sequence, so an added, removed
  // or moved call changes everything after it for the same seed.
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  tKrBcd Cents(std::int64_t cents) {
    tKrBcd v;
    // Adding 100 and cutting the first digit keeps the leading zero of the cents: 1005 becomes
    // "10" and "105", hence "10.05".
    TextToBcd(std::to_string(cents / 100) + "." + std::to_string(100 + std::abs(cents % 100)).substr(1), v);
    // For -50 the division gives 0 and the text is "0.50" without a minus, so the sign is set
    // here.
    if (cents < 0 && !BcdIsZero(v)) v.Bytes[0] |= 0x80;
    return v;
  }
  static std::unique_ptr<tKrTillData> Int(std::int32_t v) { return std::make_unique<tKrTillDataInt>(v); }
  static std::unique_ptr<tKrTillData> Bcd(const tKrBcd& v) { return std::make_unique<tKrTillDataBcd>(v); }
  static std::unique_ptr<tKrTillData> Fix(std::int64_t v) { return std::make_unique<tKrTillDataBcdFix>(TextToBcdFix(std::to_string(v))); }
  static std::unique_ptr<tKrTillData> Text(const std::string& v) { return std::make_unique<tKrTillDataStr>(v); }

  void WriteBlock(tRegister& r) {
    r.Time += 3600;
    out_.Block(++r.BlockId, r.EcrNo, r.SerNo, r.Time);
    const std::size_t picked = 20 + Pick(20);  // drawn also when the count is given, so that the rest stays the same
    const std::size_t entries = blockEntries_ > 0 ? blockEntries_ : picked;
    for (std::size_t e = 0; e < entries; ++e) {
      r.Time += 30 + static_cast<tKrDateTime>(Pick(300));
      const std::size_t kind = Pick(20);
      if (kind < 14) {
        Transaction(r, 1002);
      } else if (kind < 17) {
        Transaction(r, 1006);
      } else if (kind < 18) {
        PaidOut(r);
      } else {
        OpenDrawer(r);
      }
    }
    Report(r, 1022);
    Report(r, 1004);
  }

  // The head; reports and ends of registration count their own sequence numbers.
  void Head(tRegister& r, std::int32_t code) {
    out_.Command(2, 1);
    out_.Field(2, 1, tKrTillDataTime::FromDateTime(r.Time));
    out_.Field(2, 3, Int(++r.DocNo));
    out_.Field(2, 5, Fix(r.EcrNo));
    // Only the counter that fits the code is raised, so each of the three sequences runs without
    // gaps.
    out_.Field(2, 9, Int(code == 1022 ? ++r.ReportSeqNo : code == 1004 ? ++r.EndSeqNo : ++r.SeqNo));
    out_.Command(3, 2);
    out_.Field(3, 1, Fix(1 + static_cast<std::int64_t>(Pick(5))));
    out_.Field(3, 2, Text("Clerk"));
  }

  void Tax(int level, std::int32_t taxNo, const tKrBcd& amount) {
    out_.Command(level, 4);
    out_.Field(level, 1, Int(taxNo));
    out_.Field(level, 2, Bcd(amount));
  }

  void Transaction(tRegister& r, std::int32_t code) {
    out_.Entry();
    out_.Command(1, code);
    Head(r, code);
    // Head has left level 3 open. This field goes back to level 2 and still belongs to the head,
    // so it must come before the next level 2 command.
    if (code == 1006) out_.Field(2, 6, Fix(1 + static_cast<std::int64_t>(Pick(40))));
    // Kept in whole cents, so that payment and tax lines agree exactly with the sum.
    std::int64_t total = 0;
    const std::size_t items = 1 + Pick(6);
    for (std::size_t i = 0; i < items; ++i) {
      const std::size_t article = Pick(std::size(kArticles));
      const std::int64_t quantity = 1 + static_cast<std::int64_t>(Pick(3));
      const std::int64_t price = 150 + static_cast<std::int64_t>(article) * 95;
      total += quantity * price;
      out_.Command(2, 2);
      out_.Command(3, 1);
      out_.Field(3, 1, Fix(100 + static_cast<std::int64_t>(article)));
      out_.Field(3, 2, Text(kArticles[article]));
      // Quantities pass through Cents as well, so 3 is given as 300 and becomes "3.00".
      out_.Field(2, 2, Bcd(Cents(quantity * 100)));
      out_.Field(2, 3, Bcd(Cents(quantity * price)));
      Tax(3, 1, Cents(quantity * price));
      if (Pick(4) == 0) {
        out_.Command(3, 8);
        out_.Command(4, 1);
        out_.Field(4, 1, Int(3));
        out_.Field(4, 2, Text("Extra shot"));
        out_.Field(3, 2, Bcd(Cents(40)));
      }
      if (Pick(5) == 0) {
        out_.Command(3, 5);
        out_.Command(4, 1);
        out_.Field(4, 1, Fix(900));
        out_.Field(4, 2, Text("Side dish"));
        out_.Field(3, 2, Bcd(Cents(100)));
        out_.Field(3, 3, Bcd(Cents(0)));
      }
    }
    // One transaction in six gets 1.00 off, with a negative tax line to match. The cheapest
    // article costs 1.50, so the total stays positive.
    if (Pick(6) == 0) {
      out_.Command(2, 3);
      out_.Command(3, 1);
      out_.Field(3, 1, Int(1));
      out_.Field(3, 2, Text("Staff discount"));
      out_.Field(2, 2, Bcd(Cents(-100)));
      Tax(3, 1, Cents(-100));
      total -= 100;
    }
    out_.Command(2, 5);
    out_.Command(3, 1);
    out_.Field(3, 1, Bcd(Cents(total)));
    // Net amount at 21 percent, cut to whole cents. The tax below is the total less this same
    // value, so both always add up: 1005 gives 830 and 175.
    out_.Field(3, 2, Bcd(Cents(total * 100 / 121)));
    out_.Command(3, 2);
    out_.Command(4, 1);
    out_.Field(4, 1, Int(1));
    out_.Field(4, 2, Bcd(Cents(2100)));
    out_.Field(3, 2, Bcd(Cents(total)));
    out_.Field(3, 3, Bcd(Cents(total - total * 100 / 121)));
    out_.Command(2, 6);
    out_.Command(3, 1);
    // Drawn once, so that the number and the name of the payment agree.
    const bool card = Pick(3) == 0;
    out_.Field(3, 1, Int(card ? 2 : 1));
    out_.Field(3, 2, Text(card ? "Card" : "Cash"));
    out_.Field(2, 2, Bcd(Cents(total)));
    out_.EndOfEntry();
  }

  void PaidOut(tRegister& r) {
    out_.Entry();
    out_.Command(1, 1011);
    Head(r, 1011);
    out_.Command(2, 13);
    out_.Command(3, 1);
    out_.Field(3, 1, Fix(5));
    out_.Field(3, 2, Text("Petty cash"));
    out_.Field(2, 2, Bcd(Cents(-2000)));
    out_.EndOfEntry();
  }

  // Carries its own time and register instead of a head, so it uses up neither a document nor a
  // sequence number.
  void OpenDrawer(tRegister& r) {
    out_.Entry();
    out_.Command(1, 18);
    out_.Command(2, 1);
    out_.Field(2, 1, tKrTillDataTime::FromDateTime(r.Time));
    out_.Field(2, 2, Fix(r.EcrNo));
    out_.Command(2, 2);
    out_.Field(2, 1, Int(3));
    out_.Field(2, 2, Text("Change"));
    out_.EndOfEntry();
  }

  // The figures are random, not sums of the block's entries: counts from 1.00 to 50.00 and amounts
  // from 0.00 to 999.99.
  void Report(tRegister& r, std::int32_t code) {
    out_.Entry();
    out_.Command(1, code);
    Head(r, code);
    for (std::int32_t kind : {2, 8, 11, 22}) {
      out_.Command(2, kind);
      out_.Field(2, 1, Bcd(Cents(100 * (1 + static_cast<std::int64_t>(Pick(50))))));
      out_.Field(2, 2, Bcd(Cents(static_cast<std::int64_t>(Pick(100000)))));
    }
    out_.Command(2, 3);
    out_.Command(3, 1);
    out_.Field(3, 1, Int(1));
    out_.Field(3, 2, Bcd(Cents(2100)));
    out_.Field(2, 2, Bcd(Cents(static_cast<std::int64_t>(Pick(100000)))));
    out_.Field(2, 3, Bcd(Cents(static_cast<std::int64_t>(Pick(20000)))));
    out_.EndOfEntry();
  }

  std::mt19937 random_;
  tEmitter& out_;
  std::size_t blockEntries_;
  std::vector<tRegister> registers_;
};

}  // namespace

int main(int argc, char** argv) {
  std::uint32_t seed = 1;
  std::uint64_t size = 1 << 20;
  bool ascii = false, openEnd = false, french = false, irregular = false;
  std::size_t blockEntries = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
      seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
      size = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--ascii"))
      ascii = true;
    else if (!std::strcmp(argv[i], "--french"))
      french = true;
    else if (!std::strcmp(argv[i], "--irregular"))
      irregular = true;
    else if (!std::strcmp(argv[i], "--open-end"))
      openEnd = true;
    else if (!std::strcmp(argv[i], "--block-entries") && i + 1 < argc)
      blockEntries = std::strtoull(argv[++i], nullptr, 10);
    else {
      std::fprintf(stderr,
                   "usage: jnlgen [--seed N] [--size BYTES] [--ascii] [--french] [--irregular] [--open-end] [--block-entries N] > "
                   "journal.txt\n");
      return 2;
    }
  }
  if (ascii && irregular) {
    std::fprintf(stderr, "jnlgen: --irregular is a form of the native journal; it does not go with --ascii\n");
    return 2;
  }
  const std::int32_t journalType = french ? 9 : 8;
  std::unique_ptr<tEmitter> out =
      ascii ? std::unique_ptr<tEmitter>(new tAsciiEmitter(journalType)) : std::make_unique<tNativeEmitter>(journalType, irregular, seed);
  if (openEnd) out->LeaveLastEntryOpen();
  tGenerator(seed, *out, blockEntries).Run(size);
  return 0;
}
