// The dorazad's heartbeat settings and a member whose RID names only the dorazad and its port, through the real
// dorazad, its hubrelay and standard-API federates in processes of their own inside a private network namespace.
// A member that takes the federation's parameters (RTI_ridConsistencyChecking 1) sends the heartbeats the dorazad
// waits for and stays; one that does not is removed, told that its heartbeat settings differ from the dorazad's
// and which settings to match, not that it stopped evoking.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"

namespace {

// Joins with the few settings, evokes callbacks all the time for the seconds, then resigns: 0 when it stayed a
// member, 1 when it was removed (the removal's text on standard error).
int evokingMember(std::wstring const& settings, std::wstring const& federation, double seconds) {
  rti1516e::NullFederateAmbassador ambassador;
  auto rti = daztest::connectedWith(ambassador, settings);
  daztest::createIfMissing(*rti, federation, daztest::theVehicles);
  rti->joinFederationExecution(L"member", federation);
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  try {
    while (std::chrono::steady_clock::now() < end) rti->evokeMultipleCallbacks(0.01, 0.02);
  } catch (rti1516e::Exception const& e) {
    std::fprintf(stderr, "removed: %ls\n", e.what().c_str());
    return 1;
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  try {
    rti->destroyFederationExecution(federation);
  } catch (rti1516e::Exception const&) {
  }
  rti->disconnect();
  return 0;
}

}  // namespace

TEST(HeartbeatSettingsFederation, AMemberThatTakesTheFederationsSettingsStaysAndOneThatDoesNotIsToldWhatToMatch) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("heartbeat-settings");
    // Heartbeats on at the dorazad, as the README's dorazad has them; a time-out long enough for a loaded machine.
    daztest::Network net;
    net.federateTimeout = "4.0";
    // Verbose, for the dorazad's line on the member's RID test request.
    net.extra = "(setqb RTI_notifyLevel 3)\n";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.startedWithin(60.0)) << dorazad.log();
    // What the README asks of a member, and no heartbeat setting of its own.
    std::string const few = "(setqb RTI_useDorAzad 1)(setqb RTI_tcpForwarderAddr \"127.0.0.1\")(setqb RTI_tcpPort " +
                            std::to_string(net.port) + ")(setqb RTI_mcastDiscoveryEnabled 0)";
    struct Case {
      char const* what;
      std::string settings;
      int stays;
    } const cases[] = {
        {"taking the federation's parameters", few + "(setqb RTI_ridConsistencyChecking 1)", 0},
        {"on its own settings", few, 1},
    };
    int n = 0;
    for (Case const& c : cases) {
      SCOPED_TRACE(c.what);
      std::wstring const settings(c.settings.begin(), c.settings.end());
      std::wstring const federation = L"Beats" + std::to_wstring(n++);
      // Long past the dorazad's limit for a member that never sends a heartbeat (about two time-outs).
      auto const member = QorTest::runInChild([&] { return evokingMember(settings, federation, 14.0); }, 60);
      EXPECT_TRUE(member.exited) << member.output;
      EXPECT_EQ(member.exitCode, c.stays) << member.output << "\n" << dorazad.log();
      if (c.stays == 0) {
        EXPECT_NE(dorazad.log().find("DtDorAzad::ridRequestCb: A Rid Test Request...\n"), std::string::npos)
            << dorazad.log();
        continue;
      }
      EXPECT_NE(member.output.find("RTI_enableFederateHeartbeat 0"), std::string::npos) << member.output;
      EXPECT_NE(member.output.find("RTI_ridConsistencyChecking 1"), std::string::npos) << member.output;
      EXPECT_EQ(member.output.find("did not evoke callbacks"), std::string::npos) << member.output;
    }
  });
}
