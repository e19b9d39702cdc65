#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

using QORRti::DtInetAddr;
using QORRti::DtString;

TEST(HostInterfaces, LocalAddressesAndNames) {
  EXPECT_TRUE(DtIsIpOfLocalInterface(DtInetAddr("127.0.0.1"), false));
  EXPECT_TRUE(DtIsIpOfLocalInterface(DtInetAddr("::1"), false));
  EXPECT_TRUE(DtIsIpOfLocalInterface(DtInetAddr("0.0.0.0"), true));
  std::vector<DtInetAddr> addresses;
  EXPECT_EQ(DtEnumerateInterfaces(addresses, false), 0);
  for (DtInetAddr const& a : addresses) EXPECT_TRUE(DtIsIpOfLocalInterface(a, false)) << a.toDtString(false);
  DtString kept("given");
  DtGetLocalHostName(kept);
  EXPECT_STREQ(kept.c_str(), "given");
  DtString filled;
  DtGetLocalHostName(filled);
  EXPECT_STREQ(filled.c_str(), DtGetLocalHostName().c_str());
  EXPECT_STREQ(DtPerformDNSLookup(DtInetAddr("0.0.0.0")).c_str(), "");
  EXPECT_STREQ(DtPerformDNSLookup(DtInetAddr("::1")).c_str(), "");
  EXPECT_EQ(DtDefaultInterfaceAddr().family(), 4);
}

TEST(HostInterfaces, AddressAndPortText) {
  EXPECT_STREQ(addrAndPortToString({DtInetAddr("10.0.0.5"), 4000}).c_str(), "10.0.0.5:4000");
  EXPECT_STREQ(addrAndPortToString({DtInetAddr("ff12::1"), 7}).c_str(), "ff12::1:7");
}
