#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <gtest/gtest.h>
#include <privateNetns.h>

#include <memory>
#include <string>
#include <vector>

using namespace QORRti;

namespace {

std::string str(DtString const& s) { return s.c_str(); }

std::shared_ptr<DtInetDevice> findByName(DtInetDeviceList const& list, char const* name) {
  for (auto const& d : list)
    if (str(d->deviceName()) == name) return d;
  return nullptr;
}

}  // namespace

TEST(InetDevice, LoopbackInterface) {
  DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
  ASSERT_TRUE(lo.isOk()) << str(lo.getLastErrorString());
  EXPECT_EQ(str(lo.deviceName()), "lo");
  EXPECT_EQ(lo.type(), 4u);
  EXPECT_EQ(str(lo.macAddrString()), "");
  unsigned char mac[8];
  EXPECT_EQ(lo.macAddr(mac), 0u);
  ASSERT_TRUE(lo.hasIpv4Addr());
  EXPECT_EQ(str(lo.ipv4Addr()->toDtString()), "127.0.0.1");
  ASSERT_NE(lo.ipv4BroadcastAddr(), nullptr);
  EXPECT_EQ(str(lo.ipv4BroadcastAddr()->toDtString()), "127.255.255.255");
  EXPECT_FALSE(lo.isBroadcastCapable());
  EXPECT_TRUE(lo.isUp());
  EXPECT_EQ(lo.mtu(), 1500u);
  EXPECT_NE(lo.interfaceIndex(), 0u);
  EXPECT_EQ(lo.addr(), lo.ipv4Addr());

  DtInetDevice byAddr(DtInetAddr("127.0.0.1", nullptr));
  EXPECT_TRUE(byAddr.isOk());
  EXPECT_TRUE(byAddr == lo);
  DtInetDevice copy(byAddr);
  EXPECT_EQ(str(copy.ipv4Addr()->toDtString()), "127.0.0.1");
  DtInetDevice assigned(DtString("nonexistent0"), DtInetUtils::DtInetAddrIPv4);
  assigned = lo;
  EXPECT_TRUE(assigned.isOk());
  EXPECT_EQ(str(assigned.ipv4Netmask()->toDtString()), str(lo.ipv4Netmask()->toDtString()));
  // Assigning a device without addresses clears those the target had.
  assigned = DtInetDevice(DtString("nonexistent0"), DtInetUtils::DtInetAddrIPv6);
  EXPECT_FALSE(assigned.isOk());
  EXPECT_FALSE(assigned.hasIpv4Addr());
  EXPECT_FALSE(assigned.hasIpv6Addr());
  EXPECT_EQ(assigned.ipv4Netmask(), nullptr);
  EXPECT_EQ(assigned.ipv4BroadcastAddr(), nullptr);
  EXPECT_EQ(assigned.addr(), nullptr);
}

TEST(InetDevice, MissingInterfacesFailWithText) {
  struct {
    char const* text;
    std::string error;
  } const cases[] = {
      {"0.0.0.0", "Could not locate interface device with IPv4 address 0.0.0.0"},
      {"eth0:99", "Could not locate interface eth0:99"},
      {"198.51.100.77/24",
       "Could not locate interface device with IPv4 address 198.51.100.77 (original: 198.51.100.77/24)"},
      {"2001:db8::77", "Could not locate interface device with IPv6 address 2001:db8::77"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    DtInetDevice d(DtString(c.text), DtInetUtils::DtInetAddrIPv4);
    EXPECT_FALSE(d.isOk());
    EXPECT_EQ(str(d.getLastErrorString()), c.error);
    EXPECT_FALSE(d.hasIpv4Addr());
  }
}

TEST(InetDevice, ScanListsLoopbackWithFlags) {
  DtInetDeviceList all = DtInetUtils::scanInetDevices(false, false);
  auto lo = findByName(all, "lo");
  ASSERT_NE(lo, nullptr);
  EXPECT_TRUE(lo->isOk());
  EXPECT_TRUE(lo->isUp());
  EXPECT_EQ(str(lo->ipv4Addr()->toDtString()), "127.0.0.1");
  EXPECT_EQ(findByName(DtInetUtils::scanBroadcastDevices(false, false), "lo"), nullptr);
  for (auto const& d : DtInetUtils::scanInetDevices(true, false)) EXPECT_TRUE(d->isUp());
  if (!QorTest::hasIpv6Loopback()) GTEST_SKIP() << "the host has no IPv6 loopback";
  ASSERT_TRUE(lo->hasIpv6Addr());
  EXPECT_TRUE(lo->ipv6Addr()->isLoopback());
  auto lo6 = findByName(DtInetUtils::scanInetDevices(false, true), "lo");
  ASSERT_NE(lo6, nullptr);
  EXPECT_EQ(lo6->addr(), lo6->ipv6Addr());
  DtInetDevice byV6(DtString("::1"), DtInetUtils::DtInetAddrIPv6);
  EXPECT_TRUE(byV6.isOk()) << str(byV6.getLastErrorString());
  EXPECT_EQ(str(byV6.deviceName()), "lo");
  EXPECT_TRUE(byV6.hasIpv4Addr());
}

TEST(InetDevice, PrivateNamespaceHasOnlyLoopback) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtInetDeviceList all = DtInetUtils::scanInetDevices(false, false);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(str(all.front()->deviceName()), "lo");
    EXPECT_TRUE(all.front()->isMulticastCapable());
    auto mc = DtInetUtils::defaultMulticastDevice();
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(str(mc->deviceName()), "lo");
    EXPECT_EQ(DtInetUtils::defaultBroadcastDevice(false), nullptr);
    std::unique_ptr<DtInetDevice> forGroup(DtInetDevice::findInterface(DtInetAddr("239.1.2.3", nullptr)));
    ASSERT_NE(forGroup, nullptr);
    EXPECT_EQ(str(forGroup->deviceName()), "lo");
    std::unique_ptr<DtInetDevice> unicast(DtInetDevice::findInterface(DtInetAddr("10.1.2.3", nullptr)));
    EXPECT_EQ(unicast, nullptr);
    std::unique_ptr<DtInetAddr> primary(DtInetUtils::getPrimaryBroadcastAddress(false));
    EXPECT_EQ(primary, nullptr);
  });
}

TEST(InetDevice, BroadcastTextWithoutInterface) {
  EXPECT_TRUE(DtInetUtils::isBroadcastAddrString("192.168.1.255/24", ""));
  EXPECT_FALSE(DtInetUtils::isBroadcastAddrString("198.51.100.255/16", ""));
  EXPECT_TRUE(DtInetUtils::isBroadcastAddrString("ff02::1", ""));
  EXPECT_TRUE(DtInetUtils::isBroadcastAddrString("ff01::1", ""));
  EXPECT_FALSE(DtInetUtils::isBroadcastAddrString("ff05::1", ""));
  EXPECT_FALSE(DtInetUtils::isBroadcastAddrString("10.1.2.3/31", ""));
}

namespace {

// Adds an IPv6 address to an interface of the current namespace.
bool addIpv6Address(char const* ifname, char const* text, int prefix) {
  struct {
    in6_addr addr;
    uint32_t prefixlen;
    int ifindex;
  } req{};
  if (inet_pton(AF_INET6, text, &req.addr) != 1) return false;
  req.prefixlen = static_cast<uint32_t>(prefix);
  req.ifindex = static_cast<int>(if_nametoindex(ifname));
  int s = ::socket(AF_INET6, SOCK_DGRAM, 0);
  if (s < 0) return false;
  bool ok = ::ioctl(s, SIOCSIFADDR, &req) == 0;
  ::close(s);
  return ok;
}

}  // namespace

TEST(InetDevice, SecondIpv6AddressGivesAFurtherDevice) {
  QOR_RUN_IN_PRIVATE_NETNS({
    if (!QorTest::hasIpv6Loopback() || !addIpv6Address("lo", "fd00:1234::7", 64)) {
      std::cout << "no IPv6 in the namespace; nothing to check" << std::endl;
      return;
    }
    DtInetDeviceList all = DtInetUtils::scanInetDevices(false, false);
    int named = 0;
    bool sawSecond = false;
    for (auto const& d : all) {
      if (str(d->deviceName()) != "lo") continue;
      ++named;
      if (!d->hasIpv4Addr()) {
        // Filled from the IPv6 record alone.
        EXPECT_EQ(d->linkState(), 0u);
        EXPECT_FALSE(d->isBroadcastCapable());
        EXPECT_FALSE(d->isMulticastCapable());
        EXPECT_EQ(d->mtu(), 1500u);
        ASSERT_TRUE(d->hasIpv6Addr());
        sawSecond = true;
      }
    }
    EXPECT_EQ(named, 2);
    EXPECT_TRUE(sawSecond);
    // The scan of devices that are up drops the record-only one.
    int up = 0;
    for (auto const& d : DtInetUtils::scanInetDevices(true, false))
      if (str(d->deviceName()) == "lo") ++up;
    EXPECT_EQ(up, 1);
    DtInetDevice byAddr(DtString("fd00:1234::7"), DtInetUtils::DtInetAddrIPv6);
    EXPECT_TRUE(byAddr.isOk()) << str(byAddr.getLastErrorString());
    EXPECT_EQ(str(byAddr.deviceName()), "lo");
  });
}

// An Ethernet-like interface with a hardware address and a broadcast address beside loopback: what is read from the
// kernel for it, and how the broadcast and multicast searches choose between it and loopback.
TEST(InetDevice, EthernetInterfaceAndBroadcastSearches) {
  QOR_RUN_IN_PRIVATE_NETNS_WITH_VETH({
    std::vector<std::vector<char const*>> const steps = {
        {"ip", "link", "set", "qortest0", "address", "00:1a:2b:3c:4d:5e"},
        {"ip", "addr", "flush", "dev", "qortest0"},
        {"ip", "addr", "flush", "dev", "qortest1"},  // only one interface with an IPv4 broadcast address
        {"ip", "addr", "add", "10.254.0.1/24", "broadcast", "10.254.0.255", "dev", "qortest0"}};
    for (auto const& step : steps) ASSERT_EQ(QorTest::detail::runProgram(step), "");
    DtInetDevice eth(DtString("qortest0"), DtInetUtils::DtInetAddrIPv4);
    ASSERT_TRUE(eth.isOk()) << str(eth.getLastErrorString());
    EXPECT_EQ(eth.type(), 0u);
    EXPECT_EQ(str(eth.macAddrString()), "00:1A:2B:3C:4D:5E");
    unsigned char mac[8] = {0};
    ASSERT_EQ(eth.macAddr(mac), 6u);
    EXPECT_EQ(mac[5], 0x5E);
    EXPECT_TRUE(eth.isBroadcastCapable());
    EXPECT_TRUE(eth.isMulticastCapable());
    EXPECT_EQ(eth.mtu(), 1500u);
    ASSERT_NE(eth.ipv4BroadcastAddr(), nullptr);
    EXPECT_EQ(str(eth.ipv4BroadcastAddr()->toDtString()), "10.254.0.255");
    ASSERT_NE(eth.ipv4Netmask(), nullptr);
    EXPECT_EQ(str(eth.ipv4Netmask()->toDtString()), "255.255.255.0");
    DtInetDevice byAddr(DtString("10.254.0.1/24"), DtInetUtils::DtInetAddrIPv4);
    EXPECT_TRUE(byAddr == eth) << str(byAddr.getLastErrorString());

    // The broadcast address of a local interface is one even where its text alone (classful /8) is not.
    EXPECT_TRUE(DtInetUtils::isBroadcastAddrString("10.254.0.255", ""));
    EXPECT_FALSE(DtInetUtils::isBroadcastAddrString("10.254.1.255", ""));
    // A text of neither address form is resolved: the resolver reads the short form as 10.254.0.255.
    EXPECT_TRUE(DtInetUtils::isBroadcastAddrString("10.254.255", ""));
    EXPECT_FALSE(DtInetUtils::isBroadcastAddrString("no-such-host.invalid", ""));
    // Only an address built with the interface's mask is flagged broadcast and searched for.
    std::unique_ptr<DtInetDevice> forBroadcast(
        DtInetDevice::findInterface(DtInetAddr("10.254.0.255", "255.255.255.0")));
    ASSERT_NE(forBroadcast, nullptr);
    EXPECT_EQ(str(forBroadcast->deviceName()), "qortest0");
    std::unique_ptr<DtInetDevice> classful(DtInetDevice::findInterface(DtInetAddr("10.254.0.255", nullptr)));
    EXPECT_EQ(classful, nullptr);
    auto byDefault = DtInetUtils::defaultBroadcastDevice(false);
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(str(byDefault->deviceName()), "qortest0");
    std::unique_ptr<DtInetAddr> primary(DtInetUtils::getPrimaryBroadcastAddress(false));
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(str(primary->toDtString()), "10.254.0.255");
    // Loopback comes first in the kernel's order and is multicast-capable here, so it serves a group.
    std::unique_ptr<DtInetDevice> forGroup(DtInetDevice::findInterface(DtInetAddr("239.1.2.3", nullptr)));
    ASSERT_NE(forGroup, nullptr);
    EXPECT_EQ(str(forGroup->deviceName()), "lo");

    // A device that is down stays in the full scan and leaves the scan of devices that are up.
    ASSERT_EQ(QorTest::detail::runProgram({"ip", "link", "set", "qortest0", "down"}), "");
    auto down = findByName(DtInetUtils::scanBroadcastDevices(false, false), "qortest0");
    ASSERT_NE(down, nullptr);
    EXPECT_FALSE(down->isUp());
    EXPECT_EQ(findByName(DtInetUtils::scanBroadcastDevices(true, false), "qortest0"), nullptr);
  });
}
