// The routes of one update call from a standard-API federate process: the values of an update go out in one
// message per transportation and order, so an update whose values all go one way is one reflection and a mixed one
// is split, each part with its own transportation, order and time. A burst of such updates, with the attributes'
// transportation and order changed halfway and, through the dorazad, time-stamped updates and time advance requests
// between them: every value arrives once, in the order sent, in the reflection its route makes, in every
// processing model.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "childReport.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "forkedPair.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theFom = L"" QOR_TEST_DATA_DIR "/vehicles.xml";
unsigned short const thePort = 27463;

struct Route {
  int model;
  bool dorazad;
};

// The updates of the burst. From theSwitchAt on, position goes best effort and time-stamp ordered (speed stays
// best effort and receive ordered).
constexpr int theUpdates = 600;
constexpr int theSwitchAt = theUpdates / 2;
// Through the dorazad a time advance request (waited for) follows every update whose number leaves this remainder.
constexpr int theAdvanceEvery = 40;

// What update n carries and whether it is time-stamped; the cases take turns (no time without the dorazad, where
// time management is off).
struct Shape {
  bool speed, position, timed;
};
Shape const theShapes[] = {
    {true, false, false},  // best effort alone
    {false, true, false},  // reliable alone, then best effort alone
    {true, true, false},   // mixed transports, then one way
    {true, false, true},   // time-stamped best effort, receive ordered
    {true, true, true},    // time-stamped, then mixed orders
};
Shape shapeOf(int n, Route const& r) { return theShapes[n % (r.dorazad ? 5 : 3)]; }

// One reflection as the receiver saw it: which attributes, the number they carry, and its route.
struct Seen {
  bool speed = false, position = false;
  int number = -1;
  bool mixedNumbers = false;
  TransportationType transport = RELIABLE;
  OrderType sentOrder = RECEIVE;
  bool timed = false;
};

// The reflections update n makes, in the order of their messages (best effort before reliable, receive order
// before time stamp: one message per sorted list).
std::vector<Seen> expectedOf(int n, Route const& r) {
  Shape const s = shapeOf(n, r);
  bool const switched = n >= theSwitchAt;
  std::vector<Seen> out;
  auto add = [&](bool speed, bool position, TransportationType transport, OrderType order) {
    Seen e;
    e.speed = speed;
    e.position = position;
    e.number = n;
    e.transport = transport;
    e.sentOrder = order;
    e.timed = s.timed;
    out.push_back(e);
  };
  if (!r.dorazad) {
    // Without the dorazad an update is one message, whatever its attributes' routes.
    add(s.speed, s.position, BEST_EFFORT, RECEIVE);
    return out;
  }
  if (!switched) {
    if (s.speed) add(true, false, BEST_EFFORT, RECEIVE);
    if (s.position) add(false, true, RELIABLE, RECEIVE);
  } else if (s.timed && s.speed && s.position) {
    add(true, false, BEST_EFFORT, RECEIVE);
    add(false, true, BEST_EFFORT, TIMESTAMP);
  } else {
    add(s.speed, s.position, BEST_EFFORT, s.timed && s.position ? TIMESTAMP : RECEIVE);
  }
  return out;
}

std::wstring settings(Route const& r) { return QorTest::pairSettings(r.model, r.dorazad, L"239.17.0.63", thePort); }

VariableLengthData numbered(int n) { return QorTest::steps::numbered(n, 64); }

class Receiver : public daztest::DiscoveringFederate {
 public:
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType sent, TransportationType transport, SupplementalReflectInfo) override {
    record(values, sent, transport, false);
  }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType sent, TransportationType transport, LogicalTime const&, OrderType,
                              SupplementalReflectInfo) override {
    record(values, sent, transport, true);
  }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType sent, TransportationType transport, LogicalTime const&, OrderType,
                              MessageRetractionHandle, SupplementalReflectInfo) override {
    record(values, sent, transport, true);
  }
  std::size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen.size();
  }

  AttributeHandle speed, position;
  std::mutex mutex;
  std::vector<Seen> seen;

 private:
  void record(AttributeHandleValueMap const& values, OrderType sent, TransportationType transport, bool timed) {
    Seen s;
    s.transport = transport;
    s.sentOrder = sent;
    s.timed = timed;
    for (auto const& value : values) {
      int const n = numberOf(value.second);
      if (s.number >= 0 && n != s.number) s.mixedNumbers = true;
      s.number = n;
      if (value.first == speed) s.speed = true;
      if (value.first == position) s.position = true;
    }
    std::lock_guard<std::mutex> lock(mutex);
    seen.push_back(s);
  }
};

struct Joined {
  std::unique_ptr<RTIambassador> rti;
  ObjectClassHandle vehicle;
  AttributeHandle speed, position;
};

Joined join(FederateAmbassador& federate, std::wstring const& name, Route const& r) {
  Joined j;
  j.rti = QorTest::joinedPairFederate(federate, settings(r), r.dorazad, L"Routes", theFom, name);
  j.vehicle = j.rti->getObjectClassHandle(L"Vehicle");
  j.speed = j.rti->getAttributeHandle(j.vehicle, L"speed");
  j.position = j.rti->getAttributeHandle(j.vehicle, L"position");
  return j;
}

std::string describe(Seen const& s) {
  std::string text = "{";
  if (s.speed) text += " speed";
  if (s.position) text += " position";
  text += " } #" + std::to_string(s.number) + (s.transport == RELIABLE ? " reliable" : " best effort") +
          (s.sentOrder == TIMESTAMP ? " time stamp" : " receive") + (s.timed ? " timed" : "");
  return text;
}

// Every reflection of the updates, in order per attribute, each with its route (the transportation only through
// the dorazad, which keeps it per attribute); the order between best effort and reliable reflections is free.
void expectRoutes(std::function<void(bool, std::string const&)> const& check, std::vector<Seen> const& seen,
                  Route const& r) {
  std::vector<Seen> expected;
  for (int n = 0; n < theUpdates; ++n)
    for (Seen const& e : expectedOf(n, r)) expected.push_back(e);
  check(seen.size() == expected.size(),
        "received " + std::to_string(seen.size()) + " reflections of " + std::to_string(expected.size()));
  // Each expected reflection is matched by the next one seen of its kind (its attributes and transportation).
  std::map<int, std::size_t> next;
  auto kindOf = [&r](Seen const& s) {
    return (s.speed ? 1 : 0) | (s.position ? 2 : 0) | (r.dorazad && s.transport == RELIABLE ? 4 : 0);
  };
  std::map<int, std::vector<Seen const*>> seenOfKind;
  for (Seen const& s : seen) {
    check(!s.mixedNumbers, "a reflection carries values of two updates: " + describe(s));
    seenOfKind[kindOf(s)].push_back(&s);
  }
  for (Seen const& e : expected) {
    std::vector<Seen const*> const& of = seenOfKind[kindOf(e)];
    std::size_t& at = next[kindOf(e)];
    if (at >= of.size()) {
      check(false, "missing " + describe(e));
      return;
    }
    Seen const& s = *of[at++];
    bool const same = s.number == e.number && s.timed == e.timed && (!r.dorazad || s.sentOrder == e.sentOrder);
    if (!same) {
      check(false, "expected " + describe(e) + ", received " + describe(s));
      return;
    }
  }
}

std::string runReceiver(int toTest, int fromTest, Route const& r) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Receiver federate;
  Joined j = join(federate, L"Receiver", r);
  federate.speed = j.speed;
  federate.position = j.position;
  j.rti->subscribeObjectClassAttributes(j.vehicle, {j.speed, j.position});
  say(toTest, 'j');
  if (!evokeUntil(
          *j.rti, [&] { return federate.discovered.load(); }, 15.0)) {
    say(toTest, 'x');
    return "the receiver never discovered the car";
  }
  say(toTest, 'd');
  check(hear(fromTest, 'b', 15000), "the burst did not start");
  std::size_t total = 0;
  for (int n = 0; n < theUpdates; ++n) total += expectedOf(n, r).size();
  // Takes everything until all came or nothing came for three seconds.
  evokeWhileArriving(*j.rti, [&] { return federate.count(); }, total, 3.0);
  say(toTest, 'r');
  {
    std::lock_guard<std::mutex> lock(federate.mutex);
    expectRoutes(check, federate.seen, r);
  }
  // Serves the federation until the sender has resigned.
  daztest::leaveWhenTold(*j.rti, fromTest, L"Routes", r.dorazad);
  return failures;
}

std::string runSender(int toTest, int fromTest, Route const& r) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  QorTest::RegulatingSender federate;
  Joined j = join(federate, L"Sender", r);
  j.rti->publishObjectClassAttributes(j.vehicle, {j.speed, j.position});
  ObjectInstanceHandle const car = j.rti->registerObjectInstance(j.vehicle);
  if (r.dorazad) {
    j.rti->enableTimeRegulation(HLAfloat64Interval(1.0));
    check(evokeUntil(
              *j.rti, [&] { return federate.regulating.load(); }, 15.0),
          "regulation was never enabled");
  }
  say(toTest, 'j');
  check(evokeUntilWord(*j.rti, fromTest, 20) == 'g', "the test never said go");
  double time = 0;
  for (int n = 0; n < theUpdates && failures.empty(); ++n) {
    if (n == theSwitchAt) {
      std::string const why = failureOf([&] {
        j.rti->requestAttributeTransportationTypeChange(car, {j.position}, BEST_EFFORT);
        j.rti->changeAttributeOrderType(car, {j.position}, TIMESTAMP);
      });
      check(why == "none", "the change of position's route: " + why);
    }
    Shape const s = shapeOf(n, r);
    AttributeHandleValueMap values;
    if (s.speed) values[j.speed] = numbered(n);
    if (s.position) values[j.position] = numbered(n);
    std::string why = failureOf([&] {
      if (s.timed)
        j.rti->updateAttributeValues(car, values, data(""), HLAfloat64Time(time + 2.0));
      else
        j.rti->updateAttributeValues(car, values, data(""));
    });
    check(why == "none", "update " + std::to_string(n) + ": " + why);
    if (!r.dorazad || n % theAdvanceEvery != theAdvanceEvery - 1) continue;
    federate.advancing = true;
    time += 1.0;
    why = failureOf([&] { j.rti->timeAdvanceRequest(HLAfloat64Time(time)); });
    check(why == "none", "the time request after update " + std::to_string(n) + ": " + why);
    check(evokeUntil(
              *j.rti, [&] { return !federate.advancing.load(); }, 10.0),
          "no grant of " + std::to_string(time));
  }
  say(toTest, 'u');
  awaitEnd(*j.rti, fromTest, r.model == 0);
  j.rti->resignFederationExecution(DELETE_OBJECTS);
  j.rti->disconnect();
  return failures;
}

void runRoutes(Route const& r) {
  QorTest::ForkedPair pair;
  ASSERT_TRUE(pair.start(
      90, [&](int up, int down) { return runReceiver(up, down, r); },
      [&](int up, int down) { return runSender(up, down, r); }));
  EXPECT_EQ('r', pair.burst(60000));
  pair.end();
}

class UpdateRoutes : public ::testing::TestWithParam<Route> {};

TEST_P(UpdateRoutes, EachValueArrivesOnceInOrderInTheReflectionOfItsRoute) {
  Route const r = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS(
      { QorTest::runWithDorazadIf(r.dorazad, "update-routes", [&](daztest::DorazadRun*) { runRoutes(r); }); });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, UpdateRoutes,
                         ::testing::Values(Route{0, false}, Route{1, false}, Route{2, false}, Route{3, false},
                                           Route{0, true}, Route{1, true}, Route{2, true}, Route{3, true}),
                         [](::testing::TestParamInfo<Route> const& info) {
                           return "Model" + std::to_string(info.param.model) +
                                  (info.param.dorazad ? "ThroughDorazad" : "WithoutDorazad");
                         });

}  // namespace
