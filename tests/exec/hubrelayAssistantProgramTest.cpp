// The hubrelay program against a real assistant server: the tray notifications it sends on start and shut-down,
// the assistant's leave to stop waiting for forwarders, and the start-up output that reaches the log file.
#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantExitMsg.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardServer.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../forwarder/hubrelayRun.h"
#include "assistantHost.h"
#include "loopbackServer.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

// The texts of the notifications (kind 3) the assistant received, in order.
struct Notifications {
  std::vector<std::string> texts;
  static void note(DtAssistantMsg const& msg, void* data) {
    if (auto const* n = dynamic_cast<DtAssistantNotifyMsg const*>(&msg))
      static_cast<Notifications*>(data)->texts.push_back(n->text().c_str());
  }
};

// Those of the program's own start and shut-down.
std::vector<std::string> trayTexts(QorTest::AssistantHost& host, Notifications& seen) {
  std::vector<std::string> out;
  host.withServer([&](DtStewardServer&) {
    for (std::string const& t : seen.texts)
      if (t.rfind("Starting on ", 0) == 0 || t.rfind("Using ", 0) == 0 || t.rfind("Shutting down", 0) == 0)
        out.push_back(t);
  });
  return out;
}

std::string lines(QorTest::AssistantHost& host) {
  std::string out;
  for (std::string const& l : host.received()) out += l + "\n";
  return out;
}

bool waitFor(std::function<bool()> const& done, double seconds = 8.0) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Whether the process still runs (the daemon is not the test's child: once ended it is gone or another's zombie).
bool running(pid_t pid) {
  std::string const stat = QorTest::readFile("/proc/" + std::to_string(pid) + "/stat");
  return !stat.empty() && stat.find(") Z") == std::string::npos;
}

struct Hubrelay {
  QorTest::TempDir dir{"hubrelay-assistant"};
  std::string pidFile = dir.file("hubrelay.pid");
  std::string log = dir.file("hubrelay.log");
  std::string rid = dir.file("settings.rid", "(setqb RTI_mcastDiscoveryEnabled 0)\n");
  std::string fwdPort = std::to_string(QorTest::freeLoopbackPort());
  std::vector<std::string> args(std::vector<std::string> more) const {
    std::vector<std::string> a{"-M", "-T", std::to_string(QorTest::freeLoopbackPort()), "-t", "127.0.0.1", "-D",
                               fwdPort, "-R", rid, "-l", log};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  std::vector<std::string> env() const { return {"RTI_PID_PATH=" + pidFile, "RTI_CONFIG=" + dir.path()}; }
  ~Hubrelay() { QorTest::endDaemon(pidFile); }
};

}  // namespace

// The assistant's exit message ends the daemon through its shut-down; a SIGTERM, which it does not handle, ends it
// at once, without one.
TEST(HubrelayWithAssistant, TrayNotificationsOnStartAndShutDownUnlessSuppressed) {
  struct Case {
    char const* name;
    bool suppressed;
    bool byExitMessage;
  } const cases[] = {{"default", false, true}, {"-g", true, true}, {"SIGTERM", false, false}};
  for (Case const& c : cases) {
    bool const suppressed = c.suppressed;
    SCOPED_TRACE(c.name);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::AssistantHost host;
      ASSERT_TRUE(host.isOk());
      Notifications seen;
      host.withServer([&](DtStewardServer& s) { s.addMsgCallback(DtAssistantNotifyMsgKind, &Notifications::note, &seen); });
      Hubrelay hub;
      QorTest::ProgramRun run = QorTest::runHubrelay(hub.args(suppressed ? std::vector<std::string>{"-d", "-g"}
                                                                         : std::vector<std::string>{"-d"}),
                                                     hub.env());
      EXPECT_EQ(run.status, 0) << run.err;
      // The daemon has reported itself (kind 11) and sent its start notifications, if any, right after.
      ASSERT_TRUE(host.await("11 ", {}, 8.0)) << lines(host);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::vector<std::string> started = trayTexts(host, seen);
      pid_t const daemon = std::stoi("0" + QorTest::readFile(hub.pidFile));
      ASSERT_GT(daemon, 0);
      if (c.byExitMessage) {
        host.withServer([](DtStewardServer& s) {
          DtAssistantExitMsg exit;
          s.sendBroadcast(exit);
        });
      } else {
        ::kill(daemon, SIGTERM);
      }
      EXPECT_TRUE(waitFor([&] { return !running(daemon); }, 10.0)) << "the daemon did not end";
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::vector<std::string> all = trayTexts(host, seen);
      if (suppressed) {
        EXPECT_TRUE(all.empty()) << all.front();
        return;
      }
      ASSERT_EQ(started.size(), 2u);
      EXPECT_EQ(started[0].rfind("Starting on ", 0), 0u) << started[0];
      EXPECT_NE(started[0].find(" - 127.0.0.1:" + hub.fwdPort), std::string::npos) << started[0];
      EXPECT_EQ(started[1], "Using RTI Settings File: " + hub.rid);
      if (!c.byExitMessage) {
        EXPECT_EQ(all, started);
        return;
      }
      ASSERT_EQ(all.size(), 3u);
      EXPECT_EQ(all[2], "Shutting down ");
    });
  }
}

TEST(HubrelayWithAssistant, TheAssistantLetsAWaitingForwarderGoOn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::AssistantHost host;
    ASSERT_TRUE(host.isOk());
    Hubrelay hub;
    // A neighbour that nobody serves: the forwarder waits for it and is not ready.
    std::string peerPort = std::to_string(QorTest::freeLoopbackPort());
    std::string routes = hub.dir.file("routes.wix", "(RTI_addForwarder \"A\" \"127.0.0.1\" " + peerPort +
                                                        ")\n(RTI_addForwarder \"B\" \"127.0.0.1\" " + hub.fwdPort +
                                                        ")\n(RTI_addForwarderConnection \"A\" \"B\")\n");
    QorTest::ProgramRun run;
    std::thread starter([&] { run = QorTest::runHubrelay(hub.args({"-S", "-r", routes}), hub.env(), 60); });
    // Once the daemon has reported itself it is ticking and waiting (a sanitized start on a loaded machine can take
    // seconds).
    bool waiting = host.await("11 ", {}, 30.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::string seenLines = lines(host);
    int const id = host.lastComponent();
    if (waiting) host.withServer([&](DtStewardServer& s) { s.sendDoNotWaitForForwardersMsg(id); });
    starter.join();
    EXPECT_TRUE(waiting) << seenLines;
    EXPECT_EQ(run.err, "Hubrelay is ready.\n");
  });
}

// An assistant that chooses no connection for a hubrelay that asked it: the program says so, also in its log
// file, and ends without becoming a daemon and without a shut-down notification.
TEST(HubrelayWithAssistant, NoConnectionFromTheAssistantIsSaidInTheLogFileAndEndsTheStart) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::AssistantHost host;
    ASSERT_TRUE(host.isOk());
    Notifications seen;
    host.withServer(
        [&](DtStewardServer& s) { s.addMsgCallback(DtAssistantNotifyMsgKind, &Notifications::note, &seen); });
    host.answer([](DtStewardServer& server, DtAssistantMsg const& msg, int id) {
      if (msg.msgKind() != DtAssistantConnQueryMsgKind) return;
      DtRtiConnectionInfo info;
      server.sendConnRespMsg(id, {info, DtRtiAssociatedConnectionData()}, DtRtiConnectionConfigurationInfo(false),
                             false);
    });
    Hubrelay hub;
    QorTest::ProgramRun run = QorTest::runHubrelay(
        {"-d", "-T", std::to_string(QorTest::freeLoopbackPort()), "-t", "127.0.0.1", "-R", hub.rid, "-l", hub.log},
        hub.env(), 30);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string const text = QorTest::readFile(hub.log);
    EXPECT_NE(text.find("No connection information specified, shutting down."), std::string::npos) << text;
    EXPECT_EQ(text.find("QOR Hubrelay Daemon started"), std::string::npos) << text;
    EXPECT_TRUE(QorTest::readFile(hub.pidFile).empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(trayTexts(host, seen).empty()) << trayTexts(host, seen).front();
  });
}

TEST(HubrelayWithAssistant, StartUpOutputReachesTheLogFile) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::AssistantHost host;
    ASSERT_TRUE(host.isOk());
    Hubrelay hub;
    QorTest::ProgramRun run = QorTest::runHubrelay(hub.args({"-d", "-n", "4"}), hub.env());
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(host.await("11 ", {}, 8.0)) << lines(host);
    QorTest::endDaemon(hub.pidFile);
    std::string text = QorTest::readFile(hub.log);
    // Printed while the settings were read, long before the log file was opened.
    EXPECT_NE(text.find("Loading Config File: " + hub.rid), std::string::npos) << text;
  });
}

TEST(HubrelayWithAssistant, TheAssistantsForwarderConnectRequestLinksToThatForwarder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::AssistantHost host;
    ASSERT_TRUE(host.isOk());
    Hubrelay hub;
    unsigned short peerPort = 0;
    int listener = QorTest::listenOnLoopback(4, peerPort);
    ASSERT_GE(listener, 0);
    QorTest::ProgramRun run = QorTest::runHubrelay(hub.args({"-d"}), hub.env());
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(host.await("11 ", {}, 8.0)) << lines(host);
    int const id = host.lastComponent();
    host.withServer([&](DtStewardServer& s) {
      s.sendForwarderConnectMsg(id, "peer", QORRti::DtInetAddr("127.0.0.1", nullptr), peerPort);
    });
    pollfd p{listener, POLLIN, 0};
    bool const called = ::poll(&p, 1, 5000) == 1;
    EXPECT_TRUE(called);
    int link = called ? ::accept(listener, nullptr, nullptr) : -1;
    EXPECT_GE(link, 0);
    if (link >= 0) ::close(link);
    ::close(listener);
  });
}

// The assistant's link is opened before the settings are read: a start that fails on its settings still says
// goodbye to the assistant, and the failure reaches it too.
TEST(HubrelayWithAssistant, SettingsThatCannotBeFoundStillEndWithTheShutDownNotification) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::AssistantHost host;
    ASSERT_TRUE(host.isOk());
    Notifications seen;
    host.withServer(
        [&](DtStewardServer& s) { s.addMsgCallback(DtAssistantNotifyMsgKind, &Notifications::note, &seen); });
    Hubrelay hub;
    QorTest::ProgramRun run =
        QorTest::runHubrelay({"-M", "-d", "-p", "-R", "NoSuchPreconfiguredSettings"}, hub.env());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(waitFor([&] { return !trayTexts(host, seen).empty(); })) << lines(host);
    std::vector<std::string> all = trayTexts(host, seen);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], "Shutting down ");
  });
}
