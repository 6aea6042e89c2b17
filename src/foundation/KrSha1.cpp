// SHA-1 and HMAC-SHA1.
#include "foundation/KrSha1.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#define JNLCONV_SHA_EXTENSIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace {

std::uint32_t Rotate(std::uint32_t x, int n) { return x << n | x >> (32 - n); }

std::uint32_t BigEndianWord(const std::uint8_t* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
  return word;
}

// The constant of each twenty rounds.
constexpr std::uint32_t kRoundConstants[4] = {0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xCA62C1D6u};

std::uint32_t Choose(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return d ^ (b & (c ^ d)); }
std::uint32_t Parity(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; }
std::uint32_t Majority(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return (b & c) | (d & (b | c)); }

// One round with the five words in the roles A to E: E takes the round's sum and B turns by 30.
// The caller shifts the roles by one word per round instead of moving the words.
template <typename tF>
void Round(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e, std::uint32_t wordPlusK,
           tF f) {
  e += Rotate(a, 5) + f(b, c, d) + wordPlusK;
  b = Rotate(b, 30);
}

#if JNLCONV_SHA_EXTENSIONS

// Processors with the SHA extensions compute four rounds in one instruction. The words are kept
// in reversed lanes (A in the highest), as those instructions expect them.
bool HasShaExtensions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA) != 0;
}

// The words of one block on their way through the rounds.
struct tShaLanes {
  __m128i W[4];  // the schedule's last four groups of four words, group g at g % 4
  __m128i Abcd;
  __m128i Before;  // the words before the last group of rounds, whose A gives the next E
  __m128i ESaved;
};

// One group of four rounds; Function selects the rounds' function (an instruction constant).
template <int Function>
__attribute__((target("sha,sse4.1"))) inline void ShaGroup(tShaLanes& x, int g) {
  if (g >= 4) {
    x.W[g % 4] = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(x.W[g % 4], x.W[(g + 1) % 4]), x.W[(g + 2) % 4]),
                                    x.W[(g + 3) % 4]);
  }
  const __m128i e = g == 0 ? _mm_add_epi32(x.ESaved, x.W[0]) : _mm_sha1nexte_epu32(x.Before, x.W[g % 4]);
  x.Before = x.Abcd;
  x.Abcd = _mm_sha1rnds4_epu32(x.Abcd, e, Function);
}

__attribute__((target("sha,sse4.1"))) void BlockWithShaExtensions(std::uint32_t* state, const std::uint8_t* block) {
  const __m128i reverseBytes = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
  const __m128i abcdSaved = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
  tShaLanes x;
  for (int g = 0; g < 4; ++g) {
    x.W[g] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * g)), reverseBytes);
  }
  x.Abcd = x.Before = abcdSaved;
  x.ESaved = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
  for (int g = 0; g < 5; ++g) ShaGroup<0>(x, g);
  for (int g = 5; g < 10; ++g) ShaGroup<1>(x, g);
  for (int g = 10; g < 15; ++g) ShaGroup<2>(x, g);
  for (int g = 15; g < 20; ++g) ShaGroup<3>(x, g);
  const __m128i e = _mm_sha1nexte_epu32(x.Before, x.ESaved);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(_mm_add_epi32(x.Abcd, abcdSaved), 0x1B));
  state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e, 3));
}

// The vector schedule needs SSSE3, its rounds BMI2 (rotations into another register).
bool HasSsse3AndBmi2() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  const bool ssse3 = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSSE3) != 0;
  return ssse3 && __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_BMI2) != 0;
}

template <int Bits>
__attribute__((target("ssse3"))) inline __m128i RotateLanes(__m128i x) {
  return _mm_or_si128(_mm_slli_epi32(x, Bits), _mm_srli_epi32(x, 32 - Bits));
}

// Processors without the SHA instructions: the message schedule is computed four words at a time
// in vector registers, with the round constants added, and the rounds run as the portable ones do.
// Word t of the first 32 needs word t - 3, which for the last word of a group is the group's first:
// that word's share is added once the first is known. From word 32 on, the schedule is the
// equivalent one over words t - 6, t - 16, t - 28 and t - 32, all from earlier groups.
__attribute__((target("ssse3"))) void ScheduleWithVectors(const std::uint8_t* block, std::uint32_t* wk) {
  const __m128i reverseBytes = _mm_set_epi64x(0x0C0D0E0F08090A0BLL, 0x0405060700010203LL);
  __m128i w[20];
  // Unrolled, the groups live in registers.
#pragma GCC unroll 20
  for (int g = 0; g < 20; ++g) {
    if (g < 4) {
      w[g] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * g)), reverseBytes);
    } else if (g < 8) {
      __m128i x = _mm_xor_si128(_mm_xor_si128(w[g - 4], _mm_alignr_epi8(w[g - 3], w[g - 4], 8)), w[g - 2]);
      x = RotateLanes<1>(_mm_xor_si128(x, _mm_srli_si128(w[g - 1], 4)));
      w[g] = _mm_xor_si128(x, RotateLanes<1>(_mm_slli_si128(x, 12)));
    } else {
      const __m128i x = _mm_xor_si128(_mm_xor_si128(_mm_alignr_epi8(w[g - 1], w[g - 2], 8), w[g - 4]), _mm_xor_si128(w[g - 7], w[g - 8]));
      w[g] = RotateLanes<2>(x);
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(wk + 4 * g), _mm_add_epi32(w[g], _mm_set1_epi32(static_cast<int>(kRoundConstants[g / 5]))));
  }
}

#endif

// The eighty rounds over the schedule's words with their round constants added, WordPlusK(t).
template <typename tWordPlusK>
[[gnu::always_inline]] inline void EightyRounds(std::uint32_t* state, tWordPlusK wordPlusK) {
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  // Five rounds bring the words back to their roles.
  auto fiveRounds = [&](int t, auto f) __attribute__((always_inline)) {
    Round(a, b, c, d, e, wordPlusK(t), f);
    Round(e, a, b, c, d, wordPlusK(t + 1), f);
    Round(d, e, a, b, c, wordPlusK(t + 2), f);
    Round(c, d, e, a, b, wordPlusK(t + 3), f);
    Round(b, c, d, e, a, wordPlusK(t + 4), f);
  };
  // Unrolled, every index of the schedule is a constant.
#pragma GCC unroll 4
  for (int t = 0; t < 20; t += 5) fiveRounds(t, Choose);
#pragma GCC unroll 4
  for (int t = 20; t < 40; t += 5) fiveRounds(t, Parity);
#pragma GCC unroll 4
  for (int t = 40; t < 60; t += 5) fiveRounds(t, Majority);
#pragma GCC unroll 4
  for (int t = 60; t < 80; t += 5) fiveRounds(t, Parity);
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

constexpr std::uint32_t RoundConstant(int t) { return kRoundConstants[t / 20]; }

// The portable rounds. Marked hot: a build optimised for a training run on a processor with SHA
// instructions would otherwise take them for code that never runs and optimise them less.
[[gnu::hot]] void BlockPortable(std::uint32_t* state, const std::uint8_t* block) {
  // The message schedule is kept as a ring of 16 words, each computed when its round comes.
  std::uint32_t w[16];
  for (int t = 0; t < 16; ++t) w[t] = BigEndianWord(block + 4 * t);
  EightyRounds(state, [&w](int t) __attribute__((always_inline)) {
    if (t >= 16) w[t & 15] = Rotate(w[(t - 3) & 15] ^ w[(t - 8) & 15] ^ w[(t - 14) & 15] ^ w[t & 15], 1);
    return w[t & 15] + RoundConstant(t);
  });
}

#if JNLCONV_SHA_EXTENSIONS

// The rounds over a schedule computed in vector registers, rotating with BMI2; hot for the same
// reason.
[[gnu::hot]] __attribute__((target("bmi2"))) void BlockWithVectorSchedule(std::uint32_t* state, const std::uint8_t* block) {
  alignas(16) std::uint32_t wordsPlusK[80];
  ScheduleWithVectors(block, wordsPlusK);
  EightyRounds(state, [&wordsPlusK](int t) __attribute__((always_inline)) { return wordsPlusK[t]; });
}

#endif

// The one place that chooses: the processor is asked once.
tKrSha1::tBlockFunction BlockFunctionFor(eSha1Rounds rounds) {
#if JNLCONV_SHA_EXTENSIONS
  static const bool kHasExtensions = HasShaExtensions();
  static const bool kHasVectors = HasSsse3AndBmi2();
  if (rounds == eSha1Rounds::Best && kHasExtensions) return BlockWithShaExtensions;
  if (rounds != eSha1Rounds::Portable && kHasVectors) return BlockWithVectorSchedule;
#else
  (void)rounds;
#endif
  return BlockPortable;
}

}  // namespace

tKrSha1::tKrSha1(eSha1Rounds rounds)
    : block_(BlockFunctionFor(rounds)), state_{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u} {}

void tKrSha1::Block(const std::uint8_t* block) { block_(state_.data(), block); }

void tKrSha1::Update(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  length_ += size;
  while (size > 0) {
    if (buffered_ == 0 && size >= buffer_.size()) {  // whole blocks straight from the data
      Block(bytes);
      bytes += buffer_.size();
      size -= buffer_.size();
      continue;
    }
    const std::size_t n = std::min(size, buffer_.size() - buffered_);
    std::memcpy(buffer_.data() + buffered_, bytes, n);
    buffered_ += n;
    bytes += n;
    size -= n;
    if (buffered_ == buffer_.size()) {
      Block(buffer_.data());
      buffered_ = 0;
    }
  }
}

tKrSha1Digest tKrSha1::Final() {
  const std::uint64_t bits = length_ * 8;
  const std::uint8_t one = 0x80, zero = 0;
  Update(&one, 1);
  while (buffered_ != 56) Update(&zero, 1);
  std::uint8_t size[8];
  for (int i = 0; i < 8; ++i) size[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  Update(size, 8);
  tKrSha1Digest digest;
  for (int i = 0; i < 20; ++i) digest[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(state_[i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

tKrSha1Digest tKrSha1::Of(std::string_view data, eSha1Rounds rounds) {
  tKrSha1 sha(rounds);
  sha.Update(data.data(), data.size());
  return sha.Final();
}

tKrHmacSha1::tKrHmacSha1(std::string_view key) {
  std::array<std::uint8_t, 64> block{};
  if (key.size() > block.size()) {
    const tKrSha1Digest digest = tKrSha1::Of(key);
    std::memcpy(block.data(), digest.data(), digest.size());
  } else {
    std::memcpy(block.data(), key.data(), key.size());
  }
  std::array<std::uint8_t, 64> pad;
  for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x36;
  inner_.Update(pad.data(), pad.size());
  for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x5C;
  outer_.Update(pad.data(), pad.size());
}

tKrSha1Digest tKrHmacSha1::Final() {
  const tKrSha1Digest innerDigest = inner_.Final();
  tKrSha1 outer = outer_;
  outer.Update(innerDigest.data(), innerDigest.size());
  return outer.Final();
}

tKrSha1Digest tKrHmacSha1::Of(std::string_view key, std::string_view data) {
  tKrHmacSha1 hmac(key);
  hmac.Update(data.data(), data.size());
  return hmac.Final();
}
