/*
 * Checks the DtInetUtils functions that work on address text alone. The parsers split a text into
 * address, suffix and a number for the kind of suffix, while the classifiers answer yes or no for
 * the whole text. Splitting is more lenient than classifying: a suffix that is out of range is
 * still split off, but the text then belongs to no family.
 */
#include <QOR/qzutil/qzInetUtils.h>
#include <gtest/gtest.h>

#include <string>

using namespace QORRti;

namespace {

struct ParseCase {
  char const* text;
  int family;  // parseNetResLoc's answer
  std::string addr;
  std::string suffix;
  // In the rows below 0 means no suffix, 1 a port, 2 a dotted mask and 3 a prefix length.
  int kind;
  // Differs from family when the suffix is out of range: ports 0 and 70000 or an IPv4 prefix of 33
  // give 0 here.
  int stringFamily;  // addrStringFamily's answer
};

}  // namespace

TEST(InetAddrText, SplitsAddressAndSuffix) {
  // An IPv6 port needs brackets, since in "::1:80" the last group is simply part of the address. A
  // host name gives family 0 but is still split from its port.
  ParseCase const cases[] = {
      {"10.1.2.3", 4, "10.1.2.3", "", 0, 4},
      {"10.1.2.3:8080", 4, "10.1.2.3", "8080", 1, 4},
      {"10.1.2.3:65535", 4, "10.1.2.3", "65535", 1, 4},
      {"10.1.2.3:0", 4, "10.1.2.3", "0", 1, 0},
      {"10.1.2.3:70000", 4, "10.1.2.3", "70000", 1, 0},
      {"10.1.2.3/24", 4, "10.1.2.3", "24", 3, 4},
      {"10.1.2.3/32", 4, "10.1.2.3", "32", 3, 4},
      {"10.1.2.3/33", 4, "10.1.2.3", "33", 3, 0},
      {"10.1.2.3/255.255.255.0", 4, "10.1.2.3", "255.255.255.0", 2, 4},
      {"host 10.1.2.3", 4, "10.1.2.3", "", 0, 4},
      {"[fe80::1%eth0]:8080", 6, "fe80::1%eth0", "8080", 1, 6},
      {"fe80::1/64", 6, "fe80::1", "64", 3, 6},
      {"fe80::1/128", 6, "fe80::1", "128", 3, 6},
      {"fe80::1/129", 6, "fe80::1", "129", 3, 0},
      {"::1:80", 6, "::1:80", "", 0, 6},
      {"::ffff:10.1.2.3", 6, "::ffff:10.1.2.3", "", 0, 6},
      {"myhost:8080", 0, "myhost", "8080", 1, 0},
      {"myhost", 0, "myhost", "", 0, 0},
  };
  for (ParseCase const& c : cases) {
    SCOPED_TRACE(c.text);
    DtString addr, suffix;
    // Starting from -1 shows that the parser writes the kind even when there is no suffix.
    int kind = -1;
    EXPECT_EQ(DtInetUtils::parseNetResLoc(c.text, addr, suffix, kind), c.family);
    EXPECT_EQ(std::string(addr.c_str()), c.addr);
    EXPECT_EQ(kind, c.kind);
    // Without a suffix only the kind is checked, so nothing is promised about the suffix text.
    if (c.kind != 0) {
      EXPECT_EQ(std::string(suffix.c_str()), c.suffix);
    }
    EXPECT_EQ(DtInetUtils::addrStringFamily(c.text), c.stringFamily);
  }
}

TEST(InetAddrText, RejectedForms) {
  struct {
    char const* text;
    bool v4, v6;
  } const cases[] = {
      {"10.1.2.3/24:80", false, false},   // a port and a prefix together
      {"[fe80::1]:80/64", false, false},  // a prefix on a bracketed address with a port
      {"10.1.2.3 ", false, false},        // a trailing blank leaves no address
      {"::ffff:10.1.2.3", false, true},   // a ':' before the first '.'
      {"10.1.2", false, false},          {"not an address", false, false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    DtString addr, suffix;
    int kind = 0;
    EXPECT_EQ(DtInetUtils::parseIpv4NetResLoc(c.text, addr, suffix, kind), c.v4);
    EXPECT_EQ(DtInetUtils::parseIpv6NetResLoc(c.text, addr, suffix, kind), c.v6);
  }
  DtString addr, suffix;
  int kind = -1;
  // A colon with no port after it is accepted and reported as having no suffix.
  EXPECT_TRUE(DtInetUtils::parseIpv6NetResLoc("[fe80::1]:", addr, suffix, kind));
  EXPECT_EQ(kind, 0);
  // With nothing before the colon there is no host to split off, so the whole text comes back as
  // the address.
  EXPECT_EQ(DtInetUtils::parseNetResLoc(":8080", addr, suffix, kind), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(std::string(addr.c_str()), ":8080");
}

TEST(InetAddrText, Classifiers) {
  struct {
    char const* text;
    bool loopback, linkLocal, multicast, v4, v6;
  } const cases[] = {
      {"127.0.0.1", true, false, false, true, false},   {"127.0.0.1:80", true, false, false, true, false},
      {"127.0.0.2", false, false, false, true, false},  {"::1", true, false, false, false, true},
      {"169.254.3.4", false, true, false, true, false}, {"fe80::1%lo", false, true, false, false, true},
      {"febf::1", false, true, false, false, true},     {"fec0::1", false, false, false, false, true},
      {"224.0.0.1", false, false, true, true, false},   {"239.255.255.255:5000", false, false, true, true, false},
      {"ff05::1", false, false, true, false, true},     {"localhost", false, false, false, false, false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DtInetUtils::isLoopbackAddrString(c.text), c.loopback);
    EXPECT_EQ(DtInetUtils::isLinkLocalAddrString(c.text), c.linkLocal);
    EXPECT_EQ(DtInetUtils::isMulticastAddrString(c.text), c.multicast);
    EXPECT_EQ(DtInetUtils::isIpv4AddrString(c.text), c.v4);
    EXPECT_EQ(DtInetUtils::isIpv6AddrString(c.text), c.v6);
    EXPECT_FALSE(DtInetUtils::isLocalhostAddrString(c.text));
  }
}
