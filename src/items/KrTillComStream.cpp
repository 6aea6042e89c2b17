// Com-stream errors.
#include "items/KrTillComStream.h"

#include "foundation/KrStr.h"

// Code 1 with text "abc" reads "TillComStream error #1 - abc"; without text, the number ends it.
EKrTillComStream::EKrTillComStream(const tKrClass* sender, std::uint8_t code, const std::string& text)
    : EKrRoot(sender, "TillComStream error #" + IntToText(code, false) + (text.empty() ? "" : " - " + text)), code_(code) {}
