// The federate's MOM regions are made only when data distribution management is on and the FOM defines the MOM
// dimensions HLAfederate and HLAserviceGroup; the standard MIM does not, so a federate of it has none and its MOM
// still works, with DDM on or off. A FOM module that adds the two dimensions as the MIM specifies them, or a MIM
// that has them, gives every federate one region over HLAfederate [h, h+1) and one per service group g over
// HLAfederate [h, h+1) and HLAserviceGroup [g, g+1). A real federate of the standard API through a real dorazad
// and hubrelay, in a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "connectMgr.h"
#include "ddmMgr.h"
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

// Where the two MOM dimensions come from.
enum class Source { Module, Mim };

class MomManagerRegionsMade : public ::testing::TestWithParam<Source> {};

TEST_P(MomManagerRegionsMade, AreOneFederateRegionAndOnePerServiceGroupWhenTheFomHasTheMomDimensions) {
  Source const source = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-regions-made");
    std::string const zones = QOR_TEST_DATA_DIR "/regions.xml";
    std::string const dimensions = QOR_TEST_DATA_DIR "/momDimensions.xml";
    std::string const mim = QOR_TEST_DATA_DIR "/momMimWithDimensions.xml";
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    rti1516e::NullFederateAmbassador federate;
    auto rti = daztest::connected(federate, true, "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_dataDistMgmt 1)\n");
    std::wstring const zonesPath(zones.begin(), zones.end());
    std::vector<std::wstring> modules{zonesPath};
    if (source == Source::Module) {
      modules.push_back(std::wstring(dimensions.begin(), dimensions.end()));
      rti->createFederationExecution(L"Zones", modules);
    } else {
      rti->createFederationExecutionWithMIM(L"Zones", modules, std::wstring(mim.begin(), mim.end()));
    }
    rti1516e::FederateHandle const me = rti->joinFederationExecution(L"a", L"Zones", L"Zones", modules);
    DtFederateMgr* engine = dynamic_cast<DtRTIambassador&>(*rti).getImplementation()->fedMgr();
    DtMomMgr* mom = engine->momMgr();
    ASSERT_NE(nullptr, mom);
    ASSERT_TRUE(mom->isPostJoined());
    auto const federateDim = rti->getDimensionHandle(L"HLAfederate");
    auto const groupDim = rti->getDimensionHandle(L"HLAserviceGroup");
    std::uint64_t const h = engine->connectMgr()->fedHandle();
    EXPECT_EQ(h, daztest::handleValue(me) & 0xFFFF);
    DtDataDistMgr* ddm = engine->ddmMgr();
    ASSERT_NE(nullptr, ddm);
    auto const bounds = [&](std::set<rti1516e::RegionHandle> const& set, rti1516e::DimensionHandle d) {
      DtDimBounds const b =
          ddm->getRangeBounds(static_cast<unsigned long>(rti1516e::makeRegionHandleImpl(*set.begin())), 0,
                              static_cast<unsigned long>(rti1516e::makeDimensionHandleImpl(d)));
      return std::make_pair(b.getLowerBound(), b.getUpperBound());
    };
    std::set<rti1516e::RegionHandle> all;
    ASSERT_EQ(1u, mom->federateRegion().size());
    all.insert(*mom->federateRegion().begin());
    EXPECT_EQ(std::make_pair(h, h + 1), bounds(mom->federateRegion(), federateDim));
    for (int g = 0; g < 7; ++g) {
      SCOPED_TRACE(g);
      std::set<rti1516e::RegionHandle> const& group = mom->federateServiceRegion(g);
      ASSERT_EQ(1u, group.size());
      all.insert(*group.begin());
      EXPECT_EQ(std::make_pair(h, h + 1), bounds(group, federateDim));
      std::uint64_t const gu = static_cast<std::uint64_t>(g);
      EXPECT_EQ(std::make_pair(gu, gu + 1), bounds(group, groupDim));
    }
    EXPECT_EQ(8u, all.size()) << "eight regions of their own";
    EXPECT_TRUE(mom->federateServiceRegion(7).empty()) << "no group 7";
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Zones");
    rti->disconnect();
    dorazad.stop();
  });
}

INSTANTIATE_TEST_SUITE_P(Sources, MomManagerRegionsMade, ::testing::Values(Source::Module, Source::Mim),
                         [](::testing::TestParamInfo<Source> const& info) {
                           return std::string(info.param == Source::Module ? "FromAFomModule" : "FromTheMim");
                         });

INSTANTIATE_TEST_SUITE_P(Settings, MomManagerRegions, ::testing::Values(true, false),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return std::string(info.param ? "DdmOn" : "DdmOff");
                         });

}  // namespace
