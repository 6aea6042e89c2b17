// Block signatures.
#include "items/KrTillSignatureRec.h"

#include <cstring>

#include "foundation/KrException.h"
#include "foundation/KrStr.h"

// Fills, empties and compares signature records, where only the first Len bytes of Data count.
void tKrTillSignatureRec::Clear() {
  Len = 0;
  Data.fill(0);
}

void tKrTillSignatureRec::AssignBinary(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(kMaxLength)) {
    throw EKrParam(nullptr,
                   "tKrTillSignatureRec.AssignBinary: signature too long: " + IntToText(static_cast<std::int64_t>(bytes.size()), false));
  }
  if (bytes.empty()) return;
  Len = static_cast<std::int32_t>(bytes.size());
  // After a shorter signature, older bytes stay beyond Len; Bytes() leaves them out.
  std::memcpy(Data.data(), bytes.data(), bytes.size());
}

// Bytes() clamps Len, so -1 and 0 both view as empty; only comparing Len tells them apart.
bool SameSignature(const tKrTillSignatureRec& a, const tKrTillSignatureRec& b) { return a.Len == b.Len && a.Bytes() == b.Bytes(); }
