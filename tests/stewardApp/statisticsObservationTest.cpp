// Who observes a local LRC's statistics and what the LRC and the observers are told, and the federate statistics
// manager's requests to a remote hosting assistant: start and stop requests, answers, forwarding, departure, the
// interval preference, stale locations and the names served to other assistants. The server and the peer record
// what would go out; the managers are the real ones.

#include <QOR/assistant/assistantNetStatsMsgUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsStringReqMsg.h>
#include <QOR/assistant/assistantNetStatsStringUpdateMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "assistantComponentInfo.h"
#include "assistantSignalRouter.h"
#include "captureNotify.h"
#include "federateStatsDialog.h"
#include "federateViewMgr.h"
#include "netStatsObservationMgr.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using QORRti::DtString;
std::vector<std::string>* theLog = nullptr;
void log(std::string const& line) {
  if (theLog) theLog->push_back(line);
}
std::string who(DtAssistantInfo const& a) { return "A" + std::to_string(a.id()); }

class RecordingServer : public DtStewardServer {
 public:
  RecordingServer() : DtStewardServer(0, 0, QORRti::DtInetAddr("127.0.0.1")) {}
  void sendNetStatsObservationRequestMsg(DtAssistantObservationType type, int lrc, bool observe,
                                         unsigned int interval) override {
    log("lrc " + std::to_string(lrc) + " type " + std::to_string(type) + (observe ? " start " : " stop ") +
        std::to_string(interval));
  }
};

class RecordingPeer : public DtStewardPeer {
 public:
  RecordingPeer()
      : DtStewardPeer(61, 6362, QORRti::DtInetAddr("229.7.7.61"), QORRti::DtInetAddr("ff12::7:61"), 1, true,
                      QORRti::DtU128(0, 61)) {}
  void sendNetStatsObservationResponseMsg(DtAssistantInfo const& a, DtAssistantObservationType, int lrc,
                                          bool observe) override {
    log("answer " + who(a) + " lrc " + std::to_string(lrc) + (observe ? " on" : " off"));
  }
  void sendNetStatsObservationRequestMsg(DtAssistantInfo const& a, DtAssistantObservationType type, int lrc,
                                         bool observe, unsigned int interval) override {
    log("ask " + who(a) + " lrc " + std::to_string(lrc) + " type " + std::to_string(type) +
        (observe ? " start " : " stop ") + std::to_string(interval));
  }
  void forwardNetStatsUpdate(DtAssistantMsg const& msg, std::set<DtAssistantInfo> const& observers) override {
    std::string line = "forward lrc " + std::to_string(msg.compId()) + " to";
    for (DtAssistantInfo const& o : observers) line += " " + who(o);
    log(line);
  }
  void sendFedDisconnectNetStatsObsRespMsg(DtAssistantObservationType, int lrc,
                                           std::set<DtAssistantInfo> const& observers) override {
    std::string line = "gone lrc " + std::to_string(lrc) + " to";
    for (DtAssistantInfo const& o : observers) line += " " + who(o);
    log(line);
  }
  void sendNetStatsStringUpdateReqMsg(DtAssistantInfo const& a, int lrc, DtAssistantHandleType type,
                                      std::set<unsigned int> const& handles) override {
    log("names? " + who(a) + " lrc " + std::to_string(lrc) + " type " + std::to_string(type) + " n " +
        std::to_string(handles.size()));
  }
  void sendNetStatsStringUpdate(DtAssistantInfo const& a, int lrc, DtAssistantHandleType type,
                                std::vector<unsigned int> const& handles, std::vector<DtString> const& names) override {
    std::string line = "names " + who(a) + " lrc " + std::to_string(lrc) + " type " + std::to_string(type) + ":";
    for (std::size_t i = 0; i < handles.size(); ++i) line += " " + std::to_string(handles[i]) + "=" + names[i].c_str();
    log(line);
  }
};

// Another assistant on the network: its own uuid and id, a host that is not this one.
DtAssistantInfo remote(int id) {
  return DtAssistantInfo(QORRti::DtU128(1, static_cast<unsigned long long>(id)), id, DtString("far"),
                         QORRti::DtInetAddr("10.9.9.9"), QORRti::DtInetAddr("10.9.9.9"), {},
                         QORRti::DtInetAddr("10.9.9.1"), false);
}

struct Bench {
  Bench() {
    theLog = &lines;
    server = std::make_shared<RecordingServer>();
    peer = std::make_shared<RecordingPeer>();
  }
  ~Bench() { theLog = nullptr; }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
  std::vector<std::string> lines;
  std::shared_ptr<RecordingServer> server;
  std::shared_ptr<RecordingPeer> peer;
  DtAssistantSignalRouter router;
};
using Lines = std::vector<std::string>;

TEST(StatisticsObservation, StartsAndStopsFollowTheObserversOfEachLrc) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Bench b;
    {
      DtAssistantNetStatsObservationMgr obs(b.server, b.peer, b.router, AssistantFederateObservation);
      std::vector<std::string> ended;
      QObject::connect(&obs, &DtAssistantNetStatsObservationMgr::lrcNoLongerObserved,
                       [&](DtAssistantInfo const& o, int lrc) { ended.push_back(who(o) + " " + std::to_string(lrc)); });
      obs.setLrcNetStatsEnabled(3, false);
      obs.setLrcNetStatsEnabled(4, true);

      struct Step {
        char const* what;
        int observer, lrc;
        bool observe;
        unsigned int interval;
        Lines expected;
      };
      std::vector<Step> const steps = {
          {"statistics off: refused, the LRC is not asked", 7, 3, true, 4, {"answer A7 lrc 3 off"}},
          {"an unknown LRC: refused", 7, 9, true, 4, {"answer A7 lrc 9 off"}},
          {"first observer", 7, 4, true, 4, {"lrc 4 type 1 start 4", "answer A7 lrc 4 on"}},
          {"second observer: the LRC takes its interval",
           8,
           4,
           true,
           2,
           {"lrc 4 type 1 start 2", "answer A8 lrc 4 on"}},
          {"the first stops: the other still watches", 7, 4, false, 0, {}},
          {"the last stops: the LRC is stopped", 8, 4, false, 0, {"lrc 4 type 1 stop 0"}},
          {"a stop from one that never started", 9, 4, false, 0, {"lrc 4 type 1 stop 0"}},
      };
      for (Step const& s : steps) {
        obs.processObserveRequest(remote(s.observer), s.lrc, s.observe, s.interval, false);
        EXPECT_EQ(b.take(), s.expected) << s.what;
      }
      EXPECT_EQ(ended, (std::vector<std::string>{"A8 4", "A9 4"}));

      // Updates: forwarded to the observers, or they stop an LRC nobody watches.
      DtAssistantNetStatsMsgUpdateMsg update;
      update.setCompId(4);
      obs.forwardNetStatsUpdateToRemoteAstnt(update);
      EXPECT_EQ(b.take(), (Lines{"lrc 4 type 1 stop 0"}));
      obs.processObserveRequest(remote(7), 4, true, 4, false);
      obs.processObserveRequest(remote(8), 4, true, 4, false);
      b.take();
      obs.forwardNetStatsUpdateToRemoteAstnt(update);
      EXPECT_EQ(b.take(), (Lines{"forward lrc 4 to A7 A8"}));

      // The LRC leaves: both observers are told, nothing goes to the LRC, a later request is refused.
      obs.removeLrcNetStatsEnabled(4);
      obs.federateDisconnected(4);
      EXPECT_EQ(b.take(), (Lines{"gone lrc 4 to A7 A8"}));
      obs.processObserveRequest(remote(7), 4, true, 4, false);
      EXPECT_EQ(b.take(), (Lines{"answer A7 lrc 4 off"}));

      // This assistant's own window is answered by signal, never through the peer.
      DtAssistantInfo const self(b.peer->uuid(), b.peer->id(), b.peer->hostNameAddress(),
                                 QORRti::DtInetAddr("127.0.0.1"), {}, QORRti::DtInetAddr("127.0.0.1"), false);
      DtAssistantInfo::setThisAssistantId(b.peer->id());
      ASSERT_TRUE(DtAssistantNetStatsObservationMgr::isThisAssistantLocally(self));
      std::vector<bool> local;
      QObject::connect(&obs, &DtAssistantNetStatsObservationMgr::sendLocalNetStatsObserveRsp,
                       [&](DtAssistantInfo const&, int, bool on) { local.push_back(on); });
      obs.setLrcNetStatsEnabled(5, true);
      obs.processObserveRequest(self, 5, true, 4, true);
      EXPECT_EQ(b.take(), (Lines{"lrc 5 type 1 start 4"}));
      EXPECT_EQ(local, (std::vector<bool>{true}));
      obs.processObserveRequest(remote(7), 5, true, 4, false);
      b.take();
    }
    // Destroyed while LRC 5 is observed: its observers learn that it ended.
    EXPECT_EQ(b.take(), (Lines{"gone lrc 5 to A61 A7"}));
  });
}

TEST(StatisticsObservation, AWindowOnARemoteFederateAsksItsHostingAssistant) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Bench b;
    QorTest::TempDir dir("stats-remote");
    auto views = std::make_unique<DtAssistantFederateViewMgr>(b.server, b.peer, b.router, dir.path().c_str());
    int locations = 0;
    QObject::connect(views.get(), &DtAssistantFederateViewMgr::requestFederateLoc,
                     [&](DtRtiConnectionInfo const&, DtString const&, unsigned int) { ++locations; });
    b.router.connectSignals();
    DtRtiConnectionInfo const conn;
    views->showFederateStatsDialog(conn, "Demo", 2);
    views->showFederateStatsDialog(conn, "Demo", 2);
    EXPECT_EQ(locations, 1) << "the open window is raised, nothing is asked again";
    QPointer<DtFederateStatisticsDialog> dialog = views->dialogFor(conn, "Demo", 2);
    ASSERT_TRUE(dialog);

    views->sendFederateObservationRequest(conn, "Demo", 2, remote(7), 11);
    EXPECT_EQ(b.take(), (Lines{"ask A7 lrc 11 type 1 start 4"}));
    views->sendFederateObservationRequest(conn, "Demo", 2, remote(7), 11);
    EXPECT_TRUE(b.take().empty()) << "a second answer to the same request is stale";
    views->lrcNetStatsUpdateIntervalUpdated(4);
    EXPECT_TRUE(b.take().empty()) << "the same interval";
    views->lrcNetStatsUpdateIntervalUpdated(7);
    EXPECT_EQ(b.take(), (Lines{"ask A7 lrc 11 type 1 start 7"}));

    // Updates come through the peer from that assistant only; unnamed objects are asked for there.
    EXPECT_EQ(views->getObservedComponents().size(), 1u);
    std::set<unsigned int> instances, classes;
    std::vector<unsigned int> one{1};
    dialog->updateObjectsTablesAndGraphs(1, {5}, {3}, one, one, one, one, instances, classes);
    views->requestNetStatsStringUpdate({remote(7), 11}, AssistantObjectInstanceHandle, instances);
    EXPECT_EQ(b.take(), (Lines{"names? A7 lrc 11 type 2 n 1"}));

    dialog->close();
    EXPECT_EQ(b.take(), (Lines{"ask A7 lrc 11 type 1 stop 0"}));
    EXPECT_TRUE(dialog) << "deleted only after its close event";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(views->getObservedComponents().empty());

    // A window closed before its federate was located stops nothing, and the late answer is ignored.
    views->showFederateStatsDialog(conn, "Demo", 3);
    views->dialogFor(conn, "Demo", 3)->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    views->sendFederateObservationRequest(conn, "Demo", 3, remote(7), 12);
    EXPECT_TRUE(b.take().empty());
    EXPECT_EQ(views->numDialogs(), 0u);
  });
}

TEST(StatisticsObservation, TheLocalNameStoreServesOtherAssistantsAndRefusesListsThatDoNotPairUp) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Bench b;
    QorTest::TempDir dir("stats-names");
    DtAssistantFederateViewMgr views(b.server, b.peer, b.router, dir.path().c_str());
    DtAssistantNetStatsStringUpdateMsg names;
    names.setCompId(6);
    names.setHandleType(AssistantObjectInstanceHandle);
    names.setHandles(std::vector<unsigned int>{1, 2}, DtResizeArray);
    names.setNames(std::vector<DtString>{"car", "truck"}, DtResizeArray);
    views.processServerNetStatsStringUpdateMsg(names);

    DtAssistantNetStatsStringUpdateMsg uneven;
    uneven.setCompId(6);
    uneven.setHandleType(AssistantObjectInstanceHandle);
    uneven.setHandles(std::vector<unsigned int>{1, 3}, DtResizeArray);
    uneven.setNames(std::vector<DtString>{"bus"}, DtResizeArray);
    {
      CaptureNotify warnings(QORRti::DtWarn, 1);
      views.processServerNetStatsStringUpdateMsg(uneven);
      EXPECT_EQ(warnings.all(), "") << "lists that do not pair up are ignored quietly";
    }
    DtString name;
    ASSERT_TRUE(views.getObjectInstanceName(6, 1, name));
    EXPECT_STREQ(name.c_str(), "car") << "the refused list changed nothing";
    EXPECT_FALSE(views.getObjectInstanceName(6, 3, name));

    // Another assistant asks for 1, 2 and 9: it gets the two known, and the unknown one is reported.
    std::vector<unsigned int> found;
    std::vector<DtString> got;
    CaptureNotify fatal(QORRti::DtFatal, 1);
    views.getHandlesAndNames(AssistantObjectInstanceHandle, 6, {1, 2, 9}, found, got);
    EXPECT_EQ(found, (std::vector<unsigned int>{1, 2}));
    EXPECT_NE(fatal.all().find("Error in getHandlesAndNameslibsrc/stewardApp/federateViewMgr line "), std::string::npos)
        << fatal.all();

    // The LRC leaves: its names go with it.
    DtAssistantComponentInfo lrc;
    lrc.setCompId(6);
    views.processLocalRtiComponentDisconnected(&lrc);
    EXPECT_FALSE(views.getObjectInstanceName(6, 1, name));
  });
}

}  // namespace
