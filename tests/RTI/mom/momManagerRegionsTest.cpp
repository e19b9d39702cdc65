// The federate's MOM regions are made only when data distribution management is on and the FOM defines the MOM
// dimensions HLAfederate and HLAserviceGroup; the standard MIM does not, so a federate of it has none and its MOM
// still works, with DDM on or off. A real federate
// of the standard API through a real dorazad and hubrelay (data distribution management needs the dorazad), in a
// private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "federateSteps.h"
#include "momManager.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

class MomManagerRegions : public ::testing::TestWithParam<bool> {};

TEST_P(MomManagerRegions, AreNoneWithoutTheMomDimensionsWhateverDataDistributionManagementSays) {
  bool const ddm = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-regions");
    std::string const module = QOR_TEST_DATA_DIR "/regions.xml";
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    rti1516e::NullFederateAmbassador federate;
    auto rti = daztest::connected(
        federate, true,
        std::string("(setqb RTI_momServiceAvailable 1)\n(setqb RTI_dataDistMgmt ") + (ddm ? "1" : "0") + ")\n");
    std::wstring const modulePath(module.begin(), module.end());
    rti->createFederationExecution(L"Zones", modulePath);
    rti->joinFederationExecution(L"a", L"Zones", L"Zones", {modulePath});
    DtMomMgr* mom = dynamic_cast<DtRTIambassador&>(*rti).getImplementation()->fedMgr()->momMgr();
    ASSERT_NE(nullptr, mom);
    ASSERT_TRUE(mom->isPostJoined());
    // The standard MIM defines no MOM dimensions: MOM interactions go without regions.
    EXPECT_TRUE(mom->federateRegion().empty());
    for (int g = 0; g < 7; ++g) EXPECT_TRUE(mom->federateServiceRegion(g).empty()) << g;
    EXPECT_TRUE(mom->federateServiceRegion(7).empty()) << "no group 7";
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Zones");
    rti->disconnect();
    dorazad.stop();
  });
}

INSTANTIATE_TEST_SUITE_P(Settings, MomManagerRegions, ::testing::Values(true, false),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return std::string(info.param ? "DdmOn" : "DdmOff");
                         });

}  // namespace
