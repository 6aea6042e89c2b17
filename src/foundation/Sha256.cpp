// SHA-256 through libgcrypt.
#include "foundation/Sha256.h"

#include <gcrypt.h>

#include "foundation/CryptoLibrary.h"
#include "foundation/KrException.h"

struct tSha256::tHandle {
  gcry_md_hd_t Md = nullptr;
};

tSha256::tSha256() : handle_(std::make_unique<tHandle>()) {
  ReadyCryptoLibrary();
  if (gcry_md_open(&handle_->Md, GCRY_MD_SHA256, 0) != 0) throw EKrMisc("SHA-256 is not available from libgcrypt");
}

tSha256::~tSha256() { gcry_md_close(handle_->Md); }

void tSha256::Update(const void* data, std::size_t size) {
  gcry_md_write(handle_->Md, data, size);
  bytes_ += static_cast<std::int64_t>(size);
}

std::string tSha256::HexDigest() {
  static constexpr char kDigits[] = "0123456789abcdef";
  const unsigned char* digest = gcry_md_read(handle_->Md, GCRY_MD_SHA256);
  std::string hex;
  for (std::size_t i = 0; i < 32; ++i) {
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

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
