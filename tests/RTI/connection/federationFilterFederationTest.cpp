// Two federations on one dorazad and its hubrelay: a federate that joins one of them while the other runs and
// sends never sees anything of the other, also of what reached it before its join completed, in every
// processing model and whether it subscribes before or after the other federation starts sending.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using Clock = std::chrono::steady_clock;

struct Case {
  int model;
  rti1516e::CallbackModel callbacks;
  bool sendingFirst;  // the other federation sends objects before the joiner joins, else once it subscribed
};

void PrintTo(Case const& c, std::ostream* out) {
  *out << "model " << c.model << (c.sendingFirst ? ", joins while the other sends" : ", subscribes first");
}

std::string caseName(::testing::TestParamInfo<Case> const& info) {
  return "Model" + std::to_string(info.param.model) +
         (info.param.sendingFirst ? "JoinsWhileSending" : "SubscribesFirst");
}

double timeOf(rti1516e::LogicalTime const& time) {
  return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
}

// Counts every object, interaction and time callback; in processing model 3 they come on the receive thread.
class Watcher : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    ++discovered;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle, std::wstring const&,
                              rti1516e::FederateHandle) override {
    ++discovered;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflected;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const&, rti1516e::OrderType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflected;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const&, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflected;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++interactions;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const&, rti1516e::OrderType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++interactions;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const&, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                          rti1516e::SupplementalReceiveInfo) override {
    ++interactions;
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::VariableLengthData const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    ++removed;
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::VariableLengthData const&, rti1516e::OrderType,
                            rti1516e::LogicalTime const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    ++removed;
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::VariableLengthData const&, rti1516e::OrderType,
                            rti1516e::LogicalTime const&, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                            rti1516e::SupplementalRemoveInfo) override {
    ++removed;
  }
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    // A grant other than the one asked for is another federation's time at work.
    if (timeOf(time) != requested.load()) ++wrongGrants;
    granted = timeOf(time);
  }

  long long foreign() const { return discovered + reflected + interactions + removed; }

  std::atomic<long long> discovered{0}, reflected{0}, interactions{0}, removed{0}, wrongGrants{0};
  std::atomic<bool> regulating{false}, constrained{false};
  std::atomic<double> granted{0}, requested{0};
};

// Waits, evoking when the federate is evoked, until the condition holds; false when the time runs out.
bool await(rti1516e::RTIambassador& rti, Case const& c, std::function<bool()> const& done, double seconds) {
  auto const deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    if (c.callbacks == rti1516e::HLA_EVOKED)
      rti.evokeMultipleCallbacks(0.01, 0.05);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The running federation's federate: regulating and constrained, it advances its time step by step from the start
// and, once told 's', registers, updates (reliable and best effort, with and without a time stamp) and deletes an
// object and sends an interaction in every step, until told 'q'. Reports 1 once its clock runs, 2 once it sends.
int runningSender(ChildFederate& self) {
  Watcher federate;
  auto rti = connected(federate);
  rti->createFederationExecution(L"Alpha", theVehicles);
  // The joiner's federation too: a joiner that did not create reads its object model while it joins, which
  // leaves the most time for the other federation's messages to arrive before the join completes.
  rti->createFederationExecution(L"Beta", theVehicles);
  // Federate numbers count within each federation: joined a second time, the sender's number is 2 and never
  // the joiner's, the first of its federation, so that nothing of the sender can pass for the joiner's own echo.
  rti->joinFederationExecution(L"first", L"Driver", L"Alpha");
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->joinFederationExecution(L"sender", L"Driver", L"Alpha");
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti1516e::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
  rti1516e::ParameterHandle const target = rti->getParameterHandle(fire, L"target");
  rti->publishObjectClassAttributes(vehicle, {position, speed});
  rti->publishInteractionClass(fire);
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  rti->enableTimeConstrained();
  Case const evoked{1, rti1516e::HLA_EVOKED, false};
  if (!await(
          *rti, evoked, [&] { return federate.regulating && federate.constrained; }, 10.0))
    return 3;
  self.report(1);
  rti1516e::VariableLengthData const value(std::string("12345678").data(), 8);
  bool sending = false, reported = false;
  double now = 0;
  auto const deadline = Clock::now() + std::chrono::seconds(40);
  while (Clock::now() < deadline) {
    char const word = self.awaitWord(0);
    if (word == 'q') break;
    if (word == 's') sending = true;
    if (sending) {
      for (int i = 0; i < 4; ++i) {
        rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
        rti->updateAttributeValues(car, {{position, value}, {speed, value}}, value);
        rti->updateAttributeValues(car, {{position, value}, {speed, value}}, value,
                                   rti1516e::HLAfloat64Time(now + 1.5));
        rti->sendInteraction(fire, {{target, value}}, value);
        rti->sendInteraction(fire, {{target, value}}, value, rti1516e::HLAfloat64Time(now + 1.5));
        rti->deleteObjectInstance(car, value);
      }
    }
    federate.requested = now + 1;
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(now + 1));
    if (!await(
            *rti, evoked, [&] { return federate.granted >= now + 1; }, 5.0))
      return 4;
    now += 1;
    if (sending && !reported) {
      self.report(2);
      reported = true;
    }
  }
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  destroyOnceResigned(*rti, L"Alpha");
  destroyOnceResigned(*rti, L"Beta");
  rti->disconnect();
  return 0;
}

// What the joiner found, one bit each.
enum : long long { theTimeEnabled = 1, theGrantsAsAsked = 2, theAlone = 4 };

class FederationFilter : public ::testing::TestWithParam<Case> {};

TEST_P(FederationFilter, AJoinerNeverSeesTheOtherFederation) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("federation-filter");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate sender(runningSender);
    long long step = 0;
    ASSERT_TRUE(sender.read(step, 30000) && step == 1) << "the other federation did not start\n" << dorazad.stop();
    if (c.sendingFirst) {
      sender.say('s');
      ASSERT_TRUE(sender.read(step, 20000) && step == 2) << "the other federation did not send\n" << dorazad.stop();
    }
    // The joiner connects and joins at once, as the demo's federates do, and subscribes to everything the other
    // federation sends, regulating and constrained; it reports 1 then, and its findings once told 'c'.
    ChildFederate joiner([&](ChildFederate& self) {
      Watcher federate;
      std::string const model = "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n";
      auto rti = connectedWith(federate, federateSettings(false, model), c.callbacks);
      rti->joinFederationExecution(L"joiner", L"Driver", L"Beta", {theVehicles});
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      rti->subscribeObjectClassAttributes(
          vehicle, {rti->getAttributeHandle(vehicle, L"position"), rti->getAttributeHandle(vehicle, L"speed")});
      rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire"));
      rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
      rti->enableTimeConstrained();
      long long found = 0;
      if (await(
              *rti, c, [&] { return federate.regulating && federate.constrained; }, 10.0))
        found |= theTimeEnabled;
      self.report(1);
      if (self.awaitWord() != 'c') return 3;
      // Alone in its federation, every advance is granted at once at the time asked for.
      bool grants = true;
      for (double t = 1; t <= 3 && grants; ++t) {
        federate.requested = t;
        rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(t));
        grants = await(
            *rti, c, [&] { return federate.granted >= t; }, 5.0);
      }
      if (grants && federate.wrongGrants == 0) found |= theGrantsAsAsked;
      await(
          *rti, c, [] { return false; }, 1.5);
      // The only regulating federate of its federation has no bound from another.
      std::unique_ptr<rti1516e::LogicalTime> galt = rti->getTimeFactory()->makeInitial();
      if (!rti->queryGALT(*galt)) found |= theAlone;
      self.report(federate.foreign());
      self.report(found);
      if (self.awaitWord() != 'q') return 4;
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->disconnect();
      return 0;
    });
    ASSERT_TRUE(joiner.read(step, 30000) && step == 1) << "the joiner did not join in time\n" << dorazad.stop();
    if (!c.sendingFirst) {
      sender.say('s');
      ASSERT_TRUE(sender.read(step, 20000) && step == 2) << "the other federation did not send\n" << dorazad.stop();
    }
    joiner.say('c');
    long long foreign = -1, found = 0;
    ASSERT_TRUE(joiner.read(foreign, 30000) && joiner.read(found)) << "the joiner did not report\n" << dorazad.stop();
    EXPECT_EQ(0, foreign) << "callbacks of the other federation's objects and interactions";
    EXPECT_TRUE(found & theTimeEnabled) << "time regulation and constraint were not enabled";
    EXPECT_TRUE(found & theGrantsAsAsked) << "the joiner's advances were not granted as asked";
    EXPECT_TRUE(found & theAlone) << "the joiner has a time bound from another federation's federate";
    joiner.say('q');
    sender.say('q');
    EXPECT_EQ(0, joiner.finish());
    EXPECT_EQ(0, sender.finish());
  });
}

INSTANTIATE_TEST_SUITE_P(EveryModelAndOrder, FederationFilter,
                         ::testing::Values(Case{0, rti1516e::HLA_EVOKED, true}, Case{0, rti1516e::HLA_EVOKED, false},
                                           Case{1, rti1516e::HLA_EVOKED, true}, Case{1, rti1516e::HLA_EVOKED, false},
                                           Case{2, rti1516e::HLA_EVOKED, true}, Case{2, rti1516e::HLA_EVOKED, false},
                                           Case{3, rti1516e::HLA_IMMEDIATE, true},
                                           Case{3, rti1516e::HLA_IMMEDIATE, false}),
                         caseName);

}  // namespace
