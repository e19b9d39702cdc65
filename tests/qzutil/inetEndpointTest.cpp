#include <QOR/qzutil/qzInetEndpoint.h>
#include <gtest/gtest.h>
#include <privateNetns.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace QORRti;

namespace {

std::string text(DtInetEndpoint const& e, bool withProtocol) { return e.toDtString(withProtocol).c_str(); }

DtInetEndpoint ep(char const* addr, unsigned short port, DtInetProtocol protocol) {
  return DtInetEndpoint(DtInetAddr(addr, nullptr), port, protocol);
}

DtInetEndpoint lookup(char const* t, unsigned short port, DtInetProtocol protocol = DtInetProtocolTCP,
                      DtInetUtils::DtInetAddrFamily family = DtInetUtils::DtInetAddrIPv4) {
  DtString s(t);
  return DtInetEndpoint(s, port, protocol, family);
}

}  // namespace

TEST(InetEndpoint, TextForms) {
  DtInetEndpoint none;
  EXPECT_EQ(text(none, false), "0.0.0.0:any");
  EXPECT_EQ(text(none, true), "0.0.0.0:any");
  EXPECT_EQ(text(ep("10.1.2.3", 5000, DtInetProtocolTCP), false), "10.1.2.3:5000");
  EXPECT_EQ(text(ep("10.1.2.3", 5000, DtInetProtocolTCP), true), "10.1.2.3:5000(TCP)");
  EXPECT_EQ(text(ep("::1", 80, DtInetProtocolUDP), true), "[::1]:80(UDP)");
  EXPECT_EQ(text(ep("fe80::1%lo", 0, DtInetProtocolUDP), true), "[fe80::1%lo]:any(UDP)");
  // The text form follows every change, protocol unset included.
  none.setPort(42);
  EXPECT_EQ(text(none, true), "0.0.0.0:42");
  none.setProtocol(DtInetProtocolUDP);
  EXPECT_EQ(text(none, true), "0.0.0.0:42(UDP)");
  none.setAddress(DtInetAddr("10.9.8.7", nullptr));
  EXPECT_EQ(text(none, false), "10.9.8.7:42");
}

TEST(InetEndpoint, LibraryEndpointMatchesProtocol) {
  DtInetEndpoint e = ep("10.1.2.3", 5000, DtInetProtocolTCP);
  EXPECT_NE(e.tcpEndpoint(), nullptr);
  EXPECT_EQ(e.udpEndpoint(), nullptr);
  e.setProtocol(DtInetProtocolUDP);
  EXPECT_EQ(e.tcpEndpoint(), nullptr);
  EXPECT_NE(e.udpEndpoint(), nullptr);
  e.setProtocol(DtInetProtocolNotSet);
  EXPECT_EQ(e.udpEndpoint(), nullptr);
  DtInetEndpoint copy;
  copy = ep("::1", 9, DtInetProtocolTCP);
  EXPECT_NE(copy.tcpEndpoint(), nullptr);
  EXPECT_TRUE(copy.isIPv6());
  sockaddr_in6 in6{};
  EXPECT_EQ(copy.toSockaddr(&in6), 0);
  EXPECT_EQ(ntohs(in6.sin6_port), 9);
  sockaddr_in in{};
  EXPECT_EQ(copy.toSockaddr(&in), -1);
}

TEST(InetEndpoint, OrderIsStrictAndTotalAcrossProtocols) {
  std::vector<DtInetEndpoint> eps = {ep("10.1.2.3", 5000, DtInetProtocolTCP),
                                     ep("10.1.2.3", 5000, DtInetProtocolUDP),
                                     ep("10.1.2.3", 5000, DtInetProtocolNotSet),
                                     ep("10.1.2.3", 4999, DtInetProtocolTCP),
                                     ep("::1", 1, DtInetProtocolTCP),
                                     DtInetEndpoint(),
                                     ep("9.0.0.1", 6000, DtInetProtocolTCP)};
  for (auto const& a : eps) {
    EXPECT_TRUE(a == a) << text(a, true);
    EXPECT_FALSE(a < a);
    for (auto const& b : eps) {
      bool less = a<b, greater = a> b, equal = a == b;
      EXPECT_EQ(int(less) + int(greater) + int(equal), 1) << text(a, true) << " vs " << text(b, true);
      EXPECT_EQ(a != b, !equal);
      for (auto const& c : eps) {
        if (a < b && b < c) {
          EXPECT_TRUE(a < c);
        }
      }
    }
  }
  // Same address and port under different protocols are different keys.
  EXPECT_FALSE(eps[0] == eps[1]);
  std::set<DtInetEndpoint> keys(eps.begin(), eps.end());
  EXPECT_EQ(keys.size(), eps.size());
  std::multimap<DtInetEndpoint, int> byPeer;
  byPeer.emplace(eps[0], 1);
  byPeer.emplace(ep("10.1.2.3", 5000, DtInetProtocolTCP), 2);
  EXPECT_EQ(byPeer.count(eps[0]), 2u);
  EXPECT_EQ(byPeer.count(eps[1]), 0u);
}

TEST(InetEndpoint, PortAndPrefixFromText) {
  struct {
    char const* text;
    unsigned short port;
    std::string addr;
    unsigned long prefix, netmask;
  } const cases[] = {
      {"10.1.2.3:8080", 8080, "10.1.2.3", 8, 0xFF000000u},
      {"10.1.2.3:0", 5000, "10.1.2.3", 8, 0xFF000000u},
      {"10.1.2.3:65535", 65535, "10.1.2.3", 8, 0xFF000000u},
      {"10.1.2.3:70000", 5000, "10.1.2.3", 8, 0xFF000000u},
      {"198.51.100.7/24", 5000, "198.51.100.7", 24, 0xFFFFFF00u},
      {"198.51.100.7/32", 5000, "198.51.100.7", 32, 0xFFFFFFFFu},
      {"198.51.100.7/255.255.0.0", 5000, "198.51.100.7", 16, 0xFFFF0000u},
      {"[2001:db8::5]:7000", 7000, "2001:db8::5", 0, 0},
      {"2001:db8::5/128", 5000, "2001:db8::5", 128, 0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    DtInetEndpoint e = lookup(c.text, 5000);
    EXPECT_TRUE(e.isOk());
    EXPECT_EQ(e.port(), c.port);
    EXPECT_EQ(std::string(e.address().toDtString().c_str()), c.addr);
    EXPECT_EQ(e.address().prefix(), c.prefix);
    EXPECT_EQ(e.address().netmask(), c.netmask);
    EXPECT_NE(e.tcpEndpoint(), nullptr);
  }
}

TEST(InetEndpoint, LocalInterfaceAndHostsFileNames) {
  DtInetEndpoint lo = lookup("lo", 80);
  EXPECT_TRUE(lo.isOk());
  EXPECT_EQ(text(lo, true), "127.0.0.1:80(TCP)");
  DtInetEndpoint byAddress = lookup("127.0.0.1:81", 80, DtInetProtocolUDP);
  EXPECT_EQ(text(byAddress, true), "127.0.0.1:81(UDP)");
  DtInetEndpoint local = lookup("localhost", 7, DtInetProtocolUDP, DtInetUtils::DtInetAddrIPv4);
  EXPECT_TRUE(local.isOk());
  EXPECT_TRUE(local.address().isLoopback());
  if (QorTest::hasIpv6Loopback()) {
    DtInetEndpoint lo6 = lookup("lo", 80, DtInetProtocolTCP, DtInetUtils::DtInetAddrIPv6);
    EXPECT_TRUE(lo6.isIPv6());
    EXPECT_TRUE(lo6.address().isLoopback());
    EXPECT_EQ(lo6.port(), 80);
  }
}

TEST(InetEndpoint, UnresolvableHostReportsAndClears) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (DtInetProtocol protocol : {DtInetProtocolTCP, DtInetProtocolUDP}) {
      DtInetEndpoint e = lookup("no-such-host.invalid:9000", 5000, protocol, DtInetUtils::DtInetAddrFamily(0));
      EXPECT_FALSE(e.isOk());
      EXPECT_TRUE(e.address().isAnyAddr());
      EXPECT_EQ(e.port(), 9000);
      EXPECT_EQ(std::string(e.getLastErrorString().c_str()), "Host lookup failed for no-such-host.invalid:9000");
      EXPECT_TRUE(e.isOk());
      EXPECT_EQ(std::string(e.getLastErrorString().c_str()), "");
    }
  });
}
