// A host without multicast (lo up, no multicast route or interface): the federate's join through the dorazad cannot
// make its best-effort connection. The join fails with an exception the federate handles (naming the reason and the
// fix), the process goes on, and the dorazad holds no place for it: the federate destroys the federation it created.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <string>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

// Takes multicast from the namespace: its IPv4 route, and lo's multicast flag; empty when done, else why not.
std::string removeMulticastRoute() {
  int const s = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return std::strerror(errno);
  rtentry route{};
  auto* dst = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
  dst->sin_family = AF_INET;
  dst->sin_addr.s_addr = htonl(0xE0000000u);
  auto* mask = reinterpret_cast<sockaddr_in*>(&route.rt_genmask);
  mask->sin_family = AF_INET;
  mask->sin_addr.s_addr = htonl(0xF0000000u);
  route.rt_flags = RTF_UP;
  char dev[] = "lo";
  route.rt_dev = dev;
  std::string why = ::ioctl(s, SIOCDELRT, &route) == 0 ? "" : std::strerror(errno);
  // lo stays up, but no longer multicast: no interface is left to join a group on.
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  if (why.empty() && ::ioctl(s, SIOCGIFFLAGS, &request) != 0) why = std::strerror(errno);
  request.ifr_flags &= ~IFF_MULTICAST;
  if (why.empty() && ::ioctl(s, SIOCSIFFLAGS, &request) != 0) why = std::strerror(errno);
  ::close(s);
  return why;
}

enum : long long {
  theJoinRefused = 1,
  theReasonGiven = 2,
  theFixGiven = 4,
  theDestroyed = 8,
};

TEST(NoMulticastRoute, JoinFailsWithAnExceptionAndLeavesNoPlaceBehind) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("no-multicast-route");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ASSERT_EQ("", removeMulticastRoute());
    ChildFederate federate([](ChildFederate& self) {
      rti1516e::NullFederateAmbassador ambassador;
      auto rti = daztest::connected(ambassador);
      rti->createFederationExecution(L"Unrouted", daztest::theVehicles);
      long long flags = 0;
      try {
        rti->joinFederationExecution(L"alone", L"Driver", L"Unrouted");
      } catch (rti1516e::Exception const& e) {
        std::wstring const text = e.what();
        flags |= theJoinRefused;
        // The join's own sentence, spacing and spelling as they have always been, then why.
        if (std::regex_search(text, std::wregex(L"Could not create Best Effort connection to address 239\\.17\\.0\\.9, "
                                                L"port \\( [0-9]+ \\)\\. [^ ]")))
          flags |= theReasonGiven;
        if (text.find(L"route") != std::wstring::npos &&
            text.find(L"RTI_udpNetworkInterfaceAddr") != std::wstring::npos)
          flags |= theFixGiven;
        std::fprintf(stderr, "join refused: %ls\n", text.c_str());
      }
      try {
        rti->destroyFederationExecution(L"Unrouted");
        flags |= theDestroyed;
      } catch (rti1516e::Exception const& e) {
        std::fprintf(stderr, "destroy: %ls\n", e.what().c_str());
      }
      rti->disconnect();
      self.report(flags);
      return 0;
    });
    long long flags = 0;
    ASSERT_TRUE(federate.read(flags, 60000)) << "the federate did not report\n" << dorazad.stop();
    EXPECT_EQ(0, federate.finish(30.0)) << "the federate did not end well";
    EXPECT_TRUE(flags & theJoinRefused) << "the join did not fail";
    EXPECT_TRUE(flags & theReasonGiven) << "the failure does not say what failed";
    EXPECT_TRUE(flags & theFixGiven) << "the failure does not say how to mend it";
    EXPECT_TRUE(flags & theDestroyed) << "the dorazad kept the federate's place\n" << dorazad.stop();
  });
}

// Without the dorazad the best-effort connection is made at connect: the connect fails with ConnectionFailed, its
// text the connection's own sentence, then why and what to change.
TEST(NoMulticastRoute, ConnectWithoutTheDorazadFailsNamingTheConnection) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ASSERT_EQ("", removeMulticastRoute());
    rti1516e::NullFederateAmbassador ambassador;
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    try {
      rti->connect(ambassador, rti1516e::HLA_EVOKED, QorTest::steps::withoutDorazad(L"239.17.0.43", 27443));
      ADD_FAILURE() << "connected without a multicast route";
      rti->disconnect();
    } catch (rti1516e::ConnectionFailed const& e) {
      std::wstring const text = e.what();
      EXPECT_TRUE(std::regex_search(
          text, std::wregex(
                    L"Could not create Best Effort connection to address 239\\.17\\.0\\.43, port \\(27443\\)\\. [^ ]")))
          << std::string(text.begin(), text.end());
      EXPECT_NE(std::wstring::npos, text.find(L"RTI_udpNetworkInterfaceAddr")) << std::string(text.begin(), text.end());
    }
  });
}

}  // namespace
