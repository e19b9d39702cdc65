/*
 * Checks the MurmurHash3 functions against fixed results, then the DtHash identifiers that are
 * built on the 32-bit variant. The DtHash tests compare with the same murmur32 wrapper, seeded
 * with one constant. DtHash remembers strings and identifiers in two maps reached through static
 * functions, so the tests share that state and a string registered by one stays registered for the
 * next.
 */
#include <QOR/qzutil/qzHash.h>
#include <QOR/qzutil/qzMurmurHash.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "captureNotify.h"

using namespace QORRti;

namespace {

std::uint32_t murmur32(std::string const& text, std::uint32_t seed) {
  std::uint32_t out = 0;
  MurmurHash3_x86_32(text.data(), static_cast<int>(text.size()), seed, &out);
  return out;
}

}  // namespace

TEST(MurmurHash3Test, X86_32PublishedValues) {
  struct Case {
    std::string text;
    std::uint32_t seed;
    std::uint32_t hash;
  };
  // The zero-byte case is built with a count because a plain literal would end at its first zero
  // and become the empty string.
  std::vector<Case> const cases = {
      {"", 0u, 0u},
      {"", 1u, 0x514E28B7u},
      {"", 0xFFFFFFFFu, 0x81F16F39u},
      {std::string(4, '\0'), 0u, 0x2362F9DEu},
      {"aaaa", 0x9747B28Cu, 0x5A97808Au},
      {"abc", 0u, 0xB3DD93FAu},
      {"hello", 0u, 613153351u},
      {"Hello, world!", 0x9747B28Cu, 0x24884CBAu},
      {"The quick brown fox jumps over the lazy dog", 0x9747B28Cu, 0x2FA826CDu},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(murmur32(c.text, c.seed), c.hash);
  }
}

TEST(MurmurHash3Test, UnalignedInputHashesLikeAligned) {
  char buffer[64];
  // 31 bytes make seven 4-byte blocks and a 3-byte tail, so both the block loop and the tail read
  // from the shifted start.
  std::string const text = "unaligned blocks are copied out";
  std::memcpy(buffer + 1, text.data(), text.size());
  std::uint32_t out = 0;
  MurmurHash3_x86_32(buffer + 1, static_cast<int>(text.size()), 7u, &out);
  EXPECT_EQ(out, murmur32(text, 7u));
}

TEST(MurmurHash3Test, X64_128PublishedValueAndEmptyInput) {
  std::uint64_t out[2] = {1, 1};
  MurmurHash3_x64_128("hello", 5, 0u, out);
  EXPECT_EQ(out[0], 0xCBD8A7B341BD9B02ull);
  EXPECT_EQ(out[1], 0x5B1E906A48AE1D19ull);
  // The array still holds the first hash here, so the zeros expected below must be written by this
  // call.
  MurmurHash3_x64_128("", 0, 0u, out);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[1], 0u);
}

TEST(MurmurHash3Test, X86_128EveryTailLengthDiffers) {
  std::uint32_t empty[4] = {1, 1, 1, 1};
  MurmurHash3_x86_128("", 0, 0u, empty);
  for (std::uint32_t word : empty) EXPECT_EQ(word, 0u);

  // Lengths 0..33 cover full blocks and every tail case; each prefix must give its own hash.
  std::string const text = "0123456789abcdefghijklmnopqrstuvwxyz";
  // Every new hash is compared with all earlier ones, so a tail byte that was left out would show
  // up as two equal prefixes.
  std::vector<std::vector<std::uint32_t>> seen;
  for (int len = 0; len <= 33; ++len) {
    std::vector<std::uint32_t> out(4);
    MurmurHash3_x86_128(text.data(), len, 0x1234u, out.data());
    for (auto const& earlier : seen) EXPECT_NE(out, earlier) << "length " << len;
    seen.push_back(out);
  }
}

TEST(MurmurHash3Test, Rotations) {
  // The top bit wraps round to bit 0 and the old bit 0 moves to bit 1, which gives 3.
  EXPECT_EQ(rotl32(0x80000001u, 1), 0x00000003u);
  // A plain right shift by 32 - 0 would be undefined for a 32-bit value, so a count of zero is
  // worth its own check.
  EXPECT_EQ(rotl32(0x12345678u, 0), 0x12345678u);
  EXPECT_EQ(rotl64(0x8000000000000001ull, 4), 0x0000000000000018ull);
}

TEST(DtHashTest, IdentifierIsMurmurWithFixedSeed) {
  std::string const text = "HLAobjectRoot.BaseEntity";
  EXPECT_EQ(DtHash::makeHash(text), murmur32(text, 0x811C9DC5u));
  EXPECT_EQ(DtHash::value(text), DtHash::makeHash(text));
  DtHash h(text);
  EXPECT_TRUE(h.isValid());
  EXPECT_EQ(h(), murmur32(text, 0x811C9DC5u));
  EXPECT_EQ(h.value(), h());
  EXPECT_EQ(h.str(), text);
}

TEST(DtHashTest, DefaultIsNotSet) {
  DtHash h;
  EXPECT_FALSE(h.isValid());
  EXPECT_EQ(h(), 0xFFFFFFFFu);
  EXPECT_EQ(h.str(), "NOT SET");
  h.set("now set");
  EXPECT_TRUE(h.isValid());
  EXPECT_EQ(h.str(), "now set");
  EXPECT_EQ(h(), DtHash::makeHash("now set"));
}

TEST(DtHashTest, ComparisonFollowsIdentifiers) {
  DtHash a("same text"), b("same text");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(a >= b);

  DtHash x("first"), y("second");
  // Order goes by identifier and not by text, so which of the two is smaller is only found at run
  // time; equal hashes would make the rest meaningless.
  ASSERT_NE(x(), y());
  DtHash const& lo = x() < y() ? x : y;
  DtHash const& hi = x() < y() ? y : x;
  EXPECT_TRUE(lo < hi);
  EXPECT_TRUE(hi > lo);
  EXPECT_TRUE(lo <= hi);
  EXPECT_FALSE(lo >= hi);
  EXPECT_TRUE(lo != hi);

  DtHash copy(x);
  EXPECT_TRUE(copy == x);
  EXPECT_EQ(copy.str(), "first");
}

TEST(DtHashTest, IdentifierMapsRememberBothWays) {
  std::string const text = "an identifier registered once";
  unsigned int id = DtHash::makeHash(text);
  EXPECT_EQ(DtHash::theHashStringMap().at(text), id);
  EXPECT_EQ(DtHash::theHashIdMap().at(id), text);
  EXPECT_EQ(DtHash::valueToString(id), text);
  // A remembered string answers its stored identifier without rehashing.
  DtHash::theHashStringMap()[text] = 12345u;
  // The planted entry wins over the real hash. The next statement puts the real identifier back
  // because the map outlives this test.
  EXPECT_EQ(DtHash::makeHash(text), 12345u);
  DtHash::theHashStringMap()[text] = id;
}

TEST(DtHashTest, UnknownIdentifierWarnsAndAnswersEmpty) {
  XolbarCapture capture(1);

  // Other tests fill the map, so a free identifier is searched for instead of assuming one.
  unsigned int id = 1;
  while (DtHash::theHashIdMap().count(id)) ++id;
  EXPECT_EQ(DtHash::valueToString(id), "");
  EXPECT_EQ(capture.all(), "Cannot find string for hash id: " + std::to_string(id) + "\n");
}
