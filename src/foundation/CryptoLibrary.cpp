// Digests through libgcrypt.
#include "foundation/CryptoLibrary.h"

#include <gcrypt.h>

#include <mutex>

#include "foundation/KrException.h"
#include "platform/Process.h"

namespace {

enum class eReadiness { NotStarted, Ready, TooOld };
eReadiness readiness = eReadiness::NotStarted;
std::mutex starting;  // the reader thread and the main thread may both ask first

}  // namespace

// Only digests are asked of the library, so it needs no secure memory. Its start reads a file of
// the system and ends the process when no descriptor is free for it: the start waits for one.
bool StartCryptoLibrary() {
  const std::lock_guard<std::mutex> lock(starting);
  if (readiness == eReadiness::NotStarted) {
    if (!platform::SpareDescriptor()) return false;
    readiness = gcry_check_version(GCRYPT_VERSION) ? eReadiness::Ready : eReadiness::TooOld;
    if (readiness == eReadiness::Ready) {
      gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
      gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
  }
  return readiness == eReadiness::Ready;
}

namespace {

void ReadyCryptoLibrary() {
  if (StartCryptoLibrary()) return;
  const std::lock_guard<std::mutex> lock(starting);
  if (readiness == eReadiness::TooOld)
    throw EKrMisc("The cryptographic library libgcrypt is older than the one the program was built with");
  throw EKrMisc("The cryptographic library libgcrypt cannot start: no file descriptor is free (too many open files)");
}

int AlgorithmOf(tCryptoDigest::eAlgorithm algorithm) {
  return algorithm == tCryptoDigest::eAlgorithm::Sha1 ? GCRY_MD_SHA1 : GCRY_MD_SHA256;
}

}  // namespace

tCryptoDigest::tCryptoDigest(eAlgorithm algorithm, bool keyed, std::string_view key) : algorithm_(algorithm) {
  ReadyCryptoLibrary();
  if (gcry_md_open(&md_, AlgorithmOf(algorithm), keyed ? GCRY_MD_FLAG_HMAC : 0) != 0) {
    throw EKrMisc("A digest is not available from libgcrypt");
  }
  if (keyed && gcry_md_setkey(md_, key.data(), key.size()) != 0) {
    // The destructor does not run for an object whose constructor throws, so the handle is closed
    // here.
    gcry_md_close(md_);
    throw EKrMisc("HMAC key refused by libgcrypt");
  }
}

tCryptoDigest::tCryptoDigest(const tCryptoDigest& other) : algorithm_(other.algorithm_) {
  if (gcry_md_copy(&md_, other.md_) != 0) throw EKrMisc("A digest's state cannot be copied");
}

tCryptoDigest::~tCryptoDigest() { gcry_md_close(md_); }

void tCryptoDigest::Write(const void* data, std::size_t size) { gcry_md_write(md_, data, size); }

std::string_view tCryptoDigest::Read() {
  const int algorithm = AlgorithmOf(algorithm_);
  // The view points into the handle's own buffer, so it must not be used after this object is
  // gone.
  return {reinterpret_cast<const char*>(gcry_md_read(md_, algorithm)), gcry_md_get_algo_dlen(algorithm)};
}
