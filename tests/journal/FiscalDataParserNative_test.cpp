// The native text reader: input lines against the writer calls they produce, and its errors.
#include "journal/FiscalDataParserNative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "TestUtil.h"
#include "journal/KrTillFiscalStream.h"
#include "journal/RecordingWriter.h"
#include "programs/RunProgram.h"

namespace {

struct tParsed {
  std::string Calls;
  std::string Progress;
  std::string Error;
};

tParsed Parse(const std::string& input) {
  const auto source = tFiscalDataSourceTextFileDOS::InMemory(input);
  testutil::tRecordingWriter writer;
  tParsed result;
  tFiscalDataParserNative parser(source.get(), [&](const std::string& text) { result.Progress += text + "|"; });
  try {
    parser.Run(writer);
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  result.Calls = writer.Log;
  return result;
}

class FiscalDataParserNativeTest : public ::testing::Test {};

TEST_F(FiscalDataParserNativeTest, LinesBecomeWriterCalls) {
  struct {
    const char* Name;
    const char* Input;
    const char* Calls;
  } lines[] = {
      {"blank lines and comments", "\n   \n// note\n  // note\n", ""},
      {"nesting prefixes without records", "((\n", ""},
      {"commands report their depth", "( Cmd: Doc=1002\n( Cmd: Head=1\nCmd: Sale=2\n", "Cmd 1002@1\nCmd 1@2\nCmd 2@2\n"},
      {"a field below the last command closes it", "(( Cmd: x=1\n( Cmd: y=4\n)\nFld: 2=INT: 5\nFld: 3=INT: 6\n",
       "Cmd 1@2\nCmd 4@3\nCmd 0@2\nFld 2=INT:5\nFld 3=INT:6\n"},
      {"a field line starting with a parenthesis", "(( Cmd: x=1\n( Cmd: y=4\n) Fld: 2=INT: 5\n",
       "Cmd 1@2\nCmd 4@3\nCmd 0@2\nFld 2=INT:5\n"},
      {"a command without code", "( Cmd: Close\n", "Cmd 0@1\n"},
      {"the usual forms and their near misses",
       "Fld: 0012=INT: 5\nFld: 1234567890=INT: 6\nCmd: C=12 x\nCmd: C=\nCmd: C=0x1F\nCmd: c=5\nCmd: C=1234567890\n",
       "Fld 12=INT:5\nFld 1234567890=INT:6\nCmd 12@0\nCmd 0@0\nCmd 31@0\nCmd 5@0\nCmd 1234567890@0\n"},
      {"the usual type prefixes with more blanks", "Fld: 1=INT:  6\nFld: 2=BCDF:  7\nFld: 3=TI:  14:03\nFld: 4=BCD:  1\n",
       "Fld 1=INT:6\nFld 2=BCDF:7\nFld 3=TI:00.00.00/14:03:00\nFld 4=BCD:1\n"},
      {"tags in any case", "fld: 1=INT: 7\nCMD: a=3\neoe anything\n", "Fld 1=INT:7\nCmd 3@0\nEoE\n"},
      {"comment after the value", "Fld: 1=INT: 42 // the answer\n", "Fld 1=INT:42\n"},
      {"comments in the usual lines", "Fld: 1=INT: //x\nFld: 2=TX: 'a' // c\nFld: 3=BCD: 2.5//c\nCmd: C=5 // c\n",
       "Fld 1=INT:0\nFld 2=TX:a\nFld 3=BCD:2.5\nCmd 5@0\n"},
      {"integers keep leading digits", "Fld: 1=INT: 12abc\nFld: 2=INT: x\nFld: 3=INT: 4294967297\n",
       "Fld 1=INT:12\nFld 2=INT:0\nFld 3=INT:1\n"},
      {"amounts", "Fld: 1=BCD: -12.50\nFld: 2=BCD: 1,5\n", "Fld 1=BCD:-12.5\nFld 2=BCD:0\n"},
      {"digit strings", "Fld: 1=BCDF: 0012/34\n", "Fld 1=BCDF:12/34\n"},
      {"quoted texts", "Fld: 1=TX: 'it''s; ok'#33 ; ignored\nFld: 2=TX: #65#66\nFld: 3=TX: \"a//b\"\n",
       "Fld 1=TX:it's; ok!\nFld 2=TX:AB\nFld 3=TX:a\n"},
      {"one quoted text keeps separators, brackets and the other quote", "Fld: 1=TX:  'a;b(c\"d'  \nFld: 2=TX: 'x' ; y\n",
       "Fld 1=TX:a;b(c\"d\nFld 2=TX:x\n"},
      {"date and time", "Fld: 1=TI: 12.05.2016/14:03:09\nFld: 2=TI: 12.05.16,14:03:09\nFld: 3=TI: 14:03\n",
       "Fld 1=TI:12.05.16/14:03:09\nFld 2=TI:12.05.16/14:03:09\nFld 3=TI:00.00.00/14:03:00\n"},
      {"binary values", "Fld: 1=BIN: 0aFf1\nFld: 2=BIN: \nFld: 3=BIN: zz1z\n", "Fld 1=BIN:0AFF\nFld 2=BIN:\nFld 3=BIN:0001\n"},
      {"version lines", "Ver: 1=5\nVer: 2=5\n", "Ver 1,5\n"},
      {"ignored tags", "!!! anything at all\n!!!x\n", ""},
      {"entry header", "Jnl: Type=8; Ver=1; VerMin=2; Codepage=1252; More=9\nJnl: Type=9\n", "Jnl 8 1 2 1252\nJnl 9 0 0 0\n"},
      {"entry header and version pairs in other forms", "Jnl: Type = 8 ;Ver=x; VerMin=+3; Codepage= 7 \nVer:  1 = 4 \n",
       "Jnl 8 0 3 7\nVer 1,4\n"},
      {"file header", "Hdr: 1=1; 2=12.05.16; 3=14:03:09; 6=x y; 10=7; 22=1.1.80; 100=1; 101=3; 200=4; 99=5; x=6\n",
       "Hdr 1 1147615389 'x y' 7 86400 4 1 3\n"},
      {"block info",
       "Blk: ID=3; EcrAddr=2; DateTime=1147615389; RegEndDT=5; EcrNr=12345; SerNr=4711; EcrName= Bar 1; "
       "HwID=7; FiscJnlType=8; SwVer=4.2; X=1; RegStartDT=9; Y=2\n",
       "Blk 3 2 1147615389 9 5 12345 4711 ' Bar 1' 7 8 '4.2' 0\n"},
      {"block info with the registration start fourth",
       "Blk: ID=3; EcrAddr=2; DateTime=1; regstartdt=6; RegEndDT=5; EcrNr=1; SerNr=2; EcrName=N; HwID=7; FiscJnlType=8; "
       "SwVer=4.2; X=1; RegStartDT=9\n",
       "Blk 3 2 1 9 5 1 2 'N' 7 8 '4.2' 0\n"},
  };
  for (const auto& c : lines) EXPECT_EQ(Parse(c.Input).Calls, c.Calls) << c.Name;
}

TEST_F(FiscalDataParserNativeTest, BinaryLengthLimit) {
  EXPECT_EQ(Parse("Fld: 1=BIN: " + std::string(2048, 'A') + "\n").Calls, "Fld 1=BIN:" + std::string(2048, 'A') + "\n");
  tParsed tooLong = Parse("Fld: 1=BIN: " + std::string(2050, 'A') + "\nEoE\n");
  EXPECT_EQ(tooLong.Error, "TillFiscalStream error #9 - \"Bin\" block too large: 1025");
  EXPECT_EQ(tooLong.Calls, "");
  EXPECT_EQ(Parse("Fld: 1=BIN: ABC\n").Calls, "Fld 1=BIN:AB\n");
}

TEST_F(FiscalDataParserNativeTest, FormatErrorsEndTheRun) {
  struct {
    const char* Input;
    const char* Error;
    const char* Calls;
  } cases[] = {
      {"Cmd: a=1\nXyz: 1\nEoE\n", "[tFiscalDataParserNative] TillFiscalStream error #2", "Cmd 1@0\n"},
      {"Fld: 1=tx: 'a'\n", "[tFiscalDataParserNative] TillFiscalStream error #3", ""},
      {"Fld: 1=TX:'a'\n", "[tFiscalDataParserNative] TillFiscalStream error #3", ""},
      {"Fld: 1=DT: 1.1.16\n", "[tFiscalDataParserNative] TillFiscalStream error #3", ""},
      {"Fld: 1=MUL: x\n", "[tFiscalDataParserNative] TillFiscalStream error #3", ""},
      {"\tFld: 1=INT: 1\n", "[tFiscalDataParserNative] TillFiscalStream error #2", ""},
  };
  for (const auto& c : cases) {
    tParsed parsed = Parse(c.Input);
    EXPECT_EQ(parsed.Error, c.Error) << c.Input;
    EXPECT_EQ(parsed.Calls, c.Calls) << c.Input;
    EXPECT_EQ(parsed.Progress.find("Completed."), std::string::npos);
  }
}

TEST_F(FiscalDataParserNativeTest, ProgressReports) {
  tParsed small = Parse("Blk: ID=1\nBlk: ID=2\n");
  EXPECT_EQ(small.Progress, "Converting...   0%|Converting...   0%|Completed.              |");
  // The block line lies in the second of four buffer units: half way.
  const std::string big = "// " + std::string(4100, 'x') + "\nBlk: ID=1\n" + std::string(12300, ' ') + "\n";
  EXPECT_EQ(Parse(big).Progress, "Converting...  50%|Completed.              |");
}

TEST(FiscalDataParserNative, MissingPartsAndFiles) {
  try {
    tFiscalDataParserNative parser(nullptr, nullptr);
    FAIL();
  } catch (const EKrParam& e) {
    EXPECT_STREQ(e.what(), "[tFiscalDataParserNative] tFiscalDataParserNative.Create: invalid Source");
  }
  testutil::TempDir dir;
  EXPECT_THROW(tFiscalDataSourceTextFileDOS(dir.Path("missing.txt")), EKrIo);
}

}  // namespace

// A journal written as older registers write it (jnlgen --irregular: tags in every letter case,
// blanks around "=" and ";", comments, empty lines, double-quoted texts, named commands, every
// journal type) gives the calls of the regular journal of its seed, as far as it reaches: the
// general reading and the shortcut for the usual lines agree.
TEST(FiscalDataParserNative, IrregularJournalGivesTheRegularCalls) {
  testutil::TempDir dir;
  auto calls = [&](const std::string& options) {
    const std::string file = dir.Path("j.txt");
    EXPECT_EQ(testutil::Execute("'" JNLGEN_EXE "' --seed 9 " + options + " > '" + file + "'").Code, 0);
    tParsed parsed = Parse(testutil::ReadFile(file));
    EXPECT_EQ(parsed.Error, "");
    return parsed.Calls;
  };
  std::string irregular = calls("--size 150000 --irregular");
  const std::string regular = calls("--size 300000");
  // The entries' journal types go round from 0 to 9; the regular journal's are all 8.
  for (std::size_t at = 0; (at = irregular.find("Jnl ", at)) != std::string::npos; at += 4) irregular.replace(at + 4, 1, "8");
  ASSERT_GT(irregular.size(), 100000u);
  EXPECT_TRUE(regular.starts_with(irregular.substr(0, irregular.rfind("EoE\n") + 4)));
}
