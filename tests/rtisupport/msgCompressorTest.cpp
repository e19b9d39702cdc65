/*
 * Checks DtMsgCompressor with messages from makeTestMessage, whose first 24 bytes act as a header
 * that stays readable while what follows is packed. The round trip compresses a message, inspects
 * the result through DtTestHeaderReader, unpacks it with the same compressor and compares the
 * bytes. Other tests cover input that is refused in either direction and the clamping of the
 * level. The constructor takes the largest message size before the level, and both directions are
 * held to that size.
 */
#include <QOR/rtisupport/msgCompressor.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "testHeaderReader.h"

namespace {

TEST(MsgCompressor, BufferSizeRule) { EXPECT_EQ(DtMsgCompressor::bufferSizeFor(65504), 65584u); }

TEST(MsgCompressor, RoundTripRestoresBytesWithTrailer) {
  DtMsgCompressor c(testReader(), 65504, 6);
  DtTestHeaderReader r;
  for (unsigned long trailer : {0ul, 9ul}) {
    auto m = makeTestMessage(4000, 3, trailer);
    char* packed = nullptr;
    unsigned long packedLength = 0;
    ASSERT_TRUE(c.compressMsg(m.data(), m.size(), &packed, packedLength));
    EXPECT_LT(packedLength, m.size());
    EXPECT_TRUE(r.isCompressed(packed, packedLength));
    EXPECT_EQ(r.messageSize(packed, packedLength), packedLength);
    // The packed bytes are copied out first, so the unpacking input does not depend on memory that
    // compressMsg handed back.
    std::vector<char> wire(packed, packed + packedLength);
    char* plain = nullptr;
    unsigned long plainLength = 0;
    ASSERT_TRUE(c.uncompressMsg(wire.data(), wire.size(), &plain, plainLength));
    ASSERT_EQ(plainLength, m.size());
    EXPECT_EQ(0, std::memcmp(plain, m.data(), m.size()));
  }
}

TEST(MsgCompressor, HeaderOnlyIsNotCompressedAndNoiseStillSucceeds) {
  DtMsgCompressor c(testReader(), 65504, 1);
  auto header = makeTestMessage(24, 0);
  char* out = nullptr;
  // Starts at 7 so that the 0 expected below proves that a refusal resets the length.
  unsigned long n = 7;
  EXPECT_FALSE(c.compressMsg(header.data(), header.size(), &out, n));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(n, 0u);
  auto noise = makeTestMessage(2000, 9, 0, false);
  ASSERT_TRUE(c.compressMsg(noise.data(), noise.size(), &out, n));
  // Success does not imply a shorter message: noise grows beyond its 2000 bytes when packed.
  EXPECT_GT(n, noise.size());
}

TEST(MsgCompressor, LevelIsClampedAndTakesEffect) {
  DtMsgCompressor c(testReader(), 65504, 0);
  EXPECT_EQ(c.compressionLevel(), 1);
  c.setCompressionLevel(12);
  EXPECT_EQ(c.compressionLevel(), 9);
  // A level set later must change the output: level 1 and level 9 differ on this text.
  auto m = makeTestMessage(30000, 5, 0, true);
  // Leaves the 24 header bytes alone and fills the rest with letters; i = 24 gives 576 / 13 = 44,
  // 44 % 26 = 18, so 's'.
  for (unsigned long i = 24; i < m.size(); ++i) m[i] = static_cast<char>('a' + (i * i / 13) % 26);
  DtMsgCompressor fast(testReader(), 65504, 1);
  char* out = nullptr;
  unsigned long fastLength = 0, bestLength = 0;
  ASSERT_TRUE(fast.compressMsg(m.data(), m.size(), &out, fastLength));
  fast.setCompressionLevel(9);
  ASSERT_TRUE(fast.compressMsg(m.data(), m.size(), &out, bestLength));
  EXPECT_LT(bestLength, fastLength);
}

TEST(MsgCompressor, RefusesCorruptFinishedAndOversizedInput) {
  DtMsgCompressor c(testReader(), 1000, 1);
  DtTestHeaderReader r;
  // Garbage body.
  auto junk = makeTestMessage(200, 1, 0, false);
  r.setCompressed(junk.data(), junk.size(), true);
  char* out = nullptr;
  unsigned long n = 0;
  EXPECT_FALSE(c.uncompressMsg(junk.data(), junk.size(), &out, n));
  // A body ended with a final block.
  auto plain = makeTestMessage(300, 2);
  std::vector<char> fin(24 + 600);
  std::memcpy(fin.data(), plain.data(), 24);
  uLongf zl = 600;
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(fin.data() + 24), &zl, reinterpret_cast<Bytef const*>(plain.data() + 24),
                      276, 6),
            Z_OK);
  // The header must carry the real length and the compressed mark, so that the finished stream is
  // what gets refused and not a wrong header.
  fin.resize(24 + zl);
  r.setMessageSize(fin.data(), fin.size(), fin.size());
  r.setCompressed(fin.data(), fin.size(), true);
  EXPECT_FALSE(c.uncompressMsg(fin.data(), fin.size(), &out, n));
  // Expansion beyond the buffer is refused, not written past it.
  DtMsgCompressor big(testReader(), 20000, 1);
  auto large = makeTestMessage(20000, 4);
  ASSERT_TRUE(big.compressMsg(large.data(), large.size(), &out, n));
  std::vector<char> wire(out, out + n);
  EXPECT_FALSE(c.uncompressMsg(wire.data(), wire.size(), &out, n));
  // A message longer than the largest size is not compressed.
  EXPECT_FALSE(c.compressMsg(large.data(), large.size(), &out, n));
}

}  // namespace
