// The federate's MOM regions are made only when data distribution management is on and the FOM defines the MOM
// dimensions HLAfederate and HLAserviceGroup; the standard MIM does not, so a federate of it has none and its MOM
// still works, with DDM on or off. A FOM module that adds the two dimensions as the MIM specifies them, or a MIM
// that has them, gives every federate one region over HLAfederate [h, h+1) and one per service group g over
// HLAfederate [h, h+1) and HLAserviceGroup [g, g+1); its reports go in its region, so that a managing federate
// may listen to one federate alone. Real federates of the standard API (the watched ones in processes of their
// own) through a real dorazad and hubrelay (data distribution needs the dorazad), in a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <functional>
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
#include "momNetParam.h"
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
    DtMomMgr* mom = dynamic_cast<DtRTIambassador&>(*rti).getImplementation()->nakedFedMgr()->momMgr();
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
    DtFederateMgr* engine = dynamic_cast<DtRTIambassador&>(*rti).getImplementation()->nakedFedMgr();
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

namespace {

std::wstring const theDimensionsMim = L"" QOR_TEST_DATA_DIR "/momMimWithDimensions.xml";

std::unique_ptr<rti1516e::RTIambassador> connectWithRegions(rti1516e::FederateAmbassador& federate) {
  return daztest::connected(federate, true,
                            "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_dataDistMgmt 1)\n"
                            "(setqb RTI_addressDelay 0.2)\n(setqb RTI_momFederateUpdateInterval 0)\n");
}

rti1516e::FederateHandle joinLanes(rti1516e::RTIambassador& rti, std::wstring const& name) {
  try {
    rti.createFederationExecutionWithMIM(L"Lanes", {daztest::theVehicles}, theDimensionsMim);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  return rti.joinFederationExecution(name, L"Driver", L"Lanes", {daztest::theVehicles});
}

// A watched federate: joins on 'j', reports its number and stays, evoking, until 'q'.
std::function<int(daztest::ChildFederate&)> watchedInLanes(std::wstring const& name) {
  return [name](daztest::ChildFederate& self) {
    rti1516e::NullFederateAmbassador federate;
    if (self.awaitWord() != 'j') return 2;
    auto rti = connectWithRegions(federate);
    self.report(static_cast<long long>(daztest::handleValue(joinLanes(*rti, name)) & 0xFFFF));
    if (self.evokeUntilWord(*rti, 50.0) != 'q') return 3;
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return 0;
  };
}

// The reports a managing federate receives: class and the bytes of their HLAfederate parameter.
class RegionManager : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle c, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    auto const found = values.find(federate);
    std::string bytes;
    if (found != values.end()) bytes.assign(static_cast<char const*>(found->second.data()), found->second.size());
    reports.push_back({c, bytes});
  }
  std::size_t count(rti1516e::InteractionClassHandle c, std::string const& from) const {
    std::size_t n = 0;
    for (auto const& r : reports) n += r.first == c && r.second == from ? 1 : 0;
    return n;
  }
  rti1516e::ParameterHandle federate;
  std::vector<std::pair<rti1516e::InteractionClassHandle, std::string>> reports;
};

std::string bytesOf(DtMomNetParameter const& value) {
  return std::string(value.bytes(), static_cast<std::size_t>(value.length()));
}

rti1516e::VariableLengthData valueOf(DtMomNetParameter const& value) {
  return rti1516e::VariableLengthData(value.bytes(), static_cast<std::size_t>(value.length()));
}

// The MOM sends a federate's reports in that federate's region: a managing federate that subscribes with a region
// over HLAfederate [a, a+1) hears federate a's reports and not those of b, which a subscription without regions
// hears from both.
TEST(MomManagerRegionsFederation, AManagerSubscribingWithARegionHearsTheReportsOfTheFederateItCovers) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-regions-federation");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    daztest::ChildFederate a(watchedInLanes(L"a"));
    daztest::ChildFederate b(watchedInLanes(L"b"));
    long long aNumber = 0, bNumber = 0;
    a.say('j');
    ASSERT_TRUE(a.read(aNumber, 30000)) << "a did not join";
    b.say('j');
    ASSERT_TRUE(b.read(bNumber, 30000)) << "b did not join";

    RegionManager manager;
    auto rti = connectWithRegions(manager);
    joinLanes(*rti, L"manager");
    auto const request = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLArequest.HLArequestPublications");
    auto const objects =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassPublication");
    auto const interactions =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportInteractionPublication");
    manager.federate = rti->getParameterHandle(interactions, L"HLAfederate");
    ASSERT_EQ(manager.federate, rti->getParameterHandle(objects, L"HLAfederate"));
    auto const federateDim = rti->getDimensionHandle(L"HLAfederate");
    rti1516e::RegionHandle const onlyA = rti->createRegion({federateDim});
    rti->setRangeBounds(
        onlyA, federateDim,
        rti1516e::RangeBounds(static_cast<unsigned long long>(aNumber), static_cast<unsigned long long>(aNumber) + 1));
    rti->commitRegionModifications({onlyA});
    rti->subscribeInteractionClassWithRegions(interactions, {onlyA});
    rti->subscribeInteractionClass(objects);
    rti->publishInteractionClass(request);
    QorTest::steps::evokeFor(*rti, 1.0);

    std::string const aBytes = bytesOf(DtMomNetHandleParameter(static_cast<unsigned long>(aNumber)));
    std::string const bBytes = bytesOf(DtMomNetHandleParameter(static_cast<unsigned long>(bNumber)));
    for (long long number : {aNumber, bNumber})
      rti->sendInteraction(request,
                           {{rti->getParameterHandle(request, L"HLAfederate"),
                             valueOf(DtMomNetHandleParameter(static_cast<unsigned long>(number)))}},
                           QorTest::steps::data(""));
    // Both answered: their object class reports reach a subscription without regions.
    ASSERT_TRUE(QorTest::steps::evokeUntil(
        *rti, [&] { return manager.count(objects, aBytes) >= 1 && manager.count(objects, bBytes) >= 1; }, 20.0))
        << manager.reports.size();
    ASSERT_TRUE(QorTest::steps::evokeUntil(
        *rti, [&] { return manager.count(interactions, aBytes) >= 1; }, 20.0))
        << "a's report in a's region";
    QorTest::steps::evokeFor(*rti, 1.0);
    EXPECT_EQ(1u, manager.count(interactions, aBytes));
    EXPECT_EQ(0u, manager.count(interactions, bBytes)) << "b's report lies outside the subscribed region";

    for (daztest::ChildFederate* f : {&a, &b}) {
      f->say('q');
      EXPECT_EQ(0, f->finish());
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Lanes");
    rti->disconnect();
    dorazad.stop();
  });
}

}  // namespace
