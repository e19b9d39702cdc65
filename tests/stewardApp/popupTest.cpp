// Pop-up messages: component pop-ups through the real assistant server are shown one at a time, each after the
// previous was dismissed, none lost; a manager's pop-up joins the open window; the advanced text toggles; with
// "Display popups as notifications" they become warning notifications.

#include <QOR/assistant/assistantPopupMsg.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "assistantPopupMsgMgr.h"
#include "assistantSignalRouter.h"
#include "componentMgr.h"
#include "localDorazad.h"
#include "privateNetns.h"
#include "programRun.h"
#include "stewardHost.h"
#include "tempDir.h"
#include "waitFor.h"

namespace {

// Stands in for a notification view: it writes down what the router delivers, so a test can
// compare source, level, text and order in one go. Q_OBJECT in a source file needs the moc include
// at the end, or the slot has no meta-object code.
class Notifications : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> heard;
 public slots:
  // The parameter types are written with their namespace because a SLOT() connection compares them
  // as text. Qt drops the const reference from both sides, so the plain types named at
  // registration match.
  void take(QORRti::DtString const& text, QORRti::DtNotifyLevelType level, QORRti::DtString const& source, bool) {
    heard.push_back(std::string(source.c_str()) + "|" + std::to_string(level) + "|" + text.c_str());
  }
};

TEST(Popups, ManagerPopupsCollectInTheOpenWindowAndAdvancedTextToggles) {
  DtAssistantSignalRouter router;
  // A manager's own pop-ups need neither a server nor a component registry, so both are left null
  // here.
  DtAssistantPopupMsgMgr popups(nullptr, nullptr, router, {});
  DtAssistantPopupDialog* dialog = popups.dialog();
  popups.popup("first failure", QORRti::DtString("dorazad"), "");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "QOR RTI Error Notification");
  EXPECT_FALSE(dialog->moreButton()->isEnabled()) << "no advanced text";
  EXPECT_TRUE(dialog->advancedNotificationBox()->isHidden());
  // Taken while the advanced box is still hidden, as the measure for the growth checked after the
  // toggle.
  QSize collapsed = dialog->size();
  // The second pop-up adds its text below the first but replaces the component label. Having
  // advanced text, it also enables the button that the first one left disabled.
  popups.popup("second failure", 3, "the details");
  EXPECT_EQ(dialog->componentLabel()->text(), "Unknown RTI Component") << "id 3 is no known component";
  EXPECT_EQ(dialog->notificationBox()->toPlainText(), "first failure\nsecond failure");
  EXPECT_TRUE(dialog->moreButton()->isEnabled());
  QTest::mouseClick(dialog->moreButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->moreButton()->text(), "Less   <<<");
  EXPECT_FALSE(dialog->advancedNotificationBox()->isHidden());
  EXPECT_GT(dialog->height(), collapsed.height());
  // Dismissing resets the whole window, not just its visibility: the texts are emptied and the
  // toggle goes back, so nothing of these two failures shows in the next pop-up.
  QTest::mouseClick(dialog->dismissButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog->isAdvancedShown()) << "the next pop-up starts collapsed";
  EXPECT_EQ(dialog->moreButton()->text(), "More   >>>");
  EXPECT_TRUE(dialog->notificationBox()->toPlainText().isEmpty());
}

TEST(Popups, AsNotificationsTheyBecomeWarnings) {
  DtAssistantSignalRouter router;
  DtAssistantPopupMsgMgr popups(nullptr, nullptr, router, {});
  Notifications sink;
  // The sink is registered first, and connectSignals then makes the connections of the router.
  router.registerSlot(DtSigNotificationBySource, &sink,
                      SLOT(take(QORRti::DtString, QORRti::DtNotifyLevelType, QORRti::DtString, bool)));
  router.connectSignals();
  popups.displayPopupsAsNotifications(true);
  popups.popup("lost the forwarder", QORRti::DtString("LRC #2"), "socket closed");
  EXPECT_FALSE(popups.dialog()->isVisible());
  // One pop-up yields two notifications, the main text and then the advanced text, both with level
  // 1 and the same source.
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"LRC #2|1|lost the forwarder", "LRC #2|1|socket closed"}));
}

TEST(Popups, ComponentPopupsThroughTheServerComeOneAtATimeNoneLost) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const port = 6313;
    QORRti::DtInetAddr address;
    std::shared_ptr<DtStewardServer> server;
    std::string why;
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(port).c_str(), 1);
    ::setenv("RTI_ASSISTANT_CLIENT_PORT", std::to_string(port).c_str(), 1);
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    // The component registry accepts the components of its own display.
    ::setenv("DISPLAY", ":58", 1);
    ASSERT_EQ(DtStewardHost::createServer(2, port, server, address, why), DtStewardHost::Listening) << why;
    DtAssistantSignalRouter router;
    auto components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
    DtAssistantPopupMsgMgr popups(server, nullptr, router, components);
    router.connectSignals();

    // A component sends three pop-ups at once, from its own thread.
    std::atomic<bool> sent{false}, done{false};
    std::thread component([&] {
      // The client is created, used and destroyed on this thread alone. The test thread shares
      // only the two atomics with it.
      DtStewardLrcClient lrc(port);
      // If the connection fails, sent stays false, and the test's wait runs into its limit and
      // reports the counts instead of hanging.
      if (lrc.initialize() && lrc.isConnected()) {
        for (char const* text : {"one", "two", "three"}) {
          DtAssistantPopupMsg msg;
          msg.set(text, "");
          lrc.sendMsg(msg);
        }
        // Set after the last message, so a waiter that sees it knows that all three were handed
        // over, though not that they have arrived.
        sent = true;
      }
      // Connected until the test has seen everything (bounded).
      QorTest::waitFor(
          [&] {
            // Keeps serving the link, so that the component is still registered when its pop-ups
            // are shown and they can carry its name.
            lrc.readAndProcess(0);
            return done.load();
          },
          std::chrono::seconds(180));
    });
    // The component leaves on every way out of the test, a failed assertion too.
    struct Leave {
      // Held by reference, since the destructor has to act on the test's own flag and thread.
      std::atomic<bool>& done;
      std::thread& component;
      // Declared after the flag and the thread, this object is destroyed before them. Destroying a
      // thread that is still joinable would end the program.
      ~Leave() {
        // Must come before the join, which would otherwise wait until the component's own limit of
        // 180 seconds runs out.
        done = true;
        component.join();
      }
    } leave{done, component};
    auto pump = [&] {
      // One turn of what the test drives by hand: the server takes in messages, the registry and
      // the pop-up manager act on them, and Qt handles the events that follow. Without these calls
      // nothing would arrive or show.
      server->tick(0.01);
      components->tick();
      popups.tick();
      QApplication::processEvents();
    };
    // The waits follow the component's connection and messages, however slowly a loaded machine brings them.
    auto pumpUntil = [&](auto condition) {
      return QorTest::waitFor(
          [&] {
            // Pumps before each look at the condition, as the state it asks about changes only
            // through pump.
            pump();
            return condition();
          },
          std::chrono::seconds(60));
    };
    EXPECT_TRUE(pumpUntil([&] { return sent && popups.numQueued() + (popups.inProgress() ? 1 : 0) == 3; }))
        << "sent " << sent.load() << ", queued " << popups.numQueued() << ", in progress " << popups.inProgress();
    DtAssistantPopupDialog* dialog = popups.dialog();
    std::vector<std::string> shown;
    for (int round = 0; round < 3; ++round) {
      // The result is not used here because the assertion that follows checks the same thing and
      // names the round.
      pumpUntil([&] { return dialog->isVisible(); });
      ASSERT_TRUE(dialog->isVisible()) << "pop-up " << round;
      // Copied before the dismissal, which empties the box.
      shown.push_back(dialog->notificationBox()->toPlainText().toStdString());
      // Under the registry's name of the sender, an LRC that has not joined.
      EXPECT_TRUE(dialog->componentLabel()->text().startsWith("LRC #"))
          << dialog->componentLabel()->text().toStdString();
      // Nothing else shows while this one waits.
      for (int i = 0; i < 20; ++i) pump();
      EXPECT_EQ(dialog->notificationBox()->toPlainText().toStdString(), shown.back());
      QTest::mouseClick(dialog->dismissButton(), Qt::LeftButton);
      // Holds directly after the click because the next pop-up needs another pump before it can
      // show.
      EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(popups.numQueued(), 0u);
  });
}

// The pop-ups of a component that left before they showed go under "Unknown RTI Component", each still waiting
// for its dismissal, so the queue moves on.
TEST(Popups, PopupsOfAComponentThatLeftShowAsUnknown) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const port = 6314;
    QORRti::DtInetAddr address;
    std::shared_ptr<DtStewardServer> server;
    std::string why;
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(port).c_str(), 1);
    ::setenv("RTI_ASSISTANT_CLIENT_PORT", std::to_string(port).c_str(), 1);
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    // The component registry accepts the components of its own display.
    ::setenv("DISPLAY", ":58", 1);
    ASSERT_EQ(DtStewardHost::createServer(2, port, server, address, why), DtStewardHost::Listening) << why;
    DtAssistantSignalRouter router;
    auto components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
    DtAssistantPopupMsgMgr popups(server, nullptr, router, components);
    router.connectSignals();
    auto pump = [&] {
      server->tick(0.01);
      components->tick();
      popups.tick();
      QApplication::processEvents();
    };
    std::atomic<bool> sent{false};
    std::thread component([&] {
      // This client lives only as long as the thread's function. Its destructor closes the link
      // right after the sending, which makes the component leave with its pop-ups still open.
      DtStewardLrcClient lrc(port);
      if (lrc.initialize() && lrc.isConnected()) {
        for (char const* text : {"first failure", "second failure"}) {
          DtAssistantPopupMsg msg;
          msg.set(text, "");
          lrc.sendMsg(msg);
        }
        sent = true;
      }
    });
    EXPECT_TRUE(QorTest::waitFor(
        [&] {
          pump();
          // Counts the pop-up in progress along with the queue, since the manager may already have
          // taken the first one out: 1 queued + 1 in progress = 2. A timeout here is a plain
          // expectation, so the thread is still joined.
          return sent && popups.numQueued() + (popups.inProgress() ? 1 : 0) == 2;
        },
        std::chrono::seconds(60)));
    component.join();
    // Its connection is gone once the server has seen it close.
    EXPECT_TRUE(QorTest::waitFor(
        [&] {
          // Pumping goes on after the join because the server notices the closed link only while
          // it is ticked. The registry is checked for being empty after that.
          pump();
          return server->numConnections() == 0;
        },
        std::chrono::seconds(30)));
    EXPECT_TRUE(components->components().empty());
    DtAssistantPopupDialog* dialog = popups.dialog();
    for (int round = 0; round < 2; ++round) {
      // Each round waits anew, as the second pop-up comes up only some turns after the first was
      // dismissed.
      QorTest::waitFor(
          [&] {
            pump();
            return dialog->isVisible();
          },
          std::chrono::seconds(30));
      // An assertion may leave the test here without further care, since the thread has already
      // been joined.
      ASSERT_TRUE(dialog->isVisible()) << round;
      EXPECT_EQ(dialog->componentLabel()->text(), "Unknown RTI Component") << round;
      // The order of sending is kept even though the sender is gone: round 0 shows the first text,
      // round 1 the second.
      EXPECT_EQ(dialog->notificationBox()->toPlainText(), round == 0 ? "first failure" : "second failure");
      QTest::mouseClick(dialog->dismissButton(), Qt::LeftButton);
    }
    EXPECT_EQ(popups.numQueued(), 0u);
  });
}

// A federate that fails before it has joined (here: no dorazad to connect to) is named in its pop-up as the
// component registry names it then: by the number of its link.
TEST(Popups, AFederateNotYetJoinedIsNamedAsTheRegistryNamesIt) {
  // The sender is a real federate program in a process of its own, not a client on a thread. Its
  // link to the server exists before any join, which is why the registry can name it by number.
  // The label check also accepts the unknown name.
  QOR_RUN_IN_PRIVATE_NETNS({
    int const port = 6315;
    QorTest::TempDir home("popup-unjoined");
    ::setenv("DISPLAY", ":58", 1);
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    auto server = std::make_shared<DtStewardServer>(0, port, QORRti::DtInetAddr("127.0.0.1"));
    ASSERT_TRUE(server->isOk());
    DtAssistantSignalRouter router;
    auto components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
    DtAssistantPopupMsgMgr popups(server, nullptr, router, components);
    router.connectSignals();
    auto pump = [&] {
      // Same turn as in the tests above: the federate's messages reach the window only through
      // these calls.
      server->tick(0.01);
      components->tick();
      popups.tick();
      QApplication::processEvents();
    };
    std::string const rid = QorTest::loopbackDorazadRid(home);
    QorTest::ProgramRun federate("example-follower", {"--federation", "NoDorazad", "--rid", rid, "--timeout", "30"},
                                 {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                  {"RTI_ASSISTANT_PORT", std::to_string(port)},
                                  {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                  {"RTI_PID_PATH", home.file("hubrelay.pid")},
                                  {"RTI_CONFIG", home.path()},
                                  {"DISPLAY", ":58"}},
                                 {}, 60);
    DtAssistantPopupDialog* dialog = popups.dialog();
    ASSERT_TRUE(QorTest::waitFor(
        [&] {
          // Waits for the window itself and not for a count, because how many pop-ups the failing
          // program sends is not fixed here. If none shows in 60 seconds, its output is printed
          // with the failure.
          pump();
          return dialog->isVisible();
        },
        std::chrono::seconds(60)))
        << federate.output() << federate.errors();
    QString const label = dialog->componentLabel()->text();
    EXPECT_TRUE(label.startsWith("LRC #") || label == "Unknown RTI Component")
        << label.toStdString() << "\n"
        << dialog->notificationBox()->toPlainText().toStdString();
    QTest::mouseClick(dialog->dismissButton(), Qt::LeftButton);
    federate.end(SIGTERM);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

}  // namespace

#include "popupTest.moc"
