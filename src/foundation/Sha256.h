// SHA-256 digests of the files a run reads and writes, for the run report, computed by the system's
// cryptographic library while the bytes pass.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/CryptoLibrary.h"

class tSha256 {
 public:
  tSha256() : digest_(tCryptoDigest::eAlgorithm::Sha256) {}
  tSha256(const tSha256&) = delete;
  tSha256& operator=(const tSha256&) = delete;

  void Update(const void* data, std::size_t size);
  // The digest in lower-case hexadecimal; no more bytes may follow.
  std::string HexDigest();
  // The bytes digested.
  std::int64_t Bytes() const { return bytes_; }
  // The file was cut back behind bytes already digested: the digest no longer stands for it.
  void Spoil() { spoiled_ = true; }
  bool Spoiled() const { return spoiled_; }

 private:
  tCryptoDigest digest_;
  std::int64_t bytes_ = 0;
  bool spoiled_ = false;
};

// The digests of the files written into one folder, by file name. A file written in several
// openings (appended to) goes on with the digest it has.
class tFileDigests {
 public:
  tSha256& Of(const std::string& fileName);
  // The file got another name, or is gone.
  void Renamed(const std::string& from, const std::string& to);
  void Removed(const std::string& fileName) { digests_.erase(fileName); }
  std::map<std::string, std::unique_ptr<tSha256>>& All() { return digests_; }

 private:
  std::map<std::string, std::unique_ptr<tSha256>> digests_;
};
