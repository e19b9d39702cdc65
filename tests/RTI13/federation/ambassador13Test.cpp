// The HLA 1.3 ambassador as one federate sees it, each case in a private network namespace without a dorazad:
// the texts of services called before a join, of a connection that could not be completed, of concurrent
// access from inside a callback, of services the settings disable (raised, or silent), and tick's passes.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <atomic>
#include <chrono>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Ambassador13";

std::string alone(std::string const& extra = std::string()) { return withoutDorazad("239.17.0.39", 27439, extra); }

// A joined federate of its own federation with the settings given.
struct Joined {
  explicit Joined(QorTest::TempDir const& dir, std::string const& rid) {
    useSettings(dir, "federate.rid", rid);
    rti = std::make_unique<RTI::RTIambassador>();
    try {
      rti->createFederationExecution(theFederation, theVehicles.c_str());
    } catch (RTI::FederationExecutionAlreadyExists const&) {
    }
    rti->joinFederationExecution("Alone", theFederation, &federate);
  }
  ~Joined() {
    try {
      rti->resignFederationExecution(RTI::NO_ACTION);
      rti->destroyFederationExecution(theFederation);
    } catch (RTI::Exception const&) {
    }
  }
  Recorder federate;
  std::unique_ptr<RTI::RTIambassador> rti;
};

}  // namespace

TEST(Ambassador13, BeforeTheJoinEveryServiceButTheFederationOnesNamesItself) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("amb13");
    useSettings(dir, "federate.rid", alone());
    RTI::RTIambassador rti;
    RTIfedTime const time(1.0);
    struct Case {
      char const* name;
      std::function<void()> call;
    } const cases[] = {
        {"resignFederationExecution", [&] { rti.resignFederationExecution(RTI::NO_ACTION); }},
        {"publishObjectClass", [&] { rti.publishObjectClass(1, *attributes({1})); }},
        {"requestFederationSave", [&] { rti.requestFederationSave("s"); }},
        {"federateSaveBegun", [&] { rti.federateSaveBegun(); }},
        {"timeAdvanceRequest", [&] { rti.timeAdvanceRequest(time); }},
        {"createRegion", [&] { rti.createRegion(1, 1); }},
        {"getObjectClassHandle", [&] { rti.getObjectClassHandle("Vehicle"); }},
        {"enableClassRelevanceAdvisorySwitch", [&] { rti.enableClassRelevanceAdvisorySwitch(); }},
    };
    for (auto const& c : cases)
      EXPECT_EQ(std::string("FederateNotExecutionMember Federate not joined when calling ") + c.name,
                failureOf(c.call));
    // Ticking an idle, unjoined ambassador finds nothing to do.
    EXPECT_EQ(RTI::RTI_FALSE, rti.tick());
    // Every callback would go to the federate's ambassador: a join without one is refused, and nothing joins.
    rti.createFederationExecution(theFederation, theVehicles.c_str());
    EXPECT_EQ("RTIinternalError joinFederationExecution: the federate ambassador is null.",
              failureOf([&] { rti.joinFederationExecution("Nobody", theFederation, nullptr); }));
    EXPECT_EQ("FederateNotExecutionMember Federate not joined when calling resignFederationExecution",
              failureOf([&] { rti.resignFederationExecution(RTI::NO_ACTION); }));
    rti.destroyFederationExecution(theFederation);
  });
}

// The stored name of the join ends in a blank, so two blanks stand before the dash; the create's has none.
TEST(Ambassador13, AConnectionThatCannotBeCompletedFailsEachServiceWithTheReason) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("amb13");
    useSettings(dir, "federate.rid",
                alone("(setqb RTI_useDorAzad 1)\n(setqb RTI_mcastDiscoveryEnabled 1)\n"
                      "(setqb RTI_mcastDiscoveryTries 1)\n(setqb RTI_lrcMcastDiscoveryDelay 0.2)\n"
                      "(setqb RTI_tcpForwarderAddr \"127.0.0.1\")\n"));
    Recorder federate;
    RTI::RTIambassador rti;
    EXPECT_EQ(
        "RTIinternalError Connection not established when calling joinFederationExecution  - LRC failed multi-cast "
        "discovery.",
        failureOf([&] { rti.joinFederationExecution("Lost", theFederation, &federate); }));
    EXPECT_EQ(
        "RTIinternalError Connection not established when calling createFederationExecution - LRC failed multi-cast "
        "discovery.",
        failureOf([&] { rti.createFederationExecution(theFederation, theVehicles.c_str()); }));
    // tick's stored name is the bracket's own "tick()".
    EXPECT_EQ("RTIinternalError Connection not established when calling tick() - LRC failed multi-cast discovery.",
              failureOf([&] { rti.tick(); }));
  });
}

namespace {

// A peer federate in a child process: once told, it registers a vehicle and updates it, so that the test's
// federate has callbacks to tick for; it leaves when told to quit.
std::string runRegistrar(QorTest::TempDir const& dir, int toParent, int fromParent) {
  useSettings(dir, "registrar.rid", alone());
  Recorder federate;
  RTI::RTIambassador rti;
  try {
    rti.createFederationExecution(theFederation, theVehicles.c_str());
  } catch (RTI::FederationExecutionAlreadyExists const&) {
  }
  rti.joinFederationExecution("Registrar", theFederation, &federate);
  RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
  RTI::AttributeHandle const speed = rti.getAttributeHandle("speed", vehicle);
  rti.publishObjectClass(vehicle, *attributes({speed}));
  if (hear(fromParent, 20000) != 'j') return "never told to register";
  RTI::ObjectHandle const car = rti.registerObjectInstance(vehicle, "Car1");
  rti.updateAttributeValues(car, *values({{speed, "fast"}}), "t");
  tickFor(rti, 0.3);
  say(toParent, 'r');
  for (int i = 0; i < 400 && hear(fromParent, 0) != 'q'; ++i) rti.tick(0.02, 0.05);
  rti.resignFederationExecution(RTI::DELETE_OBJECTS);
  return "";
}

// The test's federate: subscribes to the registrar's vehicles.
struct Watcher {
  Watcher(QorTest::TempDir const& dir, std::string const& rid, RTI::FederateAmbassador& federate) {
    useSettings(dir, "watcher.rid", rid);
    rti = std::make_unique<RTI::RTIambassador>();
    try {
      rti->createFederationExecution(theFederation, theVehicles.c_str());
    } catch (RTI::FederationExecutionAlreadyExists const&) {
    }
    rti->joinFederationExecution("Watcher", theFederation, &federate);
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    rti->subscribeObjectClassAttributes(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
  }
  ~Watcher() {
    try {
      rti->resignFederationExecution(RTI::NO_ACTION);
    } catch (RTI::Exception const&) {
    }
  }
  std::unique_ptr<RTI::RTIambassador> rti;
};

// Calls a service from inside the discovery it receives during tick.
class Reentering : public Recorder {
 public:
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls, char const* name) override {
    Recorder::discoverObjectInstance(object, cls, name);
    inner = failureOf([&] { rti->getObjectClassHandle("Vehicle"); });
  }
  RTI::RTIambassador* rti = nullptr;
  std::string inner = "not called";
};

}  // namespace

// The refused call has been counted and traced before the guard refused it; only an answered one writes its result.
TEST(Ambassador13, AServiceCalledFromACallbackIsRefusedOnlyWithTheConcurrentAccessSwitch) {
  struct Case {
    char const* setting;
    char const* inner;
    bool answered;
  } const cases[] = {
      {"(setqb RTI_throwExceptionOnConcurrentAccess 1)\n",
       "ConcurrentAccessAttempted Concurrent RTIambassador access attempted.", false},
      {"(setqb RTI_throwExceptionOnConcurrentAccess 0)\n", "", true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.setting);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("amb13");
      Forked registrar(40, [&](int up, int down) { return runRegistrar(dir, up, down); });
      ASSERT_TRUE(registrar.started());
      Reentering federate;
      Watcher w(dir, alone(c.setting), federate);
      federate.rti = w.rti.get();
      registrar.say('j');
      std::string trace;
      {
        CaptureNotify verbose(QORRti::DtVerbose, 3);
        EXPECT_TRUE(tickUntil(*w.rti, [&] { return federate.discovered.count("Car1") > 0; })) << registrar.report(1000);
        trace = verbose.text();
      }
      EXPECT_EQ(c.inner, federate.inner);
      std::size_t const header = trace.find("RTI=>getObjectClassHandle( ");
      ASSERT_NE(std::string::npos, header) << trace;
      std::string const argumentLine = "): \nRTI=>\tVehicle\n";
      std::size_t const argument = trace.find(argumentLine, header);
      ASSERT_NE(std::string::npos, argument) << trace.substr(header);
      std::string const after = trace.substr(argument + argumentLine.size());
      EXPECT_EQ(c.answered, after.rfind("RTI=>\tHandle = ", 0) == 0) << trace.substr(header);
      // Once tick has returned the guard is free again: the next service succeeds.
      EXPECT_EQ("", failureOf([&] { w.rti->getObjectClassHandle("Vehicle"); }));
      registrar.say('q');
      EXPECT_EQ("", registrar.report());
    });
  }
}

namespace {

// Notes the discovery from whichever thread delivers it.
class Discovering : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(RTI::ObjectHandle, RTI::ObjectClassHandle, char const*) override { found = true; }
  std::atomic<bool> found{false};
};

}  // namespace

// In the models with a service-call lock the receive thread needs it to deliver; a service that failed must
// have let it go, whatever the way out.
TEST(Ambassador13, FailedServicesLeaveTheServiceCallLockFree) {
  for (char const* model : {"0", "1", "2", "3"}) {
    SCOPED_TRACE(model);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("amb13");
      Forked registrar(40, [&](int up, int down) { return runRegistrar(dir, up, down); });
      ASSERT_TRUE(registrar.started());
      Discovering federate;
      Watcher w(dir, alone(std::string("(setqb RTI_processingModel ") + model + ")\n"), federate);
      RTI::RTIambassador& rti = *w.rti;
      for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(0u, failureOf([&] { rti.getObjectClassHandle("NoSuchClass"); }).rfind("NameNotFound", 0));
        EXPECT_EQ(
            0u, failureOf([&] { rti.publishObjectClass(12345, *attributes({1})); }).rfind("ObjectClassNotDefined", 0));
        EXPECT_EQ(0u, failureOf([&] {
                        rti.joinFederationExecution("Again", theFederation, &federate);
                      }).rfind("FederateAlreadyExecutionMember", 0));
      }
      registrar.say('j');
      EXPECT_TRUE(tickUntil(rti, [&] { return federate.found.load(); })) << registrar.report(1000);
      registrar.say('q');
      EXPECT_EQ("", registrar.report());
    });
  }
}

TEST(Ambassador13, DisabledServicesRaiseTheirTextsOnlyWhenTheSettingsAskForIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("amb13");
    Joined f(dir, alone("(setqb RTI_timeMgmt 0)\n(setqb RTI_dataDistMgmt 0)\n"
                        "(setqb RTI_throwExceptionForDisabledService 1)\n"));
    RTI::RTIambassador& rti = *f.rti;
    RTIfedTime time(3.0);
    struct Case {
      char const* text;
      std::function<void()> call;
    } const cases[] = {
        {"requestFederationSave disabled", [&] { rti.requestFederationSave("s"); }},
        {"requestFederationRestore disabled", [&] { rti.requestFederationRestore("s"); }},
        // What the federate must change goes to the warning stream, not into the text.
        {"enableTimeRegulation disabled", [&] { rti.enableTimeRegulation(time, time); }},
        {"enableTimeConstrained disabled", [&] { rti.enableTimeConstrained(); }},
        {"queryLookahead disabled", [&] { rti.queryLookahead(time); }},
        {"timeAdvanceRequest disabled", [&] { rti.timeAdvanceRequest(time); }},
        {"enableAsynchronousDeliver disabled", [&] { rti.enableAsynchronousDelivery(); }},
        {"queryFederateTime disabled", [&] { rti.queryFederateTime(time); }},
        {"nextEventRequest disabled, check your RID settings for timeMgmt and "
         "nextEventRequestAndRetractServiceEnabled",
         [&] { rti.nextEventRequest(time); }},
        {"retract disabled, check your RID settings for timeMgmt and nextEventRequestAndRetractServiceEnabled",
         [&] {
           rti.retract(RTI::EventRetractionHandle{1, 1});
         }},
        {"createRegion disabled", [&] { rti.createRegion(1, 1); }},
        {"getRoutingSpaceHandle disabled", [&] { rti.getRoutingSpaceHandle("Road"); }},
        {"getRegionToke disabled", [&] { rti.getRegionToken(nullptr); }},
    };
    for (auto const& c : cases) EXPECT_EQ(std::string("RTIinternalError ") + c.text, failureOf(c.call));
    // The state tests of the save answers come first, whatever the switches say.
    EXPECT_EQ("SaveNotInitiated No save initiated\n", failureOf([&] { rti.federateSaveComplete(); }));
    EXPECT_EQ("RestoreNotRequested No Current restore\n", failureOf([&] { rti.federateRestoreComplete(); }));
    // The order-type changes follow no switch.
    EXPECT_EQ(0u, failureOf([&] { rti.changeInteractionOrderType(12345, 0); }).rfind("InteractionClassNotDefined", 0));
  });
}

TEST(Ambassador13, SilentlyDisabledServicesLeaveTheirOutputsAlone) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("amb13");
    Joined f(dir, alone("(setqb RTI_timeMgmt 0)\n(setqb RTI_dataDistMgmt 0)\n"
                        "(setqb RTI_throwExceptionForDisabledService 0)\n"));
    RTI::RTIambassador& rti = *f.rti;
    RTIfedTime time(7.5);
    EXPECT_EQ("", failureOf([&] { rti.queryLBTS(time); }));
    EXPECT_EQ(7.5, time.getTime());
    EXPECT_EQ("", failureOf([&] { rti.requestFederationSave("s"); }));
    EXPECT_EQ(nullptr, rti.createRegion(1, 1));
    EXPECT_EQ(0, rti.getRoutingSpaceHandle("Road"));
    EXPECT_EQ(nullptr, rti.getRoutingSpaceName(1));
    // Nothing reaches the engine: the region object is not even looked at.
    ForeignRegion region;
    RTI::EventRetractionHandle const none = rti.sendInteractionWithRegion(1, *parameters({}), time, "", region);
    EXPECT_EQ(0u, none.theSerialNumber);
    EXPECT_EQ(0u, none.sendingFederate);
  });
}

TEST(Ambassador13, TickDrainsAndTheZeroBoundTickRunsOnePass) {
  struct Case {
    char const* setting;
    RTI::Boolean answer;
  } const cases[] = {
      // Without the switch tick runs passes until one is idle, so it answers false although it delivered.
      {"(setqb RTI_singleCallbackPerTick 0)\n", RTI::RTI_FALSE},
      // With it tick runs one pass and answers that the pass did work.
      {"(setqb RTI_singleCallbackPerTick 1)\n", RTI::RTI_TRUE},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.setting);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("amb13");
      Forked registrar(40, [&](int up, int down) { return runRegistrar(dir, up, down); });
      ASSERT_TRUE(registrar.started());
      Recorder federate;
      Watcher w(dir, alone(c.setting), federate);
      RTI::RTIambassador& rti = *w.rti;
      tickFor(rti, 0.3);
      registrar.say('j');
      // The vehicle and its update are on their way before the tick looks.
      ASSERT_EQ('r', registrar.hear()) << registrar.report(1000);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(c.answer, rti.tick());
      EXPECT_TRUE(tickUntil(rti, [&] { return !federate.arrivals.empty(); }));
      tickFor(rti, 0.3);
      EXPECT_EQ(RTI::RTI_FALSE, rti.tick());
      EXPECT_EQ(RTI::RTI_FALSE, rti.tick(0.0, 0.0));
      registrar.say('q');
      EXPECT_EQ("", registrar.report());
    });
  }
}
