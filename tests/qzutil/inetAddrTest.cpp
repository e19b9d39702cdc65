/*
 * Checks DtInetAddr, which holds an IPv4 or IPv6 address with its mask, prefix and scope, and the
 * DtInetUtils conversions beside it. Addresses are built from text, from socket structures and
 * from 128-bit numbers, then read back in other forms to show what survives each trip. Equality
 * and ordering treat scope differently, and that difference decides how addresses behave as keys.
 * Masks and 32-bit addresses are in host byte order throughout.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <privateNetns.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace QORRti;

namespace {

// The characters are copied into the std::string before any temporary made in this expression is
// destroyed.
std::string text(DtInetAddr const& a) { return a.toDtString().c_str(); }

// Setting the scope id directly allows any number, whether or not an interface with that index
// exists on the machine.
sockaddr_in6 v6(char const* t, uint32_t scope) {
  sockaddr_in6 s{};
  s.sin6_family = AF_INET6;
  inet_pton(AF_INET6, t, &s.sin6_addr);
  s.sin6_scope_id = scope;
  return s;
}

struct ClassifyCase {
  char const* addr;
  // A null mask leaves the choice to the address itself; otherwise it is a prefix length or a
  // dotted mask, with or without a leading slash.
  char const* mask;
  std::string printed;
  // IPv6 rows expect 0 here because only the prefix applies to them.
  unsigned long netmask;
  unsigned long prefix;
  // The flags are not exclusive: ff02::1 counts as both broadcast and multicast.
  bool broadcast, multicast, loopback, any;
};

}  // namespace

TEST(InetAddr, TextIsParsedAndClassified) {
  ClassifyCase const cases[] = {
      {"", nullptr, "0.0.0.0", 0xFF000000u, 8, false, false, false, true},
      {nullptr, nullptr, "0.0.0.0", 0xFF000000u, 8, false, false, false, true},
      {"inaddr_any", nullptr, "0.0.0.0", 0xFF000000u, 8, false, false, false, true},
      {"LoopBack", nullptr, "127.0.0.1", 0xFF000000u, 8, false, false, true, false},
      {"localhost", nullptr, "127.0.0.1", 0xFF000000u, 8, false, false, true, false},
      {"127.0.0.2", nullptr, "127.0.0.2", 0xFF000000u, 8, false, false, false, false},
      {"192.168.1.255", nullptr, "192.168.1.255", 0xFFFFFF00u, 24, true, false, false, false},
      {"10.0.0.255", nullptr, "10.0.0.255", 0xFF000000u, 8, false, false, false, false},
      {"255.255.255.255", nullptr, "255.255.255.255", 0xFFFFFFFFu, 32, false, false, false, false},
      {"10.1.2.3", "24", "10.1.2.3", 0xFFFFFF00u, 24, false, false, false, false},
      {"10.1.2.3", "/255.255.255.0", "10.1.2.3", 0xFFFFFF00u, 24, false, false, false, false},
      {"10.1.2.3", "/200", "10.1.2.3", 0xFF000000u, 8, false, false, false, false},
      {"10.1.2.3", "/32", "10.1.2.3", 0xFFFFFFFFu, 32, false, false, false, false},
      {"239.1.2.3", nullptr, "239.1.2.3", 0xFFFFFFFFu, 32, false, true, false, false},
      {"ff02::1", nullptr, "ff02::1", 0, 0, true, true, false, false},
      {"ff12::1", nullptr, "ff12::1", 0, 0, true, true, false, false},
      {"ff05::1", nullptr, "ff05::1", 0, 0, false, true, false, false},
      {"::1", nullptr, "::1", 0, 0, false, false, true, false},
      {"in6addr_any", nullptr, "::", 0, 0, false, false, false, true},
      {"2001:db8::1", "64", "2001:db8::1", 0, 64, false, false, false, false},
  };
  for (ClassifyCase const& c : cases) {
    SCOPED_TRACE(c.addr ? c.addr : "(null)");
    DtInetAddr a(c.addr, c.mask);
    EXPECT_EQ(text(a), c.printed);
    EXPECT_EQ(a.netmask(), c.netmask);
    EXPECT_EQ(a.prefix(), c.prefix);
    EXPECT_EQ(a.isBroadcast(), c.broadcast);
    EXPECT_EQ(a.isMulticast(), c.multicast);
    EXPECT_EQ(a.isLoopback(), c.loopback);
    EXPECT_EQ(a.isAnyAddr(), c.any);
  }
}

TEST(InetAddr, FamilyConstructorAndSharedInstances) {
  DtInetAddr any4(DtInetUtils::DtInetAddrIPv4);
  EXPECT_EQ(any4.prefix(), 0u);
  EXPECT_EQ(any4.netmask(), 0xFF000000u);
  EXPECT_TRUE(any4.isAnyAddr());
  DtInetAddr fromText("0.0.0.0", nullptr);
  EXPECT_EQ(fromText.prefix(), 8u);
  // The prefixes are 0 and 8, yet the two are equal, so the prefix takes no part in comparison.
  EXPECT_TRUE(any4 == fromText);

  // For a family of 0 the two functions answer differently: the any address is IPv6, the loopback
  // address IPv4.
  EXPECT_TRUE(DtInetAddr::inaddrAny(DtInetUtils::DtInetAddrFamily(0)).isIPv6());
  EXPECT_EQ(text(DtInetAddr::loopbackAddress(DtInetUtils::DtInetAddrFamily(0))), "127.0.0.1");
  EXPECT_EQ(text(DtInetAddr::loopbackAddress(DtInetUtils::DtInetAddrIPv6)), "::1");
  // Comparing addresses of the results shows that repeated calls return one shared object and not
  // a fresh copy.
  EXPECT_EQ(&DtInetAddr::inaddrAny(DtInetUtils::DtInetAddrIPv4), &DtInetAddr::inaddrAny(DtInetUtils::DtInetAddrIPv4));
}

TEST(InetAddr, ZoneIdsBecomeScopeIds) {
  // The index is looked up because it need not be the same on every system; 0 would mean there is
  // no such interface.
  unsigned int lo = if_nametoindex("lo");
  ASSERT_NE(lo, 0u);
  DtInetAddr named("fe80::1%lo", nullptr);
  EXPECT_EQ(named.scopeId(), lo);
  EXPECT_EQ(named.scope(), lo);
  EXPECT_EQ(text(named), "fe80::1%lo");
  // A number after the percent sign is expected to leave the scope id at 0, and the zone is then
  // missing from the printed text.
  DtInetAddr numeric("fe80::1%7", nullptr);
  EXPECT_EQ(numeric.scopeId(), 0u);
  EXPECT_EQ(text(numeric), "fe80::1");
}

TEST(InetAddr, EqualityCompletesMissingScope) {
  DtInetAddr none(v6("fe80::1", 0), 64);
  DtInetAddr two(v6("fe80::1", 2), 64);
  DtInetAddr three(v6("fe80::1", 3), 64);
  // A scope id of 0 matches any other, so equality is not transitive: the unscoped address equals
  // both scoped ones, which differ from each other.
  EXPECT_TRUE(none == two);
  EXPECT_TRUE(none == three);
  EXPECT_FALSE(two == three);
  EXPECT_TRUE(two != three);
}

TEST(InetAddr, OrderIsStrictAndTotal) {
  // The mix covers both families, neighbouring values and one address with three scopes, since
  // each of these could break the order on its own.
  std::vector<DtInetAddr> addrs = {DtInetAddr("10.0.0.2", nullptr),  DtInetAddr("::", nullptr),
                                   DtInetAddr(v6("fe80::1", 3), 64), DtInetAddr("9.255.255.255", nullptr),
                                   DtInetAddr(v6("fe80::1", 0), 64), DtInetAddr("10.0.0.1", nullptr),
                                   DtInetAddr(v6("fe80::1", 2), 64), DtInetAddr("ff02::1", nullptr)};
  // Irreflexive, asymmetric and transitive over every pair and triple.
  for (auto const& a : addrs) {
    EXPECT_FALSE(a < a);
    EXPECT_FALSE(a > a);
    for (auto const& b : addrs) {
      EXPECT_FALSE(a < b && b < a);
      // Greater-than must be less-than with the operands swapped.
      EXPECT_EQ(a > b, b < a);
      for (auto const& c : addrs) {
        if (a < b && b < c) {
          EXPECT_TRUE(a < c);
        }
      }
    }
  }
  EXPECT_TRUE(DtInetAddr("10.0.0.1", nullptr) < DtInetAddr("10.0.0.2", nullptr));
  // Numbers are compared, not text; as strings, "9" would sort after "10".
  EXPECT_TRUE(DtInetAddr("9.255.255.255", nullptr) < DtInetAddr("10.0.0.0", nullptr));
  // The largest IPv4 address still comes before the smallest IPv6 one.
  EXPECT_TRUE(DtInetAddr("255.255.255.255", nullptr) < DtInetAddr("::", nullptr));
  // Three scope variants of one address stay three keys.
  std::set<DtInetAddr> keys(addrs.begin(), addrs.end());
  // Ordering keeps scope 0 apart from 2 and 3 although equality does not. Sorted containers use
  // the ordering, so no variant is swallowed by another.
  EXPECT_EQ(keys.size(), addrs.size());
  std::map<DtInetAddr, int> byAddr;
  byAddr[DtInetAddr("10.0.0.1", nullptr)] = 1;
  byAddr[DtInetAddr("10.0.0.1", "24")] = 2;  // same value, other mask: same key
  EXPECT_EQ(byAddr.size(), 1u);
}

TEST(InetAddr, SocketAddressAnd128BitForms) {
  DtInetAddr a("10.1.2.3", nullptr);
  sockaddr_in in{};
  // The port is set first to show that toSockaddr fills in family and address but leaves the port
  // as it was.
  in.sin_port = htons(77);
  EXPECT_EQ(a.toSockaddr(&in), 0);
  EXPECT_EQ(in.sin_family, AF_INET);
  EXPECT_EQ(ntohl(in.sin_addr.s_addr), 0x0A010203u);
  EXPECT_EQ(ntohs(in.sin_port), 77);
  EXPECT_EQ(a.toULong(), 0x0A010203u);
  sockaddr_in6 in6{};
  // A structure for the other family is refused with -1 instead of receiving a mapped address.
  EXPECT_EQ(a.toSockaddr(&in6), -1);
  DtU128 u = a.toU128();
  EXPECT_EQ(u.myHigh, 0u);
  EXPECT_EQ(u.myLow, 0x0A010203u);
  // The number alone does not say which family it belongs to, so family and prefix are passed
  // along with it.
  DtInetAddr back(u, DtInetUtils::DtInetAddrIPv4, 24);
  EXPECT_EQ(text(back), "10.1.2.3");
  EXPECT_EQ(back.netmask(), 0xFFFFFF00u);

  DtInetAddr b("2001:db8::102:304", nullptr);
  // An IPv6 address does not fit in 32 bits, and the answer is 0.
  EXPECT_EQ(b.toULong(), 0u);
  EXPECT_EQ(b.toSockaddr(&in), -1);
  DtU128 w = b.toU128();
  // The first eight bytes form the high half, so 2001:db8 fills its top 32 bits; the groups
  // 102:304 end up at the bottom of the low half.
  EXPECT_EQ(w.myHigh, 0x20010db800000000ul);
  EXPECT_EQ(w.myLow, 0x0000000001020304ul);
  DtInetAddr back6(w, DtInetUtils::DtInetAddrIPv6, 64);
  EXPECT_EQ(text(back6), "2001:db8::102:304");
  EXPECT_EQ(back6.prefix(), 64u);
  sockaddr_storage st{};
  EXPECT_EQ(b.toAddrStorage(&st), 0);
  // A socket address carries no prefix, so it is given separately and need not match that of the
  // source.
  DtInetAddr fromStorage(st, 48);
  EXPECT_TRUE(fromStorage == b);
  EXPECT_EQ(fromStorage.prefix(), 48u);
}

TEST(InetAddr, CompanionsFollowTheValue) {
  DtInetAddr a("10.1.2.3", "24");
  EXPECT_EQ(text(*a.getBroadcastAddr()), "10.1.2.255");
  // Changing the prefix must also refresh the broadcast address: with 16 network bits the last two
  // bytes become 255.
  a.setPrefixLen(16);
  EXPECT_EQ(text(*a.getBroadcastAddr()), "10.1.255.255");
  // This mask has 28 leading ones and leaves 4 host bits, so the last byte becomes 3 | 15 = 15.
  a.setNetmask(0xFFFFFFF0u);
  EXPECT_EQ(a.prefix(), 28u);
  EXPECT_EQ(text(*a.getBroadcastAddr()), "10.1.2.15");
  EXPECT_EQ(text(*a.getLoopbackAddr()), "127.0.0.1");
  // Assignment changes the family, and the loopback and broadcast companions have to change with
  // it.
  a = DtInetAddr("2001:db8::1", nullptr);
  EXPECT_EQ(text(*a.getLoopbackAddr()), "::1");
  EXPECT_EQ(text(*a.getBroadcastAddr()), "ff02::1");
  DtInetAddr copy(a);
  EXPECT_TRUE(copy == a);
  a.setNetmask(0xFFFFFF00u);  // ignored for IPv6
  EXPECT_EQ(a.netmask(), 0u);
}

TEST(InetAddr, ScopeFieldOnlyForIpv6WithoutScopeId) {
  DtInetAddr a("2001:db8::1", nullptr);
  a.setScope(DtInetIpv6ScopeGlobal);
  EXPECT_EQ(a.scope(), static_cast<unsigned int>(DtInetIpv6ScopeGlobal));
  DtInetAddr b(v6("fe80::1", 4), 64);
  b.setScope(DtInetIpv6ScopeGlobal);
  // A scope id that is already set wins, so the call above has no effect on the answer.
  EXPECT_EQ(b.scope(), 4u);
  DtInetAddr c("10.0.0.1", nullptr);
  EXPECT_ANY_THROW(c.setScope(DtInetIpv6ScopeGlobal));
}

TEST(InetAddr, UnresolvableHostNameIsAnErrorNotTheAnyAddress) {
  // Inside a private namespace there is no route to any name server, so the lookup fails at once.
  QOR_RUN_IN_PRIVATE_NETNS({
    EXPECT_THROW(DtInetAddr("no-such-host.invalid", nullptr), DtException);
    try {
      // Built a second time because EXPECT_THROW does not hand over the exception, and the message
      // is needed here.
      DtInetAddr("no-such-host.invalid", nullptr);
    } catch (DtException const& e) {
      EXPECT_NE(std::string(e.message()).find("Host lookup failed for no-such-host.invalid"), std::string::npos);
    }
  });
}

TEST(InetUtils, PrefixAndNetmaskConversions) {
  struct {
    unsigned int prefix, mask;
  } const table[] = {{0, 0}, {8, 0xFF000000u}, {24, 0xFFFFFF00u}, {31, 0xFFFFFFFEu}, {32, 0xFFFFFFFFu}};
  for (auto const& t : table) {
    EXPECT_EQ(DtInetUtils::prefixLenToIpv4Netmask(t.prefix), t.mask);
    EXPECT_EQ(DtInetUtils::netmaskToPrefixLen(t.mask), t.prefix);
  }
  // 33 is more bits than an IPv4 mask has, and the result is 0, the same as for a prefix of 0.
  EXPECT_EQ(DtInetUtils::prefixLenToIpv4Netmask(33), 0u);
  // Only the leading ones count. The run stops after 16 bits, so the 8 ones at the bottom are
  // ignored.
  EXPECT_EQ(DtInetUtils::netmaskToPrefixLen(0xFFFF00FFu), 16u);
  EXPECT_EQ(DtInetUtils::convertStringToPrefixLen("/24"), 24u);
  EXPECT_EQ(DtInetUtils::convertStringToPrefixLen("24"), 24u);
  EXPECT_EQ(DtInetUtils::convertStringToPrefixLen("128"), 128u);
  // Lengths up to 128 are accepted because IPv6 uses them; anything larger gives 0.
  EXPECT_EQ(DtInetUtils::convertStringToPrefixLen("129"), 0u);
  EXPECT_EQ(DtInetUtils::convertStringToPrefixLen("/255.255.0.0"), 16u);
  EXPECT_EQ(DtInetUtils::convertStringToPrefixLen("255.255.x.0"), 0u);
  EXPECT_EQ(DtInetUtils::convertStringToNetmask("/24"), 0xFFFFFF00u);
  // A netmask is IPv4 only, so the limit here is 32, although the prefix conversion would accept
  // 33.
  EXPECT_EQ(DtInetUtils::convertStringToNetmask("33"), 0u);
  EXPECT_EQ(DtInetUtils::convertStringToNetmask("255.255.255.0"), 0xFFFFFF00u);
}

TEST(InetUtils, RemoveZoneIndex) {
  struct {
    char const* in;
    char const* out;
  } const table[] = {
      {"[fe80::1%eth0]:80", "fe80::1"}, {"[::1]:80", "::1"}, {"10.1.2.3:80", "10.1.2.3:80"}, {"fe80::1%lo", "fe80::1"}};
  for (auto const& t : table) {
    // The function takes a writable buffer, so each row gets its own copy, including the
    // terminating zero.
    std::vector<char> buf(t.in, t.in + std::strlen(t.in) + 1);
    EXPECT_STREQ(DtInetUtils::removeZoneIndex(buf.data()), t.out);
  }
}
