// Block digests.
#include "journal/KrTillExchangeFile.h"

#include <algorithm>
#include <limits>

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

// Digests the Count bytes from the stream's position: where they lie, in one piece, when they are
// all there; otherwise in chunks as they are read, which raises for what is missing.
void DigestBytes(tKrSha1& digest, tKrTillStreamFileMem& stream, std::int64_t count) {
  const auto size = static_cast<std::size_t>(count);
  if (const std::uint8_t* bytes = stream.TryViewBefore(std::numeric_limits<std::size_t>::max(), size)) {
    return digest.Update(bytes, size);
  }
  char chunk[kChunk];
  for (std::int64_t left = count; left > 0; left -= kChunk) {
    const auto n = static_cast<std::int32_t>(std::min(kChunk, left));
    stream.ReadOrRaise(chunk, n);
    digest.Update(chunk, static_cast<std::size_t>(n));
  }
}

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
    DigestBytes(digest, stream, count);
    result = digest.Final();
  } catch (...) {
    stream.Seek(position);
    throw;
  }
  stream.Seek(position);
  if (!std::equal(result.begin(), result.end(), signature.Data.begin())) {
    throw EKrTillFiscalStream(nullptr, kFiscalStreamBadSignature);
  }
}
