// Ten HLA 1.3 federates of one federation through the real dorazad, each in rounds of its own: it subscribes one
// class's attributes, registers and updates instances of every class, subscribes the class again with fewer
// attributes, and unsubscribes before the next class.
// Registrations and updates of the others are in flight at every change, yet each federate discovers an instance
// only as the class it subscribes at that moment (the closest subscribed superclass of the registered class) and
// reflects only attributes it subscribes at the class it knows the instance by, while every such reflection still
// comes. Federates written only to the HLA 1.3 API, each in a process of its own inside a private network
// namespace, in the processing models that deliver callbacks later than the messages are read.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Rounds13";
std::string const theFed = QOR_TEST_DATA_DIR "/rounds13.fed";
constexpr int theFederates = 10;
constexpr int theRounds = 4;
constexpr int theBoundMillis = 90000;
// How long one round waits at most for a discovery and reflections of its class.
constexpr double theRoundBound = 5.0;

// The subscriptions the rounds take in turn: a class and some of its attributes (Delta is a Charlie), then fewer
// of them, subscribed again over the first as HLA 1.3 replaces a class's subscription.
struct Subscription {
  char const* cls;
  std::vector<char const*> attributes;
  std::vector<char const*> narrowed;
};
std::vector<Subscription> const theSubscriptions = {
    {"Alpha", {"a1", "a2"}, {"a1"}}, {"Bravo", {"b1", "b2"}, {"b2"}}, {"Charlie", {"c1"}, {"c1"}},
    {"Delta", {"c1", "d1"}, {"d1"}}, {"Alpha", {"a1", "a2"}, {"a2"}}, {"Delta", {"c1", "d1"}, {"c1"}},
};
// The classes every round registers an instance of, with the attributes it updates.
std::vector<Subscription> const theRegistered = {{"Alpha", {"a1", "a2"}, {}},
                                                 {"Bravo", {"b1", "b2"}, {}},
                                                 {"Charlie", {"c1"}, {}},
                                                 {"Charlie.Delta", {"c1", "d1"}, {}}};

// Checks every discovery and reflection against the subscription in force when it is delivered.
class Member : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls, char const*) override {
    if (!subscribed || cls != current) {
      fault("expected " + (subscribed ? "class " + name(current) : std::string("no class")) + ", discovered class " +
            name(cls));
    } else {
      ++discoveries;
      ++roundDiscoveries;
    }
    known[object] = cls;
  }
  void reflectAttributeValues(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values,
                              RTI::FedTime const&, char const*, RTI::EventRetractionHandle) override {
    reflect(object, values);
  }
  void reflectAttributeValues(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values,
                              char const*) override {
    reflect(object, values);
  }
  void removeObjectInstance(RTI::ObjectHandle object, RTI::FedTime const&, char const*,
                            RTI::EventRetractionHandle) override {
    known.erase(object);
  }
  void removeObjectInstance(RTI::ObjectHandle object, char const*) override { known.erase(object); }

  void fault(std::string const& what) {
    ++faults;
    if (faults <= 5) findings += "round " + std::to_string(round) + ": " + what + "; ";
  }
  std::string name(RTI::ObjectClassHandle cls) const {
    auto const at = classNames.find(cls);
    return std::to_string(cls) + (at == classNames.end() ? "" : " (" + at->second + ")");
  }

  int round = 0;
  bool subscribed = false;
  RTI::ObjectClassHandle current = 0;
  std::set<RTI::AttributeHandle> currentAttributes;
  std::map<RTI::ObjectClassHandle, std::string> classNames;
  std::map<RTI::ObjectHandle, RTI::ObjectClassHandle> known;
  long long faults = 0, discoveries = 0, reflections = 0;
  long long roundDiscoveries = 0, roundReflections = 0;
  std::string findings;

 private:
  void reflect(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values) {
    auto const at = known.find(object);
    if (at == known.end()) return fault("reflection of an object never discovered");
    if (!subscribed || at->second != current)
      return fault("reflection of an object known as class " + name(at->second) + " while subscribing " +
                   (subscribed ? "class " + name(current) : std::string("nothing")));
    for (RTI::ULong i = 0; i < values.size(); ++i)
      if (!currentAttributes.count(values.getHandle(i)))
        return fault("reflected attribute " + std::to_string(values.getHandle(i)) + ", not subscribed at class " +
                     name(current));
    ++reflections;
    ++roundReflections;
  }
};

// One member: it joins and says 'j', and once told 'g' goes through its rounds, saying 'r' at their end; it then
// ticks, subscribing nothing, until told 'q'. Its report is "<discoveries> <reflections>" on the first line, then
// its faults.
std::string member(int up, int down, int index) {
  Member federate;
  std::string const me = "f" + std::to_string(index);
  auto rti = joinedTo(theFederation, me.c_str(), federate, theFed);
  std::map<std::string, RTI::ObjectClassHandle> classes;
  for (Subscription const& s : theRegistered) {
    RTI::ObjectClassHandle const cls = rti->getObjectClassHandle(s.cls);
    std::string const leaf = std::string(s.cls).substr(std::string(s.cls).rfind('.') + 1);
    classes[leaf] = cls;
    federate.classNames[cls] = leaf;
    std::vector<RTI::AttributeHandle> published;
    for (char const* a : s.attributes) published.push_back(rti->getAttributeHandle(a, cls));
    rti->publishObjectClass(cls, *attributes(published));
  }
  say(up, 'j');
  if (!tickUntilWord(*rti, down, 'g', theBoundMillis / 1000)) return "never told to go";

  struct Mine {
    RTI::ObjectHandle object;
    std::vector<RTI::AttributeHandle> attributes;
  };
  std::vector<Mine> mine;
  int updates = 0;
  auto const updateAll = [&] {
    ++updates;
    std::string const value = std::to_string(updates);
    for (Mine const& m : mine) {
      std::vector<std::pair<RTI::AttributeHandle, std::string>> pairs;
      for (RTI::AttributeHandle a : m.attributes) pairs.emplace_back(a, value);
      rti->updateAttributeValues(m.object, *values(pairs), "u");
    }
  };
  for (int round = 0; round < theRounds; ++round) {
    Subscription const& s = theSubscriptions[(index + round) % theSubscriptions.size()];
    RTI::ObjectClassHandle const cls = classes[s.cls];
    auto const subscribe = [&](std::vector<char const*> const& names) {
      std::vector<RTI::AttributeHandle> subscribed;
      for (char const* a : names) subscribed.push_back(rti->getAttributeHandle(a, cls));
      rti->subscribeObjectClassAttributes(cls, *attributes(subscribed));
      federate.subscribed = true;
      federate.current = cls;
      federate.currentAttributes = std::set<RTI::AttributeHandle>(subscribed.begin(), subscribed.end());
      federate.roundReflections = 0;
    };
    // Updated again and again, so that the others' subscription changes meet updates in flight.
    auto const exchange = [&](bool discover) {
      auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(theRoundBound);
      auto lastUpdate = std::chrono::steady_clock::now();
      while (std::chrono::steady_clock::now() < end &&
             ((discover && federate.roundDiscoveries == 0) || federate.roundReflections < 3)) {
        if (std::chrono::steady_clock::now() - lastUpdate > std::chrono::milliseconds(40)) {
          updateAll();
          lastUpdate = std::chrono::steady_clock::now();
        }
        rti->tick(0.01, 0.03);
      }
    };
    federate.round = round;
    federate.roundDiscoveries = 0;
    subscribe(s.attributes);
    for (Subscription const& r : theRegistered) {
      RTI::ObjectClassHandle const registered = rti->getObjectClassHandle(r.cls);
      Mine m{rti->registerObjectInstance(registered), {}};
      for (char const* a : r.attributes) m.attributes.push_back(rti->getAttributeHandle(a, registered));
      mine.push_back(m);
    }
    updateAll();
    exchange(true);
    // Reflections of the attributes no longer subscribed are on their way; those of the others still come.
    subscribe(s.narrowed);
    updateAll();
    exchange(false);
    rti->unsubscribeObjectClass(cls);
    federate.subscribed = false;
    // What is already on its way arrives now, with nothing subscribed.
    updateAll();
    rti->tick(0.01, 0.03);
  }
  say(up, 'r');
  if (!tickUntilWord(*rti, down, 'q', theBoundMillis / 1000)) federate.fault("never told to quit");
  rti->resignFederationExecution(RTI::DELETE_OBJECTS);
  failureOf([&] { rti->destroyFederationExecution(theFederation); });
  return std::to_string(federate.discoveries) + " " + std::to_string(federate.reflections) + "\n" + federate.findings;
}

class SubscriptionRounds13 : public ::testing::TestWithParam<int> {};

TEST_P(SubscriptionRounds13, DeliveriesFollowTheSubscriptionInForceAtTheReceiver) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("subscription-rounds13");
    daztest::Network net = daztest::patientNetwork();
    net.port = 27497;
    net.group = "239.17.0.97";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the dorazad did not start\n" << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false,
        "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_enableNameReservation 0)\n(setqb RTI_processingModel " +
            std::to_string(model) + ")\n",
        net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    std::vector<std::unique_ptr<Forked>> members;
    // The first creates the federation before the others come.
    for (int i = 0; i < theFederates; ++i) {
      members.push_back(std::make_unique<Forked>(200, [i](int up, int down) { return member(up, down, i); }));
      ASSERT_TRUE(members.back()->started());
      if (i == 0) {
        ASSERT_EQ('j', members[0]->hear(theBoundMillis)) << "f0 did not join: " << members[0]->report(1000) << "\n"
                                                         << dorazad.log();
      }
    }
    for (int i = 1; i < theFederates; ++i)
      ASSERT_EQ('j', members[i]->hear(theBoundMillis)) << "f" << i << " did not join: " << members[i]->report(1000);
    for (auto& m : members) m->say('g');
    for (int i = 0; i < theFederates; ++i)
      ASSERT_EQ('r', members[i]->hear(theBoundMillis)) << "f" << i << " did not end its rounds";
    for (auto& m : members) m->say('q');
    long long discoveries = 0, reflections = 0;
    for (int i = 0; i < theFederates; ++i) {
      std::istringstream report(members[i]->report(theBoundMillis));
      long long discovered = -1, reflected = -1;
      std::string findings;
      ASSERT_TRUE(report >> discovered >> reflected) << "f" << i << " did not report: " << report.str();
      std::getline(report, findings);
      std::getline(report, findings, '\0');
      EXPECT_EQ("", findings) << "f" << i << ": discoveries or reflections against its subscription";
      discoveries += discovered;
      reflections += reflected;
    }
    // The rounds did exchange: most federates discovered and reflected in most rounds.
    EXPECT_GE(discoveries, theFederates * theRounds);
    EXPECT_GE(reflections, theFederates * theRounds);
  });
}

// Model 1 delivers as it reads; model 2 reads on the receive thread and delivers later on the federate's.
INSTANTIATE_TEST_SUITE_P(Models, SubscriptionRounds13, ::testing::Values(1, 2),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
