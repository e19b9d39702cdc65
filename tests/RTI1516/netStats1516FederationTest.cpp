// The statistics of 1516-2000 federates, without the dorazad inside a private network namespace: the statistics
// implementor records every service a federate calls, the statistics wrapper "LRCNetStats" every callback the
// federate is given, each under its 1516-2000 code; a service that throws is not recorded.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <chrono>
#include <string>
#include <thread>

#include "RTIambassadorImpl1516.h"
#include "callbackRecorder1516.h"
#include "callbackSamples1516.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "fomObservation.h"
#include "handleHelper.h"
#include "netStatsFedAmb1516.h"
#include "netStatsMonitor.h"
#include "netStatsRtiAmb1516.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

DtNetStatsRtiAmbImpl& statsImpl(rti1516::RTIambassador& rti) {
  auto* amb = dynamic_cast<DtRTIambassador*>(&rti);
  auto* impl = amb ? dynamic_cast<DtNetStatsRtiAmbImpl*>(amb->getImplementation()) : nullptr;
  if (!impl) throw std::runtime_error("not the statistics implementor");
  return *impl;
}

DtTrafficStats const& trafficOf(rti1516::RTIambassador& rti) {
  DtNetStatsMonitor* m = statsImpl(rti).trafficMonitor();
  if (!m) throw std::runtime_error("no statistics monitor");
  return m->getNetworkStats();
}

std::uint64_t serviceCalls(rti1516::RTIambassador& rti, DtRtiAmbAPIType code) {
  auto const& records = trafficOf(rti).serviceRecords;
  auto it = records.find(code);
  return it == records.end() ? 0 : it->second.calls;
}

// The callbacks recorded, by code.
std::map<unsigned, std::uint64_t> callbackCounts(rti1516::RTIambassador& rti) {
  std::map<unsigned, std::uint64_t> counts;
  for (auto const& [code, record] : trafficOf(rti).callbackRecords) counts[unsigned(code)] = record.calls;
  return counts;
}

// The statistics code of a callback's name.
unsigned codeOf(std::string const& name) {
  static std::map<std::string, unsigned> const codes = {
#define DT_CODE_OF(name) {#name, unsigned(DtFedAmb1516_##name)},
      DT_NETSTATS_CALLBACKS_1516(DT_CODE_OF)
#undef DT_CODE_OF
  };
  return codes.at(name);
}

// The callbacks the federate was given, by the code of their name.
std::map<unsigned, std::uint64_t> deliveredCounts(CallbackRecorder1516 const& federate) {
  std::map<unsigned, std::uint64_t> counts;
  for (auto const& line : federate.lines) {
    std::wstring const name = line.substr(0, line.find(L'/'));
    ++counts[codeOf(std::string(name.begin(), name.end()))];
  }
  return counts;
}

std::wstring settings(int model, bool statistics) {
  return withoutDorazad(L"239.17.0.41", 27441) + L" (setqb RTI_processingModel " + std::to_wstring(model) +
         L") (setqb RTI_enableLRCNetworkStatisticsMonitoring " + (statistics ? L"1" : L"0") + L")";
}

// Two federates of this process: the shooter registers and sends, the watcher subscribes.
struct Pair {
  Pair(int model, bool statistics, std::wstring const& name) : name(name) {
    watcher = ambassador(settings(model, statistics));
    createIfMissing(*watcher, name);
    watcher->joinFederationExecution(L"watcher", name, watcherAmb);
    shooter = ambassador(settings(model, statistics));
    // Without the dorazad a federate knows the FDD only of a federation it asked to create.
    createIfMissing(*shooter, name);
    shooter->joinFederationExecution(L"shooter", name, shooterAmb);
    vehicle = shooter->getObjectClassHandle(L"Vehicle");
    speed = shooter->getAttributeHandle(vehicle, L"speed");
    fire = shooter->getInteractionClassHandle(L"Fire");
    target = shooter->getParameterHandle(fire, L"target");
  }
  ~Pair() {
    for (auto* rti : {shooter.get(), watcher.get()}) {
      try {
        if (rti) rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
      } catch (rti1516::Exception const&) {
      }
    }
    try {
      if (watcher) destroyOnceResigned(*watcher, name);
    } catch (rti1516::Exception const&) {
    }
  }
  // Both evoke until the condition holds.
  bool until(std::function<bool()> const& done, double seconds = 15) {
    return evokeUntil(
        *watcher,
        [&] {
          shooter->evokeMultipleCallbacks(0.0, 0.01);
          return done();
        },
        seconds);
  }

  std::wstring name;
  CallbackRecorder1516 shooterAmb, watcherAmb;
  std::unique_ptr<rti1516::RTIambassador> shooter, watcher;
  rti1516::ObjectClassHandle vehicle;
  rti1516::AttributeHandle speed;
  rti1516::InteractionClassHandle fire;
  rti1516::ParameterHandle target;
};

std::size_t countOf(CallbackRecorder1516 const& federate, std::wstring const& prefix) {
  std::size_t n = 0;
  for (auto const& line : federate.lines) n += line.compare(0, prefix.size(), prefix) == 0;
  return n;
}

}  // namespace

// In the evoked models and in the immediate one: every service recorded once under its code, both register
// forms under one; every callback the federate was given recorded under its code, the overloads of one name
// under one; the instances and interactions told to the monitor.
TEST(NetStats1516Federation, EveryServiceAndEveryCallbackIsCountedUnderItsCode) {
  for (int model : {0, 2}) {
    SCOPED_TRACE("processing model " + std::to_string(model));
    QOR_RUN_IN_PRIVATE_NETNS({
      Pair fed(model, true, L"Stats2000");
      rti1516::RTIambassador& s = *fed.shooter;
      rti1516::RTIambassador& w = *fed.watcher;
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516_joinFederationExecution));
      EXPECT_TRUE(statsImpl(s).trafficMonitor()->joined());

      s.publishObjectClassAttributes(fed.vehicle, {fed.speed});
      s.publishInteractionClass(fed.fire);
      w.subscribeObjectClassAttributes(fed.vehicle, {fed.speed});
      w.subscribeInteractionClass(fed.fire);
      evokeFor(w, 0.3);
      s.reserveObjectInstanceName(L"car1");
      ASSERT_TRUE(fed.until([&] { return countOf(fed.shooterAmb, L"objectInstanceNameReservationSucceeded"); }));
      rti1516::ObjectInstanceHandle const named = s.registerObjectInstance(fed.vehicle, L"car1");
      rti1516::ObjectInstanceHandle const unnamed = s.registerObjectInstance(fed.vehicle);
      s.updateAttributeValues(named, {{fed.speed, data("88")}}, data("u1"));
      s.updateAttributeValues(unnamed, {{fed.speed, data("89")}}, data("u2"));
      for (int i = 0; i < 3; ++i) s.sendInteraction(fed.fire, {{fed.target, data("tower")}}, data("shot"));
      EXPECT_THROW(s.getObjectClassName(rti1516::makeObjectClassHandle(4000)), rti1516::Exception);
      s.getObjectClassName(fed.vehicle);
      s.decodeObjectClassHandle(fed.vehicle.encode());

      ASSERT_TRUE(fed.until([&] {
        return countOf(fed.watcherAmb, L"receiveInteraction") >= 3 &&
               countOf(fed.watcherAmb, L"discoverObjectInstance") >= 2 &&
               countOf(fed.watcherAmb, L"reflectAttributeValues") >= 2;
      })) << "the watcher heard " << fed.watcherAmb.lines.size() << " callbacks";
      s.deleteObjectInstance(unnamed, data("gone"));
      ASSERT_TRUE(fed.until([&] { return countOf(fed.watcherAmb, L"removeObjectInstance") >= 1; }));
      evokeFor(w, 0.2);

      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516_publishObjectClassAttributes));
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516_publishInteractionClass));
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516_reserveObjectInstanceName));
      EXPECT_EQ(2u, serviceCalls(s, DtRtiAmb1516_registerObjectInstance)) << "both forms under one code";
      EXPECT_EQ(2u, serviceCalls(s, DtRtiAmb1516_updateAttributeValues));
      EXPECT_EQ(3u, serviceCalls(s, DtRtiAmb1516_sendInteraction));
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516_deleteObjectInstance));
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516_getObjectClassName)) << "the call that threw is not recorded";
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516_decodeObjectClassHandle));
      EXPECT_EQ(1u, serviceCalls(w, DtRtiAmb1516_subscribeObjectClassAttributes));
      EXPECT_EQ(1u, serviceCalls(w, DtRtiAmb1516_subscribeInteractionClass));
      EXPECT_GE(serviceCalls(w, DtRtiAmb1516_evokeMultipleCallbacks), 1u);

      // Every callback that reached either federate, and nothing else, under the code of its name.
      EXPECT_EQ(deliveredCounts(fed.watcherAmb), callbackCounts(w));
      EXPECT_EQ(deliveredCounts(fed.shooterAmb), callbackCounts(s));
      EXPECT_EQ(3u, callbackCounts(w)[DtFedAmb1516_receiveInteraction]);
      EXPECT_EQ(2u, callbackCounts(w)[DtFedAmb1516_discoverObjectInstance]);
      EXPECT_EQ(1u, callbackCounts(w)[DtFedAmb1516_removeObjectInstance]);

      DtTrafficStats const& st = trafficOf(s);
      DtTrafficStats const& wt = trafficOf(w);
      auto const low = [](auto value) { return static_cast<std::uint32_t>(value); };
      std::uint32_t const shots = low(rti1516::makeInteractionClassHandleImpl(fed.fire));
      ASSERT_TRUE(st.containsInteractionClass(shots));
      EXPECT_EQ(3u, st.myInteractions.at(shots).registeredCount) << "three interactions sent";
      ASSERT_TRUE(wt.containsInteractionClass(shots));
      EXPECT_EQ(3u, wt.myInteractions.at(shots).discoveredCount) << "three interactions received";
      std::uint32_t const car = low(rti1516::makeObjectInstanceHandleImpl(named));
      std::uint32_t const other = low(rti1516::makeObjectInstanceHandleImpl(unnamed));
      ASSERT_TRUE(st.containsObjectInstance(car));
      ASSERT_TRUE(st.containsObjectInstance(other));
      EXPECT_EQ("car1", std::string(st.myObjects.at(car).name.c_str()));
      EXPECT_FALSE(st.myObjects.at(other).name.isEmpty()) << "the name the object manager gave it";
      ASSERT_TRUE(wt.containsObjectInstance(car));
      EXPECT_EQ(1u, wt.myObjects.at(car).discoveredCount);

      s.resignFederationExecution(rti1516::DELETE_OBJECTS);
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516_resignFederationExecution));
      EXPECT_FALSE(statsImpl(s).trafficMonitor()->joined());
    });
  }
}

// While the FOM is observed, changing an interaction class's transport or order puts the class among those whose
// state the next FOM report carries, as publishing it does; an instance's attribute transport and order are not the
// class's (the report holds each class's own), so changing them reports nothing.
TEST(NetStats1516Federation, AnInteractionClassesTransportAndOrderChangesAreReportedWithItsState) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Pair fed(0, true, L"StatsFom2000");
    rti1516::RTIambassador& s = *fed.shooter;
    s.publishInteractionClass(fed.fire);
    s.publishObjectClassAttributes(fed.vehicle, {fed.speed});
    rti1516::ObjectInstanceHandle const car = s.registerObjectInstance(fed.vehicle);
    DtNetStatsMonitor& monitor = *statsImpl(s).trafficMonitor();
    auto observe = [&](bool on) { QorTest::observeFom(monitor, on); };
    auto const fire = static_cast<std::uint32_t>(rti1516::makeInteractionClassHandleImpl(fed.fire));
    auto const vehicle = static_cast<std::uint32_t>(rti1516::makeObjectClassHandleImpl(fed.vehicle));
    struct Case {
      char const* what;
      std::function<void()> change;
      bool interactionReported;
    };
    Case const cases[] = {
        {"the interaction's transport", [&] { s.changeInteractionTransportationType(fed.fire, rti1516::BEST_EFFORT); },
         true},
        {"the interaction's order", [&] { s.changeInteractionOrderType(fed.fire, rti1516::RECEIVE); }, true},
        {"an instance's attribute transport",
         [&] { s.changeAttributeTransportationType(car, {fed.speed}, rti1516::BEST_EFFORT); }, false},
        {"an instance's attribute order", [&] { s.changeAttributeOrderType(car, {fed.speed}, rti1516::RECEIVE); },
         false},
        {"an interaction sent", [&] { s.sendInteraction(fed.fire, {{fed.target, data("tower")}}, data("shot")); },
         false},
    };
    for (Case const& c : cases) {
      SCOPED_TRACE(c.what);
      // A tick without observation forgets every change; the next observation starts from none.
      observe(false);
      s.evokeCallback(0.0);
      observe(true);
      ASSERT_TRUE(trafficOf(s).changedInteractionClasses.empty());
      c.change();
      EXPECT_EQ(trafficOf(s).changedInteractionClasses.count(fire), c.interactionReported ? 1u : 0u);
      EXPECT_EQ(trafficOf(s).changedObjectClasses.count(vehicle), 0u);
    }
    observe(false);
  });
}

// With the RID setting off no service is recorded, but the wrapper and the monitor exist and every callback
// still is.
TEST(NetStats1516Federation, WithStatisticsOffOnlyCallbacksAreRecorded) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Pair fed(0, false, L"StatsOff2000");
    rti1516::RTIambassador& s = *fed.shooter;
    rti1516::RTIambassador& w = *fed.watcher;
    ASSERT_NE(nullptr, statsImpl(w).statsWrapper());
    EXPECT_FALSE(statsImpl(w).netStatsEnabled());
    s.publishInteractionClass(fed.fire);
    w.subscribeInteractionClass(fed.fire);
    evokeFor(w, 0.3);
    s.sendInteraction(fed.fire, {{fed.target, data("tower")}}, data("shot"));
    ASSERT_TRUE(fed.until([&] { return countOf(fed.watcherAmb, L"receiveInteraction") >= 1; }));
    EXPECT_TRUE(trafficOf(s).serviceRecords.empty());
    EXPECT_TRUE(trafficOf(w).serviceRecords.empty());
    EXPECT_EQ(deliveredCounts(fed.watcherAmb), callbackCounts(w));
    EXPECT_EQ(1u, callbackCounts(w)[DtFedAmb1516_receiveInteraction]);
  });
}

namespace {

// Throws from the reflections when asked to.
class Refusing : public CallbackRecorder1516 {
 public:
  bool refuse = false;
#define DT_REFUSING(name, params, args)                                                    \
  void name params override {                                                              \
    CallbackRecorder1516::name args;                                                       \
    if (refuse && std::string(#name) == "reflectAttributeValues")                          \
      throw rti1516::ObjectInstanceNotKnown(L"refused");                                   \
  }
  DT_FEDAMB_CALLBACKS_1516(DT_REFUSING)
#undef DT_REFUSING
};

}  // namespace

// Each of the 56 callbacks, handed to the statistics link of a joined federate, reaches the federate unchanged
// and is counted once under the code of its name (overloads share theirs); one that the federate fails is not
// counted and its exception reaches the caller.
TEST(NetStats1516Federation, EachOfTheFiftySixCallbacksIsCountedUnderItsCode) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Refusing federate;
    auto rti = ambassador(settings(0, true) + L" (setqb RTI_catchFedAmbExceptions 0)");
    createIfMissing(*rti, L"StatsAll2000");
    rti->joinFederationExecution(L"alone", L"StatsAll2000", federate);
    evokeFor(*rti, 0.2);
    DtNetStatsFedAmbWrapper* link = statsImpl(*rti).statsWrapper();
    ASSERT_NE(nullptr, link);
    auto before = callbackCounts(*rti);
    federate.lines.clear();

    CallbackSamples1516 samples;
    CallbackRecorder1516 expected;
    std::map<unsigned, std::uint64_t> counted = before;
    for (auto const& entry : samples.all()) {
      entry.raise(&expected);
      entry.raise(link);
      ++counted[codeOf(entry.name)];
    }
    EXPECT_EQ(expected.lines, federate.lines);
    auto const after = callbackCounts(*rti);
    EXPECT_EQ(counted, after);
    EXPECT_EQ(before[DtFedAmb1516_reflectAttributeValues] + 6, after.at(DtFedAmb1516_reflectAttributeValues));
    EXPECT_EQ(before[DtFedAmb1516_receiveInteraction] + 6, after.at(DtFedAmb1516_receiveInteraction));
    EXPECT_EQ(before[DtFedAmb1516_removeObjectInstance] + 3, after.at(DtFedAmb1516_removeObjectInstance));
    EXPECT_EQ(before[DtFedAmb1516_initiateFederateSave] + 2, after.at(DtFedAmb1516_initiateFederateSave));
    EXPECT_EQ(before[DtFedAmb1516_federationSynchronized] + 1, after.at(DtFedAmb1516_federationSynchronized));
    EXPECT_EQ(before[DtFedAmb1516_initiateFederateRestore] + 1, after.at(DtFedAmb1516_initiateFederateRestore));

    federate.refuse = true;
    EXPECT_THROW(link->reflectAttributeValues(samples.theObject, samples.theAttributeValues,
                                              samples.theUserSuppliedTag, samples.sentOrder, samples.theType),
                 rti1516::ObjectInstanceNotKnown);
    EXPECT_EQ(after, callbackCounts(*rti)) << "a failed callback is not counted";

    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"StatsAll2000");
  });
}

namespace {

// Takes its time over each interaction and asks the RTI something before it returns.
class Slow : public CallbackRecorder1516 {
 public:
  rti1516::RTIambassador* rti = nullptr;
  rti1516::ObjectClassHandle asked;
  void receiveInteraction(rti1516::InteractionClassHandle c, rti1516::ParameterHandleValueMap const& v,
                          rti1516::VariableLengthData const& t, rti1516::OrderType o,
                          rti1516::TransportationType k) override {
    CallbackRecorder1516::receiveInteraction(c, v, t, o, k);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (rti) rti->getObjectClassName(asked);
  }
};

}  // namespace

// An evoke measures its whole call, also when the federate calls a service from the callback it delivers:
// that service is timed on its own.
TEST(NetStats1516Federation, AServiceCalledFromACallbackLeavesTheEvokesTimeWhole) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Slow watcherAmb;
    CallbackRecorder1516 shooterAmb;
    auto watcher = ambassador(settings(0, true));
    createIfMissing(*watcher, L"StatsNested2000");
    watcher->joinFederationExecution(L"watcher", L"StatsNested2000", watcherAmb);
    auto shooter = ambassador(settings(0, true));
    createIfMissing(*shooter, L"StatsNested2000");
    shooter->joinFederationExecution(L"shooter", L"StatsNested2000", shooterAmb);
    rti1516::InteractionClassHandle const fire = shooter->getInteractionClassHandle(L"Fire");
    watcherAmb.asked = watcher->getObjectClassHandle(L"Vehicle");
    shooter->publishInteractionClass(fire);
    watcher->subscribeInteractionClass(fire);
    evokeFor(*watcher, 0.3);
    evokeFor(*shooter, 0.1);
    shooter->sendInteraction(fire, {}, data("slow"));
    // In the synchronous model the datagram the send bundled leaves with the shooter's own next tick.
    evokeFor(*shooter, 0.1);
    watcherAmb.rti = watcher.get();
    auto const before = trafficOf(*watcher).serviceRecords;
    std::uint64_t const namesBefore =
        before.count(DtRtiAmb1516_getObjectClassName) ? before.at(DtRtiAmb1516_getObjectClassName).calls : 0;
    for (int i = 0; i < 100 && !countOf(watcherAmb, L"receiveInteraction"); ++i) watcher->evokeCallback(0.1);
    ASSERT_EQ(1u, countOf(watcherAmb, L"receiveInteraction"));
    auto const& records = trafficOf(*watcher).serviceRecords;
    ASSERT_TRUE(records.count(DtRtiAmb1516_evokeCallback));
    EXPECT_GE(records.at(DtRtiAmb1516_evokeCallback).longestTime, 0.29) << "the evoke that delivered the callback";
    ASSERT_TRUE(records.count(DtRtiAmb1516_getObjectClassName));
    EXPECT_EQ(namesBefore + 1, records.at(DtRtiAmb1516_getObjectClassName).calls);
    EXPECT_LT(records.at(DtRtiAmb1516_getObjectClassName).longestTime, 0.29) << "the nested service alone";
    watcherAmb.rti = nullptr;
    shooter->resignFederationExecution(rti1516::NO_ACTION);
    watcher->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*watcher, L"StatsNested2000");
  });
}
