// The preferences window: pages gathered with their ids, OK and Apply blocked (with the reason as tool tip) while a
// page refuses, page changes refused meanwhile, the list sized on the first show only, Apply and OK.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "assistantConfigDialog.h"

namespace {

// Builds a preferences window and checks it from outside: a test changes a page's state or the
// current row, then reads the buttons, the page stack and the list. All tests but the last start
// from this struct, which adds seven pages and completes the setup before the test acts. An index
// into pages is also the page's row in the list and in the stack, so pages[4] is row 4, "Assistant
// Options". Page ids follow a different order, which is why tests name pages by id where lookup
// matters and by index where position matters.
struct Dialog {
  DtAssistantConfigDialog dialog;
  std::vector<DtAssistantConfigWidget*> pages;
  Dialog() {
    // The order the application adds them, with their ids.
    std::vector<std::pair<char const*, DtPreferencesPage>> titles = {
        {"RTI Settings", DtRtiSettingsPage},
        {"Connections", DtConnectionsPage},
        {"Remote Assistants", DtRemoteAssistantsPage},
        {"Latency Testing", DtLatencyTestingPage},
        {"Assistant Options", DtAssistantOptionsPage},
        {"Federations View", DtFederationsViewPage},
        {"Notifications & Logs", DtNotificationsAndLogsPage}};
    for (auto const& [title, id] : titles) {
      // The page gets no parent here, and this struct deletes none of them. The pointers in pages
      // are for reaching a page later, not for owning it.
      auto* page = new DtAssistantConfigWidget;
      page->setObjectName(title);
      new QLabel(title, page);
      dialog.addConfigWidget(page, QIcon(), title, id);
      pages.push_back(page);
    }
    // Runs once, after the last page is in, so that the setup sees the full list.
    dialog.completeDialogSetup();
  }
  QPushButton* ok() { return dialog.buttonBox()->button(QDialogButtonBox::Ok); }
  QPushButton* apply() { return dialog.buttonBox()->button(QDialogButtonBox::Apply); }
};

TEST(ConfigDialog, PagesAreFoundByTheirIds) {
  Dialog d;
  EXPECT_EQ(d.dialog.windowTitle(), "RTI Preferences");
  // "Connections" was added second, at index 1, so the opening page is picked by id and not by
  // row.
  EXPECT_EQ(d.dialog.pageStack()->currentWidget()->objectName(), "Connections") << "the window opens on page 0";
  d.dialog.setPage(DtRtiSettingsPage);
  EXPECT_EQ(d.dialog.pageStack()->currentWidget()->objectName(), "RTI Settings") << "5 names the first page of 5";
  d.dialog.setPage(DtNotificationsAndLogsPage);
  EXPECT_EQ(d.dialog.pageStack()->currentWidget()->objectName(), "Notifications & Logs");
  // The lookup falls back to the first page added, pages[0], instead of returning null.
  EXPECT_EQ(d.dialog.configWidget(static_cast<DtPreferencesPage>(7)), d.pages[0]) << "an unknown id: the first page";
  EXPECT_EQ(d.dialog.configWidget(DtAssistantOptionsPage), d.pages[4]);
  d.dialog.setPage(static_cast<DtPreferencesPage>(1));
  // The previous setPage left the list on row 6, so row 0 shows that the call moved the list along
  // with the stack.
  EXPECT_EQ(d.dialog.pageList()->currentRow(), 0);
}

TEST(ConfigDialog, TheFirstRefusingPageGivesTheReason) {
  Dialog d;
  EXPECT_TRUE(d.ok()->isEnabled());
  EXPECT_TRUE(d.apply()->isEnabled());
  EXPECT_TRUE(d.ok()->toolTip().isEmpty());
  d.pages[3]->setAcceptEnabled(false, "R");
  EXPECT_FALSE(d.ok()->isEnabled());
  EXPECT_FALSE(d.apply()->isEnabled());
  EXPECT_EQ(d.ok()->toolTip(), "R");
  // Page 1 refuses later than page 3 but was added earlier, and the order of adding decides. Its
  // empty reason is replaced by the general text, not skipped in favour of page 3's "R".
  d.pages[1]->setAcceptEnabled(false, "");
  EXPECT_EQ(d.ok()->toolTip(), "Configuration is invalid") << "the second page comes first";
  EXPECT_EQ(d.apply()->toolTip(), "Configuration is invalid");
  d.pages[1]->setAcceptEnabled(true);
  // Page 3 never stopped refusing, so its reason must come back as soon as page 1 accepts again.
  EXPECT_EQ(d.apply()->toolTip(), "R");
  d.pages[3]->setAcceptEnabled(true);
  EXPECT_TRUE(d.ok()->isEnabled());
  EXPECT_TRUE(d.ok()->toolTip().isEmpty());
}

TEST(ConfigDialog, ChangingPagesIsRefusedWhileAPageRefuses) {
  Dialog d;
  d.dialog.show();
  d.dialog.setPage(DtAssistantOptionsPage);
  d.pages[4]->setAcceptEnabled(false, "Port out of range");
  QString warning;
  // The warning box is modal: read it and close it when it comes.
  QTimer closer;
  // The slot runs in whichever event loop is active, including the box's own. It therefore still
  // fires if changing the row does not return until the box is closed.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      warning = box->windowTitle() + "|" + box->text();
      box->accept();
    }
  });
  // Started before the row changes, because a blocking box would keep any later line from running.
  // The timer repeats, so it also closes the second box further down.
  closer.start(10);
  d.dialog.pageList()->setCurrentRow(1);
  // Waits at most 200 times 10 ms, about 2 seconds, for a box that opens late, and stops as soon
  // as the text is read.
  for (int i = 0; i < 200 && warning.isEmpty(); ++i) QTest::qWait(10);
  EXPECT_EQ(warning, "Invalid Selection|This page contains an invalid selection.\nPort out of range.\n");
  EXPECT_EQ(d.dialog.pageStack()->currentIndex(), 4) << "the refusing page stays shown";
  EXPECT_EQ(d.dialog.pageList()->currentRow(), 4);
  // A click on another page: the refusing page's item stays the one current and the only one selected.
  warning.clear();
  QListWidget* list = d.dialog.pageList();
  // Item views take mouse events on their viewport, and visualItemRect gives viewport coordinates,
  // so the click must go there and not to the list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
  for (int i = 0; i < 200 && warning.isEmpty(); ++i) QTest::qWait(10);
  EXPECT_FALSE(warning.isEmpty());
  EXPECT_EQ(d.dialog.pageStack()->currentIndex(), 4);
  EXPECT_EQ(list->currentRow(), 4);
  // Stops the test on a wrong count, since front() on an empty list is undefined.
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->row(list->selectedItems().front()), 4);
  d.pages[4]->setAcceptEnabled(true);
  d.dialog.pageList()->setCurrentRow(1);
  EXPECT_EQ(d.dialog.pageStack()->currentIndex(), 1);
}

TEST(ConfigDialog, ListIsSizedOnTheFirstShowOnlyAndApplyKeepsTheWindowOpen) {
  Dialog d;
  d.dialog.show();
  QTest::qWait(10);
  int width = d.dialog.pageList()->width();
  EXPECT_EQ(d.dialog.pageList()->minimumWidth(), d.dialog.pageList()->maximumWidth()) << "fixed";
  d.dialog.hide();
  auto* late = new DtAssistantConfigWidget;
  // The long title makes the check count: a list sized again on the second show would grow wider
  // than the width saved above.
  d.dialog.addConfigWidget(late, QIcon(), "A much longer page title than the others", DtNoPreferencesPage);
  d.dialog.show();
  QTest::qWait(10);
  EXPECT_EQ(d.dialog.pageList()->width(), width);

  QSignalSpy applied(&d.dialog, SIGNAL(applied()));
  QSignalSpy accepted(&d.dialog, SIGNAL(accepted()));
  QTest::mouseClick(d.apply(), Qt::LeftButton);
  EXPECT_EQ(applied.count(), 1);
  EXPECT_TRUE(d.dialog.isVisible());
  QTest::mouseClick(d.ok(), Qt::LeftButton);
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_FALSE(d.dialog.isVisible());
}

// The page list as the application fills it, icons included: every title shows whole under its icon, the long ones
// after a short first one included.
TEST(ConfigDialog, EveryPageTitleShowsWhole) {
  QPixmap picture(32, 32);
  picture.fill(Qt::darkCyan);
  QIcon const icon(picture);
  DtAssistantConfigDialog dialog;
  std::vector<std::pair<char const*, DtPreferencesPage>> const titles = {
      {"Connections", DtConnectionsPage},
      {"Remote Assistants", DtRemoteAssistantsPage},
      {"RTI Settings", DtRtiSettingsPage},
      {"Assistant Options", DtAssistantOptionsPage},
      {"Notifications & Logging", DtNotificationsAndLogsPage},
      {"Latency Testing", DtLatencyTestingPage}};
  for (auto const& [title, id] : titles) {
    auto* page = new DtAssistantConfigWidget;
    new QLabel(title, page);
    dialog.addConfigWidget(page, icon, title, id);
  }
  dialog.completeDialogSetup();
  dialog.show();
  // Item rectangles are read after the window is on screen, when the layout has settled.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QListWidget* list = dialog.pageList();
  QFontMetrics const metrics(list->font());
  for (int row = 0; row < list->count(); ++row) {
    QString const title = list->item(row)->text();
    QRect const shown = list->visualItemRect(list->item(row));
    EXPECT_GE(shown.width(), metrics.horizontalAdvance(title)) << title.toStdString() << " is cut";
    // QRect::right() is left + width - 1, so an item that starts at 0 and fills a viewport 120
    // pixels wide ends at 119.
    EXPECT_LE(shown.right(), list->viewport()->width()) << title.toStdString() << " lies outside the list";
  }
}

}  // namespace
