// SHA-256 through libgcrypt.
#include "foundation/Sha256.h"

void tSha256::Update(const void* data, std::size_t size) {
  digest_.Write(data, size);
  bytes_ += static_cast<std::int64_t>(size);
}

// Each byte gives two digits, high half first: 0xA7 becomes "a7". Without the casts, bytes from
// 0x80 up would index below kDigits where char is signed.
std::string tSha256::HexDigest() {
  static constexpr char kDigits[] = "0123456789abcdef";  // as sha256sum writes them
  std::string hex;
  for (const char byte : digest_.Read()) {
    hex += kDigits[static_cast<unsigned char>(byte) >> 4];
    hex += kDigits[static_cast<unsigned char>(byte) & 15];
  }
  return hex;
}

// A new name first gets a null entry, filled at once. The digest lives on the heap, so the
// reference survives later insertions.
tSha256& tFileDigests::Of(const std::string& fileName) {
  std::unique_ptr<tSha256>& digest = digests_[fileName];
  if (!digest) digest = std::make_unique<tSha256>();
  return *digest;
}

void tFileDigests::Renamed(const std::string& from, const std::string& to) {
  auto found = digests_.find(from);
  if (found == digests_.end()) return;
  digests_[to] = std::move(found->second);
  digests_.erase(found);
}
