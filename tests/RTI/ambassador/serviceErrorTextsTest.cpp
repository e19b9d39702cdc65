// What a standard federate reads when the declaration, object and time services refuse: the exception and
// its exact text, as a table; and the two limits of a federation without the dorazad: the 64 federate
// handle numbers a join tries on one host, and the number of objects a federate may register.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "privateNetns.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "captureNotify.h"
#include "connectMgr.h"
#include "federateSteps.h"
#include "handleHelper.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

// The empty wide literal in front makes the whole concatenation wide; QOR_TEST_DATA_DIR must
// therefore be a string literal, not a variable.
std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";

// Returns an ambassador that is connected and joined, so the caller has to resign and disconnect.
// Nothing is caught here: a failure in any of the steps goes straight to the test. The callers
// declare their federate ambassador before the returned pointer, so it is destroyed after it.
std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& settings,
                                      std::wstring const& federation = L"Texts") {
  std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
  // The settings go in with the connect, which must come before the create and the join; a test
  // that needs other settings makes another ambassador.
  rti->connect(federate, HLA_EVOKED, settings);
  rti->createFederationExecution(federation, theCars);
  rti->joinFederationExecution(L"Alone", federation);
  return rti;
}

// A row expects the exception's name, two spaces and its text, the form failureOf gives back. The
// match is exact, so a changed space or full stop in a message fails the row.
struct Case {
  char const* expected;
  // Captures by reference and runs only when the loop reaches it, so what the test does between
  // the table and the loop has already taken effect.
  std::function<void()> call;
};

}  // namespace

// One joined federate serves the whole table. That works because each row is meant to be refused,
// so no row prepares anything for the next. The settings choose the refusals: update rate
// reduction is off for the designator row, and the exception for disabled services is on so that
// the time services throw. Where a row has two bad arguments, its text shows which check comes
// first: subscribing with an invalid class and the rate "fast" is refused for the rate.
TEST(ServiceErrorTexts, DeclarationObjectAndTimeServicesRefuseWithTheirTexts) {
  // The class is published before the object is registered, as the HLA requires. With a real
  // object and class at hand, a row can pass one good argument and be refused for the other, such
  // as a valid object with an invalid attribute handle.
  QOR_RUN_IN_PRIVATE_NETNS({
    NullFederateAmbassador federate;
    std::unique_ptr<RTIambassador> rti =
        joined(federate, withoutDorazad(L"239.17.0.21", 27361) + L" (setqb RTI_throwExceptionForDisabledService 1)" +
                             L" (setqb RTI_enableUpdateRateReduction 0) (setqb RTI_forceFullCompliance 0)");
    ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
    rti->publishObjectClassAttributes(vehicle, {speed});
    ObjectInstanceHandle const object = rti->registerObjectInstance(vehicle);
    VariableLengthData const tag = data("t");
    HLAfloat64Time const five(5.0);
    HLAfloat64Interval const one(1.0);
    Case const cases[] = {
        // Declarations.
        {"ObjectClassNotDefined  Unable to process publishObjectClassAttributes, invalid handle.",
         [&] { rti->publishObjectClassAttributes(ObjectClassHandle(), {speed}); }},
        {"RTIinternalError  Invalid handle.", [&] { rti->publishObjectClassAttributes(vehicle, {AttributeHandle()}); }},
        {"ObjectClassNotDefined  Unable to process unpublishObjectClass, invalid handle.",
         [&] { rti->unpublishObjectClass(ObjectClassHandle()); }},
        {"ObjectClassNotDefined  Unable to process unpublishObjectClassAttributes, invalid handle.",
         [&] { rti->unpublishObjectClassAttributes(ObjectClassHandle(), {speed}); }},
        {"InteractionClassNotDefined  Unable to process publishInteractionClass, invalid handle.",
         [&] { rti->publishInteractionClass(InteractionClassHandle()); }},
        {"InteractionClassNotDefined  Unable to process unpublishInteractionClass, invalid handle.",
         [&] { rti->unpublishInteractionClass(InteractionClassHandle()); }},
        {"InvalidUpdateRateDesignator  subscribeObjectClassAttributes with updateRateDesignator with update rate "
         "reduction disabled",
         [&] { rti->subscribeObjectClassAttributes(ObjectClassHandle(), {speed}, true, L"fast"); }},
        {"ObjectClassNotDefined  Unable to process unsubscribeObjectClass, invalid handle.",
         [&] { rti->unsubscribeObjectClass(ObjectClassHandle()); }},
        {"ObjectClassNotDefined  Unable to process unsubscribeObjectClassAttributes, invalid handle.",
         [&] { rti->unsubscribeObjectClassAttributes(ObjectClassHandle(), {speed}); }},
        {"RTIinternalError  Invalid handle.",
         [&] { rti->unsubscribeObjectClassAttributes(vehicle, {AttributeHandle()}); }},
        {"InteractionClassNotDefined  Unable to process subscribeInteractionClass, invalid handle.",
         [&] { rti->subscribeInteractionClass(InteractionClassHandle()); }},
        {"InteractionClassNotDefined  Unable to process unsubscribeInteractionClass, invalid handle.",
         [&] { rti->unsubscribeInteractionClass(InteractionClassHandle()); }},
        // Objects and interactions.
        {"IllegalName  Illegal ObjectInstanceName.", [&] { rti->reserveObjectInstanceName(L""); }},
        {"NameSetWasEmpty  The name set was empty.", [&] { rti->reserveMultipleObjectInstanceName({}); }},
        {"ObjectInstanceNotKnown  Unable to process deleteObjectInstance, invalid handle.",
         [&] { rti->deleteObjectInstance(ObjectInstanceHandle(), tag); }},
        {"ObjectInstanceNotKnown  Unable to process localDeleteObjectInstance, invalid handle.",
         [&] { rti->localDeleteObjectInstance(ObjectInstanceHandle()); }},
        {"ObjectInstanceNotKnown  Unable to process requestAttributeValueUpdate, invalid handle.",
         [&] { rti->requestAttributeValueUpdate(ObjectInstanceHandle(), {speed}, tag); }},
        {"RTIinternalError  Invalid handle.",
         [&] { rti->requestAttributeValueUpdate(object, {AttributeHandle()}, tag); }},
        {"InvalidTransportationType  Unable to process requestAttributeTransportationTypeChange, invalid "
         "transportation type.",
         [&] { rti->requestAttributeTransportationTypeChange(object, {speed}, static_cast<TransportationType>(7)); }},
        {"ObjectInstanceNotKnown  Unable to process queryAttributeTransportationType, invalid handle.",
         [&] { rti->queryAttributeTransportationType(ObjectInstanceHandle(), speed); }},
        {"InvalidTransportationType  Unable to process requestInteractionTransportationTypeChange, invalid "
         "transportation type.",
         [&] {
           // Both arguments are bad here, and the expected text names the transportation type, so
           // that check comes before the one of the handle. The next row passes RELIABLE with the
           // same handle and gets the handle's refusal.
           rti->requestInteractionTransportationTypeChange(InteractionClassHandle(),
                                                           static_cast<TransportationType>(7));
         }},
        {"InteractionClassNotDefined  Unable to process requestInteractionTransportationTypeChange, invalid handle.",
         [&] { rti->requestInteractionTransportationTypeChange(InteractionClassHandle(), RELIABLE); }},
        {"InteractionClassNotDefined  The Interaction was not defined.",
         [&] { rti->queryInteractionTransportationType(FederateHandle(), InteractionClassHandle()); }},
        {"InteractionClassNotDefined  Unable to process sendInteraction, invalid handle.",
         [&] { rti->sendInteraction(InteractionClassHandle(), {}, tag); }},
        // Time management switched off, with the exception for disabled services on.
        {"RTIinternalError  enableTimeRegulation disabled: time management needs the dorazad: set RTI_useDorAzad 1 and RTI_timeMgmt 1 in the RID and start the dorazad", [&] { rti->enableTimeRegulation(one); }},
        {"RTIinternalError  disableTimeRegulation disabled", [&] { rti->disableTimeRegulation(); }},
        {"RTIinternalError  enableTimeConstrained disabled: time management needs the dorazad: set RTI_useDorAzad 1 and RTI_timeMgmt 1 in the RID and start the dorazad", [&] { rti->enableTimeConstrained(); }},
        {"RTIinternalError  disableTimeConstrained disabled", [&] { rti->disableTimeConstrained(); }},
        {"RTIinternalError  timeAdvanceRequest disabled", [&] { rti->timeAdvanceRequest(five); }},
        {"RTIinternalError  timeAdvanceRequestAvailable disabled", [&] { rti->timeAdvanceRequestAvailable(five); }},
        {"RTIinternalError  flushQueueRequest disabled", [&] { rti->flushQueueRequest(five); }},
        {"RTIinternalError  enableAsynchronousDeliver disabled", [&] { rti->enableAsynchronousDelivery(); }},
        {"RTIinternalError  disableAsynchronousDeliver disabled", [&] { rti->disableAsynchronousDelivery(); }},
        {"RTIinternalError  queryLogicalTime disabled",
         [&] {
           // The service takes a reference to the abstract LogicalTime to write its answer to, so
           // the call needs an object of a concrete time type. The value is not looked at, since
           // the refusal is what counts.
           HLAfloat64Time t;
           rti->queryLogicalTime(t);
         }},
        {"RTIinternalError  queryLITS disabled",
         [&] {
           HLAfloat64Time t;
           rti->queryLITS(t);
         }},
        {"RTIinternalError  modifyLookahead disabled", [&] { rti->modifyLookahead(one); }},
        {"RTIinternalError  queryLookahead disabled",
         [&] {
           // The lookahead is a length of time, not a point in time, hence an interval where the
           // queries above take a time.
           HLAfloat64Interval i;
           rti->queryLookahead(i);
         }},
        {"TimeRegulationIsNotEnabled  Unable to process retract, Time Regulation not enabled.",
         [&] { rti->retract(MessageRetractionHandle()); }},
    };
    for (Case const& c : cases) EXPECT_EQ(c.expected, failureOf(c.call));
    rti->resignFederationExecution(DELETE_OBJECTS);
    rti->disconnect();
  });
}

// With DDM off the region services refuse under their disabled-service names: the unnamed registration before it
// looks at the class, the class request under the name of its joined check.
TEST(ServiceErrorTexts, RegionServicesWithDdmOffRefuseUnderTheirNotices) {
  // The last row registers its object inside the call. The publication it needs stands after the
  // table but before the loop, which is early enough because the rows run only in the loop. Were
  // that registration refused, its text would differ from the expected one and the row would fail.
  QOR_RUN_IN_PRIVATE_NETNS({
    NullFederateAmbassador federate;
    std::unique_ptr<RTIambassador> rti =
        joined(federate, withoutDorazad(L"239.17.0.24", 27364) + L" (setqb RTI_throwExceptionForDisabledService 1)" +
                             L" (setqb RTI_dataDistMgmt 0)");
    ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    Case const cases[] = {
        {"RTIinternalError  registerObjectInstanceWithRegions disabled",
         [&] { rti->registerObjectInstanceWithRegions(ObjectClassHandle(), {}); }},
        {"RTIinternalError  requestClassAttributeValueUpdateWithRegion disabled",
         [&] { rti->requestAttributeValueUpdateWithRegions(vehicle, {}, data("t")); }},
        {"RTIinternalError  unassociateRegionsForUpdates disabled",
         [&] { rti->unassociateRegionsForUpdates(rti->registerObjectInstance(vehicle), {}); }},
    };
    rti->publishObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")});
    for (Case const& c : cases) EXPECT_EQ(c.expected, failureOf(c.call));
    rti->resignFederationExecution(DELETE_OBJECTS);
    rti->disconnect();
  });
}

// Without the dorazad a federate's number comes from its connection; when it is taken on this host the join
// tries the next ones, 64 in all, and refuses when every one is held.
TEST(ServiceErrorTexts, AJoinIsRefusedWhenAllItsHandleNumbersAreHeldOnTheHost) {
  // Connects without joining, because the connection's id, from which the first number is derived,
  // is there only after the connect. The test then binds the 64 socket names itself, sees the join
  // refused, frees one and sees the join take exactly that number. The federation's name goes into
  // the key, so the loop over "Crowded" must use the same name as the join.
  QOR_RUN_IN_PRIVATE_NETNS({
    NullFederateAmbassador federate;
    std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, HLA_EVOKED, withoutDorazad(L"239.17.0.22", 27362));
    rti->createFederationExecution(L"Crowded", theCars);
    DtConnectionMgr* manager = static_cast<DtRTIambassador*>(rti.get())->getImplementation()->nakedConnectMgr();
    unsigned long const derived = manager->connectionId() % 9999 + 1;
    // The claims other federates of the federation hold on this host, as their federate managers make them.
    unsigned long long key = 1469598103934665603ull;
    for (char c : std::string("Crowded")) key = (key ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::vector<int> claims;
    for (unsigned long probe = 0; probe < 64; ++probe) {
      // Numbers run from 1 to 9999 and wrap round without ever giving 0. With derived at 9990,
      // probe 9 gives 9998 % 9999 + 1 = 9999 and probe 10 gives 9999 % 9999 + 1 = 1.
      unsigned long const number = (derived - 1 + probe) % 9999 + 1;
      // No data is sent through these sockets; a claim consists only of the bound name.
      int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
      // The braces zero the whole address. The first byte of sun_path must stay zero: on Linux
      // that puts the name in the abstract namespace, where no file is made.
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // One byte shorter than sun_path, because the leading zero byte takes the first place.
      char name[sizeof(address.sun_path) - 1];
      // The key is padded to 16 hex digits, so only the number varies in width: 17 characters of
      // prefix, 16 of key, a slash and one to four digits make 35 to 38, well within the buffer.
      // The length returned leaves out the terminating zero.
      int const length = std::snprintf(name, sizeof name, "qor-rti-federate/%016llx/%lu", key, number);
      std::memcpy(address.sun_path + 1, name, static_cast<std::size_t>(length));
      // In the abstract namespace every byte within the given size belongs to the name, trailing
      // zeros included. Passing sizeof address would bind a different name, and the join would not
      // run into it. For number 123 the length is 37 and the size 2 + 1 + 37 = 40.
      socklen_t const size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
      EXPECT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&address), size)) << number;
      // The name is held as long as its socket is open, so the descriptors are kept. The index
      // equals the probe: closing claims[40] frees the number (derived - 1 + 40) % 9999 + 1, which
      // the second join must get.
      claims.push_back(fd);
    }
    CaptureNotify warn(QORRti::DtWarn);
    std::string const refusal = "QOR RTI: federate handle " + std::to_string(derived) +
                                " and the next 63 are held by other federates of federation Crowded on this host;"
                                " the join is refused.";
    EXPECT_EQ("RTIinternalError  " + refusal, failureOf([&] { rti->joinFederationExecution(L"Late", L"Crowded"); }));
    EXPECT_NE(std::string::npos, warn.text().find(refusal + "\n"));
    EXPECT_EQ("FederateNotExecutionMember  Federate not joined when calling getObjectClassHandle",
              failureOf([&] { rti->getObjectClassHandle(L"Vehicle"); }))
        << "the refused federate is not joined";

    // One number comes free: the join takes it.
    ::close(claims[40]);
    FederateHandle const mine = rti->joinFederationExecution(L"Late", L"Crowded");
    EXPECT_EQ((derived - 1 + 40) % 9999 + 1, makeFederateHandleImpl(mine));
    rti->resignFederationExecution(NO_ACTION);
    rti->disconnect();
    for (int fd : claims) ::close(fd);
  });
}

// Runs the same steps twice, without and with the reuse of released handles. Both rounds fill the
// limit of three, see the fourth registration refused and delete one object; they differ only in
// whether the next registration goes through.
TEST(ServiceErrorTexts, RegistrationsBeyondTheObjectLimitAreRefused) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (int reuse : {0, 1}) {
      SCOPED_TRACE(reuse);
      NullFederateAmbassador federate;
      // Each round has its own port and federation name, 27363 with Limited0 and 27364 with
      // Limited1, so the second round does not meet anything of the first.
      std::unique_ptr<RTIambassador> rti = joined(federate,
                                                  withoutDorazad(L"239.17.0.23", 27363 + reuse) +
                                                      L" (setqb RTI_maxObjectsPerFederate 3)"
                                                      L" (setqb RTI_reuseReleasedObjectHandles " +
                                                      std::to_wstring(reuse) + L")",
                                                  L"Limited" + std::to_wstring(reuse));
      ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
      rti->publishObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")});
      std::vector<ObjectInstanceHandle> objects;
      // Fills the limit exactly. These calls are not wrapped in failureOf, so a refusal that came
      // too early would end the round with an exception.
      for (int i = 0; i < 3; ++i) objects.push_back(rti->registerObjectInstance(vehicle));
      // The number at the end is the limit set above, not a count of objects; both must change
      // together.
      std::string const refusal = "RTIinternalError  Exceeded maximum allowed number of objects per federate: 3";
      {
        // The block ends the capture before the deletion. The warning is searched for without the
        // exception's name, which belongs only to what failureOf returns.
        CaptureNotify warn(QORRti::DtWarn, 1);
        EXPECT_EQ(refusal, failureOf([&] { rti->registerObjectInstance(vehicle); }));
        EXPECT_NE(std::string::npos, warn.text().find("Exceeded maximum allowed number of objects per federate: 3"));
      }
      // The middle object is deleted, so the handle that comes back below cannot be confused with
      // the first or the last one.
      rti->deleteObjectInstance(objects[1], data(""));
      if (reuse) {
        // Declared outside the lambda because failureOf reports only how the call ended; the
        // handle has to come out by reference.
        ObjectInstanceHandle again;
        // "none" stands for a call that threw nothing.
        EXPECT_EQ("none", failureOf([&] { again = rti->registerObjectInstance(vehicle); }))
            << "a released handle is taken again";
        EXPECT_EQ(objects[1], again);
      } else {
        // Only two objects are left at this point, yet the registration is refused: without reuse
        // the limit applies to the handles given out, not to the objects that still exist.
        EXPECT_EQ(refusal, failureOf([&] { rti->registerObjectInstance(vehicle); })) << "handles are not reused";
      }
      rti->resignFederationExecution(DELETE_OBJECTS);
      // The round ends resigned and disconnected before the next one connects with a new
      // ambassador.
      rti->disconnect();
    }
  });
}
