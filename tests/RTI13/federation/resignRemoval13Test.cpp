// An HLA 1.3 federate that resigns deleting its objects, without a dorazad in a private network namespace: the
// other federate sees each object removed with the tag "Resign action was delete.". A federate that owns
// nothing resigns with any action while its acquisition of another's attribute is pending. An object whose
// time-stamped deletion is still on its way is deleted by the resignation at once, with the resign tag (there
// through a real dorazad, which the time services need).
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// Each test forks an owner that holds the object, while the test's own process joins as the
// federate that watches or asks. Letters over pipes order the two: the owner acts only when told,
// after the other side has subscribed or has finished its checks. The owner's function returns a
// text that is empty on success, and the test compares its report with the empty string, so a
// failure in the child shows up in the parent.
char const* const theFederation = "ResignRemoval13";

// Time management is off, since the objects here are removed without time stamps and no dorazad
// runs to support it.
std::string settings() { return withoutDorazad("239.17.0.132", 27532, "(setqb RTI_timeMgmt 0)\n"); }

// Keeps the tags of removals delivered through the overload without a time, in order of arrival; a
// removal with a time stamp does not come through this method.
class Removals : public Recorder {
 public:
  void removeObjectInstance(RTI::ObjectHandle, char const* tag) override { tags.push_back(text(tag)); }
  std::vector<std::string> tags;
};

// The watcher subscribes before it sends 's', so it is there to discover both objects as they are
// registered. Only after two discoveries does it send 'r', and then it waits for two removals. Two
// objects show that the resignation gives a removal, with the tag, for each object and not one for
// the whole federate.
TEST(ResignRemoval13, ObjectsDeletedByTheResignationArriveWithTheResignTag) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("resign13");
    useSettings(dir, "federate.rid", settings());
    Forked owner(60, [&](int up, int down) {
      Recorder federate;
      RTI::RTIambassador rti;
      // Both processes try to create the federation and either may come first. The one that finds
      // it there already goes on to join it.
      try {
        rti.createFederationExecution(theFederation, theVehicles.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
      rti.joinFederationExecution("Owner", theFederation, &federate);
      RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
      rti.publishObjectClass(vehicle, *attributes({rti.getAttributeHandle("speed", vehicle)}));
      if (!tickUntilWord(rti, down, 's', 30)) return std::string("never told to register");
      rti.registerObjectInstance(vehicle, "Car");
      rti.registerObjectInstance(vehicle, "Bus");
      if (!tickUntilWord(rti, down, 'r', 30)) return std::string("never told to resign");
      // The owner never deletes the objects itself, so the removals the watcher sees can come only
      // from this action.
      rti.resignFederationExecution(RTI::DELETE_OBJECTS);
      say(up, 'd');
      return std::string();
    });
    ASSERT_TRUE(owner.started());
    Removals federate;
    RTI::RTIambassador rti;
    try {
      rti.createFederationExecution(theFederation, theVehicles.c_str());
    } catch (RTI::FederationExecutionAlreadyExists const&) {
    }
    rti.joinFederationExecution("Watcher", theFederation, &federate);
    RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
    rti.subscribeObjectClassAttributes(vehicle, *attributes({rti.getAttributeHandle("speed", vehicle)}));
    tickFor(rti, 0.5);
    owner.say('s');
    ASSERT_TRUE(tickUntil(
        rti, [&] { return federate.discovered.size() == 2; }, 20))
        << federate.discovered.size();
    owner.say('r');
    EXPECT_TRUE(tickUntil(
        rti, [&] { return federate.tags.size() == 2; }, 20))
        << federate.tags.size();
    EXPECT_EQ((std::vector<std::string>{"Resign action was delete.", "Resign action was delete."}), federate.tags);
    EXPECT_EQ("", owner.report());
    rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    failureOf([&] { rti.destroyFederationExecution(theFederation); });
  });
}

// The time services need the dorazad: the owner regulates, the watcher regulates too (holding the owner's bound
// below the deletion's time) and is constrained without ever advancing, so the timed deletion reaches it never.
TEST(ResignRemoval13, AResignationDeletesAnObjectWhoseTimedDeletionIsPendingAtOnce) {
  // The order matters. The watcher must regulate before the owner is told to delete, and be
  // constrained so that the deletion at 5 is held back. After 't' it ticks a little longer and
  // must still have no tag, which shows the deletion waiting. Only then does 'r' let the owner
  // resign, and exactly one removal must come, with the resign tag and not "timed".
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("resigntso13");
    daztest::Network net;
    net.port = 27606;
    net.group = "239.17.0.206";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const rid = daztest::federateSettings(false, "(setqb RTI_enableNameReservation 0)\n", net);
    useSettings(dir, "federate.rid", std::string(rid.begin(), rid.end()));
    Forked owner(120, [&](int up, int down) {
      Recorder federate;
      auto rti = joinedTo(theFederation, "Owner", federate);
      RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
      rti->publishObjectClass(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
      rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
      // Regulation must be in force before the deletion below, as only a regulating federate sends
      // messages in time-stamp order.
      if (!tickUntil(
              *rti, [&] { return federate.has("regulating " + printable(RTIfedTime(0.0))); }, 20))
        return std::string("never regulating");
      RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle, "Car");
      say(up, 'c');
      if (!tickUntilWord(*rti, down, 'd', 60)) return std::string("never told to delete");
      RTIfedTime bound(0.0);
      // The comma first refreshes the bound and then compares it, so each round tests a new value.
      // The watcher regulates from 0 with lookahead 1, which keeps the bound under 5; until the
      // owner knows of that, the bound may still be higher.
      if (!tickUntil(
              *rti, [&] { return rti->queryLBTS(bound), bound < RTIfedTime(5.0); }, 20))
        return "bound " + printable(bound) + ", not below the deletion's time";
      // Time 5 is allowed, as the owner stands at 0 with lookahead 1 and may send from 1 onwards.
      rti->deleteObjectInstance(car, RTIfedTime(5.0), "timed");
      // Gives the deletion time to leave before the watcher is told of it; otherwise its check
      // that nothing has arrived would prove little.
      tickFor(*rti, 0.3);
      say(up, 't');
      if (!tickUntilWord(*rti, down, 'r', 60)) return std::string("never told to resign");
      // The car's own deletion is still undelivered at this point, and the resignation must remove
      // the car all the same.
      rti->resignFederationExecution(RTI::DELETE_OBJECTS);
      return std::string();
    });
    ASSERT_TRUE(owner.started());
    ASSERT_EQ('c', owner.hear(60000)) << owner.report(1000);
    Removals federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Watcher", federate);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    rti->subscribeObjectClassAttributes(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.discovered.size() == 1; }, 20));
    rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.lines.size() && federate.lines.back().rfind("regulating ", 0) == 0; }, 20));
    // Receive-order messages reach a constrained federate outside its advances only with asynchronous delivery.
    rti->enableAsynchronousDelivery();
    rti->enableTimeConstrained();
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.lines.size() && federate.lines.back().rfind("constrained ", 0) == 0; }, 20));
    owner.say('d');
    ASSERT_TRUE(tickUntilWord(*rti, owner.fromChild(), 't', 60)) << owner.report(1000);
    tickFor(*rti, 0.3);
    EXPECT_TRUE(federate.tags.empty());
    owner.say('r');
    EXPECT_TRUE(tickUntil(
        *rti, [&] { return !federate.tags.empty(); }, 20));
    EXPECT_EQ((std::vector<std::string>{"Resign action was delete."}), federate.tags);
    EXPECT_EQ("", owner.report());
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    failureOf([&] { rti->destroyFederationExecution(theFederation); });
  });
}

// One owner stays joined while three askers come and go in turn, one for each resign action. None
// of them owns anything, because the owner never gives the speed up, so even NO_ACTION leaves no
// attribute behind that would be a reason to refuse.
TEST(ResignRemoval13, APendingAcquisitionRefusesNoResignation) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("resignpending13");
    useSettings(dir, "federate.rid", withoutDorazad("239.17.0.204", 27604, "(setqb RTI_timeMgmt 0)\n"));
    // The owner keeps its car and never answers a request for its speed.
    Forked owner(90, [&](int up, int down) {
      Recorder federate;
      RTI::RTIambassador rti;
      try {
        rti.createFederationExecution(theFederation, theVehicles.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
      rti.joinFederationExecution("Owner", theFederation, &federate);
      RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
      rti.publishObjectClass(vehicle, *attributes({rti.getAttributeHandle("speed", vehicle)}));
      rti.registerObjectInstance(vehicle, "Car");
      say(up, 'c');
      // The owner goes on ticking while it waits, so the askers' requests do reach it and stay
      // unanswered.
      if (!tickUntilWord(rti, down, 'r', 80)) return std::string("never told to resign");
      rti.resignFederationExecution(RTI::DELETE_OBJECTS);
      return std::string();
    });
    ASSERT_TRUE(owner.started());
    ASSERT_EQ('c', owner.hear());
    for (RTI::ResignAction const action : {RTI::NO_ACTION, RTI::RELEASE_ATTRIBUTES, RTI::DELETE_OBJECTS}) {
      Recorder federate;
      RTI::RTIambassador rti;
      try {
        rti.createFederationExecution(theFederation, theVehicles.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
      // The action's number makes the federate's name different in each round.
      rti.joinFederationExecution(("Asker" + std::to_string(action)).c_str(), theFederation, &federate);
      RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
      RTI::AttributeHandle const speed = rti.getAttributeHandle("speed", vehicle);
      // An attribute can be acquired only by a federate that publishes it, and the car is
      // discovered only through the subscription, so both are needed before the request.
      rti.publishObjectClass(vehicle, *attributes({speed}));
      rti.subscribeObjectClassAttributes(vehicle, *attributes({speed}));
      // The wait also protects the lookup by name below: with no entry for "Car", the brackets
      // would create one with an empty handle.
      ASSERT_TRUE(tickUntil(
          rti, [&] { return federate.discovered.count("Car") == 1; }, 20))
          << action;
      rti.attributeOwnershipAcquisition(federate.discovered["Car"], *attributes({speed}), "mine?");
      // Lets the request go out and become pending before the federate resigns.
      tickFor(rti, 0.3);
      // An empty text means that no exception was thrown. A failure names the action, and the
      // remaining actions are still tried.
      EXPECT_EQ("", failureOf([&] { rti.resignFederationExecution(action); })) << action;
    }
    owner.say('r');
    EXPECT_EQ("", owner.report());
  });
}

}  // namespace
