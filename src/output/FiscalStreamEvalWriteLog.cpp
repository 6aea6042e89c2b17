// Block and entry lines of the export log.
#include "output/FiscalStreamEvalWriteLog.h"

#include "foundation/KrStr.h"
#include "evaluation/JournalTexts.h"

namespace {

// Joins with "\r", the separator the callers also name to FillPlaceholders: "8" and "7" become
// "8\r7", for %1 and %2.
std::string Values(std::initializer_list<std::string> values) {
  std::string joined;
  for (const std::string& value : values) joined += (joined.empty() ? "" : "\r") + value;
  return joined;
}

std::string Int(std::int64_t value) { return IntToText(value, false); }

}  // namespace

tFiscalStreamEvalWriteLog::tFiscalStreamEvalWriteLog(tLog& log, const tRunContext& run, std::unique_ptr<tKrFiscalStreamEval> next)
    : tKrFiscalStreamEval(std::move(next)), log_(log), texts_(run.Texts), regional_(run.Regional), dateTime_(run.Regional) {}

void tFiscalStreamEvalWriteLog::Finish() {
  tKrFiscalStreamEval::Finish();
  log_.WriteMessage("", kLogPlain);
  log_.WriteMessage(PadRight("  Processed blocks: ", 40) + Int(processedBlocks_), kLogPlain);
}

void tFiscalStreamEvalWriteLog::OnBlockInfo(const tFiscalBlockInfoRec& info) {
  tKrFiscalStreamEval::OnBlockInfo(info);
  log_.WriteMessage("", kLogPlain);
  // Built in one string: joined with "+", each of its two dozen parts made a longer copy. The
  // parts' temporaries live until each AppendTexts returns.
  std::string line;
  line.reserve(256);
  AppendTexts(line, {"Block: ID=", Int(info.ID), "; EcrAddr=", Int(info.EcrAddr)});
  for (const auto& [name, value] : {std::pair<std::string_view, tKrDateTime>{"; DateTime=", info.DateTime},
                                    {"; RegStartDT=", info.RegStartDT},
                                    {"; RegEndDT=", info.RegEndDT}}) {
    AppendTexts(line, {name, Int(value), " [", dateTime_.Text(value), "]"});
  }
  AppendTexts(line,
              {"; EcrNr=", BcdFixToText(info.EcrNr), "; SerNr=", Int(info.SerNr), "; EcrName=", info.EcrName, "; HwID=", Int(info.HwID),
               "; FiscJnlType=", Int(info.FiscJnlType), "; SwVer=", info.SwVer, "; DataSign=(Len=", Int(info.DataSign.Len), ")"});
  // The section begun here is ended by CloseBlock, which asks Detailed again: both must get the
  // same answer for one block.
  if (log_.Detailed()) {
    log_.BeginSection(line, kLogBlock);
  } else {
    log_.WriteMessage(line, kLogBlock);
  }
  // Called after the block's line is written, so that a warning stands below the block it is
  // about. The previous values still are those of the last block closed.
  CheckContinuity(info);
  ++processedBlocks_;
  // Entries are compared within their block only: the first one is held against an empty header,
  // not against the last entry of the block before.
  lastEntryHeader_ = {};
}

// Blocks of one register follow each other with one serial number and consecutive numbers.
void tFiscalStreamEvalWriteLog::CheckContinuity(const tFiscalBlockInfoRec& info) {
  if (BcdFixCompare(info.EcrNr, tKrBcdFix{}) <= 0) {
    return log_.WriteMessage("=> Warning: ECR number missing!", kLogWarning);
  }
  // Another register than in the last closed block, so there is nothing to compare. The first
  // block ends here too: its number is above the empty one that previousEcrNr_ starts with.
  if (!(info.EcrNr == previousEcrNr_)) return;
  // A previous value of 0 means none is known. A changed serial number is reported alone, without
  // the check of the block number: 8 after 7 gives "8/7", the current value first.
  if (previousSerNr_ > 0 && previousSerNr_ != info.SerNr) {
    log_.WriteMessage(
        "  " + FillPlaceholders("=> Warning: Serial number not identical: %1/%2!", Values({Int(info.SerNr), Int(previousSerNr_)}), '\r'),
        kLogWarning);
  } else if (previousId_ > 0 && NextInt32(previousId_) != info.ID) {
    log_.WriteMessage(
        "  " + FillPlaceholders("=> Warning: Block number not consecutive: %1/%2!", Values({Int(info.ID), Int(previousId_)}), '\r'),
        kLogWarning);
  }
}

void tFiscalStreamEvalWriteLog::CloseBlock() {
  // Without an open block, the values for the continuity check stay those of the last real block.
  if (BlockOpen()) {
    if (log_.Detailed()) {
      log_.WriteMessage("", kLogPlain);
      log_.EndSection("(End of block)", kLogPlain);
    }
    // Read before the base class closes the block, while BlockInfo still describes it.
    previousId_ = BlockInfo().ID;
    previousEcrNr_ = BlockInfo().EcrNr;
    previousSerNr_ = BlockInfo().SerNr;
  }
  tKrFiscalStreamEval::CloseBlock();
}

void tFiscalStreamEvalWriteLog::OnEntryHeader(const tFiscalEntryHeaderRec& header) {
  tKrFiscalStreamEval::OnEntryHeader(header);
  const tFiscalEntryHeaderRec& last = lastEntryHeader_;
  // Entry lines belong to the detailed log: without it they are not even made.
  const bool changed =
      header.Type != last.Type || header.Ver != last.Ver || header.VerMin != last.VerMin || header.Codepage != last.Codepage;
  // Only a change is logged: after an entry of type 1, another with the same four values gives no
  // line, and one of type 2 does.
  if (changed && log_.Detailed()) {
    log_.WriteMessage(FillPlaceholders("Entry: Type=%1 (%2); Ver=%3; VerMin=%4; Codepage=%5",
                                       Values({Int(header.Type), texts_.JournalType(header.Type, false), Int(header.Ver),
                                               Int(header.VerMin), Int(header.Codepage)}),
                                       '\r'),
                      kLogDetail);
    log_.WriteMessage("", kLogDetail);
  }
  // Must come after the comparison, since last refers to this same member.
  lastEntryHeader_ = header;
}

void tFiscalStreamEvalWriteLog::OnUnhandled(std::int32_t fieldNo, const tKrTillData& item) {
  std::string path;
  // The path ends at the first level whose number is not positive: 3 at level 1 and 12 at level 2
  // give "3/12".
  for (std::int32_t level = 1; PathAt(level) > 0; ++level) {
    if (!path.empty()) path += '/';
    path += Int(PathAt(level));
  }
  log_.WriteMessage(FillPlaceholders("=> Warning: Unhandled data [%1=%2]!", Values({path, item.AsRegionalText(regional_)}), '\r'),
                    kLogWarning);
  tKrFiscalStreamEval::OnUnhandled(fieldNo, item);
}
