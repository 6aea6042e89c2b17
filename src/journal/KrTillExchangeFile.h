// The digest check of signed journal blocks: SHA-1 of the block's data, or HMAC-SHA1 for journals
// of type 7 with a key built from two settings of the build.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KrFile.h"
#include "items/KrTillSignatureRec.h"

// Checks the Count bytes from the stream's position against the first 20 bytes of the signature;
// raises EKrTillFiscalStream code 8 on a mismatch. The stream position is restored in any case.
// Does nothing for an empty signature or no data.
void VerifyBlockSignature(std::int32_t fiscJnlType, const tKrTillSignatureRec& signature, tKrTillStreamFileMem& stream, std::int64_t count);

// The key of the keyed digest: "A/B" of the two settings, in Base64 without padding.
std::string BlockSignatureKey();
