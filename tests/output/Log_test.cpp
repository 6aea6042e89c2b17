// The export log: levels, counts, indentation, header and summary, and the write-log evaluation's
// block lines and continuity warnings.
#include "output/Log.h"

#include <gtest/gtest.h>

#include <regex>

#include "TestUtil.h"
#include "output/FiscalStreamEvalWriteLog.h"
#include "evaluation/JournalTexts.h"
#include "platform/RegionalSettings.h"
#include "foundation/KrVer.h"

namespace {

// Runs the export log into a temporary folder and compares the whole text it leaves, first for
// single messages and sections, then for the lines an evaluation writes about blocks and entries.
// The log's second argument turns detail on, which decides whether hints, warnings and detail
// sections appear and are counted. The evaluation writes into the log it was given, so its chain
// is freed before the log is closed with its summary. Texts are read only after Close.
const tProgramIdentity kIdentity{"Korvel Ordanex Fiscal Export (Belgium)", "BKOF JnlConv (BE)", "1.2.1.2", ""};

class LogTest : public ::testing::Test {
 protected:
  // The log with its run-dependent parts (date, time, elapsed time) replaced by fixed words.
  std::string Text() const {
    // The file is read anew at each call. The date pattern wants points and a four-digit year, so
    // it replaces the moment in the log's first line but leaves a block's own 05/12/16  14:03:09
    // to be compared.
    std::string text = testutil::ReadFile(dir_.Path("log/ExportInfo.txt"));
    text = std::regex_replace(text, std::regex(R"(\d\d\.\d\d\.\d{4}  \d\d:\d\d:\d\d)"), "DATE  TIME");
    return std::regex_replace(text, std::regex(R"(Elapsed time: +\d\d:\d\d:\d\d)"), "Elapsed time: T");
  }
  std::string Name() const { return dir_.Path("log/ExportInfo.txt"); }

  testutil::TempDir dir_;
  platform::tRegionalSettings settings_ = testutil::CSettings();
};

const char* kSummaryNoErrors =
    "\r\n\r\n\r\n  > Summary:\r\n\r\n    No errors detected.\r\n  < \r\n\r\n  Elapsed time: T\r\n\r\n< =====\r\n\r\n";

TEST_F(LogTest, LevelsAndSummary) {
  {
    tLog log(Name(), false, kIdentity, settings_);
    log.WriteMessage("plain", kLogPlain);
    log.WriteMessage("detail", kLogDetail);
    log.WriteMessage("hint", kLogHint);
    log.WriteMessage("warning", kLogWarning);
    log.WriteMessage("error", kLogError);
    // An empty message becomes an empty line, without the [ERROR] tag and without being counted:
    // the error count below stays 1, and the expected text has one more line end before the
    // summary than the second run has.
    log.WriteMessage("", kLogError);
    log.BeginSection("section", kLogDetail);
    EXPECT_EQ(log.ErrorCount(), 1);
    // Without detail a warning is neither written nor counted.
    EXPECT_EQ(log.WarningCount(), 0);
    log.Close();
  }
  EXPECT_EQ(Text(),
            "> ===== DATE  TIME  [Korvel Ordanex Fiscal Export (Belgium) - 1.2.1.2]\r\n"
            "  plain\r\n  error [ERROR]\r\n\r\n"
            "\r\n\r\n  > Summary:\r\n\r\n    Errors:                                       1 [ERROR]\r\n  < \r\n"
            "\r\n  Elapsed time: T\r\n\r\n< =====\r\n\r\n");
  {
    tLog log(Name(), true, kIdentity, settings_);  // a second run appends
    log.BeginSection("section", kLogDetail);
    log.WriteMessage("hint", kLogHint);
    log.WriteMessage("warning", kLogWarning);
    log.EndSection("end", kLogDetail);
    log.Close();
  }
  // The first run's closing line ends at the first match; its seven characters and two line ends
  // make the 11 to skip, so that only the appended run is left.
  const std::string second = Text().substr(Text().find("< =====\r\n\r\n") + 11);
  EXPECT_EQ(second,
            "> ===== DATE  TIME  [Korvel Ordanex Fiscal Export (Belgium) - 1.2.1.2]\r\n"
            "  > section\r\n    hint [HINT]\r\n    warning [WARNING]\r\n  < end\r\n"
            "\r\n\r\n  > Summary:\r\n\r\n    No errors detected.\r\n"
            "    Warnings:                                     1 [WARNING]\r\n"
            "    Hints:                                        1 [HINT]\r\n  < \r\n"
            "\r\n  Elapsed time: T\r\n\r\n< =====\r\n\r\n");
}

TEST_F(LogTest, FolderErrors) {
  testutil::WriteFile(dir_.Path("file"), "x");
  try {
    // The log creates missing folders itself, but a regular file stands where the parent folder
    // would be, so the constructor throws. The message names the folder with its trailing slash,
    // not the log file.
    tLog log(dir_.Path("file/sub/ExportInfo.txt"), false, kIdentity, settings_);
    FAIL();
  } catch (const EKrRoot& e) {
    EXPECT_EQ(std::string(e.what()), "Error creating destination directory: \"" + dir_.Path("file/sub/") + "\"");
  }
}

tFiscalBlockInfoRec Block(std::int32_t id, const char* ecrNr, std::int32_t serNr) {
  // Fields not set here keep their defaults, which the expected lines show as 0 or as empty text.
  tFiscalBlockInfoRec b;
  b.ID = id;
  b.EcrNr = TextToBcdFix(ecrNr);
  b.SerNr = serNr;
  return b;
}

TEST_F(LogTest, BlockLinesAndContinuity) {
  {
    const tRunContext run{kIdentity, tJournalTexts(eTextLanguage::German), kBelgium, settings_, {}};
    tLog log(Name(), true, kIdentity, settings_);
    std::unique_ptr<tKrFiscalStreamEval> eval = std::make_unique<tFiscalStreamEvalWriteLog>(log, run);
    tFiscalBlockInfoRec first = Block(7, "12", 5);
    // The value counts seconds: 13282 days of 86400 and 50589 seconds more, which are 14:03:09. A
    // moment of 0 is shown as (-) instead of a date.
    first.DateTime = 1147615389;
    first.EcrName = "Bar";
    // Only the length of the signature reaches the log, here Len=3.
    first.DataSign.AssignBinary("abc");
    eval->OnBlockInfo(first);
    eval->OnEntryHeader({8, 1, 0, 1252});
    eval->OnEndOfEntry();
    eval->OnEntryHeader({8, 1, 0, 1252});  // the same header again: no second line
    // Continuity is judged against the block before of the same ECR number. Here 9 follows 7,
    // which warns; then 10 follows 9 but serial number 6 follows 5, which warns too. ECR 13 starts
    // afresh with ID 1 and no warning, and ECR number 0 gets only the warning that it is missing.
    eval->OnBlockInfo(Block(9, "12", 5));
    eval->OnBlockInfo(Block(10, "12", 6));
    eval->OnBlockInfo(Block(1, "13", 6));
    eval->OnBlockInfo(Block(2, "0", 6));
    // Freeing the chain lets the evaluation end the last open block and write the number of
    // blocks, which has to stand before the summary that Close adds.
    FreeEvaluationChain(eval);
    log.Close();
  }
  const std::string text = Text();
  // Cuts off the log's first line with its line end, and everything from the summary on.
  const std::string body = text.substr(text.find("\r\n") + 2, text.find("\r\n\r\n\r\n  > Summary") - text.find("\r\n") - 2);
  EXPECT_EQ(body,
            "\r\n  > Block: ID=7; EcrAddr=0; DateTime=1147615389 [05/12/16  14:03:09]; RegStartDT=0 [(-)  00:00:00]; "
            "RegEndDT=0 [(-)  00:00:00]; EcrNr=12; SerNr=5; EcrName=Bar; HwID=0; FiscJnlType=0; SwVer=; DataSign=(Len=3)\r\n"
            "    Entry: Type=8 (Belgien (8)); Ver=1; VerMin=0; Codepage=1252\r\n\r\n"
            "\r\n  < (End of block)\r\n"
            "\r\n  > Block: ID=9; EcrAddr=0; DateTime=0 [(-)  00:00:00]; RegStartDT=0 [(-)  00:00:00]; RegEndDT=0 [(-)  00:00:00]; "
            "EcrNr=12; SerNr=5; EcrName=; HwID=0; FiscJnlType=0; SwVer=; DataSign=(Len=0)\r\n"
            "      => Warning: Block number not consecutive: 9/7! [WARNING]\r\n"
            "\r\n  < (End of block)\r\n"
            "\r\n  > Block: ID=10; EcrAddr=0; DateTime=0 [(-)  00:00:00]; RegStartDT=0 [(-)  00:00:00]; RegEndDT=0 [(-)  00:00:00]; "
            "EcrNr=12; SerNr=6; EcrName=; HwID=0; FiscJnlType=0; SwVer=; DataSign=(Len=0)\r\n"
            "      => Warning: Serial number not identical: 6/5! [WARNING]\r\n"
            "\r\n  < (End of block)\r\n"
            "\r\n  > Block: ID=1; EcrAddr=0; DateTime=0 [(-)  00:00:00]; RegStartDT=0 [(-)  00:00:00]; RegEndDT=0 [(-)  00:00:00]; "
            "EcrNr=13; SerNr=6; EcrName=; HwID=0; FiscJnlType=0; SwVer=; DataSign=(Len=0)\r\n"
            "\r\n  < (End of block)\r\n"
            "\r\n  > Block: ID=2; EcrAddr=0; DateTime=0 [(-)  00:00:00]; RegStartDT=0 [(-)  00:00:00]; RegEndDT=0 [(-)  00:00:00]; "
            "EcrNr=0; SerNr=6; EcrName=; HwID=0; FiscJnlType=0; SwVer=; DataSign=(Len=0)\r\n"
            "    => Warning: ECR number missing! [WARNING]\r\n"
            "\r\n  < (End of block)\r\n"
            "\r\n    Processed blocks:                     5");
  EXPECT_NE(text.find("    Warnings:                                     3 [WARNING]"), std::string::npos);
}

TEST_F(LogTest, BlockLinesWithoutDetail) {
  {
    const tRunContext run{kIdentity, tJournalTexts(eTextLanguage::English), kFrance, settings_, {}};
    tLog log(Name(), false, kIdentity, settings_);
    std::unique_ptr<tKrFiscalStreamEval> eval = std::make_unique<tFiscalStreamEvalWriteLog>(log, run);
    // Without detail each block is a single plain line with no end line. The entry is not logged,
    // and the step from 7 to 9 gives no warning, so the summary reports no errors and lists no
    // warnings.
    eval->OnBlockInfo(Block(7, "12", 5));
    eval->OnEntryHeader({8, 1, 0, 1252});
    eval->OnBlockInfo(Block(9, "12", 5));
    FreeEvaluationChain(eval);
    log.Close();
  }
  EXPECT_EQ(Text(),
            "> ===== DATE  TIME  [Korvel Ordanex Fiscal Export (Belgium) - 1.2.1.2]\r\n"
            "\r\n  Block: ID=7; EcrAddr=0; DateTime=0 [(-)  00:00:00]; RegStartDT=0 [(-)  00:00:00]; RegEndDT=0 [(-)  00:00:00]; "
            "EcrNr=12; SerNr=5; EcrName=; HwID=0; FiscJnlType=0; SwVer=; DataSign=(Len=0)\r\n"
            "\r\n  Block: ID=9; EcrAddr=0; DateTime=0 [(-)  00:00:00]; RegStartDT=0 [(-)  00:00:00]; RegEndDT=0 [(-)  00:00:00]; "
            "EcrNr=12; SerNr=5; EcrName=; HwID=0; FiscJnlType=0; SwVer=; DataSign=(Len=0)\r\n"
            "\r\n    Processed blocks:                     2" +
                std::string(kSummaryNoErrors));
}

}  // namespace
