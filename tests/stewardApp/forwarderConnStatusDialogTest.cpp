// The forwarder's waiting dialog: its rows made once and refreshed in place by name, their status colours, and
// the two answers, each asked before it is given.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <vector>

#include "forwarderConnStatusDialog.h"

namespace {

using Forwarders = DtAssistantAwaitingForwardersMsg::Forwarders;

class Answered : public DtForwarderConnStatusDialog {
 public:
  Answered() : DtForwarderConnStatusDialog(7) {}
  bool answer = false;
  std::vector<QString> asked;

 protected:
  bool confirm(QString const& title, QString const&) override {
    asked.push_back(title);
    return answer;
  }
};

Forwarders forwarders(bool firstConnected) {
  Forwarders f;
  f[{QORRti::DtInetAddr("10.0.0.1"), 5000}] = {"alpha", firstConnected};
  f[{QORRti::DtInetAddr("10.0.0.2"), 5001}] = {"beta", false};
  return f;
}

TEST(ForwarderConnStatusDialog, RowsAreMadeOnceAndRefreshedByName) {
  Answered dialog;
  EXPECT_EQ(dialog.windowTitle(), "Waiting for Hubrelay Connections...");
  EXPECT_EQ(dialog.compId(), 7);
  QTreeWidget* tree = dialog.form().treeWidget;
  EXPECT_EQ(tree->headerItem()->text(3), "Connection Status");
  dialog.updateForwarderList(forwarders(false));
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(1), "10.0.0.1");
  EXPECT_EQ(tree->topLevelItem(0)->text(2), "5000");
  EXPECT_EQ(tree->topLevelItem(0)->text(3), "Waiting for connection...");
  EXPECT_EQ(tree->topLevelItem(0)->foreground(3).color(), QColor(Qt::red));

  // The second report updates the rows in place; a forwarder the first did not name gets no row.
  Forwarders later = forwarders(true);
  later[{QORRti::DtInetAddr("10.0.0.3"), 5002}] = {"gamma", true};
  dialog.updateForwarderList(later);
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(3), "Connected!");
  EXPECT_EQ(tree->topLevelItem(0)->foreground(3).color(), QColor(Qt::green));
  EXPECT_EQ(tree->topLevelItem(1)->text(3), "Waiting for connection...");
}

TEST(ForwarderConnStatusDialog, AnswersAreAskedFirstAndNoLeavesItOpen) {
  Answered dialog;
  dialog.show();
  QSignalSpy accepted(&dialog, &QDialog::accepted);
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  QDialogButtonBox* buttons = dialog.form().buttonBox;
  EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "Do Not Wait");
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Shut Down");
  buttons->button(QDialogButtonBox::Ok)->click();
  buttons->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(accepted.count() + rejected.count(), 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.asked, (std::vector<QString>{"Proceed without waiting?", "Shut down Hubrelay?"}));
  dialog.answer = true;
  buttons->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(accepted.count(), 1);
  dialog.show();
  buttons->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(rejected.count(), 1);
}

}  // namespace
