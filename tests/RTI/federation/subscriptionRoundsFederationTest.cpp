// Ten federates of one federation through the real dorazad, each in rounds of its own: it subscribes one class's
// attributes, registers and updates instances of every class, and unsubscribes before the next class. Registrations
// and updates of the others are in flight at every change, yet each federate discovers an instance only as the
// class it subscribes at that moment (the closest subscribed superclass of the registered class) and reflects only
// attributes it subscribes at the class it knows the instance by. Federates written to the standard API, each in a
// process of its own inside a private network namespace, in the processing models that deliver callbacks later than
// the messages are read.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theFederation = L"Rounds";
std::wstring const theFom = L"" QOR_TEST_DATA_DIR "/rounds.xml";
constexpr int theFederates = 10;
constexpr int theRounds = 4;
constexpr double theBound = 60.0;
// How long one round waits at most for a discovery and reflections of its class.
constexpr double theRoundBound = 5.0;

// The subscriptions the rounds take in turn: a class and some of its attributes (Delta is a Charlie).
struct Subscription {
  wchar_t const* cls;
  std::vector<wchar_t const*> attributes;
};
std::vector<Subscription> const theSubscriptions = {
    {L"Alpha", {L"a1"}},           {L"Bravo", {L"b1", L"b2"}}, {L"Charlie", {L"c1"}},
    {L"Delta", {L"c1", L"d1"}},    {L"Alpha", {L"a1", L"a2"}}, {L"Delta", {L"d1"}},
};
// The classes every round registers an instance of, with the attributes it updates.
std::vector<Subscription> const theRegistered = {
    {L"Alpha", {L"a1", L"a2"}}, {L"Bravo", {L"b1", L"b2"}}, {L"Charlie", {L"c1"}}, {L"Delta", {L"c1", L"d1"}}};

std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

// Checks every discovery and reflection against the subscription in force when it is delivered.
class Member : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls, std::wstring const&) override {
    if (!subscribed || cls != current) {
      fault("expected " + (subscribed ? "class " + name(current) : std::string("no class")) + ", discovered class " +
            name(cls));
    } else {
      ++discoveries;
      ++roundDiscoveries;
    }
    known[object] = cls;
  }
  void discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls, std::wstring const& name,
                              FederateHandle) override {
    discoverObjectInstance(object, cls, name);
  }
  void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                              VariableLengthData const&, OrderType, TransportationType,
                              SupplementalReflectInfo) override {
    reflect(object, values);
  }
  void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                              VariableLengthData const&, OrderType, TransportationType, LogicalTime const&, OrderType,
                              SupplementalReflectInfo) override {
    reflect(object, values);
  }
  void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                              VariableLengthData const&, OrderType, TransportationType, LogicalTime const&, OrderType,
                              MessageRetractionHandle, SupplementalReflectInfo) override {
    reflect(object, values);
  }
  void removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const&, OrderType,
                            SupplementalRemoveInfo) override {
    known.erase(object);
  }

  void fault(std::string const& what) {
    ++faults;
    if (faults <= 5) std::fprintf(stderr, "%s round %d: %s\n", me.c_str(), round, what.c_str());
  }
  std::string name(ObjectClassHandle cls) const {
    auto const at = classNames.find(cls);
    return std::to_string(makeObjectClassHandleImpl(cls)) + (at == classNames.end() ? "" : " (" + at->second + ")");
  }

  std::string me;
  int round = 0;
  bool subscribed = false;
  ObjectClassHandle current;
  AttributeHandleSet currentAttributes;
  std::map<ObjectClassHandle, std::string> classNames;
  std::map<ObjectInstanceHandle, ObjectClassHandle> known;
  long long faults = 0, discoveries = 0, reflections = 0;
  long long roundDiscoveries = 0, roundReflections = 0;

 private:
  void reflect(ObjectInstanceHandle object, AttributeHandleValueMap const& values) {
    auto const at = known.find(object);
    if (at == known.end()) return fault("reflection of an object never discovered");
    if (!subscribed || at->second != current)
      return fault("reflection of an object known as class " + name(at->second) + " while subscribing " +
                   (subscribed ? "class " + name(current) : std::string("nothing")));
    for (auto const& value : values)
      if (!currentAttributes.count(value.first))
        return fault("reflected attribute " + std::to_string(makeAttributeHandleImpl(value.first)) +
                     ", not subscribed at class " + name(current));
    ++reflections;
    ++roundReflections;
  }
};

// One member: it joins (reporting 1), and once told 'g' goes through its rounds (reporting 2 at their end); it then
// evokes, subscribing nothing, until told 'q', and reports its faults, discoveries and reflections.
int member(ChildFederate& self, std::wstring const& settings, int index) {
  Member federate;
  federate.me = "f" + std::to_string(index);
  auto rti = daztest::connectedWith(federate, settings);
  daztest::createIfMissing(*rti, theFederation, theFom);
  rti->joinFederationExecution(std::wstring(federate.me.begin(), federate.me.end()), L"Rounds", theFederation);
  std::map<std::wstring, ObjectClassHandle> classes;
  for (Subscription const& s : theRegistered) {
    std::wstring const path = std::wstring(s.cls) == L"Delta" ? L"HLAobjectRoot.Charlie.Delta"
                                                                : L"HLAobjectRoot." + std::wstring(s.cls);
    ObjectClassHandle const cls = rti->getObjectClassHandle(path);
    classes[s.cls] = cls;
    federate.classNames[cls] = narrow(s.cls);
    AttributeHandleSet published;
    for (wchar_t const* a : s.attributes) published.insert(rti->getAttributeHandle(cls, a));
    rti->publishObjectClassAttributes(cls, published);
  }
  self.report(1);
  if (self.evokeUntilWord(*rti, theBound) != 'g') return 3;

  struct Mine {
    ObjectInstanceHandle object;
    AttributeHandleSet attributes;
  };
  std::vector<Mine> mine;
  int updates = 0;
  auto const updateAll = [&] {
    ++updates;
    for (Mine const& m : mine) {
      AttributeHandleValueMap values;
      for (AttributeHandle const& a : m.attributes) values[a] = numbered(updates, 16);
      rti->updateAttributeValues(m.object, values, data("u"));
    }
  };
  for (int round = 0; round < theRounds; ++round) {
    Subscription const& s = theSubscriptions[(index + round) % theSubscriptions.size()];
    ObjectClassHandle const cls = classes[s.cls];
    AttributeHandleSet attributes;
    for (wchar_t const* a : s.attributes) attributes.insert(rti->getAttributeHandle(cls, a));
    federate.round = round;
    federate.roundDiscoveries = federate.roundReflections = 0;
    rti->subscribeObjectClassAttributes(cls, attributes);
    federate.subscribed = true;
    federate.current = cls;
    federate.currentAttributes = attributes;
    for (Subscription const& r : theRegistered) {
      Mine m{rti->registerObjectInstance(classes[r.cls]), {}};
      for (wchar_t const* a : r.attributes) m.attributes.insert(rti->getAttributeHandle(classes[r.cls], a));
      mine.push_back(m);
    }
    updateAll();
    // Updated again and again, so that the others' subscription changes meet updates in flight.
    auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(theRoundBound);
    auto lastUpdate = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end &&
           (federate.roundDiscoveries == 0 || federate.roundReflections < 3)) {
      if (std::chrono::steady_clock::now() - lastUpdate > std::chrono::milliseconds(40)) {
        updateAll();
        lastUpdate = std::chrono::steady_clock::now();
      }
      rti->evokeMultipleCallbacks(0.01, 0.03);
    }
    rti->unsubscribeObjectClass(cls);
    federate.subscribed = false;
    // What is already on its way arrives now, with nothing subscribed.
    updateAll();
    rti->evokeMultipleCallbacks(0.01, 0.03);
  }
  self.report(2);
  if (self.evokeUntilWord(*rti, theBound) != 'q') return 4;
  self.report(federate.faults);
  self.report(federate.discoveries);
  self.report(federate.reflections);
  rti->resignFederationExecution(DELETE_OBJECTS);
  try {
    rti->destroyFederationExecution(theFederation);
  } catch (Exception const&) {
    // Others are still joined; the dorazad goes with the test.
  }
  rti->disconnect();
  return 0;
}

bool expectReport(ChildFederate& child, long long expected, int millis) {
  long long value = -1;
  return child.read(value, millis) && value == expected;
}

class SubscriptionRoundsFederation : public ::testing::TestWithParam<int> {};

TEST_P(SubscriptionRoundsFederation, DeliveriesFollowTheSubscriptionInForceAtTheReceiver) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("subscription-rounds");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.startedWithin(theBound)) << "the dorazad did not start\n" << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false, "(setqb RTI_processingModel " + std::to_string(model) + ")\n", net);
    int const millis = static_cast<int>(theBound * 1000);
    std::vector<std::unique_ptr<ChildFederate>> members;
    // The first creates the federation before the others come.
    for (int i = 0; i < theFederates; ++i) {
      members.push_back(std::make_unique<ChildFederate>(
          [settings, i](ChildFederate& self) { return member(self, settings, i); }, 150));
      if (i == 0) {
        ASSERT_TRUE(expectReport(*members[0], 1, millis)) << "f0 did not join\n" << dorazad.log();
      }
    }
    for (int i = 1; i < theFederates; ++i)
      ASSERT_TRUE(expectReport(*members[i], 1, millis)) << "f" << i << " did not join\n" << dorazad.log();
    for (auto& m : members) m->say('g');
    for (int i = 0; i < theFederates; ++i)
      ASSERT_TRUE(expectReport(*members[i], 2, millis)) << "f" << i << " did not end its rounds";
    long long discoveries = 0, reflections = 0;
    for (int i = 0; i < theFederates; ++i) {
      members[i]->say('q');
      long long faults = -1, discovered = -1, reflected = -1;
      ASSERT_TRUE(members[i]->read(faults, millis) && members[i]->read(discovered, millis) &&
                  members[i]->read(reflected, millis))
          << "f" << i << " did not report";
      EXPECT_EQ(0, faults) << "f" << i << ": discoveries or reflections against its subscription (its output tells)";
      discoveries += discovered;
      reflections += reflected;
    }
    for (int i = 0; i < theFederates; ++i) EXPECT_EQ(0, members[i]->finish(theBound)) << "f" << i;
    // The rounds did exchange: most federates discovered and reflected in most rounds.
    EXPECT_GE(discoveries, theFederates * theRounds);
    EXPECT_GE(reflections, theFederates * theRounds);
  });
}

// Model 1 delivers as it reads; model 2 reads on the receive thread and delivers later on the federate's.
INSTANTIATE_TEST_SUITE_P(Models, SubscriptionRoundsFederation, ::testing::Values(1, 2),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
