// A federate that joins a federation through the dorazad and its hubrelay must learn the subscriptions of the
// members that were there before it, however its join and their answers interleave: an earlier member subscribes
// (before the newcomer joins, or the moment it has joined), the newcomer publishes, registers and updates (or
// sends interactions) at once, and from its first reflection on the earlier member hears every one exactly once.
// The newcomer also learns the subscription of the latency-test class that the earlier member's LRC answers to the
// newcomer's own, which the newcomer's LRC makes during the join, before it confirms it. Standard-API federates in
// processes of their own, in a private network namespace.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "childReport.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"
#include "testManager.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

struct Case {
  char const* name;
  bool objects;
  // The earlier member subscribes before the newcomer joins; otherwise as soon as the newcomer says it joined.
  bool subscribeFirst;
  int model;
};

std::wstring settingsOf(Case const& c) {
  return daztest::federateSettings() + L" (setqb RTI_processingModel " + std::to_wstring(c.model) + L")";
}

std::wstring federationOf(int index) { return L"Newcomers" + std::to_wstring(index); }

// What the earlier member hears: every value, how often.
class Listener : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(ObjectInstanceHandle, ObjectClassHandle, std::wstring const&) override { ++discovered; }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& n,
                              FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    for (auto const& value : values) note(value.second);
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const& values, VariableLengthData const&,
                          OrderType, TransportationType, SupplementalReceiveInfo) override {
    for (auto const& value : values) note(value.second);
  }
  void note(VariableLengthData const& value) {
    std::string const t = text(value);
    int const n = std::atoi(t.c_str());
    ++times[n];
    if (!t.empty() && t.back() == '!') last = n;
  }
  int discovered = 0;
  int last = 0;
  std::map<int, int> times;
};

// From the first number heard to the one marked last, each exactly once; the mistakes.
std::string gaps(Listener const& heard) {
  if (heard.last == 0) return "the last value never came; ";
  std::string wrong;
  for (int n = heard.times.begin()->first; n <= heard.last; ++n) {
    auto const at = heard.times.find(n);
    int const times = at == heard.times.end() ? 0 : at->second;
    if (times != 1) wrong += std::to_string(n) + " came " + std::to_string(times) + " times; ";
  }
  return wrong;
}

// The earlier member: joins, subscribes Vehicle.position or Fire (at once or when told 'n', saying 's' then), says
// 'f' once ten values came, and checks what it heard once told 'd'.
std::string runEarlier(Case const& c, int index, int up, int down) {
  std::string failures;
  auto check = QorTest::checkInto(failures);
  Listener federate;
  auto rti = daztest::connectedWith(federate, settingsOf(c));
  daztest::createIfMissing(*rti, federationOf(index), daztest::theVehicles);
  rti->joinFederationExecution(L"Earlier", L"earlier", federationOf(index));
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  auto const subscribe = [&] {
    if (c.objects)
      rti->subscribeObjectClassAttributes(vehicle, {position});
    else
      rti->subscribeInteractionClass(fire);
  };
  if (c.subscribeFirst) subscribe();
  say(up, 'j');
  if (!c.subscribeFirst) {
    if (hear(down, 20000) != 'n') return "the newcomer never joined";
    subscribe();
    say(up, 's');
  }
  bool const heard = evokeUntil(
      *rti, [&] { return federate.times.size() >= 10; }, 15);
  check(heard, "the newcomer's values never came (" + std::to_string(federate.times.size()) + " heard)");
  say(up, 'f');
  // Until the last value came, a little longer so that a copy would show.
  evokeUntil(
      *rti, [&] { return !heard || federate.last != 0; }, 10);
  evokeFor(*rti, 0.3);
  if (heard) {
    if (c.objects) check(federate.discovered == 1, "discovered " + std::to_string(federate.discovered) + " times");
    check(gaps(federate).empty(), gaps(federate));
    // A subscription made before the newcomer joined is known to it before it registers and sends: its first
    // values arrive, though the best-effort ones may overtake the registration.
    check(!c.subscribeFirst || federate.times.begin()->first == 1,
          "the first value heard was " + std::to_string(federate.times.begin()->first));
  }
  say(up, 'r');
  // Evoking, so that its heartbeats keep it joined while the newcomer finishes.
  evokeUntil(
      *rti, [&] { return hear(down, 0) == 'd'; }, 30);
  rti->resignFederationExecution(NO_ACTION);
  daztest::destroyOnceResigned(*rti, federationOf(index));
  rti->disconnect();
  return failures;
}

// The newcomer, in a process of its own that talks to the earlier member through the earlier member's pipes:
// joins once the earlier member did, says so, then publishes, registers and sends numbered values at once until
// the earlier member has ten; then one more, marked last.
std::string runNewcomer(Case const& c, int index, QorTest::ForkedFederate const& earlier) {
  std::string failures;
  auto check = QorTest::checkInto(failures);
  NullFederateAmbassador federate;
  auto rti = daztest::connectedWith(federate, settingsOf(c));
  rti->joinFederationExecution(L"Newcomer", L"newcomer", federationOf(index), {daztest::theVehicles});
  if (!c.subscribeFirst) say(earlier.down[1], 'n');
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  ParameterHandle const target = rti->getParameterHandle(fire, L"target");
  ObjectInstanceHandle car;
  if (c.objects) {
    rti->publishObjectClassAttributes(vehicle, {position});
    car = rti->registerObjectInstance(vehicle);
  } else {
    rti->publishInteractionClass(fire);
  }
  auto const send = [&](std::string const& value) {
    if (c.objects)
      rti->updateAttributeValues(car, {{position, data(value)}}, VariableLengthData());
    else
      rti->sendInteraction(fire, {{target, data(value)}}, VariableLengthData());
  };
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int n = 0;
  char word = 0;
  while (word != 'f' && std::chrono::steady_clock::now() < end) {
    send(std::to_string(++n));
    rti->evokeMultipleCallbacks(0.02, 0.03);
    word = hear(earlier.up[0], 0);
  }
  send(std::to_string(n + 1) + "!");
  DtFederateMgr* const mgr = dynamic_cast<DtRTIambassador&>(*rti).getImplementation()->nakedFedMgr();
  DtTestManager const* const tests = mgr ? mgr->testMgr() : nullptr;
  // The engine knows a federate by its number within the federation execution.
  unsigned long const other =
      static_cast<unsigned long>(daztest::handleValue(rti->getFederateHandle(L"Earlier")) & 0xFFFFu);
  check(tests && evokeUntil(
                     *rti, [&] { return tests->knownFederates().count(other) != 0; }, 10),
        "the earlier member's subscription of the latency-test class never came");
  check(evokeUntil(
            *rti, [&] { return word == 'r' || (word = hear(earlier.up[0], 0)) == 'r'; }, 15),
        "the earlier member did not finish");
  say(earlier.down[1], 'd');
  rti->resignFederationExecution(c.objects ? DELETE_OBJECTS : NO_ACTION);
  rti->disconnect();
  return failures;
}

// Ends a forked federate and returns its findings.
std::string finish(QorTest::ForkedFederate& f, std::string const& who) {
  std::string const findings = QorTest::readReport(f.result[0], who, 40000);
  int status = 0;
  if (!QorTest::waitChild(f.pid, status, 10)) {
    ::kill(f.pid, SIGKILL);
    QorTest::waitChild(f.pid, status, 5);
    return who + " did not end; " + findings;
  }
  return findings;
}

// The cases one after the other, each in a federation of its own, through one dorazad.
void runCases(std::vector<Case> const& cases) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("newcomer-declarations");
    daztest::DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad or its hubrelay did not start";
    for (std::size_t i = 0; i < cases.size(); ++i) {
      Case const& c = cases[i];
      int const index = static_cast<int>(i);
      SCOPED_TRACE(c.name);
      QorTest::ForkedFederate earlier, newcomer;
      QorTest::ForkedReaper reaper{earlier, newcomer};
      ASSERT_TRUE(QorTest::startForked(earlier, 60, [&](int up, int down) { return runEarlier(c, index, up, down); }));
      if (!hear(earlier.up[0], 'j', 20000)) {
        ADD_FAILURE() << "the earlier member did not join: " << finish(earlier, "earlier member");
        continue;
      }
      // From here on the two speak to each other alone.
      ASSERT_TRUE(QorTest::startForked(newcomer, 60, [&](int, int) { return runNewcomer(c, index, earlier); }));
      EXPECT_EQ("", finish(newcomer, "newcomer"));
      EXPECT_EQ("", finish(earlier, "earlier member"));
    }
    if (::testing::Test::HasFailure()) ADD_FAILURE() << "dorazad log:\n" << dorazad.log();
  });
}

// Both members run the processing model of the row. In model 1 the earlier member answers the newcomer's
// declarations on its receive thread at once, before the newcomer has confirmed its join.
std::vector<Case> casesOf(bool objects) {
  struct Row {
    char const* name;
    bool subscribeFirst;
    int model;
  };
  Row const rows[] = {{"subscribed before the join, processing model 0", true, 0},
                      {"subscribed once the newcomer joined, processing model 0", false, 0},
                      {"subscribed before the join, processing model 1", true, 1},
                      {"subscribed once the newcomer joined, processing model 1", false, 1},
                      {"subscribed before the join, processing model 2", true, 2},
                      {"subscribed once the newcomer joined, processing model 2", false, 2}};
  std::vector<Case> cases;
  for (Row const& row : rows) cases.push_back({row.name, objects, row.subscribeFirst, row.model});
  return cases;
}

}  // namespace

TEST(NewcomerDeclarationFederation, ANewcomersUpdatesReachASubscriberThatWasThereFirst) { runCases(casesOf(true)); }

TEST(NewcomerDeclarationFederation, ANewcomersInteractionsReachASubscriberThatWasThereFirst) {
  runCases(casesOf(false));
}
