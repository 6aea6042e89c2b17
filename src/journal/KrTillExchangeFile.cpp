// Block digests.
#include "journal/KrTillExchangeFile.h"

#include <algorithm>

#include "KrSettings.h"
#include "foundation/KrBase64.h"
#include "foundation/KrSha1.h"
#include "foundation/KrStr.h"
#include "journal/KrTillFiscalStream.h"

namespace {

// Checks a block of journal data by hashing it from the stream in small pieces and comparing the
// digest with the stored signature. The keyed journal type starts from a hash state prepared with
// the built key, other types from a plain one. The stream must stand at the block's first byte and
// is put back there afterwards, so the caller can go on to read the same bytes.
constexpr std::int32_t kKeyedJournalType = 7;
constexpr std::int64_t kChunk = 64;

}  // namespace

std::string BlockSignatureKey() {
  return Base64Encode(
      FillPlaceholders("%1/%2", IntToText(kr::settings::kHmacKeyA, false) + '\r' + IntToText(kr::settings::kHmacKeyB, false), '\r'), false);
}

void VerifyBlockSignature(std::int32_t fiscJnlType, const tKrTillSignatureRec& signature, tKrTillStreamFileMem& stream,
                          std::int64_t count) {
  if (signature.Len == 0 || count == 0) return;
  const std::int64_t position = stream.Position();
  static const tKrHmacSha1 keyed(BlockSignatureKey());  // the key's states, once per run
  tKrSha1 digest = fiscJnlType == kKeyedJournalType ? tKrSha1(keyed) : tKrSha1();
  tKrSha1Digest result;
  try {
    char chunk[kChunk];
    // With count 150 the pieces are 64, 64 and 22 bytes; left then falls to -42, which ends the
    // loop.
    for (std::int64_t left = count; left > 0; left -= kChunk) {
      const auto n = static_cast<std::int32_t>(std::min(kChunk, left));
      stream.ReadOrRaise(chunk, n);
      digest.Update(chunk, static_cast<std::size_t>(n));
    }
    result = digest.Final();
  } catch (...) {
    stream.Seek(position);
    throw;
  }
  stream.Seek(position);
  // Compared after the seek, so a mismatch also leaves the stream at the block's start.
  if (!std::equal(result.begin(), result.end(), signature.Data.begin())) {
    throw EKrTillFiscalStream(nullptr, kFiscalStreamBadSignature);
  }
}
