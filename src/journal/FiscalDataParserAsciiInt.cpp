// The ASCII internal reader.
#include "journal/FiscalDataParserAsciiInt.h"

#include <algorithm>

#include "foundation/KrStr.h"
#include "journal/KrTillExchangeFile.h"
#include "journal/KrTillFiscalStream.h"
#include "journal/KrTillFiscalStreamParser.h"

namespace {

constexpr std::int32_t kNoCode = -1, kEndOfInput = -2;
constexpr std::int32_t kHeaderLine = 200, kDataLine = 242, kOtherLine = 299;
// The largest block held in memory; a register writes blocks of a few kilobytes.
constexpr std::int64_t kMaxBlockBytes = 16 << 20;
// The calls of a block kept until the block has been read whole; a larger block is read twice.
constexpr std::size_t kBlockCalls = 16384;
// The file header's failure code for a failure that is not one of the journal stream.
constexpr std::int32_t kOtherFailure = 9;

// A whole integer (leading blanks allowed, nothing after the digits), else -1.
std::int32_t StrictCode(std::string_view token) {
  std::size_t i = token.find_first_not_of(' ');
  if (i == std::string_view::npos) return kNoCode;
  std::size_t digits = i + (token[i] == '+' || token[i] == '-');
  if (digits >= token.size() || token.find_first_not_of("0123456789", digits) != std::string_view::npos) return kNoCode;
  if (token.size() - digits > 9) return kNoCode;
  return static_cast<std::int32_t>(TextToIntDef(token, kNoCode));
}

// The code of a block failure in the file header: the journal stream's code, 9 for any other.
std::int32_t FailureCode(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const EKrTillFiscalStream& e) {
    return e.Code();
  } catch (...) {
    return kOtherFailure;
  }
}

// NextPairView(';', ',', Rest); without quotes and brackets the separators are looked for
// directly, which matters on data lines of a thousand hexadecimal digits.
tKrPairView NextPairOf(std::string_view& rest) {
  if (HasNestingChar(rest)) return NextPairView(';', ',', rest);
  const std::size_t end = rest.find(';');
  const std::string_view pair = TrimView(rest.substr(0, end));
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  const std::size_t comma = pair.find(',');
  if (comma == std::string_view::npos) return {pair, {}};
  return {TrimView(pair.substr(0, comma)), pair.substr(comma + 1)};
}

// Where the head of a data pair ends: the position of the first Stop, ";" or character of
// nesting from At on, or Text's size.
std::size_t HeadEnd(std::string_view text, std::size_t at, char stop) {
  while (at < text.size() && text[at] != stop && text[at] != ';' && kNestingChars.find(text[at]) == std::string_view::npos) ++at;
  return at;
}

// A line of the native format: a tag of three letters and a colon, after the brackets of its nesting.
bool IsNativeLine(std::string_view line) {
  static constexpr std::string_view kTags[] = {"hdr:", "blk:", "jnl:", "ver:", "cmd:", "fld:"};
  const std::size_t start = line.find_first_not_of("() \t");
  if (start == std::string_view::npos || line.size() - start < 4) return false;
  std::string tag(line.substr(start, 4));
  for (char& c : tag) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return std::find(std::begin(kTags), std::end(kTags), tag) != std::end(kTags);
}

}  // namespace

tFiscalDataParserAsciiInt::tFiscalDataParserAsciiInt(tFiscalDataSourceTextFileDOS* source, tProgressCallback progress, bool strict)
    : tFiscalDataReader(source, std::move(progress)), strict_(strict), blockCalls_(kBlockCalls) {
  if (!source_) throw EKrParam(this, "tFiscalDataParserAsciiInt.Create: invalid Source");
}

std::int32_t tFiscalDataParserAsciiInt::NextLine(std::string_view& rest) {
  if (pushback_) {
    pushback_ = false;
  } else {
    if (source_->Eof()) return kEndOfInput;
    ++lineNumber_;
    source_->ReadLine(savedLine_);
  }
  rest = savedLine_;
  return StrictCode(NextTokenView(',', rest));
}

void tFiscalDataParserAsciiInt::ReadHeader(std::string_view rest) {
  fileHeader_ = {};
  NextTokenView(',', rest);
  while (!IsBlank(rest)) {
    const tKrPairView pair = NextPairOf(rest);
    const std::int64_t key = TextToIntDef(pair.Key, 0);
    if (key == 1) fileHeader_.Key1 = static_cast<std::int32_t>(TextToIntDef(pair.Value, 0));
    if (key == 10) fileHeader_.Key10 = static_cast<std::int32_t>(TextToIntDef(pair.Value, 0));
  }
}

// Each pair is a kind, a part that is ignored, ":" and hexadecimal digits; whole pairs of digits
// are bytes. A pair may carry any number of bytes.
void tFiscalDataParserAsciiInt::AppendData(std::string_view rest) {
  NextTokenView(',', rest);
  while (!IsBlank(rest)) {
    if (AppendUsualPair(rest)) continue;
    const tKrPairView pair = NextPairOf(rest);
    kind_ = static_cast<std::int32_t>(TextToIntDef(pair.Key, 0));
    std::string_view digits = pair.Value;
    NextTokenView(':', digits);
    bytes_.resize(digits.size() / 2);
    HexPairsToBytes(digits, bytes_.data());
    AppendBytes(bytes_.size());
  }
}

// The usual pair, "kind,part:digits" with nothing but digits up to ";" or the end of the line, is
// read in one pass over its digits: a hexadecimal digit is neither a separator nor a quote or a
// bracket, so the pair reads as NextPairOf would read it. Any other pair is left to NextPairOf.
bool tFiscalDataParserAsciiInt::AppendUsualPair(std::string_view& rest) {
  const std::size_t comma = HeadEnd(rest, 0, ',');
  if (comma == rest.size() || rest[comma] != ',') return false;
  const std::size_t colon = HeadEnd(rest, comma + 1, ':');
  if (colon == rest.size() || rest[colon] != ':') return false;
  const std::string_view text = rest.substr(colon + 1);
  bytes_.resize(text.size() / 2);
  const std::size_t digits = HexRunToBytes(text, bytes_.data());
  if (digits < text.size() && text[digits] != ';') return false;
  kind_ = static_cast<std::int32_t>(TextToIntDef(TrimView(rest.substr(0, comma)), 0));
  AppendBytes(digits / 2);
  rest = digits < text.size() ? text.substr(digits + 1) : std::string_view();
  return true;
}

// The first Count bytes of the pair's bytes join the block.
void tFiscalDataParserAsciiInt::AppendBytes(std::size_t count) {
  if (stream_.Size() + static_cast<std::int64_t>(count) > kMaxBlockBytes) {
    throw EKrTillFiscalStream(nullptr, kFiscalStreamBlockTooLarge,
                              "Block too large: more than " + IntToText(kMaxBlockBytes, false) + " bytes");
  }
  stream_.WriteOrRaise(bytes_.data(), static_cast<std::int32_t>(count));
}

bool tFiscalDataParserAsciiInt::ReadBlock() {
  std::string_view rest;
  for (std::int32_t code = NextLine(rest); code != kEndOfInput; code = NextLine(rest)) {
    if (code != kHeaderLine) {
      if (!foundJournal_ && !sawNativeLine_) sawNativeLine_ = IsNativeLine(savedLine_);
      continue;
    }
    ReadHeader(rest);
    if (fileHeader_.Key1 != 1) continue;
    for (;;) {
      code = NextLine(rest);
      if (code == kNoCode) code = kOtherLine;
      if (code == kDataLine) AppendData(rest);
      if (code < 201 || code > 299) break;
    }
    pushback_ = code != kEndOfInput;
    break;
  }
  return stream_.Size() > 0;
}

void tFiscalDataParserAsciiInt::Run(tKrTillFiscalStreamWriter& writer) {
  savedLine_.clear();
  pushback_ = false;
  kind_ = 2;
  tKrFiscalStreamSourceBinary source(stream_, stream_.Size());
  tKrTillFiscalStreamParser parser(0, &source, &writer);
  while (ReadBlock()) {
    foundJournal_ = true;
    Report("Reading... " + PadLeft(IntToText(source_->GetPercent(), false), 3) + "%");
    DeliverBlock(writer, source, parser);
    stream_.Clear();
  }
  // An empty block ends the reading; the line after it is waiting to be read again.
  if (pushback_) stoppedAtLine_ = lineNumber_;
  Report("Completed." + Blanks(12));
}

void tFiscalDataParserAsciiInt::DeliverBlock(tKrTillFiscalStreamWriter& writer, tKrFiscalStreamSourceBinary& source,
                                             tKrTillFiscalStreamParser& parser) {
  tFiscalBlockInfoRec blockInfo;
  const bool linkCheck = kind_ != 1;
  // Only a fault of the block's own data is recovered from (the block is reported and the next
  // one read); whatever the writer side raises (evaluation, tables, log) ends the run.
  if (const std::exception_ptr fault = ReadBlockData(source, linkCheck, blockInfo)) {
    writer.WriteFileHeader(fileHeader_);
    writer.WriteBlockInfo(blockInfo);
    if (strict_) std::rethrow_exception(fault);
    return;
  }
  writer.WriteFileHeader(fileHeader_);
  if (blockCalls_.Complete()) {
    blockCalls_.PlayTo(writer);
  } else {  // too many calls to keep: the block, read without a fault once, is read again
    blockCalls_.Clear();
    stream_.Seek(0);
    parser.Parse(stream_, linkCheck, false, stream_.Size());
  }
}

std::exception_ptr tFiscalDataParserAsciiInt::ReadBlockData(tKrFiscalStreamSourceBinary& source, bool linkCheck,
                                                            tFiscalBlockInfoRec& blockInfo) {
  try {
    stream_.Seek(0);
    blockInfo = ReadBlockInfo(0, source);
    if (checkSignatures_ && blockInfo.DataSign.Len > 0) {
      fileHeader_.Key100 = true;
      try {
        VerifyBlockSignature(blockInfo.FiscJnlType, blockInfo.DataSign, stream_, stream_.Size() - stream_.Position());
      } catch (...) {
        fileHeader_.Key101 = FailureCode(std::current_exception());
      }
    }
  } catch (...) {  // the block information cannot be read: no failure code
    return std::current_exception();
  }
  try {
    stream_.Seek(0);
    tKrTillFiscalStreamParser reading(0, &source, &blockCalls_);
    reading.Parse(stream_, linkCheck, false, stream_.Size());
    return nullptr;
  } catch (...) {
    blockCalls_.Clear();
    if (fileHeader_.Key101 == 0) fileHeader_.Key101 = FailureCode(std::current_exception());
    return std::current_exception();
  }
}
