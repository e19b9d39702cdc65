// The Federations View over a real federation: a real dorazad with its hubrelay and standard-API federates that
// advance time and meet at synchronization points, seen through the assistant's managers on a server of their own
// in a network namespace of this test process; the tree follows joins, time, points and resignations, a killed
// federate turns defunct and expires, the view's commands reach the dorazad, and the report describes it.

#include <QOR/assistant/stewardServer.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "assistantSignalRouter.h"
#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federateTree.h"
#include "federationsInfoMgr.h"
#include "federationsViewDialog.h"
#include "federationsViewMgr.h"
#include "federationsViewStack.h"
#include "localDorazad.h"
#include "networkCompInfoMgr.h"
#include "privateNetns.h"
#include "programRun.h"
#include "syncPtDialog.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6319;
constexpr char const* theDisplay = ":47";
constexpr char const* theFederation = "Live";

ProgramRun::Environment environment(TempDir const& home) {
  return {{"RTI_ASSISTANT_DISABLE", std::nullopt},
          {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
          {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
          {"RTI_ASSISTANT_HOME", home.path()},
          {"RTI_PID_PATH", home.file("hubrelay.pid")},
          {"RTI_CONFIG", home.path()},
          {"DISPLAY", theDisplay}};
}

int federateHandleOfRow(QTreeWidgetItem* row) {
  return row->data(DtFederateTree::FederationFederateCol, DtFederateTree::FederateHandleRole).toInt();
}

TEST(FederationsViewLive, ARealFederationIsFollowedAndCommanded) {
  std::string why;
  if (!QorTest::enterPrivateNetwork(why)) GTEST_SKIP() << why;
  TempDir home("federations-view-live");
  ::setenv("DISPLAY", theDisplay, 1);
  QorTest::ViewStack assistant(home, thePort, theFederation);
  ASSERT_TRUE(assistant.server->isOk());
  std::string const rid = QorTest::loopbackDorazadRid(home);
  ProgramRun::Environment const env = environment(home);
  ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 120);
  QComboBox* chooser = assistant.window()->connectionChooser();
  ASSERT_TRUE(assistant.until(40,
                              [&] {
                                return chooser->count() >= 1 && chooser->itemData(0).isValid() &&
                                       !assistant.components->forwarderComponents().empty();
                              }))
      << dorazad.output() << dorazad.errors();

  // Shown, the view picks the local connection and asks the models to observe it.
  assistant.view->showFederationsView();
  ASSERT_TRUE(assistant.until(20, [&] { return assistant.view->viewedConnection().isValid(); }));
  EXPECT_TRUE(assistant.view->viewedConnection().useDorazad());
  assistant.window()->updateFederateRemovalTime(2.0f);

  std::vector<std::string> const options = {"--federation", theFederation, "--rid",     rid,
                                            "--steps",      "1000",        "--timeout", "60"};
  std::vector<std::string> leadArgs = {"lead"}, followerArgs = {"follower"};
  leadArgs.insert(leadArgs.end(), options.begin(), options.end());
  followerArgs.insert(followerArgs.end(), options.begin(), options.end());
  // The point lives for moments: every state the view draws is looked at as it is drawn.
  bool sawReady = false;
  auto const& points = assistant.view->syncPtDialogs();
  QObject::connect(assistant.federations.get(), &DtAssistantFederationsInfoMgr::federationUpdated,
                   [&](DtRtiConnectionInfo const&, QORRti::DtString const&) {
                     auto dialog = points.find(theFederation);
                     if (dialog == points.end()) return;
                     if (auto* tree = dialog->second->findChild<QTreeWidget*>())
                       sawReady = sawReady || !tree->findItems("ready", Qt::MatchExactly, 0).isEmpty();
                   });
  ProgramRun lead("example-timed2000", leadArgs, env, {}, 120);
  ASSERT_TRUE(assistant.until(40, [&] { return assistant.federateRows() == 1; })) << lead.output() << lead.errors();
  // A managing federate of the 1516-2010 API joins beside the 1516-2000 pair and achieves the points with them.
  ProgramRun manager("example-manager", {"--federation", theFederation, "--rid", rid, "--timeout", "60"}, env, {}, 120);
  ASSERT_TRUE(assistant.until(40, [&] { return assistant.federateRows() == 2; }))
      << manager.output() << manager.errors();
  ProgramRun follower("example-timed2000", followerArgs, env, {}, 120);
  ASSERT_TRUE(assistant.until(40, [&] { return assistant.federateRows() == 3; }))
      << follower.output() << follower.errors();
  EXPECT_TRUE(assistant.federationRow()->text(DtFederateTree::FederationFederateCol).startsWith(theFederation));

  // Time advances in the rows; the point "ready" shows in the federation's synchronization points while the
  // federation meets at it (it goes once all achieved it).
  auto timeOfType = [&](char const* type) {
    QTreeWidgetItem* federation = assistant.federationRow();
    for (int i = 0; federation && i < federation->childCount(); ++i)
      if (federation->child(i)->text(DtFederateTree::FederationFederateCol).startsWith(type))
        return federation->child(i)->text(DtFederateTree::CurrentTimeCol).toDouble();
    return -1.0;
  };
  ASSERT_TRUE(assistant.until(40, [&] { return timeOfType("lead") > 0.0 && timeOfType("follower") > 0.0; }))
      << lead.output() << follower.output();
  EXPECT_TRUE(sawReady);
  // Each federate's row names its program.
  auto processes = [&] {
    std::string text;
    QTreeWidgetItem* federation = assistant.federationRow();
    for (int i = 0; federation && i < federation->childCount(); ++i)
      text += federation->child(i)->text(DtFederateTree::ProcessCol).toStdString() + "|";
    return text;
  };
  EXPECT_TRUE(assistant.until(20, [&] {
    std::string const text = processes();
    return text.find("example-timed2000|") != std::string::npos && text.find("example-manager|") != std::string::npos;
  })) << processes() << "\n" << QorTest::rowsText(assistant);
  // A federate's RTI settings come from its LRC and replace the loading text.
  int const shownHandle = federateHandleOfRow(assistant.federationRow()->child(0));
  assistant.view->showFederateRidParams(theFederation, shownHandle);
  auto settingsShown = [&] {
    for (auto const& entry : assistant.view->ridParamDisplays())
      if (entry.second.federateHandle == shownHandle && entry.second.ridParams) return true;
    return false;
  };
  EXPECT_TRUE(assistant.until(20, settingsShown)) << "the federate's RTI settings arrive";

  // A forced resignation from the view reaches the dorazad: the manager is put out and its row goes.
  QTreeWidgetItem* managerRow = nullptr;
  for (int i = 0; i < assistant.federateRows(); ++i) {
    QTreeWidgetItem* row = assistant.federationRow()->child(i);
    if (row->text(DtFederateTree::FederationFederateCol).startsWith("ExampleManager")) managerRow = row;
  }
  ASSERT_NE(managerRow, nullptr) << QorTest::rowsText(assistant);
  int const managerHandle = federateHandleOfRow(managerRow);
  emit assistant.window()->forceFederateResign(managerHandle,
                                               assistant.federationRow()->text(DtFederateTree::FederationFederateCol));
  EXPECT_TRUE(
      assistant.until(30, [&] { return !assistant.window()->tree()->federateRow(managerHandle, theFederation); }))
      << manager.output() << manager.errors();

  // The lead killed outright: shown defunct while the dorazad holds it, gone once the dorazad has resigned it
  // (without reconnection that is at once, so the defunct row may never be seen here).
  QTreeWidgetItem* leadRow = nullptr;
  for (int i = 0; i < assistant.federateRows(); ++i)
    if (assistant.federationRow()->child(i)->text(DtFederateTree::FederationFederateCol).startsWith("lead"))
      leadRow = assistant.federationRow()->child(i);
  ASSERT_NE(leadRow, nullptr);
  int const leadHandle = federateHandleOfRow(leadRow);
  lead.end(SIGKILL);
  EXPECT_TRUE(assistant.until(30, [&] { return !assistant.window()->tree()->federateRow(leadHandle, theFederation); }));

  // The report of the connection: its description, the federation, its FOM and the table of who is left.
  std::ostringstream report;
  assistant.view->writeReport(report);
  std::string const text = report.str();
  std::string const head = "Federations View log for connection:\n" +
                           std::string(assistant.view->viewedConnection().description().c_str()) + "\n\n" +
                           std::string(65, '=') + "\nFederation: Live\nHandle: ";
  EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
  EXPECT_NE(text.find("\nFED file/FOM modules:\n   "), std::string::npos) << text;

  // Destroying the federation from the view reaches the dorazad while the follower, waiting for a grant that
  // cannot come, is still joined: the federation leaves the tree.
  ASSERT_EQ(assistant.federateRows(), 1);
  emit assistant.window()->forceFederationDestroy(
      assistant.federationRow()->text(DtFederateTree::FederationFederateCol));
  EXPECT_TRUE(assistant.until(30, [&] { return assistant.federationRow() == nullptr; }))
      << manager.output() << manager.errors() << dorazad.errors();

  // Log files are opened for this host's components: the dorazad, the hubrelay, a local federate.
  std::vector<int> logs;
  QObject::connect(assistant.view.get(), &DtAssistantFederationsViewMgr::showLogFileDialog,
                   [&](int compId) { logs.push_back(compId); });
  emit assistant.window()->showDorazadLog();
  emit assistant.window()->showForwarderLog();
  emit assistant.window()->showFederateLog(theFederation, 0);  // no federate: nothing
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0], assistant.components->dorazadComponents().begin()->first);
  EXPECT_EQ(logs[1], assistant.components->forwarderComponents().begin()->first);

  // Starting a component from the view asks which connection to start it with, for the type the menu names.
  std::vector<int> asked;
  QObject::connect(assistant.view.get(), &DtAssistantFederationsViewMgr::internalConnectionQuery,
                   [&](DtAssistantComponentType type) { asked.push_back(static_cast<int>(type)); });
  assistant.window()->startDorazadAction()->trigger();
  assistant.window()->startForwarderAction()->trigger();
  EXPECT_EQ(asked, (std::vector<int>{3, 2}));

  // Shutting the forwarder down from the view (its question answered) ends the dorazad, then the hubrelay.
  pid_t relay = 0;
  std::ifstream(home.file("hubrelay.pid")) >> relay;
  ASSERT_GT(relay, 0);
  emit assistant.window()->shutdownForwarder();
  EXPECT_GE(dorazad.waitForExit(30, [&] { assistant.until(0.005, [] { return false; }); }), 0) << dorazad.errors();
  EXPECT_TRUE(assistant.until(30, [&] { return ::kill(relay, 0) != 0; }));

  follower.end(SIGKILL);
  manager.end(SIGKILL);
  QorTest::endRelay(home.file("hubrelay.pid"));
}

}  // namespace
