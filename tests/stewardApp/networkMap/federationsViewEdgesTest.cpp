// The Federations View window at the edges of its use: keys it passes on, shows it did not ask for, the connection
// a peer forwarder's double-click leads to, panel buttons that follow the dorazad coming and going, requests made
// for the last selection, the foreign-assistant dialog, and the map's labels at the heights that thin them out.

#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogMetaTypes.h"
#include "federateTree.h"
#include "federationsViewDialog.h"
#include "foreignAssistantConnectionsDialog.h"
#include "networkMapCamera.h"
#include "networkMapCentralNode.h"
#include "networkMapWidget.h"
#include "rtiSelectedNodeWidget.h"
#include "tempDir.h"

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

DtRtiConnectionInfo dorazadConnection(char const* host, int forwarderPort, int udpPort = 4410) {
  return DtRtiConnectionInfo(DtHostNameAddress(host, DtInetAddr("127.0.0.1"), true), DtInetAddr(), 16418,
                             DtInetAddr("239.64.17.2"), udpPort, DtInetAddr("127.0.0.1"), true, forwarderPort);
}

std::vector<QString> panelActions(DtRtiSelectedNodeWidget* panel) {
  std::vector<QString> texts;
  if (panel->toolBar())
    for (QAction* a : panel->toolBar()->actions())
      if (!a->isSeparator()) texts.push_back(a->text());
  return texts;
}

class EdgesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL");
    window = std::make_unique<DtFederationsViewDialog>(QORRti::DtFilename(dir.path().c_str()));
  }
  void showAndWait() {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  QorTest::TempDir dir{"federations-view-edges"};
  std::unique_ptr<DtFederationsViewDialog> window;
};

// The help and copy keys do their work and still reach the default handling; with nothing selected, Copy leaves
// the clipboard as it was.
TEST_F(EdgesFixture, CopyWithNothingSelectedCopiesNothingAndPassesTheKeyOn) {
  showAndWait();
  QApplication::clipboard()->setText("kept", QClipboard::Clipboard);
  window->tree()->setFocus();
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(copy.matches(QKeySequence::Copy));
  window->keyPressEvent(&copy);
  EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Clipboard), "kept");
  EXPECT_FALSE(copy.isAccepted()) << "the key goes on to the default handling";
}

// A show the program asks for picks the connection; one the window system raises (a de-iconify) leaves the
// viewed connection alone.
TEST_F(EdgesFixture, OnlyAShowTheProgramAsksForChoosesTheConnection) {
  window->addConnection("alpha", dorazadConnection("hostA", 5410), false);
  window->addConnection("beta", dorazadConnection("hostB", 5410), false);
  QSignalSpy viewed(window.get(), &DtFederationsViewDialog::viewedConnectionChanged);
  showAndWait();
  ASSERT_GE(viewed.count(), 1);
  EXPECT_EQ(window->currentConnection(), "beta") << "no local entry: the second one";

  // Delivered straight to the handler: sending an event through the application marks it as not spontaneous.
  viewed.clear();
  QShowEvent raised;
  QSpontaneKeyEvent::setSpontaneous(&raised);
  window->showEvent(&raised);
  EXPECT_EQ(viewed.count(), 0);
  EXPECT_EQ(window->currentConnection(), "beta");

  QShowEvent asked;
  window->showEvent(&asked);
  ASSERT_EQ(viewed.count(), 1);
  EXPECT_EQ(viewed.last()[0].value<DtRtiConnectionInfo>(), dorazadConnection("hostB", 5410));
}

// The entry a show picks becomes the chooser's current one as a user's choice would: whoever listens to the
// chooser hears of the change, and the connection is announced.
TEST_F(EdgesFixture, AShowMakesThePickedEntryCurrentInTheChooserForItsListeners) {
  window->addConnection("alpha", dorazadConnection("hostA", 5410), false);
  window->addConnection("beta", dorazadConnection("hostB", 5410), false);
  QComboBox* box = window->connectionChooser();
  ASSERT_EQ(box->currentIndex(), 0);
  QSignalSpy changed(box, SIGNAL(currentIndexChanged(int)));
  QSignalSpy viewed(window.get(), &DtFederationsViewDialog::viewedConnectionChanged);
  showAndWait();
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.first()[0].toInt(), 1);
  ASSERT_GE(viewed.count(), 1);
  EXPECT_EQ(viewed.last()[0].value<DtRtiConnectionInfo>(), dorazadConnection("hostB", 5410));
}

// A peer forwarder's double-click leads to the connection whose forwarder it is: the first one listed under that
// host and port when two share them, nothing for a forwarder no connection has. Making the entry current announces
// it through the chooser, and the switch announces it once more.
TEST_F(EdgesFixture, APeerForwarderLeadsToTheFirstConnectionOfItsHostAndPort) {
  showAndWait();
  DtRtiConnectionInfo first = dorazadConnection("peerhost", 5412, 4410);
  DtRtiConnectionInfo second = dorazadConnection("peerhost", 5412, 4411);
  window->addConnection("first", first, false);
  window->addConnection("second", second, false);
  window->addConnection("other", dorazadConnection("otherhost", 5413), false);
  QComboBox* box = window->connectionChooser();
  EXPECT_EQ(box->count(), 3) << "the second keeps its entry";
  box->setCurrentIndex(box->findText("other"));
  QSignalSpy viewed(window.get(), &DtFederationsViewDialog::viewedConnectionChanged);

  struct Case {
    DtString host;
    int port;
    char const* current;
    int announced;
  };
  // Names are those the addresses resolve to, as the connections give them.
  for (Case const& c : {Case{"nohost", 5412, "other", 0}, Case{first.hostName(), 9999, "other", 0},
                        Case{first.hostName(), 5412, "first", 2}}) {
    SCOPED_TRACE(std::string(c.host.c_str()) + ":" + std::to_string(c.port));
    viewed.clear();
    window->switchToPeerForwarder(c.host, c.port);
    EXPECT_EQ(box->currentText(), c.current);
    EXPECT_EQ(viewed.count(), c.announced);
  }
  EXPECT_EQ(viewed.last()[0].value<DtRtiConnectionInfo>(), first);
}

// The panel's dorazad buttons follow the dorazad's node: "Start dorazad" gives way to "Shut Down dorazad" when it
// comes (only where shut-down commands are allowed), and back when it goes.
TEST_F(EdgesFixture, PanelButtonsFollowTheDorazadComingAndGoing) {
  for (bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "shut-down commands removed" : "shut-down commands allowed");
    if (removed) ::setenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL", "1", 1);
    DtFederationsViewDialog w{QORRti::DtFilename(dir.path().c_str())};
    w.mapWidget()->checkAndAddMainForwarder("hub", 5410);
    w.setViewedConnectionDescription(dorazadConnection("hub", 5410));
    w.noMapNodeSelected();
    auto actions = panelActions(w.panel());
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "Start dorazad"), 1);

    w.addNetworkMapDorazadNode();
    actions = panelActions(w.panel());
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "Start dorazad"), 0);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "Shut Down dorazad"), removed ? 0 : 1);
    EXPECT_TRUE(w.shutdownDorazadAction()->isEnabled());
    EXPECT_TRUE(w.dorazadRidAction()->isEnabled());

    w.removeNetworkMapDorazadNode();
    actions = panelActions(w.panel());
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "Start dorazad"), 1);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "Shut Down dorazad"), 0);
    EXPECT_FALSE(w.shutdownDorazadAction()->isEnabled());
    EXPECT_FALSE(w.dorazadRidAction()->isEnabled());
    ::unsetenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL");
  }
}

// Requests for the selection: the federation ones carry the federation the last selection left, even when a node
// of another kind is selected now; the federate ones only go while a federate is selected.
TEST_F(EdgesFixture, RequestsCarryWhatTheLastSelectionLeft) {
  DtAssistantFederationInfo alpha("Alpha", 1);
  window->selectFederation(&alpha);
  DtAssistantNetworkCompInfo dorazad;
  dorazad.setAddress(DtInetAddr("10.0.0.9"));
  dorazad.setHostName("elsewhere");
  window->selectDorazad(&dorazad);
  ASSERT_EQ(window->selectedNodeType(), DtFederationsViewDialog::DorazadNode);

  QSignalSpy sync(window.get(), qOverload<DtString const&>(&DtFederationsViewDialog::showSyncPointDialog));
  QSignalSpy log(window.get(), &DtFederationsViewDialog::showFederateLog);
  window->tree()->syncPointsAction()->trigger();
  ASSERT_EQ(sync.count(), 1);
  EXPECT_EQ(sync[0][0].value<DtString>(), DtString("Alpha"));
  window->showSelectedFederateLog();
  EXPECT_EQ(log.count(), 0);

  // The identifier type changes the header of a selected federate only.
  window->selectFederation(&alpha);
  QString const header = window->panel()->nameLabel()->text();
  window->setFederateIdentifierType(DtProcessNameId);
  EXPECT_EQ(window->panel()->nameLabel()->text(), header);
  window->setFederateIdentifierType(DtFederateTypeId);
}

// The foreign-assistant dialog lists the foreign records only, and opens empty without any.
TEST_F(EdgesFixture, TheForeignDialogListsOnlyForeignAssistants) {
  DtAssistantInfo local{QORRti::DtNetU128(QORRti::DtU128(5))};
  local.setHost(DtHostNameAddress("near", DtInetAddr("10.0.0.3"), true));
  window->assistantFound(local);
  window->showForiegnAssistantConnectionsDialog();
  QListWidget* list = window->foreignDialog()->list();
  EXPECT_EQ(list->count(), 0);

  window->processForeignConnectionAdded("far", "10.0.0.5", "0.0.0.0");
  window->processForeignConnectionAdded("farther", "10.0.0.6", "0.0.0.0");
  window->showForiegnAssistantConnectionsDialog();
  ASSERT_EQ(list->count(), 2);
  std::vector<QString> rows;
  for (int r = 0; r < list->count(); ++r) rows.push_back(list->item(r)->text());
  for (char const* address : {"10.0.0.5", "10.0.0.6"})
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [address](QString const& t) { return t.contains(address); }))
        << address;
  window->foreignDialog()->hide();
}

// "Connect to Forwarder" is offered only with a forwarder on the map, a viewed connection that is not routes-file
// based, and another connection that could be joined: one with a dorazad, not shown as a peer, not routes-file
// based, and not verified while the viewed one is verified too.
TEST_F(EdgesFixture, ConnectToForwarderNeedsAJoinableOtherConnection) {
  struct Case {
    char const* what;
    bool viewedRoutesFile;
    bool otherUsesDorazad;
    bool otherIsPeer;
    bool otherRoutesFile;
    bool bothVerified;
    bool enabled;
  };
  for (Case const& c : {Case{"a joinable other connection", false, true, false, false, false, true},
                        Case{"a routes-file based viewed connection", true, true, false, false, false, false},
                        Case{"the other without dorazad", false, false, false, false, false, false},
                        Case{"the other shown as a peer", false, true, true, false, false, false},
                        Case{"the other routes-file based", false, true, false, true, false, false},
                        Case{"both verified", false, true, false, false, true, false}}) {
    SCOPED_TRACE(c.what);
    DtFederationsViewDialog w{QORRti::DtFilename(dir.path().c_str())};
    DtRtiConnectionInfo viewed = dorazadConnection("hub", 5410);
    viewed.setIsRoutesFileBased(c.viewedRoutesFile);
    DtRtiConnectionInfo other = dorazadConnection("otherhost", 5411);
    other.setUseDorazad(c.otherUsesDorazad);
    other.setIsRoutesFileBased(c.otherRoutesFile);
    w.addConnection("viewed", viewed, true);
    w.addConnection("other", other, false);
    w.processConnectionSelection(0, true);
    w.mapWidget()->checkAndAddMainForwarder("hub", 5410);
    if (c.otherIsPeer) w.mapWidget()->addPeerForwarderNode(other.hostName(), other.forwarderPort());
    if (c.bothVerified) {
      DtRtiAssociatedConnectionData verified;
      verified.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionVerified);
      w.addAndUpdateRtiAssociatedConnectionData(viewed, verified);
      w.addAndUpdateRtiAssociatedConnectionData(other, verified);
    }
    w.setViewedConnectionDescription(viewed);
    EXPECT_EQ(w.connectForwarderAction()->isEnabled(), c.enabled);
  }
}

// The map thins its labels out with height: above 12 only the selected federate keeps its label, above 20 only the
// selected forwarder keeps its address.
TEST(NetworkMapLabelHeights, LabelsThinOutAsTheCameraRises) {
  DtNetworkMapWidget map;
  map.resize(400, 300);
  map.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
  map.checkAndAddMainForwarder("hubhost", 5000);
  map.addFederateNode(1, "Alpha", "tank.exe", "Tank", "tank1", false, false);
  map.addFederateNode(2, "Alpha", "ship", "Ship", "ship1", false, false);
  map.addPeerForwarderNode("peer", 6000);
  map.refreshPositions();
  map.centralNode()->update(1.0f);

  auto labelsAt = [&map](float height) {
    map.camera()->focusCamera(0.0f, 0.0f, height);
    map.camera()->update(5.0f);
    map.updateGL();
    std::vector<QString> texts;
    for (auto const& label : map.drawnLabels()) texts.push_back(label.text);
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  using Texts = std::vector<QString>;
  map.forceFederateSelection(1, "Alpha");
  struct Case {
    float height;
    Texts shown;
  };
  for (Case const& c : {Case{12.0f, Texts{"Ship", "Tank", "hubhost:5000", "peer:6000"}},
                        Case{13.0f, Texts{"Tank", "hubhost:5000", "peer:6000"}}, Case{21.0f, Texts{"Tank"}}}) {
    SCOPED_TRACE(c.height);
    EXPECT_EQ(labelsAt(c.height), c.shown);
  }
  map.forceForwarderSelection("peer", 6000);
  EXPECT_EQ(labelsAt(21.0f), (Texts{"peer:6000"}));
  map.forceForwarderSelection("hubhost", 5000);
  // The central forwarder selected: its address stays, the peer's goes, and of the federates at most the first
  // one's label is asked for (where the room beside the address lets it be drawn).
  Texts const central = labelsAt(21.0f);
  EXPECT_EQ(std::count(central.begin(), central.end(), "hubhost:5000"), 1);
  EXPECT_EQ(std::count(central.begin(), central.end(), "peer:6000"), 0);
  EXPECT_EQ(std::count(central.begin(), central.end(), "Ship"), 0);
}

}  // namespace
