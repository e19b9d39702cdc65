#include <gtest/gtest.h>

#include <chrono>

#include "addrMap.h"
#include "waitFor.h"

using QORRti::DtInetAddr;

namespace {
DtInetAddr const group("239.1.2.3");
DtInetAddr const other("239.9.9.9");
}  // namespace

TEST(AddrMap, LocalAddressHeldBackUntilTheDelayIsOver) {
  DtAddrMap map(0, 0.05f);
  map.addLocalAddrMap(7, group);
  EXPECT_TRUE(map.localAddrMap(7).isAnyAddr());
  EXPECT_FALSE(map.addrMapDelayExpired(7));
  ASSERT_TRUE(QorTest::waitFor([&] { return !map.localAddrMap(7).isAnyAddr(); }, std::chrono::seconds(10)));
  EXPECT_EQ(map.localAddrMap(7), group);
  EXPECT_TRUE(map.addrMapDelayExpired(7));

  // A modified region restarts the delay; the first address is kept.
  map.addLocalAddrMap(7, other);
  EXPECT_TRUE(map.localAddrMap(7).isAnyAddr());
  ASSERT_TRUE(QorTest::waitFor([&] { return !map.localAddrMap(7).isAnyAddr(); }, std::chrono::seconds(10)));
  EXPECT_EQ(map.localAddrMap(7), group);
}

// Keys that hold the any-address (the own key, and one entered with it) answer it before and after the delay, beside a
// key whose own address is held back; the delay of such a key still ends when asked.
TEST(AddrMap, KeysHoldingTheAnyAddressAnswerItWhileOtherKeysWait) {
  DtAddrMap map(0, 0.05f);
  map.addLocalAddrMap(5, DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
  map.addLocalAddrMap(7, group);
  for (long key : {0L, 5L, 7L}) EXPECT_TRUE(map.localAddrMap(key).isAnyAddr()) << "key " << key << " in the delay";
  EXPECT_FALSE(map.addrMapDelayExpired(0));
  ASSERT_TRUE(QorTest::waitFor([&] { return !map.localAddrMap(7).isAnyAddr(); }, std::chrono::seconds(10)));
  EXPECT_EQ(map.localAddrMap(7), group);
  for (long key : {0L, 5L}) {
    EXPECT_TRUE(map.localAddrMap(key).isAnyAddr()) << "key " << key << " after the delay";
    EXPECT_TRUE(map.addrMapDelayExpired(key)) << "key " << key;
  }
}

TEST(AddrMap, ZeroOrNegativeDelayGivesTheAddressAtOnce) {
  for (float delay : {0.0f, -1.0f}) {
    DtAddrMap map(0, delay);
    map.addLocalAddrMap(3, group);
    EXPECT_EQ(map.localAddrMap(3), group) << "delay " << delay;
    EXPECT_TRUE(map.localAddrMap(0).isAnyAddr()) << "own key holds the any-address";
  }
}

TEST(AddrMap, RemoteAddressesIgnoreDelaysAndUnknownKeysGiveAnyAddress) {
  DtAddrMap map(0, 1000.0f);
  map.addRemoteAddrMap(5, group);
  map.addRemoteAddrMap(5, other);
  EXPECT_EQ(map.remoteAddrMap(5), group);
  EXPECT_TRUE(map.remoteAddrMap(6).isAnyAddr());
  map.removeRemoteAddrMap(5);
  EXPECT_TRUE(map.remoteAddrMap(5).isAnyAddr());
  map.removeLocalAddrMap(42);  // absent keys are no error
  EXPECT_TRUE(map.localAddrMap(42).isAnyAddr());
}

TEST(AddrMap, DelayWithoutEntryAndEmpty) {
  DtAddrMap map(0, 1000.0f);
  map.addAddrMapDelay(9);
  EXPECT_FALSE(map.addrMapDelayExpired(9));
  EXPECT_TRUE(map.localAddrMap(9).isAnyAddr());
  map.addLocalAddrMap(4, group);
  map.addRemoteAddrMap(4, group);
  map.empty();
  EXPECT_TRUE(map.addrMapDelayExpired(9));
  EXPECT_TRUE(map.addrMapDelayExpired(4));
  EXPECT_TRUE(map.localAddrMap(4).isAnyAddr());
  EXPECT_TRUE(map.remoteAddrMap(4).isAnyAddr());
}
