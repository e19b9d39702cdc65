// The HLA 1.3 callback chain of liblrc13 between two HLA 1.3 federate processes, without the dorazad and through
// a real dorazad and hubrelay, each in a private network namespace, in processing models 0 to 3: reflections,
// interactions and time callbacks reach the federate in order (in models 0 to 2 on its own thread inside tick,
// model 2's queued callbacks first in first out), the statistics count every service and callback under the
// HLA 1.3 codes, the exception catcher reports what the federate throws in its exact lines and the engine goes
// on, and the printer writes its line for each callback.
#include <gtest/gtest.h>
#include <poll.h>

#include <RTI.hh>
#include <atomic>
#include <chrono>
#include <functional>
#include <fedtime.hh>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "RTIexports13.h"
#include "captureNotify.h"
#include "dorazadProcess.h"
#include "fedWrapChain13.h"
#include "federation13.h"
#include "fomObservation.h"
#include "netStatsConnMgr.h"
#include "netStatsMonitor.h"
#include "netStatsRecords.h"
#include "netStatsRtiAmb13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Chain13";

struct Path {
  int model;
  bool throughDorazad;
  int port;
  char const* group;
};

std::string modelRid(int model) { return "(setqb RTI_processingModel " + std::to_string(model) + ")\n"; }

std::string settingsFor(Path const& path, std::string const& extra) {
  std::string const common = modelRid(path.model) + "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt " +
                             (path.throughDorazad ? "1" : "0") + ")\n" + extra;
  if (!path.throughDorazad) return withoutDorazad(path.group, path.port, common);
  daztest::Network net;
  net.port = path.port;
  net.group = path.group;
  std::wstring const settings = daztest::federateSettings(false, "(setqb RTI_enableNameReservation 0)\n" + common, net);
  return std::string(settings.begin(), settings.end());
}

// An ambassador joined to the federation, made again while the forwarder does not accept yet (an HLA 1.3
// ambassador connects while it is made).
std::unique_ptr<RTI::RTIambassador> joinedAs(char const* name, RTI::FederateAmbassador& federate) {
  return joinedTo(theFederation, name, federate, theVehicles);
}

DtNetStatsRtiAmbImpl& statsOf(RTI::RTIambassador& rti) {
  auto* impl = dynamic_cast<DtNetStatsRtiAmbImpl*>(DtRtiPrivateDataImplementor(&rti));
  if (!impl || !impl->trafficMonitor()) throw std::runtime_error("no statistics implementor with a monitor");
  return *impl;
}

std::uint64_t serviceCalls(RTI::RTIambassador& rti, DtRtiAmbAPIType code) {
  auto const& records = statsOf(rti).trafficMonitor()->getNetworkStats().serviceRecords;
  auto it = records.find(code);
  return it == records.end() ? 0 : it->second.calls;
}

std::uint64_t callbackCalls(RTI::RTIambassador& rti, DtFedAmbAPIType code) {
  auto const& records = statsOf(rti).trafficMonitor()->getNetworkStats().callbackRecords;
  auto it = records.find(code);
  return it == records.end() ? 0 : it->second.calls;
}

// Every callback the tests look at, in the order they arrived, with the thread each came on and whether it came
// inside tick. The receive thread of model 3 calls it while the federate's thread reads it: it locks.
class Events : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(RTI::ObjectHandle, RTI::ObjectClassHandle, char const* name) override {
    note("discover " + text(name));
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set, RTI::FedTime const& time,
                              char const* tag, RTI::EventRetractionHandle) override {
    note("reflect " + text(tag) + valuesOf(set) + " @" + printable(time));
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set,
                              char const* tag) override {
    note("reflect " + text(tag) + valuesOf(set));
    if (throwing && text(tag) == "r1") throw std::runtime_error("not an RTI exception");
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& set,
                          RTI::FedTime const& time, char const* tag, RTI::EventRetractionHandle) override {
    note("receive " + text(tag) + valuesOf(set) + " @" + printable(time));
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& set,
                          char const* tag) override {
    note("receive " + text(tag) + valuesOf(set));
    if (throwing && text(tag) == "i3") throw RTI::FederateInternalError("not now");
  }
  void timeRegulationEnabled(RTI::FedTime const& time) override { note("regulating " + printable(time)); }
  void timeConstrainedEnabled(RTI::FedTime const& time) override { note("constrained " + printable(time)); }
  void timeAdvanceGrant(RTI::FedTime const& time) override { note("granted " + printable(time)); }

  bool has(std::string const& event) const {
    std::lock_guard<std::mutex> lock(myMutex);
    for (auto const& e : myEvents)
      if (e == event) return true;
    return false;
  }
  std::vector<std::string> events() const {
    std::lock_guard<std::mutex> lock(myMutex);
    return myEvents;
  }
  // Callbacks that came on another thread than the federate's, and outside its tick.
  int foreign() const {
    std::lock_guard<std::mutex> lock(myMutex);
    return myForeign;
  }
  int outsideTick() const {
    std::lock_guard<std::mutex> lock(myMutex);
    return myOutsideTick;
  }

  // Ticks as fed13::tickUntil does, marking the time inside tick.
  bool tickUntil(RTI::RTIambassador& rti, std::function<bool()> const& done, double seconds = 15.0) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      myTicking = true;
      rti.tick(0.01, 0.05);
      myTicking = false;
    }
    return true;
  }

  // Ticks until a word waits on the pipe, then reads it; 0 when none came in time. A federate that waited
  // without ticking would miss its heartbeats in models 0 and 1 and be resigned by the dorazad.
  char tickUntilWord(RTI::RTIambassador& rti, int fd, double seconds = 30.0) {
    tickUntil(
        rti,
        [fd] {
          pollfd wait{fd, POLLIN, 0};
          return ::poll(&wait, 1, 0) == 1;
        },
        seconds);
    return hear(fd, 0);
  }

  // The untimed reflection r1 throws a foreign exception, the untimed interaction i3 an RTI one.
  bool throwing = false;

 private:
  template <class Set>
  static std::string valuesOf(Set const& set) {
    std::string line;
    for (RTI::ULong i = 0; i < set.size(); ++i) {
      RTI::ULong length = 0;
      char const* value = set.getValuePointer(i, length);
      line += " " + std::string(value ? value : "", length);
    }
    return line;
  }
  void note(std::string const& event) {
    std::lock_guard<std::mutex> lock(myMutex);
    myEvents.push_back(event);
    if (std::this_thread::get_id() != myThread) ++myForeign;
    if (!myTicking) ++myOutsideTick;
  }

  mutable std::mutex myMutex;
  std::vector<std::string> myEvents;
  std::thread::id const myThread = std::this_thread::get_id();
  std::atomic<bool> myTicking{false};
  int myForeign = 0, myOutsideTick = 0;
};

struct Model {
  explicit Model(RTI::RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle("Vehicle")),
        speed(rti.getAttributeHandle("speed", vehicle)),
        position(rti.getAttributeHandle("position", vehicle)),
        fire(rti.getInteractionClassHandle("Fire")),
        target(rti.getParameterHandle("target", fire)),
        signal(rti.getInteractionClassHandle("Signal")),
        text(rti.getParameterHandle("text", signal)) {}
  RTI::ObjectClassHandle vehicle;
  RTI::AttributeHandle speed, position;
  RTI::InteractionClassHandle fire;
  RTI::ParameterHandle target;
  RTI::InteractionClassHandle signal;
  RTI::ParameterHandle text;
};

// Time management needs the dorazad in this engine: without it every update and interaction is receive-ordered.
bool timed(Path const& path) { return path.throughDorazad; }

// The sender, in the child: it sends a receive-ordered update, an update (at 2 when regulating, with lookahead
// 1), an interaction (at 3 when regulating) and a receive-ordered interaction; regulating, it then advances to 5.
// Its own services and callbacks are counted under the HLA 1.3 codes.
std::string runSender(Path const& path, QorTest::TempDir const& dir, int up, int down) {
  std::string failures;
  auto const check = checkInto(failures);
  useSettings(dir, "sender.rid", settingsFor(path, ""));
  Events federate;
  auto rti = joinedAs("Sender", federate);
  Model const m(*rti);
  rti->publishObjectClass(m.vehicle, *attributes({m.speed, m.position}));
  rti->publishInteractionClass(m.fire);
  rti->publishInteractionClass(m.signal);
  if (timed(path)) {
    rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    check(federate.tickUntil(*rti, [&] { return federate.has("regulating 0"); }), "regulation never enabled");
  }
  if (federate.tickUntilWord(*rti, down) != 'j') return failures + "the receiver never joined";
  RTI::ObjectHandle const car = rti->registerObjectInstance(m.vehicle, "Car1");
  federate.tickUntil(
      *rti, [] { return false; }, 0.5);
  rti->updateAttributeValues(car, *values({{m.position, "here"}}), "r1");
  if (timed(path)) {
    rti->updateAttributeValues(car, *values({{m.speed, "fast"}}), RTIfedTime(2.0), "t2");
    rti->sendInteraction(m.fire, *parameters({{m.target, "tank"}}), RTIfedTime(3.0), "i3");
  } else {
    rti->updateAttributeValues(car, *values({{m.speed, "fast"}}), "t2");
    rti->sendInteraction(m.fire, *parameters({{m.target, "tank"}}), "i3");
  }
  rti->sendInteraction(m.signal, *parameters({{m.text, "hello"}}), "r4");
  if (timed(path)) {
    rti->timeAdvanceRequest(RTIfedTime(5.0));
    check(federate.tickUntil(*rti, [&] { return federate.has("granted 5"); }), "the sender was never granted 5");
    check(serviceCalls(*rti, DtRtiAmb13_enableTimeRegulation) == 1, "regulation request not counted once");
    check(callbackCalls(*rti, DtFedAmb13_timeRegulationEnabled) == 1, "regulation callback not counted once");
    check(callbackCalls(*rti, DtFedAmb13_timeAdvanceGrant) == 1, "the grant not counted once");
  } else {
    federate.tickUntil(
        *rti, [] { return false; }, 0.3);
  }
  check(serviceCalls(*rti, DtRtiAmb13_joinFederationExecution) == 1, "join not counted once");
  check(serviceCalls(*rti, DtRtiAmb13_publishObjectClass) == 1, "object publication not counted once");
  check(serviceCalls(*rti, DtRtiAmb13_publishInteractionClass) == 2, "interaction publications not counted twice");
  check(serviceCalls(*rti, DtRtiAmb13_registerObjectInstance) == 1, "registration not counted once");
  check(serviceCalls(*rti, DtRtiAmb13_updateAttributeValues) == 2, "both update forms not counted under one code");
  check(serviceCalls(*rti, DtRtiAmb13_sendInteraction) == 2, "both send forms not counted under one code");
  check(serviceCalls(*rti, DtRtiAmb13_tick) >= 1, "tick not counted");
  check(statsOf(*rti).trafficMonitor()->joined(), "the monitor does not know the sender joined");
  say(up, 's');
  if (federate.tickUntilWord(*rti, down) != 'q') return failures + "never told to quit";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  check(!statsOf(*rti).trafficMonitor()->joined(), "the monitor still thinks the sender joined");
  return failures;
}

class CallbackChain13 : public ::testing::TestWithParam<Path> {};

TEST_P(CallbackChain13, CallbacksArriveInOrderAndEveryServiceAndCallbackIsCounted) {
  Path const path = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("chain13");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (path.throughDorazad) {
      daztest::Network net;
      net.port = path.port;
      net.group = path.group;
      dorazad = std::make_unique<daztest::DorazadRun>(dir, false, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
    }
    Forked sender(90, [&](int up, int down) { return runSender(path, dir, up, down); });
    ASSERT_TRUE(sender.started());
    useSettings(dir, "receiver.rid", settingsFor(path, ""));
    Events federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedAs("Receiver", federate);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << (dorazad ? "\n" + dorazad->log() : std::string());
    }
    Model const m(*rti);
    rti->subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
    rti->subscribeInteractionClass(m.fire);
    rti->subscribeInteractionClass(m.signal);
    if (timed(path)) {
      rti->enableTimeConstrained();
      ASSERT_TRUE(federate.tickUntil(*rti, [&] { return federate.has("constrained 0"); }));
    }
    sender.say('j');
    ASSERT_EQ('s', federate.tickUntilWord(*rti, sender.fromChild(), 40)) << sender.report(10000);
    std::vector<std::string> expected{"discover Car1", "reflect r1 here", "reflect t2 fast", "receive i3 tank",
                                      "receive r4 hello"};
    if (timed(path)) {
      // A constrained federate without asynchronous delivery gets the receive-ordered ones while it advances,
      // and the time-stamped ones in time-stamp order before its grant.
      try {
        rti->timeAdvanceRequest(RTIfedTime(4.0));
        ASSERT_TRUE(federate.tickUntil(*rti, [&] { return federate.has("granted 4"); }))
            << ::testing::PrintToString(federate.events());
      } catch (RTI::Exception const& e) {
        FAIL() << exceptionText(e) << " " << ::testing::PrintToString(federate.events());
      }
      expected = {"constrained 0",      "discover Car1",      "reflect r1 here", "receive r4 hello",
                  "reflect t2 fast @2", "receive i3 tank @3", "granted 4"};
    } else {
      ASSERT_TRUE(federate.tickUntil(*rti, [&] { return federate.has("receive r4 hello"); }))
          << ::testing::PrintToString(federate.events());
      federate.tickUntil(
          *rti, [] { return false; }, 0.3);
    }
    EXPECT_EQ(expected, federate.events());
    if (path.model == 3) {
      EXPECT_GT(federate.foreign(), 0) << "model 3 delivers on the receive thread";
    } else {
      EXPECT_EQ(0, federate.foreign()) << "a callback came on another thread than the federate's";
      EXPECT_EQ(0, federate.outsideTick()) << "a callback came outside tick";
    }
    EXPECT_EQ(1u, serviceCalls(*rti, DtRtiAmb13_joinFederationExecution));
    EXPECT_EQ(1u, serviceCalls(*rti, DtRtiAmb13_subscribeObjectClassAttributes));
    EXPECT_EQ(2u, serviceCalls(*rti, DtRtiAmb13_subscribeInteractionClass));
    EXPECT_EQ(timed(path) ? 1u : 0u, serviceCalls(*rti, DtRtiAmb13_enableTimeConstrained));
    EXPECT_EQ(timed(path) ? 1u : 0u, serviceCalls(*rti, DtRtiAmb13_timeAdvanceRequest));
    EXPECT_GE(serviceCalls(*rti, DtRtiAmb13_getObjectClassHandle), 1u);
    EXPECT_GE(serviceCalls(*rti, DtRtiAmb13_tick), 1u);
    EXPECT_EQ(1u, callbackCalls(*rti, DtFedAmb13_discoverObjectInstance));
    EXPECT_EQ(2u, callbackCalls(*rti, DtFedAmb13_reflectAttributeValues)) << "both forms under one code";
    EXPECT_EQ(2u, callbackCalls(*rti, DtFedAmb13_receiveInteraction)) << "both forms under one code";
    EXPECT_EQ(timed(path) ? 1u : 0u, callbackCalls(*rti, DtFedAmb13_timeConstrainedEnabled));
    EXPECT_EQ(timed(path) ? 1u : 0u, callbackCalls(*rti, DtFedAmb13_timeAdvanceGrant));
    EXPECT_TRUE(statsOf(*rti).trafficMonitor()->joined());
    sender.say('q');
    EXPECT_EQ("", sender.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    EXPECT_EQ(1u, serviceCalls(*rti, DtRtiAmb13_resignFederationExecution));
    EXPECT_FALSE(statsOf(*rti).trafficMonitor()->joined());
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Models, CallbackChain13,
                         ::testing::Values(Path{0, false, 27450, "239.17.0.50"}, Path{1, false, 27451, "239.17.0.51"},
                                           Path{2, false, 27452, "239.17.0.52"}, Path{3, false, 27453, "239.17.0.53"},
                                           Path{0, true, 27454, "239.17.0.54"}, Path{1, true, 27455, "239.17.0.55"},
                                           Path{2, true, 27456, "239.17.0.56"}, Path{3, true, 27457, "239.17.0.57"}),
                         [](::testing::TestParamInfo<Path> const& info) {
                           return std::string(info.param.throughDorazad ? "ThroughTheDorazad" : "WithoutTheDorazad") +
                                  "Model" + std::to_string(info.param.model);
                         });

class ReadDescriptors13 : public ::testing::TestWithParam<Path> {};

// The implementor behind the ambassador is the statistics implementor; the descriptors a federate can wait on
// are the connections' sockets (the reliable one only through the dorazad) or, with the asynchronous manager's
// threads, the one that signals received work; waiting on it and ticking when it is readable gets every callback.
TEST_P(ReadDescriptors13, TheExportedDescriptorsSignalWorkForTick) {
  Path const path = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("fd13");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (path.throughDorazad) {
      daztest::Network net;
      net.port = path.port;
      net.group = path.group;
      dorazad = std::make_unique<daztest::DorazadRun>(dir, false, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
    }
    Forked sender(60, [&](int up, int down) { return runSender(path, dir, up, down); });
    ASSERT_TRUE(sender.started());
    useSettings(dir, "receiver.rid", settingsFor(path, ""));
    Events federate;
    std::unique_ptr<RTI::RTIambassador> rti = joinedAs("Receiver", federate);
    // The ambassador installs the statistics creators of the implementor and of the connection manager.
    auto* implementor = dynamic_cast<DtNetStatsRtiAmbImpl*>(DtRtiPrivateDataImplementor(rti.get()));
    ASSERT_NE(nullptr, implementor);
    EXPECT_NE(nullptr, dynamic_cast<DtNetStatsAsyncConnMgr*>(implementor->nakedConnectMgr()));
    EXPECT_EQ(nullptr, DtRtiPrivateDataImplementor(nullptr));
    int const bestEffort = DtReadFileDescriptor(rti.get());
    int const reliable = DtReadFileDescriptor(rti.get(), 1);
    EXPECT_EQ(bestEffort, DtReadFileDescriptor(rti.get(), 0));
    EXPECT_EQ(bestEffort, RtReadFileDescriptor(rti.get()));
    if (path.model != 0) {
      EXPECT_GE(bestEffort, 0);
      EXPECT_EQ(bestEffort, reliable) << "the threads' descriptor serves both";
    } else if (path.throughDorazad) {
      EXPECT_GE(reliable, 0);
    } else {
      EXPECT_GE(bestEffort, 0);
      EXPECT_EQ(-1, reliable) << "no reliable connection without the dorazad";
    }
    int const waitOn = path.throughDorazad && path.model == 0 ? reliable : bestEffort;
    Model const m(*rti);
    rti->subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
    rti->subscribeInteractionClass(m.fire);
    rti->subscribeInteractionClass(m.signal);
    sender.say('j');
    // Each round waits for the descriptor (a tenth of a second at most) and ticks once: a descriptor that stayed
    // readable once signalled would run through the rounds before anything arrived.
    int readableTimes = 0;
    for (int round = 0; round < 200 && !federate.has("receive r4 hello"); ++round) {
      pollfd wait{waitOn, POLLIN, 0};
      if (::poll(&wait, 1, 100) == 1) ++readableTimes;
      rti->tick(0.0, 0.0);
    }
    EXPECT_TRUE(federate.has("receive r4 hello")) << ::testing::PrintToString(federate.events());
    // Model 3 delivers on the receive thread: nothing is left for tick to do.
    if (path.model != 3) {
      EXPECT_GT(readableTimes, 0) << "the descriptor never signalled";
    }
    ASSERT_EQ('s', federate.tickUntilWord(*rti, sender.fromChild(), 40)) << sender.report(10000);
    sender.say('q');
    EXPECT_EQ("", sender.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Paths, ReadDescriptors13,
                         ::testing::Values(Path{0, false, 27465, "239.17.0.65"}, Path{1, false, 27468, "239.17.0.68"},
                                           Path{2, false, 27466, "239.17.0.66"}, Path{3, false, 27469, "239.17.0.69"},
                                           Path{0, true, 27467, "239.17.0.67"}),
                         [](::testing::TestParamInfo<Path> const& info) {
                           return std::string(info.param.throughDorazad ? "ThroughTheDorazad" : "WithoutTheDorazad") +
                                  "Model" + std::to_string(info.param.model);
                         });

// With the statistics switched off the link stays in the chain and passes every callback on, but nothing is
// counted and the monitor never hears of the join.
TEST(Statistics13, SwitchedOffTheyCountNothingAndCallbacksStillArrive) {
  Path const path{2, false, 27459, "239.17.0.59"};
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("stats13");
    Forked sender(60, [&](int up, int down) { return runSender(path, dir, up, down); });
    ASSERT_TRUE(sender.started());
    useSettings(dir, "receiver.rid", settingsFor(path, "(setqb RTI_enableLRCNetworkStatisticsMonitoring 0)\n"));
    Events federate;
    std::unique_ptr<RTI::RTIambassador> rti = joinedAs("Receiver", federate);
    Model const m(*rti);
    rti->subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
    rti->subscribeInteractionClass(m.fire);
    rti->subscribeInteractionClass(m.signal);
    sender.say('j');
    ASSERT_EQ('s', federate.tickUntilWord(*rti, sender.fromChild(), 40)) << sender.report(10000);
    EXPECT_TRUE(federate.tickUntil(*rti, [&] { return federate.has("receive r4 hello"); }))
        << ::testing::PrintToString(federate.events());
    DtNetStatsRtiAmbImpl& stats = statsOf(*rti);
    EXPECT_FALSE(stats.netStatsEnabled());
    EXPECT_TRUE(stats.trafficMonitor()->getNetworkStats().serviceRecords.empty());
    EXPECT_TRUE(stats.trafficMonitor()->getNetworkStats().callbackRecords.empty());
    EXPECT_FALSE(stats.trafficMonitor()->joined());
    EXPECT_NE(nullptr, stats.fedAmbChain13().find("LRCNetStats")) << "the link left the chain";
    sender.say('q');
    EXPECT_EQ("", sender.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

// While the FOM is observed, changing an interaction class's transport or order marks the class for the next FOM
// report, as publishing it does; sending one does not.
TEST(Statistics13, AnInteractionClassesTransportAndOrderChangesMarkItForTheFomReport) {
  Path const path{0, false, 27459, "239.17.0.59"};
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("stats13-fom");
    useSettings(dir, "alone.rid", settingsFor(path, ""));
    Events federate;
    std::unique_ptr<RTI::RTIambassador> rti = joinedAs("Alone", federate);
    Model const m(*rti);
    rti->publishInteractionClass(m.fire);
    DtNetStatsMonitor& monitor = *statsOf(*rti).trafficMonitor();
    auto observe = [&](bool on) { QorTest::observeFom(monitor, on); };
    struct Case {
      char const* what;
      std::function<void()> change;
      bool reported;
    };
    Case const cases[] = {
        {"its transport",
         [&] { rti->changeInteractionTransportationType(m.fire, rti->getTransportationHandle("best_effort")); }, true},
        {"its order", [&] { rti->changeInteractionOrderType(m.fire, rti->getOrderingHandle("receive")); }, true},
        {"one sent", [&] { rti->sendInteraction(m.fire, *parameters({{m.target, "tank"}}), "shot"); }, false},
    };
    for (Case const& c : cases) {
      SCOPED_TRACE(c.what);
      // A tick without observation forgets every change; the next observation starts from none.
      observe(false);
      rti->tick(0.0, 0.0);
      observe(true);
      ASSERT_TRUE(monitor.getNetworkStats().changedInteractionClasses.empty());
      c.change();
      EXPECT_EQ(monitor.getNetworkStats().changedInteractionClasses.count(m.fire), c.reported ? 1u : 0u);
    }
    observe(false);
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

// Takes its time over the last interaction of the sender before it asks the RTI something: the tick that
// delivered it is slow, the service asked from inside it is not.
class Slow : public Events {
 public:
  void receiveInteraction(RTI::InteractionClassHandle c, RTI::ParameterHandleValuePairSet const& set,
                          char const* tag) override {
    Events::receiveInteraction(c, set, tag);
    if (!rti || std::string(tag ? tag : "") != "r4") return;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    rti->getObjectClassHandle("Vehicle");
  }
  RTI::RTIambassador* rti = nullptr;
};

// A tick is recorded for the whole call, also when the federate calls a service from the callback it delivers,
// and that service for its own call only; in each model where callbacks come inside tick.
TEST(Statistics13, AServiceCalledFromACallbackLeavesTheTicksTimeWhole) {
  for (Path const& path : {Path{0, false, 27477, "239.17.0.77"}, Path{1, false, 27478, "239.17.0.78"},
                           Path{2, false, 27479, "239.17.0.79"}}) {
    SCOPED_TRACE("processing model " + std::to_string(path.model));
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("stats13-nested");
      Forked sender(60, [&](int up, int down) { return runSender(path, dir, up, down); });
      ASSERT_TRUE(sender.started());
      useSettings(dir, "receiver.rid", settingsFor(path, ""));
      Slow federate;
      std::unique_ptr<RTI::RTIambassador> rti = joinedAs("Receiver", federate);
      Model const m(*rti);
      rti->subscribeInteractionClass(m.fire);
      rti->subscribeInteractionClass(m.signal);
      DtTrafficStats const& stats = statsOf(*rti).trafficMonitor()->getNetworkStats();
      std::uint64_t const asked = serviceCalls(*rti, DtRtiAmb13_getObjectClassHandle);
      federate.rti = rti.get();
      sender.say('j');
      ASSERT_EQ('s', federate.tickUntilWord(*rti, sender.fromChild(), 40)) << sender.report(10000);
      EXPECT_TRUE(federate.tickUntil(*rti, [&] { return federate.has("receive r4 hello"); }))
          << ::testing::PrintToString(federate.events());
      federate.rti = nullptr;
      ASSERT_EQ(0, federate.foreign()) << "the slow callback came inside tick";
      ASSERT_EQ(asked + 1, serviceCalls(*rti, DtRtiAmb13_getObjectClassHandle));
      EXPECT_GE(stats.serviceRecords.at(DtRtiAmb13_tick).longestTime, 0.29) << "the tick that delivered it";
      EXPECT_LT(stats.serviceRecords.at(DtRtiAmb13_getObjectClassHandle).longestTime, 0.29)
          << "the service asked from inside it";
      sender.say('q');
      EXPECT_EQ("", sender.report(40000));
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      for (int i = 0; i < 40; ++i) {
        if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
  }
}

struct CatchCase {
  char const* name;
  int model;
  std::string extra;
  int port;
  char const* group;
};

class CatchAndPrint13 : public ::testing::TestWithParam<CatchCase> {};

// What the federate throws from its callbacks ends in the catcher's lines on the warning stream and the engine
// goes on delivering; at notify level 3 the printer writes a line for every callback before it is delivered.
TEST_P(CatchAndPrint13, TheCatcherReportsWhatTheFederateThrowsAndThePrinterEveryCallback) {
  CatchCase const c = GetParam();
  Path const path{c.model, false, c.port, c.group};
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("catch13");
    Forked sender(60, [&](int up, int down) { return runSender(path, dir, up, down); });
    ASSERT_TRUE(sender.started());
    useSettings(dir, "receiver.rid", settingsFor(path, c.extra));
    Events federate;
    federate.throwing = true;
    std::unique_ptr<RTI::RTIambassador> rti = joinedAs("Receiver", federate);
    // The streams as the settings left them: the printer's lines are verbose ones.
    CaptureNotify printed({&QORRti::DtWarn, &QORRti::DtVerbose}, QORRti::DtNotifyLevel);
    Model const m(*rti);
    rti->subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
    rti->subscribeInteractionClass(m.fire);
    rti->subscribeInteractionClass(m.signal);
    sender.say('j');
    ASSERT_EQ('s', federate.tickUntilWord(*rti, sender.fromChild(), 40)) << sender.report(10000);
    std::string caught;
    try {
      EXPECT_TRUE(federate.tickUntil(*rti, [&] { return federate.has("receive r4 hello"); }))
          << ::testing::PrintToString(federate.events());
    } catch (RTI::Exception const& e) {
      caught = exceptionText(e);
    }
    EXPECT_EQ("", caught) << "an exception of the federate passed the catcher";
    std::vector<std::string> const expected{"discover Car1", "reflect r1 here", "reflect t2 fast", "receive i3 tank",
                                            "receive r4 hello"};
    EXPECT_EQ(expected, federate.events()) << "the engine stopped delivering after a throw";
    std::string const all = printed.all();
    auto count = [&all](std::string const& line) {
      std::size_t n = 0;
      for (std::size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(1u, count("Caught unknown exception in reflectAttributeValues\n")) << all;
    EXPECT_EQ(1u, count("Caught FederateInternalError exception with reason not now and sn 0 in receiveInteraction\n"))
        << all;
    EXPECT_EQ(2u, count("Caught ")) << all;
    std::string const fire = "FedAmb=>receiveInteraction: InteractionRoot.Fire (" + std::to_string(m.fire) + ") i3\n";
    std::string const r1 = "FedAmb=>reflectAttributeValues: Car1 (" +
                           std::to_string(federate.has("discover Car1") ? rti->getObjectInstanceHandle("Car1") : 0) +
                           ") r1\n";
    bool const printing = c.extra.find("RTI_notifyLevel 3") != std::string::npos;
    EXPECT_EQ(printing ? 1u : 0u, count(fire)) << all;
    EXPECT_EQ(printing ? 1u : 0u, count(r1)) << all;
    sender.say('q');
    EXPECT_EQ("", sender.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatchAndPrint13,
    ::testing::Values(CatchCase{"Model0", 0, "(setqb RTI_catchFedAmbExceptions 1)\n", 27460, "239.17.0.60"},
                      CatchCase{"Model1", 1, "(setqb RTI_catchFedAmbExceptions 1)\n", 27461, "239.17.0.61"},
                      CatchCase{"Model2Printing", 2, "(setqb RTI_catchFedAmbExceptions 1)\n(setqb RTI_notifyLevel 3)\n",
                                27462, "239.17.0.62"},
                      CatchCase{"Model3WithoutTheSwitch", 3, "", 27463, "239.17.0.63"},
                      CatchCase{"Model0Printing", 0, "(setqb RTI_catchFedAmbExceptions 1)\n(setqb RTI_notifyLevel 3)\n",
                                27464, "239.17.0.64"}),
    [](::testing::TestParamInfo<CatchCase> const& info) { return std::string(info.param.name); });


// A burst of receive-ordered updates and interactions, well beyond what one receive window hands over at once,
// reaches the federate in the order it was sent, in every processing model (model 2's held callbacks first in first
// out across many hand-overs), and in models 0 to 2 only inside tick on the federate's thread.
constexpr int theBurst = 300;

std::string runBurstSender(Path const& path, QorTest::TempDir const& dir, int up, int down) {
  useSettings(dir, "burst-sender.rid", settingsFor(path, ""));
  Events federate;
  auto rti = joinedAs("BurstSender", federate);
  Model const m(*rti);
  rti->publishObjectClass(m.vehicle, *attributes({m.position}));
  rti->publishInteractionClass(m.signal);
  if (federate.tickUntilWord(*rti, down) != 'j') return "the receiver never joined";
  RTI::ObjectHandle const car = rti->registerObjectInstance(m.vehicle, "Car1");
  federate.tickUntil(
      *rti, [] { return false; }, 0.5);
  for (int i = 0; i < theBurst; ++i) {
    std::string const n = std::to_string(i);
    rti->updateAttributeValues(car, *values({{m.position, "p" + n}}), ("u" + n).c_str());
    rti->sendInteraction(m.signal, *parameters({{m.text, "s" + n}}), ("i" + n).c_str());
  }
  say(up, 's');
  if (federate.tickUntilWord(*rti, down, 60) != 'q') return "never told to quit";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return "";
}

class Burst13 : public ::testing::TestWithParam<Path> {};

TEST_P(Burst13, ABurstArrivesInSendOrder) {
  Path const path = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("burst13");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (path.throughDorazad) {
      daztest::Network net;
      net.port = path.port;
      net.group = path.group;
      dorazad = std::make_unique<daztest::DorazadRun>(dir, false, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
    }
    Forked sender(120, [&](int up, int down) { return runBurstSender(path, dir, up, down); });
    ASSERT_TRUE(sender.started());
    useSettings(dir, "burst-receiver.rid", settingsFor(path, ""));
    Events federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedAs("BurstReceiver", federate);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << (dorazad ? "\n" + dorazad->log() : std::string());
    }
    Model const m(*rti);
    rti->subscribeObjectClassAttributes(m.vehicle, *attributes({m.position}));
    rti->subscribeInteractionClass(m.signal);
    sender.say('j');
    std::string const last = "receive i" + std::to_string(theBurst - 1) + " s" + std::to_string(theBurst - 1);
    EXPECT_TRUE(federate.tickUntil(*rti, [&] { return federate.has(last); }, 90))
        << federate.events().size() << " events";
    std::vector<std::string> expected{"discover Car1"};
    for (int i = 0; i < theBurst; ++i) {
      std::string const n = std::to_string(i);
      expected.push_back("reflect u" + n + " p" + n);
      expected.push_back("receive i" + n + " s" + n);
    }
    std::vector<std::string> const got = federate.events();
    EXPECT_EQ(expected.size(), got.size());
    std::size_t first = 0;
    while (first < expected.size() && first < got.size() && expected[first] == got[first]) ++first;
    EXPECT_EQ(expected, got) << "first difference at " << first;
    if (path.model != 3) {
      EXPECT_EQ(0, federate.foreign()) << "a callback came on another thread than the federate's";
      EXPECT_EQ(0, federate.outsideTick()) << "a callback came outside tick";
    }
    sender.say('q');
    EXPECT_EQ("", sender.report(60000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Models, Burst13,
                         ::testing::Values(Path{0, false, 27484, "239.17.1.84"}, Path{1, false, 27485, "239.17.1.85"},
                                           Path{2, false, 27486, "239.17.1.86"}, Path{3, false, 27487, "239.17.1.87"},
                                           Path{0, true, 27488, "239.17.1.88"}, Path{1, true, 27489, "239.17.1.89"},
                                           Path{2, true, 27490, "239.17.1.90"}, Path{3, true, 27495, "239.17.1.95"}),
                         [](::testing::TestParamInfo<Path> const& info) {
                           return std::string(info.param.throughDorazad ? "ThroughTheDorazad" : "WithoutTheDorazad") +
                                  "Model" + std::to_string(info.param.model);
                         });

}  // namespace
