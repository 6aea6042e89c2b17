// The native text journal reader.
#include "journal/FiscalDataParserNative.h"

#include <array>
#include <cstring>

#include "foundation/KrBcd.h"
#include "foundation/KrStr.h"
#include "items/KrTillComStreamData.h"
#include "journal/KrTillFiscalStream.h"
#include "journal/RecordedCalls.h"

namespace {

constexpr std::size_t kMaxBinaryBytes = 1024;

std::int32_t Int32Of(std::string_view text) { return static_cast<std::int32_t>(TextToIntDef(text, 0)); }

// Pairs of hexadecimal digits; an odd last digit is ignored.
std::string BinaryOf(std::string_view value) {
  std::string bytes(value.size() / 2, '\0');
  HexPairsToBytes(value, bytes.data());
  return bytes;
}

// The journal's dates and times are in fixed forms, the same on every system.
const platform::tRegionalSettings& FixedForms() { return platform::DefaultRegionalSettings(); }

// Date and time of a "TI:" value; a comma between date and time is read like a "/".
tKrDateTime TimeOf(std::string_view value) {
  tKrDateTime result = TextToDateTime(value, 3, FixedForms());
  if (HasNoDate(result) && value.find(',') != std::string_view::npos) {
    result = TextToDateTime(ReplaceAll(value, ",", "/"), 3, FixedForms());
  }
  return result;
}

// Tags compared without regard to ASCII letter case.
bool SameTag(std::string_view tag, std::string_view name) {
  if (tag.size() != name.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    char c = tag[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != name[i]) return false;
  }
  return true;
}

// A four-character tag as one number; with kLowerLetters set its first three characters compare
// without regard to letter case (a character and its other case differ in that bit only) and its
// colon exactly.
constexpr std::uint32_t TagKey(std::string_view tag) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(tag[3])) << 24;
}
constexpr std::uint32_t kLowerLetters = 0x00202020u;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The usual lines are read by a shortcut that gives what the general splitting rules give for
// them; anything else (blanks, quotes, brackets, other characters) takes the general rules.

// A tag of three letters and a colon followed by a blank ("Fld: ..."), or the general first token.
std::string_view NextTagView(std::string_view& rest) {
  if (rest.size() >= 5 && rest[4] == ' ' && rest[3] == ':' && IsUpper(rest[0] & ~0x20) && IsUpper(rest[1] & ~0x20) &&
      IsUpper(rest[2] & ~0x20)) {
    const std::string_view tag = rest.substr(0, 4);
    rest.remove_prefix(5);
    return tag;
  }
  return NextTokenView(' ', rest);
}

// The usual type prefixes with their blank ("BCD: ", "TX: ", ...), recognised at once; P moves
// past them.
inline bool ReadCommonPrefix(const char*& p, const char* end, std::uint8_t& type) {
  if (end - p < 6) return false;  // the longest of them
  std::uint32_t head;
  std::memcpy(&head, p, sizeof head);
  auto take = [&](std::uint8_t code, std::size_t size) {
    type = code;
    p += size;
    return true;
  };
  switch (head) {
    case TagKey("BCD:"): return p[4] == ' ' && take(kTypeBcd, 5);
    case TagKey("INT:"): return p[4] == ' ' && take(kTypeInt, 5);
    case TagKey("BCDF"): return p[4] == ':' && p[5] == ' ' && take(kTypeBcdFix, 6);
    case TagKey("TX: "): return take(kTypeStr, 4);
    case TagKey("TI: "): return take(kTypeTime, 4);
    default: return false;
  }
}

// "<digits>=<PREFIX> " at the start of a field line's rest: the field number and type code.
inline bool ReadPlainDeclaration(std::string_view& rest, std::int32_t& fieldNo, std::uint8_t& type) {
  const char* p = rest.data();
  const char* const end = p + rest.size();
  std::int32_t number = 0;
  const char* const digits = p;
  const char* const digitsEnd = end - p > 9 ? p + 9 : end;  // at most nine digits
  for (unsigned digit; p != digitsEnd && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
    number = number * 10 + static_cast<std::int32_t>(digit);
  }
  if (p == digits || p == end || *p != '=') return false;
  const char* const prefix = ++p;
  fieldNo = number;
  if (ReadCommonPrefix(p, end, type)) {
    rest.remove_prefix(static_cast<std::size_t>(p - rest.data()));
    return true;
  }
  while (p != end && IsUpper(*p)) ++p;
  if (p == end || *p != ':' || ++p == end || *p != ' ') return false;
  type = TypeCodeOfPrefix(std::string_view(prefix, static_cast<std::size_t>(p - prefix)));
  rest.remove_prefix(static_cast<std::size_t>(p + 1 - rest.data()));
  return true;
}

// A field's value as NextTokenView(';') gives it: the rest without its blanks when it holds no ";",
// quote or bracket; the general splitting otherwise.
std::string_view ValueToken(std::string_view rest) {
  static constexpr auto kStops = [] {
    std::array<bool, 256> stops{};
    stops[static_cast<unsigned char>(';')] = true;
    for (unsigned char c : kNestingChars) stops[c] = true;
    return stops;
  }();
  for (const char c : rest) {
    if (kStops[static_cast<unsigned char>(c)]) return NextTokenView(';', rest);
  }
  return TrimView(rest);
}

// The next pair of a line such as "Type=8; Ver=1" when it is plain: a key of letters and digits,
// "=", digits, then blanks up to a ";" or the end. Gives what NextPairView(';', '=') and Int32Of
// give for it, and Rest moves past the ";". False (Rest unchanged) for any other pair, which the
// general splitting reads.
inline bool NextPlainNumberPair(std::string_view& rest, std::string_view& key, std::int32_t& number) {
  static constexpr auto kKeyChars = [] {
    std::array<bool, 256> keyChars{};
    for (int c = 0; c < 256; ++c)
      keyChars[static_cast<std::size_t>(c)] = (c >= '0' && c <= '9') || ((c & ~0x20) >= 'A' && (c & ~0x20) <= 'Z');
    return keyChars;
  }();
  const char* p = rest.data();
  const char* const end = p + rest.size();
  while (p != end && *p == ' ') ++p;
  const char* const keyStart = p;
  while (p != end && kKeyChars[static_cast<unsigned char>(*p)]) ++p;
  const char* keyEnd = p;
  while (p != end && *p == ' ') ++p;
  if (p == end || *p != '=' || keyEnd == keyStart) return false;
  ++p;
  while (p != end && *p == ' ') ++p;  // the number is read past the blanks that follow "="
  const char* const digits = p;
  std::int64_t value = 0;
  while (p != end && IsDigitChar(*p) && p - digits < 15) value = value * 10 + (*p++ - '0');
  if (p == digits) return false;
  while (p != end && *p == ' ') ++p;
  if (p != end && *p != ';') return false;
  key = std::string_view(keyStart, static_cast<std::size_t>(keyEnd - keyStart));
  number = static_cast<std::int32_t>(value);
  rest = p == end ? std::string_view() : std::string_view(p + 1, static_cast<std::size_t>(end - p - 1));
  return true;
}

// Text up to a "//" comment, without trailing blanks.
std::string_view WithoutComment(std::string_view text) {
  const char* const begin = text.data();
  const char* end = begin + text.size();
  const char* cut = begin;
  while ((cut = static_cast<const char*>(std::memchr(cut, '/', static_cast<std::size_t>(end - cut)))) && cut + 1 != end && cut[1] != '/') {
    ++cut;
  }
  if (cut && cut + 1 != end) end = cut;
  while (end != begin && end[-1] == ' ') --end;
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// Digits alone, at most 15 of them, read as Int32Of reads them.
bool ReadPlainInt(std::string_view text, std::int32_t& value) {
  if (text.empty() || text.size() > 15) return false;
  std::int64_t number = 0;
  for (const char c : text) {
    if (!IsDigitChar(c)) return false;
    number = number * 10 + (c - '0');
  }
  value = static_cast<std::int32_t>(number);
  return true;
}

// Digits alone: a digit string that holds no comment and no separator.
bool IsPlainDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsDigitChar(c)) return false;
  }
  return true;
}

// "C=<digits>" as the whole rest of a command line: the command code.
bool ReadPlainCommand(std::string_view rest, std::int32_t& code) {
  if (rest.size() < 3 || rest.size() > 11 || rest[0] != 'C' || rest[1] != '=') return false;
  std::int32_t number = 0;
  for (const char* p = rest.data() + 2; p != rest.data() + rest.size(); ++p) {
    if (!IsDigitChar(*p)) return false;
    number = number * 10 + (*p - '0');
  }
  code = number;
  return true;
}

// "<name>=<digits>" as the whole rest of a command line, the name of letters ("Head", "R"), at
// most nine digits: the command code, as the general splitting reads it.
bool ReadNamedCommand(std::string_view rest, std::int32_t& code) {
  const char* p = rest.data();
  const char* const end = p + rest.size();
  const char* const name = p;
  while (p != end && IsUpper(static_cast<char>(*p & ~0x20))) ++p;
  if (p == name || p == end || *p != '=') return false;
  const char* const digits = ++p;
  if (end == digits || end - digits > 9) return false;
  std::int32_t number = 0;
  for (; p != end; ++p) {
    if (!IsDigitChar(*p)) return false;
    number = number * 10 + (*p - '0');
  }
  code = number;
  return true;
}

}  // namespace

tFiscalDataParserNative::tFiscalDataParserNative(tFiscalDataSourceTextFileDOS* source, tProgressCallback progress)
    : tFiscalDataReader(source, std::move(progress)) {
  if (!source_) throw EKrParam(this, "tFiscalDataParserNative.Create: invalid Source");
}

void tFiscalDataParserNative::Run(tKrTillFiscalStreamWriter& writer) {
  writer_ = &writer;
  recorder_ = dynamic_cast<tRecordedCalls*>(&writer);
  while (source_->NextLine(currentLine_, lineNumber_)) ParseLine(currentLine_);
  Report("Completed." + Blanks(14));
}

bool tFiscalDataParserNative::ParseLine(std::string_view line) {
  const char* p = line.data();
  const char* end = p + line.size();
  auto skipBlanks = [&] {
    while (p != end && *p == ' ') ++p;
  };
  skipBlanks();
  // Parentheses at the start of a line open and close nesting levels.
  while (p != end && (*p == '(' || *p == ')')) {
    depth_ += *p == '(' ? 1 : -1;
    ++p;
    skipBlanks();
  }
  std::string_view rest(p, static_cast<std::size_t>(end - p));
  if (ParseUsualLine(rest)) return true;
  rest = WithoutComment(rest);
  if (rest.empty()) return true;
  const std::string_view tag = NextTagView(rest);
  if (tag.size() == 4) {
    switch (TagKey(tag) | kLowerLetters) {
      case TagKey("fld:"): ParseField(rest); return true;
      case TagKey("cmd:"): ParseCommand(rest); return true;
      case TagKey("ver:"): ParseVersion(rest); return true;
      case TagKey("hdr:"): ParseFileHeader(rest); return true;
      case TagKey("blk:"): ParseBlockInfo(rest); return true;
      case TagKey("jnl:"): ParseEntryHeader(rest); return true;
      default: break;
    }
  }
  if (SameTag(tag, "EOE")) {
    writer_->WriteEndOfEntry();
  } else if (tag.rfind("!!!", 0) != 0) {
    throw EKrTillFiscalStream(this, kFiscalStreamUnknownTag);
  }
  return true;
}

bool tFiscalDataParserNative::ParseUsualLine(std::string_view rest) {
  if (rest.size() < 5 || rest[4] != ' ') return false;
  std::uint32_t head;
  std::memcpy(&head, rest.data(), sizeof head);
  rest.remove_prefix(5);
  if (head != TagKey("Fld:") && head != TagKey("Cmd:")) {  // the tags in another letter case
    const std::uint32_t folded = head | kLowerLetters;
    if (folded != TagKey("fld:") && folded != TagKey("cmd:")) return false;
    head = folded == TagKey("fld:") ? TagKey("Fld:") : TagKey("Cmd:");
  }
  if (head == TagKey("Cmd:")) {
    std::int32_t code;
    if (!ReadPlainCommand(rest, code)) return false;
    Write([&](auto& writer) { writer.WriteCommand(code, depth_); });
    cmdDepth_ = depth_;
    return true;
  }
  std::int32_t fieldNo;
  std::uint8_t type;
  if (head != TagKey("Fld:") || !ReadPlainDeclaration(rest, fieldNo, type)) return false;
  CloseDeeperLevels();
  // A plain number is the whole value and holds no comment; any other value may end in one.
  if (std::int32_t number; type == kTypeInt && ReadPlainInt(rest, number)) {
    Write([&](auto& writer) { writer.WriteIntField(fieldNo, number); });
    return true;
  }
  if (tKrBcd amount; type == kTypeBcd && TextToBcd(rest, amount)) {
    Write([&](auto& writer) { writer.WriteBcdField(fieldNo, amount); });
    return true;
  }
  if (type == kTypeBcdFix && IsPlainDigits(rest)) {
    Write([&](auto& writer) { writer.WriteBcdFixField(fieldNo, TextToBcdFix(rest)); });
    return true;
  }
  ParseValue(fieldNo, type, WithoutComment(rest));
  return true;
}

void tFiscalDataParserNative::CloseDeeperLevels() {
  if (depth_ < cmdDepth_) {
    Write([&](auto& writer) { writer.WriteCommand(0, depth_); });
    cmdDepth_ = depth_;
  }
}

void tFiscalDataParserNative::ParseField(std::string_view rest) {
  CloseDeeperLevels();
  std::int32_t fieldNo;
  std::uint8_t type;
  if (!ReadPlainDeclaration(rest, fieldNo, type)) {
    std::string_view declaration = NextTokenView(' ', rest);
    fieldNo = Int32Of(NextTokenView('=', declaration));
    type = TypeCodeOfPrefix(declaration);
  }
  ParseValue(fieldNo, type, rest);
}

void tFiscalDataParserNative::ParseValue(std::int32_t fieldNo, std::uint8_t type, std::string_view rest) {
  // A text that is one quoted literal without inner quotes is the whole value (its quotes keep any
  // separator inside): its inside goes on without the general splitting.
  std::string_view inside;
  if (type == kTypeStr && PlainLiteralInside(rest, inside)) return Write([&](auto& writer) { writer.WriteTextField(fieldNo, inside); });
  const std::string_view value = ValueToken(rest);
  switch (type) {
    case kTypeInt: return writer_->WriteIntField(fieldNo, Int32Of(value));
    case kTypeBcd: {
      tKrBcd amount;
      TextToBcd(value, amount);  // an unreadable amount is zero
      return writer_->WriteBcdField(fieldNo, amount);
    }
    case kTypeBcdFix: return writer_->WriteBcdFixField(fieldNo, TextToBcdFix(value));
    case kTypeStr: return writer_->WriteTextField(fieldNo, LiteralToText(value, 0));
    case kTypeTime: return AddTimeField(*writer_, fieldNo, TimeOf(value));
    case kTypeBinary: {
      const std::size_t count = value.size() / 2;
      if (count > kMaxBinaryBytes) {
        throw EKrTillFiscalStream(nullptr, kFiscalStreamBlockTooLarge,
                                  "\"Bin\" block too large: " + IntToText(static_cast<std::int64_t>(count), false));
      }
      const std::string bytes = BinaryOf(value);
      return AddBinaryField(*writer_, fieldNo, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    default: throw EKrTillFiscalStream(this, kFiscalStreamUnknownType);
  }
}

void tFiscalDataParserNative::ParseCommand(std::string_view rest) {
  std::int32_t code;
  if (!ReadPlainCommand(rest, code) && !ReadNamedCommand(rest, code)) {
    std::string_view command = NextTokenView(' ', rest);
    NextTokenView('=', command);
    code = Int32Of(command);
  }
  writer_->WriteCommand(code, depth_);
  cmdDepth_ = depth_;
}

void tFiscalDataParserNative::ParseVersion(std::string_view rest) {
  std::string_view key;
  std::int32_t value;
  if (NextPlainNumberPair(rest, key, value)) {
    if (TextToIntDef(key, 0) == 1) writer_->WriteVersion(1, value);
    return;
  }
  const tKrPairView pair = NextPairView(';', '=', rest);
  if (TextToIntDef(pair.Key, 0) == 1) writer_->WriteVersion(1, Int32Of(pair.Value));
}

void tFiscalDataParserNative::ParseFileHeader(std::string_view rest) {
  tFiscalFileHeaderRec header;
  while (!IsBlank(rest)) {
    const tKrPairView pair = NextPairView(';', '=', rest);
    switch (TextToIntDef(pair.Key, 0)) {
      case 1: header.Key1 = Int32Of(pair.Value); break;
      case 2: header.DateTime1 = Combine(TextToDate(pair.Value, 4, FixedForms()), header.DateTime1); break;
      case 3: header.DateTime1 = Combine(header.DateTime1, TextToTime(pair.Value, 2, FixedForms())); break;
      case 6: header.Key6 = RecordText(pair.Value); break;
      case 10: header.Key10 = Int32Of(pair.Value); break;
      case 22: header.DateTime2 = Combine(TextToDate(pair.Value, 4, FixedForms()), header.DateTime2); break;
      case 23: header.DateTime2 = Combine(header.DateTime2, TextToTime(pair.Value, 2, FixedForms())); break;
      case 100: header.Key100 = TextToIntDef(pair.Value, 0) == 1; break;
      case 101: header.Key101 = Int32Of(pair.Value); break;
      case 200: header.Key200 = Int32Of(pair.Value); break;
      default: break;
    }
  }
  writer_->WriteFileHeader(header);
}

// Block values by position; when the 4th pair is named "RegStartDT" every later pair moves one on.
void tFiscalDataParserNative::ParseBlockInfo(std::string_view rest) {
  tFiscalBlockInfoRec info;
  bool shifted = false;
  for (int position = 1; !IsBlank(rest); ++position) {
    const tKrPairView pair = NextPairView(';', '=', rest);
    int slot = position;
    if (position == 4) shifted = CompareTexts(pair.Key, "RegStartDT", true) == 0;
    if (shifted && position == 4)
      slot = 12;
    else if (shifted && position > 4)
      slot = position - 1;
    switch (slot) {
      case 1: info.ID = Int32Of(pair.Value); break;
      case 2: info.EcrAddr = Int32Of(pair.Value); break;
      case 3: info.DateTime = TextToIntDef(pair.Value, 0); break;
      case 4: info.RegEndDT = TextToIntDef(pair.Value, 0); break;
      case 5: info.EcrNr = TextToBcdFix(pair.Value); break;
      case 6: info.SerNr = Int32Of(pair.Value); break;
      case 7: info.EcrName = RecordText(pair.Value); break;
      case 8: info.HwID = Int32Of(pair.Value); break;
      case 9: info.FiscJnlType = Int32Of(pair.Value); break;
      case 10: info.SwVer = RecordText(pair.Value); break;
      case 12: info.RegStartDT = TextToIntDef(pair.Value, 0); break;
      default: break;
    }
  }
  foundJournal_ = true;
  writer_->WriteBlockInfo(info);
  Report("Converting... " + PadLeft(IntToText(source_->GetPercent(), false), 3) + "%");
}

void tFiscalDataParserNative::ParseEntryHeader(std::string_view rest) {
  tFiscalEntryHeaderRec header;
  std::int32_t* const fields[] = {&header.Type, &header.Ver, &header.VerMin, &header.Codepage};
  for (std::int32_t* field : fields) {
    if (IsBlank(rest)) break;
    std::string_view key;
    if (!NextPlainNumberPair(rest, key, *field)) *field = Int32Of(NextPairView(';', '=', rest).Value);
  }
  foundJournal_ = true;
  writer_->WriteEntryHeader(header);
}
