// The forwarder's observer for the assistant against a real assistant server on loopback: the picture of the
// forwarder's connections it sends (kind 27), when it sends it, and its answers to the assistant's requests.
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardForwarderClient.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "assistantHost.h"
#include "forwarderObserverForAssistant.h"
#include "tempDir.h"

namespace {

DtAddrPort endpoint(int port) { return DtAddrPort(QORRti::DtInetAddr("127.0.0.1", nullptr), port); }

class ForwarderAssistantObserver : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.isOk());
    observer = std::make_unique<DtForwarderObserverForAssistant>();
    ASSERT_TRUE(observer->assistantClient()->isConnected());
    params = new DtRIDParameters();
    observer->initialize(params);
    for (int i = 0; i < 50 && host.lastComponent() < 0; ++i) settle();
    id = host.lastComponent();
    host.clear();
  }
  void TearDown() override {
    observer.reset();
    delete params;
  }
  std::function<void()> tick() {
    return [this] { observer->tick(); };
  }
  void settle() {
    for (int i = 0; i < 50; ++i) {
      observer->tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void request(std::function<void(DtStewardServer&, int)> const& send) {
    host.withServer([&](DtStewardServer& s) { send(s, id); });
    settle();
  }
  // The forwarder reports, received since the last clear.
  std::vector<std::string> pictures() {
    settle();
    std::vector<std::string> out;
    for (std::string const& l : host.received())
      if (l.compare(0, 3, "27 ") == 0) out.push_back(l);
    return out;
  }

  QorTest::AssistantHost host;
  std::unique_ptr<DtForwarderObserverForAssistant> observer;
  DtRIDParameters* params = nullptr;
  int id = -1;
};

TEST_F(ForwarderAssistantObserver, ThePictureGoesOutOnChangesOnlyWhileObservedExceptQueueUpdates) {
  observer->clientToForwarderConnectionEstablished("lrc", "host", "LRC", 11, endpoint(5001));
  observer->clientToForwarderFederateJoined("alpha", "Watcher", "F", 12, 1, endpoint(5002), "host", 77, "fed", "-x", 4);
  EXPECT_TRUE(pictures().empty()) << "sent while not observed";
  // A queue update always reports.
  observer->clientToForwarderSocketQueueUpdate(12, 3);
  std::vector<std::string> sent = pictures();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ("27 forwarders=1 clients=alpha:1,lrc:2,", sent[0]);
  host.clear();
  // Observed: the whole picture at once, then on every change.
  request([](DtStewardServer& s, int c) { s.sendObserveHubrelayMsg(c, true, 0, 30); });
  ASSERT_TRUE(observer->observed());
  observer->clientToForwarderExecConnected("dorazad-link", 13, endpoint(5003), "host", false);
  sent = pictures();
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ("27 forwarders=1 clients=dorazad:0,alpha:1,lrc:2,", sent[1]);
  EXPECT_TRUE(host.await("11 execConfirmed=1", tick()));
}

// A dropped federate stays listed for the removal time the assistant gave, then goes with one more report,
// observed or not.
TEST_F(ForwarderAssistantObserver, ADroppedFederateLeavesThePictureAfterTheRemovalTime) {
  request([](DtStewardServer& s, int c) { s.sendObserveHubrelayMsg(c, false, 0, 1); });
  observer->clientToForwarderFederateJoined("beta", "Watcher", "F", 21, 2, endpoint(5011), "host", 78, "fed", "", 4);
  observer->clientToForwarderConnectionLost("beta", "host", 21, endpoint(5011));
  host.clear();
  observer->clientToForwarderSocketQueueUpdate(99, 0);
  std::vector<std::string> sent = pictures();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ("27 forwarders=1 clients=beta:3,", sent[0]);
  host.clear();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  sent = pictures();
  ASSERT_EQ(1u, sent.size()) << "the removal was not reported once";
  EXPECT_EQ("27 forwarders=1 clients=", sent[0]);
}

// The hubrelay reports a closed socket by its end alone (its connection record is gone by then, so the id is 0):
// a connection that never joined, or whose federate resigned first, leaves the picture at once instead of staying
// as an application nobody knows.
TEST_F(ForwarderAssistantObserver, ASocketClosedWithoutItsIdLeavesThePicture) {
  struct Case {
    char const* what;
    bool joins;
  };
  for (Case const c : {Case{"never joined", false}, Case{"joined, then resigned", true}}) {
    SCOPED_TRACE(c.what);
    observer->clientToForwarderConnectionEstablished("", "host", "", 31, endpoint(5021));
    if (c.joins) {
      observer->clientToForwarderFederateJoined("gamma", "Watcher", "F", 31, 3, endpoint(5021), "host", 79, "fed", "",
                                                4);
      observer->clientToForwarderFederateLost("gamma", "F", 31, 3, endpoint(5021));
    }
    observer->clientToForwarderConnectionLost("", "host", 0, endpoint(5021));
    host.clear();
    observer->clientToForwarderSocketQueueUpdate(99, 0);
    std::vector<std::string> const sent = pictures();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("27 forwarders=1 clients=", sent[0]);
  }
}

TEST_F(ForwarderAssistantObserver, NotifyLevelAndWaitNotificationsChangeWhatTheySay) {
  int const level = QORRti::DtNotifyLevel;
  // Every level the assistant sends on this forwarder's connection is taken, whatever component id it names.
  request([](DtStewardServer& s, int c) {
    DtAssistantNtfyLvlUpdateMsg other;
    other.setNotifyLevel(3);
    other.setCompId(c + 40);
    s.sendMsgOnConn(c, other);
  });
  EXPECT_TRUE(host.await("11 execConfirmed=0 level=3", tick()));
  EXPECT_EQ(3, QORRti::DtNotifyLevel);
  QORRti::DtNotifyLevel = level;
  host.clear();
  request([](DtStewardServer& s, int c) { s.sendNtfyLvlUpdateMsg(c, 2); });
  EXPECT_TRUE(host.await("11 execConfirmed=0 level=2", tick()));
  QORRti::DtNotifyLevel = level;
  // The wait is reported once; a second notification while waiting changes nothing.
  DtHubrelayObserver::PeerNames awaited{{endpoint(6001), "east"}, {endpoint(6002), "west"}};
  DtHubrelayObserver::PeerNames unconnected{{endpoint(6002), "west"}};
  host.clear();
  observer->waitingForFowrarderConnections(awaited, unconnected);
  observer->waitingForFowrarderConnections(awaited, {});
  settle();
  int waits = 0;
  for (std::string const& l : host.received()) waits += l.compare(0, 3, "34") == 0 ? 1 : 0;
  EXPECT_EQ(1, waits);
}

// The log file the assistant asks for lies in the shared temporary directory: it is made new and owner-only, and a
// link placed under its name leads nowhere.
TEST_F(ForwarderAssistantObserver, TheLogFileIsMadeNewAndNeverThroughALinkInItsPlace) {
  QorTest::TempDir dir("hubrelay-log");
  std::string const victim = dir.file("victim");
  std::string const planted = "/tmp/qorHubrelay" + std::to_string(::getpid()) + ".txt";
  ::unlink(planted.c_str());
  ASSERT_EQ(0, ::symlink(victim.c_str(), planted.c_str()));
  request([](DtStewardServer& s, int c) { s.sendLogEnableMsg(c, true); });
  std::string made;
  ASSERT_TRUE(host.await("11 execConfirmed=0", tick()));
  for (std::string const& l : host.received()) {
    std::size_t const at = l.find(" log=");
    if (l.compare(0, 3, "11 ") == 0 && at != std::string::npos && l.size() > at + 5) made = l.substr(at + 5);
  }
  observer.reset();
  ::unlink(planted.c_str());
  struct stat info {};
  EXPECT_NE(0, ::stat(victim.c_str(), &info)) << "the log went through the planted link";
  ASSERT_FALSE(made.empty()) << "no log file reported";
  EXPECT_NE(planted, made);
  ASSERT_EQ(0, ::lstat(made.c_str(), &info)) << made;
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(0600u, info.st_mode & 0777u);
  ::unlink(made.c_str());
}

}  // namespace
