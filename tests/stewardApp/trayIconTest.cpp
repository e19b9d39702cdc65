// The tray icon manager as the sink of every notification: level filter for components, renamed components, the
// history lines and the pop-up, disabled notifications, the icon states with warning dialogs, observers pruned,
// show-dialog requests from components, and the menu.

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "aboutBox.h"
#include "assistantNotifyDialog.h"
#include "assistantTrayIconMgr.h"
#include "consoleDialog.h"

namespace {

// Offscreen there is no system tray; these tests stand in a visible one.
class TestTray : public DtAssistantTrayIconMgr {
 public:
  TestTray(DtAssistantSignalRouter& router, std::map<int, std::string>* names)
      : DtAssistantTrayIconMgr(nullptr, nullptr, router, [names](int id, QORRti::DtString& name) {
          auto found = names->find(id);
          if (found == names->end()) return false;
          name = found->second.c_str();
          return true;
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
}

}  // namespace
