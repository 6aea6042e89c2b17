// SHA-1 (FIPS 180-4) and HMAC-SHA1 (RFC 2104), for the digests of signed journal blocks, computed
// by the system's cryptographic library (which uses the processor's SHA instructions where it has
// them).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/CryptoLibrary.h"

using tKrSha1Digest = std::array<std::uint8_t, 20>;

class tKrSha1 {
 public:
  tKrSha1() : digest_(tCryptoDigest::eAlgorithm::Sha1) {}
  void Update(const void* data, std::size_t size) { digest_.Write(data, size); }
  tKrSha1Digest Final();

  static tKrSha1Digest Of(std::string_view data);

 protected:
  explicit tKrSha1(const tCryptoDigest& digest) : digest_(digest) {}

 private:
  tCryptoDigest digest_;
};

// HMAC-SHA1 with a key of any length (a key longer than 64 bytes is replaced by its digest). A
// copy of a fresh object starts a new digest with the same key without working on the key again.
class tKrHmacSha1 : public tKrSha1 {
 public:
  explicit tKrHmacSha1(std::string_view key) : tKrSha1(tCryptoDigest(tCryptoDigest::eAlgorithm::Sha1, true, key)) {}

  static tKrSha1Digest Of(std::string_view key, std::string_view data);
};
