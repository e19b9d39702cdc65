// The Federations View window on a real GL context: its menus with and without shut-down commands, the
// connection list and the connection it announces, the selection and the panel it fills, the bridge keeping the
// selection in step with model changes, the foreign assistants, the saved layout, and its look.

#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolBar>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dialogMetaTypes.h"
#include "federateTree.h"
#include "federationsViewDialog.h"
#include "helpWindow.h"
#include "modalDriver.h"
#include "networkMapCamera.h"
#include "networkMapCentralNode.h"
#include "networkMapWidget.h"
#include "rtiSelectedNodeWidget.h"
#include "screenshot.h"
#include "tempDir.h"

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

DtRtiConnectionInfo dorazadConnection(char const* host, int forwarderPort) {
  return DtRtiConnectionInfo(DtHostNameAddress(host, DtInetAddr("127.0.0.1"), true), DtInetAddr(), 16418,
                             DtInetAddr("239.64.17.2"), 4410, DtInetAddr("127.0.0.1"), true, forwarderPort);
}

DtRtiConnectionInfo lightweightConnection() {
  return DtRtiConnectionInfo(DtInetAddr(), DtInetAddr("239.64.17.9"), 4420, DtInetAddr("127.0.0.1"));
}

// The window with its shut-down confirmations answered by the test.
class Window : public DtFederationsViewDialog {
 public:
  using DtFederationsViewDialog::DtFederationsViewDialog;
  bool answer = false;
  std::vector<QString> asked;

 protected:
  bool confirm(QString const& title, QString const& text) override {
    asked.push_back(title + "|" + text);
    return answer;
  }
};

std::vector<QString> actionTexts(QList<QAction*> const& actions) {
  std::vector<QString> texts;
  for (QAction* a : actions)
    if (!a->isSeparator()) texts.push_back(a->text());
  return texts;
}

bool contains(std::vector<QString> const& texts, char const* text) {
  return std::find(texts.begin(), texts.end(), QString(text)) != texts.end();
}

std::vector<QString> panelLabels(DtRtiSelectedNodeWidget* panel) {
  std::vector<QString> labels;
  for (int r = 0; r < panel->model()->rowCount(); ++r) labels.push_back(panel->model()->item(r, 0)->text());
  return labels;
}

QString panelValue(DtRtiSelectedNodeWidget* panel, char const* label) {
  for (int r = 0; r < panel->model()->rowCount(); ++r)
    if (panel->model()->item(r, 0)->text() == label) return panel->model()->item(r, 1)->text();
  return "<none>";
}

std::vector<QString> panelActions(DtRtiSelectedNodeWidget* panel) {
  return panel->toolBar() ? actionTexts(panel->toolBar()->actions()) : std::vector<QString>();
}

DtAssistantFederateInfo federate(int handle, bool local) {
  DtAssistantFederateInfo f;
  f.setFederateHandle(handle);
  f.setFederateName(DtString("ship") + DtString(handle));
  f.setFederateType("Ship");
  f.setFederateHostName("hostA");
  f.setFederateHostAddr(DtInetAddr("10.1.2.3"));
  f.setHlaVersion(4);
  f.setIsLocalComp(local);
  f.setFederationName("Alpha");
  f.setTimeString("0");
  return f;
}

DtAssistantNetworkCompInfo federateComponent(int handle) {
  DtAssistantNetworkCompInfo c;
  c.setFederateHandle(handle);
  c.setFederationName("Alpha");
  c.setProcessName("ship.exe");
  c.setPid("4242");
  c.setQueueStatus(7);
  c.setCommandArgs("-x");
  c.setAddress(DtInetAddr("10.1.2.3"));
  c.setHostName("hostA");
  c.setTypeName("Ship");
  c.setName("ship1");
  return c;
}

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL"); }
  std::unique_ptr<Window> make() { return std::make_unique<Window>(QORRti::DtFilename(dir.path().c_str())); }
  void showAndWait(Window& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  }

  QorTest::TempDir dir{"federations-view"};
};

// Every menu, context menu and panel holding a shut-down command, with the variable set and unset.
TEST_F(WindowFixture, ShutDownCommandsAreOfferedOnlyWithoutTheRemovalVariable) {
  for (bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "variable set" : "variable unset");
    if (removed) ::setenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL", "", 1);
    auto w = make();
    EXPECT_EQ(w->shutdownAllowed(), !removed);
    std::vector<QString> everywhere;
    for (QAction* top : w->menuBar()->actions())
      if (top->menu())
        for (auto const& t : actionTexts(top->menu()->actions())) everywhere.push_back(t);
    for (QMenu* m : {w->dorazadContextMenu(), w->forwarderContextMenu(), w->defaultContextMenu()})
      for (auto const& t : actionTexts(m->actions())) everywhere.push_back(t);
    // A viewed forwarder with a dorazad: the panel and the default menu offer everything they may.
    w->mapWidget()->checkAndAddMainForwarder("hub", 5410);
    w->addNetworkMapDorazadNode();
    w->setViewedConnectionDescription(dorazadConnection("hub", 5410));
    w->noMapNodeSelected();
    for (auto const& t : panelActions(w->panel())) everywhere.push_back(t);
    for (auto const& t : actionTexts(w->defaultContextMenu()->actions())) everywhere.push_back(t);
    // A live federate and a federation selected: their panels.
    DtAssistantFederateInfo f = federate(3, true);
    DtAssistantNetworkCompInfo comp = federateComponent(3);
    w->selectFederate("Alpha", 3, &f, &comp);
    for (auto const& t : panelActions(w->panel())) everywhere.push_back(t);
    DtAssistantFederationInfo alpha("Alpha", 1);
    w->selectFederation(&alpha);
    for (auto const& t : panelActions(w->panel())) everywhere.push_back(t);
    QString const destroy = w->tree()->destroyFederationAction()->text();
    for (QString const& command :
         {QString("Shut Down dorazad"), QString("Shut Down Forwarder"), QString("Resign Federate"), destroy})
      EXPECT_EQ(std::count(everywhere.begin(), everywhere.end(), command) > 0, !removed) << command.toStdString();
    EXPECT_TRUE(contains(everywhere, "Start dorazad"));
    EXPECT_TRUE(contains(everywhere, "Start Forwarder"));
    ::unsetenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL");
  }
}

TEST_F(WindowFixture, MenuBarHoldsTheViewsMenusInOrder) {
  auto w = make();
  std::vector<QString> titles;
  for (QAction* a : w->menuBar()->actions()) titles.push_back(a->text());
  std::vector<QString> expected = {"File", "View", "dorazad", "Forwarder", "F&ederate", "&Federation", "Tools", "Help"};
  EXPECT_EQ(titles, expected);
  EXPECT_EQ(w->windowTitle(), "Federations View");
  EXPECT_EQ(w->sizeHint(), QSize(1024, 500));
  EXPECT_FALSE(w->shutdownDorazadAction()->isEnabled());
  EXPECT_TRUE(w->shutdownForwarderAction()->isEnabled());
  EXPECT_FALSE(w->connectForwarderAction()->isEnabled());
}

TEST_F(WindowFixture, ConnectionListAnnouncesTheChosenConnection) {
  auto w = make();
  QSignalSpy viewed(w.get(), &DtFederationsViewDialog::viewedConnectionChanged);
  QComboBox* box = w->connectionChooser();
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->itemText(0), "No known connections available");

  // Hidden: the first entry replaces the placeholder and the invalid connection is announced.
  EXPECT_EQ(w->addConnection("alpha", dorazadConnection("hostA", 5410), false), 0);
  EXPECT_EQ(box->count(), 1);
  ASSERT_GE(viewed.count(), 1);
  EXPECT_EQ(viewed.last()[0].value<DtRtiConnectionInfo>(), DtRtiConnectionInfo::invalidConn());

  // A second entry under a known name keeps the first one's connection.
  EXPECT_EQ(w->addConnection("beta", dorazadConnection("hostB", 5410), true), 1);
  EXPECT_EQ(w->addConnection("alpha", dorazadConnection("hostC", 5410), true), 0);
  EXPECT_EQ(box->itemData(0).toBool(), false);

  // Shown: the local entry is chosen and announced.
  viewed.clear();
  showAndWait(*w);
  ASSERT_GE(viewed.count(), 1);
  EXPECT_EQ(viewed.last()[0].value<DtRtiConnectionInfo>(), dorazadConnection("hostB", 5410));
  EXPECT_EQ(w->currentConnection(), "beta");

  // Choosing another one announces it; hiding and showing comes back to the one last viewed.
  box->setCurrentIndex(0);
  EXPECT_EQ(viewed.last()[0].value<DtRtiConnectionInfo>(), dorazadConnection("hostA", 5410));
  w->hide();
  viewed.clear();
  showAndWait(*w);
  ASSERT_GE(viewed.count(), 1);
  EXPECT_EQ(viewed.last()[0].value<DtRtiConnectionInfo>(), dorazadConnection("hostA", 5410));

  // Closing drops the connection; removing the viewed one forgets it; the last one brings the placeholder back.
  viewed.clear();
  w->close();
  ASSERT_GE(viewed.count(), 1);
  EXPECT_EQ(viewed.last()[0].value<DtRtiConnectionInfo>(), DtRtiConnectionInfo::invalidConn());
  w->removeConnection("alpha");
  EXPECT_TRUE(w->currentConnection().isEmpty());
  w->removeConnection("nobody");
  w->removeConnection("beta");
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->itemText(0), "No known connections available");
}

TEST_F(WindowFixture, ShutDownIsAskedAndOnlyYesEmits) {
  auto w = make();
  QSignalSpy dorazad(w.get(), &DtFederationsViewDialog::shutdownDorazad);
  QSignalSpy forwarder(w.get(), &DtFederationsViewDialog::shutdownForwarder);
  w->shutdownCurrentDorazad();
  w->shutdownCurrentHubrelay();
  EXPECT_EQ(dorazad.count() + forwarder.count(), 0);
  ASSERT_EQ(w->asked.size(), 2u);
  EXPECT_EQ(w->asked[0],
            "Shut down dorazad?|This will shutdown the current dorazad, severing\nany connections it "
            "has with active federates.\n\nDo you want to shutdown the dorazad?");
  EXPECT_TRUE(w->asked[1].startsWith("Shut down Hubrelay?|"));
  w->answer = true;
  w->shutdownCurrentDorazad();
  w->shutdownCurrentHubrelay();
  EXPECT_EQ(dorazad.count(), 1);
  EXPECT_EQ(forwarder.count(), 1);

  // The real question box: refusing it (its escape answer is No) emits nothing.
  DtFederationsViewDialog plain{QORRti::DtFilename(dir.path().c_str())};
  QSignalSpy plainDorazad(&plain, &DtFederationsViewDialog::shutdownDorazad);
  QorTest::ModalDriver driver;
  plain.shutdownCurrentDorazad();
  EXPECT_EQ(plainDorazad.count(), 0);
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].title, "Shut down dorazad?");
}

TEST_F(WindowFixture, ConnectToForwarderOffersOnlyCandidates) {
  auto w = make();
  DtRtiConnectionInfo viewed = dorazadConnection("hub", 5410);
  w->addConnection("viewed", viewed, true);
  w->addConnection("other", dorazadConnection("otherhost", 5411), false);
  w->addConnection("peer", dorazadConnection("peerhost", 5412), false);
  w->addConnection("light", lightweightConnection(), false);
  w->processConnectionSelection(0, true);
  w->mapWidget()->checkAndAddMainForwarder("hub", 5410);
  // Names are those the addresses resolve to, as the connections give them.
  w->mapWidget()->addPeerForwarderNode(dorazadConnection("peerhost", 5412).hostName(), 5412);
  w->setViewedConnectionDescription(viewed);
  EXPECT_TRUE(w->connectForwarderAction()->isEnabled());
  QSignalSpy connect(w.get(), &DtFederationsViewDialog::connectHubrelay);
  w->forwarderConnectionSelected("other");
  w->forwarderConnectionSelected("unknown");
  ASSERT_EQ(connect.count(), 1);
  EXPECT_EQ(connect[0][0].value<DtRtiConnectionInfo>(), dorazadConnection("otherhost", 5411));

  // Both verified: no candidate is left, and the action is off.
  DtRtiAssociatedConnectionData verified;
  verified.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionVerified);
  w->addAndUpdateRtiAssociatedConnectionData(viewed, verified);
  w->addAndUpdateRtiAssociatedConnectionData(dorazadConnection("otherhost", 5411), verified);
  w->enableOrDisableMenuActions(viewed);
  EXPECT_FALSE(w->connectForwarderAction()->isEnabled());
  // Without a forwarder on the map it is off too.
  w->clearNetworkMap();
  w->enableOrDisableMenuActions(viewed);
  EXPECT_FALSE(w->connectForwarderAction()->isEnabled());
  EXPECT_EQ(actionTexts(w->defaultContextMenu()->actions()),
            (std::vector<QString>{"Start Forwarder", "Start dorazad", "Refresh View"}));
}

TEST_F(WindowFixture, FederatePanelShowsRowsAndActionsByWhatIsKnown) {
  auto w = make();
  w->setViewedConnectionDescription(dorazadConnection("hub", 5410));
  DtAssistantFederateInfo f = federate(3, false);
  DtAssistantNetworkCompInfo comp = federateComponent(3);

  w->selectFederate("Alpha", 3, &f, &comp);
  EXPECT_EQ(w->selectedNodeType(), DtFederationsViewDialog::FederateNode);
  EXPECT_EQ(w->panel()->nameLabel()->text(), "Ship");
  EXPECT_EQ(panelLabels(w->panel()),
            (std::vector<QString>{"Federation Name", "Federate Handle", "Federate Name", "Federate Type", "IP Address",
                                  "Hostname", "HLA Version", "Process Name", "Process ID (PID)", "Queue Status",
                                  "Command Line Arguments"}));
  EXPECT_EQ(panelValue(w->panel(), "Queue Status"), "7%");
  EXPECT_EQ(panelValue(w->panel(), "HLA Version"), "HLA Evolved");
  EXPECT_EQ(panelActions(w->panel()).size(), 6u);
  EXPECT_FALSE(w->tree()->federateLogAction()->isEnabled());

  // No component on a dorazad connection: defunct, with the red error row and no actions.
  w->selectFederate("Alpha", 3, &f, nullptr);
  EXPECT_EQ(w->panel()->nameLabel()->text(), "Ship (defunct)");
  EXPECT_EQ(panelValue(w->panel(), "Error State"), "Defunct - Connection was dropped");
  EXPECT_TRUE(panelActions(w->panel()).empty());
  // The same on a forwarder-only connection is a live federate.
  w->setViewedConnectionDescription(lightweightConnection());
  w->selectFederate("Alpha", 3, &f, nullptr);
  EXPECT_EQ(w->panel()->nameLabel()->text(), "Ship");
  EXPECT_EQ(panelValue(w->panel(), "Error State"), "<none>");
  EXPECT_EQ(panelActions(w->panel()).size(), 6u);

  // Labels by identifier type; an unknown HLA version.
  struct Case {
    DtFederateIdentifierType type;
    bool withComponent;
    char const* header;
  };
  for (Case c : {Case{DtFederateNameId, true, "ship3"}, Case{DtProcessNameId, true, "ship"},
                 Case{DtProcessNameId, false, "Unknown process name"}, Case{DtFederateTypeId, true, "Ship"}}) {
    w->setFederateIdentifierType(c.type);
    w->selectFederate("Alpha", 3, &f, c.withComponent ? &comp : nullptr);
    EXPECT_EQ(w->panel()->nameLabel()->text(), c.header);
  }
  f.setHlaVersion(5);
  w->selectFederate("Alpha", 3, &f, &comp);
  EXPECT_EQ(panelValue(w->panel(), "HLA Version"), "Unknown");

  // The process is the hubrelay's: one that was not told it shows none, whatever the federate's record holds.
  DtAssistantNetworkCompInfo unnamed = federateComponent(3);
  unnamed.setProcessName("");
  f.setProcessName("tanker");
  w->setFederateIdentifierType(DtProcessNameId);
  w->selectFederate("Alpha", 3, &f, &unnamed);
  EXPECT_EQ(panelValue(w->panel(), "Process Name"), "");
  EXPECT_EQ(w->panel()->nameLabel()->text(), "Unknown process name");
  w->resize(1024, 600);
  showAndWait(*w);
  auto const shot =
      QorTest::compareImageWithReference(w->panel()->grab().toImage(), "selectedNodeUnknownProcess", 0.05);
  EXPECT_TRUE(shot.same) << shot.why;
  w->selectFederate("Alpha", 3, &f, &comp);
  EXPECT_EQ(panelValue(w->panel(), "Process Name"), "ship.exe");
  w->setFederateIdentifierType(DtFederateTypeId);

  // Requests for the selected federate carry it; with a federation selected they are not made.
  QSignalSpy rid(w.get(), &DtFederationsViewDialog::showFederateRidParams);
  w->showSelectedFederateRidParams();
  ASSERT_EQ(rid.count(), 1);
  EXPECT_EQ(rid[0][1].toInt(), 3);
  DtAssistantFederationInfo alpha("Alpha", 1);
  w->selectFederation(&alpha);
  w->showSelectedFederateRidParams();
  EXPECT_EQ(rid.count(), 1);
}

TEST_F(WindowFixture, OtherNodesFillThePanel) {
  auto w = make();
  DtAssistantNetworkCompInfo dorazad;
  dorazad.setAddress(DtInetAddr("10.0.0.9"));
  dorazad.setHostName("elsewhere");
  w->selectDorazad(&dorazad);
  EXPECT_EQ(w->selectedNodeType(), DtFederationsViewDialog::DorazadNode);
  EXPECT_EQ(w->dorazadLogAction()->text(), "dorazad Log File - Only available for local dorazads");
  EXPECT_FALSE(w->dorazadLogAction()->isEnabled());
  dorazad.setHostName(DtGetLocalHostName());
  w->selectDorazad(&dorazad);
  EXPECT_EQ(w->dorazadLogAction()->text(), "dorazad Log File");
  EXPECT_TRUE(w->dorazadLogAction()->isEnabled());
  // An invalid dorazad record clears the selection.
  w->selectDorazad(nullptr);
  EXPECT_EQ(w->selectedNodeType(), DtFederationsViewDialog::NoNode);

  // A peer forwarder without record: panel left alone, default menu.
  w->selectPeerForwarder(nullptr);
  EXPECT_EQ(w->selectedNodeType(), DtFederationsViewDialog::NoNode);

  // A federation whose modules grow from one to two: "FDD File" gives way to "FOM Modules", colour kept.
  DtAssistantFederationInfo alpha("Alpha", 4, {"one.xml"});
  w->selectFederation(&alpha);
  EXPECT_EQ(panelLabels(w->panel()),
            (std::vector<QString>{"Federation Name", "Federation Handle", "Number of Federates", "FDD File"}));
  alpha.addFomModule("two.xml");
  w->tree()->updateFederation(&alpha, nullptr, {});  // known to the tree: the next update is a refresh
  w->updateFederation(&alpha, nullptr, {});
  EXPECT_EQ(panelLabels(w->panel()),
            (std::vector<QString>{"Federation Name", "Federation Handle", "Number of Federates", "FOM Modules"}));
  EXPECT_EQ(w->panel()->model()->item(3, 0)->rowCount(), 2);
  EXPECT_EQ(actionTexts(panelActions(w->panel()).empty() ? QList<QAction*>() : w->panel()->toolBar()->actions()),
            (std::vector<QString>{"Synchronization Points", w->tree()->destroyFederationAction()->text()}));
  // Removing it clears the selection; removing another one does not.
  w->removeFederation("Beta");
  EXPECT_EQ(w->selectedNodeType(), DtFederationsViewDialog::FederationNode);
  w->removeFederation("Alpha");
  EXPECT_EQ(w->selectedNodeType(), DtFederationsViewDialog::NoNode);
}

TEST_F(WindowFixture, ModelChangesReannounceTheSelectionTheyTouch) {
  auto w = make();
  DtAssistantFederationInfo alpha("Alpha", 1);
  alpha.updateFederate(federate(3, true));
  alpha.updateFederate(federate(4, true));
  w->updateFederation(&alpha, nullptr, {});
  QSignalSpy federateSelected(w.get(), &DtFederationsViewDialog::federateSelected);
  QSignalSpy federationSelected(w.get(), &DtFederationsViewDialog::federationSelected);

  // A federate joining the selected federation re-announces the federation; a time update of a known row does not.
  w->selectFederation(&alpha);
  DtAssistantFederateInfo f5 = federate(5, true);
  w->updateFederate(f5, nullptr, "Alpha", {});
  EXPECT_EQ(federationSelected.count(), 1);
  f5.setTimeString("9");
  w->updateFederate(f5, nullptr, "Alpha", {});
  EXPECT_EQ(federationSelected.count(), 1);
  w->updateFederate(federate(6, true), nullptr, "Beta", {});  // no such federation: nothing
  EXPECT_EQ(federationSelected.count(), 1);

  // Another federate leaving leaves the selection alone; the selected one leaving ends the selection in the tree,
  // the map and the panel together.
  DtAssistantNetworkCompInfo comp = federateComponent(3);
  DtAssistantFederateInfo f3 = federate(3, true);
  w->selectFederate("Alpha", 3, &f3, &comp);
  federateSelected.clear();
  w->removeFederate(4, "Alpha");
  EXPECT_EQ(federateSelected.count(), 0);
  EXPECT_EQ(w->selectedNodeType(), DtFederationsViewDialog::FederateNode);
  w->removeFederate(3, "Alpha");
  EXPECT_EQ(w->selectedNodeType(), DtFederationsViewDialog::NoNode);
  EXPECT_EQ(w->panel()->model()->rowCount(), 0);
  EXPECT_FALSE(w->mapWidget()->hasSelection());

  // clearData empties tree and map and the selection.
  w->clearData();
  EXPECT_EQ(w->selectedNodeType(), DtFederationsViewDialog::NoNode);
  EXPECT_EQ(w->tree()->topLevelItemCount(), 0);
}

DtAssistantInfo assistant(char const* host, char const* address, unsigned low) {
  DtAssistantInfo a{QORRti::DtNetU128(QORRti::DtU128(low))};
  a.setHost(DtHostNameAddress(host, DtInetAddr(address), true));
  return a;
}

TEST_F(WindowFixture, KnownAssistantsFollowFoundLostAndForeignRequests) {
  auto w = make();
  w->addForeignAssistant(assistant("one", "10.0.0.1", 1));
  w->addForeignAssistant(assistant("other-name", "10.0.0.1", 2));
  w->addForeignAssistant(assistant("two", "10.0.0.2", 3));
  QSignalSpy connected(w.get(), &DtFederationsViewDialog::assistantConnected);
  w->assistantFound(assistant("new", "10.0.0.1", 9));
  EXPECT_EQ(connected.count(), 1);
  EXPECT_EQ(w->assistants().size(), 2u);  // both records of 10.0.0.1 replaced
  w->assistantLost(assistant("new", "10.0.0.1", 9));
  EXPECT_EQ(w->assistants().size(), 1u);

  QSignalSpy added(w.get(), &DtFederationsViewDialog::foreignConnectionAdded);
  w->processForeignConnectionAdded("", "10.0.0.5", "0.0.0.0");
  EXPECT_EQ(added.count(), 0);
  w->processForeignConnectionAdded("far", "10.0.0.5", "0.0.0.0");
  ASSERT_EQ(added.count(), 1);
  auto record = added[0][0].value<DtAssistantInfo>();
  EXPECT_TRUE(record.isForeign());
  EXPECT_FALSE(record.isConnected());
  EXPECT_EQ(w->assistants().size(), 2u);
  w->processForeignConnectionRemoved("two", "10.0.0.2", "0.0.0.0");
  EXPECT_EQ(w->assistants().size(), 1u);  // the non-foreign "two" went too
  w->processForeignConnectionRemoved("far", "10.0.0.5", "0.0.0.0");
  EXPECT_TRUE(w->assistants().empty());
}

// Help opens the steward's own window over the installation's documents, once, and runs no program (not one of
// the search path's named "assistant" either).
TEST_F(WindowFixture, HelpOpensTheStewardsHelpWindow) {
  QorTest::TempDir bin{"help-viewer"};
  QorTest::TempDir::writeFile(bin.file("assistant"), "#!/bin/sh\ntouch \"$0.ran\"\n");
  ::chmod(bin.file("assistant").c_str(), 0755);
  std::string const path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", bin.path().c_str(), 1);
  {
    auto w = make();
    showAndWait(*w);
    CaptureNotify warnings(QORRti::DtWarn, 1);
    w->helpAction()->trigger();
    DtHelpWindow* help = w->helpViewer();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(help, 20000));
    EXPECT_EQ(help->windowTitle(), "QOR RTI Help");
    EXPECT_TRUE(help->browser()->source().toLocalFile().endsWith("/share/qorrti/help/README.md"));
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
    w->helpAction()->trigger();
    EXPECT_EQ(w->helpViewer(), help) << "one help window";
    QApplication::processEvents();
  }
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(std::ifstream(bin.file("assistant.ran")).good()) << "no help program is run";
}

TEST_F(WindowFixture, LayoutIsSavedAfterTheFirstShowAndRestored) {
  QorTest::TempDir base{"federations-view-layout"};
  std::string configDir = base.path() + "/not/yet";
  {
    Window w{QORRti::DtFilename(configDir.c_str())};
    w.saveGuiConfiguration();  // never shown: nothing written
    EXPECT_FALSE(std::ifstream(configDir + "/federationsView.conf").good());
    CaptureNotify warnings(QORRti::DtWarn, 1);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(warnings.contains("Failed to Restore")) << warnings.text();
    w.findChild<QDockWidget*>("Selected Node")->hide();
    w.resize(800, 600);
    w.saveGuiConfiguration();
    w.hide();
    EXPECT_EQ(w.sizeHint(), QSize(800, 600));
  }
  ASSERT_TRUE(std::ifstream(configDir + "/federationsView.conf").good());
  EXPECT_TRUE(std::ifstream(configDir + "/federationsTree.conf").good());
  {
    CaptureNotify warnings(QORRti::DtWarn, 1);
    Window w{QORRti::DtFilename(configDir.c_str())};
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(warnings.contains("Failed to Restore")) << warnings.text();
    EXPECT_FALSE(w.findChild<QDockWidget*>("Selected Node")->isVisible());
  }
  // A layout file of any size is read: bytes after the geometry (here more than a mebibyte) do not stop it.
  std::ofstream(configDir + "/federationsView.conf", std::ios::app) << std::string((1 << 20) + 16, 'x');
  {
    CaptureNotify warnings(QORRti::DtWarn, 1);
    Window w{QORRti::DtFilename(configDir.c_str())};
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(warnings.contains("Failed to Restore")) << warnings.text();
    EXPECT_FALSE(w.findChild<QDockWidget*>("Selected Node")->isVisible()) << "the saved layout is restored";
  }
  // A file that is not a layout: both warnings, the default layout.
  std::ofstream(configDir + "/federationsView.conf") << "garbage\nmore garbage\n";
  CaptureNotify warnings(QORRti::DtWarn, 1);
  Window w{QORRti::DtFilename(configDir.c_str())};
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_TRUE(warnings.contains("Failed to Restore DtFederationsViewDialog state")) << warnings.text();
  EXPECT_TRUE(warnings.contains("Failed to Restore DtFederationsViewDialog geometry")) << warnings.text();
  EXPECT_TRUE(w.findChild<QDockWidget*>("Selected Node")->isVisible());
}

TEST_F(WindowFixture, WindowLooksAsItsReference) {
  auto w = make();
  w->resize(1024, 600);
  w->addConnection("alpha", dorazadConnection("hub", 5410), true);
  showAndWait(*w);
  w->mapWidget()->checkAndAddMainForwarder("hub", 5410);
  w->addNetworkMapDorazadNode();
  DtAssistantFederationInfo alpha("Alpha", 1, {"one.xml"});
  alpha.updateFederate(federate(3, true));
  w->updateFederation(&alpha, nullptr, {});
  w->addNetworkMapFederateNode(3, "Alpha", "ship.exe", "Ship", "ship3", false, false);
  w->refreshNetworkMap();
  w->selectFederation(&alpha);
  w->mapWidget()->centralNode()->update(1.0f);  // a step longer than the way left lands on the destination
  w->mapWidget()->camera()->update(5.0f);
  w->mapWidget()->updateGL();
  w->mapWidget()->updateGL();
  QApplication::processEvents();
  // A widget grab leaves the GL map black: its frame buffer is painted in where the map sits.
  QImage picture = w->grab().toImage();
  {
    QPainter painter(&picture);
    painter.drawImage(w->mapWidget()->mapTo(w.get(), QPoint(0, 0)), w->mapWidget()->grabFrameBuffer());
  }
  auto result = QorTest::compareImageWithReference(picture, "federationsView", 0.05);
  EXPECT_TRUE(result.same) << result.why;
}

}  // namespace
