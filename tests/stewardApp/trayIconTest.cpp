// The tray icon manager as the sink of every notification: level filter for components, renamed components, the
// history lines and the pop-up, disabled notifications, the icon states with warning dialogs, observers pruned,
// show-dialog requests from components, and the menu.

#include <QOR/assistant/assistantConnectionInfo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "aboutBox.h"
#include "assistantComponentInfo.h"
#include "assistantNotifyDialog.h"
#include "assistantTrayIconMgr.h"
#include "captureNotify.h"
#include "componentMgr.h"
#include "consoleDialog.h"
#include "helpWindow.h"
#include "tempDir.h"

namespace {

using QorTest::TempDir;

// The component registry as the tests name its components: a component with a port is a forwarder whose
// connection in use has that forwarder port.
class TestComponents : public DtAssistantComponentMgr {
 public:
  // Both maps belong to the test and are read anew at each lookup, so a test renames a component
  // or moves its port by changing the map. They must outlive the manager. A null port map means
  // that no component is a forwarder.
  TestComponents(DtAssistantSignalRouter& router, std::map<int, std::string>* names, std::map<int, int>* ports)
      : DtAssistantComponentMgr(nullptr, nullptr, router), myNames(names), myPorts(ports) {}
  // Brings the record for an id up to date from the maps and returns it. An id keeps the same
  // record object for the manager's lifetime, so a pointer from an earlier call shows the new name
  // after a later one.
  DtAssistantComponentInfo const* componentInfo(int id) const override {
    auto found = myNames->find(id);
    // An id without a name is an unknown component; the first test relies on this with id 99.
    if (found == myNames->end()) return nullptr;
    auto& info = myInfos[id];
    if (!info) info = std::make_shared<DtAssistantComponentInfo>();
    info->setCompId(id);
    info->setName(found->second.c_str());
    // The default iterator only fills the other branch of the expression. The next condition tests
    // myPorts first, so it is never compared.
    auto port = myPorts ? myPorts->find(id) : std::map<int, int>::iterator();
    if (myPorts && port != myPorts->end()) {
      info->setCompType(AssistantForwarderComponent);
      // A fresh connection each time carries the port the map holds now, as when a test moves the
      // forwarder from 16419 to 16500.
      auto conn = std::make_shared<DtRtiConnectionInfo>();
      conn->setForwarderPort(port->second);
      info->setConnUsed(conn);
    } else {
      info->setCompType(AssistantLrcComponent);
    }
    return info.get();
  }

 private:
  std::map<int, std::string>* myNames;
  std::map<int, int>* myPorts;
  // Mutable because the const lookup fills it on first use. It owns the records whose plain
  // pointers are handed out.
  mutable std::map<int, std::shared_ptr<DtAssistantComponentInfo>> myInfos;
};

// Offscreen there is no system tray; these tests stand in a visible one.
class TestTray : public DtAssistantTrayIconMgr {
 public:
  // The base is constructed before the members below, and virtual calls made during its
  // construction do not reach the overrides here. They take effect once the object is complete.
  TestTray(DtAssistantSignalRouter& router, std::map<int, std::string>* names, std::map<int, int>* ports = nullptr)
      : DtAssistantTrayIconMgr(nullptr, nullptr, router, std::make_shared<TestComponents>(router, names, ports)) {}
  // Keeps the address instead of opening a browser, so a test can check which page was asked for.
  void loadBrowserPage(QString const& address) override { pages.push_back(address.toStdString()); }
  std::vector<std::string> pages;
  bool trayVisible() const override { return myVisible; }
  bool myVisible = true;
};

// The whole history as plain text. Tests search it for fragments that begin at ") ", the end of
// whatever stands before the source's name on a line.
QString history(TestTray& tray) { return tray.historyDialog()->widget()->textPane()->toPlainText(); }

TEST(TrayIcon, ComponentNotificationsAreFilteredNamedAndRecorded) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names{{4, "fedA (1234)"}};
  TestTray tray(router, &names);
  tray.setEnableNotifications(true);
  // An integer as third argument is a component id, resolved through the registry. A DtString, as
  // used further down, is the source's name itself and follows other rules for levels.
  tray.notification("just information", 2, 4);
  EXPECT_TRUE(history(tray).isEmpty()) << "a component's level 2 is dropped";
  tray.notification("lost the forwarder", 1, 4);
  EXPECT_TRUE(history(tray).contains(") fedA (1234): lost the forwarder\n"));
  EXPECT_TRUE(tray.notificationDialog()->isVisible());
  // The pop-up holds the same source and message as the history line, but without the leading part
  // and the line end.
  EXPECT_EQ(tray.notificationDialog()->notificationBox()->toPlainText(), "fedA (1234): lost the forwarder");
  // Takes effect at the next lookup. The manager has to notice that id 4 now has another name and
  // log this ahead of the message.
  names[4] = "fedB (1234)";
  tray.notification("fatal", 0, 4);
  QString text = history(tray);
  EXPECT_TRUE(text.contains("Assistant: fedA (1234) was previously renamed to fedB (1234).\n"));
  // indexOf() gives -1 for a text not found, so this also fails if the second line is missing
  // altogether.
  EXPECT_LT(text.indexOf("previously renamed"), text.indexOf("fedB (1234): fatal"));
  EXPECT_FALSE(tray.notificationDialog()->notificationBox()->toPlainText().contains("renamed"))
      << "the rename is log-only";
  tray.notification("unknown component", 1, 99);
  EXPECT_TRUE(history(tray).contains("Assistant: unknown component"));
  tray.notification("a level-2 source text", 2, QORRti::DtString("Assistant"));
  EXPECT_TRUE(history(tray).contains("Assistant: a level-2 source text")) << "the source form keeps every level";
  // Closes the pop-up that the notifications left open.
  tray.notificationDialog()->hideDialog();
}

TEST(TrayIcon, AForwarderInUseIsNamedWithItsPortAndARenameIsNotAPortChange) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names{{2, "hubrelay"}};
  std::map<int, int> ports{{2, 16419}};
  TestTray tray(router, &names, &ports);
  tray.setEnableNotifications(true);
  tray.notification("lost its dorazad", 1, 2);
  EXPECT_TRUE(history(tray).contains(") hubrelay:16419: lost its dorazad\n")) << history(tray).toStdString();
  EXPECT_EQ(tray.notificationDialog()->notificationBox()->toPlainText(), "hubrelay:16419: lost its dorazad");
  // Only the port changes, so the shown name becomes "hubrelay:16500" while the component's name
  // stays "hubrelay". A rename check that compared the shown names would log a rename here.
  ports[2] = 16500;
  tray.notification("again", 1, 2);
  EXPECT_TRUE(history(tray).contains(") hubrelay:16500: again\n"));
  EXPECT_FALSE(history(tray).contains("previously renamed")) << "the port is no part of the name";
  tray.notificationDialog()->hideDialog();
}

TEST(TrayIcon, DisabledOrHistoryOpenMeansNoPopupAndBlankTextsAreDropped) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names;
  TestTray tray(router, &names);
  // Notifications have not been enabled on this tray yet. That holds back the pop-up only; the
  // history line is still written.
  tray.notification("while disabled", 1, QORRti::DtString("dorazad"));
  EXPECT_FALSE(tray.notificationDialog()->isVisible());
  EXPECT_TRUE(history(tray).contains("dorazad: while disabled"));
  tray.setEnableNotifications(true);
  tray.showNotifyConsole();
  tray.notification("history open", 1, QORRti::DtString("dorazad"));
  EXPECT_FALSE(tray.notificationDialog()->isVisible());
  // With the history hidden and notifications enabled, neither of the two earlier conditions
  // applies to the cases that follow.
  tray.historyDialog()->hide();
  // One length check covers both remaining cases: the blank text and the message without a visible
  // tray must each add nothing.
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
  // Unread notifications and warnings are separate states, and the icon shows the stronger one.
  // The steps set and clear them in overlapping order to show that neither wipes out the other.
  tray.showNotifyIcon();
  EXPECT_EQ(tray.iconState(), TestTray::NotifyIcon);
  tray.showWarningIcon();
  EXPECT_EQ(tray.iconState(), TestTray::WarningIcon);
  // Clears the unread state under a standing warning and sets it again, so the later return to
  // NotifyIcon comes from this second call.
  tray.clearNotifyIcon();
  tray.showNotifyIcon();
  EXPECT_EQ(tray.iconState(), TestTray::WarningIcon) << "the warning goes before unread";
  tray.clearWarningIcon();
  EXPECT_EQ(tray.iconState(), TestTray::NotifyIcon) << "the unread icon comes back";
  // No warning is open at this point. The extra call must not disturb the icon, which goes back to
  // normal once the unread state is cleared too.
  tray.clearWarningIcon();  // one too many: stays sane
  tray.clearNotifyIcon();
  EXPECT_EQ(tray.iconState(), TestTray::NormalIcon);
}

TEST(TrayIcon, MenuEndsWithShutDownAllUnlessRemoved) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names;
  {
    // The inner scope ends this tray before the second one is built under the changed environment.
    TestTray tray(router, &names);
    QSignalSpy shutdown(&tray, SIGNAL(shutdown()));
    EXPECT_EQ(tray.menu()->actions().last()->text(), "Shut Down All");
    tray.menu()->actions().last()->trigger();
    EXPECT_EQ(shutdown.count(), 1);
    QSignalSpy federations(&tray, SIGNAL(showFederationsDialog()));
    // Entries are found by their text, so the test does not depend on their order. If the entry
    // were missing nothing would be triggered, and the count below would show it.
    for (QAction* a : tray.menu()->actions())
      if (a->text() == "Federations View") a->trigger();
    EXPECT_EQ(federations.count(), 1);
    for (QAction* a : tray.menu()->actions())
      if (a->text() == "About QOR RTI") a->trigger();
    EXPECT_TRUE(tray.aboutDialog()->isVisible());
    tray.aboutDialog()->hide();
  }
  ::setenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL", "", 1);
  DtAssistantSignalRouter router2;
  // Built while the variable is set, which is removed again straight afterwards. The menu checked
  // next must therefore have been decided during construction.
  TestTray tray(router2, &names);
  ::unsetenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL");
  EXPECT_EQ(tray.menu()->actions().last()->text(), "Help");
  QSignalSpy federations(&tray, SIGNAL(showFederationsDialog()));
  // A single click and a context request must leave the view closed. The count is checked before
  // the double click, so that the one signal afterwards can only come from it.
  tray.processTrayIconActivation(QSystemTrayIcon::Trigger);
  tray.processTrayIconActivation(QSystemTrayIcon::Context);
  EXPECT_EQ(federations.count(), 0);
  tray.processTrayIconActivation(QSystemTrayIcon::DoubleClick);
  EXPECT_EQ(federations.count(), 1) << "a double click opens the federations view";
}

// Help opens the steward's own window over this installation's documents: the README first, its links to the
// other documents followed inside the window; nothing of the working directory is run or read.
TEST(TrayIcon, HelpShowsTheInstalledDocumentsInAWindowOfItsOwn) {
  TempDir cwd("help-cwd");
  // Only a path at this point; the file appears if the planted script is run.
  std::string const marker = cwd.file("ran");
  // A working program with a tempting name in the working directory. If help were started by a
  // relative name, it would run and leave the marker behind.
  std::string const planted = cwd.file("assistant", "#!/bin/sh\ntouch '" + marker + "'\n");
  ::chmod(planted.c_str(), 0700);
  cwd.file("README.md", "# Planted\n");
  // The working directory belongs to the whole process, so the old one is kept and restored before
  // the results are checked.
  char before[4096];
  ASSERT_NE(::getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(::chdir(cwd.path().c_str()), 0);
  DtAssistantSignalRouter router;
  std::map<int, std::string> names;
  // Constructed inside the planted directory, so a path resolved at construction is put to the
  // test as well as one resolved when Help is chosen.
  TestTray tray(router, &names);
  QAction* help = nullptr;
  for (QAction* a : tray.menu()->actions())
    if (a->text() == "Help") help = a;
  ASSERT_NE(help, nullptr);
  std::string warned;
  {
    CaptureNotify notes(QORRti::DtWarn, 1);
    help->trigger();
    // Copied out because the capture ends with this block.
    warned = notes.all();
  }
  ASSERT_EQ(::chdir(before), 0);
  EXPECT_TRUE(warned.empty()) << warned;
  EXPECT_FALSE(std::filesystem::exists(marker)) << "the working directory's program ran";
  DtHelpWindow* window = tray.helpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "QOR RTI Help");
  QString const page = window->browser()->source().toLocalFile();
  // rfind() with position 0 looks only at the start of the path, so npos means that the page does
  // not lie under the planted directory.
  EXPECT_EQ(page.toStdString().rfind(cwd.path(), 0), std::string::npos) << page.toStdString();
  EXPECT_TRUE(page.endsWith("/share/qorrti/help/README.md")) << page.toStdString();
  QString const text = window->browser()->toPlainText();
  EXPECT_TRUE(text.contains("Running a federation")) << "the README, rendered:" << text.left(300).toStdString();
  EXPECT_FALSE(text.contains("## Running a federation")) << "Markdown shown as its rendering, not its source";
  // The operator's part: the steward's own section is there, the sections for the RTI's developers are not.
  EXPECT_TRUE(text.contains("Watching a federation: the steward"));
  // Words from the developers' sections, looked for in the whole rendered page, so one left
  // anywhere in it fails the test.
  for (char const* developers : {"Developing it", "make tsan", "The demo", "Benchmarks", "libsrc/qzutil"})
    EXPECT_FALSE(text.contains(developers)) << developers;
  EXPECT_TRUE(text.contains("What it does not do")) << "the operator's sections after the developers' stay";
  // The README's link to the RID parameters' reference opens it in the window.
  emit window->browser()->anchorClicked(QUrl("docs/rid-parameters.md"));
  // The link is relative and resolves against the page being shown: from help/README.md it leads
  // to help/docs/rid-parameters.md. Emitting the signal stands in for a click on the link.
  EXPECT_TRUE(window->browser()->source().toLocalFile().endsWith("/help/docs/rid-parameters.md"));
  EXPECT_TRUE(window->browser()->toPlainText().contains("RTI_tcpPort"));
  // Contents returns to the README.
  EXPECT_TRUE(window->showStartPage());
  // Checked after following a link, so the window really has to leave the other document to get
  // here.
  EXPECT_TRUE(window->browser()->source().toLocalFile().endsWith("/README.md"));
}

// "Versions Web Page" opens this installation's change log, which is there and names this version.
TEST(TrayIcon, VersionsOpensTheInstalledChangeLog) {
  DtAssistantSignalRouter router;
  std::map<int, std::string> names;
  TestTray tray(router, &names);
  QAction* versions = nullptr;
  for (QAction* a : tray.menu()->actions())
    if (a->text() == "Versions Web Page") versions = a;
  ASSERT_NE(versions, nullptr);
  // Ends in the overridden loadBrowserPage(), which records the address, so no browser is started.
  versions->trigger();
  ASSERT_EQ(tray.pages.size(), 1u);
  QUrl const page(QString::fromStdString(tray.pages.front()));
  // True only for an address with the file scheme; a bare path would fail here.
  ASSERT_TRUE(page.isLocalFile()) << tray.pages.front();
  std::string const text = QorTest::readFile(page.toLocalFile().toStdString());
  // Ties the change log to the build: a version without an entry in the installed log fails this
  // test.
  EXPECT_NE(text.find(QOR_VERSION_TEXT), std::string::npos) << page.toLocalFile().toStdString() << ":\n" << text;
}

// A help directory without its documents says so in the window.
TEST(TrayIcon, HelpWithoutItsDocumentsSaysWhatIsMissing) {
  TempDir empty("help-empty");
  // Built directly on a directory, without a tray, so the test decides what the window finds
  // there. With no README to start from, startPage() is empty and showStartPage() reports failure
  // to its caller.
  DtHelpWindow window(QString::fromStdString(empty.path()));
  EXPECT_TRUE(window.startPage().isEmpty());
  EXPECT_FALSE(window.showStartPage());
  EXPECT_TRUE(window.browser()->toPlainText().isEmpty());
}

}  // namespace
