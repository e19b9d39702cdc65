#include <QOR/rtisupport/msgBundler.h>
#include <gtest/gtest.h>

#include "testHeaderReader.h"

namespace {

std::vector<char> sized(unsigned long n, char fill) {
  std::vector<char> m(n, fill);
  std::uint32_t v = htonl(static_cast<std::uint32_t>(n));
  if (n >= 4) std::memcpy(m.data(), &v, 4);
  return m;
}

TEST(MsgBundler, AlignedBundleZeroesPaddingAndUnpacks) {
  DtMsgBundler bundler(testReader(), 100, 8);
  auto a = sized(13, 'a');
  auto b = sized(20, 'b');
  ASSERT_TRUE(bundler.addToBundle(a.data(), a.size()));
  ASSERT_TRUE(bundler.addToBundle(b.data(), b.size()));
  EXPECT_EQ(bundler.messagesInBundle(), 2u);
  char* bundle = nullptr;
  unsigned long length = 0;
  ASSERT_TRUE(bundler.getBundle(&bundle, length));
  ASSERT_EQ(length, 36u);
  for (int i = 13; i < 16; ++i) EXPECT_EQ(bundle[i], 0) << i;
  EXPECT_EQ(0, std::memcmp(bundle + 16, b.data(), 20));

  // Stale bytes in the buffer from the first bundle must not reach the next one.
  auto c = sized(13, 'c');
  auto d = sized(8, 'd');
  ASSERT_TRUE(bundler.addToBundle(b.data(), b.size()));
  ASSERT_TRUE(bundler.addToBundle(c.data(), c.size()));
  ASSERT_TRUE(bundler.addToBundle(d.data(), d.size()));
  ASSERT_TRUE(bundler.getBundle(&bundle, length));
  EXPECT_EQ(length, 48u);
  for (int i = 37; i < 40; ++i) EXPECT_EQ(bundle[i], 0);

  std::vector<char> rx(bundle, bundle + length);
  ASSERT_TRUE(bundler.unbundle(rx.data(), rx.size()));
  unsigned long sizes[] = {20, 13, 8};
  for (unsigned long s : sizes) {
    char* msg = nullptr;
    unsigned long n = 0;
    ASSERT_TRUE(bundler.recvNextMsgFromBundle(&msg, n));
    EXPECT_EQ(n, s);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(msg) % 8, 0u);
  }
  char* msg = nullptr;
  unsigned long n = 0;
  EXPECT_FALSE(bundler.recvNextMsgFromBundle(&msg, n));
}

TEST(MsgBundler, UnalignedBundleIsBackToBackAndFillsExactly) {
  DtMsgBundler bundler(testReader(), 40, 0);
  auto a = sized(15, 'a');
  auto b = sized(25, 'b');
  ASSERT_TRUE(bundler.addToBundle(a.data(), a.size()));
  auto tooBig = sized(26, 'x');
  EXPECT_FALSE(bundler.addToBundle(tooBig.data(), tooBig.size()));
  ASSERT_TRUE(bundler.addToBundle(b.data(), b.size()));
  EXPECT_TRUE(DtTestHeaderReader().isBundled(b.data(), b.size())) << "caller's buffer keeps the bundle flag";
  char* bundle = nullptr;
  unsigned long length = 0;
  ASSERT_TRUE(bundler.getBundle(&bundle, length));
  EXPECT_EQ(length, 40u);
  EXPECT_FALSE(bundler.getBundle(&bundle, length));
  EXPECT_TRUE(bundler.isEmpty());
}

TEST(MsgBundler, ShrinkWaitsForTheHeldBundle) {
  DtMsgBundler bundler(testReader(), 100, 0);
  auto a = sized(60, 'a');
  ASSERT_TRUE(bundler.addToBundle(a.data(), a.size()));
  bundler.setMaxSendBundleSize(30);
  EXPECT_EQ(bundler.maxSendBundleSize(), 30u);
  char* bundle = nullptr;
  unsigned long length = 0;
  ASSERT_TRUE(bundler.getBundle(&bundle, length));
  EXPECT_EQ(length, 60u);
  EXPECT_EQ(0, std::memcmp(bundle, a.data(), 60));
  auto b = sized(31, 'b');
  EXPECT_FALSE(bundler.addToBundle(b.data(), b.size()));
}

TEST(MsgBundler, UnsizedBundlerRefusesAndGivesNothing) {
  DtMsgBundler bundler(testReader(), 0, 0);
  auto a = sized(8, 'a');
  EXPECT_FALSE(bundler.addToBundle(a.data(), a.size()));
  char* bundle = nullptr;
  unsigned long length = 0;
  EXPECT_FALSE(bundler.getBundle(&bundle, length));
}

struct BadBundleCase {
  char const* name;
  std::vector<std::uint32_t> sizes;  // size fields written back to back
  unsigned long total;               // bytes handed to unbundle
  std::vector<unsigned long> expected;
};

TEST(MsgBundler, DamagedBundlesNeverReadPastTheData) {
  std::vector<BadBundleCase> cases = {
      {"size beyond datagram", {8, 500}, 16, {8}},
      {"zero size ends bundle", {8, 0}, 16, {8, 0}},
      {"too few bytes for size", {8}, 10, {8}},
      {"last message exactly at end", {8, 8}, 16, {8, 8}},
  };
  for (auto const& c : cases) {
    std::vector<char> buf(c.total + 8, 0x55);
    unsigned long pos = 0;
    for (std::uint32_t s : c.sizes) {
      std::uint32_t v = htonl(s);
      if (pos + 4 <= c.total) std::memcpy(buf.data() + pos, &v, 4);
      pos += 8;
    }
    // Heap copy of exactly the handed-out bytes so that an over-read trips the sanitizer.
    std::unique_ptr<char[]> exact(new char[c.total]);
    std::memcpy(exact.get(), buf.data(), c.total);
    DtMsgBundler bundler(testReader(), 0, 0);
    bundler.unbundle(exact.get(), c.total);
    std::vector<unsigned long> got;
    char* msg = nullptr;
    unsigned long n = 0;
    for (int i = 0; i < 10 && bundler.recvNextMsgFromBundle(&msg, n); ++i) {
      ASSERT_LE(msg + n, exact.get() + c.total) << c.name;
      got.push_back(n);
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(MsgBundler, AlignPtrRoundsUp) {
  alignas(8) char buf[32];
  EXPECT_EQ(QORRti::alignPtr(buf + 1, 8), buf + 8);
  EXPECT_EQ(QORRti::alignPtr(buf + 8, 8), buf + 8);
  EXPECT_EQ(QORRti::alignPtr(buf + 3, 1), buf + 3);
}

}  // namespace
