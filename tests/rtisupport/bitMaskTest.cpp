/*
 * Checks how DtBitMask maps bit positions to 32-bit words and to bytes. Position 0 is the lowest
 * bit of the first word, and each word is sent with its high byte first. The length decides which
 * positions may be used, but storage, encoding and numSet work on whole words, so the two can
 * differ. The tests cover encode and decode, range checks, filling, printing and combining masks
 * of different lengths.
 */
#include <QOR/rtisupport/bitMask.h>
#include <gtest/gtest.h>

#include <vector>

#include "notifyCapture.h"

namespace {

// encode receives a bare pointer with no size, so the buffer must have netSize() bytes before the
// call.
std::vector<unsigned char> encoded(DtBitMask const& m) {
  std::vector<unsigned char> out(m.netSize());
  m.encode(reinterpret_cast<char*>(out.data()));
  return out;
}

TEST(BitMask, EncodingIsBigEndianWordsOfBits) {
  DtBitMask m(33);
  // 33 bits need two words, hence 8 bytes. Bit 32 is the lowest bit of the second word and so ends
  // up in the very last byte.
  EXPECT_EQ(m.netSize(), 8u);
  m.setBit(32, true);
  EXPECT_EQ(encoded(m), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 1}));
  m.setBit(0, true);
  m.setBit(31, true);
  // Bit 31 is the top bit of the first word and gives 0x80 in byte 0; bit 0 gives 1 in byte 3.
  EXPECT_EQ(encoded(m), (std::vector<unsigned char>{0x80, 0, 0, 1, 0, 0, 0, 1}));
  DtBitMask back(reinterpret_cast<char const*>(encoded(m).data()), 33);
  EXPECT_TRUE(back.getBit(0));
  EXPECT_TRUE(back.getBit(31));
  EXPECT_TRUE(back.getBit(32));
  EXPECT_EQ(back.numSet(), 3u);
}

TEST(BitMask, DecodeTakesItsLengthFromTheByteCount) {
  DtBitMask m(10);
  m.setBit(3, true);
  m.setBit(9, true);
  auto bytes = encoded(m);
  ASSERT_EQ(bytes.size(), 4u);
  DtBitMask other(10);
  other.decode(reinterpret_cast<char const*>(bytes.data()), 4);
  // Four bytes make 32 bits, and this replaces the former length of 10.
  EXPECT_EQ(other.length(), 32u);
  EXPECT_TRUE(other.getBit(3));
  EXPECT_TRUE(other.getBit(9));
  EXPECT_EQ(other.numSet(), 2u);
  // Zero bytes clear the bits but leave the length as it was.
  other.decode(nullptr, 0);
  EXPECT_EQ(other.length(), 32u);
  EXPECT_TRUE(other.isEmpty());
}

// A partial last word carries its high-order bytes: the length covers the whole word, so that every bit
// counted by numSet() can be read with getBit().
TEST(BitMask, DecodeOfAPartialWordKeepsLengthBitsAndCountsInAgreement) {
  // In the last case the first word is 3, giving bits 0 and 1. The two remaining bytes are the
  // high half of the second word, 0x00800000, whose bit 23 is position 32 + 23 = 55.
  struct Case {
    std::vector<unsigned char> bytes;
    unsigned int length;
    std::vector<unsigned int> set;
  } cases[] = {{{0x80}, 32, {31}},
               {{0, 0, 1}, 32, {8}},
               {{0, 0, 0, 0, 0x01}, 64, {56}},
               {{0, 0, 0, 0x03, 0, 0x80}, 64, {0, 1, 55}}};
  for (auto const& c : cases) {
    DtBitMask m(7);
    m.decode(reinterpret_cast<char const*>(c.bytes.data()), static_cast<unsigned int>(c.bytes.size()));
    EXPECT_EQ(m.length(), c.length) << c.bytes.size();
    EXPECT_EQ(m.numSet(), c.set.size()) << c.bytes.size();
    std::vector<unsigned int> seen;
    for (unsigned int p = 0; p < m.length(); ++p)
      if (m.getBit(p)) seen.push_back(p);
    EXPECT_EQ(seen, c.set) << c.bytes.size();
  }
}

TEST(BitMask, OutOfRangePositionsAreRejectedWithTheirMessages) {
  // A mask of length 0 has no valid position, and in one of 32 bits position 31 is the last.
  struct Case {
    unsigned int length, position;
  } cases[] = {{0, 0}, {32, 32}, {10, 11}};
  for (auto c : cases) {
    DtBitMask m(c.length);
    {
      // setBit complains at the verbose level and getBit at the warning level. The block ends this
      // capture before the other one starts.
      NotifyCapture verbose(QORRti::DtVerbose, 3);
      m.setBit(c.position, true);
      EXPECT_EQ(verbose.text(), "DtBitMask:: Tried to set invalid bit position: " + std::to_string(c.position) +
                                    " in bit field of size " + std::to_string(c.length) + ".");
    }
    NotifyCapture warn(QORRti::DtWarn, 1);
    EXPECT_FALSE(m.getBit(c.position));
    EXPECT_NE(warn.text().find("Tried to get invalid bit position"), std::string::npos);
    EXPECT_TRUE(m.isEmpty());
  }
  DtBitMask m(32);
  m.setBit(31, true);
  EXPECT_TRUE(m.getBit(31));
}

TEST(BitMask, ResetSetsPhysicalBitsAndPrintShowsARange) {
  DtBitMask m(10);
  m.reset(true);
  // Filling sets the whole word, so a mask of 10 bits counts 32.
  EXPECT_EQ(m.numSet(), 32u);
  NotifyCapture debug(QORRti::DtDebug, 4);
  m.print(true);
  EXPECT_EQ(debug.text(), "\tBitMask(10 bits used in 1 words):\n\t0xffffffff 0-31\n");
}

TEST(BitMask, UnionAndIntersectionGrowToTheLongerMask) {
  DtBitMask shortMask(10);
  shortMask.setBit(1, true);
  DtBitMask longMask(70);
  longMask.setBit(1, true);
  longMask.setBit(40, true);
  longMask.setBit(69, true);
  DtBitMask u = shortMask | longMask;
  EXPECT_EQ(u.length(), 70u);
  EXPECT_EQ(u.numSet(), 3u);
  DtBitMask i = longMask & shortMask;
  EXPECT_EQ(i.length(), 70u);
  EXPECT_TRUE(i.getBit(1));
  // The shorter mask has one word, so just the first word is intersected; bits 40 and 69 lie in
  // the second and third.
  EXPECT_TRUE(i.getBit(40)) << "words beyond the shorter mask are left alone";
  DtBitMask self(longMask);
  // Both operands are the same object here, and the bits must come through unchanged.
  self |= self;
  self &= self;
  EXPECT_EQ(self.numSet(), 3u);
  DtBitMask assigned(5);
  assigned = longMask;
  EXPECT_EQ(assigned.length(), 70u);
  EXPECT_TRUE(assigned.getBit(69));
  // Assigning the shorter mask must also drop the bits beyond it, or the count would exceed 1.
  assigned = shortMask;
  EXPECT_EQ(assigned.length(), 10u);
  EXPECT_EQ(assigned.numSet(), 1u);
}

}  // namespace
