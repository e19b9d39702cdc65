// A save ends cleanly however its federates come and go: a resignation while a timed save waits for its time
// ends it and every federate hears so (their held grants go on); a federate that joins while a timed save waits
// takes part in it; a save that fails leaves no federate's file behind. The real dorazad and hubrelay,
// standard-API federates in processes of their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

class Saver : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void initiateFederateSave(std::wstring const&) override { initiated = true; }
  void initiateFederateSave(std::wstring const&, rti1516e::LogicalTime const&) override { initiated = true; }
  void federationSaved() override { saved = 1; }
  void federationNotSaved(rti1516e::SaveFailureReason reason) override { saved = 100 + reason; }

  bool regulating = false, constrained = false, initiated = false;
  double granted = -1.0;
  int saved = 0;
};

std::wstring const theFederation = L"Saves";
// Each awaited event comes within this on a loaded machine; a federate's life is bounded beyond all of them.
int const theEventBound = 60;
unsigned const theLifeSeconds = 250;

// A federate steered by words, each answered with one report:
//   'r' regulating (lookahead 1), 'c' constrained, 'T' a save of "TS" at time 5, 'S' a save of "S9" now,
//   'a' an advance to 10 (the time granted, times 10, or -1), 'i' saves once told to (1, or 0 when not told),
//   'e' how the save ended (1 saved, 100 + reason), 'x' resigns and leaves (no report).
int steered(ChildFederate& self, std::wstring const& settings, bool create) {
  Saver federate;
  auto rti = daztest::connectedWith(federate, settings);
  if (create) rti->createFederationExecution(theFederation, daztest::theVehicles);
  rti->joinFederationExecution(L"", L"Saver", theFederation, {daztest::theVehicles});
  self.report(1);
  for (;;) {
    // The federate goes on evoking while it waits: its heartbeats keep it in the federation.
    char const word = self.evokeUntilWord(*rti, theEventBound);
    if (word == 'r') {
      rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
      self.report(evokeUntil(
                      *rti, [&] { return federate.regulating; }, theEventBound)
                      ? 1
                      : 0);
    } else if (word == 'c') {
      rti->enableTimeConstrained();
      self.report(evokeUntil(
                      *rti, [&] { return federate.constrained; }, theEventBound)
                      ? 1
                      : 0);
    } else if (word == 'T') {
      rti->requestFederationSave(L"TS", rti1516e::HLAfloat64Time(5.0));
      evokeFor(*rti, 0.5);
      self.report(1);
    } else if (word == 'S') {
      rti->requestFederationSave(L"S9");
      self.report(1);
    } else if (word == 'a') {
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(10.0));
      evokeUntil(
          *rti, [&] { return federate.granted >= 10.0; }, 8.0);
      self.report(federate.granted < 0 ? -1 : static_cast<long long>(federate.granted * 10));
    } else if (word == 'i') {
      if (!evokeUntil(
              *rti, [&] { return federate.initiated; }, theEventBound)) {
        self.report(0);
        continue;
      }
      rti->federateSaveBegun();
      rti->federateSaveComplete();
      self.report(1);
    } else if (word == 'e') {
      evokeUntil(
          *rti, [&] { return federate.saved != 0; }, theEventBound);
      self.report(federate.saved);
    } else {
      break;
    }
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  if (create) daztest::destroyOnceResigned(*rti, theFederation);
  rti->disconnect();
  return 0;
}

struct SaveFederation {
  explicit SaveFederation(QorTest::TempDir& dir)
      : net(daztest::patientNetwork("(setq RTI_saveRestoreDirectory \"" + dir.path() +
                                    "\")\n(setqb RTI_saveRestoreTimeout 40)\n")),
        dorazad(dir, false, net) {}
  bool up() { return dorazad.startedWithin(theEventBound); }
  std::unique_ptr<ChildFederate> start(bool create) {
    std::wstring const settings = daztest::federateSettings(false, std::string(), net);
    auto f = std::make_unique<ChildFederate>(
        [settings, create](ChildFederate& self) { return steered(self, settings, create); }, theLifeSeconds);
    long long joined = 0;
    EXPECT_TRUE(f->read(joined, theEventBound * 1000)) << "a federate did not join\n" << dorazad.log();
    return f;
  }
  // The federate's answer to the word.
  static long long ask(ChildFederate& f, char word, int millis = theEventBound * 1000) {
    f.say(word);
    long long value = -99;
    EXPECT_TRUE(f.read(value, millis)) << "no answer to '" << word << "'";
    return value;
  }

  daztest::Network net;
  daztest::DorazadRun dorazad;
};

TEST(SaveEndsFederation, AResignationWhileATimedSaveWaitsEndsItAndTheHeldGrantGoesOn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-save-resign");
    SaveFederation federation(dir);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto leaver = federation.start(true);
    auto stayer = federation.start(false);
    EXPECT_EQ(1, SaveFederation::ask(*leaver, 'r'));
    EXPECT_EQ(1, SaveFederation::ask(*stayer, 'c'));
    EXPECT_EQ(1, SaveFederation::ask(*leaver, 'T'));
    // The constrained federate's advance past the save time is held there until the save is decided; the
    // regulator that would let the save begin leaves instead.
    stayer->say('a');
    leaver->say('x');
    EXPECT_EQ(0, leaver->finish(theEventBound));
    long long granted = -99;
    ASSERT_TRUE(stayer->read(granted, theEventBound * 1000));
    EXPECT_EQ(100, granted) << "the constrained federate's grant stayed held at the save time";
    EXPECT_EQ(100 + rti1516e::FEDERATE_RESIGNED_DURING_SAVE, SaveFederation::ask(*stayer, 'e'))
        << "the federate was not told how the save ended";
    stayer->say('x');
    EXPECT_EQ(0, stayer->finish(theEventBound));
  });
}

TEST(SaveEndsFederation, AFederateJoiningWhileATimedSaveWaitsTakesPartAndTheSaveCompletes) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-save-join");
    SaveFederation federation(dir);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto regulator = federation.start(true);
    EXPECT_EQ(1, SaveFederation::ask(*regulator, 'r'));
    EXPECT_EQ(1, SaveFederation::ask(*regulator, 'c'));
    EXPECT_EQ(1, SaveFederation::ask(*regulator, 'T'));
    auto joiner = federation.start(false);
    EXPECT_EQ(1, SaveFederation::ask(*joiner, 'c'));
    regulator->say('a');
    joiner->say('a');
    long long granted = -99;
    EXPECT_TRUE(regulator->read(granted, theEventBound * 1000));
    EXPECT_TRUE(joiner->read(granted, theEventBound * 1000));
    EXPECT_EQ(1, SaveFederation::ask(*regulator, 'i')) << "the regulator was not told to save";
    EXPECT_EQ(1, SaveFederation::ask(*joiner, 'i')) << "the joiner was not told to save";
    EXPECT_EQ(1, SaveFederation::ask(*regulator, 'e'));
    EXPECT_EQ(1, SaveFederation::ask(*joiner, 'e')) << "the save did not complete (100 + reason)";
    EXPECT_TRUE(std::filesystem::exists(dir.file("TS-Saves-HLA_fedex.sav")));
    for (auto* f : {regulator.get(), joiner.get()}) f->say('x');
    EXPECT_EQ(0, joiner->finish(theEventBound));
    EXPECT_EQ(0, regulator->finish(theEventBound));
  });
}

TEST(SaveEndsFederation, ASaveThatFailsLeavesNoFederatesFileBehind) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-save-files");
    SaveFederation federation(dir);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto leaver = federation.start(true);
    auto saver = federation.start(false);
    EXPECT_EQ(1, SaveFederation::ask(*leaver, 'S'));
    EXPECT_EQ(1, SaveFederation::ask(*saver, 'i')) << "the saver was not told to save";
    // Its part is written; the other federate leaves instead of saving.
    leaver->say('x');
    EXPECT_EQ(0, leaver->finish(theEventBound));
    EXPECT_EQ(100 + rti1516e::FEDERATE_RESIGNED_DURING_SAVE, SaveFederation::ask(*saver, 'e'))
        << federation.dorazad.log();
    for (auto const& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(0u, entry.path().filename().string().find("S9-")) << entry.path() << " outlived the failed save";
    saver->say('x');
    EXPECT_EQ(0, saver->finish(theEventBound));
  });
}

}  // namespace
