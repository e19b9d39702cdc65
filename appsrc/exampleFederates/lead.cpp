// The example lead: in a federation with the example follower it registers a synchronization point once the
// follower has said hello, sends time-stamped position updates and events while both advance in lock-step, moves
// its update region in and out of the follower's subscription region while updating the lane, hands the driver
// attribute over by negotiated divestiture and reflects the follower's update of it, and has the federation
// saved. Each step ends with one line saying whether it succeeded; the first that fails ends the run, and the
// exit code is then 1.

#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Time.h>

#include <string>
#include <vector>

#include "exampleSupport.h"
#include "federationSupport.h"

namespace {

char const* const theRole = "lead";
std::wstring const theSaveLabel = L"DemoSave";

class Lead : public example::FederationMember {
 public:
  explicit Lead(example::CommonSettings const& settings)
      : FederationMember(settings, theRole, L"lead", L"ExampleLead") {}

 private:
  bool exchange() override {
    myRti->publishObjectClassAttributes(myHandles.vehicle, {myHandles.position, myHandles.lane, myHandles.driver});
    myRti->subscribeObjectClassAttributes(myHandles.vehicle, {myHandles.driver});
    myRti->publishInteractionClass(myHandles.event);
    myRti->subscribeInteractionClass(myHandles.hello);
    myVehicle = myRti->registerObjectInstance(myHandles.vehicle);
    myName = example::narrow(myRti->getObjectInstanceName(myVehicle));
    example::say(theRole,
                 "published Vehicle (position, lane, driver) and Event, subscribed driver and Hello; registered %s",
                 myName.c_str());
    return synchronize() && advance() && route() && handOver() && saveAll();
  }

  // Step 1: once the follower has said hello, a point for the whole federation.
  bool synchronize() {
    bool const ok = await("the follower's Hello", [&] { return !myAmbassador.hellos.empty(); }) &&
                    meet(L"ReadyToRun", true, "step 1");
    return step(1, "synchronization", ok,
                "federate \"" + example::narrow(myAmbassador.hellos.empty() ? L"" : myAmbassador.hellos.front()) +
                    "\" said hello; registered ReadyToRun, announced, achieved, federation synchronized");
  }

  // Step 2: in each advance a position update two steps ahead and an event one step ahead, sent in the reverse
  // order of their time stamps.
  bool advance() {
    // A time-stamped message reaching the follower before it is constrained comes in receive order: nothing is sent
    // until both regulate and are constrained.
    bool ok = enableTime(1.0) && meet(L"TimeReady", true);
    int const steps = example::timedSteps();
    for (int k = 1; ok && k <= steps; ++k) {
      double const now = k - 1;
      rti1516e::AttributeHandleValueMap position;
      position[myHandles.position] = example::encodePosition(example::positionAtStep(k));
      myRti->updateAttributeValues(myVehicle, position, example::encodeTag("step " + std::to_string(k)),
                                   rti1516e::HLAfloat64Time(now + 2));
      rti1516e::ParameterHandleValueMap event;
      event[myHandles.eventSerial] = example::encodeInteger(k);
      myRti->sendInteraction(myHandles.event, event, example::encodeTag("event"), rti1516e::HLAfloat64Time(now + 1));
      ok = advanceTo(k);
    }
    ok = ok && advanceTo(steps + 1);
    if (ok) disableTime();
    return step(2, "time management", ok,
                "regulating (lookahead 1) and constrained; sent " + std::to_string(steps) +
                    " position updates and Events time-stamped; granted " + example::joined(myAmbassador.grants));
  }

  // Step 3: the lane's update region goes along the route; the follower gets what is sent while it overlaps.
  bool route() {
    std::vector<example::LaneRange> const positions = example::leadRoute();
    rti1516e::RegionHandle const region = myRti->createRegion({myHandles.laneDimension});
    place(region, positions.front());
    myRti->associateRegionsForUpdates(myVehicle, {{{myHandles.lane}, {region}}});
    bool ok = meet(L"RegionsReady", true);
    int serial = 0, overlapping = 0;
    std::string path;
    for (size_t i = 0; ok && i < positions.size(); ++i) {
      if (i > 0) place(region, positions[i]);
      for (int n = 0; n < example::updatesPerPosition(); ++n) {
        rti1516e::AttributeHandleValueMap lane;
        lane[myHandles.lane] = example::encodeInteger(++serial);
        myRti->updateAttributeValues(myVehicle, lane, example::encodeTag("lane"));
        if (example::overlap(positions[i], example::followedLanes())) ++overlapping;
      }
      path += (path.empty() ? "" : " ") + example::text(positions[i]);
    }
    ok = ok && meet(L"RegionsDone", true);
    return step(3, "data distribution", ok,
                "update region moved " + path + "; sent " + std::to_string(serial) + " lane updates, " +
                    std::to_string(overlapping) + " while overlapping the follower's " +
                    example::text(example::followedLanes()));
  }

  void place(rti1516e::RegionHandle const& region, example::LaneRange const& lanes) {
    myRti->setRangeBounds(region, myHandles.laneDimension, rti1516e::RangeBounds(lanes.lower, lanes.upper));
    myRti->commitRegionModifications({region});
  }

  // Step 4: a negotiated divestiture of the driver, confirmed when the follower wants it.
  bool handOver() {
    myRti->negotiatedAttributeOwnershipDivestiture(myVehicle, {myHandles.driver}, example::encodeTag("take over"));
    bool ok = await("requestDivestitureConfirmation", [&] { return myAmbassador.confirmationRequested; });
    if (ok) {
      myRti->confirmDivestiture(myVehicle, {myHandles.driver}, example::encodeTag("yours"));
      if (myRti->isAttributeOwnedByFederate(myVehicle, myHandles.driver)) {
        myFailure = "still owns driver after confirming the divestiture";
        ok = false;
      }
    }
    ok = ok && await("the follower's update of driver", [&] {
           for (std::wstring const& driver : myAmbassador.drivers)
             if (driver == L"follower") return true;
           return false;
         });
    // Asked of the RTI, the owner is the follower now.
    std::string owner;
    if (ok) {
      rti1516e::FederateHandle const follower = myRti->getFederateHandle(L"follower");
      myRti->queryAttributeOwnership(myVehicle, myHandles.driver);
      ok = await("the answer to queryAttributeOwnership", [&] { return myAmbassador.driverOwnerAnswer != 0; });
      owner = example::narrow(myAmbassador.driverOwner.toString());
      if (ok && (myAmbassador.driverOwnerAnswer != 1 || myAmbassador.driverOwner != follower)) {
        myFailure = "queryAttributeOwnership did not name the follower as the owner of driver";
        ok = false;
      }
    }
    return step(4, "ownership", ok,
                "divested driver of " + myName +
                    " (negotiated, confirmed); reflected the new owner's update, driver \"follower\"; "
                    "queryAttributeOwnership names the follower, federate " +
                    owner + ", as its owner");
  }

  // Step 5: the whole federation saves.
  bool saveAll() {
    return step(5, "save", save(theSaveLabel, true),
                "requested save DemoSave; federateSaveBegun, federateSaveComplete; federationSaved");
  }

  rti1516e::ObjectInstanceHandle myVehicle;
  std::string myName;
};

}  // namespace

int main(int argc, char** argv) {
  example::CommonSettings settings = example::federationDefaults();
  // The follower may leave a little after it.
  settings.destroyWait = 5.0;
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings);
  int const stop = example::readCommandLine(argc, argv, "example-lead", options, settings);
  if (stop >= 0) return stop;
  return Lead(settings).run();
}
