// The fixed grid's object and interaction services of HLA 1.3 federates through a real dorazad and hubrelay in a
// private network namespace: what each service refuses, in its order and with RTI_checkFlag off and on (the
// attributes of a registration or an association are checked only under the flag, and an association only
// checks them); and, against a publisher in a process of its own, an interaction class subscribed with two
// regions hears the cells of both, keeps the other when one is left, and is unsubscribed when the last one goes.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "fireRoad13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// Lower bounds of the two stretches of road in use, far enough apart that a region over one is not
// heard by a subscription over the other. The upper end, 3500000100 once regionAt adds its 100,
// still fits 32 unsigned bits (largest 4294967295), though not 31.
RTI::ULong const theNear = 500, theFar = 3500000000UL;

// Also writes the grid file into dir, as the argument that names it is built. The std::string
// around the first literal is needed: without it the + would join two character pointers, which
// does not compile.
std::string settings(QorTest::TempDir& dir, daztest::Network const& net, bool checked) {
  std::wstring const wide = daztest::federateSettings(
      false,
      std::string("(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
                  "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_ddmFixedGrid 1)\n(setqb RTI_checkFlag ") +
          (checked ? "1" : "0") + ")\n(setqb RTI_ddmFixedGridFilename \"" +
          dir.file("road.wix", "(Road ((Distance 4)))\n") + "\")\n",
      net);
  // Narrows each character on its own, which keeps the text intact only while it is plain ASCII.
  return std::string(wide.begin(), wide.end());
}

// Handles are looked up once per ambassador. The names fire, target, space and distance are also
// what runFirePublisher<Road> reads, so renaming one here breaks the publisher's instantiation.
struct Road {
  explicit Road(RTI::RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle("Vehicle")),
        speed(rti.getAttributeHandle("speed", vehicle)),
        position(rti.getAttributeHandle("position", vehicle)),
        fire(rti.getInteractionClassHandle("Fire")),
        target(rti.getParameterHandle("target", fire)),
        signal(rti.getInteractionClassHandle("Signal")),
        space(rti.getRoutingSpaceHandle("Road")),
        distance(rti.getDimensionHandle("Distance", space)) {}
  // Members are initialised in the order declared here, not in that of the initialiser list:
  // vehicle must stay ahead of speed and position, fire ahead of target, and space ahead of
  // distance, since each lookup uses the earlier handle.
  RTI::ObjectClassHandle vehicle;
  RTI::AttributeHandle speed, position;
  RTI::InteractionClassHandle fire;
  RTI::ParameterHandle target;
  RTI::InteractionClassHandle signal;
  RTI::SpaceHandle space;
  RTI::DimensionHandle distance;
};

// The forked publisher gets its regions from here too: the unqualified call in
// runFirePublisher<Road> finds this overload through its Road argument, and a non-template is
// preferred to an equally good template. Changing the width therefore moves both sides.
std::unique_ptr<RTI::Region> regionAt(RTI::RTIambassador& rti, Road const& road, RTI::ULong lower) {
  std::unique_ptr<RTI::Region> region(rti.createRegion(road.space, 1));
  region->setRangeLowerBound(0, road.distance, lower);
  region->setRangeUpperBound(0, road.distance, lower + 100);
  // The bounds set above take effect for the RTI only with this notification, so it must come
  // before the region is used in any service.
  rti.notifyAboutRegionModification(*region);
  return region;
}

struct Refusal {
  char const* name;
  bool checked;  // RTI_checkFlag
  // Each row has a port and a multicast group of its own, so that the two runs do not share
  // traffic.
  int port;
  char const* group;
};

class FixedGridRefusals13 : public testing::TestWithParam<Refusal> {};

// Each row: a call and what it raises ("" when it returns), with RTI_checkFlag off and on.
TEST_P(FixedGridRefusals13, EachServiceRefusesInItsOrder) {
  Refusal const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("gridrefusals13");
    daztest::Network net;
    net.port = c.port;
    net.group = c.group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settings(dir, net, c.checked));
    std::string const federation = std::string("GridRefusals13") + c.name;
    try {
      // Declared before rti, so it is destroyed after the ambassador that calls back into it.
      Recorder federate;
      auto rti = joinedTo(federation.c_str(), "Grid", federate);
      Road const road(*rti);
      // Only the position is published: the speed is defined but not published.
      rti->publishObjectClass(road.vehicle, *attributes({road.position}));
      rti->publishInteractionClass(road.fire);
      std::unique_ptr<RTI::Region> near = regionAt(*rti, road, theNear);
      // Entry i of the attribute array goes with entry i of the region array; the count passed
      // with them is 1.
      RTI::AttributeHandle positionOnly[] = {road.position};
      RTI::AttributeHandle speedOnly[] = {road.speed};
      RTI::Region* nearOnly[] = {near.get()};
      // Registered under a name so that a later row can find "car" in use, and kept as the known
      // object for the association rows.
      RTI::ObjectHandle const car =
          rti->registerObjectInstanceWithRegion(road.vehicle, "car", positionOnly, nearOnly, 1);
      RTI::AttributeHandle const undefined = 77;
      // Defined but not published, which separates this refusal from that of the unknown handle
      // 4242.
      RTI::ObjectClassHandle const root = rti->getObjectClassHandle("ObjectRoot");
      // Only these two expectations depend on the flag; empty means that the call returns. The
      // trailing space belongs to the compared text, where a reason may follow the exception's
      // name.
      std::string const unpublished = c.checked ? "AttributeNotPublished " : "";
      std::string const notDefined = c.checked ? "AttributeNotDefined " : "";
      struct Row {
        char const* what;
        std::function<void()> call;
        std::string expected;
      };
      // The rows run in order and share state. The taken name comes with the unpublished speed, so
      // under the flag two refusals apply and the result shows that the name is checked first. The
      // "bike" row really registers an object when unchecked, which the cleanup below has to
      // delete.
      std::vector<Row> const rows = {
          {"a class nobody defined", [&] { rti->registerObjectInstanceWithRegion(4242, positionOnly, nearOnly, 1); },
           "ObjectClassNotDefined "},
          {"a class not published", [&] { rti->registerObjectInstanceWithRegion(root, positionOnly, nearOnly, 1); },
           "ObjectClassNotPublished "},
          {"a name in use is refused before the attributes",
           [&] { rti->registerObjectInstanceWithRegion(road.vehicle, "car", speedOnly, nearOnly, 1); },
           "ObjectAlreadyRegistered "},
          {"an attribute not published",
           [&] { rti->registerObjectInstanceWithRegion(road.vehicle, "bike", speedOnly, nearOnly, 1); }, unpublished},
          {"an association with an attribute not published",
           [&] { rti->associateRegionForUpdates(*near, car, *attributes({road.speed})); }, ""},
          {"an association with an attribute the class has not",
           [&] { rti->associateRegionForUpdates(*near, car, *attributes({undefined})); }, notDefined},
          {"an association with an object nobody knows",
           [&] { rti->associateRegionForUpdates(*near, 4242, *attributes({road.position})); }, "ObjectNotKnown "},
          {"an unassociation with an object nobody knows", [&] { rti->unassociateRegionForUpdates(*near, 4242); },
           "ObjectNotKnown "},
          {"a request for an attribute of no routing space",
           [&] { rti->requestClassAttributeValueUpdateWithRegion(road.vehicle, *attributes({road.speed}), *near); },
           "RegionNotKnown Region's space not associated with attribute"},
          {"a request for an attribute the class has not",
           [&] { rti->requestClassAttributeValueUpdateWithRegion(road.vehicle, *attributes({undefined}), *near); },
           "AttributeNotDefined "},
          {"a request in the region's space",
           [&] { rti->requestClassAttributeValueUpdateWithRegion(road.vehicle, *attributes({road.position}), *near); },
           ""},
          {"an interaction not published",
           [&] { rti->sendInteractionWithRegion(road.signal, *parameters({}), "s", *near); },
           "InteractionClassNotPublished "},
          {"an interaction class nobody defined",
           [&] { rti->sendInteractionWithRegion(4242, *parameters({}), "s", *near); }, "InteractionClassNotDefined "},
          {"a subscription of an interaction class nobody defined",
           [&] { rti->subscribeInteractionClassWithRegion(4242, *near, RTI::RTI_TRUE); },
           "InteractionClassNotDefined "},
          {"a subscription of an object class nobody defined",
           [&] {
             rti->subscribeObjectClassAttributesWithRegion(4242, *near, *attributes({road.position}), RTI::RTI_TRUE);
           },
           "ObjectClassNotDefined "},
      };
      // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; row.what tells
      // which one it was.
      for (Row const& row : rows) EXPECT_EQ(row.expected, failureOf(row.call)) << row.what;
      // The refused subscriptions left nothing behind: once the objects are gone the region can be deleted.
      rti->deleteObjectInstance(car, "");
      // Unchecked, the bike was registered with the region too.
      EXPECT_EQ(c.checked ? "ObjectNotKnown " : "",
                failureOf([&] { rti->deleteObjectInstance(rti->getObjectInstanceHandle("bike"), ""); }));
      // Passed with get() so that the outcome can be compared first; the release that follows
      // keeps the unique_ptr from deleting the region again.
      EXPECT_EQ("", failureOf([&] { rti->deleteRegion(near.get()); }));
      (void)near.release();
      resignAndDestroy(*rti, federation.c_str());
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e);
    }
  });
}

// The last argument names each test by its row, so a name must be unique and made of characters
// that are valid in a test name.
INSTANTIATE_TEST_SUITE_P(CheckFlag, FixedGridRefusals13,
                         testing::Values(Refusal{"Unchecked", false, 27861, "239.17.8.61"},
                                         Refusal{"Checked", true, 27863, "239.17.8.63"}),
                         [](testing::TestParamInfo<Refusal> const& info) { return std::string(info.param.name); });

// Both processes join by this name.
char const* const theFederation = "GridInteractions13";

TEST(FixedGridInteractions13, AClassStaysSubscribedWhileItHasARegion) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("gridinter13");
    daztest::Network net;
    net.port = 27867;
    net.group = "239.17.8.67";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settings(dir, net, false));
    Forked publisher(90, [&](int up, int down) {
      // With plain false a round sends exactly two interactions, tagged "near" and "far".
      return fed13::fire::runFirePublisher<Road>(theFederation, up, down, theNear, theFar, false);
    });
    ASSERT_TRUE(publisher.started());
    try {
      Recorder federate;
      auto rti = joinedTo(theFederation, "Subscriber", federate);
      Road const road(*rti);
      // The publisher says 'j' only after it has published Fire and committed both regions.
      ASSERT_EQ('j', hearTicking(*rti, publisher.fromChild()));
      // Shifted by 50 to overlap the publisher's regions in part: 450 to 550 here against 500 to
      // 600 there, and likewise at the far end.
      std::unique_ptr<RTI::Region> near = regionAt(*rti, road, theNear - 50), far = regionAt(*rti, road, theFar - 50);
      // Number of arrivals already reported; it persists across rounds so that each returns only
      // its own.
      std::size_t seen = 0;
      // One round of the publisher; the tags that arrived, sorted.
      auto const round = [&] {
        // Gives a subscription change just made time to reach the publisher before it sends.
        tickFor(*rti, 0.5);
        // Any word but 'q' starts a round.
        publisher.say('i');
        EXPECT_EQ('u', hearTicking(*rti, publisher.fromChild()));
        // 'u' tells only that the publisher has sent; the interactions still need ticks here to be
        // delivered.
        tickFor(*rti, 1.0);
        std::vector<std::string> tags;
        // An arrival's tag is the part before its first colon.
        for (; seen < federate.arrivals.size(); ++seen)
          tags.push_back(federate.arrivals[seen].substr(0, federate.arrivals[seen].find(':')));
        // Sorted so that the order of arrival does not matter: "far" comes before "near".
        std::sort(tags.begin(), tags.end());
        return tags;
      };
      using Tags = std::vector<std::string>;
      rti->subscribeInteractionClassWithRegion(road.fire, *near, RTI::RTI_TRUE);
      EXPECT_EQ(Tags{"near"}, round());
      rti->subscribeInteractionClassWithRegion(road.fire, *far, RTI::RTI_TRUE);
      // The extra parentheses keep the comma between the braces from splitting the macro's
      // arguments.
      EXPECT_EQ((Tags{"far", "near"}), round());
      // Leaving one of two regions keeps the class subscribed with the other.
      rti->unsubscribeInteractionClassWithRegion(road.fire, *far);
      EXPECT_EQ(Tags{"near"}, round());
      // Leaving the last one ends the class's subscription: the region is free to go.
      rti->unsubscribeInteractionClassWithRegion(road.fire, *near);
      EXPECT_EQ(Tags{}, round());
      EXPECT_EQ("", failureOf([&] { rti->deleteRegion(near.get()); }));
      (void)near.release();
      // Ends the publisher's loop. It answers 'e', resigns and returns its failure text, which
      // report collects before the federation is destroyed below.
      publisher.say('q');
      EXPECT_EQ('e', hearTicking(*rti, publisher.fromChild()));
      EXPECT_EQ("", publisher.report(40000));
      // Free to go since its own unsubscription after the second round.
      rti->deleteRegion(far.release());
      resignAndDestroy(*rti, theFederation);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e);
    }
  });
}

}  // namespace
