// Two HLA 1.3 federate processes meet without a dorazad inside a private network namespace: create and join,
// publish and subscribe, register and discover, updates and interactions reflected in tick byte for byte,
// ownership handed over on request, the save services disabled without the dorazad, resign and destroy.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Vehicles13";

std::string settings(std::string const& extra = std::string()) {
  return withoutDorazad("239.17.0.38", 27438, "(setqb RTI_timeMgmt 0)\n(setqb RTI_addressDelay 0.2)\n" + extra);
}

// Binary values with zero bytes and high bytes inside, which must arrive unchanged.
std::string const theSpeed("\x00\x01\xfe\xff speed", 10);
std::string const theTarget("\xff\x00target\x80", 9);

struct Model {
  explicit Model(RTI::RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle("Vehicle")),
        speed(rti.getAttributeHandle("speed", vehicle)),
        position(rti.getAttributeHandle("position", vehicle)),
        fire(rti.getInteractionClassHandle("Fire")),
        target(rti.getParameterHandle("target", fire)) {}
  RTI::ObjectClassHandle vehicle;
  RTI::AttributeHandle speed, position;
  RTI::InteractionClassHandle fire;
  RTI::ParameterHandle target;
};

void createIfMissing(RTI::RTIambassador& rti) {
  try {
    rti.createFederationExecution(theFederation, theVehicles.c_str());
  } catch (RTI::FederationExecutionAlreadyExists const&) {
  }
}

// The sender, in the child: registers the car, updates it, sends the interaction, gives the speed up when
// asked.
std::string runSender(QorTest::TempDir const& dir, int toParent, int fromParent) {
  std::string failures;
  auto const check = checkInto(failures);
  useSettings(dir, "sender.rid", settings());
  Recorder federate;
  RTI::RTIambassador rti;
  createIfMissing(rti);
  RTI::FederateHandle const me = rti.joinFederationExecution("Sender", theFederation, &federate);
  // The handle goes up in digits ended by '.': callbacks naming this federate must carry the same handle.
  for (char digit : std::to_string(me) + ".") say(toParent, digit);
  Model const m(rti);
  rti.publishObjectClass(m.vehicle, *attributes({m.speed, m.position}));
  rti.subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
  rti.publishInteractionClass(m.fire);
  if (hear(fromParent, 20000) != 'j') return "the receiver never joined";
  RTI::ObjectHandle const car = rti.registerObjectInstance(m.vehicle, "Car1");
  char* name = rti.getObjectInstanceName(car);
  check(std::string(name) == "Car1", "registered name");
  delete[] name;
  tickFor(rti, 0.5);
  rti.updateAttributeValues(car, *values({{m.speed, theSpeed}, {m.position, "here"}}), "first");
  rti.sendInteraction(m.fire, *parameters({{m.target, theTarget}}), "shot");
  tickFor(rti, 0.3);
  say(toParent, 's');
  check(tickUntil(
            rti, [&] { return federate.has("release? 1 mine"); }, 15),
        "no release request");
  std::unique_ptr<RTI::AttributeHandleSet> released(rti.attributeOwnershipReleaseResponse(car, *attributes({m.speed})));
  check(released && released->size() == 1 && released->isMember(m.speed), "speed not released");
  check(!rti.isAttributeOwnedByFederate(car, m.speed), "speed still owned after the release");
  check(rti.isAttributeOwnedByFederate(car, m.position) != RTI::RTI_FALSE, "position lost");
  check(tickUntil(
            rti, [&] { return !federate.arrivals.empty(); }, 15),
        "the new owner's update never came");
  if (!federate.arrivals.empty())
    check(federate.arrivals.back() == "taken: " + std::to_string(m.speed) + "=new",
          "new owner's update: " + federate.arrivals.back());
  check(failureOf([&] {
          rti.updateAttributeValues(car, *values({{m.speed, "old"}}), "");
        }).rfind("AttributeNotOwned", 0) == 0,
        "the old owner could still update");
  say(toParent, 'o');
  if (hear(fromParent, 20000) != 'q') return failures + "never told to quit";
  rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

TEST(TwoFederates13, MeetWithoutTheDorazadAndExchangeObjectsInteractionsAndOwnership) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("fed13");
    Forked sender(60, [&](int up, int down) { return runSender(dir, up, down); });
    ASSERT_TRUE(sender.started());
    useSettings(dir, "receiver.rid", settings("(setqb RTI_throwExceptionForDisabledService 1)\n"));
    Recorder federate;
    RTI::RTIambassador rti;
    // Before the join only the federation services answer.
    EXPECT_EQ("FederateNotExecutionMember Federate not joined when calling publishInteractionClass",
              failureOf([&] { rti.publishInteractionClass(1); }));
    createIfMissing(rti);
    RTI::FederateHandle const me = rti.joinFederationExecution("Receiver", theFederation, &federate);
    EXPECT_NE(me, 0u);
    // The refusals of a federation management service name the federation.
    EXPECT_EQ(std::string("FederateAlreadyExecutionMember already joined to the federation ") + theFederation,
              failureOf([&] { rti.joinFederationExecution("Again", theFederation, &federate); }));
    EXPECT_EQ(std::string("FederationExecutionAlreadyExists ") + theFederation,
              failureOf([&] { rti.createFederationExecution(theFederation, theVehicles.c_str()); }));
    EXPECT_EQ(std::string("FederatesCurrentlyJoined ") + theFederation,
              failureOf([&] { rti.destroyFederationExecution(theFederation); }));
    Model const m(rti);
    rti.subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
    rti.publishObjectClass(m.vehicle, *attributes({m.speed}));
    rti.subscribeInteractionClass(m.fire);
    // Synchronization points need the dorazad in this engine: without it the service says so.
    EXPECT_EQ(
        0u, failureOf([&] { rti.registerFederationSynchronizationPoint("ready", "go"); }).rfind("RTIinternalError", 0));
    std::string senderHandle;
    for (char digit = sender.hear(); digit >= '0' && digit <= '9' && senderHandle.size() < 10; digit = sender.hear())
      senderHandle += digit;
    ASSERT_FALSE(senderHandle.empty()) << sender.report(10000);
    EXPECT_NE(senderHandle, std::to_string(me));
    sender.say('j');
    ASSERT_EQ('s', sender.hear()) << sender.report(10000);
    ASSERT_TRUE(tickUntil(rti, [&] { return federate.discovered.count("Car1") && federate.arrivals.size() >= 2; }))
        << "discovered " << federate.discovered.size() << ", arrivals " << federate.arrivals.size();
    // Everything has arrived: a draining tick finds nothing more and says so; tick(0, 0) runs one idle pass.
    tickFor(rti, 0.3);
    EXPECT_EQ(RTI::RTI_FALSE, rti.tick());
    EXPECT_EQ(RTI::RTI_FALSE, rti.tick(0.0, 0.0));
    RTI::ObjectHandle const car = federate.discovered["Car1"];
    EXPECT_EQ(m.vehicle, rti.getObjectClass(car));
    // The values of a reflection come in the order of their handles.
    std::string const speed = std::to_string(m.speed) + "=" + theSpeed, position = std::to_string(m.position) + "=here";
    std::vector<std::string> const expected{
        "first: " + (m.speed < m.position ? speed + " " + position : position + " " + speed),
        "shot: " + std::to_string(m.target) + "=" + theTarget};
    EXPECT_EQ(expected, federate.arrivals);

    // Without the dorazad the save services are disabled, and say so when the settings ask for it.
    EXPECT_EQ("RTIinternalError requestFederationSave disabled", failureOf([&] { rti.requestFederationSave("s"); }));
    EXPECT_EQ("SaveNotInitiated No save initiated\n", failureOf([&] { rti.federateSaveBegun(); }));

    // Ownership on request: the owner is asked and lets the speed go.
    EXPECT_EQ(0u, failureOf([&] {
                    rti.updateAttributeValues(car, *values({{m.speed, "early"}}), "");
                  }).rfind("AttributeNotOwned", 0));
    EXPECT_EQ("", failureOf([&] { rti.attributeOwnershipAcquisition(car, *attributes({m.speed}), "mine"); }));
    ASSERT_TRUE(tickUntil(
        rti, [&] { return federate.has("acquired 1"); }, 15))
        << sender.report(1000);
    EXPECT_NE(RTI::RTI_FALSE, rti.isAttributeOwnedByFederate(car, m.speed));
    EXPECT_EQ(RTI::RTI_FALSE, rti.isAttributeOwnedByFederate(car, m.position));
    // The owner an ownership query names is the handle the owner's join answered.
    rti.queryAttributeOwnership(car, m.position);
    std::string const owner = "owner " + std::to_string(m.position) + " " + senderHandle;
    EXPECT_TRUE(tickUntil(
        rti, [&] { return federate.has(owner); }, 10))
        << "expected \"" << owner << "\", got " << (federate.lines.empty() ? "" : federate.lines.back());
    rti.updateAttributeValues(car, *values({{m.speed, "new"}}), "taken");
    EXPECT_EQ('o', sender.hear());
    sender.say('q');
    EXPECT_EQ("", sender.report());
    // The receiver still owns the speed: resigning without an action is refused, releasing it is not.
    EXPECT_EQ(0u, failureOf([&] { rti.resignFederationExecution(RTI::NO_ACTION); }).rfind("FederateOwnsAttributes", 0));
    rti.resignFederationExecution(RTI::RELEASE_ATTRIBUTES);
    EXPECT_EQ("FederateNotExecutionMember Federate not joined when calling publishInteractionClass",
              failureOf([&] { rti.publishInteractionClass(m.fire); }));
    rti.destroyFederationExecution(theFederation);
  });
}

}  // namespace
