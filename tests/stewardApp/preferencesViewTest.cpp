// The preferences window with the real preferences manager behind it: the pages show the stored values, fields
// filled and OK pressed reach steward.xml; an unchanged accept rewrites nothing; clamped values; the page ids; the
// Federations View page; the assistant's own log in a console.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <fstream>
#include <sstream>
#include <string>

#include "assistantConfigDialog.h"
#include "assistantPreferencesInfoMgr.h"
#include "assistantPreferencesViewMgr.h"
#include "assistantPreferencesWidget.h"
#include "consoleDialog.h"
#include "federationsViewPreferencesWidget.h"
#include "latencyTestConfigWidget.h"
#include "notificationAndLoggingConfigWidget.h"
#include "screenshot.h"
#include "tempDir.h"

namespace {

using QorTest::TempDir;

struct Application {
  TempDir dir{"steward-view"};
  DtAssistantSignalRouter router;
  std::unique_ptr<DtAssistantPreferencesInfoMgr> prefs;
  std::unique_ptr<DtAssistantPreferencesViewMgr> view;
  explicit Application(std::string const& stored = "") {
    if (!stored.empty()) {
      dir.file("steward.xml",
               "<?xml version=\"1.0\"?>\n<rtiBase><configuration><param name=\"version\" "
               "val=\"4.6.1\"/>" +
                   stored + "</configuration></rtiBase>\n");
    }
    prefs = std::make_unique<DtAssistantPreferencesInfoMgr>(nullptr, nullptr, router,
                                                            QORRti::DtFilename(dir.path().c_str()));
    view = std::make_unique<DtAssistantPreferencesViewMgr>(nullptr, nullptr, router);
    router.connectSignals();
    prefs->initialize();
    view->initialize();
    prefs->savePreferences();
  }
  std::string file() const { return dir.file("steward.xml"); }
  void pressOk() { QTest::mouseClick(view->configDialog()->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton); }
};

TEST(PreferencesView, FieldsFilledAndOkReachTheFile) {
  Application app;
  ::chmod(app.file().c_str(), 0604);  // rewritten, the file keeps the rights it has
  app.view->showConfigDialog(DtAssistantOptionsPage);
  DtAssistantPreferencesWidget* options = app.view->assistantOptionsPage();
  EXPECT_EQ(app.view->configDialog()->pageStack()->currentWidget(), options);
  EXPECT_TRUE(options->keepAliveCheckBox()->isChecked()) << "the stored default";
  EXPECT_EQ(options->lightweightMemorySpinBox()->value(), 120);
  EXPECT_EQ(options->clientPortLabel()->text(), "0") << "no server in this test";
  EXPECT_FALSE(options->assistantPersistenceCheckBox()->isEnabled());

  QTest::mouseClick(options->keepAliveCheckBox(), Qt::LeftButton);
  options->lightweightMemorySpinBox()->setValue(300);
  DtNotificationAndLoggingConfigWidget* notes = app.view->notificationsPage();
  QListWidget* pages = app.view->configDialog()->pageList();
  pages->setCurrentItem(pages->findItems("Notifications & Logs", Qt::MatchExactly).value(0));
  ASSERT_EQ(app.view->configDialog()->pageStack()->currentWidget(), notes);
  notes->enableWarningTickIntervalCheckBox()->click();
  EXPECT_TRUE(notes->warningTickIntervalSpinBox()->isEnabled());
  notes->warningTickIntervalSpinBox()->setValue(2.5);
  notes->logUpdateIntervalSpinBox()->setValue(250);
  app.pressOk();
  EXPECT_FALSE(app.view->configDialog()->isVisible());

  std::string text = QorTest::readFile(app.file());
  EXPECT_NE(text.find("name=\"keepAlive\" val=\"0\""), std::string::npos) << text;
  EXPECT_NE(text.find("name=\"lightweightConnectionMemoryPeriod\" val=\"300\""), std::string::npos);
  EXPECT_NE(text.find("name=\"warningTickInterval\" val=\"2.5\""), std::string::npos);
  EXPECT_NE(text.find("name=\"logUpdateInterval\" val=\"250\""), std::string::npos);
  EXPECT_FALSE(app.prefs->keepAlive());
  struct stat st {};
  ASSERT_EQ(::stat(app.file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

TEST(PreferencesView, AnUnchangedAcceptRewritesNothing) {
  Application app;
  std::string before = QorTest::readFile(app.file());
  struct stat st {};
  ::stat(app.file().c_str(), &st);
  ::chmod(app.file().c_str(), 0400);  // a rewrite would replace the file and its mode
  app.view->showConfigDialog();
  app.pressOk();
  struct stat after {};
  ::stat(app.file().c_str(), &after);
  EXPECT_EQ(after.st_ino, st.st_ino) << "not replaced";
  EXPECT_EQ(after.st_mode & 0777, 0400u);
  EXPECT_EQ(QorTest::readFile(app.file()), before);
}

TEST(PreferencesView, StoredValuesOutOfRangeAreClampedByThePages) {
  // Past INT_MAX a stored count must still show as the page's maximum, and an identifier the box does not list as
  // the first it lists.
  Application app(
      "<param name=\"lrcNetStatsUpdateInterval\" val=\"500\"/><param name=\"assistantUpdateInterval\" "
      "val=\"0\"/><param name=\"warningTickInterval\" val=\"0.005\"/>"
      "<param name=\"lightweightConnectionMemoryPeriod\" val=\"4000000000\"/>"
      "<param name=\"federateIdentifier\" val=\"7\"/>");
  app.view->showConfigDialog(DtAssistantOptionsPage);
  EXPECT_EQ(app.view->assistantOptionsPage()->lrcNetstatsIntervalSpinBox()->value(), 99);
  EXPECT_EQ(app.view->assistantOptionsPage()->assistantUpdateIntervalSpinBox()->value(), 1);
  EXPECT_EQ(app.view->assistantOptionsPage()->lightweightMemorySpinBox()->value(), 60000);
  EXPECT_EQ(app.view->federationsViewPage()->identifierBox()->currentIndex(), 0);
  EXPECT_FALSE(app.view->notificationsPage()->enableWarningTickIntervalCheckBox()->isChecked());
  EXPECT_EQ(app.view->notificationsPage()->warningTickInterval(), -1.0f);
  app.pressOk();
  std::string text = QorTest::readFile(app.file());
  EXPECT_NE(text.find("name=\"lrcNetStatsUpdateInterval\" val=\"99\""), std::string::npos) << text;
  EXPECT_NE(text.find("name=\"assistantUpdateInterval\" val=\"1\""), std::string::npos);
  EXPECT_NE(text.find("name=\"warningTickInterval\" val=\"-1\""), std::string::npos);
  EXPECT_NE(text.find("name=\"lightweightConnectionMemoryPeriod\" val=\"60000\""), std::string::npos);
  EXPECT_NE(text.find("name=\"federateIdentifier\" val=\"0\""), std::string::npos);
}

// The warning tick interval is on from the spin box's minimum up, and the spin box then shows the stored value.
TEST(PreferencesView, TheWarningTickIntervalIsOnFromTheSpinBoxMinimum) {
  struct Case {
    char const* stored;
    bool on;
    double shown;
  };
  for (Case const& c :
       {Case{"-1", false, 60.0}, Case{"0.005", false, 60.0}, Case{"0.01", true, 0.01}, Case{"2.5", true, 2.5}}) {
    SCOPED_TRACE(c.stored);
    Application app(std::string("<param name=\"warningTickInterval\" val=\"") + c.stored + "\"/>");
    app.view->showConfigDialog(DtNotificationsAndLogsPage);
    DtNotificationAndLoggingConfigWidget* notes = app.view->notificationsPage();
    EXPECT_EQ(notes->enableWarningTickIntervalCheckBox()->isChecked(), c.on);
    EXPECT_EQ(notes->warningTickIntervalSpinBox()->isEnabled(), c.on);
    EXPECT_DOUBLE_EQ(notes->warningTickIntervalSpinBox()->value(), c.shown);
    if (c.on) {
      EXPECT_NEAR(notes->warningTickInterval(), c.shown, 1e-6);
    } else {
      EXPECT_EQ(notes->warningTickInterval(), -1.0f);
    }
  }
}

TEST(PreferencesView, ThePageShownLastStaysAndLooksAsItsReference) {
  Application app;
  app.view->showConfigDialog(DtNotificationsAndLogsPage);
  app.view->configDialog()->hide();
  app.view->showConfigDialog();
  EXPECT_EQ(app.view->configDialog()->pageStack()->currentWidget(), app.view->notificationsPage());
  app.view->showConfigDialog(DtAssistantOptionsPage);
  app.view->configDialog()->resize(640, 420);
  QTest::qWait(20);
  auto result = QorTest::compareWithReference(*app.view->configDialog(), "preferencesDialog");
  EXPECT_TRUE(result.same) << result.why;
  app.view->configDialog()->hide();
}

TEST(PreferencesView, ItsOwnPagesAreListedInOrderAndEachValueOpensItsPage) {
  Application app;
  QListWidget* list = app.view->configDialog()->pageList();
  std::vector<std::string> titles;
  for (int row = 0; row < list->count(); ++row) titles.push_back(list->item(row)->text().toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"Latency Testing", "Assistant Options", "Federations View",
                                              "Notifications & Logs"}));
  struct Case {
    DtPreferencesPage page;
    QWidget* shown;
  };
  for (Case const& c : {Case{DtFederationsViewPage, app.view->federationsViewPage()},
                        Case{DtLatencyTestingPage, app.view->latencyTestPage()},
                        Case{DtAssistantOptionsPage, app.view->assistantOptionsPage()},
                        Case{DtNotificationsAndLogsPage, app.view->notificationsPage()}}) {
    app.view->showConfigDialog(c.page);
    EXPECT_EQ(app.view->configDialog()->pageStack()->currentWidget(), c.shown) << c.page;
  }
  app.view->configDialog()->hide();
}

// The removal time in whole seconds (negative: never), the colours and the federate label, from steward.xml to the
// page and back.
TEST(PreferencesView, TheFederationsViewPageShowsAndStoresItsThreePreferences) {
  struct Case {
    char const* stored;  // the removal time in steward.xml; null: the default
    bool ticked;
    int shown;
    char const* accepted;
  };
  for (Case const& c :
       {Case{nullptr, false, 1, "-1"}, Case{"-1", false, 1, "-1"}, Case{"0", true, 1, "1"}, Case{"2.7", true, 2, "2"},
        Case{"90000", true, 60000, "60000"}, Case{"1e10", true, 60000, "60000"}, Case{"nan", false, 1, "-1"}}) {
    SCOPED_TRACE(c.stored ? c.stored : "default");
    Application app(c.stored ? std::string("<param name=\"defunctFederateRemovalTime\" val=\"") + c.stored + "\"/>"
                             : std::string());
    app.view->showConfigDialog(DtFederationsViewPage);
    DtFederationsViewPreferencesWidget* page = app.view->federationsViewPage();
    ASSERT_EQ(app.view->configDialog()->pageStack()->currentWidget(), page);
    EXPECT_EQ(page->autoRemoveBox()->isChecked(), c.ticked);
    EXPECT_EQ(page->timeoutBox()->isEnabled(), c.ticked);
    EXPECT_EQ(page->timeoutBox()->value(), c.shown);
    EXPECT_TRUE(page->colorsBox()->isChecked()) << "colours are on by default";
    EXPECT_EQ(page->identifierBox()->currentIndex(), 0);
    app.pressOk();
    std::string const text = QorTest::readFile(app.file());
    EXPECT_NE(text.find(std::string("name=\"defunctFederateRemovalTime\" val=\"") + c.accepted + "\""),
              std::string::npos)
        << text;
  }

  // Edited on the page: each of the three reaches the file and the preferences manager.
  Application app;
  app.view->showConfigDialog(DtFederationsViewPage);
  DtFederationsViewPreferencesWidget* page = app.view->federationsViewPage();
  // The removal is off by default: switched on and off again by the box, and on.
  EXPECT_FALSE(page->timeoutBox()->isEnabled());
  page->autoRemoveBox()->click();
  EXPECT_TRUE(page->timeoutBox()->isEnabled());
  page->autoRemoveBox()->click();
  EXPECT_FALSE(page->timeoutBox()->isEnabled());
  page->autoRemoveBox()->click();
  EXPECT_TRUE(page->timeoutBox()->isEnabled());
  page->timeoutBox()->setValue(45);
  page->colorsBox()->click();
  page->identifierBox()->setCurrentIndex(2);
  app.pressOk();
  std::string const text = QorTest::readFile(app.file());
  EXPECT_NE(text.find("name=\"defunctFederateRemovalTime\" val=\"45\""), std::string::npos) << text;
  EXPECT_NE(text.find("name=\"displayFederationColors\" val=\"0\""), std::string::npos) << text;
  EXPECT_NE(text.find("name=\"federateIdentifier\" val=\"2\""), std::string::npos) << text;
  EXPECT_EQ(app.prefs->defunctFederateRemovalTimeSec(), 45.0f);
  EXPECT_FALSE(app.prefs->displayFederationColors());
  EXPECT_EQ(app.prefs->federateIdentifier(), 2u);
  // Shown again, the page holds what was stored.
  app.view->showConfigDialog(DtFederationsViewPage);
  EXPECT_EQ(page->timeoutBox()->value(), 45);
  EXPECT_FALSE(page->colorsBox()->isChecked());
  EXPECT_EQ(page->identifierBox()->currentIndex(), 2);
  app.view->configDialog()->hide();
}

TEST(PreferencesView, TheAssistantLogOpensOnceInAConsole) {
  Application app;
  // Without a log file there is nothing to show: the buttons are off and say where the notices are.
  app.view->setAssistantLogFileName("");
  for (QPushButton* button : {app.view->notificationsPage()->displayAssistantLogButton(),
                              app.view->notificationsPage()->showAssistantLogButton()}) {
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().contains("Local Notification History")) << button->toolTip().toStdString();
  }
  std::string log = app.dir.file("steward.log", "assistant started\n");
  app.view->setAssistantLogFileName(log.c_str());
  app.view->showConfigDialog(DtNotificationsAndLogsPage);
  QTest::mouseClick(app.view->notificationsPage()->displayAssistantLogButton(), Qt::LeftButton);
  DtConsoleDialog* console = app.view->logConsoleDialog();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->windowTitle(), "Assistant Log");
  app.view->tick();
  EXPECT_EQ(console->widget()->textPane()->toPlainText(), "assistant started\n");
  console->hide();
  app.view->showAssistantLog();
  EXPECT_EQ(app.view->logConsoleDialog(), console) << "one console";
  EXPECT_TRUE(console->isVisible());
  console->hide();
  app.view->configDialog()->hide();
}

}  // namespace
