// The item classes: their byte encodings, values and texts, the registry and the item memory.
#include "items/KrTillData.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

#include <functional>

#include "items/ItemStreams.h"
#include "items/KrTillComStreamData.h"
#include "items/KrTillSignatureRec.h"
#include "platform/RegionalSettings.h"

namespace {

using testutil::Bytes;
using testutil::ErrorOf;
using testutil::tStringSink;
using testutil::tStringSource;
using tItem = std::unique_ptr<tKrTillData>;

// Drives the item classes through their whole cycle: an item is built, written to a string, read
// back through the registry and compared with the first one. The helpers above the tests do this
// work, and tables supply the bytes and values. Every encoded item starts with an identifier byte,
// which selects the class and often carries the value or the payload length as well. Later tests
// cover what surrounds this cycle: refused input, chains of values, time conversion, comparisons,
// regional texts and recycled memory. Error texts are compared in full, so their wording is part
// of what is fixed here.
std::string Written(const tKrTillData& item) {
  tStringSink sink;
  item.WriteToStream(sink);
  return sink.Bytes;
}

// Reads one item and checks that it used every byte.
tItem Read(const std::string& bytes) {
  tStringSource source(bytes);
  tItem item = ReadItem(source);
  EXPECT_TRUE(source.AtEnd());
  return item;
}

// Lists the bytes as decimal numbers, like those in the tables. Without the cast to unsigned, 255
// could show up as -1.
std::string Hex(const std::string& bytes) {
  std::string text;
  for (char c : bytes) text += (text.empty() ? "" : " ") + std::to_string(static_cast<unsigned char>(c));
  return text;
}

tKrBcd Amount(const char* text) {
  tKrBcd v;
  TextToBcd(text, v);
  return v;
}

// Bit numbers start at 1. The item takes ownership of the set.
tItem BitsWith(int count, std::initializer_list<int> bits) {
  auto set = std::make_unique<tKrBitsetMem>(count);
  for (int b : bits) set->Include(b);
  return std::make_unique<tKrTillDataBitset>(std::move(set));
}

TEST(KrTillData, ByteEncodings) {
  tKrBcd bcd{};
  // Only the first and last bytes are set. The zero bytes between them are not written, so the
  // item takes 23, 66, 37: the identifier is 22 plus the number of digit bytes that follow the
  // leading one.
  bcd.Bytes[0] = 66;
  bcd.Bytes[9] = 37;
  tKrBcdFix fix{};
  fix.Bytes[8] = 1;
  fix.Bytes[9] = 35;
  struct {
    const char* Name;
    std::function<tItem()> Make;
    // Small numbers live in the identifier itself: Int 16 is 16 + 1 = 17. From 17 on, the
    // identifier tells the payload size, lowest byte first, so 256 is 19, 0, 1. Negative numbers
    // take all four bytes.
    std::string Bytes;
  } cases[] = {
      {"None", [] { return std::make_unique<tKrTillDataNone>(); }, Bytes({0})},
      {"Int 0", [] { return std::make_unique<tKrTillDataInt>(0); }, Bytes({1})},
      {"Int 16", [] { return std::make_unique<tKrTillDataInt>(16); }, Bytes({17})},
      {"Int 17", [] { return std::make_unique<tKrTillDataInt>(17); }, Bytes({18, 17})},
      {"Int 255", [] { return std::make_unique<tKrTillDataInt>(255); }, Bytes({18, 255})},
      {"Int 256", [] { return std::make_unique<tKrTillDataInt>(256); }, Bytes({19, 0, 1})},
      {"Int 65536", [] { return std::make_unique<tKrTillDataInt>(65536); }, Bytes({21, 0, 0, 1, 0})},
      {"Int -1", [] { return std::make_unique<tKrTillDataInt>(-1); }, Bytes({21, 255, 255, 255, 255})},
      {"AddRec 5", [] { return std::make_unique<tKrTillDataAddRec>(5); }, Bytes({68})},
      {"AddRec 300", [] { return std::make_unique<tKrTillDataAddRec>(300); }, Bytes({81, 44, 1})},
      {"Bcd", [&] { return std::make_unique<tKrTillDataBcd>(bcd); }, Bytes({23, 66, 37})},
      {"Bcd zero", [] { return std::make_unique<tKrTillDataBcd>(tKrBcd{}); }, Bytes({22})},
      {"Bcd -1.5", [] { return std::make_unique<tKrTillDataBcd>(Amount("-1.5")); }, Bytes({23, 192, 0x15})},
      {"BcdFix", [&] { return std::make_unique<tKrTillDataBcdFix>(fix); }, Bytes({34, 1, 35})},
      {"BcdFix zero", [] { return std::make_unique<tKrTillDataBcdFix>(tKrBcdFix{}); }, Bytes({32})},
      {"Bitset",
       [] {
         // Bit 1 is the lowest bit of the first byte and bit 16 the highest of the second, which
         // gives 1 and 128. The identifier is 43 plus two bytes.
         return BitsWith(16, {1, 16});
       },
       Bytes({45, 1, 128})},
      {"Bitset empty", [] { return std::make_unique<tKrTillDataBitset>(); }, Bytes({43})},
      {"Str", [] { return std::make_unique<tKrTillDataStr>("A^LB"); }, Bytes({55, 3, 'A', 1, 'B'})},
      {"Str empty", [] { return std::make_unique<tKrTillDataStr>(""); }, Bytes({54})},
      {"StrAI", [] { return std::make_unique<tKrTillDataStrAI>("^L"); }, Bytes({86, 2, '^', 'L'})},
      {"Touch",
       [] {
         // The seven fields go out in reverse, the last one first.
         return std::make_unique<tKrTillDataTouch>(tKrTouch{1, 2, 3, 4, 5, 6, 7});
       },
       Bytes({62, 7, 6, 5, 4, 3, 2, 1})},
      {"Time 0", [] { return std::make_unique<tKrTillDataTime>(0); }, Bytes({58})},
      {"Time", [] { return std::make_unique<tKrTillDataTime>(258); }, Bytes({59, 2, 1, 0, 0})},
      {"Date", [] { return std::make_unique<tKrTillDataDate>(EncodeDateValue(29, 2, 2016)); }, Bytes({112, 29, 2, 224, 7})},
      {"Date null", [] { return std::make_unique<tKrTillDataDate>(0); }, Bytes({112, 0, 0, 0, 0})},
      {"Binary", [] { return std::make_unique<tKrTillDataBinary>("ab", 2); }, Bytes({114, 2, 'a', 'b'})},
      {"Binary empty", [] { return std::make_unique<tKrTillDataBinary>(); }, Bytes({113})},
      {"Hex", [] { return std::make_unique<tKrTillDataHex>("\xAB", 1); }, Bytes({180, 1, 0xAB})},
      {"Multi",
       [] { return std::make_unique<tKrTillDataMulti>(std::make_unique<tKrTillDataInt>(1), std::make_unique<tKrTillDataStr>("x")); },
       Bytes({103, 2, 55, 1, 'x'})},
  };
  // One slot reads every item in turn, also after a read that failed, as the heap reading does.
  tItemSlot slot;
  for (const auto& c : cases) {
    tItem item = c.Make();
    EXPECT_EQ(Hex(Written(*item)), Hex(c.Bytes)) << c.Name;
    tItem back = Read(c.Bytes);
    EXPECT_EQ(back->Compare(item.get()), kCompareEqual) << c.Name;
    EXPECT_EQ(back->AsText(), item->AsText()) << c.Name;
    tStringSource source(c.Bytes);
    EXPECT_EQ(slot.Read(source).Compare(item.get()), kCompareEqual) << c.Name;
    EXPECT_TRUE(source.AtEnd()) << c.Name;
    // An item of one byte has no payload to cut off. For the others only the identifier remains,
    // so the read fails after the class is chosen, and the slot has to be usable for the next
    // case.
    if (c.Bytes.size() > 1) {
      tStringSource truncated(c.Bytes.substr(0, 1));
      EXPECT_THROW(slot.Read(truncated), EKrRoot) << c.Name;
    }
  }
}

TEST(KrTillData, ReadingOnlyForms) {
  struct {
    const char* Name;
    // Several of these forms are accepted but not produced by writing. The three-byte Int is 1 + 0
    // * 256 + 1 * 65536 = 65537, which the writer would put into four bytes. The time bytes add up
    // to 1451606400, the first second of 2016 in Unix time, and 227, 7 is the year 2019, which has
    // no 29 February.
    std::string Bytes;
    const char* Text;
  } cases[] = {
      {"Int with three bytes", Bytes({20, 1, 0, 1}), "65537"},
      {"AddRec with one byte", Bytes({80, 200}), "200"},
      {"Bcd 181 without payload", Bytes({181}), "0"},
      {"Bcd with ten bytes", Bytes({31, 64, 0, 0, 0, 0, 0, 0, 0, 0, 0x15}), "1.5"},
      {"BcdFix with ten bytes", Bytes({42, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34}), "1234"},
      {"Touch with six bytes", Bytes({57, 1, 2, 3, 4, 5, 6}), "(touch)"},
      {"Time as a point in time", Bytes({59, 128, 193, 133, 86}), "01.01.16/00:00:00"},
      {"Str control bytes", Bytes({55, 6, 'A', 1, 2, 3, 4, 11}), "A^L^C^R^-^|"},
      {"Str with two-byte length", Bytes({56, 2, 0, 'h', 'i'}), "hi"},
      {"Date that does not exist", Bytes({112, 29, 2, 227, 7}), "00.00.0000"},
      {"Date with day 0", Bytes({112, 0, 1, 224, 7}), "00.00.0000"},
      {"Date null", Bytes({111}), "00.00.0000"},
      {"Multi 60", Bytes({60, 1, 60, 2, 3}), "0/1/2"},
      {"Multi 84", Bytes({84, 0, 0}), "/"},
      {"Bitset 98", Bytes({98, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128}), "01"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.Bytes)->AsText(), c.Text) << c.Name;
  tItem str = Read(Bytes({55, 4, 'A', 1, 'B', 1}));
  EXPECT_EQ(str->GetText(1), "A^LB^L");
  // A carriage return with its line feed becomes the same single byte 1 as "^L".
  EXPECT_EQ(Hex(Written(tKrTillDataStr("A^LB\r\n"))), Hex(Bytes({55, 4, 'A', 1, 'B', 1})));
  // A doubled caret stands for one, and the codes work in lower case too. An unknown code such as
  // "^q" keeps its caret, while the lone line feed and the caret at the end vanish, which leaves
  // nine bytes.
  EXPECT_EQ(Written(tKrTillDataStr("^^x^q^l^c^r^-^|\n^")), Bytes({55, 9, '^', 'x', '^', 'q', 1, 2, 3, 4, 11}));
  // The text ends at the first zero byte, even though the string is longer.
  EXPECT_EQ(Written(tKrTillDataStr(std::string("ab\0cd", 5))), Bytes({55, 2, 'a', 'b'}));
  std::unique_ptr<tKrBitsetMem> bits = Read(Bytes({45, 1, 128}))->GetBitset(1);
  // The count comes from the payload size, two bytes of eight bits.
  EXPECT_EQ(bits->Count(), 16);
  EXPECT_EQ(bits->AsBinText(), "1000000000000001");
}

// Every class survives a write and a read at the edges of its size classes.
TEST(KrTillData, RoundTripsOverSizeClasses) {
  std::vector<tItem> items;
  // 16 and 17, 255 and 256, and 65535 and 65536 are neighbours on either side of a change in
  // encoded size.
  for (std::int32_t v : {0, 1, 16, 17, 255, 256, 65535, 65536, -1, INT32_MIN, INT32_MAX}) {
    items.push_back(std::make_unique<tKrTillDataInt>(v));
    items.push_back(std::make_unique<tKrTillDataAddRec>(v));
    items.push_back(std::make_unique<tKrTillDataTime>(v));
  }
  for (std::size_t n : {0, 1, 16, 17, 255, 256, 65535}) {
    std::string bytes(n, '\0');
    // The pattern includes control bytes and zeros: at i = 73 it gives 512, whose low byte is 0.
    // Str gets plain text instead, because it translates carets and stops at a zero byte.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 7 + 1);
    std::string text(n, 'x');
    items.push_back(std::make_unique<tKrTillDataStr>(text));
    items.push_back(std::make_unique<tKrTillDataStrAI>(bytes));
    items.push_back(std::make_unique<tKrTillDataBinary>(bytes.data(), static_cast<std::int32_t>(n)));
    // Hex has a length of one byte, so 255 is its limit.
    if (n <= 255) items.push_back(std::make_unique<tKrTillDataHex>(bytes.data(), static_cast<std::int32_t>(n)));
  }
  for (int count : {0, 1, 8, 9, 80, 81, 160, 161, 200, 201, 240, 241, 320, 321, 400, 401, 480, 481, 560, 561, 640}) {
    // For small counts these numbers fall outside the set: a count of 0 asks for bits 1, 0 and 0.
    // Include has to put up with that.
    items.push_back(BitsWith(count, {1, count / 2, count}));
  }
  // The long amounts have eighteen digits, which fill all nine digit bytes.
  for (const char* amount : {"0", "1", "-1", "0.01", "123456789012345678", "-9.99999999999999999E63", "1E-62", "1000000"}) {
    items.push_back(std::make_unique<tKrTillDataBcd>(Amount(amount)));
  }
  for (const char* digits : {"0", "1", "12/34", "99999999999999999999", "10000000000000000000"}) {
    items.push_back(std::make_unique<tKrTillDataBcdFix>(TextToBcdFix(digits)));
  }
  for (tKrDateTime d : {EncodeDateValue(1, 1, 1980), EncodeDateValue(31, 12, 9999), EncodeDateValue(31, 12, 1979), tKrDateTime{0}}) {
    items.push_back(std::make_unique<tKrTillDataDate>(d));
  }
  items.push_back(std::make_unique<tKrTillDataTouch>(tKrTouch{255, 0, 0, 0, 0, 0, 1}));
  items.push_back(std::make_unique<tKrTillDataMulti>(
      std::make_unique<tKrTillDataBcd>(Amount("2.5")),
      std::make_unique<tKrTillDataMulti>(std::make_unique<tKrTillDataStr>("a"), std::make_unique<tKrTillDataNone>())));
  for (const tItem& item : items) {
    const std::string bytes = Written(*item);
    tItem back = Read(bytes);
    EXPECT_EQ(back->Compare(item.get()), kCompareEqual) << item->ClassName() << " " << item->AsText();
    // Comparing the items is not enough, because some classes call different contents equal: a
    // Binary equals a longer one that begins with its bytes. Writing again shows whether anything
    // was lost.
    EXPECT_EQ(Written(*back), bytes) << item->ClassName();
    tItem copy = item->Clone();
    EXPECT_EQ(Written(*copy), bytes) << item->ClassName();
  }
}

TEST(KrTillData, ValuesTooLongForTheStream) {
  // One byte more than a two-byte length can express.
  const std::string big(65536, 'x');
  auto code = [](const tKrTillData& item) {
    try {
      // The items can be built at this size; the error comes only when they are written.
      Written(item);
    } catch (const EKrTillComStream& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(code(tKrTillDataStr(big)), "[tKrTillDataStr] TillComStream error #3");
  EXPECT_EQ(code(tKrTillDataStrAI(big)), "[tKrTillDataStrAI] TillComStream error #3");
  EXPECT_EQ(code(tKrTillDataBinary(big.data(), 65536)), "[tKrTillDataBinary] TillComStream error #3");
  EXPECT_EQ(code(tKrTillDataHex(big.data(), 256)), "[tKrTillDataHex] TillComStream error #3");
  // More than 640 bits: the highest bits are not written.
  tItem wide = BitsWith(700, {1, 700});
  // Bit 1 survives and bit 700 is dropped without an error, unlike the lengths above.
  EXPECT_EQ(Read(Written(*wide))->AsText(), "01");
}

TEST(KrTillData, RegistryAndIdentifierErrors) {
  tStringSource none("");
  EXPECT_EQ(ErrorOf([&] { CreateItem(61, none); }), "TillComStream error #1 - Unknown ComStreamID 61");
  EXPECT_EQ(ErrorOf([&] { CreateItem(200, none); }), "TillComStream error #1 - Unknown ComStreamID 200");
  EXPECT_EQ(ErrorOf([&] { CreateItem(-1, none); }), "TillComStream error #1 - Unknown ComStreamID -1");
  // The reader rejects this identifier itself, with the source's class name and its own spelling
  // of the message. The cases above and the nested 104 below get the registry's text, so the two
  // must not be merged.
  EXPECT_EQ(ErrorOf([] { Read(Bytes({182})); }), "[tStringSource] TillComStream error #1 - Unkown ComStreamID 182");
  EXPECT_EQ(ErrorOf([] { Read(Bytes({103, 1, 104})); }), "TillComStream error #1 - Unknown ComStreamID 104");
  // 22 belongs to another class, and a constructor handed a foreign identifier refuses it with
  // error #2.
  EXPECT_EQ(ErrorOf([&] { tKrTillDataInt(22, none); }), "[tKrTillDataInt] TillComStream error #2");
  EXPECT_EQ(ErrorOf([&] { tKrTillDataBitset(54, none); }), "[tKrTillDataBitset] TillComStream error #2");
  EXPECT_EQ(ErrorOf([&] { tKrTillDataMulti(1, none); }), "[tKrTillDataMulti] TillComStream error #2");
  EXPECT_EQ(ErrorOf([&] { tKrTillDataStrAI(54, none); }), "[tKrTillDataStrAI] TillComStream error #2");
  for (int id : {61, 101, 102, 104, 105, 106}) {
    tStringSource source(Bytes({id}));
    EXPECT_THROW(ReadItem(source), EKrTillComStream) << id;
  }
}

TEST(KrTillData, TruncatedPayloadsFailInTheSource) {
  // Each input starts with a valid identifier and breaks off inside the payload. The error is
  // therefore the source's EKrIo and not the EKrTillComStream that a bad identifier raises.
  for (std::string bytes : {Bytes({19, 1}), Bytes({31, 64, 1}), Bytes({55, 5, 'a'}), Bytes({103, 1}), Bytes({103, 1, 103, 2}),
                            Bytes({112, 1, 1}), Bytes({110, 0}), Bytes({57, 1, 2}), Bytes({59, 1})}) {
    tStringSource source(bytes);
    EXPECT_THROW(ReadItem(source), EKrIo) << Hex(bytes);
  }
}

TEST(KrTillData, DeepMultiChainsAreRefused) {
  std::string chain;
  // Every pair opens another Multi inside the previous one, so the depth is set by the input and
  // needs a limit.
  for (int i = 0; i < 100000; ++i) chain += Bytes({103, 1});
  chain += Bytes({1, 1});
  tStringSource source(chain);
  EXPECT_EQ(ErrorOf([&] { ReadItem(source); }), "[tKrTillDataMulti] TillComStream error #2 - Multi nested too deeply");
  std::string fine;
  for (int i = 0; i < 500; ++i) fine += Bytes({103, 1});
  fine += Bytes({1});
  // Each of the 500 links holds one value, and the item that closes the chain adds the last.
  EXPECT_EQ(Read(fine)->ValueCount(), 501);
}

TEST(KrTillData, MultiChain) {
  tKrTillDataMulti multi(std::make_unique<tKrTillDataInt>(1), std::make_unique<tKrTillDataStr>("x"));
  EXPECT_EQ(multi.AsText(), "1/x");
  EXPECT_EQ(multi.ValueCount(), 2);
  EXPECT_EQ(multi.TypeAt(1), kTypeInt);
  EXPECT_EQ(multi.TypeAt(2), kTypeStr);
  EXPECT_EQ(multi.TypeAt(3), kTypeNone);
  EXPECT_EQ(multi.GetInt(1), 1);
  EXPECT_EQ(multi.GetText(2), "x");
  // The first value is an Int, and asking it for text gives an empty text instead of a conversion.
  EXPECT_EQ(multi.GetText(1), "");
  EXPECT_NO_THROW(multi.CheckIndex(2));
  // The first link keeps index 1 and passes the rest on reduced by one, so 3 reaches the Str as 2
  // and is reported that way. Index 0 is not passed on.
  EXPECT_EQ(ErrorOf([&] { multi.CheckIndex(3); }), "[tKrTillDataStr] Invalid item index: 2");
  EXPECT_EQ(ErrorOf([&] { multi.CheckIndex(0); }), "[tKrTillDataMulti] Invalid item index: 0");
  EXPECT_FALSE(multi.IsEmpty(0));
  EXPECT_TRUE(multi.IsEmpty(3));
  tKrTillDataMulti blank(std::make_unique<tKrTillDataInt>(0), std::make_unique<tKrTillDataStr>(""));
  // Index 0 asks about all values together: the chain is empty only when each part is, as the next
  // case shows with "y".
  EXPECT_TRUE(blank.IsEmpty(0));
  tKrTillDataMulti half(std::make_unique<tKrTillDataInt>(0), std::make_unique<tKrTillDataStr>("y"));
  EXPECT_FALSE(half.IsEmpty(0));
  EXPECT_TRUE(half.IsEmpty(1));
  tKrTillDataMulti hex(std::make_unique<tKrTillDataInt>(0), std::make_unique<tKrTillDataHex>("\x01", 1));
  EXPECT_EQ(hex.GetHex(2), "\x01");

  EXPECT_EQ(ErrorOf([] {
              // A chain may continue only in its second part. A Multi as first part is refused
              // here, and also when it arrives from a stream.
              tKrTillDataMulti(std::make_unique<tKrTillDataMulti>(std::make_unique<tKrTillDataInt>(1), std::make_unique<tKrTillDataInt>(2)),
                               std::make_unique<tKrTillDataInt>(3));
            }),
            "[tKrTillDataMulti] invalid items");
  EXPECT_EQ(ErrorOf([] { tKrTillDataMulti(std::make_unique<tKrTillDataInt>(1), nullptr); }), "[tKrTillDataMulti] invalid items");
  EXPECT_EQ(ErrorOf([] { Read(Bytes({103, 103, 1, 2, 3})); }), "[tKrTillDataMulti] invalid items");
}

// Chains longer than two parts: each value from its part, the last part answering for the values
// after its own, and chains of different lengths comparing as different classes from the first
// link where one ends.
TEST(KrTillData, LongMultiChains) {
  // Writes the values 1 to parts - 1, each behind a 103, and closes with the value last. Each
  // value v is the single byte v + 1, which works up to 16.
  auto chain = [](int parts, int last) {
    std::string bytes;
    for (int i = 1; i < parts; ++i) bytes += Bytes({103, 1 + i});
    return bytes + Bytes({1 + last});
  };
  for (int parts : {2, 3, 4, 5, 8, 9}) {
    tItem multi = Read(chain(parts, parts));
    EXPECT_EQ(multi->ValueCount(), parts) << parts;
    for (int i = 1; i <= parts; ++i) EXPECT_EQ(multi->GetInt(i), i) << parts << " " << i;
    EXPECT_EQ(multi->TypeAt(parts + 1), kTypeNone) << parts;
    // The chain has parts - 1 links that each take one off the index, so parts + 2 always reaches
    // the last Int as 3.
    EXPECT_EQ(ErrorOf([&] { multi->CheckIndex(parts + 2); }), "[tKrTillDataInt] Invalid item index: 3") << parts;
    EXPECT_EQ(Written(*multi), chain(parts, parts)) << parts;
    EXPECT_EQ(Written(*multi->Clone()), chain(parts, parts)) << parts;
    EXPECT_EQ(multi->Compare(Read(chain(parts, parts + 1)).get()), kCompareLess) << parts;
    EXPECT_EQ(multi->Compare(Read(chain(parts + 1, parts + 1)).get()), kCompareNone) << parts;
    EXPECT_EQ(Read(chain(parts + 1, parts + 1))->Compare(multi.get()), kCompareNone) << parts;
  }
  tItem longer = Read(Bytes({103, 2, 103, 3, 2}));
  // These are 1/2/1 and 0/8/8. The first value that differs decides, although the later ones are
  // smaller.
  EXPECT_EQ(longer->Compare(Read(Bytes({103, 1, 103, 9, 9})).get()), kCompareGreater);
  EXPECT_EQ(longer->Compare(Read(Bytes({103, 2, 2})).get()), kCompareNone);
  EXPECT_EQ(longer->AsText(), "1/2/1");
}

TEST(KrTillData, TimeConversions) {
  // Less than a day is kept as plain seconds. From 86400 on, 315446400 is added, the Unix time of
  // 31 December 1979, so day 1 becomes 1 January 1980.
  struct {
    tKrDateTime From;
    std::int32_t Value;
    tKrDateTime Back;
  } cases[] = {
      {0, 0, 0},
      {86399, 86399, 86399},
      {86400, 86400 + 315446400, 86400},
      {EncodeDateValue(1, 1, 2016), 1451606400, EncodeDateValue(1, 1, 2016)},
  };
  for (const auto& c : cases) {
    auto item = tKrTillDataTime::FromDateTime(c.From);
    EXPECT_EQ(item->Value(), c.Value) << c.From;
    EXPECT_EQ(item->GetDateTime(1), c.Back) << c.From;
  }
  // A stored value of a full day is no time of day, yet it lies before the offset, so it reads as
  // 0. So does the offset itself; one second later gives 315446401 - 315446400 = 1. Negative
  // values come back unchanged.
  EXPECT_EQ(tKrTillDataTime(86400).GetDateTime(1), 0);
  EXPECT_EQ(tKrTillDataTime(315446400).GetDateTime(1), 0);
  EXPECT_EQ(tKrTillDataTime(-5).GetDateTime(1), -5);
  EXPECT_EQ(tKrTillDataTime(315446401).GetDateTime(1), 1);
  EXPECT_EQ(tKrTillDataTime(7).GetTimeSeconds(1), 7);
}

TEST(KrTillData, ComparisonsGettersAndTexts) {
  // Items of different classes have no order, even when both hold 5.
  EXPECT_EQ(tKrTillDataInt(5).Compare(std::make_unique<tKrTillDataAddRec>(5).get()), kCompareNone);
  EXPECT_EQ(tKrTillDataInt(5).Compare(nullptr), kCompareNone);
  EXPECT_EQ(tKrTillDataInt(4).Compare(std::make_unique<tKrTillDataInt>(5).get()), kCompareLess);
  EXPECT_EQ(tKrTillDataStr("ab").Compare(std::make_unique<tKrTillDataStr>("b").get()), kCompareLess);
  // StrAI ranks this pair the other way round from Str.
  EXPECT_EQ(tKrTillDataStrAI("ab").Compare(std::make_unique<tKrTillDataStrAI>("b").get()), kCompareGreater);
  EXPECT_EQ(tKrTillDataStr("ab").Compare(std::make_unique<tKrTillDataStrAI>("ab").get()), kCompareNone);
  // The comparison depends on the side: "ab" finds its two bytes in "abc" and answers equal, but
  // "abc" against "ab" answers kCompareNone.
  EXPECT_EQ(tKrTillDataBinary("ab", 2).Compare(std::make_unique<tKrTillDataBinary>("abc", 3).get()), kCompareEqual);
  EXPECT_EQ(tKrTillDataBinary("abc", 3).Compare(std::make_unique<tKrTillDataBinary>("ab", 2).get()), kCompareNone);
  EXPECT_EQ(tKrTillDataBcd(Amount("2")).Compare(std::make_unique<tKrTillDataBcd>(Amount("-3")).get()), kCompareGreater);
  EXPECT_EQ(tKrTillDataTouch({1}).Compare(std::make_unique<tKrTillDataTouch>(tKrTouch{2}).get()), kCompareNone);
  // Only the included bits count, not the size of the set.
  EXPECT_EQ(BitsWith(8, {3})->Compare(BitsWith(16, {3}).get()), kCompareEqual);
  EXPECT_EQ(tKrTillDataNone().Compare(std::make_unique<tKrTillDataNone>().get()), kCompareEqual);

  // A getter of the wrong kind, or an index past the item, gives a neutral value instead of an
  // error.
  EXPECT_EQ(tKrTillDataStr("7").GetInt(1), 0);
  EXPECT_EQ(tKrTillDataInt(7).GetText(1), "");
  EXPECT_EQ(tKrTillDataInt(7).GetInt(2), 0);
  // The result is an empty set and not null, so callers can use it directly.
  EXPECT_EQ(tKrTillDataStr("x").GetBitset(1)->Count(), 0);
  EXPECT_EQ(tKrTillDataInt(7).TypeAt(1), kTypeInt);
  EXPECT_EQ(tKrTillDataInt(7).TypeAt(2), kTypeNone);
  EXPECT_EQ(ErrorOf([] { tKrTillDataInt(3).CheckIndex(3); }), "[tKrTillDataInt] Invalid item index: 3");

  EXPECT_TRUE(tKrTillDataInt(0).IsEmpty(1));
  EXPECT_FALSE(tKrTillDataInt(1).IsEmpty(0));
  EXPECT_TRUE(tKrTillDataInt(1).IsEmpty(2));
  // None holds no value but does not count as empty, whereas an index past an Int's only value
  // does.
  EXPECT_FALSE(tKrTillDataNone().IsEmpty(1));
  // 3600 is one hour without a day, so as a date it is empty.
  EXPECT_TRUE(tKrTillDataDate(3600).IsEmpty(1));
  EXPECT_TRUE(tKrTillDataTouch({}).IsEmpty(1));
  EXPECT_TRUE(BitsWith(8, {})->IsEmpty(1));

  // Only AsRegionalText takes these settings; AsText keeps its fixed format.
  platform::tRegionalSettings comma;
  comma.DecimalSeparator = ',';
  comma.GroupSeparator = '.';
  comma.Grouping.assign(20, 3);
  comma.LongDate = "d mmmm yyyy";
  comma.LongTime = "hh\":\"nn\":\"ss";
  EXPECT_EQ(tKrTillDataBcd(Amount("-1234.5")).AsText(), "-1234.5");
  EXPECT_EQ(tKrTillDataBcd(Amount("-1234.5")).AsRegionalText(comma), "-1.234,5");
  EXPECT_EQ(tKrTillDataBinary("\x01\xAB", 2).AsRegionalText(comma), "01AB");
  const tKrDateTime moment = Combine(EncodeDateValue(12, 5, 2016), EncodeTimeValue(14, 3, 9));
  EXPECT_EQ(tKrTillDataTime::FromDateTime(moment)->AsText(), "12.05.16/14:03:09");
  EXPECT_EQ(tKrTillDataTime::FromDateTime(moment)->AsRegionalText(comma), "12 May 2016, 14:03:09");
  EXPECT_EQ(tKrTillDataDate(moment).AsText(), "12.05.2016");
  EXPECT_EQ(tKrTillDataDate(moment).AsRegionalText(comma), "12 May 2016");
}

TEST(KrTillData, PrefixesAndSignatures) {
  EXPECT_EQ(TypeCodeOfPrefix("BCDF:"), kTypeBcdFix);
  // Prefixes are matched with their case and need the colon.
  EXPECT_EQ(TypeCodeOfPrefix("bcdf:"), kTypeNone);
  EXPECT_EQ(TypeCodeOfPrefix("BCD"), kTypeNone);
  EXPECT_EQ(TypeCodeOfPrefix(""), kTypeNone);
  EXPECT_EQ(TypeCodeOfPrefix("HEX:"), kTypeHex);
  EXPECT_EQ(TypePrefix(kTypeStr), "TX:");

  tKrTillSignatureRec signature;
  signature.AssignBinary(std::string(1024, 'a'));
  EXPECT_EQ(signature.Len, 1024);
  // Assigning nothing leaves the old signature in place; Clear is the way to empty it.
  signature.AssignBinary("");
  EXPECT_EQ(signature.Len, 1024);
  EXPECT_EQ(ErrorOf([&] { signature.AssignBinary(std::string(1025, 'b')); }), "tKrTillSignatureRec.AssignBinary: signature too long: 1025");
  tKrTillSignatureRec other;
  other.AssignBinary(std::string(1024, 'a'));
  EXPECT_TRUE(SameSignature(signature, other));
  other.AssignBinary("b");  // the rest of the data keeps its bytes; only the first Len count
  EXPECT_FALSE(SameSignature(signature, other));
  signature.Clear();
  EXPECT_EQ(signature.Len, 0);
  // Without an object the message has no class name in brackets.
  EXPECT_EQ(EKrTillComStream(nullptr, 9).what(), std::string("TillComStream error #9"));
}

}  // namespace

// Item memory is recycled: items of every size, freed in any order while others live, keep
// their values.
TEST(KrTillData, RecycledItemMemory) {
  auto make = [](int i) -> tItem {
    // Three classes, with texts of 0 to 39 characters, ask for memory of different sizes.
    switch (i % 3) {
      case 0: return std::make_unique<tKrTillDataInt>(i);
      case 1: return std::make_unique<tKrTillDataStr>(std::string(static_cast<std::size_t>(i % 40), 'x'));
      default: return std::make_unique<tKrTillDataBcd>(BcdFromInt(i));
    }
  };
  // The number is kept beside each item so that its expected text can be built again at the end.
  std::vector<std::pair<int, tItem>> items;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 600; ++i) items.emplace_back(i, make(i));
    // Frees every second item, so gaps open between live ones and the next round allocates among
    // them. The rounds leave 300, 450 and 525 items, and the last fill brings them to 1125.
    for (std::size_t i = 0; i < items.size(); i += 2) items[i].second.reset();
    std::erase_if(items, [](const auto& item) { return !item.second; });
  }
  for (int i = 0; i < 600; ++i) items.emplace_back(i, make(i));
  for (const auto& [i, item] : items) EXPECT_EQ(item->AsText(), make(i)->AsText()) << i;
}
