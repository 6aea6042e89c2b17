// Block digests: SHA-1 for ordinary journals, HMAC-SHA1 for journals of type 7.
#include "journal/KrTillExchangeFile.h"

#include <gtest/gtest.h>

#include "foundation/KrBase64.h"
#include "foundation/KrSha1.h"
#include "journal/KrTillFiscalStream.h"

namespace {

tKrTillSignatureRec Signature(const tKrSha1Digest& digest) {
  tKrTillSignatureRec signature;
  signature.AssignBinary(std::string(digest.begin(), digest.end()));
  return signature;
}

// The 64 data bytes stand behind a 4-byte head and the stream is left at 4, so a check that starts
// at 0 instead of the current position digests the wrong bytes.
class KrTillExchangeFileTest : public ::testing::Test {
 protected:
  KrTillExchangeFileTest() {
    stream_.WriteOrRaise("head", 4);
    stream_.WriteOrRaise(data_.data(), static_cast<std::int32_t>(data_.size()));
    stream_.Seek(4);
  }
  const std::string data_ = std::string(64, 'd');  // exactly one full chunk
  tKrTillStreamFileMem stream_;
};

TEST_F(KrTillExchangeFileTest, PlainAndKeyedDigests) {
  EXPECT_EQ(BlockSignatureKey(), Base64Encode("1991/4711", false));
  EXPECT_NO_THROW(VerifyBlockSignature(8, Signature(tKrSha1::Of(data_)), stream_, 64));
  // The check puts the stream back where it found it, which lets the calls below run without a new
  // Seek.
  EXPECT_EQ(stream_.Position(), 4);
  EXPECT_NO_THROW(VerifyBlockSignature(8, Signature(tKrSha1::Of(data_.substr(0, 60))), stream_, 60));  // not to the end
  EXPECT_NO_THROW(VerifyBlockSignature(7, Signature(tKrHmacSha1::Of(BlockSignatureKey(), data_)), stream_, 64));
  // A digest made without the key does not pass for type 7, and the position is restored after
  // this failure too.
  try {
    VerifyBlockSignature(7, Signature(tKrSha1::Of(data_)), stream_, 64);
    FAIL();
  } catch (const EKrTillFiscalStream& e) {
    EXPECT_STREQ(e.what(), "TillFiscalStream error #8");
    EXPECT_EQ(e.Code(), 8);
  }
  EXPECT_EQ(stream_.Position(), 4);
}

TEST_F(KrTillExchangeFileTest, NothingToCheckAndShortStreams) {
  // A signature record never filled in counts as nothing to check, and so does a length of 0.
  EXPECT_NO_THROW(VerifyBlockSignature(8, tKrTillSignatureRec{}, stream_, 64));
  EXPECT_NO_THROW(VerifyBlockSignature(8, Signature(tKrSha1Digest{}), stream_, 0));
  // Only 64 bytes follow position 4, so asking for 100 fails as a read error, not as a wrong
  // digest.
  EXPECT_THROW(VerifyBlockSignature(8, Signature(tKrSha1::Of(data_)), stream_, 100), EKrIo);
  EXPECT_EQ(stream_.Position(), 4);
  // Two bytes are 16 bits and need three 6-bit characters; with false the closing "=" is left out.
  EXPECT_EQ(Base64Encode(std::string(2, '\0'), false), "AAA");
}

}  // namespace
