// The tray icon manager as the sink of every notification: level filter for components, renamed components, the
// history lines and the pop-up, disabled notifications, the icon states with warning dialogs, observers pruned,
// show-dialog requests from components, and the menu.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "aboutBox.h"
#include "assistantNotifyDialog.h"
#include "assistantTrayIconMgr.h"
#include "captureNotify.h"
#include "consoleDialog.h"
#include "tempDir.h"

namespace {

using QorTest::TempDir;

// Offscreen there is no system tray; these tests stand in a visible one.
class TestTray : public DtAssistantTrayIconMgr {
 public:
  TestTray(DtAssistantSignalRouter& router, std::map<int, std::string>* names, std::map<int, int>* ports = nullptr)
      : DtAssistantTrayIconMgr(
            nullptr, nullptr, router,
            [names](int id, QORRti::DtString& name) {
              auto found = names->find(id);
              if (found == names->end()) return false;
              name = found->second.c_str();
              return true;
            },
            {},
            [ports](int id) {
              auto found = ports ? ports->find(id) : std::map<int, int>::iterator();
              return ports && found != ports->end() ? found->second : 0;
            }) {}
  bool trayVisible() const override { return myVisible; }
  bool myVisible = true;
};

QString history(TestTray& tray) { return tray.notifyConsoleDialog()->widget()->textPane()->toPlainText(); }

TEST(TrayIcon, ComponentNotificationsAreFilteredNamedAndRecorded) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names{{4, "fedA (1234)"}};
  TestTray tray(router, &names);
  tray.setEnableNotifications(true);
  tray.notification("just information", 2, 4);
  EXPECT_TRUE(history(tray).isEmpty()) << "a component's level 2 is dropped";
  tray.notification("lost the forwarder", 1, 4);
  EXPECT_TRUE(history(tray).contains(") fedA (1234): lost the forwarder\n"));
  EXPECT_TRUE(tray.notifyDialog()->isVisible());
  EXPECT_EQ(tray.notifyDialog()->notificationBox()->toPlainText(), "fedA (1234): lost the forwarder");
  names[4] = "fedB (1234)";
  tray.notification("fatal", 0, 4);
  QString text = history(tray);
  EXPECT_TRUE(text.contains("Assistant: fedA (1234) was previously renamed to fedB (1234).\n"));
  EXPECT_LT(text.indexOf("previously renamed"), text.indexOf("fedB (1234): fatal"));
  EXPECT_FALSE(tray.notifyDialog()->notificationBox()->toPlainText().contains("renamed")) << "the rename is log-only";
  tray.notification("unknown component", 1, 99);
  EXPECT_TRUE(history(tray).contains("Assistant: unknown component"));
  tray.notification("a level-2 source text", 2, QORRti::DtString("Assistant"));
  EXPECT_TRUE(history(tray).contains("Assistant: a level-2 source text")) << "the source form keeps every level";
  tray.notifyDialog()->hideDialog();
}

TEST(TrayIcon, AForwarderInUseIsNamedWithItsPortAndARenameIsNotAPortChange) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names{{2, "hubrelay"}};
  std::map<int, int> ports{{2, 16419}};
  TestTray tray(router, &names, &ports);
  tray.setEnableNotifications(true);
  tray.notification("lost its dorazad", 1, 2);
  EXPECT_TRUE(history(tray).contains(") hubrelay:16419: lost its dorazad\n")) << history(tray).toStdString();
  EXPECT_EQ(tray.notifyDialog()->notificationBox()->toPlainText(), "hubrelay:16419: lost its dorazad");
  ports[2] = 16500;
  tray.notification("again", 1, 2);
  EXPECT_TRUE(history(tray).contains(") hubrelay:16500: again\n"));
  EXPECT_FALSE(history(tray).contains("previously renamed")) << "the port is no part of the name";
  tray.notifyDialog()->hideDialog();
}

TEST(TrayIcon, DisabledOrHistoryOpenMeansNoPopupAndBlankTextsAreDropped) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names;
  TestTray tray(router, &names);
  tray.notification("while disabled", 1, QORRti::DtString("dorazad"));
  EXPECT_FALSE(tray.notifyDialog()->isVisible());
  EXPECT_TRUE(history(tray).contains("dorazad: while disabled"));
  tray.setEnableNotifications(true);
  tray.showNotifyConsole();
  tray.notification("history open", 1, QORRti::DtString("dorazad"));
  EXPECT_FALSE(tray.notifyDialog()->isVisible());
  tray.notifyConsoleDialog()->hide();
  int before = history(tray).size();
  tray.notification("   \n", 1, QORRti::DtString("dorazad"));
  tray.myVisible = false;
  tray.notification("no tray", 1, QORRti::DtString("dorazad"));
  EXPECT_EQ(history(tray).size(), before);
}

TEST(TrayIcon, IconStatesFollowPopupsAndWarningDialogs) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names;
  TestTray tray(router, &names);
  EXPECT_EQ(tray.iconState(), TestTray::NormalIcon);
  tray.showNotifyIcon();
  EXPECT_EQ(tray.iconState(), TestTray::NotifyIcon);
  tray.showWarningIcon();
  EXPECT_EQ(tray.iconState(), TestTray::WarningIcon);
  tray.clearNotifyIcon();
  tray.showNotifyIcon();
  EXPECT_EQ(tray.iconState(), TestTray::WarningIcon) << "the warning goes before unread";
  tray.clearWarningIcon();
  EXPECT_EQ(tray.iconState(), TestTray::NotifyIcon) << "the unread icon comes back";
  tray.clearWarningIcon();  // one too many: stays sane
  tray.clearNotifyIcon();
  EXPECT_EQ(tray.iconState(), TestTray::NormalIcon);
}

TEST(TrayIcon, MenuEndsWithShutDownAllUnlessRemoved) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names;
  {
    TestTray tray(router, &names);
    QSignalSpy shutdown(&tray, SIGNAL(shutdown()));
    EXPECT_EQ(tray.menu()->actions().last()->text(), "Shut Down All");
    tray.menu()->actions().last()->trigger();
    EXPECT_EQ(shutdown.count(), 1);
    QSignalSpy federations(&tray, SIGNAL(showFederationsDialog()));
    for (QAction* a : tray.menu()->actions())
      if (a->text() == "Federations View") a->trigger();
    EXPECT_EQ(federations.count(), 1);
    for (QAction* a : tray.menu()->actions())
      if (a->text() == "About QOR RTI") a->trigger();
    EXPECT_TRUE(tray.aboutBox()->isVisible());
    tray.aboutBox()->hide();
  }
  ::setenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL", "", 1);
  DtAssistantSignalRouter router2;
  TestTray tray(router2, &names);
  ::unsetenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL");
  EXPECT_EQ(tray.menu()->actions().last()->text(), "Help");
  QSignalSpy federations(&tray, SIGNAL(showFederationsDialog()));
  tray.processTrayIconActivation(QSystemTrayIcon::Trigger);
  tray.processTrayIconActivation(QSystemTrayIcon::Context);
  EXPECT_EQ(federations.count(), 0);
  tray.processTrayIconActivation(QSystemTrayIcon::DoubleClick);
  EXPECT_EQ(federations.count(), 1) << "a double click opens the federations view";
}

// Help comes from this installation alone: a program of that name in the working directory is never run, and a
// viewer that is not installed is reported with the installation's own collection file.
TEST(TrayIcon, HelpNeverRunsAProgramFromTheWorkingDirectory) {
  TempDir cwd("help-cwd");
  std::string const marker = cwd.file("ran");
  std::string const planted = cwd.file("assistant", "#!/bin/sh\ntouch '" + marker + "'\n");
  ::chmod(planted.c_str(), 0700);
  char before[4096];
  ASSERT_NE(::getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(::chdir(cwd.path().c_str()), 0);
  DtAssistantSignalRouter router;
  std::map<int, std::string> names;
  TestTray tray(router, &names);
  QAction* help = nullptr;
  for (QAction* a : tray.menu()->actions())
    if (a->text() == "Help") help = a;
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isEnabled());
  std::string warned;
  {
    CaptureNotify notes(QORRti::DtWarn, 1);
    help->trigger();
    warned = notes.all();
  }
  ASSERT_EQ(::chdir(before), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(marker)) << "the working directory's program ran";
  std::string const viewer = DtAssistantTrayIconMgr::helpViewerProgram().toStdString();
  std::string const collection = DtAssistantTrayIconMgr::helpCollectionFile().toStdString();
  EXPECT_EQ(viewer.rfind(cwd.path(), 0), std::string::npos) << viewer;
  EXPECT_EQ(viewer.rfind('/', 0), 0u) << viewer;
  EXPECT_EQ(collection.rfind('/', 0), 0u) << collection;
  EXPECT_EQ(collection.rfind(cwd.path(), 0), std::string::npos) << collection;
  EXPECT_NE(warned.find("Could not start the Qt Assistant to display the Help documentation.\n"), std::string::npos)
      << warned;
  EXPECT_NE(warned.find("   Help file: " + collection + "\n"), std::string::npos) << warned;
  EXPECT_EQ(tray.helpProcess(), nullptr) << "a later choice may try again";
  // The process's own library path is left as it was.
  char const* path = std::getenv("LD_LIBRARY_PATH");
  EXPECT_TRUE(path == nullptr || std::string(path).find("/gui") == std::string::npos);
}

}  // namespace
