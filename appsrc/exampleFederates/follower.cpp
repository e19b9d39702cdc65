// The example follower: in a federation with the example lead it says hello until a synchronization point is
// announced and achieves it, advances in lock-step with the lead and checks that the time-stamped updates and
// events come in time-stamp order within each grant, subscribes to the lane of vehicles in a region of lanes and
// checks that exactly the updates the lead sent while its region overlapped came, takes over the driver attribute
// the lead offers and updates it, and saves with the federation. Each step ends with one line saying whether it
// succeeded; the first that fails ends the run, and the exit code is then 1.

#include <RTI/RTIambassador.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "exampleSupport.h"
#include "federationSupport.h"

namespace {

char const* const theRole = "follower";
std::wstring const theSaveLabel = L"DemoSave";

class Follower : public example::FederationMember {
 public:
  explicit Follower(example::CommonSettings const& settings)
      : FederationMember(settings, theRole, L"follower", L"ExampleFollower") {}

 private:
  bool exchange() override {
    myRti->subscribeObjectClassAttributes(myHandles.vehicle, {myHandles.position, myHandles.driver});
    myRti->publishObjectClassAttributes(myHandles.vehicle, {myHandles.driver});
    myRti->subscribeInteractionClass(myHandles.event);
    myRti->publishInteractionClass(myHandles.hello);
    example::say(theRole, "subscribed Vehicle (position, driver) and Event, published Vehicle (driver) and Hello");
    return synchronize() && advance() && follow() && takeOver() && saveWith();
  }

  // Step 1: hello every quarter second until the lead's point is announced.
  bool synchronize() {
    std::wstring const point = L"ReadyToRun";
    bool ok = await("the announcement of ReadyToRun", [&] {
      auto const now = std::chrono::steady_clock::now();
      if (now >= myNextHello) {
        rti1516e::ParameterHandleValueMap hello;
        hello[myHandles.helloFederate] = example::encodeText(L"follower");
        myRti->sendInteraction(myHandles.hello, hello, example::encodeTag("hello"));
        myNextHello = now + std::chrono::milliseconds(250);
      }
      return myAmbassador.announced.count(point) != 0;
    });
    ok = ok && meet(point, false);
    std::string const tag = myAmbassador.announcedTags[point];
    if (ok && tag != "step 1") {
      myFailure = "ReadyToRun was announced with the tag \"" + tag + "\", not \"step 1\"";
      ok = false;
    }
    return step(1, "synchronization", ok,
                "ReadyToRun announced (tag \"" + tag + "\"), achieved, federation synchronized");
  }

  // Step 2: one advance more than the lead sends in, for what it sent two steps ahead.
  bool advance() {
    // The lead sends only once the federation is synchronized at this point, so nothing it sends finds this
    // federate not yet constrained.
    bool ok = enableTime(1.0) && meet(L"TimeReady", false);
    int const steps = example::timedSteps();
    for (int k = 1; ok && k <= steps + 1; ++k) ok = advanceTo(k);
    if (ok) disableTime();
    if (ok) ok = checkTimed(steps);
    std::vector<double> times;
    for (example::TimedDelivery const& d : myAmbassador.timed) times.push_back(d.time);
    return step(2, "time management", ok,
                "regulating (lookahead 1) and constrained; granted " + example::joined(myAmbassador.grants) + "; " +
                    std::to_string(myAmbassador.timed.size()) +
                    " time-stamped updates and Events received in time-stamp order at " + example::joined(times));
  }

  // Every update of step k at k + 1 and every Event of step k at k, once each, all in time-stamp order and each
  // within the advance that delivered it.
  bool checkTimed(int steps) {
    std::vector<example::TimedDelivery> const& timed = myAmbassador.timed;
    std::vector<int> updates, events;
    double last = -1.0;
    for (example::TimedDelivery const& d : timed) {
      char why[256] = "";
      if (!d.timeStampOrder)
        std::snprintf(why, sizeof why, "a delivery at %g came in receive order", d.time);
      else if (d.time < last)
        std::snprintf(why, sizeof why, "a delivery at %g came after one at %g", d.time, last);
      else if (!d.advancing || !(d.granted < d.time) || d.time > d.requested)
        std::snprintf(why, sizeof why, "a delivery at %g came outside the advance from %g to %g", d.time, d.granted,
                      d.requested);
      else if (d.serial < 1 || d.time != d.serial + (d.kind == 'u' ? 1 : 0))
        std::snprintf(why, sizeof why, "a delivery at %g carried step %d", d.time, d.serial);
      if (why[0]) {
        myFailure = why;
        return false;
      }
      last = d.time;
      (d.kind == 'u' ? updates : events).push_back(d.serial);
    }
    std::vector<int> all;
    for (int k = 1; k <= steps; ++k) all.push_back(k);
    std::sort(updates.begin(), updates.end());
    std::sort(events.begin(), events.end());
    if (updates != all || events != all || myAmbassador.untimedPositions != 0 || myAmbassador.badValues != 0) {
      myFailure = "position updates of steps " + example::joined(updates) + " and Events " + example::joined(events) +
                  " came (" + std::to_string(myAmbassador.untimedPositions) + " untimed, " +
                  std::to_string(myAmbassador.badValues) + " unreadable), not 1.." + std::to_string(steps) + " of each";
      return false;
    }
    return true;
  }

  // Step 3: the lane of vehicles in the followed lanes only.
  bool follow() {
    example::LaneRange const lanes = example::followedLanes();
    rti1516e::RegionHandle const region = myRti->createRegion({myHandles.laneDimension});
    myRti->setRangeBounds(region, myHandles.laneDimension, rti1516e::RangeBounds(lanes.lower, lanes.upper));
    myRti->commitRegionModifications({region});
    myRti->subscribeObjectClassAttributesWithRegions(myHandles.vehicle, {{{myHandles.lane}, {region}}});
    bool ok = meet(L"RegionsReady", false) && meet(L"RegionsDone", false);
    std::vector<int> const expected = example::overlappingSerials();
    if (ok) {
      // What was sent before the lead reached the point may still be on its way; then anything beyond.
      example::evokeUntil(*myRti, 3.0, [&] { return myAmbassador.laneSerials.size() >= expected.size(); });
      example::evokeUntil(*myRti, 0.5, [] { return false; });
      if (myAmbassador.laneSerials != expected) {
        myFailure = "lane updates " + example::joined(myAmbassador.laneSerials) + " came, not " +
                    example::joined(expected) + " (those sent while the regions overlapped)";
        ok = false;
      }
    }
    return step(3, "data distribution", ok,
                "subscribed lane in " + example::text(lanes) + "; got lane updates " +
                    example::joined(myAmbassador.laneSerials) + ", exactly those sent while the regions overlapped");
  }

  // Step 4: takes the driver when offered, then updates it.
  bool takeOver() {
    bool ok = await("requestAttributeOwnershipAssumption", [&] { return myAmbassador.assumptionRequested; });
    if (ok && myAmbassador.discovered.size() != 1) {
      myFailure = std::to_string(myAmbassador.discovered.size()) + " vehicles were discovered, not 1";
      ok = false;
    }
    rti1516e::ObjectInstanceHandle const vehicle =
        ok ? myAmbassador.discovered.begin()->first : rti1516e::ObjectInstanceHandle();
    std::string const name = ok ? example::narrow(myAmbassador.discovered.begin()->second) : std::string();
    if (ok) {
      myRti->attributeOwnershipAcquisition(vehicle, {myHandles.driver}, example::encodeTag("mine"));
      ok = await("attributeOwnershipAcquisitionNotification",
                 [&] { return myAmbassador.acquired || myAmbassador.unavailable; });
    }
    if (ok && !myAmbassador.acquired) {
      myFailure = "driver was unavailable (attributeOwnershipUnavailable)";
      ok = false;
    }
    if (ok && !myRti->isAttributeOwnedByFederate(vehicle, myHandles.driver)) {
      myFailure = "does not own driver after its acquisition";
      ok = false;
    }
    if (ok) {
      rti1516e::AttributeHandleValueMap driver;
      driver[myHandles.driver] = example::encodeText(L"follower");
      myRti->updateAttributeValues(vehicle, driver, example::encodeTag("new driver"));
    }
    return step(4, "ownership", ok,
                "offered driver of " + name + ", acquired it, owns it and updated it to \"follower\"");
  }

  // Step 5: saves when the federation does.
  bool saveWith() {
    return step(5, "save", save(theSaveLabel, false),
                "initiateFederateSave DemoSave; federateSaveBegun, federateSaveComplete; federationSaved");
  }

  std::chrono::steady_clock::time_point myNextHello;
};

}  // namespace

int main(int argc, char** argv) {
  example::CommonSettings settings = example::federationDefaults();
  // It owns the driver of the lead's vehicle by then.
  settings.resignAction = rti1516e::DELETE_OBJECTS_THEN_DIVEST;
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings);
  int const stop = example::readCommandLine(argc, argv, "example-follower", options, settings);
  if (stop >= 0) return stop;
  return Follower(settings).run();
}
