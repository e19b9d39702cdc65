// A save for a logical time that another federate has reached, or is about to pass, when it is asked for. Two
// regulating and constrained federates (lookahead 1) at time 0: one asks for a save at 1, the earliest its own
// lookahead allows, while the other is granted 1 before or after the request, or waits in an advance past 1;
// the requester may ask for an advance past 1 at once, before it has heard the save time back from the dorazad.
// Neither passes 1 before it saves, both are told to save at 1, the save completes well before its time-out, and
// the held advances are granted afterwards, in each processing model. A constrained federate whose bound is
// out of date asks for a save at a time the regulators have already passed: the federation is told that the
// save time cannot be honored, nobody saves, and time goes on. The real dorazad and hubrelay, standard-API
// federates in processes of their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"

namespace {

using daztest::ChildFederate;

long long tenths(rti1516e::LogicalTime const& time) {
  return static_cast<long long>(dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime() * 10 + 0.5);
}

// What the federate was told, from whichever thread delivers its callbacks. Times in tenths; -1 for none.
class TimedSaver : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = tenths(time);
    ++grants;
  }
  void initiateFederateSave(std::wstring const&) override { initiated = 9999; }
  void initiateFederateSave(std::wstring const&, rti1516e::LogicalTime const& time) override {
    timeAtInitiation = granted.load();
    initiated = tenths(time);
  }
  void federationSaved() override { saved = 1; }
  void federationNotSaved(rti1516e::SaveFailureReason reason) override { saved = 100 + reason; }

  std::atomic<bool> regulating{false}, constrained{false};
  std::atomic<long long> granted{0}, initiated{-1}, timeAtInitiation{-1};
  std::atomic<int> saved{0}, grants{0};
};

std::wstring const theFederation = L"TimedSaves";
constexpr int theDeadlineSeconds = 120;  // the save's time-out: far beyond every wait of the test

struct Model {
  char const* name;
  int processingModel;
  bool immediate;
};

// Callbacks come from evoke calls, or by themselves in the immediate model (where the federate only waits).
void pause(rti1516e::RTIambassador& rti, bool immediate, double seconds) {
  if (immediate)
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  else
    rti.evokeMultipleCallbacks(seconds, seconds);
}

template <class Done>
bool waitFor(rti1516e::RTIambassador& rti, bool immediate, Done done, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    pause(rti, immediate, 0.02);
  }
  return true;
}

// A federate steered by words, each answered with reports:
//   'r' regulating (lookahead 1) and constrained, 'c' constrained only (1, or 0 when not enabled);
//   'v' an available advance to 1 (the time granted);
//   'T' a save of "TS" at 1, 'U' one at 2 (1, or 0 when refused);
//   'a' an advance to 5, 'b' one to 8: 1 once asked; then the save time it was told to save at and its time
//       then (-1 each when it was granted without being told to save), and the time granted;
//   'A' a save of "TS" at 1 and, at once, an advance to 5, with the reports of 'a';
//   'n' next-message-available requests for 5, asked again after each grant below it, with the reports of 'a';
//   'e' how the save ended (1 saved, 100 + reason, 0 not heard);
//   'g' its GALT once it has one (-1 when none); 'z' evokes nothing until the next word;
//   'x' resigns and leaves (no report).
int steered(ChildFederate& self, Model model, std::string const& extra, bool create) {
  TimedSaver federate;
  auto rti = daztest::connectedWith(federate,
                                    daztest::federateSettings(false, extra + "(setqb RTI_processingModel " +
                                                                         std::to_string(model.processingModel) + ")\n"),
                                    model.immediate ? rti1516e::HLA_IMMEDIATE : rti1516e::HLA_EVOKED);
  if (create) rti->createFederationExecution(theFederation, daztest::theVehicles);
  rti->joinFederationExecution(L"", L"TimedSaver", theFederation, {daztest::theVehicles});
  self.report(1);
  bool evoking = true;
  for (;;) {
    char word = 0;
    for (int i = 0; i < 60 * 50 && !word; ++i) {
      word = self.awaitWord(1);
      if (!word && evoking) pause(*rti, model.immediate, 0.01);
    }
    if (word == 'r' || word == 'c') {
      if (word == 'r') {
        rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
        waitFor(
            *rti, model.immediate, [&] { return federate.regulating.load(); }, 15.0);
      }
      rti->enableTimeConstrained();
      waitFor(
          *rti, model.immediate, [&] { return federate.constrained.load(); }, 15.0);
      self.report(federate.constrained && (word == 'c' || federate.regulating) ? 1 : 0);
    } else if (word == 'v') {
      rti->timeAdvanceRequestAvailable(rti1516e::HLAfloat64Time(1.0));
      waitFor(
          *rti, model.immediate, [&] { return federate.granted >= 10; }, 15.0);
      self.report(federate.granted);
    } else if (word == 'T' || word == 'U') {
      try {
        rti->requestFederationSave(L"TS", rti1516e::HLAfloat64Time(word == 'T' ? 1.0 : 2.0));
        self.report(1);
      } catch (rti1516e::Exception const& e) {
        std::fprintf(stderr, "the save request was refused: %ls\n", e.what().c_str());
        self.report(0);
      }
    } else if (word == 'a' || word == 'b' || word == 'A' || word == 'n') {
      long long const target = word == 'b' ? 80 : 50;
      // At once after the request: the federate has not yet heard the save time from the dorazad.
      if (word == 'A') rti->requestFederationSave(L"TS", rti1516e::HLAfloat64Time(1.0));
      if (word == 'n')
        rti->nextMessageRequestAvailable(rti1516e::HLAfloat64Time(target / 10.0));
      else
        rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(target / 10.0));
      self.report(1);
      // A next-message request granted short of its time asks again, as a federate stepping on would; a bounded
      // number of times, since each grant short of it ends a request.
      int grants = federate.grants;
      for (int asked = 0; asked < 50; ++asked) {
        waitFor(
            *rti, model.immediate,
            [&] { return federate.granted >= target || federate.initiated >= 0 || federate.grants != grants; },
            30.0);
        if (word != 'n' || federate.granted >= target || federate.initiated >= 0 || federate.grants == grants) break;
        grants = federate.grants;
        rti->nextMessageRequestAvailable(rti1516e::HLAfloat64Time(target / 10.0));
      }
      long long const told = federate.initiated, then = federate.timeAtInitiation;
      if (told >= 0) {
        rti->federateSaveBegun();
        rti->federateSaveComplete();
      }
      waitFor(
          *rti, model.immediate, [&] { return federate.granted >= target; }, 30.0);
      self.report(told);
      self.report(then);
      self.report(federate.granted);
      federate.initiated = -1;
      federate.timeAtInitiation = -1;
    } else if (word == 'e') {
      waitFor(
          *rti, model.immediate, [&] { return federate.saved != 0; }, 30.0);
      self.report(federate.saved);
      federate.saved = 0;
    } else if (word == 'g') {
      rti1516e::HLAfloat64Time galt;
      bool const known = waitFor(
          *rti, model.immediate, [&] { return rti->queryGALT(galt); }, 15.0);
      self.report(known ? tenths(galt) : -1);
    } else if (word == 'z') {
      evoking = false;
      continue;
    } else {
      break;
    }
    evoking = true;
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  if (create) daztest::destroyOnceResigned(*rti, theFederation);
  rti->disconnect();
  return 0;
}

// The reports of an advance.
struct Advance {
  long long told = -99, then = -99, granted = -99;
};

struct TimedSaveFederation {
  TimedSaveFederation(QorTest::TempDir& dir, Model model)
      : model(model),
        extra("(setq RTI_saveRestoreDirectory \"" + dir.path() + "\")\n(setqb RTI_saveRestoreTimeout " +
              std::to_string(theDeadlineSeconds) + ")\n"),
        dorazad(dir, false, daztest::networkWith(extra)) {}
  bool up() { return dorazad.forwarderStarted() && dorazad.ready(); }
  std::unique_ptr<ChildFederate> start(bool create) {
    std::string const settings = extra;
    Model const m = model;
    auto f = std::make_unique<ChildFederate>(
        [settings, create, m](ChildFederate& self) { return steered(self, m, settings, create); }, 240);
    long long joined = 0;
    EXPECT_TRUE(f->read(joined, 30000)) << "a federate did not join\n" << dorazad.log();
    return f;
  }
  static long long ask(ChildFederate& f, char word, int millis = 30000) {
    f.say(word);
    return answer(f, word, millis);
  }
  static long long answer(ChildFederate& f, char word, int millis = 30000) {
    long long value = -99;
    EXPECT_TRUE(f.read(value, millis)) << "no answer to '" << word << "'";
    return value;
  }
  // Asks for the advance and waits until it was asked.
  static void beginAdvance(ChildFederate& f, char word) { EXPECT_EQ(1, ask(f, word)) << "no advance asked"; }
  static Advance endAdvance(ChildFederate& f, char word) {
    Advance a;
    for (long long* field : {&a.told, &a.then, &a.granted}) *field = answer(f, word, 60000);
    return a;
  }

  Model model;
  std::string extra;
  daztest::DorazadRun dorazad;
};

// The order in which the request and the other federate's steps reach the federation.
enum class Order {
  otherGrantedFirst,       // the other federate is granted 1, then the save at 1 is asked for
  requestFirst,            // the save at 1 is asked for, then the other federate is granted 1
  otherAdvancingPastIt,    // the other federate waits in an advance to 5 when the save at 1 is asked for
  requesterAdvancesFirst,  // the save is asked for and the requester advances before the other federate asks to
  requesterAdvancesAtOnce,  // the other federate waits in an advance to 5; the requester asks for the save at 1
                            // and at once for an advance to 5, which its bound would grant
  // The other federate waits in an advance to 5; the save at 1 is asked for, then the requester steps towards 5
  // by next-message-available requests, which must stop at the save and not be granted its time again and again.
  requesterNextMessageAvailable
};

struct Case {
  char const* name;
  Model model;
  Order order;
};
void PrintTo(Case const& c, std::ostream* out) {
  *out << c.name << " (processing model " << c.model.processingModel << ")";
}

Model const theEvoked{"evoked", 1, false};
Model const theEvokedProcessing{"evokedCallbacksOnly", 2, false};
Model const theImmediate{"immediate", 3, true};

class TimedSaveAtAReachedTime : public ::testing::TestWithParam<Case> {};

TEST_P(TimedSaveAtAReachedTime, NobodyPassesItBothSaveThereAndTimeGoesOn) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-timed-save");
    TimedSaveFederation federation(dir, c.model);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto requester = federation.start(true);
    auto other = federation.start(false);
    ASSERT_EQ(1, TimedSaveFederation::ask(*requester, 'r'));
    ASSERT_EQ(1, TimedSaveFederation::ask(*other, 'r'));
    Advance mine, theirs;
    switch (c.order) {
      case Order::otherGrantedFirst:
        EXPECT_EQ(10, TimedSaveFederation::ask(*other, 'v')) << "the other federate was not granted 1";
        EXPECT_EQ(1, TimedSaveFederation::ask(*requester, 'T'));
        TimedSaveFederation::beginAdvance(*requester, 'a');
        TimedSaveFederation::beginAdvance(*other, 'a');
        break;
      case Order::requestFirst:
        EXPECT_EQ(1, TimedSaveFederation::ask(*requester, 'T'));
        EXPECT_EQ(10, TimedSaveFederation::ask(*other, 'v')) << "the other federate was not granted 1";
        TimedSaveFederation::beginAdvance(*other, 'a');
        TimedSaveFederation::beginAdvance(*requester, 'a');
        break;
      case Order::otherAdvancingPastIt:
        TimedSaveFederation::beginAdvance(*other, 'a');
        EXPECT_EQ(1, TimedSaveFederation::ask(*requester, 'T'));
        TimedSaveFederation::beginAdvance(*requester, 'a');
        break;
      case Order::requesterAdvancesFirst:
        EXPECT_EQ(1, TimedSaveFederation::ask(*requester, 'T'));
        TimedSaveFederation::beginAdvance(*requester, 'a');
        TimedSaveFederation::beginAdvance(*other, 'a');
        break;
      case Order::requesterAdvancesAtOnce:
        TimedSaveFederation::beginAdvance(*other, 'a');
        TimedSaveFederation::beginAdvance(*requester, 'A');
        break;
      case Order::requesterNextMessageAvailable:
        TimedSaveFederation::beginAdvance(*other, 'a');
        EXPECT_EQ(1, TimedSaveFederation::ask(*requester, 'T'));
        TimedSaveFederation::beginAdvance(*requester, 'n');
        break;
    }
    mine = TimedSaveFederation::endAdvance(*requester, 'a');
    theirs = TimedSaveFederation::endAdvance(*other, 'a');
    long long const saved[] = {TimedSaveFederation::ask(*requester, 'e'), TimedSaveFederation::ask(*other, 'e')};
    bool const otherAtIt = c.order == Order::otherGrantedFirst || c.order == Order::requestFirst;
    char const* const who[] = {"requester", "other federate"};
    Advance const advances[] = {mine, theirs};
    long long const before[] = {0, otherAtIt ? 10 : 0};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(10, advances[i].told) << "the " << who[i] << " was not told to save at 1\n" << federation.dorazad.log();
      EXPECT_EQ(before[i], advances[i].then) << "the " << who[i] << " was not at its time of before the save";
      EXPECT_EQ(1, saved[i]) << "the " << who[i] << "'s save did not complete (100 + reason)\n"
                             << federation.dorazad.log();
      EXPECT_EQ(50, advances[i].granted) << "the " << who[i] << "'s held advance was not granted after the save";
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("TS-TimedSaves-HLA_fedex.sav")));
    other->say('x');
    requester->say('x');
    EXPECT_EQ(0, other->finish());
    EXPECT_EQ(0, requester->finish());
  });
}

INSTANTIATE_TEST_SUITE_P(
    OrdersAndModels, TimedSaveAtAReachedTime,
    ::testing::Values(
        Case{"OtherGrantedFirstEvoked", theEvoked, Order::otherGrantedFirst},
        Case{"RequestFirstEvoked", theEvoked, Order::requestFirst},
        Case{"OtherAdvancingPastItEvoked", theEvoked, Order::otherAdvancingPastIt},
        Case{"RequesterAdvancesFirstEvoked", theEvoked, Order::requesterAdvancesFirst},
        Case{"RequesterAdvancesAtOnceEvoked", theEvoked, Order::requesterAdvancesAtOnce},
        Case{"RequesterNextMessageAvailableEvoked", theEvoked, Order::requesterNextMessageAvailable},
        Case{"RequesterNextMessageAvailableImmediate", theImmediate, Order::requesterNextMessageAvailable},
        Case{"OtherGrantedFirstAsynchronousProcessing", theEvokedProcessing, Order::otherGrantedFirst},
        Case{"OtherAdvancingPastItAsynchronousProcessing", theEvokedProcessing, Order::otherAdvancingPastIt},
        Case{"RequesterAdvancesAtOnceAsynchronousProcessing", theEvokedProcessing, Order::requesterAdvancesAtOnce},
        Case{"OtherGrantedFirstImmediate", theImmediate, Order::otherGrantedFirst},
        Case{"RequestFirstImmediate", theImmediate, Order::requestFirst},
        Case{"OtherAdvancingPastItImmediate", theImmediate, Order::otherAdvancingPastIt},
        Case{"RequesterAdvancesAtOnceImmediate", theImmediate, Order::requesterAdvancesAtOnce}),
    [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

// A constrained federate that evokes nothing keeps the bound it had at 0; meanwhile the regulators are granted 5.
// Its save at 2 is above the bound it knows, so it may ask for it, but the regulators cannot go back to 2.
TEST(TimedSavePassedByRegulators, TheFederationHearsTheTimeCannotBeHonoredAndTimeGoesOn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-timed-save-passed");
    TimedSaveFederation federation(dir, theEvoked);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto late = federation.start(true);
    auto first = federation.start(false);
    auto second = federation.start(false);
    ASSERT_EQ(1, TimedSaveFederation::ask(*late, 'c'));
    ASSERT_EQ(1, TimedSaveFederation::ask(*first, 'r'));
    ASSERT_EQ(1, TimedSaveFederation::ask(*second, 'r'));
    ASSERT_EQ(10, TimedSaveFederation::ask(*late, 'g')) << "the constrained federate's bound is not 1";
    late->say('z');
    for (auto* f : {first.get(), second.get()}) TimedSaveFederation::beginAdvance(*f, 'a');
    for (auto* f : {first.get(), second.get()}) {
      Advance const a = TimedSaveFederation::endAdvance(*f, 'a');
      ASSERT_EQ(50, a.granted) << "a regulator was not granted 5";
    }
    ASSERT_EQ(1, TimedSaveFederation::ask(*late, 'U')) << "the save at 2, above the bound it knows, was refused";
    for (auto* f : {first.get(), second.get()}) TimedSaveFederation::beginAdvance(*f, 'b');
    TimedSaveFederation::beginAdvance(*late, 'a');
    std::string const who[] = {"first regulator", "second regulator", "constrained federate"};
    long long const target[] = {80, 80, 50};
    ChildFederate* const all[] = {first.get(), second.get(), late.get()};
    for (int i = 0; i < 3; ++i) {
      Advance const a = TimedSaveFederation::endAdvance(*all[i], i < 2 ? 'b' : 'a');
      EXPECT_EQ(-1, a.told) << "the " << who[i] << " was told to save at 2 at time " << a.then / 10.0;
      EXPECT_EQ(target[i], a.granted) << "the " << who[i] << "'s advance was not granted";
      EXPECT_EQ(100 + rti1516e::SAVE_TIME_CANNOT_BE_HONORED, TimedSaveFederation::ask(*all[i], 'e'))
          << "the " << who[i] << " did not hear that the save time cannot be honored (100 + reason)\n"
          << federation.dorazad.log();
    }
    for (auto const& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(std::string::npos, entry.path().filename().string().find("TS-")) << entry.path() << " was saved";
    for (auto* f : all) f->say('x');
    EXPECT_EQ(0, first->finish());
    EXPECT_EQ(0, second->finish());
    EXPECT_EQ(0, late->finish());
  });
}

}  // namespace
