// One federation of a federate written to the 1516-2000 API (this process) and one written to the 1516-2010 API
// (the program rti1516_partner2010), without the dorazad and through a real dorazad and its hubrelay, each in a
// private network namespace: each discovers the other's object and reflects its updates, each receives the
// other's interactions, byte for byte; through the dorazad both advance in lock-step, regulating and
// constrained, each time-stamped update reaching the other before the grant of its time.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "partner2010Run.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

std::wstring const theFederation = L"Mixed2000";

class Mixed1516 : public testing::TestWithParam<bool> {};

TEST_P(Mixed1516, FederatesOfBothGenerationsExchangeObjectsInteractionsAndTime) {
  bool const dorazad = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net;
    std::wstring const settings =
        dorazad ? daztest::federateSettings(true, std::string(), net) + L" (setqb RTI_timeMgmt 1)"
                : withoutDorazad(L"239.17.0.45", 27445);
    std::unique_ptr<daztest::DorazadRun> executive;
    if (dorazad) {
      executive = std::make_unique<daztest::DorazadRun>(dir, true, net);
      ASSERT_TRUE(executive->forwarderStarted()) << executive->log();
      ASSERT_TRUE(executive->ready()) << executive->log();
    }
    Recorder federate;
    auto rti = ambassador(settings, 20);
    // Through the dorazad the FDD reaches the partner from it; without, each reads its own copy.
    if (dorazad)
      rti->createFederationExecution(theFederation, theVehicles, L"HLAfloat64Time");
    else
      createIfMissing(*rti, theFederation);
    rti->joinFederationExecution(L"Member2000", theFederation, federate);
    exchangeWithPartner(*rti, federate, settings, theFederation, dorazad);
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, theFederation);
  });
}

auto const thePathName = [](testing::TestParamInfo<bool> const& info) {
  return std::string(info.param ? "ThroughTheDorazad" : "WithoutTheDorazad");
};
INSTANTIATE_TEST_SUITE_P(Paths, Mixed1516, testing::Values(false, true), thePathName);

}  // namespace
