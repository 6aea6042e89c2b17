// Journal stream errors.
#include "journal/KrTillFiscalStream.h"

#include "foundation/KrStr.h"

// Builds the message from the parts that are given, so code 8 alone reads "TillFiscalStream error
// #8" and a position of 0 counts as none.
EKrTillFiscalStream::EKrTillFiscalStream(const tKrClass* sender, std::uint8_t code, const std::string& text, std::int64_t filePos)
    : EKrRoot(sender, "TillFiscalStream error #" + IntToText(code, false) + (text.empty() ? "" : " - " + text) +
                          (filePos != 0 ? " [FilePos=" + IntToText(filePos, false) + "]" : "")),
      code_(code),
      filePos_(filePos) {}
