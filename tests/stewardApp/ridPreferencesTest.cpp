// The RTI Settings page inside the assistant's preferences dialog: accepting the dialog announces the current RID
// configuration through the signal router (127), and a refresh of the page announces itself there too (103).

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assistantConfigDialog.h"
#include "assistantPreferencesInfoMgr.h"
#include "assistantPreferencesViewMgr.h"
#include "assistantSignalRouter.h"
#include "captureNotify.h"
#include "ridConfigInfoMgr.h"
#include "ridConfigViewMgr.h"
#include "ridManagementWidget.h"
#include "tempDir.h"

namespace {

// Stands where the connection query manager takes the page's two announcements.
class RidChoiceReceiver : public QObject {
  Q_OBJECT
 public:
  std::string chosen = "(none)";
  bool preconfigured = false;
  int refreshes = 0;
 public slots:
  void processRtiSettingsNameSelected(const QORRti::DtString& name, bool isPreconfigured) {
    chosen = name.c_str();
    preconfigured = isPreconfigured;
  }
  void refreshConfigurationList() { ++refreshes; }
};

}  // namespace

TEST(RidPreferences, AcceptingThePreferencesTellsTheRouterWhichSetIsCurrent) {
  QorTest::TempDir dir("ridprefs");
  CaptureNotify quiet({&QORRti::DtWarn, &QORRti::DtInfo}, 0);
  DtAssistantSignalRouter router;
  auto prefs = std::make_unique<DtAssistantPreferencesInfoMgr>(nullptr, nullptr, router,
                                                               QORRti::DtFilename(dir.path().c_str()));
  auto store = std::make_shared<DtAssistantRidConfigInfoMgr>(nullptr, nullptr, router,
                                                             QORRti::DtFilename(dir.path().c_str()));
  store->saveConfiguration("mine", DtRIDParameters());
  auto view = std::make_unique<DtAssistantPreferencesViewMgr>(nullptr, nullptr, router);
  auto rid = std::make_unique<DtRidConfigViewMgr>(nullptr, nullptr, router, store);
  view->addConfigWidgetMgr(rid.get());
  RidChoiceReceiver receiver;
  router.registerSlot(103, &receiver, SLOT(refreshConfigurationList()));
  router.registerSlot(127, &receiver, SLOT(processRtiSettingsNameSelected(const QORRti::DtString&, bool)));
  router.connectSignals();
  prefs->initialize();
  store->initialize();
  view->initialize();
  rid->initialize();

  view->showConfigDialog(DtRtiSettingsPage);
  DtRidManagementWidget* page = rid->page();
  EXPECT_TRUE(page->isVisible()) << "the page is one of the preferences dialog's";
  QTreeWidget* list = page->ridFileList();
  list->setCurrentItem(page->userRoot()->child(0));
  page->findChild<QPushButton*>("refreshButton")->click();
  EXPECT_EQ(receiver.refreshes, 1);
  EXPECT_EQ(list->currentItem()->text(0), "mine") << "a refresh keeps the current set";
  list->setCurrentItem(page->preconfiguredRoot()->child(1));
  QTest::mouseClick(view->configDialog()->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(receiver.chosen, "Standard");
  EXPECT_TRUE(receiver.preconfigured);
  view->configDialog()->hide();
}

#include "ridPreferencesTest.moc"
