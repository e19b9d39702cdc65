#include <QOR/rtisupport/hostNameAddress.h>
#include <gtest/gtest.h>
#include <privateNetns.h>
#include <unistd.h>

#include <set>

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

std::string hostName() {
  char buf[256] = {};
  ::gethostname(buf, sizeof buf - 1);
  return buf;
}

TEST(HostNameAddress, DottedTextNeedsFourPartsOfAtMost255) {
  DtHostNameAddress probe(DtString(""));
  struct Case {
    char const* text;
    bool valid;
  } cases[] = {{"10.1.2.3", true},   {"1.2.3", false},   {"1.2.3.4.5", false}, {"100.100.100.1000", false},
               {"256.1.1.1", false}, {".1.2.33", false}, {"1..2.333", false},  {"a.b.c.d", false},
               {"127.0.0.1", true},  {"0.0.0.0", false}};
  for (auto const& c : cases) {
    DtInetAddr a = probe.dottedStringToAddress(c.text, QORRti::DtInetUtils::DtInetAddrIPv4);
    EXPECT_EQ(!a.isAnyAddr(), c.valid) << c.text;
  }
}

TEST(HostNameAddress, LocalAndForeignDottedAddresses) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // Inside the namespace only 127.0.0.1 is ours.
    DtHostNameAddress foreign(DtString("10.1.2.3"));
    EXPECT_STREQ(foreign.ip().toDtString(false).c_str(), "10.1.2.3");
    EXPECT_TRUE(foreign.hostName().isEmpty());
    EXPECT_FALSE(foreign.isLocal());
    DtHostNameAddress local(DtString("127.0.0.1"));
    EXPECT_TRUE(local.isLocal());
    EXPECT_STREQ(local.hostName().c_str(), hostName().c_str());
    DtHostNameAddress setLater(DtString("10.9.9.9"));
    setLater.setIp(DtInetAddr("127.0.0.1", nullptr));
    EXPECT_TRUE(setLater.isLocal());
    EXPECT_TRUE(setLater.hostName().isEmpty());
  });
}

TEST(HostNameAddress, UnresolvedNamesCompareByLowerCaseName) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // No resolver is reachable in the namespace: names stay unresolved.
    DtHostNameAddress a(DtString("Alpha.invalid")), b(DtString("alpha.invalid")), c(DtString("beta.invalid"));
    EXPECT_TRUE(a.isAnyAddress());
    EXPECT_STREQ(a.hostName().c_str(), "Alpha.invalid");
    EXPECT_STREQ(a.compareHostName().c_str(), "alpha.invalid");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a < c);
    EXPECT_FALSE(c < a);
  });
}

TEST(HostNameAddress, KnownAddressesOrderByAddressWhateverTheirNames) {
  DtHostNameAddress low(DtString("zeta"), DtInetAddr("10.0.0.1", nullptr), true);
  DtHostNameAddress high(DtString("alpha"), DtInetAddr("10.0.0.2", nullptr), true);
  EXPECT_TRUE(low < high);
  EXPECT_FALSE(high < low);
  EXPECT_TRUE(low != high);
  EXPECT_TRUE(low.compareHostName().isEmpty()) << "no-lookup construction keeps the comparison name empty";
  DtHostNameAddress same(DtString("other"), DtInetAddr("10.0.0.1", nullptr), true);
  EXPECT_TRUE(low == same);
  std::set<DtHostNameAddress> hosts{high, low, same};
  EXPECT_EQ(hosts.size(), 2u);

  DtHostNameAddress loop(DtString("x"), DtInetAddr("127.0.0.1", nullptr), true);
  EXPECT_STREQ(loop.hostName().c_str(), hostName().c_str());
  EXPECT_TRUE(loop.compareHostName().isEmpty());
  loop.setHostName("Named", true);
  EXPECT_STREQ(loop.compareHostName().c_str(), "named");
  DtHostNameAddress copy(loop);
  EXPECT_TRUE(copy == loop);
  EXPECT_STREQ(copy.hostName().c_str(), "Named");
}

TEST(HostNameAddress, LocalhostWordGivesLoopbackAndTheLocalName) {
  DtHostNameAddress h(DtString("localhost"));
  EXPECT_TRUE(h.ip().isLoopback());
  EXPECT_STREQ(h.hostName().c_str(), hostName().c_str());
  EXPECT_TRUE(h.isLocal());
}

}  // namespace
