// Digests of the system's cryptographic library (libgcrypt): one object per digest being computed,
// closed with the object; the library is made ready once per process, at its start or on the
// first digest.
#pragma once

#include <cstddef>
#include <string_view>

struct gcry_md_handle;

// Makes the library ready now (the programs call it at their start, while descriptors are free);
// false when it cannot start yet. A digest made later starts it or raises EKrMisc saying why not.
bool StartCryptoLibrary();

class tCryptoDigest {
 public:
  enum class eAlgorithm { Sha1, Sha256 };

  // An HMAC with Key when Keyed. Raises EKrMisc when the library cannot give the digest.
  explicit tCryptoDigest(eAlgorithm algorithm, bool keyed = false, std::string_view key = {});
  // The same digest in the same state (a keyed one goes on without working on the key again).
  tCryptoDigest(const tCryptoDigest& other);
  tCryptoDigest& operator=(const tCryptoDigest&) = delete;
  ~tCryptoDigest();

  void Write(const void* data, std::size_t size);
  // The digest's bytes; nothing more may be written.
  std::string_view Read();

 private:
  eAlgorithm algorithm_;
  gcry_md_handle* md_ = nullptr;
};
