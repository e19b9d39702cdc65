// Two HLA 1.3 federate processes in a federation through a real dorazad and the hubrelay it starts, inside a
// private network namespace: synchronization points, time regulation and constraint with lock-step advances
// and a time-stamped interaction, a save and a restore, resign and destroy.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Dorazad13";

std::string federateRid(daztest::Network const& net) {
  std::wstring const settings =
      daztest::federateSettings(false,
                                "(setqb RTI_enableSaveRestoreWhenUsingDorazad 1)\n(setqb RTI_enableNameReservation 0)\n"
                                "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_throwExceptionForDisabledService 1)\n"
                                "(setqb RTI_dataDistMgmt 1)\n",
                                net);
  return std::string(settings.begin(), settings.end());
}

// An ambassador of the federation, made again while the forwarder is not accepting yet (an HLA 1.3 ambassador
// connects while it is made); joined after creating the federation unless another member made it first.
// The handle this process's federate joined as (lead and follower are separate processes).
RTI::FederateHandle theJoinedHandle = 0;

std::unique_ptr<RTI::RTIambassador> joined(char const* name, RTI::FederateAmbassador& federate) {
  return joinedTo(theFederation, name, federate, theVehicles, &theJoinedHandle);
}

// Both federates run these steps; each reports what it saw.
// A save and a restore of it.
std::string saveAndRestore(RTI::RTIambassador& rti, Recorder& federate, bool lead, int toPeer, int fromPeer,
                           std::string& failures) {
  auto const check = checkInto(failures);
  if (lead) rti.requestFederationSave("s1");
  check(tickUntil(
            rti, [&] { return federate.has("save s1"); }, 20),
        "no save initiated");
  rti.federateSaveBegun();
  rti.federateSaveComplete();
  check(tickUntil(
            rti, [&] { return federate.has("saved"); }, 20),
        "federation never saved");
  say(toPeer, 's');
  check(hear(fromPeer, 30000) == 's', "the peer never saved");
  if (lead) {
    rti.requestFederationRestore("s1");
    check(tickUntil(
              rti, [&] { return federate.has("restore requested s1"); }, 20),
          "restore not accepted");
  }
  check(tickUntil(
            rti, [&] { return federate.has("restore s1"); }, 20),
        "no restore initiated");
  check(federate.has("restore begun"), "restore not begun");
  // Each federate is restored as the handle its join answered.
  check(federate.restoredAs == theJoinedHandle, "restored as " + std::to_string(federate.restoredAs) +
                                                    ", joined as " + std::to_string(theJoinedHandle));
  rti.federateRestoreComplete();
  check(tickUntil(
            rti, [&] { return federate.has("restored"); }, 20),
        "federation never restored");
  return failures;
}

// Regions of the routing space: made, modified, looked up by token and deleted; a region object the RTI did not
// make is refused as an unknown region rather than read as one of its own.
std::string regions(RTI::RTIambassador& rti, Recorder& federate, bool lead, int toPeer, int fromPeer,
                    std::string& failures) {
  auto const check = checkInto(failures);
  RTI::SpaceHandle const road = rti.getRoutingSpaceHandle("Road");
  RTI::DimensionHandle const distance = rti.getDimensionHandle("Distance", road);
  ForeignRegion foreign;
  struct Case {
    char const* service;
    std::function<void()> call;
  } const refused[] = {
      {"notifyAboutRegionModification", [&] { rti.notifyAboutRegionModification(foreign); }},
      {"getRegionToken", [&] { rti.getRegionToken(&foreign); }},
      {"deleteRegion", [&] { rti.deleteRegion(&foreign); }},
      {"subscribeInteractionClassWithRegion",
       [&] { rti.subscribeInteractionClassWithRegion(rti.getInteractionClassHandle("Fire"), foreign); }},
  };
  for (auto const& c : refused)
    check(failureOf(c.call) == "RegionNotKnown ", std::string(c.service) + ": " + failureOf(c.call));
  std::unique_ptr<RTI::Region> region(rti.createRegion(road, 1));
  check(region != nullptr && region->getNumberOfExtents() == 1, "region not made");
  if (!region) return failures;
  region->setRangeLowerBound(0, distance, 10);
  region->setRangeUpperBound(0, distance, 20);
  check(failureOf([&] { rti.notifyAboutRegionModification(*region); }).empty(), "modification refused");
  RTI::RegionToken const token = rti.getRegionToken(region.get());
  std::unique_ptr<RTI::Region> again(rti.getRegion(token));
  check(again && again->getRangeUpperBound(0, distance) == 20, "the region of the token differs");
  check(failureOf([&] { rti.getRegion(token + 1000); }) == "RegionNotKnown ", "an unknown token was accepted");

  // An interaction sent with a region reaches a subscriber whose region overlaps it, and only that one.
  RTI::InteractionClassHandle const fire = rti.getInteractionClassHandle("Fire");
  RTI::ParameterHandle const target = rti.getParameterHandle("target", fire);
  if (lead) {
    // The steps' plain subscription goes; the region's remains, over [0, 10).
    rti.unsubscribeInteractionClass(fire);
    region->setRangeLowerBound(0, distance, 0);
    region->setRangeUpperBound(0, distance, 10);
    rti.notifyAboutRegionModification(*region);
    rti.subscribeInteractionClassWithRegion(fire, *region);
    say(toPeer, 'r');
    check(tickUntil(
              rti, [&] { return !federate.arrivals.empty(); }, 20),
          "the interaction in the region never came");
    check(hear(fromPeer, 20000) == 'd', "the peer never sent");
    tickFor(rti, 0.5);
    check(federate.arrivals == std::vector<std::string>{"near: " + std::to_string(target) + "=hit"},
          "arrivals: " + std::to_string(federate.arrivals.size()));
    rti.unsubscribeInteractionClassWithRegion(fire, *region);
  } else {
    rti.publishInteractionClass(fire);
    check(hear(fromPeer, 20000) == 'r', "the subscriber never subscribed");
    auto const at = [&](RTI::ULong lower, RTI::ULong upper) {
      std::unique_ptr<RTI::Region> made(rti.createRegion(road, 1));
      made->setRangeLowerBound(0, distance, lower);
      made->setRangeUpperBound(0, distance, upper);
      rti.notifyAboutRegionModification(*made);
      return made;
    };
    std::unique_ptr<RTI::Region> far = at(50, 60), near = at(5, 6);
    tickFor(rti, 0.5);
    rti.sendInteractionWithRegion(fire, *parameters({{target, "miss"}}), "far", *far);
    rti.sendInteractionWithRegion(fire, *parameters({{target, "hit"}}), "near", *near);
    tickFor(rti, 0.5);
    say(toPeer, 'd');
    rti.deleteRegion(far.release());
    rti.deleteRegion(near.release());
  }
  check(failureOf([&] { rti.deleteRegion(region.release()); }).empty(), "delete refused");
  return failures;
}

enum class Part { SyncAndTime, SaveAndRestore, Regions };

std::string stepsOf(RTI::RTIambassador& rti, Recorder& federate, bool lead, int toPeer, int fromPeer,
                    std::string& failures, Part part) {
  auto const check = checkInto(failures);
  RTI::InteractionClassHandle const fire = rti.getInteractionClassHandle("Fire");
  RTI::ParameterHandle const target = rti.getParameterHandle("target", fire);
  rti.publishInteractionClass(fire);
  rti.subscribeInteractionClass(fire);

  // Synchronization point: the lead registers it, both achieve it.
  if (lead) {
    check(hear(fromPeer, 30000) == 'j', "the follower never joined");
    rti.registerFederationSynchronizationPoint("ready", "go");
  }
  check(tickUntil(
            rti, [&] { return federate.has("announce ready go"); }, 20),
        "ready never announced");
  rti.synchronizationPointAchieved("ready");
  check(tickUntil(
            rti, [&] { return federate.has("synchronized ready"); }, 20),
        "never synchronized");
  if (lead) check(federate.has("registered ready"), "registration not confirmed");

  if (part == Part::SaveAndRestore) return saveAndRestore(rti, federate, lead, toPeer, fromPeer, failures);
  if (part == Part::Regions) return regions(rti, federate, lead, toPeer, fromPeer, failures);

  // Regulation and constraint, then three lock-step advances; the lead's interaction at 2.5 reaches the follower
  // in time-stamp order before its grant of 3.
  RTIfedTime const zero(0.0), lookahead(1.0);
  rti.enableTimeRegulation(zero, lookahead);
  check(tickUntil(
            rti, [&] { return federate.has("regulating 0"); }, 20),
        "regulation never enabled");
  rti.enableTimeConstrained();
  check(tickUntil(
            rti, [&] { return federate.has("constrained 0"); }, 20),
        "constraint never enabled");
  for (int step = 1; step <= 3; ++step) {
    if (lead && step == 2) rti.sendInteraction(fire, *parameters({{target, "tank"}}), RTIfedTime(2.5), "shot");
    rti.timeAdvanceRequest(RTIfedTime(step));
    std::string const grant = "granted " + std::to_string(step);
    check(tickUntil(
              rti, [&] { return federate.has(grant); }, 20),
          "no " + grant);
  }
  RTIfedTime now;
  rti.queryFederateTime(now);
  check(now.getTime() == 3.0, "federate time " + printable(now));
  if (!lead) {
    check(federate.arrivals.size() == 1 && federate.arrivals[0] == "shot: " + std::to_string(target) + "=tank @2.5",
          "interaction: " + (federate.arrivals.empty() ? std::string("none") : federate.arrivals[0]));
  }
  // A save for a time before the federate may send is refused, and nothing is saved.
  std::string const early = failureOf([&] { rti.requestFederationSave("early", RTIfedTime(1.0)); });
  check(early.rfind("FederationTimeAlreadyPassed Save time is less than logical time", 0) == 0,
        "an early save time was not refused: " + early);
  return failures;
}

// The steps' findings, with the exception that ended them, if any, and the callbacks seen.
std::string runSteps(RTI::RTIambassador& rti, Recorder& federate, bool lead, int toPeer, int fromPeer, Part part) {
  std::string failures;
  try {
    stepsOf(rti, federate, lead, toPeer, fromPeer, failures, part);
  } catch (RTI::Exception const& e) {
    failures += "exception: " + exceptionText(e) + "; callbacks:";
    for (auto const& line : federate.lines) failures += " " + line + ",";
  }
  return failures;
}

void runFederation(Part part, int port, char const* group) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz13");
    daztest::Network net;
    net.port = port;
    net.group = group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net));
    Forked follower(90, [&](int up, int down) {
      Recorder federate;
      auto rti = joined("Follower", federate);
      say(up, 'j');
      std::string failures = runSteps(*rti, federate, false, up, down, part);
      if (hear(down, 30000) != 'q') failures += "never told to quit; ";
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      return failures;
    });
    ASSERT_TRUE(follower.started());
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joined("Lead", federate);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    // The follower says 'j' once joined; the steps read it through the pipe.
    EXPECT_EQ("", runSteps(*rti, federate, true, follower.toChild(), follower.fromChild(), part));
    follower.say('q');
    EXPECT_EQ("", follower.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

}  // namespace

TEST(Dorazad13, SyncPointsAndLockStepTimeWithATimeStampedInteraction) {
  runFederation(Part::SyncAndTime, 27441, "239.17.0.41");
}

TEST(Dorazad13, SaveAndRestoreOfBothFederates) { runFederation(Part::SaveAndRestore, 27442, "239.17.0.42"); }

TEST(Dorazad13, RegionsOfARoutingSpaceAndForeignRegionObjectsRefused) {
  runFederation(Part::Regions, 27443, "239.17.0.43");
}
