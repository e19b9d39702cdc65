// The HLA 1.3 object region services with distributed regions, through a real dorazad and hubrelay in a private
// network namespace:
// a region that another ambassador of the process made is not one of this federate's, and each service refuses it
// in its own words and after its own earlier checks; RTI_checkFlag alone decides whether an association checks its
// attributes and their regions' contexts; a registration with regions refuses a name already taken before its
// attributes.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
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

// One owner ambassador creates a region in a federation of its own, and a second ambassador in the
// same process offers that region to the services, once with RTI_checkFlag 0 and once with 1. Each
// attempt is a row in a table: a call and the text of the failure it must give, where an empty
// text means success. The rows run in order against one object, "Car", and share the state that
// earlier rows leave behind. The settings differ between the two passes only in the flag passed in
// here.
std::string settings(daztest::Network const& net, int checkFlag) {
  std::wstring const text = daztest::federateSettings(
      false,
      "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
      "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_extend13and1516interop 0)\n(setqb RTI_checkFlag " +
          std::to_string(checkFlag) + ")\n",
      net);
  return std::string(text.begin(), text.end());
}

// A region of the road over [lower, lower + 100], notified.
std::unique_ptr<RTI::Region> roadRegion(RTI::RTIambassador& rti, RTI::ULong lower) {
  // The region has a single extent, so both bounds go to extent 0: a lower bound of 10 gives 10 to
  // 110. The bounds count for the RTI only after the notification, which must follow both of them.
  // The caller owns the result until it hands it to deleteRegion.
  RTI::SpaceHandle const space = rti.getRoutingSpaceHandle("Road");
  RTI::DimensionHandle const distance = rti.getDimensionHandle("Distance", space);
  std::unique_ptr<RTI::Region> region(rti.createRegion(space, 1));
  region->setRangeLowerBound(0, distance, lower);
  region->setRangeUpperBound(0, distance, lower + 100);
  rti.notifyAboutRegionModification(*region);
  return region;
}

// The form failureOf gives: the exception's name, a space, then its reason. The line break at the
// end belongs to the reason and has to match too.
std::string realizationFailure(char const* service) {
  return std::string("RTIinternalError ") + service + ": Failed to create region realization\n";
}

TEST(RegionOwner13, ARegionOfAnotherAmbassadorIsRefusedInEachServicesWordsAndTheCheckFlagGovernsAssociations) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("regionOwner13");
    daztest::Network net;
    net.port = 27701;
    net.group = "239.17.3.1";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "owner.rid", settings(net, 0));
    Recorder ownerFederate;
    auto owner = joinedTo("RegionOwner13", "Owner", ownerFederate);
    std::unique_ptr<RTI::Region> foreign = roadRegion(*owner, 10);
    for (int checkFlag : {0, 1}) {
      SCOPED_TRACE("RTI_checkFlag " + std::to_string(checkFlag));
      // A name for each pass, "RegionUser13-0" and then "RegionUser13-1", so the second pass meets
      // nothing left over from the first.
      std::string const federation = "RegionUser13-" + std::to_string(checkFlag);
      useSettings(dir, "user" + std::to_string(checkFlag) + ".rid", settings(net, checkFlag));
      Recorder federate;
      auto rti = joinedTo(federation.c_str(), "User", federate);
      RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
      // The two attributes differ in what matters here: position goes with the regions of the
      // road, while speed has no routing space and so never fits one.
      RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
      RTI::AttributeHandle position = rti->getAttributeHandle("position", vehicle);
      rti->publishObjectClass(vehicle, *attributes({speed, position}));
      // Takes the name "Car", which a later row tries to register again.
      RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle, "Car");
      // Has the same bounds as the foreign region, so where the two are treated differently the
      // cause is who made them and not their extents.
      std::unique_ptr<RTI::Region> mine = roadRegion(*rti, 10);
      // A handle that the class does not have. Paired with the taken name "Car" below, it shows
      // the order of the checks: the answer is ObjectAlreadyRegistered, not AttributeNotDefined.
      RTI::AttributeHandle undefined[] = {50};
      RTI::AttributeHandle positionEntry[] = {position};
      // Registration pairs the arrays by position, the attribute at index i with the region at
      // index i; the count of 1 covers both.
      RTI::Region* foreignEntry[] = {foreign.get()};
      RTI::Region* mineEntry[] = {mine.get()};
      bool const checked = checkFlag != 0;
      // The calls capture the locals of this pass by reference, so the table must not outlive the
      // pass.
      struct Step {
        char const* what;
        std::function<void()> call;
        std::string expected;
      };
      // Some rows break two rules at once to show which check comes first. Subscribing attribute
      // 50 with the foreign region gives AttributeNotDefined, so the attributes are checked before
      // the region's owner. With an empty attribute set the subscription is answered in the words
      // of the unsubscription. Only the last three rows use this federate's own region for an
      // association, and with the flag off all three must succeed.
      std::vector<Step> const steps = {
          {"subscribe",
           [&] { rti->subscribeObjectClassAttributesWithRegion(vehicle, *foreign, *attributes({position})); },
           realizationFailure("subscribeObjectClassAttributesWithRegion")},
          {"subscribe an attribute the class has not",
           [&] { rti->subscribeObjectClassAttributesWithRegion(vehicle, *foreign, *attributes({50})); },
           "AttributeNotDefined "},
          {"subscribe an attribute of no routing space",
           [&] { rti->subscribeObjectClassAttributesWithRegion(vehicle, *foreign, *attributes({speed})); },
           "InvalidRegionContext "},
          {"subscribe with no attributes",
           [&] { rti->subscribeObjectClassAttributesWithRegion(vehicle, *foreign, *attributes({})); },
           realizationFailure("unsubscribeObjectClassWithRegion")},
          {"unsubscribe", [&] { rti->unsubscribeObjectClassWithRegion(vehicle, *foreign); },
           realizationFailure("unsubscribeObjectClassWithRegion")},
          {"unsubscribe a class that is none", [&] { rti->unsubscribeObjectClassWithRegion(9999, *foreign); },
           "ObjectClassNotDefined "},
          {"request",
           [&] { rti->requestClassAttributeValueUpdateWithRegion(vehicle, *attributes({position}), *foreign); },
           realizationFailure("requestClassAttributeValueUpdateWithRegion")},
          {"request an attribute of another routing space",
           [&] { rti->requestClassAttributeValueUpdateWithRegion(vehicle, *attributes({speed}), *foreign); },
           "RegionNotKnown "},
          {"unassociate", [&] { rti->unassociateRegionForUpdates(*foreign, car); },
           realizationFailure("unassociateRegionForUpdates")},
          {"associate", [&] { rti->associateRegionForUpdates(*foreign, car, *attributes({position})); },
           "RegionNotKnown "},
          {"associate with an object that is none",
           [&] { rti->associateRegionForUpdates(*foreign, 99999, *attributes({position})); }, "ObjectNotKnown "},
          {"register",
           [&] { rti->registerObjectInstanceWithRegion(vehicle, "Stranger", positionEntry, foreignEntry, 1); },
           "RegionNotKnown "},
          {"register under a name already taken",
           [&] { rti->registerObjectInstanceWithRegion(vehicle, "Car", undefined, mineEntry, 1); },
           "ObjectAlreadyRegistered "},
          // The checks that RTI_checkFlag governs.
          {"associate an attribute of no routing space",
           [&] { rti->associateRegionForUpdates(*mine, car, *attributes({speed})); },
           checked ? "InvalidRegionContext " : ""},
          {"associate an attribute the class has not",
           [&] { rti->associateRegionForUpdates(*mine, car, *attributes({50})); },
           checked ? "AttributeNotDefined " : ""},
          {"associate the position", [&] { rti->associateRegionForUpdates(*mine, car, *attributes({position})); }, ""},
      };
      // A mismatch does not stop the loop, so one run reports each row that differs, under its
      // name and the flag's value.
      for (Step const& s : steps) EXPECT_EQ(s.expected, failureOf(s.call)) << s.what;
      // The association made by the last row is undone before the region is deleted.
      rti->unassociateRegionForUpdates(*mine, car);
      rti->deleteObjectInstance(car, "");
      // release() gives the pointer up to deleteRegion, so that the unique_ptr does not destroy
      // the region a second time.
      rti->deleteRegion(mine.release());
      resignAndDestroy(*rti, federation.c_str());
    }
    owner->deleteRegion(foreign.release());
    resignAndDestroy(*owner, "RegionOwner13");
  });
}

}  // namespace
