// SHA-1 (FIPS 180-4) and HMAC-SHA1 (RFC 2104), for the digests of signed journal blocks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using tKrSha1Digest = std::array<std::uint8_t, 20>;

// How blocks are hashed: the best way the processor has (its SHA instructions, else the message
// schedule in vector registers; the choice made once, on the first use), the vector schedule
// where the processor has it, or always the portable rounds (for comparing the ways).
enum class eSha1Rounds { Best, VectorSchedule, Portable };

class tKrSha1 {
 public:
  explicit tKrSha1(eSha1Rounds rounds = eSha1Rounds::Best);
  void Update(const void* data, std::size_t size);
  tKrSha1Digest Final();

  static tKrSha1Digest Of(std::string_view data, eSha1Rounds rounds = eSha1Rounds::Best);

  using tBlockFunction = void (*)(std::uint32_t* state, const std::uint8_t* block);

 private:
  void Block(const std::uint8_t* block);

  tBlockFunction block_;
  std::array<std::uint32_t, 5> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;
};

// HMAC-SHA1 with a key of any length (a key longer than 64 bytes is replaced by its digest).
// The keyed inner and outer states are computed once; a copy of a fresh object starts a new
// digest with the same key without working on the key again.
class tKrHmacSha1 {
 public:
  explicit tKrHmacSha1(std::string_view key);
  void Update(const void* data, std::size_t size) { inner_.Update(data, size); }
  tKrSha1Digest Final();

  static tKrSha1Digest Of(std::string_view key, std::string_view data);

 private:
  tKrSha1 inner_;
  tKrSha1 outer_;
};
