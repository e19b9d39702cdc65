#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "privateNetns.h"
#include "runInChild.h"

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

// A host whose only interface is a loopback that is down: no device can broadcast or multicast, so the default
// interface falls back to the loopback address and there is no hardware address to report.
TEST(HostInterfaces, WithoutUsableInterfacesTheLoopbackAndNoHardwareAddressAreAnswered) {
  QorTest::ChildResult child = QorTest::runInChild([] {
    std::string const why = QorTest::detail::enterNamespace();
    if (!why.empty()) {
      std::printf("skip: %s\n", why.c_str());
      return 77;
    }
    std::string const address = DtDefaultInterfaceAddr().toDtString(false).c_str();
    std::uint64_t const hardware = DtFirstHostMACAddr();
    bool const local = DtIsIpOfLocalInterface(DtInetAddr("127.0.0.1"), true) &&
                       DtIsIpOfLocalInterface(DtInetAddr("::1"), false) &&
                       DtIsIpOfLocalInterface(DtInetAddr("0.0.0.0"), false);
    std::printf("default %s hardware %llu local %d\n", address.c_str(), static_cast<unsigned long long>(hardware),
                local ? 1 : 0);
    return address == "127.0.0.1" && hardware == 0 && local ? 0 : 1;
  });
  if (child.exitCode == 77) GTEST_SKIP() << child.output;
  EXPECT_TRUE(child.exited) << child.output;
  EXPECT_EQ(0, child.exitCode) << child.output;
}

// The default interface is asked for at every join; whatever the answer is kept for, each change of the interfaces
// (one added, its address changed, one removed) is in the very next answer.
TEST(HostInterfaces, TheDefaultInterfaceFollowsEveryChangeOfTheInterfaces) {
  QorTest::ChildResult child = QorTest::runInChild([] {
    std::string const why = QorTest::detail::enterNamespace();
    if (!why.empty()) {
      std::printf("skip: %s\n", why.c_str());
      return 77;
    }
    auto const answer = [] { return std::string(DtDefaultInterfaceAddr().toDtString(false).c_str()); };
    struct Step {
      char const* command;  // null: no change before the question
      char const* expected;
    };
    Step const steps[] = {
        {nullptr, "127.0.0.1"},
        {nullptr, "127.0.0.1"},
        {"ip link add qorv0 type veth peer name qorv1 && ip addr add 10.9.8.7/24 dev qorv0", "10.9.8.7"},
        {nullptr, "10.9.8.7"},
        {"ip addr flush dev qorv0 && ip addr add 10.9.8.9/24 dev qorv0", "10.9.8.9"},
        {"ip addr flush dev qorv0 && ip addr add 10.9.7.1/24 dev qorv1", "10.9.7.1"},
        {"ip link del qorv0", "127.0.0.1"},
    };
    int failures = 0;
    for (Step const& step : steps) {
      if (step.command && std::system((std::string(step.command) + " 2>&1").c_str()) != 0) {
        std::printf("skip: '%s' failed\n", step.command);
        return 77;
      }
      std::string const got = answer();
      std::printf("%s -> %s (expected %s)\n", step.command ? step.command : "(no change)", got.c_str(), step.expected);
      if (got != step.expected) ++failures;
    }
    return failures == 0 ? 0 : 1;
  });
  if (child.exitCode == 77) GTEST_SKIP() << child.output;
  EXPECT_TRUE(child.exited) << child.output;
  EXPECT_EQ(0, child.exitCode) << child.output;
}
