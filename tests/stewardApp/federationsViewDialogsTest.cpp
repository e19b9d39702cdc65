// The Federations View's two connection dialogs: the forwarder connection choice with its attribute table, and the
// foreign assistant list with its connect, disconnect and remove selections and the signals they send.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

#include "addForwarderConnectionDialog.h"
#include "assistantMgr.h"
#include "connectionFixture.h"
#include "federationsViewDialog.h"
#include "foreignAssistantConnectionsDialog.h"
#include "modalDriver.h"
#include "screenshot.h"
#include "tempDir.h"

using namespace QorTest;

namespace {

constexpr Qt::WindowFlags theViewFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

DtRtiConnectionInfo forwarderConnection(char const* host, char const* address, int tcpPort, char const* publicAddress) {
  DtRtiConnectionInfo c(DtHostNameAddress(QORRti::DtString(host), addr(address), true), addr(publicAddress), tcpPort,
                        addr("229.7.7.7"), tcpPort + 1, addr(address), true, 5000);
  c.setPublicAddress(addr(publicAddress));
  return c;
}

// The forwarder dialog's parent is a real Federations View.
struct FederationsViewHost {
  // Must stay above view: members are built in declaration order and destroyed in reverse, so the
  // directory exists before the view is given its path and outlasts it.
  QorTest::TempDir home{"forwarder-dialog"};
  DtFederationsViewDialog view{QORRti::DtFilename(home.path().c_str())};
};

// Relies on the dialog holding a tree view whose model is a QStandardItemModel. With another model
// the cast gives null, and the callers use the result unchecked.
QStandardItemModel* attributes(DtAddForwarderConnDialog& dialog) {
  return qobject_cast<QStandardItemModel*>(dialog.findChild<QTreeView*>()->model());
}

// Flattens the top-level rows to "label=value" strings in row order, so one comparison covers
// content and order. Child rows are left out, and a row without value text ends in "=".
QStringList labels(QStandardItemModel* model) {
  QStringList out;
  for (int row = 0; row < model->rowCount(); ++row)
    out << model->item(row, 0)->text() + "=" + model->item(row, 1)->text();
  return out;
}

TEST(AddForwarderConnDialog, FirstConnectionReplacesThePlaceholderAndFillsTheTable) {
  FederationsViewHost host;
  // Declared after host, so it is destroyed first and has left its parent by the time the view
  // goes. The other order would let the view delete a dialog that lives on the stack.
  DtAddForwarderConnDialog dialog(&host.view, theViewFlags);
  auto* names = dialog.findChild<QComboBox*>("connNameComboBox");
  EXPECT_EQ(names->count(), 1);
  EXPECT_EQ(names->itemText(0), "No known connections available");
  // The placeholder occupies combo box index 0 but is no connection, so the selection is -1 and
  // not the combo box's own index.
  EXPECT_EQ(dialog.selectedConnection(), -1);
  dialog.clearConnections();
  dialog.addConnection("Alpha", forwarderConnection("alpha", "10.1.1.5", 4001, "0.0.0.0"));
  EXPECT_EQ(dialog.selectedConnection(), 0);
  EXPECT_EQ(names->currentText(), "Alpha");
  // There is no public address row here because the public address is 0.0.0.0.
  EXPECT_EQ(labels(attributes(dialog)),
            QStringList({"Host Name=alpha", "TCP Address=10.1.1.5", "TCP Port=4001", "UDP Address=229.7.7.7",
                         "UDP Port=4002", "UDP Interface=10.1.1.5", "Forwarder Port=5000"}));
  dialog.addConnection("Beta", forwarderConnection("beta", "10.2.2.2", 4011, "192.0.2.7"));
  EXPECT_EQ(names->currentText(), "Alpha") << "later connections are only appended";
  EXPECT_EQ(attributes(dialog)->rowCount(), 7);
  names->setCurrentIndex(1);
  QStringList beta = labels(attributes(dialog));
  // An assertion and not an expectation, since the next line indexes the list. The eight rows are
  // the seven of Alpha plus the public address, which comes in at index 1, ahead of the TCP
  // address.
  ASSERT_EQ(beta.size(), 8);
  EXPECT_EQ(beta[1], "Public TCP Address=192.0.2.7");
}

TEST(AddForwarderConnDialog, OkReportsTheCurrentNameAndCancelForgetsTheChoice) {
  FederationsViewHost host;
  DtAddForwarderConnDialog dialog(&host.view, theViewFlags);
  QSignalSpy selected(&dialog, SIGNAL(connectionSelected(QString)));
  // Starts as false so that a signal that never comes fails the check too.
  bool hiddenFirst = false;
  // The spy keeps only the arguments, so the dialog's visibility has to be sampled while the
  // signal is being delivered.
  QObject::connect(&dialog, &DtAddForwarderConnDialog::connectionSelected,
                   [&](QString const&) { hiddenFirst = !dialog.isVisible(); });
  dialog.clearConnections();
  dialog.addConnection("Alpha", forwarderConnection("alpha", "10.1.1.5", 4001, "0.0.0.0"));
  dialog.addConnection("Beta", forwarderConnection("beta", "10.2.2.2", 4011, "0.0.0.0"));
  dialog.findChild<QComboBox*>("connNameComboBox")->setCurrentIndex(1);
  dialog.show();
  dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected[0][0].toString(), "Beta");
  EXPECT_TRUE(hiddenFirst) << "the dialog closes before it reports";
  EXPECT_EQ(dialog.selectedConnection(), 1);
  dialog.show();
  dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
  // Beta was index 1 after OK; Cancel resets that to -1, so a caller cannot take the earlier
  // choice for a current one.
  EXPECT_EQ(dialog.selectedConnection(), -1);
  dialog.clearConnections();
  dialog.show();
  dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  // OK still sends the signal when no connection is known, and it carries the placeholder text. A
  // receiver must therefore expect a name that matches no connection.
  EXPECT_EQ(selected.last()[0].toString(), "No known connections available");
  EXPECT_EQ(attributes(dialog)->rowCount(), 0);
}

TEST(AddForwarderConnDialog, RowsAreAddedAndRemovedByLabel) {
  FederationsViewHost host;
  DtAddForwarderConnDialog dialog(&host.view, theViewFlags);
  // A sub item needs a row to hang under; with an empty table the call adds nothing.
  dialog.addSubItem("nowhere to go", Qt::red);
  EXPECT_EQ(attributes(dialog)->rowCount(), 0);
  dialog.addItem("Route", "a", Qt::blue);
  // Goes under the row added last, which at this point is the first Route. That is why row 0 is
  // found with one child below.
  dialog.addSubItem("hop 1", Qt::blue);
  dialog.addItem("Route", "b", Qt::blue);
  // This overload puts a widget in the value column, so the item there has no text and the row
  // reads "Other=".
  dialog.addItem("Other", new QLineEdit());
  EXPECT_EQ(attributes(dialog)->item(0, 0)->rowCount(), 1);
  EXPECT_EQ(attributes(dialog)->item(0, 0)->foreground().color(), QColor(Qt::blue));
  dialog.removeItem("route");
  EXPECT_EQ(attributes(dialog)->rowCount(), 3) << "labels are compared with their letter case";
  // Removes both rows with this label, not just the first: three rows become one.
  dialog.removeItem("Route");
  EXPECT_EQ(labels(attributes(dialog)), QStringList({"Other="}));
}

class ForeignAssistantsTest : public ::testing::Test {
 protected:
  QListWidget* list() { return dialog.list(); }
  QPushButton* button(char const* name) { return dialog.findChild<QPushButton*>(name); }
  // Queues the answer before the click, because the click is what opens the name prompt. The name
  // is captured by value, and the assertion inside leaves only the lambda, not the calling test.
  // Callers check signal counts right after this returns.
  void typeHost(QString const& name, ModalDriver& driver) {
    driver.then([name](QWidget* input) {
      auto* box = qobject_cast<QInputDialog*>(input);
      ASSERT_TRUE(box);
      box->setTextValue(name);
      box->accept();
    });
    button("addButton")->click();
  }
  QorTest::TempDir home{"foreign-dialog"};
  DtFederationsViewDialog view{QORRti::DtFilename(home.path().c_str())};
  // Comes after view, its parent, so that it is destroyed before it and is not deleted a second
  // time as the view's child.
  DtForeignAssistantConnectionsDialog dialog{&view, theViewFlags};
};

TEST_F(ForeignAssistantsTest, EntryTextsAndTheirParts) {
  EXPECT_EQ(dialog.makeAssistantText("a", "b", "c"), "a, b, c");
  EXPECT_EQ(dialog.makeAssistantText("a", "b", ""), "a, b");
  // An empty part is dropped together with its separator, so the text no longer tells which part
  // was missing. Reading "a, c" back below gives c as the second part, not the third.
  EXPECT_EQ(dialog.makeAssistantText("a", "", "c"), "a, c");
  QString one, two, three;
  dialog.getComponents("a, c", one, two, three);
  EXPECT_EQ(one, "a");
  EXPECT_EQ(two, "c");
  EXPECT_TRUE(three.isEmpty());
  // A name typed with a comma is cut there; the next part loses its first character as a blank would.
  dialog.getComponents("host,x, 10.1.1.1", one, two, three);
  EXPECT_EQ(one, "host");
  // The middle part is just "x", and losing its first character leaves nothing.
  EXPECT_EQ(two, "");
  EXPECT_EQ(three, "10.1.1.1");
}

TEST_F(ForeignAssistantsTest, AddingAHostChecksItAndSkipsListedOnes) {
  QSignalSpy added(&dialog, SIGNAL(connectionAdded(QString, QString, QString)));
  dialog.show();
  ModalDriver driver;
  typeHost("localhost", driver);
  ASSERT_EQ(added.count(), 1);
  EXPECT_EQ(added[0][0].toString(), "localhost");
  // The second argument is the address found for the typed name, and both go into the entry text.
  EXPECT_EQ(added[0][1].toString(), "127.0.0.1");
  EXPECT_EQ(list()->item(0)->text(), "localhost, 127.0.0.1");
  EXPECT_EQ(list()->item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(button("connectButton")->isEnabled());
  EXPECT_TRUE(button("removeButton")->isEnabled());
  // A name differing only in letter case counts as listed.
  typeHost("LOCALHOST", driver);
  EXPECT_EQ(added.count(), 1) << "listed already";
  // The entry begins with "localhost,", which does not contain "local,", so a mere prefix of a
  // listed name is still accepted.
  typeHost("local", driver);
  EXPECT_EQ(added.count(), 2) << "the test includes the comma";
  typeHost("", driver);
  EXPECT_EQ(added.count(), 2);
}

// The first checked entry decides the kind of selection: entries of the other state are disabled
// until nothing is checked any more.
TEST_F(ForeignAssistantsTest, SelectionsNeverMixConnectedAndDisconnected) {
  dialog.addAssistantConnection("u1", "10.1.1.1", "10.0.0.1", false);
  dialog.addAssistantConnection("u2", "10.2.2.2", "10.0.0.1", false);
  dialog.addAssistantConnection("u3", "10.3.3.3", "10.0.0.1", true);
  QSignalSpy make(&dialog, SIGNAL(makeConnection(QString, QString, QString)));
  QSignalSpy brk(&dialog, SIGNAL(breakConnection(QString, QString, QString)));
  QSignalSpy removed(&dialog, SIGNAL(connectionRemoved(QString, QString, QString)));
  // Row 2 is u3, the connected one. It can be disconnected but not removed while it is connected.
  list()->item(2)->setCheckState(Qt::Checked);
  EXPECT_TRUE(button("disconnectButton")->isEnabled());
  EXPECT_FALSE(button("removeButton")->isEnabled());
  EXPECT_FALSE(list()->item(0)->flags() & Qt::ItemIsEnabled) << "disconnected entries cannot join";
  button("disconnectButton")->click();
  ASSERT_EQ(brk.count(), 1);
  EXPECT_EQ(brk[0][0].toString(), "u3");
  EXPECT_TRUE(list()->item(0)->flags() & Qt::ItemIsEnabled) << "back to no selection";
  EXPECT_TRUE(dialog.isConnectedEntry(list()->item(2))) << "icons change only on a rebuild";
  list()->item(0)->setCheckState(Qt::Checked);
  list()->item(1)->setCheckState(Qt::Checked);
  EXPECT_FALSE(list()->item(2)->flags() & Qt::ItemIsEnabled);
  button("connectButton")->click();
  ASSERT_EQ(make.count(), 2);
  // The selection is worked through from the bottom of the list up, so row 1 is reported before
  // row 0.
  EXPECT_EQ(make[0][0].toString(), "u2") << "the lower entry first";
  EXPECT_EQ(make[1][0].toString(), "u1");
  EXPECT_EQ(make[0][2].toString(), "10.0.0.1");
  EXPECT_EQ(list()->item(0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(button("connectButton")->isEnabled());
  // Sending makeConnection did not mark u2 as connected, so it can still be checked and removed.
  list()->item(1)->setCheckState(Qt::Checked);
  button("removeButton")->click();
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][0].toString(), "u2");
  EXPECT_EQ(list()->count(), 2);
  // Removal must also end the selection, or the remaining entries would stay locked, u3 among
  // them.
  for (int i = 0; i < list()->count(); ++i) {
    EXPECT_TRUE(list()->item(i)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(list()->item(i)->checkState(), Qt::Unchecked);
  }
}

TEST_F(ForeignAssistantsTest, ConnectedAssistantsAreFoundByAddressAndComma) {
  dialog.addAssistantConnection("hostA", "10.1.1.1", "", false);
  dialog.addAssistantConnection("u9", "10.9.9.9", "10.0.0.1", false);
  DtAssistantInfo nine(uuidOf(9), 9, QORRti::DtString("nine"), addr("10.9.9.9"), addr("10.9.9.9"), {}, addr("10.0.0.1"),
                       true);
  dialog.assistantConnected(nine);
  EXPECT_EQ(list()->count(), 2);
  EXPECT_TRUE(dialog.isConnectedEntry(list()->item(1)));
  EXPECT_TRUE(list()->item(1)->text().startsWith(QString::fromLatin1(DtUuidToUuidString(nine.uuid()).c_str())));
  DtAssistantInfo one(uuidOf(1), 1, QORRti::DtString("hostA"), addr("10.1.1.1"), addr("10.1.1.1"), {}, addr("10.0.0.1"),
                      true);
  dialog.assistantConnected(one);
  EXPECT_EQ(list()->count(), 3) << "a two-part entry has no comma after its address";
  EXPECT_FALSE(dialog.isConnectedEntry(list()->item(0)));
  // The row is still found after its text was rewritten, and it stays in the list as disconnected.
  dialog.assistantDisconnected(nine);
  EXPECT_FALSE(dialog.isConnectedEntry(list()->item(1)));
}

TEST(ForeignAssistantsOfTheView, EveryHostAddedByHandIsKeptAndListedByItsAddress) {
  QorTest::TempDir home("foreign-view");
  DtFederationsViewDialog window(QORRti::DtFilename(home.path().c_str()));
  // The window's own dialog is used, not one built by the test, because its signals have to end up
  // in the window's records.
  DtForeignAssistantConnectionsDialog* dialog = window.foreignDialog();
  ASSERT_TRUE(dialog);
  ModalDriver driver;
  for (char const* host : {"10.1.1.1", "10.1.1.2", "10.1.1.3"}) {
    driver.then([host](QWidget* input) {
      auto* box = qobject_cast<QInputDialog*>(input);
      ASSERT_TRUE(box);
      box->setTextValue(host);
      box->accept();
    });
    dialog->findChild<QPushButton*>("addButton")->click();
  }
  EXPECT_EQ(window.assistants().size(), 3u) << "each host keeps a record of its own";
  // The same host again is one record.
  window.processForeignConnectionAdded("10.1.1.2", "10.1.1.2", "");
  EXPECT_EQ(window.assistants().size(), 3u);
  // Shown again, the list is rebuilt from the records: each by its address.
  window.showForiegnAssistantConnectionsDialog();
  QStringList shown;
  for (int i = 0; i < dialog->list()->count(); ++i) shown << dialog->list()->item(i)->text();
  // Sorted so that the comparison does not depend on the order in which the records are listed.
  shown.sort();
  // Only a host was typed, so the third part shows as 0.0.0.0. It is not empty and is therefore
  // not dropped from the text.
  EXPECT_EQ(shown,
            QStringList({"10.1.1.1, 10.1.1.1, 0.0.0.0", "10.1.1.2, 10.1.1.2, 0.0.0.0", "10.1.1.3, 10.1.1.3, 0.0.0.0"}));
  // Removing one host drops only its record.
  window.processForeignConnectionRemoved("10.1.1.2", "10.1.1.2", "");
  EXPECT_EQ(window.assistants().size(), 2u);
  // The count alone would also fit if the wrong record had been dropped.
  for (auto const& record : window.assistants()) EXPECT_NE(record.hostName(), QORRti::DtString("10.1.1.2"));
  dialog->hide();
}

TEST_F(ForeignAssistantsTest, Pictures) {
  // One entry of each state, so that both icons are in the picture.
  dialog.addAssistantConnection("hostA", "10.1.1.1", "", false);
  dialog.addAssistantConnection("hostB", "10.2.2.2", "10.0.0.1", true);
  // A fixed size, since the result is compared with a stored picture.
  dialog.resize(460, 260);
  dialog.show();
  ScreenshotResult shot = compareWithReference(dialog, "foreignAssistantConnectionsDialog");
  EXPECT_TRUE(shot.same) << shot.why;
  FederationsViewHost host;
  DtAddForwarderConnDialog forwarders(&host.view, theViewFlags);
  forwarders.clearConnections();
  // The public address is set here so that the picture includes its extra row.
  forwarders.addConnection("Alpha", forwarderConnection("alpha", "10.1.1.5", 4001, "192.0.2.7"));
  forwarders.resize(420, 340);
  forwarders.show();
  shot = compareWithReference(forwarders, "addForwarderConnectionDialog");
  EXPECT_TRUE(shot.same) << shot.why;
}

}  // namespace
