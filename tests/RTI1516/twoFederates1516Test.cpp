// Two federate processes written to the 1516-2000 API meet without a dorazad inside a private network
// namespace: create and join, publish and subscribe, register and discover, updates and interactions byte for
// byte, and ownership handed over on request. Without the dorazad the settings check leaves data distribution
// off, so the regions are shown through the dorazad (federations1516Test.cpp).
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <string>

#include "childReport.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;
using QorTest::readReport;

std::wstring const theFederation = L"Vehicles2000";

std::wstring settings() {
  return withoutDorazad(L"239.17.0.37", 27437);
}

// Binary values with zero bytes and high bytes inside, which must arrive unchanged.
std::string const theSpeed("\x00\x01\xfe\xff speed", 10);
std::string const thePosition("pos\x00ition", 9);
std::string const theTarget("\xff\x00target\x80", 9);

struct Model {
  explicit Model(rti1516::RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle(L"Vehicle")),
        speed(rti.getAttributeHandle(vehicle, L"speed")),
        position(rti.getAttributeHandle(vehicle, L"position")),
        fire(rti.getInteractionClassHandle(L"Fire")),
        target(rti.getParameterHandle(fire, L"target")),
        signal(rti.getInteractionClassHandle(L"Signal")),
        text(rti.getParameterHandle(signal, L"text")) {}
  rti1516::ObjectClassHandle vehicle;
  rti1516::AttributeHandle speed, position;
  rti1516::InteractionClassHandle fire;
  rti1516::ParameterHandle target;
  rti1516::InteractionClassHandle signal;
  rti1516::ParameterHandle text;
};

// The sender, in the child: registers the car, updates it, sends the interactions and gives up the speed
// when asked.
std::string runSender(int toParent, int fromParent) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Recorder federate;
  auto rti = ambassador(settings());
  createIfMissing(*rti, theFederation);
  rti->joinFederationExecution(L"Sender", theFederation, federate);
  Model const m(*rti);
  rti->publishObjectClassAttributes(m.vehicle, {m.speed, m.position});
  rti->subscribeObjectClassAttributes(m.vehicle, {m.speed, m.position});
  rti->publishInteractionClass(m.fire);
  rti->publishInteractionClass(m.signal);
  if (hear(fromParent, 20000) != 'j') return "the receiver never joined";
  rti->reserveObjectInstanceName(L"Car1");
  check(evokeUntil(*rti, [&] { return federate.has("reserved Car1"); }), "name not reserved");
  rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(m.vehicle, L"Car1");
  check(rti->getObjectInstanceName(car) == L"Car1", "registered name");
  evokeFor(*rti, 0.5);
  rti->updateAttributeValues(car, {{m.speed, data(theSpeed)}, {m.position, data(thePosition)}}, data("first"));
  rti->sendInteraction(m.fire, {{m.target, data(theTarget)}}, data("shot"));
  rti->sendInteraction(m.signal, {{m.text, data("hit")}}, data("signal"));
  say(toParent, 's');
  // The receiver asks for the speed; the sender lets it go.
  check(evokeUntil(*rti, [&] { return federate.has("release? 1 mine"); }, 15), "no release request");
  rti1516::AttributeHandleSet divested;
  rti->attributeOwnershipDivestitureIfWanted(car, {m.speed}, divested);
  check(divested == rti1516::AttributeHandleSet{m.speed}, "speed not divested");
  check(!rti->isAttributeOwnedByFederate(car, m.speed), "speed still owned after the divestiture");
  check(rti->isAttributeOwnedByFederate(car, m.position), "position lost");
  // The new owner's update arrives here.
  check(evokeUntil(*rti, [&] { return !federate.arrivals.empty(); }, 15), "the new owner's update never came");
  if (!federate.arrivals.empty())
    check(federate.arrivals.back() == "taken: " + narrow(m.speed.toString()) + "=new",
          "new owner's update: " + federate.arrivals.back());
  check(raises<rti1516::AttributeNotOwned>(
            [&] { rti->updateAttributeValues(car, {{m.speed, data("old")}}, data("")); }),
        "the old owner could still update");
  say(toParent, 'o');
  if (heard(*rti, fromParent) != 'q') return failures + "never told to quit";
  rti->resignFederationExecution(rti1516::DELETE_OBJECTS_THEN_DIVEST);
  return failures;
}

TEST(TwoFederates1516, MeetWithoutTheDorazadAndExchangeObjectsInteractionsAndOwnership) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 60, runSender));
    QorTest::ForkedReaper reaper{forked, forked};
    Recorder federate;
    auto rti = ambassador(settings());
    createIfMissing(*rti, theFederation);
    rti1516::FederateHandle const me = rti->joinFederationExecution(L"Receiver", theFederation, federate);
    EXPECT_TRUE(me.isValid());
    // The refusals of a federation management service name the federation.
    EXPECT_EQ("FederateAlreadyExecutionMember  joinFederationExecution: already joined to the federation Vehicles2000",
              failureOf([&] { rti->joinFederationExecution(L"Again", theFederation, federate); }));
    EXPECT_EQ("FederationExecutionAlreadyExists  Vehicles2000",
              failureOf([&] { rti->createFederationExecution(theFederation, theVehicles); }));
    EXPECT_EQ("FederatesCurrentlyJoined  Vehicles2000",
              failureOf([&] { rti->destroyFederationExecution(theFederation); }));
    Model const m(*rti);
    rti->subscribeObjectClassAttributes(m.vehicle, {m.speed, m.position});
    rti->publishObjectClassAttributes(m.vehicle, {m.speed});
    rti->subscribeInteractionClass(m.fire);
    rti->subscribeInteractionClass(m.signal);
    say(forked.down[1], 'j');
    ASSERT_EQ('s', hear(forked.up[0], 30000)) << readReport(forked.result[0], "sender", 10000);

    // Everything has been sent: one evocation delivers it, and answers with its last pass, which after the
    // minimum time finds nothing more.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(rti->evokeMultipleCallbacks(0.3, 2.0));
    EXPECT_FALSE(federate.discovered.empty());
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.discovered.count("Car1") && federate.arrivals.size() >= 3; }))
        << "discovered " << federate.discovered.size() << ", arrivals " << federate.arrivals.size();
    rti1516::ObjectInstanceHandle const car = federate.discovered["Car1"];
    EXPECT_EQ(m.vehicle, rti->getKnownObjectClassHandle(car));
    evokeFor(*rti, 0.5);  // what should not come has its chance
    std::string const speed = narrow(m.speed.toString()), position = narrow(m.position.toString());
    // The values of one reflection come in handle order.
    std::map<rti1516::AttributeHandle, std::string> const first{{m.speed, speed + "=" + theSpeed},
                                                                {m.position, position + "=" + thePosition}};
    std::string firstLine = "first:";
    for (auto const& [handle, value] : first) firstLine += " " + value;
    std::vector<std::string> const expected{
        firstLine,
        "shot: " + narrow(m.target.toString()) + "=" + theTarget, "signal: " + narrow(m.text.toString()) + "=hit"};
    EXPECT_EQ(expected, federate.arrivals);

    // Ownership on request: the owner is asked and lets the speed go.
    EXPECT_TRUE(raises<rti1516::AttributeNotOwned>(
        [&] { rti->updateAttributeValues(car, {{m.speed, data("early")}}, data("")); }));
    rti->attributeOwnershipAcquisition(car, {m.speed}, data("mine"));
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("acquired 1"); }, 15))
        << readReport(forked.result[0], "sender", 10000);
    EXPECT_TRUE(rti->isAttributeOwnedByFederate(car, m.speed));
    EXPECT_FALSE(rti->isAttributeOwnedByFederate(car, m.position));
    rti->updateAttributeValues(car, {{m.speed, data("new")}}, data("taken"));
    EXPECT_EQ('o', heard(*rti, forked.up[0]));
    say(forked.down[1], 'q');
    EXPECT_EQ("", readReport(forked.result[0], "sender", 30000));
    // The speed is this federate's now: it goes with the resignation.
    rti->resignFederationExecution(rti1516::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
    destroyOnceResigned(*rti, theFederation);
  });
}

}  // namespace
