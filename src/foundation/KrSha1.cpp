// SHA-1 and HMAC-SHA1 through libgcrypt.
#include "foundation/KrSha1.h"

#include <gcrypt.h>

#include <cstring>

#include "foundation/CryptoLibrary.h"
#include "foundation/KrException.h"

struct tKrSha1::tHandle {
  explicit tHandle(unsigned flags) {
    ReadyCryptoLibrary();
    if (gcry_md_open(&Md, GCRY_MD_SHA1, flags) != 0) throw EKrMisc("SHA-1 is not available from libgcrypt");
  }
  explicit tHandle(gcry_md_hd_t md) : Md(md) {}
  ~tHandle() { gcry_md_close(Md); }
  tHandle(const tHandle&) = delete;
  tHandle& operator=(const tHandle&) = delete;

  gcry_md_hd_t Md = nullptr;
};

tKrSha1::tKrSha1() : handle_(std::make_unique<tHandle>(0u)) {}

tKrSha1::tKrSha1(std::unique_ptr<tHandle> handle) : handle_(std::move(handle)) {}

tKrSha1::~tKrSha1() = default;

void tKrSha1::Update(const void* data, std::size_t size) { gcry_md_write(handle_->Md, data, size); }

tKrSha1Digest tKrSha1::Final() {
  tKrSha1Digest digest;
  std::memcpy(digest.data(), gcry_md_read(handle_->Md, GCRY_MD_SHA1), digest.size());
  return digest;
}

tKrSha1Digest tKrSha1::Of(std::string_view data) {
  tKrSha1 sha;
  sha.Update(data.data(), data.size());
  return sha.Final();
}

tKrHmacSha1::tKrHmacSha1(std::string_view key) : tKrSha1(std::make_unique<tHandle>(static_cast<unsigned>(GCRY_MD_FLAG_HMAC))) {
  if (gcry_md_setkey(handle_->Md, key.data(), key.size()) != 0) throw EKrMisc("HMAC-SHA1 key refused by libgcrypt");
}

// The library copies the keyed state, so the key is not worked on again.
tKrHmacSha1::tKrHmacSha1(const tKrHmacSha1& other)
    : tKrSha1([&other] {
        gcry_md_hd_t copy = nullptr;
        if (gcry_md_copy(&copy, other.handle_->Md) != 0) throw EKrMisc("HMAC-SHA1 state cannot be copied");
        return std::make_unique<tHandle>(copy);
      }()) {}

tKrSha1Digest tKrHmacSha1::Of(std::string_view key, std::string_view data) {
  tKrHmacSha1 hmac(key);
  hmac.Update(data.data(), data.size());
  return hmac.Final();
}
