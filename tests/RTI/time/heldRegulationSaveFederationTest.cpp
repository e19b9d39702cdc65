// A federation save taken while a constrained federate waits for its regulation to start, and a restore of it,
// through the dorazad program and its hubrelay, each federate in a process of its own. Three regulators: two
// that are not constrained, granted 9 (lookahead 1), and one that is also constrained, granted only 2, so that
// the dorazad starts the newcomer at 9 while the newcomer's GALT is 3: the newcomer, constrained at 0, waits with
// its enabling pending until GALT reaches 9. An event the slow regulator sent at 4 waits in its queue.
//
// What must hold: the save completes although the waiting federate can ask for no advance; once the slow
// regulator moves on, the newcomer hears that it regulates at 9, after the events below 9; and the restore brings
// the wait back, so that the newcomer again hears its start after the events of before and after the restore,
// none of them in its past. The save is asked for by the newcomer right after its enabling (the dorazad has
// answered the enabling before the save begins), or by another federate before the newcomer's request has been
// answered (the save's start reaches the newcomer first).
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_TEST_DATA_DIR "/clock.xml";
std::wstring const theFederation = L"HeldRegulation";
int const theBoundSeconds = 60;
int const theLifeSeconds = 280;

long long tenths(rti1516e::LogicalTime const& time) {
  return static_cast<long long>(dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime() * 10 + 0.5);
}

// What the federate was told. Times in tenths.
class Member : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    std::lock_guard<std::mutex> lock(myLock);
    enabledAt = tenths(time);
    now = enabledAt.load();
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    std::lock_guard<std::mutex> lock(myLock);
    constrained = true;
    now = tenths(time);
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    std::lock_guard<std::mutex> lock(myLock);
    granted = tenths(time);
    now = granted.load();
    ++grants;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType order,
                          rti1516e::SupplementalReceiveInfo) override {
    timed(time, order);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType order,
                          rti1516e::MessageRetractionHandle, rti1516e::SupplementalReceiveInfo) override {
    timed(time, order);
  }
  using rti1516e::NullFederateAmbassador::receiveInteraction;
  void initiateFederateSave(std::wstring const&) override {
    saveAsked = true;
    ++saveStarts;
  }
  void federationSaved() override { saved = 1; }
  void federationNotSaved(rti1516e::SaveFailureReason reason) override { saved = 100 + reason; }
  void initiateFederateRestore(std::wstring const&, std::wstring const&, rti1516e::FederateHandle) override {
    restoreAsked = true;
  }
  void federationRestored() override {
    grantsAtRestore = grants.load();
    restored = 1;
  }
  void federationNotRestored(rti1516e::RestoreFailureReason reason) override { restored = 100 + reason; }

  // The state the federate keeps itself goes back to the save, where the newcomer still waited for its start.
  void restart(long long time) {
    std::lock_guard<std::mutex> lock(myLock);
    events.clear();
    late = 0;
    now = time;
    enabledAt = -1;
  }
  std::vector<long long> received() {
    std::lock_guard<std::mutex> lock(myLock);
    return events;
  }

  std::atomic<bool> constrained{false}, saveAsked{false}, restoreAsked{false};
  std::atomic<long long> enabledAt{-1}, granted{0}, now{0}, late{0};
  std::atomic<int> grants{0}, saved{0}, restored{0}, saveStarts{0}, grantsAtRestore{0};

 private:
  void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType order) {
    std::lock_guard<std::mutex> lock(myLock);
    if (order != rti1516e::TIMESTAMP) return;
    long long const stamp = tenths(time);
    events.push_back(stamp);
    if (stamp < now) ++late;
  }

  std::mutex myLock;
  std::vector<long long> events;
};

// A federate steered by words, each answered with reports; meanwhile it evokes and does its part in a save or
// restore at once:
//   'r' regulating (lookahead 1), 'c' constrained (1 once enabled, 0 when not within the bound);
//   '2', '3', '8', '9' an advance to that time (1 once asked); 'g' the time of the next grant (-1 when none);
//   'm' an event at 4, 'n' one at 6 (1 once sent);
//   'e' regulating with lookahead 1 without waiting (1 once asked); 'E' the time it regulates from (-1 when not);
//   's' a save of "Held" (1 once asked); 'S' how it ended (1 saved, 100 + reason, 0 not heard);
//   'o' a restore of "Held" (1 once asked); 'O' how it ended (1 restored, 100 + reason, 0 not heard);
//   'i' 1 once told to save (0 when not within the bound); 'z' evokes nothing until the next word;
//   'v' the time-stamped events received since the start or the restore: their number, each stamp in order of
//       receipt, then how many came below the federate's time;
//   'x' resigns and leaves (no report).
int steered(ChildFederate& self, std::string const& extra, std::wstring const& name, bool create) {
  Member federate;
  auto rti = daztest::connectedWith(
      federate, daztest::federateSettings(false, extra + "(setqb RTI_processingModel 1)\n", daztest::patientNetwork()));
  if (create) rti->createFederationExecution(theFederation, theClock, L"HLAfloat64Time");
  rti->joinFederationExecution(name, name, theFederation, {theClock});
  auto const event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
  rti->publishInteractionClass(event);
  rti->subscribeInteractionClass(event);
  self.report(1);
  // The federate's part in a save or restore, as soon as it is told.
  auto const serve = [&] {
    if (federate.saveAsked.exchange(false)) {
      rti->federateSaveBegun();
      rti->federateSaveComplete();
    }
    if (federate.restoreAsked.exchange(false)) rti->federateRestoreComplete();
  };
  auto const pump = [&] {
    rti->evokeMultipleCallbacks(0.01, 0.02);
    serve();
  };
  auto const until = [&](auto const& done) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(theBoundSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pump();
    }
    return true;
  };
  int grantsAtRequest = 0;
  bool evoking = true;
  for (;;) {
    char word = 0;
    for (int i = 0; i < theLifeSeconds * 50 && !word; ++i) {
      word = self.awaitWord(evoking ? 1 : 20);
      if (!word && evoking) pump();
    }
    evoking = true;
    if (word == 'r') {
      rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
      self.report(until([&] { return federate.enabledAt >= 0; }) ? 1 : 0);
    } else if (word == 'c') {
      rti->enableTimeConstrained();
      self.report(until([&] { return federate.constrained.load(); }) ? 1 : 0);
    } else if (word == '2' || word == '3' || word == '8' || word == '9') {
      grantsAtRequest = federate.grants;
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(word - '0'));
      self.report(1);
    } else if (word == 'g') {
      bool const granted = until([&] { return federate.grants > grantsAtRequest; });
      grantsAtRequest = federate.grants;
      self.report(granted ? federate.granted.load() : -1);
    } else if (word == 'm' || word == 'n') {
      try {
        rti->sendInteraction(event, {}, rti1516e::VariableLengthData(), rti1516e::HLAfloat64Time(word == 'm' ? 4 : 6));
        self.report(1);
      } catch (rti1516e::Exception const& e) {
        std::fprintf(stderr, "the event was refused: %ls\n", e.what().c_str());
        self.report(0);
      }
    } else if (word == 'e') {
      try {
        rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
        self.report(1);
      } catch (rti1516e::Exception const& e) {
        std::fprintf(stderr, "the enabling was refused: %ls\n", e.what().c_str());
        self.report(0);
      }
    } else if (word == 'E') {
      self.report(until([&] { return federate.enabledAt >= 0; }) ? federate.enabledAt.load() : -1);
    } else if (word == 's') {
      rti->requestFederationSave(L"Held");
      self.report(1);
    } else if (word == 'S') {
      until([&] { return federate.saved != 0; });
      self.report(federate.saved.exchange(0));
    } else if (word == 'i') {
      self.report(until([&] { return federate.saveStarts > 0; }) ? 1 : 0);
    } else if (word == 'o') {
      rti->requestFederationRestore(L"Held");
      self.report(1);
    } else if (word == 'O') {
      until([&] { return federate.restored != 0; });
      int const restored = federate.restored.exchange(0);
      if (restored == 1) {
        rti1516e::HLAfloat64Time time;
        rti->queryLogicalTime(time);
        federate.restart(tenths(time));
        // A request open at the save is open again: its grant may come with the restore's end.
        grantsAtRequest = federate.grantsAtRestore;
      }
      self.report(restored);
    } else if (word == 'v') {
      std::vector<long long> const events = federate.received();
      self.report(static_cast<long long>(events.size()));
      for (long long stamp : events) self.report(stamp);
      self.report(federate.late);
    } else if (word == 'z') {
      evoking = false;
    } else {
      break;
    }
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  if (create) daztest::destroyOnceResigned(*rti, theFederation, 50);
  rti->disconnect();
  return 0;
}

struct Case {
  char const* name;
  bool newcomerAsks;  // the newcomer asks for the save right after its enabling; else the fast regulator does
};

class HeldRegulationSave : public ::testing::TestWithParam<Case> {};

TEST_P(HeldRegulationSave, TheWaitingFederateSavesAndIsRestoredIntoItsWait) {
  Case const c = GetParam();
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns(
      [&] {
        QorTest::TempDir dir("held-regulation-save");
        std::string const extra =
            "(setq RTI_saveRestoreDirectory \"" + dir.path() + "\")\n(setqb RTI_saveRestoreTimeout 200)\n";
        DorazadRun dorazad(dir, false, daztest::patientNetwork(extra));
        ASSERT_TRUE(dorazad.startedWithin(theBoundSeconds)) << "the dorazad did not answer within the bound";
        // fast and second: regulating only; slow: regulating and constrained; newcomer: constrained.
        std::wstring const names[] = {L"fast", L"second", L"slow", L"newcomer"};
        std::vector<std::unique_ptr<ChildFederate>> all;
        for (int i = 0; i < 4; ++i) {
          std::wstring const name = names[i];
          all.push_back(std::make_unique<ChildFederate>(
              [extra, name, i](ChildFederate& self) { return steered(self, extra, name, i == 0); }, theLifeSeconds));
          long long joined = 0;
          ASSERT_TRUE(all[i]->read(joined, theBoundSeconds * 1000)) << "a federate did not join\n" << dorazad.log();
        }
        ChildFederate &fast = *all[0], &second = *all[1], &slow = *all[2], &newcomer = *all[3];
        auto const ask = [&](ChildFederate& f, char word) {
          f.say(word);
          long long value = -99;
          EXPECT_TRUE(f.read(value, (theBoundSeconds + 30) * 1000)) << "no answer to '" << word << "'";
          return value;
        };
        auto const events = [&]() {
          std::vector<long long> out;
          long long const n = ask(newcomer, 'v');
          for (long long i = 0; i < n && i < 10; ++i) {
            long long stamp = -99;
            EXPECT_TRUE(newcomer.read(stamp));
            out.push_back(stamp);
          }
          long long late = -99;
          EXPECT_TRUE(newcomer.read(late));
          EXPECT_EQ(0, late) << "events came in the newcomer's past";
          return out;
        };
        ASSERT_EQ(1, ask(fast, 'r'));
        ASSERT_EQ(1, ask(second, 'r'));
        ASSERT_EQ(1, ask(slow, 'r'));
        ASSERT_EQ(1, ask(slow, 'c'));
        ASSERT_EQ(1, ask(newcomer, 'c'));
        for (ChildFederate* f : {&fast, &second}) {
          ASSERT_EQ(1, ask(*f, '9'));
          ASSERT_EQ(90, ask(*f, 'g')) << "a regulator that is not constrained was not granted 9";
        }
        ASSERT_EQ(1, ask(slow, '2'));
        ASSERT_EQ(20, ask(slow, 'g'));
        ASSERT_EQ(1, ask(slow, 'm')) << "the event at 4 was not sent";

        if (c.newcomerAsks) {
          ASSERT_EQ(1, ask(newcomer, 'e'));
          ASSERT_EQ(1, ask(newcomer, 's'));
        } else {
          // The newcomer reads nothing until it has asked: the save's start is then ahead of the enabling's answer.
          newcomer.say('z');
          ASSERT_EQ(1, ask(fast, 's'));
          ASSERT_EQ(1, ask(fast, 'i')) << "the fast regulator was not told to save";
          ASSERT_EQ(1, ask(newcomer, 'e'));
        }
        // The slow regulator's request must find the save's start there: granted first (its GALT is 10), it would put
        // its part off to its next request and the save would wait for it. Once the two others have been told to
        // save, the start the dorazad sent to every federate has reached it too.
        for (ChildFederate* f : {&fast, &second}) ASSERT_EQ(1, ask(*f, 'i')) << "a regulator was not told to save";
        // A constrained federate saves once it asks for an advance; a short one keeps the newcomer waiting.
        ASSERT_EQ(1, ask(slow, '3'));
        for (ChildFederate* f : {&fast, &second, &slow, &newcomer})
          EXPECT_EQ(1, ask(*f, 'S')) << "the save did not complete (100 + reason, 0 not heard)\n" << dorazad.log();
        EXPECT_EQ(30, ask(slow, 'g')) << "the slow regulator's advance was not granted after the save";
        EXPECT_EQ(1, ask(slow, '8'));
        EXPECT_EQ(80, ask(slow, 'g'));
        EXPECT_EQ(90, ask(newcomer, 'E')) << "the newcomer does not regulate from 9 once its GALT reached 9";
        EXPECT_EQ((std::vector<long long>{40}), events()) << "the event at 4 before its start";

        ASSERT_EQ(1, ask(fast, 'o'));
        for (ChildFederate* f : {&fast, &second, &slow, &newcomer})
          ASSERT_EQ(1, ask(*f, 'O')) << "the restore did not complete (100 + reason, 0 not heard)\n" << dorazad.log();
        // Restored into the wait: the slow regulator's advance to 3 is open again, the event at 4 waits.
        EXPECT_EQ(30, ask(slow, 'g')) << "the slow regulator's open advance was not granted after the restore";
        EXPECT_EQ(1, ask(slow, 'n')) << "the event at 6 was not sent";
        EXPECT_EQ(1, ask(slow, '8'));
        EXPECT_EQ(80, ask(slow, 'g'));
        EXPECT_EQ(90, ask(newcomer, 'E')) << "the restored newcomer does not regulate from 9\n" << dorazad.log();
        EXPECT_EQ((std::vector<long long>{40, 60}), events()) << "the events at 4 and 6 before its start";

        for (ChildFederate* f : {&newcomer, &slow, &second, &fast}) f->say('x');
        for (ChildFederate* f : {&newcomer, &slow, &second, &fast}) EXPECT_EQ(0, f->finish(60.0));
      },
      theLifeSeconds + 10));
}

INSTANTIATE_TEST_SUITE_P(Orders, HeldRegulationSave,
                         ::testing::Values(Case{"TheEnablingIsAnsweredBeforeTheSaveBegins", true},
                                           Case{"TheSaveBeginsBeforeTheEnablingIsAnswered", false}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
