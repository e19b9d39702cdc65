// An HLA 1.3 federate (this process), three 1516-2000 federates (the program implicitddm_region2000) and a
// 1516-2010 one (implicitddm_partner2010) in one federation through a real dorazad in a private network
// namespace, with HLA 1.3 and 1516 interoperation on and no plug-in: the HLA 1.3 federate's region of the routing
// space Geo and the 1516-2000 regions of the same dimensions X and Y meet. Its region updates and shots reach the
// members without a region and the one whose region overlaps it, not the one whose region lies apart. It
// reflects and receives those of the 1516-2000 members whose region meets its own, or of all of them when it
// subscribes without a region; whoever declares first, and also for members that join once updates flow.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <RTI.hh>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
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

// One partner: its program, its tank's name, and its region's bounds in X and Y (none without).
struct Member {
  char const* program;
  char const* name;
  char const* lower;
  char const* upper;
  bool reached;    // its region overlaps this federate's, or it has none
  bool publishes;  // it registers a tank and updates it, and fires shots when told
};

Member const theMembers[] = {{"implicitddm_region2000", "T2000none", nullptr, nullptr, true, true},
                             {"implicitddm_region2000", "T2000near", "1050", "1200", true, true},
                             {"implicitddm_region2000", "T2000far", "5000", "6000", false, true},
                             {"implicitddm_partner2010", "P2010none", nullptr, nullptr, true, false}};

// When this federate declares (publishes, subscribes and registers its tank) against the partners.
enum class Arrival {
  Hla13First,     // before any partner joins
  PartnersFirst,  // once every partner has subscribed and registered its tank
  PlainOnesLate,  // first; the partners without a region join once the others' updates flow
};

struct Case {
  char const* name;
  bool withRegion;  // this federate subscribes with its region, else without
  Arrival arrival;
};

Case const theCases[] = {
    {"Region13First", true, Arrival::Hla13First},
    {"Region13Last", true, Arrival::PartnersFirst},
    {"Region13PlainOnesLate", true, Arrival::PlainOnesLate},
    {"Plain13First", false, Arrival::Hla13First},
    {"Plain13Last", false, Arrival::PartnersFirst},
};

void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

std::unique_ptr<QorTest::PartnerProgram> started(Member const& m, std::string const& settings) {
  std::vector<std::string> args{settings, theFederation};
  if (m.publishes) {
    args.push_back(m.name);
    if (m.lower) args.insert(args.end(), {m.lower, m.upper});
  } else {
    args.insert(args.end(), {"Tank", "Where", "Shot", "Tank13"});
  }
  return std::make_unique<QorTest::PartnerProgram>(m.program, args);
}

void runFederation(int model, Case const& c) {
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
  bool registered = false;
  RTI::ObjectHandle mine = 0;
  auto const declare = [&] {
    rti->publishObjectClass(tank, *attributes({where}));
    rti->publishInteractionClass(shot);
    if (c.withRegion) {
      rti->subscribeObjectClassAttributesWithRegion(tank, *region, *attributes({where}));
      rti->subscribeInteractionClassWithRegion(shot, *region);
    } else {
      rti->subscribeObjectClassAttributes(tank, *attributes({where}));
      rti->subscribeInteractionClass(shot);
    }
    RTI::Region* regions[] = {region};
    mine = rti->registerObjectInstanceWithRegion(tank, "Tank13", &where, regions, 1);
    registered = true;
  };
  if (c.arrival != Arrival::PartnersFirst) declare();

  // A 1516-2000 federate runs a Java virtual machine for its logical time, whose memory the leak checker cannot
  // read.
  std::string asan = ::getenv("ASAN_OPTIONS") ? ::getenv("ASAN_OPTIONS") : "";
  ::setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
  auto const late = [&](Member const& m) { return c.arrival == Arrival::PlainOnesLate && !m.lower; };
  std::vector<std::unique_ptr<QorTest::PartnerProgram>> partners(std::size(theMembers));
  for (std::size_t i = 0; i < partners.size(); ++i)
    if (!late(theMembers[i])) partners[i] = started(theMembers[i], settings);
  auto const updateAndTick = [&] {
    if (registered) rti->updateAttributeValues(mine, *values({{where, "here"}}), "upd13");
    tickFor(*rti, 0.05);
  };
  auto const until = [&](std::function<bool()> const& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20) && !done(); ++i) updateAndTick();
    return done();
  };
  // Every running partner that the filter takes has said the word.
  auto const allSaid = [&](char word, std::function<bool(Member const&)> const& which) {
    for (std::size_t i = 0; i < partners.size(); ++i)
      if (partners[i] && which(theMembers[i]) && !partners[i]->hasSaid(word)) return false;
    return true;
  };
  auto const any = [](Member const&) { return true; };
  auto const reached = [](Member const& m) { return m.reached; };
  // The members whose updates and shots this federate takes in.
  auto const heard = [&](Member const& m) { return m.publishes && (m.reached || !c.withRegion); };
  ASSERT_TRUE(until([&] { return allSaid('j', any); }, 40)) << partners[1]->run->errors();
  if (c.arrival == Arrival::PartnersFirst) declare();
  if (c.arrival == Arrival::PlainOnesLate) {
    // The region members exchange updates with this federate before the plain ones subscribe.
    ASSERT_TRUE(until([&] { return allSaid('u', reached); }, 30)) << partners[1]->run->errors();
    for (std::size_t i = 0; i < partners.size(); ++i)
      if (late(theMembers[i])) partners[i] = started(theMembers[i], settings);
    ASSERT_TRUE(until([&] { return allSaid('j', any); }, 40)) << partners[0]->run->errors();
  }

  // Updates, both ways.
  EXPECT_TRUE(until(
      [&] {
        bool done = allSaid('u', reached);
        for (Member const& m : theMembers)
          if (heard(m)) done = done && tagged(federate, std::string("upd ") + m.name) >= 3;
        return done;
      },
      30));
  // Shots, both ways.
  for (std::size_t i = 0; i < partners.size(); ++i)
    if (theMembers[i].publishes) partners[i]->say('s');
  rti->sendInteractionWithRegion(shot, *parameters({{shotWhere, "here"}}), "shot13", *region);
  EXPECT_TRUE(until(
      [&] {
        bool done = allSaid('i', reached);
        for (Member const& m : theMembers)
          if (heard(m)) done = done && tagged(federate, std::string("shot ") + m.name) == 1;
        return done;
      },
      30));
  // What reached the others had time to reach the one apart too.
  until([] { return false; }, 1.5);
  for (std::size_t i = 0; i < partners.size(); ++i) {
    Member const& m = theMembers[i];
    std::string const n = m.name;
    EXPECT_EQ(m.reached, partners[i]->hasSaid('u')) << n << " reflecting the HLA 1.3 updates";
    EXPECT_EQ(m.reached, partners[i]->hasSaid('i')) << n << " receiving the HLA 1.3 shot";
    if (!m.publishes) continue;
    EXPECT_EQ(heard(m), federate.discovered.count(n) == 1) << n << " discovered";
    EXPECT_EQ(heard(m), tagged(federate, "upd " + n) >= 3) << n << "'s updates reflected";
    EXPECT_EQ(heard(m) ? 1u : 0u, tagged(federate, "shot " + n)) << n << "'s shot received";
  }
  for (auto& p : partners) p->say('q');
  for (std::size_t i = 0; i < partners.size(); ++i)
    EXPECT_EQ(0, partners[i]->run->waitForExit(30)) << theMembers[i].name << ": " << partners[i]->run->errors();
  rti->deleteObjectInstance(mine, "");
  if (c.withRegion) {
    rti->unsubscribeObjectClassWithRegion(tank, *region);
    rti->unsubscribeInteractionClassWithRegion(shot, *region);
  } else {
    rti->unsubscribeObjectClass(tank);
    rti->unsubscribeInteractionClass(shot);
  }
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  for (int i = 0; i < 40 && !failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty(); ++i)
    ::usleep(100000);
}

class MixedRegions13 : public testing::TestWithParam<std::tuple<int, Case>> {};

TEST_P(MixedRegions13, Hla13And2000RegionsMeetOnTheirDimensionNames) {
  int const model = std::get<0>(GetParam());
  Case const& c = std::get<1>(GetParam());
  QOR_RUN_IN_PRIVATE_NETNS({
    // The 1516-2000 members read the federation's FED file by its name from there.
    ::setenv("RTI_CONFIG", QOR_IMPLICIT_DDM_DATA, 1);
    try {
      runFederation(model, c);
    } catch (RTI::Exception const& e) {
      ADD_FAILURE() << "the HLA 1.3 federate failed: " << exceptionText(e);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Models, MixedRegions13, testing::Combine(testing::Values(0, 2), testing::ValuesIn(theCases)),
                         [](testing::TestParamInfo<std::tuple<int, Case>> const& info) {
                           return "Model" + std::to_string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
