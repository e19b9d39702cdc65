// The HLA 1.3 object services with distributed regions, through a real dorazad and hubrelay in a private network
// namespace: each refuses in its order (the class or object, the attributes, then the region), a region that
// another ambassador of the process made is not one of this federate's, and a refused call changes nothing.
// Unchecked (no RTI_checkFlag), an association replaces the region's attributes whatever their routing space,
// and the region it gave stays one the object can be unassociated from. With the 1.3/1516 interoperability
// switch, whose regions the engine keeps in the global space, a request with a region of the attribute's routing
// space is still taken.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// Both tests build their RID here, the first with (checked true, interop false), the second with
// (false, true). The two switches flip together, so a difference between the tests can't be put
// down to one of them alone.
std::string settings(daztest::Network const& net, bool checked, bool interop) {
  std::wstring const text = daztest::federateSettings(
      false,
      std::string("(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
                  "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_extend13and1516interop ") +
          (interop ? "1" : "0") + ")\n(setqb RTI_checkFlag " + (checked ? "1" : "0") + ")\n",
      net);
  // Each wide character is cut to a single char, which keeps the text intact only while it is
  // plain ASCII.
  return std::string(text.begin(), text.end());
}

// Makes a region of one extent in the Road space that covers lower to lower + 100 on Distance: 10
// gives 10 to 110, 500 gives 500 to 600. The bounds are set on the region object first and only
// then announced to the RTI, so the notification has to stay last. The caller owns the region.
std::unique_ptr<RTI::Region> roadRegion(RTI::RTIambassador& rti, RTI::ULong lower) {
  RTI::SpaceHandle const space = rti.getRoutingSpaceHandle("Road");
  RTI::DimensionHandle const distance = rti.getDimensionHandle("Distance", space);
  std::unique_ptr<RTI::Region> region(rti.createRegion(space, 1));
  region->setRangeLowerBound(0, distance, lower);
  region->setRangeUpperBound(0, distance, lower + 100);
  rti.notifyAboutRegionModification(*region);
  return region;
}

// One call and the failure it must meet: the exception's name, a space, then its reason. An empty
// reason therefore leaves a trailing space, as in "RegionNotKnown ", and "" would mean success.
struct Step {
  char const* what;
  std::function<void()> call;
  std::string expected;
};

// Most steps pass several wrong arguments at once, so the exception that comes back tells which
// check runs first. The tables are split where the federate's state has to change: nothing
// published, then speed alone, then both attributes, then an object registered with a region.
// Moving a step to another table changes what it proves.
TEST(ObjectRegionChecks13, EachServiceRefusesInItsOrderAndAForeignRegionIsNotTheFederates) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("objChecks13");
    daztest::Network net;
    net.port = 27873;
    net.group = "239.17.8.73";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settings(net, true, false));
    try {
      // Two ambassadors in one process, each joined to a federation of its own. The foreign region
      // is thus a real one, with the same space and bounds as mine, and differs only in who made
      // it.
      Recorder ownerFederate;
      auto owner = joinedTo("ObjRegionOwner13", "Owner", ownerFederate);
      std::unique_ptr<RTI::Region> foreign = roadRegion(*owner, 10);
      Recorder federate;
      auto rti = joinedTo("ObjRegionUser13", "User", federate);
      RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
      RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
      RTI::AttributeHandle const position = rti->getAttributeHandle("position", vehicle);
      std::unique_ptr<RTI::Region> mine = roadRegion(*rti, 10);
      std::unique_ptr<RTI::Region> other = roadRegion(*rti, 500);
      // Handles and regions are parallel arrays of one pair, hence the count of 1. The class is
      // fixed to vehicle, and the region may be null so that steps can reach the checks that come
      // before it.
      auto registered = [&](char const* name, RTI::AttributeHandle a, RTI::Region* r) {
        RTI::AttributeHandle handles[] = {a};
        RTI::Region* regions[] = {r};
        return rti->registerObjectInstanceWithRegion(vehicle, name, handles, regions, 1);
      };
      // Runs before anything is published. The first step also has a null region and an
      // unpublished attribute, yet the class must be what is refused.
      std::vector<Step> const unpublished = {
          {"register a class that is none",
           [&] {
             // Spelled out because the helper above can't pass a class other than vehicle.
             RTI::AttributeHandle handles[] = {position};
             RTI::Region* regions[] = {nullptr};
             rti->registerObjectInstanceWithRegion(9999, "A", handles, regions, 1);
           },
           "ObjectClassNotDefined "},
          {"register a class not published", [&] { registered("A", position, mine.get()); },
           "ObjectClassNotPublished "},
      };
      // The calls run here, not where the table is built, and capture by reference, so they see
      // the handles and regions as they are at this point.
      for (Step const& s : unpublished) EXPECT_EQ(s.expected, failureOf(s.call)) << s.what;
      // Only speed for now: position must be defined but unpublished for the last step of the next
      // table.
      rti->publishObjectClass(vehicle, *attributes({speed}));
      // Serves twice: its name is the one already in use below, and later it is the object that
      // was registered without regions.
      RTI::ObjectHandle const taken = rti->registerObjectInstance(vehicle, "Taken");
      // The name goes before the attribute ("Taken" with attribute 9999 gives
      // ObjectAlreadyRegistered), and the attribute before the region (9999 with a null region
      // gives AttributeNotDefined).
      std::vector<Step> const registrations = {
          {"register a name already known", [&] { registered("Taken", 9999, nullptr); }, "ObjectAlreadyRegistered "},
          {"register an attribute that is none", [&] { registered("A", 9999, nullptr); }, "AttributeNotDefined "},
          {"register an attribute not published", [&] { registered("A", position, nullptr); },
           "AttributeNotPublished "},
      };
      for (Step const& s : registrations) EXPECT_EQ(s.expected, failureOf(s.call)) << s.what;
      // With both attributes published, what is left to refuse is the region or its match with the
      // attribute.
      rti->publishObjectClass(vehicle, *attributes({speed, position}));
      std::vector<Step> const regions = {
          {"register with no region", [&] { registered("A", position, nullptr); }, "RegionNotKnown "},
          {"register with a foreign region", [&] { registered("A", position, foreign.get()); }, "RegionNotKnown "},
          {"register an attribute of no routing space", [&] { registered("A", speed, mine.get()); },
           "InvalidRegionContext "},
      };
      for (Step const& s : regions) EXPECT_EQ(s.expected, failureOf(s.call)) << s.what;
      // None of the refusals left an object behind: the name is free.
      RTI::ObjectHandle car = 0;
      // Reuses the name "A" that the refused registrations tried. The steps below need this
      // handle, and the object holds the region mine through position.
      EXPECT_EQ("", failureOf([&] { car = registered("A", position, mine.get()); }));
      // The services don't share one order. Association looks at the region before the attributes:
      // foreign with attribute 77 gives RegionNotKnown. Subscription and request look at the
      // attributes first: the same pair gives AttributeNotDefined. A foreign region is also
      // reported differently: RegionNotKnown by association, but an RTIinternalError naming the
      // service, with a line end in its reason, by the others.
      std::vector<Step> const services = {
          {"associate an object that is none",
           [&] { rti->associateRegionForUpdates(*foreign, 9999, *attributes({position})); }, "ObjectNotKnown "},
          {"associate a foreign region", [&] { rti->associateRegionForUpdates(*foreign, car, *attributes({77})); },
           "RegionNotKnown "},
          {"associate an attribute that is none",
           [&] { rti->associateRegionForUpdates(*mine, car, *attributes({77})); }, "AttributeNotDefined "},
          {"associate an attribute of no routing space",
           [&] { rti->associateRegionForUpdates(*mine, car, *attributes({speed})); }, "InvalidRegionContext "},
          {"unassociate an object that is none", [&] { rti->unassociateRegionForUpdates(*foreign, 9999); },
           "ObjectNotKnown "},
          {"unassociate a foreign region", [&] { rti->unassociateRegionForUpdates(*foreign, car); },
           "RTIinternalError unassociateRegionForUpdates: Failed to create region realization\n"},
          {"unassociate a region the object is not published with",
           [&] { rti->unassociateRegionForUpdates(*other, car); }, "InvalidRegionContext "},
          {"unassociate from an object registered without regions",
           [&] { rti->unassociateRegionForUpdates(*mine, taken); }, "InvalidRegionContext "},
          {"subscribe a class that is none",
           [&] { rti->subscribeObjectClassAttributesWithRegion(9999, *foreign, *attributes({77})); },
           "ObjectClassNotDefined "},
          {"subscribe an attribute that is none",
           [&] { rti->subscribeObjectClassAttributesWithRegion(vehicle, *foreign, *attributes({77})); },
           "AttributeNotDefined "},
          {"subscribe an attribute of no routing space",
           [&] { rti->subscribeObjectClassAttributesWithRegion(vehicle, *foreign, *attributes({speed})); },
           "InvalidRegionContext "},
          {"subscribe with a foreign region",
           [&] { rti->subscribeObjectClassAttributesWithRegion(vehicle, *foreign, *attributes({position})); },
           "RTIinternalError subscribeObjectClassAttributesWithRegion: Failed to create region realization\n"},
          {"unsubscribe a class that is none", [&] { rti->unsubscribeObjectClassWithRegion(9999, *foreign); },
           "ObjectClassNotDefined "},
          {"unsubscribe a foreign region", [&] { rti->unsubscribeObjectClassWithRegion(vehicle, *foreign); },
           "RTIinternalError unsubscribeObjectClassWithRegion: Failed to create region realization\n"},
          {"unsubscribe a region never subscribed", [&] { rti->unsubscribeObjectClassWithRegion(vehicle, *mine); },
           "ObjectClassNotSubscribed "},
          {"request a class that is none",
           [&] { rti->requestClassAttributeValueUpdateWithRegion(9999, *attributes({77}), *foreign); },
           "ObjectClassNotDefined "},
          {"request an attribute that is none",
           [&] { rti->requestClassAttributeValueUpdateWithRegion(vehicle, *attributes({77}), *foreign); },
           "AttributeNotDefined "},
          {"request an attribute of another routing space",
           [&] { rti->requestClassAttributeValueUpdateWithRegion(vehicle, *attributes({speed}), *foreign); },
           "RegionNotKnown "},
          {"request with a foreign region",
           [&] { rti->requestClassAttributeValueUpdateWithRegion(vehicle, *attributes({position}), *foreign); },
           "RTIinternalError requestClassAttributeValueUpdateWithRegion: Failed to create region realization\n"},
      };
      for (Step const& s : services) EXPECT_EQ(s.expected, failureOf(s.call)) << s.what;
      // With its own regions every service goes through, and a subscription left twice is refused the second time.
      EXPECT_EQ("", failureOf([&] { rti->associateRegionForUpdates(*other, car, *attributes({position})); }));
      // The same call was refused with InvalidRegionContext in the table above; it passes now
      // because the association just made gave the object this region.
      EXPECT_EQ("", failureOf([&] { rti->unassociateRegionForUpdates(*other, car); }));
      // RTI_FALSE makes the subscription passive; the one with the other region below leaves the
      // argument out and is active.
      EXPECT_EQ("", failureOf([&] {
                  rti->subscribeObjectClassAttributesWithRegion(vehicle, *mine, *attributes({position}),
                                                                RTI::RTI_FALSE);
                }));
      EXPECT_EQ("", failureOf([&] {
                  rti->requestClassAttributeValueUpdateWithRegion(vehicle, *attributes({position}), *mine);
                }));
      EXPECT_EQ("", failureOf([&] { rti->unsubscribeObjectClassWithRegion(vehicle, *mine); }));
      // The first unsubscription removed the pair of class and region, so the repeat meets the
      // same refusal as a region never subscribed.
      EXPECT_EQ("ObjectClassNotSubscribed ", failureOf([&] { rti->unsubscribeObjectClassWithRegion(vehicle, *mine); }));
      // An empty attribute set ends the subscription with the region.
      EXPECT_EQ("", failureOf([&] {
                  rti->subscribeObjectClassAttributesWithRegion(vehicle, *other, *attributes({position}));
                }));
      // Accepted only while a subscription with this region exists: the identical call that
      // follows is refused as an unsubscription would be.
      EXPECT_EQ("",
                failureOf([&] { rti->subscribeObjectClassAttributesWithRegion(vehicle, *other, *attributes({})); }));
      EXPECT_EQ("ObjectClassNotSubscribed ",
                failureOf([&] { rti->subscribeObjectClassAttributesWithRegion(vehicle, *other, *attributes({})); }));
      resignAndDestroy(*rti, "ObjRegionUser13");
      // The region goes back through the ambassador that made it, while that one is still joined.
      // release() gives up the pointer so that the unique_ptr doesn't delete it as well.
      owner->deleteRegion(foreign.release());
      resignAndDestroy(*owner, "ObjRegionOwner13");
    } catch (RTI::Exception const& e) {
      // Reached by calls outside failureOf, such as joining, looking up handles or making regions.
      FAIL() << exceptionText(e);
    }
  });
}

// Follows one region through its whole life: registered with position, moved to speed by an
// association, unassociated, then deleted. Each step relies on the one before.
TEST(ObjectRegionChecks13, AnUncheckedAssociationReplacesTheRegionsAttributesAndCanBeUndoneAcrossGenerations) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("objUnchecked13");
    daztest::Network net;
    net.port = 27875;
    net.group = "239.17.8.75";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settings(net, false, true));
    try {
      Recorder federate;
      auto rti = joinedTo("ObjRegionUnchecked13", "User", federate);
      RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
      RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
      RTI::AttributeHandle const position = rti->getAttributeHandle("position", vehicle);
      // Speed is published too, although the car is registered with position alone, because the
      // association later moves the region to speed.
      rti->publishObjectClass(vehicle, *attributes({speed, position}));
      // Given up by hand at the end: after deleteRegion the unique_ptr must let go of the pointer,
      // or it would delete the region again.
      std::unique_ptr<RTI::Region> mine = roadRegion(*rti, 10);
      RTI::AttributeHandle handles[] = {position};
      RTI::Region* regions[] = {mine.get()};
      RTI::ObjectHandle const car = rti->registerObjectInstanceWithRegion(vehicle, "Car", handles, regions, 1);
      EXPECT_EQ("", failureOf([&] {
                  rti->requestClassAttributeValueUpdateWithRegion(vehicle, *attributes({position}), *mine);
                }));
      // Still refused with RTI_checkFlag off: speed has no routing space that this Road region
      // could belong to.
      EXPECT_EQ("RegionNotKnown ", failureOf([&] {
                  rti->requestClassAttributeValueUpdateWithRegion(vehicle, *attributes({speed}), *mine);
                }));
      // Unchecked, the region goes to speed, and position (which the call leaves out) loses it; an attribute the
      // class has not is passed over.
      EXPECT_EQ("", failureOf([&] { rti->associateRegionForUpdates(*mine, car, *attributes({speed, 77})); }));
      // The object is still published with the region, through speed: it can be unassociated, once.
      EXPECT_EQ("", failureOf([&] { rti->unassociateRegionForUpdates(*mine, car); }));
      // Shows that the first call really took the region off the object, which the deletion below
      // depends on.
      EXPECT_EQ("InvalidRegionContext ", failureOf([&] { rti->unassociateRegionForUpdates(*mine, car); }));
      // Nothing holds the region any more.
      EXPECT_EQ("", failureOf([&] { rti->deleteRegion(mine.get()); }));
      (void)mine.release();
      resignAndDestroy(*rti, "ObjRegionUnchecked13");
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e);
    }
  });
}

}  // namespace
