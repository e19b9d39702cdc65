// The notification pop-up: lines collect while it is up, the display time starts over with each one, the fade ends
// in a hidden, empty window of its first size, the buttons report, and its place follows the tray icon's quarter.

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "assistantNotifyDialog.h"

namespace {

TEST(NotifyDialog, LinesCollectAndTheFadeEndsHiddenAndEmpty) {
  DtAssistantNotifyDialog dialog(nullptr, nullptr);
  QSize first = dialog.size();
  EXPECT_EQ(first, QSize(348, 55));
  QSignalSpy faded(&dialog, SIGNAL(faded()));
  dialog.showNotification("dorazad: federation created", Qt::black);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.displayTimer()->interval(), 5000);
  // Half way through the fade a new line makes it opaque again and keeps the earlier one.
  for (int i = 0; i < 5; ++i) dialog.fadeDialog();
  EXPECT_NEAR(dialog.opacity(), 0.5, 1e-9);
  dialog.showNotification("LRC: lost its connection", Qt::red);
  EXPECT_DOUBLE_EQ(dialog.opacity(), 1.0);
  EXPECT_EQ(dialog.notificationBox()->toPlainText(), "dorazad: federation created\nLRC: lost its connection");
  EXPECT_TRUE(dialog.displayTimer()->isActive());
  EXPECT_EQ(dialog.displayTimer()->interval(), 5000) << "the display time starts over";
  for (int i = 0; i < 9; ++i) dialog.fadeDialog();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.displayTimer()->interval(), 100);
  dialog.fadeDialog();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(faded.count(), 1);
  EXPECT_TRUE(dialog.notificationBox()->toPlainText().isEmpty());
  EXPECT_EQ(dialog.size(), first);
}

TEST(NotifyDialog, ManyLinesGrowTheWindowUpToTenLinesThenScroll) {
  DtAssistantNotifyDialog dialog(nullptr, nullptr);
  for (int i = 0; i < 30; ++i) dialog.showNotification(QString("line %1").arg(i), Qt::black);
  int height = dialog.height();
  EXPECT_GT(height, 55);
  dialog.showNotification("one more", Qt::black);
  EXPECT_EQ(dialog.height(), height) << "no more growth past ten lines";
  dialog.hideDialog();
}

TEST(NotifyDialog, ButtonsReportInOrder) {
  DtAssistantNotifyDialog dialog(nullptr, nullptr);
  std::vector<std::string> order;
  QObject::connect(&dialog, &DtAssistantNotifyDialog::showHistorySelected, [&] { order.push_back("history"); });
  QObject::connect(&dialog, &DtAssistantNotifyDialog::dismissed, [&] {
    order.push_back(dialog.isVisible() ? "dismissed-visible" : "dismissed-hidden");
  });
  dialog.showNotification("x", Qt::black);
  QTest::mouseClick(dialog.historyButton(), Qt::LeftButton);
  EXPECT_EQ(order, (std::vector<std::string>{"history", "dismissed-hidden"}));
  dialog.showNotification("y", Qt::black);
  QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(order.size(), 3u);
}

TEST(NotifyDialog, PlacedInTheCornerOfTheTrayIconsQuarter) {
  // Without a tray the icon's geometry is empty (the top-left point): the top-left corner of the free area.
  QSystemTrayIcon tray;
  DtAssistantNotifyDialog dialog(nullptr, &tray);
  dialog.showNotification("x", Qt::black);
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(dialog.pos(), area.topLeft());
  dialog.hideDialog();
}

}  // namespace
