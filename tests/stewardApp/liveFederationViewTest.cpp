// A federate whose process ends without resigning (Ctrl-C, a kill) through a real dorazad and hubrelay, seen by
// this process as the host's assistant with the managers the steward builds for the Federations View and its
// preferences store at their defaults: the row shows the federate defunct while the dorazad still holds it, and
// leaves the tree once the dorazad has resigned it; the others stay as they were. Federates that join while others
// run, or before the assistant starts, show their process and forwarder, and the report lines them up.

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QTreeWidgetItem>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assistantPreferencesInfoMgr.h"
#include "federationsViewStack.h"
#include "localDorazad.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6381;
constexpr char const* theFederation = "Defunct";
constexpr char const* theDisplay = ":81";

QTreeWidgetItem* rowNamed(QorTest::ViewStack const& assistant, std::string const& name) {
  QTreeWidgetItem* federation = assistant.federationRow();
  for (int i = 0; federation && i < federation->childCount(); ++i)
    if (federation->child(i)->text(0).toStdString().find(name) != std::string::npos) return federation->child(i);
  return nullptr;
}

struct EndCase {
  char const* name;
  int signal;
};

class DefunctFederates : public testing::TestWithParam<EndCase> {};

TEST_P(DefunctFederates, AFederateTheDorazadResignedLeavesTheTree) {
  int const signal = GetParam().signal;
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("defunct-federates");
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
    ::setenv("DISPLAY", theDisplay, 1);
    QorTest::ViewStack assistant(home, thePort, theFederation);
    ASSERT_TRUE(assistant.server->isOk());
    // The user's preferences at their defaults, as the steward hands them to the view.
    DtAssistantPreferencesInfoMgr preferences(assistant.server, nullptr, assistant.router,
                                              QORRti::DtFilename(home.file("prefs").c_str()));
    assistant.router.connectSignals();
    preferences.initialize();
    assistant.view->showFederationsView();
    // By default a defunct federate the dorazad keeps (or its node in the map) never expires.
    EXPECT_EQ(assistant.window()->tree()->getFederateRemovalTime(), -1.0f);

    // The dorazad notices a dropped connection at once and resigns the federate a little later.
    std::string const rid = QorTest::loopbackDorazadRid(home, "(setqb RTI_federateReconnectPause 2)\n");
    ProgramRun::Environment const env = QorTest::assistedEnvironment(home, thePort, theDisplay);
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 150);
    ASSERT_TRUE(assistant.until(60, [&] { return QorTest::relayAccepts(rid); })) << dorazad.output();
    std::string const hold = home.path() + "/hold";
    std::vector<std::unique_ptr<ProgramRun>> federates;
    for (char const* name : {"Stays", "Ends"}) {
      federates.push_back(std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", theFederation, "--rid", rid, "--timeout", "120", "--name", name,
                                   "--updates", "2", "--hold", hold},
          env, std::function<void()>{}, 140));
    }
    ASSERT_TRUE(assistant.until(90, [&] { return rowNamed(assistant, "Stays") && rowNamed(assistant, "Ends"); }))
        << QorTest::rowsText(assistant) << federates[1]->output() << federates[1]->errors();

    federates[1]->end(signal);
    // While the dorazad holds it, the row may show it defunct; once the dorazad resigned it, it is gone.
    ASSERT_TRUE(assistant.until(
        60, [&] { return dorazad.output().find("forcing resignation of Ends") != std::string::npos; }))
        << dorazad.output();
    EXPECT_TRUE(assistant.until(30, [&] { return rowNamed(assistant, "Ends") == nullptr; }))
        << "still shown:\n" << QorTest::rowsText(assistant);
    QTreeWidgetItem* stays = rowNamed(assistant, "Stays");
    ASSERT_NE(stays, nullptr) << QorTest::rowsText(assistant);
    EXPECT_FALSE(assistant.window()->tree()->isFederateDefunct(stays));
    EXPECT_EQ(assistant.federateRows(), 1) << QorTest::rowsText(assistant);

    TempDir::writeFile(hold, "1");
    for (auto const& f : federates) f->waitForExit(30);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

INSTANTIATE_TEST_SUITE_P(Ended, DefunctFederates,
                         testing::Values(EndCase{"Interrupted", SIGINT}, EndCase{"Killed", SIGKILL}),
                         [](testing::TestParamInfo<EndCase> const& info) { return info.param.name; });

TEST(LiveFederationView, FederatesJoiningWhileOthersRunShowTheirProcessAndTheReportLinesUp) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("report-federates");
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
    ::setenv("DISPLAY", theDisplay, 1);
    QorTest::ViewStack assistant(home, thePort, theFederation);
    ASSERT_TRUE(assistant.server->isOk());
    assistant.view->showFederationsView();
    std::string const rid = QorTest::loopbackDorazadRid(home);
    ProgramRun::Environment const env = QorTest::assistedEnvironment(home, thePort, theDisplay);
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 150);
    ASSERT_TRUE(assistant.until(60, [&] { return QorTest::relayAccepts(rid); })) << dorazad.output();
    std::string const hold = home.path() + "/hold";
    // One after the other, each once the ones before are shown.
    std::vector<std::string> const names = {"First", "Second", "Third"};
    std::vector<std::unique_ptr<ProgramRun>> federates;
    for (std::string const& name : names) {
      federates.push_back(std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", theFederation, "--rid", rid, "--timeout", "120", "--name", name,
                                   "--updates", "2", "--hold", hold},
          env, std::function<void()>{}, 140));
      ASSERT_TRUE(assistant.until(90, [&] { return rowNamed(assistant, name) != nullptr; }))
          << QorTest::rowsText(assistant) << federates.back()->output() << federates.back()->errors();
    }
    auto complete = [&](QTreeWidgetItem* row) {
      return row && row->text(DtFederateTree::ProcessCol) == "stats-federate" &&
             !row->text(DtFederateTree::ForwarderIpCol).isEmpty();
    };
    EXPECT_TRUE(assistant.until(30, [&] {
      for (std::string const& name : names)
        if (!complete(rowNamed(assistant, name))) return false;
      return true;
    })) << QorTest::rowsText(assistant);

    // The report, written where the save dialog would have put it.
    std::string const file = home.file("report.log");
    assistant.view->setReportFileAsker([&](QString const&) { return QString::fromStdString(file); });
    assistant.view->saveToLog();
    std::string const report = QorTest::readFile(file);
    std::size_t const table = report.find("Federates Table:\n\n");
    ASSERT_NE(table, std::string::npos) << report;
    std::istringstream lines(report.substr(table + 18));
    std::string header, dashes, line;
    std::getline(lines, header);
    std::getline(lines, dashes);
    ASSERT_EQ(dashes.find_first_not_of('-'), std::string::npos) << report;
    EXPECT_EQ(header.size(), dashes.size()) << report;
    std::size_t const process = header.find("Process"), name = header.find("Name ");
    int rows = 0;
    while (std::getline(lines, line) && !line.empty()) {
      ++rows;
      EXPECT_EQ(line.size(), dashes.size()) << "each row is as wide as the table:\n" << report;
      EXPECT_EQ(line.compare(process, 15, "stats-federate "), 0) << "the process name in its column:\n" << report;
      EXPECT_NE(line[name], ' ') << "each cell starts where its column does:\n" << report;
    }
    EXPECT_EQ(rows, 3) << report;

    TempDir::writeFile(hold, "1");
    for (auto const& f : federates) f->waitForExit(30);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

// Federates of the three generations joining at once while another waits, and one joining after another left:
// every report of a federate, from the dorazad or from the federate's own assistant (whose description of the
// connection may lack the host's name), keeps the row's process and the forwarder it connects through.
TEST(LiveFederationView, EveryReportOfAFederateKeepsItsProcessAndForwarder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("kept-forwarder");
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
    ::setenv("DISPLAY", theDisplay, 1);
    QorTest::ViewStack assistant(home, thePort, "Kept");
    ASSERT_TRUE(assistant.server->isOk());
    assistant.view->showFederationsView();
    DtFederateTree* tree = assistant.window()->tree();
    // After each report of a federate that the forwarder lists, its row shows the process and the forwarder.
    std::set<unsigned> complete;
    std::vector<std::string> lost;
    QObject::connect(assistant.federations.get(), &DtAssistantFederationsInfoMgr::federateUpdated,
                     [&](DtRtiConnectionInfo const&, QORRti::DtString const& name, unsigned handle) {
                       QTreeWidgetItem* row = tree->federateRow(static_cast<int>(handle), name.c_str());
                       DtAssistantForwarderInfo const* forwarder =
                           assistant.forwarders->forwarderInfo(assistant.view->viewedConnection());
                       if (!row || !forwarder || !forwarder->federateInfo(name, static_cast<int>(handle))) return;
                       bool const shown = !row->text(DtFederateTree::ProcessCol).isEmpty() &&
                                          !row->text(DtFederateTree::ForwarderIpCol).isEmpty();
                       if (shown)
                         complete.insert(handle);
                       else
                         lost.push_back(row->text(DtFederateTree::FederationFederateCol).toStdString() + " process \"" +
                                        row->text(DtFederateTree::ProcessCol).toStdString() + "\" forwarder \"" +
                                        row->text(DtFederateTree::ForwarderIpCol).toStdString() + "\"");
                     });
    // Without the management object model: the HLA 1.3 watcher's FED file has none of its classes.
    std::string const rid = QorTest::loopbackDorazadRid(home, "(setqb RTI_momServiceAvailable 0)\n");
    ProgramRun::Environment const env = QorTest::assistedEnvironment(home, thePort, theDisplay);
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 150);
    ASSERT_TRUE(assistant.until(60, [&] { return QorTest::relayAccepts(rid); })) << dorazad.output();
    std::vector<std::string> const options = {"--federation", "Kept", "--rid", rid, "--timeout", "100"};
    std::vector<std::string> watching = {"watch"};
    watching.insert(watching.end(), options.begin(), options.end());
    ProgramRun receiver("example-receiver", options, env, {}, 140);
    ASSERT_TRUE(assistant.until(90, [&] { return rowNamed(assistant, "ExampleReceiver") != nullptr; }))
        << QorTest::rowsText(assistant) << receiver.output() << receiver.errors();
    auto processes = [&] {
      std::multiset<std::string> shown;
      QTreeWidgetItem* federation = assistant.federationRow();
      for (int i = 0; federation && i < federation->childCount(); ++i) {
        if (federation->child(i)->text(DtFederateTree::ForwarderIpCol).isEmpty()) return std::multiset<std::string>{};
        shown.insert(federation->child(i)->text(DtFederateTree::ProcessCol).toStdString());
      }
      return shown;
    };
    {
      // Two at once while the receiver waits.
      ProgramRun car2000("example-car2000", watching, env, {}, 140);
      ProgramRun car13("example-car13", watching, env, {}, 140);
      std::multiset<std::string> const all = {"example-car13", "example-car2000", "example-receiver"};
      EXPECT_TRUE(assistant.until(90, [&] { return processes() == all; }))
          << QorTest::rowsText(assistant) << car13.errors() << car2000.errors();
      car2000.end(SIGTERM);
      car13.end(SIGTERM);
    }
    // The dorazad resigns the two, and a later one joins.
    EXPECT_TRUE(assistant.until(90, [&] { return assistant.federateRows() == 1; })) << QorTest::rowsText(assistant);
    ProgramRun later("example-car13", watching, env, {}, 140);
    std::multiset<std::string> const now = {"example-car13", "example-receiver"};
    EXPECT_TRUE(assistant.until(90, [&] { return processes() == now; })) << QorTest::rowsText(assistant);
    // The reports that follow a join, the federate's own assistant's among them, have come once its process name
    // is in the model's record.
    EXPECT_TRUE(assistant.until(30, [&] {
      QTreeWidgetItem* row = rowNamed(assistant, "car13-watcher");
      if (!row) return false;
      DtAssistantFederateInfo const* record = assistant.federations->federateInfo(
          assistant.view->viewedConnection(), "Kept",
          row->data(DtFederateTree::FederationFederateCol, DtFederateTree::FederateHandleRole).toUInt());
      return record && !record->processName().isEmpty();
    }));
    EXPECT_TRUE(lost.empty()) << "reports that left a row without its process or forwarder:\n"
                              << testing::PrintToString(lost) << "\n" << QorTest::rowsText(assistant);
    EXPECT_FALSE(complete.empty());

    later.end(SIGTERM);
    receiver.end(SIGTERM);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

// A steward that starts after the federation: the dorazad, its hubrelay and federates of the three generations found
// no assistant at their start and look for one again; once this process serves the host, the federation appears
// with each federate's process and forwarder, and the report names each process in its column.
TEST(LiveFederationView, AStewardStartedAfterItsFederatesShowsEachWithItsProcess) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("later-steward");
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
    ::setenv("DISPLAY", theDisplay, 1);
    // Without the management object model: the HLA 1.3 watcher's FED file has none of its classes.
    std::string const rid = home.file("later.wix", QorTest::readFile(QorTest::loopbackDorazadRid(home)) +
                                                       "\n(setqb RTI_momServiceAvailable 0)\n");
    ProgramRun::Environment env = QorTest::assistedEnvironment(home, thePort, theDisplay);
    // As from a terminal: the display names no X server, so that no component starts a steward of its own.
    env["QT_QPA_PLATFORM"] = std::nullopt;
    char const* const federation = "Later";
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 150);
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!QorTest::relayAccepts(rid) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(QorTest::relayAccepts(rid)) << dorazad.output();
    std::vector<std::string> const options = {"--federation", federation, "--rid", rid, "--timeout", "100"};
    ProgramRun receiver("example-receiver", options, env, {}, 140);
    ASSERT_TRUE(receiver.waitForOutput("receiver: waiting", 90)) << receiver.output() << receiver.errors();
    std::vector<std::string> watching = {"watch"};
    watching.insert(watching.end(), options.begin(), options.end());
    ProgramRun car2000("example-car2000", watching, env, {}, 140);
    ProgramRun car13("example-car13", watching, env, {}, 140);
    for (ProgramRun* watcher : {&car2000, &car13})
      ASSERT_TRUE(watcher->waitForOutput("joined Later", 90)) << watcher->output() << watcher->errors();

    QorTest::ViewStack assistant(home, thePort, federation);
    ASSERT_TRUE(assistant.server->isOk());
    assistant.view->showFederationsView();
    std::multiset<std::string> const expected = {"example-car13", "example-car2000", "example-receiver"};
    auto shown = [&] {
      std::multiset<std::string> processes;
      QTreeWidgetItem* row = assistant.federationRow();
      for (int i = 0; row && i < row->childCount(); ++i) {
        if (row->child(i)->text(DtFederateTree::ForwarderIpCol).isEmpty()) return std::multiset<std::string>{};
        processes.insert(row->child(i)->text(DtFederateTree::ProcessCol).toStdString());
      }
      return processes;
    };
    EXPECT_TRUE(assistant.until(90, [&] { return shown() == expected; })) << QorTest::rowsText(assistant);

    std::string const file = home.file("report.log");
    assistant.view->setReportFileAsker([&](QString const&) { return QString::fromStdString(file); });
    assistant.view->saveToLog();
    std::string const report = QorTest::readFile(file);
    std::size_t const table = report.find("Federates Table:\n\n");
    ASSERT_NE(table, std::string::npos) << report;
    std::istringstream lines(report.substr(table + 18));
    std::string header, dashes, line;
    std::getline(lines, header);
    std::getline(lines, dashes);
    std::size_t const process = header.find("Process");
    std::multiset<std::string> reported;
    while (std::getline(lines, line) && !line.empty()) {
      EXPECT_EQ(line.size(), dashes.size()) << report;
      std::size_t const end = line.find(' ', process);
      reported.insert(line.substr(process, end == std::string::npos ? std::string::npos : end - process));
    }
    EXPECT_EQ(reported, expected) << report;

    for (ProgramRun* federate : {&car2000, &car13, &receiver}) federate->end(SIGTERM);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

}  // namespace
