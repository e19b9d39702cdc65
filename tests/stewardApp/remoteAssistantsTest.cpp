// The remote assistants page and its manager through the signal router, and the new assistant connection dialog:
// rows for LAN assistants and WAN links, refused records and their box, the buttons by link state, conflicts
// between rows of one address and port, and the requests that leave through the router.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "assistantConnectionWidget.h"
#include "assistantSignalRouter.h"
#include "connectionFixture.h"
#include "modalDriver.h"
#include "remoteAssistantViewMgr.h"
#include "screenshot.h"

using namespace QorTest;

namespace {

// Plays the far end of the signal router for the remote assistants page. The fixture registers one
// recorder both as the receiver of the page's requests and as the sender of link and assistant
// news, then connects the router and initialises the page. A test emits news, reads rows, icons
// and buttons, works the page like a user and looks at the last recorded request. The recorder
// never answers by itself, so a link changes state only when a test emits the change. The dialog's
// own field rules are checked without router or page.
DtAssistantConnectionStruct link(char const* address, unsigned int port, DtAssistantConnectionType type,
                                 unsigned long id) {
  DtAssistantConnectionStruct record;
  record.publicAddress = addr(address);
  record.port = port;
  record.connectionType = type;
  record.connectionId = QORRti::DtU128(id);
  return record;
}

// Stands in for the link handshake at the far end of the router: it records the requests.
class LinkRequests : public QObject {
  Q_OBJECT
 public:
  // Requests in order of arrival, each with the router number it came in under; back() is the
  // latest one.
  std::vector<std::pair<int, DtAssistantConnectionStruct>> seen;
 public slots:
  // The number stored by each slot must match the one the slot is registered under in SetUp, since
  // the tests tell requests apart by it alone.
  void added(DtAssistantConnectionStruct const& r) { seen.push_back({119, r}); }
  void removed(DtAssistantConnectionStruct const& r) { seen.push_back({120, r}); }
  void connectLink(DtAssistantConnectionStruct const& r) { seen.push_back({121, r}); }
  void disconnectLink(DtAssistantConnectionStruct const& r) { seen.push_back({122, r}); }
 signals:
  // Signals are public members in Qt, so the tests can emit these from outside to report what the
  // far end did.
  void linkAdded(DtAssistantConnectionStruct const&);
  void linkRemoved(DtAssistantConnectionStruct const&);
  void linkChanged(DtAssistantConnectionStruct const&, DtAssistantConnectionState);
  void found(DtAssistantInfo const&);
  void lost(DtAssistantInfo const&);
};

class RemoteAssistantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("RTI_ASSISTANT_PORT");
    mgr = std::make_unique<DtRemoteAssistantViewMgr>(nullptr, nullptr, router, nullptr);
    // The SLOT and SIGNAL texts are matched at run time, with const references written as plain
    // types. A wrong signature still compiles and only leaves the connection out.
    router.registerSlot(119, &far, SLOT(added(DtAssistantConnectionStruct)));
    router.registerSlot(120, &far, SLOT(removed(DtAssistantConnectionStruct)));
    router.registerSlot(121, &far, SLOT(connectLink(DtAssistantConnectionStruct)));
    router.registerSlot(122, &far, SLOT(disconnectLink(DtAssistantConnectionStruct)));
    router.registerSignal(123, &far, SIGNAL(linkAdded(DtAssistantConnectionStruct)));
    router.registerSignal(124, &far, SIGNAL(linkRemoved(DtAssistantConnectionStruct)));
    router.registerSignal(125, &far, SIGNAL(linkChanged(DtAssistantConnectionStruct, DtAssistantConnectionState)));
    router.registerSignal(79, &far, SIGNAL(found(DtAssistantInfo)));
    router.registerSignal(80, &far, SIGNAL(lost(DtAssistantInfo)));
    // The far end must be registered under all its numbers before this call, which joins the
    // signals and slots of each number.
    router.connectSignals();
    // A stored link is announced before the page's own initialisation.
    emit far.linkAdded(link("10.5.5.5", 6003, DtAssistantTcpConnection, 1));
    mgr->initialize();
    // Plain pointers into the manager's page; the manager keeps ownership until showPage takes the
    // page away from it.
    page = mgr->pageWidget;
    tree = page->assistantList;
  }
  QTreeWidgetItem* wanRow(QString const& text) {
    for (int i = 0; i < page->wanConnectionsItem->childCount(); ++i)
      if (page->wanConnectionsItem->child(i)->text(0) == text) return page->wanConnectionsItem->child(i);
    return nullptr;
  }
  void addThroughDialog(QString const& address, int protocol, QString const& port, ModalDriver& driver) {
    // The step is queued before the click, because the click opens a modal dialog and returns only
    // once that is closed. The strings are captured by value, so the step does not depend on the
    // caller's arguments.
    driver.then([=](QWidget* dialog) {
      dialog->findChild<QLineEdit*>("ipAddressLineEdit")->setText(address);
      dialog->findChild<QComboBox*>("protocolComboBox")->setCurrentIndex(protocol);
      dialog->findChild<QLineEdit*>("portLineEdit")->setText(port);
      dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    page->findChild<QPushButton*>("addButton")->click();
  }

  // Members are destroyed from the last to the first, so the manager goes before the recorder and
  // the router it was given.
  DtAssistantSignalRouter router;
  LinkRequests far;
  std::unique_ptr<DtRemoteAssistantViewMgr> mgr;
  DtRemoteAssistantWidget* page = nullptr;
  QTreeWidget* tree = nullptr;
  // The page as a window of its own for the tests that show it (its manager is a never-shown widget); gone first.
  std::unique_ptr<QWidget> detached;
  void showPage(int width, int height) {
    // The page is cut loose from its parent before detached takes it, or both would delete it.
    // Call this once per test: resetting detached to the pointer it already holds would delete the
    // page.
    page->setParent(nullptr);
    detached.reset(page);
    page->resize(width, height);
    page->show();
  }
};

TEST_F(RemoteAssistantsTest, StoredLinksAppearDisconnectedAndLanAssistantsConnected) {
  QTreeWidgetItem* row = wanRow("10.5.5.5:6003 TCP");
  ASSERT_TRUE(row);
  // The status is 2 for a disconnected row and 1 for a connected one.
  EXPECT_EQ(page->connectionStatus(row), 2u);
  emit far.found(remoteAssistant("beta", "10.2.2.2"));
  ASSERT_EQ(page->lanConnectionsItem->childCount(), 1);
  QTreeWidgetItem* lan = page->lanConnectionsItem->child(0);
  EXPECT_EQ(lan->text(0), "beta 10.2.2.2");
  EXPECT_EQ(page->connectionStatus(lan), 1u);
  DtAssistantInfo foreign = remoteAssistant("gamma", "10.3.3.3", 3);
  foreign.setIsForeign(true);
  emit far.found(foreign);
  EXPECT_EQ(page->lanConnectionsItem->childCount(), 1) << "foreign assistants are not LAN rows";
  // This is a second object built from the same name and address, so the row must be found by what
  // the info holds and not by object identity.
  emit far.lost(remoteAssistant("beta", "10.2.2.2"));
  EXPECT_EQ(page->lanConnectionsItem->childCount(), 0);
}

TEST_F(RemoteAssistantsTest, NewLinksAreCheckedBeforeTheyLeave) {
  emit far.found(remoteAssistant("beta", "10.2.2.2"));
  struct Case {
    char const* address;
    int protocol;
    char const* port;
    bool sent;
    char const* reason;
  } cases[] = {
      {"0.0.0.0", 0, "6003", false, "Cannot use broadcast, multicast or 0.0.0.0 for address."},
      {"229.1.1.1", 0, "6003", false, "Cannot use broadcast, multicast or 0.0.0.0 for address."},
      {"229.1.1.1", 1, "6003", true, nullptr},
      {"10.5.5.5", 1, "6003", false, "Assistant Connection with these values already exists."},
      {"10.5.5.5", 0, "6003", true, nullptr},
      {"10.2.2.2", 0, "6003", false, "Assistant Connection with these values already exists."},
      {"10.6.6.6", 1, "", true, nullptr},
  };
  for (Case const& c : cases) {
    ModalDriver driver;
    // Accepted requests pile up over the cases, so each case compares with the count before it:
    // one more when sent, unchanged when refused.
    size_t before = far.seen.size();
    addThroughDialog(c.address, c.protocol, c.port, driver);
    if (c.sent) {
      ASSERT_EQ(far.seen.size(), before + 1) << c.address;
      EXPECT_EQ(far.seen.back().first, 119);
      EXPECT_EQ(far.seen.back().second.publicAddress, addr(c.address));
      EXPECT_TRUE(driver.messages().empty()) << c.address;
    } else {
      EXPECT_EQ(far.seen.size(), before) << c.address;
      // A refusal shows exactly one box, and the fresh driver of each case keeps earlier boxes out
      // of the count.
      ASSERT_EQ(driver.messages().size(), 1u) << c.address;
      EXPECT_EQ(driver.messages()[0].title, "Illegal Connection");
      EXPECT_EQ(driver.messages()[0].text, c.reason);
    }
  }
  // The last case was sent with an empty port, so the latest request is still its record.
  EXPECT_EQ(far.seen.back().second.port, 0u) << "an empty port field is port 0";
}

TEST_F(RemoteAssistantsTest, ButtonsFollowTheLinkStateAndRequestsLeaveThroughTheRouter) {
  // Same address, port, type and id as the link stored in SetUp, so the state changes below apply
  // to its row.
  DtAssistantConnectionStruct record = link("10.5.5.5", 6003, DtAssistantTcpConnection, 1);
  QTreeWidgetItem* row = wanRow("10.5.5.5:6003 TCP");
  auto* connect = page->findChild<QPushButton*>("connectButton");
  auto* remove = page->findChild<QPushButton*>("removeButton");
  // The group heading is an item of the tree too, but not a link, so neither button may act on it.
  tree->setCurrentItem(page->wanConnectionsItem);
  EXPECT_FALSE(connect->isEnabled());
  EXPECT_FALSE(remove->isEnabled());
  tree->setCurrentItem(row);
  EXPECT_TRUE(connect->isEnabled());
  EXPECT_TRUE(remove->isEnabled());
  // The click only sends the request; the row moves on when the far end reports the new state.
  connect->click();
  ASSERT_FALSE(far.seen.empty());
  EXPECT_EQ(far.seen.back().first, 121);
  emit far.linkChanged(record, DtAssistantConnectionConnecting);
  EXPECT_TRUE(remove->isEnabled()) << "a connecting link may still be removed with the button";
  // The menu's actions are brought up to date when it is about to show, so the signal is emitted
  // by hand instead of opening the menu.
  emit page->contextMenu->aboutToShow();
  EXPECT_FALSE(page->removeAction->isEnabled()) << "but not from the menu";
  EXPECT_EQ(page->connectAction->text(), "Disconnect");
  emit far.linkChanged(record, DtAssistantConnectionConnected);
  EXPECT_FALSE(remove->isEnabled());
  // The same button now asks for the opposite: 121 went out while the link was down, 122 goes out
  // while it is up.
  connect->click();
  EXPECT_EQ(far.seen.back().first, 122);
  emit far.linkChanged(record, DtAssistantConnectionReset);
  EXPECT_EQ(page->connectionStatus(row), 2u) << "a reset link shows as disconnected";
  EXPECT_TRUE(connect->isEnabled());
  remove->click();
  EXPECT_EQ(far.seen.back().first, 120);
  // The row is checked after the far end has confirmed the removal. It is looked up again by text,
  // since the old pointer may no longer be valid.
  emit far.linkRemoved(record);
  EXPECT_FALSE(wanRow("10.5.5.5:6003 TCP"));
}

TEST_F(RemoteAssistantsTest, RowsOfOneAddressAndPortConflictWhileOneIsUp) {
  DtAssistantConnectionStruct tcp = link("10.5.5.5", 6003, DtAssistantTcpConnection, 1);
  // Differs from the stored link in type and id only, so the two rows share address and port but
  // remain separate links.
  DtAssistantConnectionStruct udp = link("10.5.5.5", 6003, DtAssistantUdpConnection, 2);
  emit far.linkAdded(udp);
  QTreeWidgetItem* tcpRow = wanRow("10.5.5.5:6003 TCP");
  QTreeWidgetItem* udpRow = wanRow("10.5.5.5:6003 UDP");
  ASSERT_TRUE(tcpRow && udpRow);
  emit far.linkChanged(tcp, DtAssistantConnectionConnected);
  EXPECT_EQ(udpRow->foreground(0).color(), QColor(Qt::lightGray));
  // Icons have no comparison operator, so their cache keys are compared; equal keys mean the same
  // icon.
  EXPECT_EQ(udpRow->icon(1).cacheKey(), page->unavailableIcon.cacheKey());
  tree->setCurrentItem(udpRow);
  EXPECT_FALSE(page->findChild<QPushButton*>("connectButton")->isEnabled()) << "the other one is up";
  // Once the TCP link is down, the UDP row must return to black text and the disconnected status
  // without any news about the UDP link itself.
  emit far.linkChanged(tcp, DtAssistantConnectionDisconnected);
  EXPECT_EQ(udpRow->foreground(0).color(), QColor(Qt::black));
  EXPECT_EQ(page->connectionStatus(udpRow), 2u);
}

TEST_F(RemoteAssistantsTest, DoubleClickOnAGroupOnlyFolds) {
  // The page must be shown and laid out, or the item rectangles used for the clicks would be of no
  // use.
  showPage(400, 300);
  tree->setCurrentItem(page->wanConnectionsItem);
  QRect area = tree->visualItemRect(page->wanConnectionsItem);
  // Item rectangles are in viewport coordinates, so the mouse events go to the viewport and not to
  // the tree. The group starts unfolded, so the first double click folds it and the second opens
  // it again.
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, area.center());
  EXPECT_FALSE(page->wanConnectionsItem->isExpanded());
  EXPECT_TRUE(far.seen.empty());
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, area.center());
  EXPECT_TRUE(page->wanConnectionsItem->isExpanded());
  QTreeWidgetItem* row = wanRow("10.5.5.5:6003 TCP");
  // The rectangle is taken after the group is open again, because an item in a folded group has no
  // visible area.
  QRect rowArea = tree->visualItemRect(row);
  // A single click makes the row current first; the double click then asks for a connection, as
  // the connect button does for a disconnected link.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rowArea.center());
  EXPECT_EQ(tree->currentItem(), row);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rowArea.center());
  ASSERT_FALSE(far.seen.empty());
  EXPECT_EQ(far.seen.back().first, 121);
}

TEST_F(RemoteAssistantsTest, PageAndDialogPictures) {
  emit far.found(remoteAssistant("beta", "10.2.2.2"));
  // A UDP link beside the stored TCP one and a LAN assistant puts each of these kinds of row into
  // the picture.
  emit far.linkAdded(link("10.7.7.7", 6003, DtAssistantUdpConnection, 3));
  // The size is fixed because the picture is compared with a stored reference.
  showPage(420, 320);
  ScreenshotResult shot = compareWithReference(*page, "remoteAssistantsPage");
  EXPECT_TRUE(shot.same) << shot.why;
  DtAssistantConnectionWidget dialog(nullptr, Qt::WindowFlags());
  dialog.setFieldsForNewConnection(6003);
  dialog.show();
  shot = compareWithReference(dialog, "newAssistantConnectionDialog");
  EXPECT_TRUE(shot.same) << shot.why;
}

TEST(NewAssistantConnectionDialog, FieldsAndRecord) {
  DtAssistantConnectionWidget dialog(nullptr, Qt::WindowFlags());
  dialog.show();
  dialog.activateWindow();
  dialog.setFieldsForNewConnection(6003);
  auto* address = dialog.findChild<QLineEdit*>("ipAddressLineEdit");
  auto* port = dialog.findChild<QLineEdit*>("portLineEdit");
  auto* protocol = dialog.findChild<QComboBox*>("protocolComboBox");
  EXPECT_TRUE(address->text().isEmpty());
  EXPECT_EQ(protocol->currentText(), "TCP");
  EXPECT_EQ(port->text(), "6003");
  EXPECT_EQ(dialog.windowTitle(), "Assistant Connection");
  port->clear();
  // The text is typed key by key because setText on a line edit bypasses its validator. From
  // 6a0b04 the letters fall away and 6004 remains.
  QTest::keyClicks(port, "6a0b04");
  EXPECT_EQ(port->text(), "6004") << "no letters in the port";
  port->clear();
  // Empty fields still give a usable record: port 0 and the any address, not an error.
  DtAssistantConnectionStruct record = dialog.connection();
  EXPECT_EQ(record.port, 0u);
  EXPECT_TRUE(record.publicAddress.isAnyAddr());
  // The names for the own host are taken in any mix of case and become 127.0.0.1.
  for (char const* local : {"localhost", "LocalHost", "LOOPBACK"}) {
    address->setText(local);
    EXPECT_EQ(dialog.connection().publicAddress, addr("127.0.0.1")) << local;
  }
  // A record put into the fields must come back with the same address, port and type. UDP is used
  // because the dialog stood on TCP until now, so an ignored type would show.
  DtAssistantConnectionStruct given = link("10.8.8.8", 6100, DtAssistantUdpConnection, 0);
  dialog.setFields(given);
  record = dialog.connection();
  EXPECT_EQ(record.publicAddress, given.publicAddress);
  EXPECT_EQ(record.port, 6100u);
  EXPECT_EQ(record.connectionType, DtAssistantUdpConnection);
}

}  // namespace

#include "remoteAssistantsTest.moc"
