// The save window through the dorazad: from initiateFederateSave until the federation is saved, and from
// federationRestoreBegun until it is restored, a federate's receive-order interaction is refused with
// SaveInProgress or RestoreInProgress and never reaches the other federate; before and after, it goes out.
// Two standard-API federates in processes of their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <string>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "saveRestoreRun.h"
#include "tempDir.h"

using daztest::ChildFederate;
using daztest::theVehicles;

namespace {

using namespace QorTest::steps;

class WindowFederate : public rti1516e::NullFederateAmbassador {
 public:
  void initiateFederateSave(std::wstring const&) override { initiated = true; }
  void federationSaved() override { saved = 1; }
  void federationNotSaved(rti1516e::SaveFailureReason reason) override { saved = 100 + reason; }
  void federationRestoreBegun() override { restoreBegun = true; }
  void initiateFederateRestore(std::wstring const&, std::wstring const&, rti1516e::FederateHandle) override {
    restoreInitiated = true;
  }
  void federationRestored() override { restored = 1; }
  void federationNotRestored(rti1516e::RestoreFailureReason reason) override { restored = 100 + reason; }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    received += text(tag) + " ";
  }

  bool initiated = false, restoreBegun = false, restoreInitiated = false;
  int saved = 0, restored = 0;
  std::string received;
};

// What a receive-order send of the class with the tag gave: 0 sent, 1 SaveInProgress, 2 RestoreInProgress,
// 3 any other exception.
long long trySend(rti1516e::RTIambassador& rti, rti1516e::InteractionClassHandle fire, std::string const& tag) {
  try {
    rti.sendInteraction(fire, rti1516e::ParameterHandleValueMap(), data(tag));
    return 0;
  } catch (rti1516e::SaveInProgress const&) {
    return 1;
  } catch (rti1516e::RestoreInProgress const&) {
    return 2;
  } catch (rti1516e::Exception const& e) {
    std::fprintf(stderr, "send %s: %ls\n", tag.c_str(), e.what().c_str());
    return 3;
  }
}

double const theBound = 60.0;

// One federate: joined, publishing and subscribing Fire, it goes through a save ('s') and a restore ('r') of S1,
// reporting what a send gave at each point of the window, and on 'm' reports the tags it received (as their
// count after waiting for the expected one, the tags printed). The requester asks for the save and the restore.
int member(ChildFederate& self, std::string const& extra, bool create) {
  WindowFederate federate;
  auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, extra));
  if (create) rti->createFederationExecution(L"Window", theVehicles);
  rti->joinFederationExecution(L"", L"Driver", L"Window", {theVehicles});
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
  rti->publishInteractionClass(fire);
  rti->subscribeInteractionClass(fire);
  std::string const me = create ? "c" : "j";
  self.report(1);
  for (;;) {
    char const word = self.evokeUntilWord(*rti, theBound);
    if (word == 's') {
      // The requester's own send just before it asks goes out; inside the window none does.
      self.report(trySend(*rti, fire, me + "-before-save"));
      if (!create) rti->requestFederationSave(L"S1");
      if (!evokeUntil(*rti, [&] { return federate.initiated; }, theBound)) return 4;
      self.report(trySend(*rti, fire, me + "-initiated"));
      rti->federateSaveBegun();
      self.report(trySend(*rti, fire, me + "-begun"));
      rti->federateSaveComplete();
      self.report(trySend(*rti, fire, me + "-complete"));
      if (!evokeUntil(*rti, [&] { return federate.saved != 0; }, theBound)) return 5;
      self.report(federate.saved);
      self.report(trySend(*rti, fire, me + "-saved"));
    } else if (word == 'r') {
      if (!create) rti->requestFederationRestore(L"S1");
      if (!evokeUntil(*rti, [&] { return federate.restoreBegun; }, theBound)) return 6;
      self.report(trySend(*rti, fire, me + "-restore-begun"));
      if (!evokeUntil(*rti, [&] { return federate.restoreInitiated; }, theBound)) return 7;
      self.report(trySend(*rti, fire, me + "-restore-initiated"));
      rti->federateRestoreComplete();
      self.report(trySend(*rti, fire, me + "-restore-complete"));
      if (!evokeUntil(*rti, [&] { return federate.restored != 0; }, theBound)) return 8;
      self.report(federate.restored);
      self.report(trySend(*rti, fire, me + "-restored"));
    } else if (word == 'm') {
      // The other federate's last send comes after all the refused ones; a little longer catches a straggler.
      std::string const last = (create ? "j" : "c") + std::string("-restored ");
      evokeUntil(*rti, [&] { return federate.received.find(last) != std::string::npos; }, theBound);
      evokeFor(*rti, 1.0);
      std::fprintf(stderr, "%s received: %s\n", me.c_str(), federate.received.c_str());
      std::size_t count = 0;
      for (char c : federate.received) count += c == ' ';
      self.report(static_cast<long long>(count));
      self.report(federate.received.find("initiated") == std::string::npos &&
                          federate.received.find("begun") == std::string::npos &&
                          federate.received.find("complete") == std::string::npos
                      ? 1
                      : 0);
    } else {
      break;
    }
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  if (create) daztest::destroyOnceResigned(*rti, L"Window");
  rti->disconnect();
  return 0;
}

struct Window : daztest::SaveRestoreRun {
  using SaveRestoreRun::SaveRestoreRun;
  bool start() {
    if (!dorazadUp()) return false;
    creator = std::make_unique<ChildFederate>([this](ChildFederate& self) { return member(self, extra, true); }, 250);
    if (next(*creator) != 1) return false;
    requester =
        std::make_unique<ChildFederate>([this](ChildFederate& self) { return member(self, extra, false); }, 250);
    return next(*requester) == 1;
  }
  // The creator's next n reports, then the requester's next m.
  std::vector<long long> both(int n, int m) {
    std::vector<long long> out;
    for (int i = 0; i < n; ++i) out.push_back(next(*creator));
    for (int i = 0; i < m; ++i) out.push_back(next(*requester));
    return out;
  }
  void say(char word) {
    creator->say(word);
    requester->say(word);
  }

  std::unique_ptr<ChildFederate> creator, requester;
};

// With and without the MOM manager, whose interactions alone may pass.
class SaveWindowFederation : public ::testing::TestWithParam<bool> {};

TEST_P(SaveWindowFederation, AFederatesInteractionIsRefusedFromTheSavesStartToItsEndAndFromTheRestoresBeginningToItsEnd) {
  bool const mom = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("save-window");
    Window federation(dir);
    // The federates' own setting: the dorazad has read its settings already.
    federation.extra += std::string("(setqb RTI_momServiceAvailable ") + (mom ? "1" : "0") + ")\n";
    ASSERT_TRUE(federation.start()) << "the dorazad or a federate did not start";
    // The creator's send before the save is asked for comes first, so that it cannot meet the save's start.
    federation.creator->say('s');
    long long const creatorBefore = federation.next(*federation.creator);
    federation.requester->say('s');
    // Per federate: before, initiated, begun, complete, the save's end, after.
    EXPECT_EQ(0, creatorBefore);
    EXPECT_EQ((std::vector<long long>{1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0}), federation.both(5, 6))
        << "0 sent, 1 SaveInProgress, 2 RestoreInProgress, 3 another exception";
    federation.say('r');
    // Per federate: restore begun, initiated, complete, the restore's end, after.
    EXPECT_EQ((std::vector<long long>{2, 2, 2, 1, 0, 2, 2, 2, 1, 0}), federation.both(5, 5))
        << "0 sent, 1 SaveInProgress, 2 RestoreInProgress, 3 another exception";
    federation.say('m');
    // Each receives the other's three sends outside the windows, and its own are not reflected to it.
    EXPECT_EQ((std::vector<long long>{3, 1, 3, 1}), federation.both(2, 2)) << "tags received, none from a window";
    federation.say('q');
    EXPECT_EQ(0, federation.requester->finish(theBound));
    EXPECT_EQ(0, federation.creator->finish(theBound));
  });
}

INSTANTIATE_TEST_SUITE_P(Mom, SaveWindowFederation, ::testing::Bool(), [](::testing::TestParamInfo<bool> const& info) {
  return info.param ? std::string("WithTheMomManager") : std::string("WithoutTheMomManager");
});

}  // namespace
