// The dorazad's observer for the assistant against a real assistant server on loopback: what its requests do to
// the observer and to the command processor, and what it sends back. Requests the observer must not act on (a
// federation it does not know, a latency report whose size lies) change nothing; every notify level that reaches
// it becomes a command.
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardExecClient.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "assistantHost.h"
#include "captureNotify.h"
#include "dorazadObserverForAssistant.h"
#include "execCmdProc.h"
#include "rtiMsgs.h"

namespace {

class DorazadAssistantObserver : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.isOk());
    observer = std::make_unique<DtDorazadObserverForAssistant>();
    ASSERT_TRUE(observer->assistantClient()->isConnected());
    params = new DtRIDParameters();
    observer->initialize(params, commands);
    observer->startObservation();
    ASSERT_TRUE(host.await("2 connected=1", tick()));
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
  // Sends from the server and lets the observer read it.
  void request(std::function<void(DtStewardServer&, int)> const& send) {
    host.withServer([&](DtStewardServer& s) { send(s, id); });
    for (int i = 0; i < 100; ++i) {
      observer->tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  QorTest::AssistantHost host;
  std::shared_ptr<DtDorazadCmdProc> commands = std::make_shared<DtDorazadCmdProc>();
  std::unique_ptr<DtDorazadObserverForAssistant> observer;
  DtRIDParameters* params = nullptr;
  int id = -1;
};

TEST_F(DorazadAssistantObserver, StateObserveRequestsSwitchTheMirrorAndItsTimeStateInterval) {
  // Another target is warned about and changes nothing.
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    request([](DtStewardServer& s, int c) { s.sendSingleObserveForwarderMsg(c); });
    EXPECT_NE(warn.text().find("Received DtAssistantStateObserveMsg with a non-dorAzad target\n"), std::string::npos)
        << warn.text();
  }
  EXPECT_FALSE(observer->observed());
  // One snapshot: the execution state, and still not observed.
  request([](DtStewardServer& s, int c) { s.sendSingleObserveDorAzadMsg(c); });
  EXPECT_TRUE(host.await("26 federations=0", tick()));
  EXPECT_FALSE(observer->observed());
  // Observed without federations: the no-federations report and the interval in seconds.
  request([](DtStewardServer& s, int c) { s.sendObserveDorazadMsg(c, true, 2500); });
  EXPECT_TRUE(host.await("21 noFederations=1", tick()));
  EXPECT_TRUE(observer->observed());
  EXPECT_DOUBLE_EQ(2.5, observer->timeStateInterval());
  request([](DtStewardServer& s, int c) { s.sendObserveDorazadMsg(c, false, 2500); });
  EXPECT_FALSE(observer->observed());
  EXPECT_EQ(0u, commands->pending());
}

// Requests that name a federation the mirror does not hold, or that are not meant for this dorazad, post nothing;
// the others become one command each.
TEST_F(DorazadAssistantObserver, RequestsBecomeCommandsOnlyForWhatTheyMayChange) {
  struct Case {
    char const* what;
    std::function<void(DtStewardServer&, int)> send;
    std::size_t commands;
  };
  Case const cases[] = {
      {"delete a federate of an unknown federation",
       [](DtStewardServer& s, int c) { s.sendDeleteFederateMsg(c, 7, 1); }, 0},
      {"destroy an unknown federation", [](DtStewardServer& s, int c) { s.sendFederationDestroyMsg(c, 7); }, 0},
      {"network testing in an unknown federation",
       [](DtStewardServer& s, int c) { s.sendNetworkTestEnableMsg(c, 7, true); }, 0},
      {"a latency test in an unknown federation",
       [](DtStewardServer& s, int c) { s.sendLatencyTestRequestMsg(c, true, false, false, true, 10, 3, 8, 7, 1); }, 0},
      {"a notify level above the streams' highest", [](DtStewardServer& s, int c) { s.sendNtfyLvlUpdateMsg(c, 9); }, 1},
      {"a notify level naming another component on this dorazad's connection",
       [](DtStewardServer& s, int c) {
         DtAssistantNtfyLvlUpdateMsg other;
         other.setNotifyLevel(3);
         other.setCompId(c + 40);
         s.sendMsgOnConn(c, other);
       },
       1},
      {"a notify level for this dorazad", [](DtStewardServer& s, int c) { s.sendNtfyLvlUpdateMsg(c, 2); }, 1},
      {"a log file", [](DtStewardServer& s, int c) { s.sendLogEnableMsg(c, true); }, 1},
  };
  int const level = QORRti::DtLoadNotifyLevel();
  for (Case const& c : cases) {
    std::size_t const before = commands->pending();
    request(c.send);
    EXPECT_EQ(c.commands, commands->pending() - before) << c.what;
    if (c.commands == 0) {
      EXPECT_EQ(level, QORRti::DtLoadNotifyLevel()) << c.what;
    }
    // The dorazad's threads print meanwhile.
    QORRti::DtStoreNotifyLevel(level);
  }
  // Exit: the client makes no further attempts and the dorazad is told to end.
  std::size_t const before = commands->pending();
  request([](DtStewardServer& s, int c) { s.sendExitMsg(c); });
  EXPECT_EQ(1u, commands->pending() - before);
  EXPECT_TRUE(observer->assistantClient()->isShutDown());
}

TEST_F(DorazadAssistantObserver, ALogRequestOfThisHostIsAnsweredWithoutDestination) {
  QORRti::DtWarn << "a line for the assistant's log\n";
  request([](DtStewardServer& s, int c) { s.sendLogRequestMsg(c, 4000); });
  EXPECT_TRUE(host.await("30 toAnotherAssistant=0", tick()));
}

// A latency report reaches the assistant only while it observes, and only when the size it claims lies inside its
// message: a report that claims more bytes than it has is dropped with a warning, never read.
TEST_F(DorazadAssistantObserver, ALatencyReportIsPassedOnOnlyWhenItsSizeFitsItsMessage) {
  DtAveragedLatencyTestReport report;
  report.setInitiatorFedName("alpha");
  report.setRecipientFedName("beta");
  DtLatencyReportMsg good;
  good.resizeArea(DtLatencyReportMsg::a_payload, report.sizeRequiredToDecode());
  report.encodeToMsg(reinterpret_cast<unsigned char*>(good.payload()));
  observer->processLatencyTestResultsMsg(good);
  for (int i = 0; i < 50; ++i) observer->tick();
  for (std::string const& l : host.received()) EXPECT_NE(l.compare(0, 3, "14 "), 0) << "sent while not observed";
  request([](DtStewardServer& s, int c) { s.sendObserveDorazadMsg(c, true, 0); });
  ASSERT_TRUE(observer->observed());

  DtLatencyReportMsg lying;
  lying.resizeArea(DtLatencyReportMsg::a_payload, report.sizeRequiredToDecode());
  report.encodeToMsg(reinterpret_cast<unsigned char*>(lying.payload()));
  lying.setTotalSize(1u << 20);
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    observer->processLatencyTestResultsMsg(lying);
    EXPECT_NE(warn.text().find("Dropped a latency report whose size"), std::string::npos) << warn.text();
  }
  DtLatencyReportMsg truncated;
  truncated.resizeArea(DtLatencyReportMsg::a_payload, 6);
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    observer->processLatencyTestResultsMsg(truncated);
    EXPECT_NE(warn.text().find("Dropped a latency report that does not decode"), std::string::npos) << warn.text();
  }
  for (int i = 0; i < 50; ++i) observer->tick();
  for (std::string const& l : host.received()) EXPECT_NE(l.compare(0, 3, "14 "), 0) << "a bad report was sent";
  observer->processLatencyTestResultsMsg(good);
  EXPECT_TRUE(host.await("14 ", tick()));
}

}  // namespace
