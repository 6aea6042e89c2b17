// SHA-1 against RFC 3174 and HMAC-SHA1 against RFC 2202.
#include "foundation/KrSha1.h"

#include <gtest/gtest.h>

namespace {

// Compares digests with published vectors by turning their bytes into lowercase hexadecimal, the
// high half of each byte first. One-shot calls and repeated Update calls closed by Final have to
// reach the same kind of result. Keyed digests also start from copies of a prepared object.
std::string Hex(const tKrSha1Digest& digest) {
  std::string text;
  for (std::uint8_t b : digest) text += "0123456789abcdef"[b >> 4], text += "0123456789abcdef"[b & 15];
  return text;
}

TEST(KrSha1, Rfc3174Vectors) {
  EXPECT_EQ(Hex(tKrSha1::Of("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Hex(tKrSha1::Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // SHA-1 works on blocks of 64 bytes, and 1000 is 15 * 64 + 40. Most calls therefore leave a
  // partial block that the next Update has to continue.
  tKrSha1 million;
  const std::string as(1000, 'a');
  for (int i = 0; i < 1000; ++i) million.Update(as.data(), as.size());
  EXPECT_EQ(Hex(million.Final()), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  // Ten times 64 characters fill exactly ten blocks, so the padding needs a block of its own.
  std::string repeated;
  for (int i = 0; i < 10; ++i) repeated += "0123456701234567012345670123456701234567012345670123456701234567";
  EXPECT_EQ(Hex(tKrSha1::Of(repeated)), "dea356a2cddd90c7a7ecedc5ebb563934f460452");
  EXPECT_EQ(Hex(tKrSha1::Of("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(KrHmacSha1, Rfc2202Vectors) {
  struct {
    // The length counts as part of the key, and the key written as escapes holds no zero byte that
    // would cut it short.
    std::string Key;
    std::string Data;
    const char* Digest;
  } cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19", std::string(50, '\xcd'),
       "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First", "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(tKrHmacSha1::Of(c.Key, c.Data)), c.Digest) << c.Data;
}

// Copies of one keyed object start independent digests with the same key.
TEST(KrHmacSha1, CopiesOfAKeyedObject) {
  const tKrHmacSha1 keyed("Jefe");
  for (int round = 0; round < 2; ++round) {
    // Update and Final work on the copy, so the const original can serve the second round.
    tKrHmacSha1 hmac = keyed;
    const std::string data = "what do ya want for nothing?";
    hmac.Update(data.data(), data.size());
    EXPECT_EQ(Hex(hmac.Final()), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  }
}

}  // namespace
