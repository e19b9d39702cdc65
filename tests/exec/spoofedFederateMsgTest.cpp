// The executive acts on a message that speaks for a federate only when its header carries the federation's own
// handle and names a joined federate, on a resignation only when it is the federate's own (orders are the
// executive's), and on a lost connection only when the forwarder reports it. Federates are played by raw clients
// of a real LAN hub; one of them sends what a hostile process would, the others go on as before.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../common/tempDir.h"
#include "connectionTrustFilter.h"
#include "hubFederation.h"
#include "rtiTemplateMsg.h"

using namespace hubfed;

namespace {

// How a spoofed header names its federation: the wildcard handle 0, the federation's name, or its own handle.
enum class Fedex { Wildcard, Name, Own };

// The hub would drop every spoofed message before the executive sees it; here it lets them through, so that the
// executive's own checks are what is tested.
class SpoofedFederateMsg : public HubFederation {
 protected:
  void SetUp() override {
    DtConnectionTrustFilter::settings().myEnforced = false;
    HubFederation::SetUp();
  }
  void TearDown() override {
    HubFederation::TearDown();
    DtConnectionTrustFilter::settings().myEnforced = true;
  }
  void configureExec(DtRIDParameters& params) override {
    params.setSaveRestoreDirectory(QORRti::DtString(directory.c_str()));
    params.setSaveRestoreTimeout(120);
  }

  // Sent from the federate's connection with a header of the test's choice.
  void spoof(int from, DtRtiMsg& msg, unsigned federate, Fedex fedex) {
    if (fedex == Fedex::Wildcard) msg.setFedEx(0);
    if (fedex == Fedex::Name) msg.setFedEx(QORRti::DtString("F"));
    if (fedex == Fedex::Own) msg.setFedEx(static_cast<int>(feds[from].fedEx));
    msg.setFederateHandle(federate);
    ASSERT_TRUE(feds[from].client->send(bytesOf(msg)));
  }

  template <class Msg>
  static void timed(Msg& msg, double time, double lookahead) {
    msg.setTime(rti1516e::HLAfloat64Time(time));
    msg.setLookahead(rti1516e::HLAfloat64Interval(lookahead));
  }

  // What was sent since the last look, of the given kinds. The hub relays the federates' own messages too; of a
  // kind that federates send as well, the executive's are those that name no federate.
  std::vector<std::unique_ptr<DtRtiMsg>> taken(std::vector<int> const& kinds, bool federatesSendItToo = false) {
    std::vector<std::unique_ptr<DtRtiMsg>> out;
    for (auto& m : stash)
      if (m && (!federatesSendItToo || m->federateHandle() == 0) &&
          std::count(kinds.begin(), kinds.end(), m->msgKind()))
        out.push_back(std::move(m));
    stash.clear();
    return out;
  }

  // Whether the executive still counts the federate as joined: it answers only a member's name reservation.
  bool joined(int fed) {
    DtReserveNameMsg probe;
    std::string name = "probe" + std::to_string(++myProbes);
    probe.setObjectName(name.c_str());
    send(feds[fed], probe);
    for (int i = 0; i < 200; ++i) {
      auto m = decoded(feds[fed], DtNameReservedMsgKind, 3000);
      if (!m) return false;
      if (static_cast<DtNameReservedMsg const&>(*m).objectName().string() == name) return true;
    }
    return false;
  }

  // The warning lines that report dropped messages naming the federate for the reason.
  int dropReports(int fed, std::string const& reason) {
    std::string const text = myWarnings->all(), needle = "naming federate " + std::to_string(feds[fed].handle) + ":";
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
      if (text.substr(at, text.find('\n', at) - at).find(reason) != std::string::npos) ++n;
    return n;
  }

  DtLogicalTimeFactory floatFactory{rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time"),
                                    "HLAfloat64Time"};
  QorTest::TempDir dir{"spoofed"};
  std::string directory = dir.path();
  int myProbes = 0;
};

int const theTimeKinds[] = {DtLbtsMsgKind,    DtRegulationEnabledMsgKind, DtConstrainedEnabledMsgKind,
                            DtNerLbtsMsgKind, DtSyncConstrainedMsgKind,   DtResumeConstrainedMsgKind};
std::vector<int> const timeKinds(std::begin(theTimeKinds), std::end(theTimeKinds));

}  // namespace

TEST_F(SpoofedFederateMsg, TimeRequestsForAFederateWithoutTheFederationsHandleMoveNoBound) {
  // A regulates with lookahead 1, B is constrained: the bound is 1.
  DtEnableRegulationMsg regulation;
  timed(regulation, 0, 1);
  send(feds[0], regulation);
  settle(0);
  DtEnableConstrainedMsg constrained;
  timed(constrained, 0, 0);
  send(feds[1], constrained);
  settle(1);
  ASSERT_EQ(taken(timeKinds).size(), 3u) << "LBTS, regulation enabled, constrained enabled";

  struct Case {
    char const* what;
    std::function<std::unique_ptr<DtRtiMsg>()> make;
    Fedex fedex;
  };
  auto tar = [](double t, double la) {
    return [t, la] {
      auto m = std::make_unique<DtTimeAdvanceRequestMsg>();
      timed(*m, t, la);
      return std::unique_ptr<DtRtiMsg>(std::move(m));
    };
  };
  std::vector<Case> const cases = {
      {"an advance of A to 1e6 under the wildcard handle", tar(1e6, 1), Fedex::Wildcard},
      {"an advance of A to 1e6 under the federation's name", tar(1e6, 1), Fedex::Name},
      {"A's lookahead raised to 1e6 under the wildcard handle", tar(0, 1e6), Fedex::Wildcard},
      {"A's regulation enabled again at 1e6",
       [] {
         auto m = std::make_unique<DtEnableRegulationMsg>();
         timed(*m, 1e6, 1);
         return std::unique_ptr<DtRtiMsg>(std::move(m));
       },
       Fedex::Name},
      {"a next message request of A at 1e6",
       [] {
         auto m = std::make_unique<DtNextEventRequestMsg>();
         timed(*m, 1e6, 1);
         m->setWaitingForEvent(1);
         return std::unique_ptr<DtRtiMsg>(std::move(m));
       },
       Fedex::Wildcard},
      {"A's regulation switched off",
       [] {
         auto m = std::make_unique<DtDisableMsg>();
         m->setServiceType(0);
         return std::unique_ptr<DtRtiMsg>(std::move(m));
       },
       Fedex::Wildcard},
  };
  for (auto const& c : cases) {
    auto msg = c.make();
    spoof(2, *msg, feds[0].handle, c.fedex);
    settle(2);
    auto moved = taken(timeKinds);
    EXPECT_TRUE(moved.empty()) << c.what << " sent by C moved time: first "
                               << (moved.empty() ? "" : moved[0]->kindString());
  }
  // The federation drops them without a word.
  EXPECT_FALSE(myWarnings->contains("naming federate")) << myWarnings->all();

  // A's own advance to a far time is legitimate: the bound follows it.
  DtTimeAdvanceRequestMsg own;
  timed(own, 1e6, 1);
  send(feds[0], own);
  settle(0);
  auto bounds = taken({DtLbtsMsgKind});
  ASSERT_EQ(bounds.size(), 1u);
  auto& lbts = static_cast<DtLbtsMsg&>(*bounds[0]);
  EXPECT_EQ(lbts.laggardFederate(), feds[0].handle);
  auto const* bound = lbts.time(&floatFactory);
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(static_cast<rti1516e::HLAfloat64Time const&>(*bound).getTime(), 1e6 + 1);
}

TEST_F(SpoofedFederateMsg, SaveAndRestoreReportsForFederatesWithoutTheFederationsHandleMoveNeither) {
  DtSaveRequestMsg request;
  request.setRequestID(3);
  request.setLabel("Forged");
  spoof(2, request, feds[0].handle, Fedex::Wildcard);
  settle(2);
  EXPECT_TRUE(taken({DtSaveInitiateMsgKind, DtSaveResponseMsgKind}).empty()) << "a save nobody asked for began";

  DtSaveRequestMsg real;
  real.setRequestID(1);
  real.setLabel("L");
  send(feds[0], real);
  settle(0);
  ASSERT_EQ(taken({DtSaveInitiateMsgKind}).size(), 1u);

  for (int fed = 0; fed < 3; ++fed) {
    DtSaveBegunMsg begun;
    spoof(2, begun, feds[fed].handle, fed == 1 ? Fedex::Name : Fedex::Wildcard);
    DtSaveCompleteMsg complete;
    complete.setSuccessIndicator(true);
    spoof(2, complete, feds[fed].handle, fed == 1 ? Fedex::Name : Fedex::Wildcard);
  }
  DtSaveCompleteMsg failed;
  failed.setSuccessIndicator(false);
  spoof(2, failed, feds[1].handle, Fedex::Wildcard);
  DtAbortSaveMsg abort;
  spoof(2, abort, feds[0].handle, Fedex::Name);
  settle(2);
  EXPECT_TRUE(taken({DtSaveFinishedMsgKind}).empty()) << "reports C made for the others ended the save";
  EXPECT_FALSE(std::filesystem::exists(directory + "/L-F-HLA_fedex.sav"));

  // The federates' own reports save the federation.
  for (int fed = 0; fed < 3; ++fed) {
    DtSaveBegunMsg begun;
    send(feds[fed], begun);
    DtSaveCompleteMsg complete;
    complete.setSuccessIndicator(true);
    send(feds[fed], complete);
    settle(fed);
  }
  auto finished = taken({DtSaveFinishedMsgKind});
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(static_cast<DtSaveFinishedMsg const&>(*finished[0]).result(), 0u);
  EXPECT_TRUE(std::filesystem::exists(directory + "/L-F-HLA_fedex.sav"));
  EXPECT_FALSE(myWarnings->contains("naming federate")) << myWarnings->all();

  // So do the answers of a restore.
  DtRestoreRequestMsg restore;
  restore.setLabel("L");
  send(feds[0], restore);
  settle(0);
  ASSERT_EQ(taken({DtRestoreMsgKind}).size(), 1u);
  for (int fed = 0; fed < 3; ++fed) {
    DtRestoreBegunMsg begun;
    begun.setRequestingFederate(feds[fed].handle);
    begun.setLabel("L");
    spoof(2, begun, feds[fed].handle, fed == 0 ? Fedex::Name : Fedex::Wildcard);
    DtRestoreCompleteMsg complete;
    complete.setSuccessIndicator(fed != 1);
    spoof(2, complete, feds[fed].handle, Fedex::Wildcard);
  }
  settle(2);
  EXPECT_TRUE(taken({DtRestoreInitiateMsgKind, DtRestoreEndMsgKind}).empty()) << "C's reports moved the restore";
  for (int fed = 0; fed < 3; ++fed) {
    DtRestoreBegunMsg begun;
    begun.setRequestingFederate(feds[fed].handle);
    begun.setLabel("L");
    send(feds[fed], begun);
    settle(fed);
  }
  EXPECT_EQ(taken({DtRestoreInitiateMsgKind}).size(), 3u);
  for (int fed = 0; fed < 3; ++fed) {
    DtRestoreCompleteMsg complete;
    complete.setSuccessIndicator(true);
    send(feds[fed], complete);
    settle(fed);
  }
  auto ended = taken({DtRestoreEndMsgKind});
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(static_cast<DtRestoreEndMsg const&>(*ended[0]).result(), 0u);
}

TEST_F(SpoofedFederateMsg, AResignOrderFromAnyConnectionLeavesTheFederateJoinedAndItsOwnResignationStillWorks) {
  // Reasons 1 to 4 are the executive's orders; it carries them out itself and never hears them back.
  for (unsigned reason : {1u, 2u, 3u, 4u}) {
    DtResignMsg order;
    order.setResignAction(3ul);
    order.setResignReason(reason);
    spoof(2, order, feds[1].handle, Fedex::Own);
  }
  DtResignMsg wildcard;
  wildcard.setResignAction(3ul);
  wildcard.setResignReason(0);
  spoof(2, wildcard, feds[1].handle, Fedex::Wildcard);
  DtResignMsg named;
  named.setResignAction(3ul);
  named.setResignReason(5);
  spoof(2, named, feds[1].handle, Fedex::Name);
  settle(2);
  EXPECT_TRUE(joined(1)) << "B was resigned by messages it never sent";
  EXPECT_TRUE(taken({DtResignRespMsgKind}).empty());
  EXPECT_FALSE(myWarnings->contains("naming federate")) << myWarnings->all();

  // B's own resignation is answered and takes it out; the others stay.
  DtResignMsg own;
  own.setResignAction(3ul);
  own.setResignReason(5);
  send(feds[1], own);
  auto answer = decoded(myCreator, DtResignRespMsgKind);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->federateHandle(), feds[1].handle);
  EXPECT_EQ(static_cast<DtResignRespMsg const&>(*answer).getResignResponse(), 0u);
  EXPECT_FALSE(joined(1));
  EXPECT_TRUE(joined(0));
  EXPECT_TRUE(joined(2));
}

TEST_F(SpoofedFederateMsg, ALostConnectionCountsOnlyWhenTheForwarderReportsIt) {
  struct Case {
    char const* what;
    bool queueFull;
    Fedex fedex;
    unsigned federate;  // the header's
  };
  std::vector<Case> const cases = {
      {"a Disconnect from C's connection in C's name", false, Fedex::Own, feds[2].handle},
      {"a Disconnect with the federation's handle and no federate", false, Fedex::Own, 0},
      {"a Disconnect with the federation's name and no federate", false, Fedex::Name, 0},
      // Held before too: the queue named is not the sender's.
      {"a QueueFull from C's connection naming B's", true, Fedex::Own, feds[2].handle},
  };
  for (auto const& c : cases) {
    std::unique_ptr<DtRtiMsg> msg;
    if (c.queueFull) {
      auto full = std::make_unique<DtQueueFullMsg>();
      full->setConnectionHandle(feds[1].connection);
      msg = std::move(full);
    } else {
      auto lost = std::make_unique<DtDisconnectMsg>();
      lost->set(feds[1].connection);
      msg = std::move(lost);
    }
    spoof(2, *msg, c.federate, c.fedex);
    settle(2);
    bool const still = joined(1);
    EXPECT_TRUE(still) << c.what << " resigned B";
    if (!still) break;
  }
  // Nor does a ping answer that says B's forwarder is gone: the executive would disconnect all behind it.
  DtForwarderPingMsg gone;
  gone.setDestination(feds[1].connection >> 16);
  gone.setPingStatus(2);
  spoof(2, gone, feds[2].handle, Fedex::Own);
  settle(2);
  EXPECT_FALSE(myWarnings->contains("Resigning faulty forwarder")) << myWarnings->all();
  EXPECT_TRUE(joined(1));
  EXPECT_TRUE(taken({DtResignMsgKind}).empty());
  EXPECT_EQ(dropReports(2, "lost connection"), 1) << myWarnings->all();
  EXPECT_EQ(dropReports(2, "queue"), 1) << myWarnings->all();
  EXPECT_EQ(dropReports(2, "ping answer"), 1) << myWarnings->all();

  // B's connection really goes: the hub says so and the executive resigns B.
  feds[1].client->close();
  auto resign = decoded(myCreator, DtResignMsgKind, 10000);
  ASSERT_NE(resign, nullptr);
  EXPECT_EQ(resign->federateHandle(), feds[1].handle);
  EXPECT_EQ(static_cast<DtResignMsg const&>(*resign).resignReason(), 2u);
  EXPECT_TRUE(joined(0));
}

TEST_F(SpoofedFederateMsg, AchievementsForFederatesWithoutTheFederationsHandleSynchronizeNothing) {
  auto point = [](unsigned kind, unsigned federate) {
    auto msg = std::make_unique<DtSyncPointMsg>();
    msg->setSyncMsgKind(kind);
    msg->setFederateId(federate);
    msg->setSyncPointStatus(0);
    msg->setSyncPointName("P");
    msg->setFederates(nullptr);
    return msg;
  };
  send(feds[0], *point(0, feds[0].handle));
  settle(0);
  ASSERT_EQ(taken({DtSyncPointMsgKind}, true).size(), 2u) << "registered and announced";

  // Each report names its federate in header and body alike; only the header's federation is not this one's.
  for (int fed = 0; fed < 3; ++fed) {
    spoof(2, *point(1, feds[fed].handle), feds[fed].handle, fed == 1 ? Fedex::Name : Fedex::Wildcard);
  }
  settle(2);
  EXPECT_TRUE(taken({DtSyncPointMsgKind}, true).empty()) << "the federation was synchronized by C alone";

  for (int fed = 0; fed < 3; ++fed) {
    send(feds[fed], *point(1, feds[fed].handle));
    settle(fed);
  }
  auto synchronized = taken({DtSyncPointMsgKind}, true);
  ASSERT_EQ(synchronized.size(), 1u);
  EXPECT_EQ(static_cast<DtSyncPointMsg const&>(*synchronized[0]).syncMsgKind(), 3u);
}
