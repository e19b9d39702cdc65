// An HLA 1.3 federate (this process) and three 1516-2000 federates (the program implicitddm_region2000) in one
// federation through a real dorazad in a private network namespace, with HLA 1.3 and 1516 interoperation on and
// no plug-in: the HLA 1.3 federate's region of the routing space Geo and the 1516-2000 regions of the same
// dimensions X and Y meet. Its region updates and shots reach the 1516-2000 federate without a region and the one
// whose region overlaps it, not the one whose region lies apart; and it reflects and receives those of the first
// two, not those of the third.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <RTI.hh>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "partnerProgram.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "GeoRegions13";
std::string const theGeo = QOR_IMPLICIT_DDM_DATA "/geoRegions13.fed";

std::string regionSettings(daztest::Network const& net, int model) {
  std::wstring const wide = daztest::federateSettings(
      false,
      "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_addressDelay 0.2)\n(setqb RTI_fomDataTransportTypeControl 2)\n"
      "(setqb RTI_minChannelAddr \"239.18.4.1\")\n(setqb RTI_maxChannelAddr \"239.18.4.9\")\n"
      "(setqb RTI_extend13and1516interop 1)\n(setqb RTI_enableFomBackwardsCompatibility 0)\n"
      "(setqb RTI_processingModel " +
          std::to_string(model) + ")\n",
      net);
  return std::string(wide.begin(), wide.end());
}

std::size_t tagged(Recorder const& federate, std::string const& tag) {
  std::size_t n = 0;
  for (auto const& line : federate.arrivals)
    if (line.compare(0, tag.size() + 1, tag + ":") == 0) ++n;
  return n;
}

// One 1516-2000 member: its tank's name, and its region's bounds in X and Y (none without).
struct Member {
  char const* name;
  char const* lower;
  char const* upper;
  bool reached;   // its region overlaps this federate's, or it has none
  bool reflects;  // it is expected to reflect this federate's region updates
};

class MixedRegions13 : public testing::TestWithParam<int> {};

void runFederation(int model) {
  QorTest::TempDir dir("mixedregions13");
  daztest::Network const net;
  std::string const settings = regionSettings(net, model);
  daztest::DorazadRun dorazad(dir, false, net);
  ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
  useSettings(dir, "geo13.rid", settings);
  Recorder federate;
  std::unique_ptr<RTI::RTIambassador> rti = joinedTo(theFederation, "Geo13", federate, theGeo);
  RTI::ObjectClassHandle const tank = rti->getObjectClassHandle("Tank");
  RTI::AttributeHandle where = rti->getAttributeHandle("Where", tank);
  RTI::InteractionClassHandle const shot = rti->getInteractionClassHandle("Shot");
  RTI::ParameterHandle const shotWhere = rti->getParameterHandle("Where", shot);
  RTI::SpaceHandle const geo = rti->getRoutingSpaceHandle("Geo");
  ASSERT_EQ(geo, rti->getAttributeRoutingSpaceHandle(where, tank));
  // X and Y in [1000, 1100]: 1.3 extents are closed ranges.
  RTI::Region* region = rti->createRegion(geo, 1);
  EXPECT_EQ(geo, region->getSpaceHandle());
  for (char const* dimension : {"X", "Y"}) {
    RTI::DimensionHandle const d = rti->getDimensionHandle(dimension, geo);
    EXPECT_EQ(std::string(dimension), text(std::unique_ptr<char[]>(rti->getDimensionName(d, geo)).get()));
    region->setRangeLowerBound(0, d, 1000);
    region->setRangeUpperBound(0, d, 1100);
  }
  rti->notifyAboutRegionModification(*region);
  rti->publishObjectClass(tank, *attributes({where}));
  rti->publishInteractionClass(shot);
  rti->subscribeObjectClassAttributesWithRegion(tank, *region, *attributes({where}));
  rti->subscribeInteractionClassWithRegion(shot, *region);
  RTI::Region* regions[] = {region};
  RTI::ObjectHandle const mine = rti->registerObjectInstanceWithRegion(tank, "Tank13", &where, regions, 1);

  Member const members[] = {{"T2000none", nullptr, nullptr, true, false},
                            {"T2000near", "1050", "1200", true, true},
                            {"T2000far", "5000", "6000", false, false}};
  // A 1516-2000 federate runs a Java virtual machine for its logical time, whose memory the leak checker cannot
  // read.
  std::string asan = ::getenv("ASAN_OPTIONS") ? ::getenv("ASAN_OPTIONS") : "";
  ::setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
  std::vector<std::unique_ptr<QorTest::PartnerProgram>> partners;
  for (Member const& m : members) {
    std::vector<std::string> args{settings, theFederation, m.name};
    if (m.lower) args.insert(args.end(), {m.lower, m.upper});
    partners.push_back(std::make_unique<QorTest::PartnerProgram>("implicitddm_region2000", args));
  }
  auto const updateAndTick = [&] {
    rti->updateAttributeValues(mine, *values({{where, "here"}}), "upd13");
    tickFor(*rti, 0.05);
  };
  auto const until = [&](std::function<bool()> const& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20) && !done(); ++i) updateAndTick();
    return done();
  };
  auto const allSaid = [&](char word, bool Member::*which) {
    for (std::size_t i = 0; i < partners.size(); ++i)
      if ((!which || members[i].*which) && !partners[i]->hasSaid(word)) return false;
    return true;
  };
  ASSERT_TRUE(until([&] { return allSaid('j', nullptr); }, 40)) << partners[0]->run->errors();

  // Updates, both ways.
  EXPECT_TRUE(until(
      [&] {
        bool done = allSaid('u', &Member::reflects);
        for (Member const& m : members)
          if (m.reached) done = done && tagged(federate, std::string("upd ") + m.name) >= 3;
        return done;
      },
      30));
  // Shots, both ways.
  for (auto& p : partners) p->say('s');
  rti->sendInteractionWithRegion(shot, *parameters({{shotWhere, "here"}}), "shot13", *region);
  EXPECT_TRUE(until(
      [&] {
        bool done = allSaid('i', &Member::reached);
        for (Member const& m : members)
          if (m.reached) done = done && tagged(federate, std::string("shot ") + m.name) == 1;
        return done;
      },
      30));
  // What reached the others had time to reach the one apart too.
  until([] { return false; }, 1.5);
  for (std::size_t i = 0; i < partners.size(); ++i) {
    Member const& m = members[i];
    std::string const n = m.name;
    if (m.reflects || !m.reached) {
      EXPECT_EQ(m.reflects, partners[i]->hasSaid('u')) << n << " reflecting the HLA 1.3 updates";
    }
    EXPECT_EQ(m.reached, partners[i]->hasSaid('i')) << n << " receiving the HLA 1.3 shot";
    EXPECT_EQ(m.reached, federate.discovered.count(n) == 1) << n << " discovered";
    EXPECT_EQ(m.reached, tagged(federate, "upd " + n) >= 3) << n << "'s updates reflected";
    EXPECT_EQ(m.reached ? 1u : 0u, tagged(federate, "shot " + n)) << n << "'s shot received";
  }
  for (auto& p : partners) p->say('q');
  for (std::size_t i = 0; i < partners.size(); ++i)
    EXPECT_EQ(0, partners[i]->run->waitForExit(30)) << members[i].name << ": " << partners[i]->run->errors();
  rti->deleteObjectInstance(mine, "");
  rti->unsubscribeObjectClassWithRegion(tank, *region);
  rti->unsubscribeInteractionClassWithRegion(shot, *region);
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  for (int i = 0; i < 40 && !failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty(); ++i)
    ::usleep(100000);
}

TEST_P(MixedRegions13, Hla13And2000RegionsMeetOnTheirDimensionNames) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    // The 1516-2000 members read the federation's FED file by its name from there.
    ::setenv("RTI_CONFIG", QOR_IMPLICIT_DDM_DATA, 1);
    try {
      runFederation(model);
    } catch (RTI::Exception const& e) {
      ADD_FAILURE() << "the HLA 1.3 federate failed: " << exceptionText(e);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Models, MixedRegions13, testing::Values(0, 2),
                         [](testing::TestParamInfo<int> const& info) { return "Model" + std::to_string(info.param); });

}  // namespace
