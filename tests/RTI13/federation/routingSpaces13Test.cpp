// Two HLA 1.3 federate processes with regions of a routing space, in a private network namespace, through a
// real dorazad and hubrelay (and, with the fixed grid, also without them), with the distributed data
// distribution and with the fixed grid, its data reliable or best effort: objects registered with a region are
// discovered and reflected only by the subscribers whose region overlaps; a subscriber's region moved away
// takes the attributes out of scope and back in, with the scope advisories; an object's region changed for
// updates (associated and unassociated) moves its updates with it; interactions sent with a region reach only
// overlapping subscribers; subscriptions made before and after the registration; bad regions refused with the
// texts of this API.
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <RTI.hh>
#include <algorithm>
#include <chrono>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RTIexports13.h"
#include "ambImpBase.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Roads13";

enum class Ddm { Distributed, FixedGrid };
enum class Order { SubscribeFirst, RegisterFirst };
// The FED file's transport (reliable), or every attribute and interaction made best effort by the settings.
enum class Transport { Declared, BestEffort };
enum class Net { Dorazad, NoDorazad };

struct Case {
  Ddm ddm;
  Order order;
  int port;
  char const* group;
  Transport transport = Transport::Declared;
  Net net = Net::Dorazad;
  // The FED file read the backwards-compatible way: no global space, the routing spaces numbered from 1.
  bool backwardsCompatible = false;
};

// Bounds of the one dimension of the road, far enough apart that even the grid's four cells tell them apart.
RTI::ULong const theNear = 500, theFar = 3500000000UL, theNowhere = 2000000000UL;

std::string federateRid(daztest::Network const& net, QorTest::TempDir const& dir, Case const& c) {
  std::string extra =
      "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
      "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_addressDelay 0.2)\n";
  // The grid's cells are multicast groups: best-effort data goes only to the groups; reliable data through the
  // dorazad reaches every federate, which keeps what its cells select.
  if (c.transport == Transport::BestEffort) extra += "(setqb RTI_fomDataTransportTypeControl 1)\n";
  // Interoperating with 1516 federates turns the backwards-compatible way off.
  if (c.backwardsCompatible)
    extra += "(setqb RTI_enableFomBackwardsCompatibility 1)\n(setqb RTI_extend13and1516interop 0)\n";
  if (c.ddm == Ddm::FixedGrid)
    extra += "(setqb RTI_ddmFixedGrid 1)\n(setqb RTI_ddmFixedGridFilename \"" +
             dir.file("road.wix", "(Road ((Distance 4)))\n") + "\")\n";
  // Without a dorazad the checks that give the channel range its default do not run: the grid's groups are named.
  if (c.net == Net::NoDorazad)
    return withoutDorazad(
        c.group, c.port,
        extra + "(setqb RTI_minChannelAddr \"239.18.0.0\")\n(setqb RTI_maxChannelAddr \"239.18.0.255\")\n");
  std::wstring const settings = daztest::federateSettings(false, extra, net);
  return std::string(settings.begin(), settings.end());
}

// Without a dorazad the RID checks turn data distribution off; both federates here are on one host, so it is
// turned on again between the ambassador's construction and the creation (whose settings the join takes).
std::unique_ptr<RTI::RTIambassador> joined(Case const& c, char const* name, RTI::FederateAmbassador& federate) {
  if (c.net == Net::Dorazad) return joinedTo(theFederation, name, federate, theVehicles);
  auto rti = std::make_unique<RTI::RTIambassador>();
  DtRIDParameters* const params = DtRtiPrivateDataImplementor(rti.get())->params();
  params->setDataDistMgmt(1);
  if (c.ddm == Ddm::FixedGrid) params->setDdmFixedGrid(1);
  try {
    rti->createFederationExecution(theFederation, theVehicles.c_str());
  } catch (RTI::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(name, theFederation, &federate);
  return rti;
}

// The callbacks of scope and removal beside the recorder's.
class ScopeRecorder : public Recorder {
 public:
  void attributesInScope(RTI::ObjectHandle object, RTI::AttributeHandleSet const&) override {
    lines.push_back("in " + nameOf(object));
  }
  void attributesOutOfScope(RTI::ObjectHandle object, RTI::AttributeHandleSet const&) override {
    lines.push_back("out " + nameOf(object));
  }
  void removeObjectInstance(RTI::ObjectHandle object, char const*) override {
    lines.push_back("removed " + nameOf(object));
  }
  std::string nameOf(RTI::ObjectHandle object) const {
    for (auto const& [name, handle] : discovered)
      if (handle == object) return name;
    return "?";
  }
};

struct Road {
  explicit Road(RTI::RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle("Vehicle")),
        position(rti.getAttributeHandle("position", vehicle)),
        fire(rti.getInteractionClassHandle("Fire")),
        target(rti.getParameterHandle("target", fire)),
        space(rti.getRoutingSpaceHandle("Road")),
        distance(rti.getDimensionHandle("Distance", space)) {}
  RTI::ObjectClassHandle vehicle;
  RTI::AttributeHandle position;
  RTI::InteractionClassHandle fire;
  RTI::ParameterHandle target;
  RTI::SpaceHandle space;
  RTI::DimensionHandle distance;
};

// A committed region of the road over [lower, lower + 100].
std::unique_ptr<RTI::Region> regionAt(RTI::RTIambassador& rti, Road const& road, RTI::ULong lower) {
  std::unique_ptr<RTI::Region> region(rti.createRegion(road.space, 1));
  region->setRangeLowerBound(0, road.distance, lower);
  region->setRangeUpperBound(0, road.distance, lower + 100);
  rti.notifyAboutRegionModification(*region);
  return region;
}

void moveTo(RTI::RTIambassador& rti, Road const& road, RTI::Region& region, RTI::ULong lower) {
  region.setRangeLowerBound(0, road.distance, lower);
  region.setRangeUpperBound(0, road.distance, lower + 100);
  rti.notifyAboutRegionModification(region);
}

// What the subscriber heard since the last look, by tag, in arrival order.
std::vector<std::string> tagsSince(Recorder& federate, std::size_t& seen) {
  std::vector<std::string> tags;
  for (; seen < federate.arrivals.size(); ++seen) {
    std::string const& line = federate.arrivals[seen];
    tags.push_back(line.substr(0, line.find(':')));
  }
  return tags;
}

// The publisher, in the child: two cars, one near and one far; updates on each word of the subscriber, the near
// car's region changed for updates, interactions sent with a region; bad regions refused.
std::string runPublisher(Case const& c, int toParent, int fromParent) {
  std::string failures;
  auto const check = checkInto(failures);
  ScopeRecorder federate;
  auto rti = joined(c, "Publisher", federate);
  Road const road(*rti);
  rti->publishObjectClass(road.vehicle, *attributes({road.position}));
  rti->publishInteractionClass(road.fire);
  say(toParent, 'j');
  std::unique_ptr<RTI::Region> near = regionAt(*rti, road, theNear), far = regionAt(*rti, road, theFar);
  auto const registerCars = [&] {
    RTI::AttributeHandle both[] = {road.position};
    RTI::Region* atNear[] = {near.get()};
    RTI::Region* atFar[] = {far.get()};
    RTI::ObjectHandle const n = rti->registerObjectInstanceWithRegion(road.vehicle, "Near", both, atNear, 1);
    RTI::ObjectHandle const f = rti->registerObjectInstanceWithRegion(road.vehicle, "Far", both, atFar, 1);
    return std::make_pair(n, f);
  };
  std::pair<RTI::ObjectHandle, RTI::ObjectHandle> cars{0, 0};
  if (c.order == Order::RegisterFirst) cars = registerCars();
  // Each word of the subscriber asks for one update of both cars, tagged with the word.
  for (char word = hearTicking(*rti, fromParent); word != 'q'; word = hearTicking(*rti, fromParent)) {
    if (word == 0) return failures + "the subscriber fell silent";
    if (cars.first == 0) cars = registerCars();
    tickFor(*rti, 0.3);
    std::string const tag(1, word);
    if (word == 'a') {
      // The near car's position now travels in the far region.
      rti->associateRegionForUpdates(*far, cars.first, *attributes({road.position}));
    } else if (word == 'b') {
      // And no longer there: it is back in no region that the subscriber looks at.
      rti->unassociateRegionForUpdates(*far, cars.first);
    } else if (word == 'i') {
      rti->sendInteractionWithRegion(road.fire, *parameters({{road.target, "near"}}), "in-near", *near);
      rti->sendInteractionWithRegion(road.fire, *parameters({{road.target, "far"}}), "in-far", *far);
    }
    if (word != 'i') {
      rti->updateAttributeValues(cars.first, *values({{road.position, "n"}}), ("near-" + tag).c_str());
      rti->updateAttributeValues(cars.second, *values({{road.position, "f"}}), ("far-" + tag).c_str());
    }
    tickFor(*rti, 0.3);
    say(toParent, 'u');
  }
  // Bad regions: a region still in use (the far car's) is kept; a foreign region object is not one of this RTI's.
  check(failureOf([&] { rti->deleteRegion(far.get()); }) == "RegionInUse ", "a region in use was deleted");
  // A null region entry: the distributed manager knows no such region; the fixed grid skips it, and with no
  // region left the object has none.
  {
    RTI::AttributeHandle entry[] = {road.position};
    RTI::Region* none[] = {nullptr};
    std::string const refused =
        failureOf([&] { rti->registerObjectInstanceWithRegion(road.vehicle, "Nowhere", entry, none, 1); });
    check(refused == (c.ddm == Ddm::FixedGrid ? "" : "RegionNotKnown "), "a null region entry: " + refused);
  }
  ForeignRegion foreign(2);
  RTI::AttributeHandle one[] = {road.position};
  RTI::Region* foreignEntry[] = {&foreign};
  struct Refusal {
    char const* service;
    std::function<void()> call;
  };
  for (Refusal const& r : std::vector<Refusal>{
           {"registerObjectInstanceWithRegion",
            [&] { rti->registerObjectInstanceWithRegion(road.vehicle, "Stranger", one, foreignEntry, 1); }},
           {"associateRegionForUpdates",
            [&] { rti->associateRegionForUpdates(foreign, cars.first, *attributes({road.position})); }},
           {"unassociateRegionForUpdates", [&] { rti->unassociateRegionForUpdates(foreign, cars.first); }},
           {"sendInteractionWithRegion",
            [&] {
              rti->sendInteractionWithRegion(road.fire, *parameters({{road.target, "x"}}), "x", foreign);
            }},
       })
    check(failureOf(r.call) == "RegionNotKnown ", std::string(r.service) + ": " + failureOf(r.call));
  say(toParent, 'e');
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

// The subscriber's side; its findings as failures.
std::string subscriberSteps(Case const& c, RTI::RTIambassador& rti, ScopeRecorder& federate, Forked const& peer) {
  std::string failures;
  auto const check = checkInto(failures);
  Road const road(rti);
  rti.enableAttributeScopeAdvisorySwitch();
  if (hearTicking(rti, peer.fromChild()) != 'j') return "the publisher never joined";
  std::unique_ptr<RTI::Region> mine = regionAt(rti, road, theNear - 50);
  std::size_t seen = 0;
  // One round: the publisher updates both cars with the word as the tag's end; what came, by tag.
  auto const round = [&](char word) {
    peer.say(word);
    if (hearTicking(rti, peer.fromChild()) != 'u') check(false, std::string("no update round ") + word);
    tickFor(rti, 1.0);
    return tagsSince(federate, seen);
  };
  using Tags = std::vector<std::string>;
  bool const grid = c.ddm == Ddm::FixedGrid;
  // The FED file's one routing space follows the predefined ones.
  check(road.space == (c.backwardsCompatible ? 1 : 2), "the road's space handle: " + std::to_string(road.space));
  check(std::string(rti.getRoutingSpaceName(1)) == (c.backwardsCompatible ? "Road" : "HlaGlobalSpace"),
        std::string("space 1: ") + rti.getRoutingSpaceName(1));
  check(failureOf([&] { rti.getRoutingSpaceName(road.space + 1); }) == "SpaceNotDefined ",
        "the space after the road: " + failureOf([&] { rti.getRoutingSpaceName(road.space + 1); }));
  if (c.order == Order::RegisterFirst) {
    // The cars exist before anyone subscribes: their first updates go nowhere.
    check(round('0').empty(), "updates before any subscription arrived");
  }
  rti.subscribeObjectClassAttributesWithRegion(road.vehicle, *mine, *attributes({road.position}));
  rti.subscribeInteractionClassWithRegion(road.fire, *mine);
  tickFor(rti, 0.5);
  Tags got = round('1');
  check(federate.discovered.count("Near") == 1, "the near car was not discovered");
  check(federate.discovered.count("Far") == 0, "the far car was discovered");
  check(federate.has("in Near"), "the near car never came into scope");
  check(got == Tags{"near-1"}, "first round: " + std::to_string(got.size()));

  // Moved away from both: nothing arrives and the near car's attribute leaves the scope.
  moveTo(rti, road, *mine, theNowhere);
  tickFor(rti, 0.5);
  got = round('2');
  check(got.empty(), "updates reached a region overlapping no car: " + std::to_string(got.size()));
  check(federate.has("out Near"), "the near car never went out of scope");
  check(federate.discovered.count("Far") == 0, "the far car was discovered by a region overlapping no car");

  // Moved onto the far car: it is discovered and only its updates come.
  moveTo(rti, road, *mine, theFar - 50);
  tickFor(rti, 0.5);
  got = round('3');
  check(federate.discovered.count("Far") == 1, "the far car was not discovered after the move");
  check(federate.has("in Far"), "the far car never came into scope");
  check(got == Tags{"far-3"}, "after the move onto the far car: " + std::to_string(got.size()));

  // The near car's updates, associated with the far region, come too, and the car is back in scope.
  std::size_t const ins = std::count(federate.lines.begin(), federate.lines.end(), "in Near");
  got = round('a');
  check(got.size() == 2 && got[0] == "near-a" && got[1] == "far-a",
        "near car in the far region: " + std::to_string(got.size()));
  if (grid)
    check(static_cast<std::size_t>(std::count(federate.lines.begin(), federate.lines.end(), "in Near")) == ins + 1,
          "the near car did not come back into scope in the far region");
  // Unassociated, they stop again; in the grid an object without a region goes to everyone.
  got = round('b');
  check(got == (grid ? Tags{"near-b", "far-b"} : Tags{"far-b"}),
        "near car after the unassociation: " + std::to_string(got.size()));

  // Interactions with a region: only the one sent in the overlapping region arrives.
  got = round('i');
  check(got == Tags{"in-far"}, "interactions: " + std::to_string(got.size()));

  // Bad regions of this side: zero extents, a space that is none, a region never given bounds, a foreign one.
  check(failureOf([&] { rti.createRegion(road.space, 0); }) ==
            (grid ? "InvalidExtents Error constructing region: no extents" : "InvalidExtents "),
        "zero extents: " + failureOf([&] { rti.createRegion(road.space, 0); }));
  check(failureOf([&] { rti.createRegion(99, 1); }) ==
            (grid ? "SpaceNotDefined Error constructing region: no routing space" : "SpaceNotDefined "),
        "unknown space: " + failureOf([&] { rti.createRegion(99, 1); }));
  if (!grid) {
    std::unique_ptr<RTI::Region> bare(rti.createRegion(road.space, 1));
    check(failureOf([&] { rti.notifyAboutRegionModification(*bare); }) == "InvalidExtents InvalidExtents",
          "a region without bounds was committed: " + failureOf([&] { rti.notifyAboutRegionModification(*bare); }));
    rti.deleteRegion(bare.release());
  }
  ForeignRegion foreign(2);
  struct Refusal {
    char const* service;
    std::function<void()> call;
  };
  for (Refusal const& r : std::vector<Refusal>{
           {"subscribeObjectClassAttributesWithRegion",
            [&] { rti.subscribeObjectClassAttributesWithRegion(road.vehicle, foreign, *attributes({road.position})); }},
           {"unsubscribeObjectClassWithRegion", [&] { rti.unsubscribeObjectClassWithRegion(road.vehicle, foreign); }},
           {"requestClassAttributeValueUpdateWithRegion",
            [&] {
              rti.requestClassAttributeValueUpdateWithRegion(road.vehicle, *attributes({road.position}), foreign);
            }},
           {"unsubscribeInteractionClassWithRegion",
            [&] { rti.unsubscribeInteractionClassWithRegion(road.fire, foreign); }},
       })
    check(failureOf(r.call) == "RegionNotKnown ", std::string(r.service) + ": " + failureOf(r.call));
  // The publisher's regions are not this federate's.
  RTI::RegionToken const token = rti.getRegionToken(mine.get());
  check(failureOf([&] { rti.getRegion(token + 1); }) == "RegionNotKnown ", "another federate's token was accepted");

  rti.unsubscribeObjectClassWithRegion(road.vehicle, *mine);
  rti.unsubscribeInteractionClassWithRegion(road.fire, *mine);
  check(failureOf([&] { rti.deleteRegion(mine.release()); }).empty(), "the unused region was not deleted");
  return failures;
}

void runRoads(Case const& c) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("roads13");
    daztest::Network net;
    net.port = c.port;
    net.group = c.group;
    std::optional<daztest::DorazadRun> dorazad;
    if (c.net == Net::Dorazad) {
      dorazad.emplace(dir, false, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
    }
    auto const log = [&] { return dorazad ? dorazad->log() : std::string(); };
    useSettings(dir, "federate.rid", federateRid(net, dir, c));
    Forked publisher(90, [&](int up, int down) { return runPublisher(c, up, down); });
    ASSERT_TRUE(publisher.started());
    ScopeRecorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joined(c, "Subscriber", federate);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << log();
    }
    std::string failures;
    try {
      failures = subscriberSteps(c, *rti, federate, publisher);
    } catch (RTI::Exception const& e) {
      failures += "exception: " + exceptionText(e);
    }
    publisher.say('q');
    if (hearTicking(*rti, publisher.fromChild()) != 'e') failures += "the publisher never finished; ";
    EXPECT_EQ("", failures);
    EXPECT_EQ("", publisher.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

class RoutingSpaces13 : public testing::TestWithParam<Case> {};

TEST_P(RoutingSpaces13, RegionsSelectWhatReachesTheSubscriber) { runRoads(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    DdmAndOrder, RoutingSpaces13,
    testing::Values(
        Case{Ddm::Distributed, Order::SubscribeFirst, 27451, "239.17.0.51"},
        Case{Ddm::Distributed, Order::RegisterFirst, 27452, "239.17.0.52"},
        Case{Ddm::FixedGrid, Order::SubscribeFirst, 27453, "239.17.0.53", Transport::BestEffort},
        Case{Ddm::FixedGrid, Order::RegisterFirst, 27454, "239.17.0.54", Transport::BestEffort},
        Case{Ddm::FixedGrid, Order::SubscribeFirst, 27491, "239.17.0.91", Transport::Declared},
        Case{Ddm::FixedGrid, Order::RegisterFirst, 27492, "239.17.0.92", Transport::Declared},
        Case{Ddm::FixedGrid, Order::SubscribeFirst, 27493, "239.17.0.93", Transport::Declared, Net::NoDorazad},
        Case{Ddm::FixedGrid, Order::RegisterFirst, 27494, "239.17.0.94", Transport::BestEffort, Net::NoDorazad},
        Case{Ddm::Distributed, Order::SubscribeFirst, 27496, "239.17.0.96", Transport::Declared, Net::Dorazad, true},
        Case{Ddm::FixedGrid, Order::RegisterFirst, 27497, "239.17.0.97", Transport::Declared, Net::Dorazad, true}),
    [](testing::TestParamInfo<Case> const& info) {
      Case const& c = info.param;
      return std::string(c.ddm == Ddm::Distributed ? "Distributed" : "FixedGrid") +
             (c.order == Order::SubscribeFirst ? "SubscribeFirst" : "RegisterFirst") +
             (c.ddm == Ddm::Distributed            ? ""
              : c.transport == Transport::Declared ? "Reliable"
                                                   : "BestEffort") +
             (c.net == Net::NoDorazad ? "WithoutDorazad" : "") + (c.backwardsCompatible ? "BackwardsCompatible" : "");
    });

}  // namespace
