// Two federate processes exchange objects without the dorazad, driven only through the standard API: one
// registers and updates, the other subscribes a superclass, discovers and reflects.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "runInChild.h"
#include "childReport.h"
#include "federateSteps.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using QorTest::readReport;

// The leading L"" makes the whole concatenation a wide literal, so the macro may be an ordinary
// narrow string literal. Adjacent literals are joined at compile time, before the wstring is
// built.
std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";

// The port is the one setting that varies. Two federates meet only if both are given the same
// number, so each test passes one port to all its calls of joined, and no two tests here share a
// port.
std::wstring settings(int port = 27317) {
  return L"(setqb RTI_destAddrString \"239.17.0.9\") (setqb RTI_udpPort " + std::to_wstring(port) +
         L") (setqb RTI_useDorAzad 0)"
         L" (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) (setqb RTI_flushTimeoutInterval 0.2)"
         L" (setqb RTI_timeMgmt 0) (setqb RTI_dataDistMgmt 0)";
}

// The values the sender's first update carries: binary, with zero bytes, one per attribute.
std::string const theSpeed("\x00\x01\xff\x7f", 4);
// The explicit length keeps the embedded zero bytes, where construction from the pointer alone
// would stop after "pos". The 11 bytes are 3 + 1 + 4 + 1 + 1 = 10 written characters plus the
// literal's own terminating zero, so the value also ends in a zero byte.
std::string const thePosition("pos\x00itio\x00n", 11);
std::string const theDoors("\x04", 1);
std::string const theColour("red", 3);
// At 300 bytes this value's length does not fit in one byte, unlike the lengths of the other four.
std::string const theFuel(300, '\x5a');

// Turns callbacks into lists that a test can poll. Each callback appends one entry in order of
// arrival and nothing here clears a list, so sizes are cumulative: a wait for size() >= 2 counts
// everything since the federate connected. There is no lock, because joined connects with
// HLA_EVOKED and callbacks then run on the thread that calls the ambassador. A test that needs
// empty lists makes a new Recorder.
class Recorder : public NullFederateAmbassador {
 public:
  struct Discovery {
    ObjectInstanceHandle object;
    // The class the object was discovered as, which is the subscribed one: a Car seen through a
    // subscription to Vehicle is recorded with the handle of Vehicle.
    ObjectClassHandle cls;
    std::wstring name;
  };
  struct Reflection {
    ObjectInstanceHandle object;
    AttributeHandleValueMap values;
    // The user tag as raw bytes. The tests tell reflections apart by it, so the tag a sender
    // passes is part of what the waits depend on.
    std::string tag;
    TransportationType transport;
  };
  // Both discovery overloads record the same three values, so a test does not depend on which of
  // them the RTI calls. Neither calls the other, which keeps it to one entry for one callback.
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& n) override {
    discovered.push_back({o, c, n});
  }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& n,
                              FederateHandle) override {
    discovered.push_back({o, c, n});
  }
  // This is the overload without a logical time. The overloads that carry a time are not
  // overridden and keep the empty body of the base class, so a time-stamped reflection would leave
  // no entry. The same holds for removeObjectInstance below.
  void reflectAttributeValues(ObjectInstanceHandle o, AttributeHandleValueMap const& v, VariableLengthData const& tag,
                              OrderType, TransportationType t, SupplementalReflectInfo) override {
    reflected.push_back({o, v, text(tag), t});
  }
  void removeObjectInstance(ObjectInstanceHandle o, VariableLengthData const& tag, OrderType,
                            SupplementalRemoveInfo) override {
    removed.emplace_back(o, text(tag));
  }
  // Only notes the request. The answering update is sent later from the loop in runSender, outside
  // the callback.
  void provideAttributeValueUpdate(ObjectInstanceHandle o, AttributeHandleSet const& a,
                                   VariableLengthData const& tag) override {
    provide.push_back({o, a, text(tag)});
  }
  void objectInstanceNameReservationSucceeded(std::wstring const& name) override { reserved.push_back(name); }
  void objectInstanceNameReservationFailed(std::wstring const& name) override { refused.push_back(name); }
  // The overload that also names an update rate is not overridden, so advisories delivered through
  // that one would not be listed.
  void turnUpdatesOnForObjectInstance(ObjectInstanceHandle o, AttributeHandleSet const& a) override {
    turnedOn.emplace_back(o, a);
  }
  void turnUpdatesOffForObjectInstance(ObjectInstanceHandle o, AttributeHandleSet const& a) override {
    turnedOff.emplace_back(o, a);
  }
  void startRegistrationForObjectClass(ObjectClassHandle c) override { startRegistration.push_back(c); }
  void informAttributeOwnership(ObjectInstanceHandle o, AttributeHandle a, FederateHandle f) override {
    owners.push_back({o, a, f});
  }
  // The object handle is dropped, so an entry proves the attributes and the type but not which
  // object was meant.
  void confirmAttributeTransportationTypeChange(ObjectInstanceHandle, AttributeHandleSet a,
                                                TransportationType t) override {
    transportChanged.emplace_back(a, t);
  }
  void reportAttributeTransportationType(ObjectInstanceHandle, AttributeHandle a, TransportationType t) override {
    transportReported.emplace_back(a, t);
  }
  std::vector<std::pair<AttributeHandleSet, TransportationType>> transportChanged;
  std::vector<std::pair<AttributeHandle, TransportationType>> transportReported;
  struct Owner {
    ObjectInstanceHandle object;
    AttributeHandle attribute;
    FederateHandle owner;
  };
  std::vector<Owner> owners;

  std::vector<Discovery> discovered;
  std::vector<Reflection> reflected;
  std::vector<std::pair<ObjectInstanceHandle, std::string>> removed;
  struct Provide {
    ObjectInstanceHandle object;
    AttributeHandleSet attributes;
    std::string tag;
  };
  std::vector<Provide> provide;
  std::vector<std::wstring> reserved, refused;
  std::vector<std::pair<ObjectInstanceHandle, AttributeHandleSet>> turnedOn, turnedOff;
  std::vector<ObjectClassHandle> startRegistration;
};

// With a zero timeout this looks for the letter without waiting, which lets the loop in runSender
// go on evoking callbacks between two looks.
bool heardYet(int fd, char expected) { return hear(fd, expected, 0); }

struct Handles {
  // Needs an ambassador that has already joined, since names are resolved in the federation's
  // object model. All five attributes are looked up through Car, although Vehicle defines speed
  // and position: an inherited attribute has the same handle in the subclass, so h.speed serves
  // for both classes.
  explicit Handles(RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle(L"Vehicle")),
        car(rti.getObjectClassHandle(L"Vehicle.Car")),
        speed(rti.getAttributeHandle(car, L"speed")),
        position(rti.getAttributeHandle(car, L"position")),
        doors(rti.getAttributeHandle(car, L"doors")),
        colour(rti.getAttributeHandle(car, L"colour")),
        fuel(rti.getAttributeHandle(car, L"fuel")) {}
  // Must stay declared before the attribute handles. Members are initialised in the order of
  // declaration, whatever the order of the initialiser list, and the attribute lookups use car.
  ObjectClassHandle vehicle, car;
  AttributeHandle speed, position, doors, colour, fuel;
};

// A federate of the exchange: connected, the federation created here (without a dorazad each process
// records it for itself) and joined.
std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name,
                                      FederateHandle* handle = nullptr, int port = 27317) {
  // The ambassador keeps calling the federate passed to connect, so that federate has to outlive
  // it. Callers declare the federate first, and it is then destroyed last.
  std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, HLA_EVOKED, settings(port));
  // Nothing is caught here, so a failed creation leaves through the caller. The tests with two
  // ambassadors in one process come through this line twice with the same federation name and rely
  // on the second call not throwing.
  rti->createFederationExecution(L"Objects", theCars);
  FederateHandle const mine = rti->joinFederationExecution(name, L"Objects");
  // The handle is optional: a caller that has no use for its own federate handle leaves the
  // pointer null.
  if (handle) *handle = mine;
  return rti;
}

// The sender in the child process. Its findings go back as text; empty means all held.
std::string runSender(int toParent, int fromParent) {
  // Failures are gathered as text because this runs in a forked child, where a failed gtest
  // expectation would not count in the parent. The parent reads the report and compares it with
  // the empty string.
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Recorder federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Sender");
  Handles h(*rti);
  // The turnedOn and turnedOff checks near the end depend on this switch: without it no update
  // advisories would arrive and both lists would stay empty.
  rti->enableAttributeRelevanceAdvisorySwitch();
  // The object model leaves the class relevance switch on.
  check(raises<ObjectClassRelevanceAdvisorySwitchIsOn>([&] { rti->enableObjectClassRelevanceAdvisorySwitch(); }),
        "class relevance switch on");
  // Subscribed to its own class: its own registrations and updates must still not come back to it.
  rti->subscribeObjectClassAttributes(h.vehicle, {h.speed});
  // The two processes keep in step by single letters: 'j' says the sender has joined, 's' that the
  // receiver has subscribed, 'd' that the car may be deleted. Waiting for 's' before registering
  // matters because the update tagged "first" is sent just once.
  say(toParent, 'j');
  if (!hear(fromParent, 's', 10000)) return "the receiver never subscribed";

  // Has to come before the publications below, after which the same registration would be
  // accepted.
  check(raises<ObjectClassNotPublished>([&] { rti->registerObjectInstance(h.car); }), "unpublished register");
  // As the expected strings show, failureOf gives the exception's name, two spaces and then its
  // message, so one comparison covers both the type and the text.
  check(failureOf([&] { rti->registerObjectInstance(ObjectClassHandle()); }) ==
            "ObjectClassNotDefined  Unable to process registerObjectInstance, invalid handle.",
        "invalid class text");
  rti->publishObjectClassAttributes(h.car, {h.speed, h.position, h.doors, h.colour, h.fuel});
  // Vehicle is published with speed alone. A plain vehicle therefore has a position attribute that
  // this federate does not own, which the AttributeNotOwned check below relies on.
  rti->publishObjectClassAttributes(h.vehicle, {h.speed});

  // A reservation is answered by a callback and not by the call itself, so each one is followed by
  // evoking until the answer is listed. Releasing a name is different: its error is thrown
  // straight from the call.
  rti->reserveObjectInstanceName(L"car-1");
  check(evokeUntil(*rti, [&] { return !federate.reserved.empty(); }), "car-1 not reserved");
  rti->reserveObjectInstanceName(L"car-1");
  check(evokeUntil(*rti, [&] { return !federate.refused.empty(); }), "second reservation of car-1 not refused");
  rti->reserveObjectInstanceName(L"spare");
  // Two, because the list still holds "car-1" from the first reservation.
  check(evokeUntil(*rti, [&] { return federate.reserved.size() == 2; }), "spare not reserved");
  rti->releaseObjectInstanceName(L"spare");
  check(failureOf([&] { rti->releaseObjectInstanceName(L"spare"); }) ==
            "ObjectInstanceNameNotReserved  Attempted release of an unreserved name",
        "second release of spare");
  check(raises<ObjectInstanceNameNotReserved>([&] { rti->registerObjectInstance(h.car, L"unreserved"); }),
        "unreserved name");

  ObjectInstanceHandle const car = rti->registerObjectInstance(h.car, L"car-1");
  // The name is now held by an object, so the error is that it is in use and no longer that it is
  // unreserved.
  check(raises<ObjectInstanceNameInUse>([&] { rti->registerObjectInstance(h.car, L"car-1"); }), "name used twice");
  // Registered without a name, so the RTI generates one. The receiver does not know that name and
  // identifies this object as the one that is not "car-1".
  ObjectInstanceHandle const vehicle = rti->registerObjectInstance(h.vehicle);
  check(car != vehicle, "distinct object handles");

  check(raises<AttributeNotOwned>([&] {
          // Position belongs to Vehicle but was not published for it, so the attribute is defined
          // yet not owned. The next check uses doors, which Vehicle lacks, and gets the other
          // error.
          rti->updateAttributeValues(vehicle, {{h.position, data("x")}}, data(""));
        }),
        "update of an unowned attribute");
  // A car's attribute that the plain vehicle's class does not define.
  check(raises<AttributeNotDefined>([&] {
          rti->updateAttributeValues(vehicle, {{h.doors, data("x")}}, data(""));
        }),
        "update of an undefined attribute");
  check(failureOf([&] {
          rti->updateAttributeValues(ObjectInstanceHandle(), {{h.speed, data("x")}}, data(""));
        }) == "ObjectInstanceNotKnown  Unable to process updateAttributeValues, invalid handle.",
        "invalid object text");

  // A transportation change of owned attributes is confirmed at once, and a query then reports it; the type is
  // checked before the handle.
  rti->requestAttributeTransportationTypeChange(car, {h.fuel}, rti1516e::BEST_EFFORT);
  check(federate.transportChanged.size() == 1 && federate.transportChanged[0].first == AttributeHandleSet{h.fuel} &&
            federate.transportChanged[0].second == rti1516e::BEST_EFFORT,
        "transport change confirmed");
  rti->queryAttributeTransportationType(car, h.fuel);
  check(federate.transportReported.size() == 1 && federate.transportReported[0].second == rti1516e::BEST_EFFORT,
        "changed transport reported");
  check(failureOf([&] {
          rti->requestAttributeTransportationTypeChange(ObjectInstanceHandle(), {h.fuel},
                                                        static_cast<TransportationType>(7));
        }) ==
            "InvalidTransportationType  Unable to process requestAttributeTransportationTypeChange, invalid "
            "transportation type.",
        "invalid transport text");
  check(failureOf([&] {
          rti->requestAttributeTransportationTypeChange(ObjectInstanceHandle(), {h.fuel}, rti1516e::RELIABLE);
        }) == "ObjectInstanceNotKnown  Unable to process requestAttributeTransportationTypeChange, invalid handle.",
        "invalid object text for a transport change");

  // All five attributes go into one update, while the receiver subscribes to speed and position:
  // it has to see exactly two values, with doors, colour and fuel left out.
  AttributeHandleValueMap const first{{h.speed, data(theSpeed)},
                                      {h.position, data(thePosition)},
                                      {h.doors, data(theDoors)},
                                      {h.colour, data(theColour)},
                                      {h.fuel, data(theFuel)}};
  rti->updateAttributeValues(car, first, data("first"));
  // Answer update requests until told to delete.
  size_t answered = 0;
  // Bounds the loop if 'd' never comes. It then ends with deleteNow false, and the check after it
  // reports that.
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  bool deleteNow = false;
  while (!deleteNow && std::chrono::steady_clock::now() < end) {
    rti->evokeMultipleCallbacks(0.02, 0.05);
    // The index carries over from one round to the next, so each request is looked at once however
    // many arrive in a single evocation. Requests for the plain vehicle are passed over. The
    // request's tag is sent back inside the value: a request tagged "please" yields speed
    // "provided please" under the tag "provided".
    for (; answered < federate.provide.size(); ++answered)
      if (federate.provide[answered].object == car)
        rti->updateAttributeValues(car, {{h.speed, data("provided " + federate.provide[answered].tag)}},
                                   data("provided"));
    deleteNow = heardYet(fromParent, 'd');
  }
  check(deleteNow, "never told to delete");
  check(!federate.provide.empty(), "no provideAttributeValueUpdate");
  // The car goes first, with a tag, and the vehicle only at the resignation. The receiver checks
  // its two removals in that order.
  rti->deleteObjectInstance(car, data("bye"));
  check(raises<ObjectInstanceNotKnown>([&] { rti->deleteObjectInstance(car, data("again")); }), "deleted twice");
  // Gives late callbacks a chance to arrive. The next two checks expect nothing, and would prove
  // little if the lists were read at once.
  rti->evokeMultipleCallbacks(0.2, 0.3);

  // This federate subscribed to Vehicle, so both its car and its vehicle match its own
  // subscription and would be listed if its own traffic came back.
  check(federate.discovered.empty(), "own objects discovered");
  check(federate.reflected.empty(), "own updates reflected");
  check(!federate.turnedOn.empty(), "no turnUpdatesOnForObjectInstance");
  // The receiver's unsubscription of position turns its updates off for the car.
  bool positionOff = false;
  // The set has to be exactly position: the receiver keeps its subscription to speed, so an
  // advisory that also named speed would not count. Earlier or additional entries do no harm.
  for (auto const& off : federate.turnedOff)
    positionOff = positionOff || (off.first == car && off.second == AttributeHandleSet{h.position});
  check(positionOff, "no turnUpdatesOffForObjectInstance of position");
  // A class request reaches every owned instance of the class and its subclasses.
  std::set<ObjectInstanceHandle> byClass;
  // A set, so an object asked for more than once under the tag "class" still counts once. Both
  // objects are expected, although the loop above answered for the car alone.
  for (auto const& p : federate.provide)
    if (p.tag == "class") byClass.insert(p.object);
  check(byClass == std::set<ObjectInstanceHandle>{car, vehicle}, "class request not provided for both objects");
  check(!federate.startRegistration.empty(), "no startRegistrationForObjectClass");
  // Resigning deletes the remaining object, whose removal the receiver sees.
  rti->resignFederationExecution(DELETE_OBJECTS);
  rti->destroyFederationExecution(L"Objects");
  rti->disconnect();
  return failures;
}

// The parent plays the receiver and the child runs runSender. The child is forked before the
// parent makes its ambassador, so it inherits nothing of that connection. The parent waits for
// 'j', subscribes, sends 's', and then checks discovery, reflection, ownership, update requests
// and rediscovery before it sends 'd' and awaits the removals. The order is fixed: position is
// unsubscribed only after its value and ownership are checked, and the sender's report is read
// once both objects are gone.
TEST(ObjectExchange, TwoProcessesDiscoverReflectProvideAndRemoveWithoutTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 40, runSender));  // a sender that hangs must not outlive the test
    auto const& up = forked.up;
    auto const& down = forked.down;
    auto const& result = forked.result;
    pid_t const child = forked.pid;
    Recorder federate;
    FederateHandle receiver;
    std::unique_ptr<RTIambassador> rti = joined(federate, L"Receiver", &receiver);
    Handles h(*rti);
    ASSERT_TRUE(hear(up[0], 'j', 15000)) << "the sender did not join in time: " << readReport(result[0]);
    EXPECT_EQ("ObjectClassNotDefined  Unable to process subscribeObjectClassAttributes, invalid handle.",
              failureOf([&] { rti->subscribeObjectClassAttributes(ObjectClassHandle(), {h.speed}); }));
    // The superclass only: the sender's cars are discovered as vehicles.
    rti->subscribeObjectClassAttributes(h.vehicle, {h.speed, h.position});
    say(down[1], 's');

    auto reflectedWith = [&](std::string const& tag) -> Recorder::Reflection const* {
      // The returned pointer refers into the vector, which a later reflection may reallocate. It
      // holds only until the next evocation, so the test finishes with its reference to the
      // "first" reflection before it evokes again.
      for (auto const& r : federate.reflected)
        if (r.tag == tag) return &r;
      // Null doubles as "not yet" in the conditions given to evokeUntil.
      return nullptr;
    };
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.discovered.size() >= 2 && reflectedWith("first"); }))
        << "discovered " << federate.discovered.size() << ", reflected " << federate.reflected.size();
    ObjectInstanceHandle const car = rti->getObjectInstanceHandle(L"car-1");
    ObjectInstanceHandle vehicle;
    for (auto const& d : federate.discovered) {
      EXPECT_EQ(h.vehicle, d.cls) << "discovered under the subscribed superclass";
      // The two objects may be discovered in either order, so the vehicle is found by elimination.
      if (d.object != car) vehicle = d.object;
    }
    EXPECT_EQ(L"car-1", rti->getObjectInstanceName(car));
    EXPECT_EQ(h.vehicle, rti->getKnownObjectClassHandle(car));
    Recorder::Reflection const& first = *reflectedWith("first");
    EXPECT_EQ(car, first.object);
    // Only the subscribed attributes, byte for byte; without the dorazad all five went as one best-effort message.
    ASSERT_EQ(2u, first.values.size());
    EXPECT_EQ(theSpeed, text(first.values.at(h.speed)));
    EXPECT_EQ(thePosition, text(first.values.at(h.position)));
    EXPECT_EQ(BEST_EFFORT, first.transport);

    EXPECT_FALSE(rti->isAttributeOwnedByFederate(car, h.speed));
    // The owner answers an ownership query for its attribute.
    rti->queryAttributeOwnership(car, h.position);
    ASSERT_TRUE(evokeUntil(*rti, [&] { return !federate.owners.empty(); }));
    EXPECT_EQ(car, federate.owners[0].object);
    EXPECT_EQ(h.position, federate.owners[0].attribute);
    EXPECT_TRUE(federate.owners[0].owner.isValid());
    EXPECT_NE(receiver, federate.owners[0].owner) << "the sender owns it";
    EXPECT_TRUE(raises<AttributeNotOwned>([&] { rti->updateAttributeValues(car, {{h.speed, data("x")}}, data("")); }));
    EXPECT_TRUE(raises<DeletePrivilegeNotHeld>([&] { rti->deleteObjectInstance(car, data("")); }));
    EXPECT_TRUE(raises<ObjectInstanceNotKnown>([&] { rti->getObjectInstanceHandle(L"no such object"); }));
    EXPECT_EQ("ObjectClassNotDefined  Unable to process requestAttributeValueUpdate, invalid handle.",
              failureOf([&] { rti->requestAttributeValueUpdate(ObjectClassHandle(), {h.speed}, data("")); }));

    rti->requestAttributeValueUpdate(car, {h.speed}, data("please"));
    ASSERT_TRUE(evokeUntil(*rti, [&] { return reflectedWith("provided") != nullptr; }));
    EXPECT_EQ("provided please", text(reflectedWith("provided")->values.at(h.speed)));

    rti->requestAttributeValueUpdate(h.vehicle, {h.speed}, data("class"));
    ASSERT_TRUE(evokeUntil(*rti, [&] {
      // All reflections are searched here, because reflectedWith("provided") would keep returning
      // the earliest one, whose value is "provided please".
      for (auto const& r : federate.reflected)
        if (r.tag == "provided" && text(r.values.at(h.speed)) == "provided class") return true;
      return false;
    }));
    rti->unsubscribeObjectClassAttributes(h.vehicle, {h.position});

    // A local deletion is answered by the owner's new announcement: the object is discovered again.
    size_t const before = federate.discovered.size();
    rti->localDeleteObjectInstance(vehicle);
    EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.discovered.size() > before; }))
        << "the locally deleted object was not discovered again";

    say(down[1], 'd');
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.removed.size() >= 2; }))
        << "removed " << federate.removed.size();
    EXPECT_EQ(car, federate.removed[0].first);
    EXPECT_EQ("bye", federate.removed[0].second);
    EXPECT_EQ(vehicle, federate.removed[1].first) << "the sender's resignation deletes its other object";
    EXPECT_TRUE(raises<ObjectInstanceNotKnown>([&] { rti->getObjectInstanceName(car); }));

    EXPECT_EQ("", readReport(result[0]));
    rti->resignFederationExecution(NO_ACTION);
    rti->destroyFederationExecution(L"Objects");
    rti->disconnect();
    int status = 0;
    EXPECT_TRUE(QorTest::waitChild(child, status, 10.0)) << "the sender did not end in time";
  });
}

// A federate that resigns inside the callback which discovers an object: the object manager that is making the
// callback must outlive it, and the rest of the update is not acted on.
class ResignOnDiscovery : public Recorder {
 public:
  // Both overloads are replaced, so the resignation happens whichever one the RTI calls. The base
  // class records the discovery first, which is what the test waits for.
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& n,
                              FederateHandle f) override {
    Recorder::discoverObjectInstance(o, c, n, f);
    // Resigning with NO_ACTION is accepted because this federate owns nothing: a federate that
    // still owns attributes is refused that action.
    rti->resignFederationExecution(NO_ACTION);
  }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& n) override {
    Recorder::discoverObjectInstance(o, c, n);
    rti->resignFederationExecution(NO_ACTION);
  }
  // Not owned. It is null until the test sets it, since the ambassador is made by joined, which
  // already needs this federate. It has to be set before anything is evoked that could discover an
  // object.
  RTIambassador* rti = nullptr;
};

// Both federates live on one thread, and each receives callbacks only while its own ambassador is
// evoked. The sender's registration and update are thus both sent before the receiver is evoked.
// The discovery resigns the receiver, so the update's values must not follow as a reflection, and
// later services must report that it is no longer a member.
TEST(ObjectExchange, ResigningInsideADiscoveryCallbackLeavesTheManagerUntilItReturns) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Recorder senderFederate;
    ResignOnDiscovery receiverFederate;
    std::unique_ptr<RTIambassador> receiver = joined(receiverFederate, L"Receiver", nullptr, 27319);
    receiverFederate.rti = receiver.get();
    std::unique_ptr<RTIambassador> sender = joined(senderFederate, L"Sender", nullptr, 27319);
    Handles h(*sender);
    receiver->subscribeObjectClassAttributes(h.vehicle, {h.speed});
    sender->publishObjectClassAttributes(h.car, {h.speed});
    sender->evokeMultipleCallbacks(0.1, 0.2);
    ObjectInstanceHandle const car = sender->registerObjectInstance(h.car);
    sender->updateAttributeValues(car, {{h.speed, data("fast")}}, data("first"));
    EXPECT_TRUE(evokeUntil(*receiver, [&] { return !receiverFederate.discovered.empty(); }));
    EXPECT_TRUE(receiverFederate.reflected.empty()) << "nothing is reflected once the federate has resigned";
    EXPECT_TRUE(raises<FederateNotExecutionMember>([&] { receiver->getObjectInstanceName(car); }));
    sender->evokeMultipleCallbacks(0.05, 0.1);
    receiver->evokeMultipleCallbacks(0.05, 0.1);
    sender->resignFederationExecution(DELETE_OBJECTS);
    sender->disconnect();
    receiver->disconnect();
  });
}

// What the other federate sees of each resign action of an owner of a discovered object: the deleting actions
// remove it, divesting leaves it known, and the actions that need no owned attributes are refused with the
// federate left joined and still updating.
TEST(ObjectExchange, EachResignActionAsTheOtherFederateSeesIt) {
  struct Case {
    ResignAction action;
    // Refused means that the resignation throws, removed that the action itself makes the object
    // vanish for the receiver. A refused case has removed false, yet a removal still follows
    // there, from the DELETE_OBJECTS the test then resigns with.
    bool refused, removed;
  } const cases[] = {
      {NO_ACTION, true, false},
      {CANCEL_PENDING_OWNERSHIP_ACQUISITIONS, true, false},
      {DELETE_OBJECTS, false, true},
      {DELETE_OBJECTS_THEN_DIVEST, false, true},
      {CANCEL_THEN_DELETE_THEN_DIVEST, false, true},
      {UNCONDITIONALLY_DIVEST_ATTRIBUTES, false, false},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    for (Case const& c : cases) {
      SCOPED_TRACE(c.action);
      // New recorders for each action, so that "not empty" and "at least two" count this round's
      // callbacks alone.
      Recorder senderFederate, receiverFederate;
      std::unique_ptr<RTIambassador> receiver = joined(receiverFederate, L"Receiver", nullptr, 27321);
      std::unique_ptr<RTIambassador> sender = joined(senderFederate, L"Sender", nullptr, 27321);
      // The handles come from the sender's ambassador but are used on the receiver's too, which
      // works because both federates load the same object model.
      Handles h(*sender);
      receiver->subscribeObjectClassAttributes(h.vehicle, {h.speed});
      sender->publishObjectClassAttributes(h.car, {h.speed});
      sender->evokeMultipleCallbacks(0.1, 0.2);
      ObjectInstanceHandle const car = sender->registerObjectInstance(h.car);
      sender->updateAttributeValues(car, {{h.speed, data("before")}}, data("before"));
      // The receiver has to know the object before the sender resigns, since otherwise no removal
      // would be due and the cases could not be told apart.
      ASSERT_TRUE(evokeUntil(*receiver, [&] { return !receiverFederate.reflected.empty(); }));

      if (c.refused) {
        EXPECT_TRUE(raises<FederateOwnsAttributes>([&] { sender->resignFederationExecution(c.action); }));
        // Shows that the refused resignation changed nothing: the sender is still joined and still
        // owns speed. The reflection of "before" is the first entry, so this one makes two.
        sender->updateAttributeValues(car, {{h.speed, data("after")}}, data("after"));
        EXPECT_TRUE(evokeUntil(*receiver, [&] { return receiverFederate.reflected.size() >= 2; }))
            << "the refused federate no longer updates";
        EXPECT_TRUE(receiverFederate.removed.empty());
        sender->resignFederationExecution(DELETE_OBJECTS);
      } else {
        sender->resignFederationExecution(c.action);
        EXPECT_TRUE(raises<FederateNotExecutionMember>([&] { sender->getObjectInstanceName(car); }));
      }
      // Where a removal is due the wait may take 10 seconds but ends as soon as it arrives. For
      // the divesting case none is due and the wait always runs its full length, hence 1 second.
      // NO_ACTION, for example, gives true || false, so 10 seconds and an expected removal;
      // UNCONDITIONALLY_DIVEST_ATTRIBUTES gives false || false, so 1 second and none.
      bool const removed = evokeUntil(
          *receiver, [&] { return !receiverFederate.removed.empty(); }, c.refused || c.removed ? 10.0 : 1.0);
      EXPECT_EQ(c.refused || c.removed, removed);
      // A failed expectation does not stop the test, so this guard keeps removed[0] from being
      // read in an empty list.
      if (removed) {
        EXPECT_EQ(car, receiverFederate.removed[0].first);
      }
      if (!c.refused && !c.removed) {
        EXPECT_NO_THROW(receiver->getObjectInstanceName(car)) << "a divested object stays";
      }
      receiver->resignFederationExecution(NO_ACTION);
      sender->disconnect();
      receiver->disconnect();
    }
  });
}

// The object services' errors as a standard federate reads them: the exception and its text.
TEST(ObjectExchange, ServiceErrorsCarryTheirTexts) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Recorder federate;
    std::unique_ptr<RTIambassador> rti = joined(federate, L"Alone", nullptr, 27323);
    Handles h(*rti);
    rti->publishObjectClassAttributes(h.vehicle, {h.speed});
    ObjectInstanceHandle const vehicle = rti->registerObjectInstance(h.vehicle);
    struct Case {
      // An expected text that ends in two spaces stands for an exception whose message is empty.
      std::string text;
      // The calls capture by reference and run later, in the loop below, while the ambassador, the
      // handles and the vehicle are still in scope. They must leave the federate joined and the
      // vehicle registered, because every later case uses the same ones.
      std::function<void()> call;
    } const cases[] = {
        {"FederateAlreadyExecutionMember  already joined to the federation Objects",
         [&] { rti->joinFederationExecution(L"Again", L"Objects"); }},
        {"ObjectClassNotPublished  ", [&] { rti->registerObjectInstance(h.car); }},
        {"ObjectClassNotDefined  Unable to process registerObjectInstance, invalid handle.",
         [&] { rti->registerObjectInstance(ObjectClassHandle()); }},
        {"AttributeNotDefined  ", [&] { rti->publishObjectClassAttributes(h.vehicle, {h.doors}); }},
        {"AttributeNotDefined  ",
         [&] {
           rti->updateAttributeValues(vehicle, {{h.doors, data("x")}}, data(""));
         }},
        {"AttributeNotOwned  ",
         [&] {
           rti->updateAttributeValues(vehicle, {{h.position, data("x")}}, data(""));
         }},
        {"ObjectInstanceNotKnown  ", [&] { rti->getObjectInstanceHandle(L"nothing of that name"); }},
        {"ObjectInstanceNotKnown  Unable to process updateAttributeValues, invalid handle.",
         [&] {
           rti->updateAttributeValues(ObjectInstanceHandle(), {{h.speed, data("x")}}, data(""));
         }},
    };
    for (Case const& c : cases) EXPECT_EQ(c.text, failureOf(c.call));
    rti->resignFederationExecution(DELETE_OBJECTS);
    EXPECT_EQ("FederateNotExecutionMember  Federate not joined when calling registerObjectInstance",
              failureOf([&] { rti->registerObjectInstance(h.vehicle); }));
    rti->disconnect();
  });
}

// The class and attribute relevance advisories reach the registering federate only while their switches are on.
TEST(ObjectExchange, RelevanceAdvisoriesArriveOnlyWithTheSwitchesOn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (bool on : {true, false}) {
      SCOPED_TRACE(on ? "switches on" : "switches off");
      Recorder senderFederate, receiverFederate;
      std::unique_ptr<RTIambassador> sender = joined(senderFederate, L"Sender", nullptr, 27325);
      std::unique_ptr<RTIambassador> receiver = joined(receiverFederate, L"Receiver", nullptr, 27325);
      Handles h(*sender);
      // The two switches start out differently: class relevance is on by the object model,
      // attribute relevance is off. Each branch therefore changes just the one that is not yet as
      // wanted. Enabling the class switch as well would throw, as a repeated setting is refused.
      if (on)
        sender->enableAttributeRelevanceAdvisorySwitch();
      else
        sender->disableObjectClassRelevanceAdvisorySwitch();
      sender->publishObjectClassAttributes(h.car, {h.speed});
      receiver->subscribeObjectClassAttributes(h.vehicle, {h.speed});
      receiver->evokeMultipleCallbacks(0.05, 0.1);
      // With the switches off, evokeUntil has to run out and return false. That wait is cut to 1
      // second, as it always lasts its full length.
      EXPECT_EQ(on, evokeUntil(
                        *sender, [&] { return !senderFederate.startRegistration.empty(); }, on ? 10.0 : 1.0));
      ObjectInstanceHandle const car = sender->registerObjectInstance(h.car);
      sender->updateAttributeValues(car, {{h.speed, data("fast")}}, data(""));
      EXPECT_TRUE(evokeUntil(*receiver, [&] { return !receiverFederate.discovered.empty(); }));
      // The receiver was evoked just before: on this single thread it takes in the registration
      // only then, and the sender's advisory is looked for after that.
      EXPECT_EQ(on, evokeUntil(
                        *sender, [&] { return !senderFederate.turnedOn.empty(); }, on ? 10.0 : 1.0));
      // Skips the details when the advisory failed to come, since the failed expectation above
      // does not end the test and turnedOn[0] would not exist.
      if (on && !senderFederate.turnedOn.empty()) {
        EXPECT_EQ(car, senderFederate.turnedOn[0].first);
        EXPECT_EQ(AttributeHandleSet{h.speed}, senderFederate.turnedOn[0].second);
      }
      sender->resignFederationExecution(DELETE_OBJECTS);
      receiver->resignFederationExecution(NO_ACTION);
      sender->disconnect();
      receiver->disconnect();
    }
  });
}

// A change of the automatic resign directive by one federate is taken by the other over the wire.
TEST(ObjectExchange, AResignDirectiveChangeReachesTheOtherFederate) {
  // The block is passed as a macro argument, and braces do not protect commas from the
  // preprocessor. Declarations such as "Recorder first, second;" therefore work only with a macro
  // that takes a variable number of arguments. The directive arrives without a callback, so the
  // wait reads it again from the second ambassador each time; checking first that it differs is
  // what makes the later match a proof of the change.
  QOR_RUN_IN_PRIVATE_NETNS({
    Recorder first, second;
    std::unique_ptr<RTIambassador> a = joined(first, L"First", nullptr, 27327);
    std::unique_ptr<RTIambassador> b = joined(second, L"Second", nullptr, 27327);
    EXPECT_NE(CANCEL_THEN_DELETE_THEN_DIVEST, b->getAutomaticResignDirective());
    a->setAutomaticResignDirective(CANCEL_THEN_DELETE_THEN_DIVEST);
    EXPECT_TRUE(evokeUntil(*b, [&] { return b->getAutomaticResignDirective() == CANCEL_THEN_DELETE_THEN_DIVEST; }));
    a->resignFederationExecution(NO_ACTION);
    b->resignFederationExecution(NO_ACTION);
    a->disconnect();
    b->disconnect();
  });
}

}  // namespace
