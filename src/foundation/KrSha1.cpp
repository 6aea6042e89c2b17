// SHA-1 and HMAC-SHA1.
#include "foundation/KrSha1.h"

#include <cstring>

// Copies the first 20 bytes of the digest object's result, the array's size setting the count;
// plain SHA-1 and HMAC both end here.
tKrSha1Digest tKrSha1::Final() {
  tKrSha1Digest digest;
  std::memcpy(digest.data(), digest_.Read().data(), digest.size());
  return digest;
}

tKrSha1Digest tKrSha1::Of(std::string_view data) {
  tKrSha1 sha;
  sha.Update(data.data(), data.size());
  return sha.Final();
}

tKrSha1Digest tKrHmacSha1::Of(std::string_view key, std::string_view data) {
  tKrHmacSha1 hmac(key);
  hmac.Update(data.data(), data.size());
  return hmac.Final();
}
