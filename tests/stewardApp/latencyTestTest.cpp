// Latency tests started from the dialog against a real federation in a private network namespace: a real dorazad
// and its hubrelay, two federate processes written to the 1516-2010 API, this process as their assistant with its
// latency test manager and preferences. The settings chosen in the preferences page and in the dialog's own
// configuration window travel through the preferences store and come back to the manager; the test the dialog
// starts runs with them in the initiator's LRC, and the rows it shows are the averages the LRC reported. Reports
// that cannot come from a real test are refused with a warning; closing keeps the dialog for the next test.

#include <QOR/assistant/assistantLatencyReportMsg.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assistantConfigDialog.h"
#include "boxAnswer.h"
#include "captureNotify.h"
#include "federationsViewStack.h"
#include "latencyTestConfigWidget.h"
#include "latencyTestDialog.h"
#include "localDorazad.h"
#include "privateNetns.h"
#include "programRun.h"
#include "statsAssistant.h"
#include "tempDir.h"
#include "twoNetns.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6366;
// The assistant serves the components of its own display only.
char const* const theDisplay = ":66";

// What the initiator's LRC reported, as it reached this assistant's server.
struct Recorded {
  std::map<unsigned int, DtAveragedLatencyTestReport> byRecipient;
  int fromComponent = -1;
  int reports = 0;
  // Handed to the manager once, while the server dispatches the LRC's first report.
  std::unique_ptr<DtAssistantLatencyReportMsg> forged;
  // Reports of another host's test that reach the manager at that moment: one with the assistants' trailer as the
  // server would hand it on, one as the peer delivers it.
  std::unique_ptr<DtAssistantLatencyReportMsg> relayed;
  std::unique_ptr<DtAssistantLatencyReportMsg> throughPeer;
  DtAssistantLatencyTestMgr* manager = nullptr;
  DtStewardServer* server = nullptr;
};
void record(DtAssistantMsg const& msg, void* self) {
  auto* r = static_cast<Recorded*>(self);
  DtAveragedLatencyTestReport report;
  static_cast<DtAssistantLatencyReportMsg const&>(msg).get(report);
  r->byRecipient[report.recipientFedHandle()] = report;
  ++r->reports;
  r->fromComponent = r->server->currentCompId();
  if (r->forged) {
    r->manager->processLatencyTestResults(*r->forged);
    r->forged.reset();
  }
  if (r->relayed) {
    r->manager->processLatencyTestResults(*r->relayed);
    r->relayed.reset();
  }
  if (r->throughPeer) {
    r->manager->processRelayedLatencyTestResults(*r->throughPeer);
    r->throughPeer.reset();
  }
}

QString cell(DtLatencyTestDialog& d, unsigned int handle, int column) {
  QTableWidget* table = d.form().resultsTable;
  for (int row = 0; row < table->rowCount(); ++row)
    if (table->item(row, 0) && d.handleFromDisplayName(table->item(row, 0)->text()) == handle)
      return table->item(row, column) ? table->item(row, column)->text() : QString();
  return QString();
}

class LatencyTestFromTheDialog : public testing::TestWithParam<int> {};

TEST_P(LatencyTestFromTheDialog, RunsWithTheChosenSettingsAndShowsWhatTheInitiatorsLrcReported) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("latency-dialog");
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
    ::setenv("DISPLAY", theDisplay, 1);
    QorTest::StatsAssistant assistant(home.path(), thePort, true);
    ASSERT_TRUE(assistant.started);
    DtAssistantLatencyTestMgr& latency = *assistant.latency;
    DtLatencyTestDialog* dialog = latency.dialog();
    ASSERT_NE(dialog, nullptr);
    // The preferences published their stored defaults at start.
    EXPECT_EQ(latency.interactionPeriod(), 100u);
    EXPECT_EQ(latency.numInteractions(), 5u);
    EXPECT_EQ(latency.payloadBytes(), 0u);

    // The operator sets the test in the preferences page: router 23-25 to the store, back on 3-5.
    DtLatencyTestConfigWidget* page = assistant.preferencesView->latencyTestPage();
    ASSERT_NE(page, nullptr);
    assistant.preferencesView->showConfigDialog(DtLatencyTestingPage);
    EXPECT_EQ(page->interactionPeriod(), 100u) << "the page is filled from the stored values";
    page->form().interactionPeriodSpinBox->setValue(40);
    page->form().numInteractionsSpinBox->setValue(4);
    page->form().payloadBytesSpinBox->setValue(32);
    assistant.preferencesView->configDialog()->accept();
    EXPECT_EQ(latency.interactionPeriod(), 40u);
    EXPECT_EQ(latency.numInteractions(), 4u);
    EXPECT_EQ(latency.payloadBytes(), 32u);
    EXPECT_EQ(assistant.preferences->latencyTestNumInteractions(), 4u) << "stored";

    std::string const rid = QorTest::loopbackDorazadRid(home);
    // Both federates create at once: on a machine many times busier than its processors the dorazad may take
    // longer than the default wait to answer the second, and this test is about the latency report.
    std::string const federateRid =
        home.file("federate.wix", QorTest::readFile(rid) + "(setqb RTI_processingModel " + std::to_string(model) +
                                      ")\n(setqb RTI_responseInterval 10)\n");
    std::string const hold = home.path() + "/hold";
    ProgramRun::Environment env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                   {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                   {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
                                   {"DISPLAY", theDisplay},
                                   {"RTI_PID_PATH", home.file("hubrelay.pid")},
                                   {"RTI_CONFIG", home.path()}};
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 120);
    // The federates start once the dorazad is connected to its hubrelay (else their create may go unanswered).
    ASSERT_TRUE(assistant.pumpUntil(60, [&] { return assistant.dorazadLinked(); })) << dorazad.errors();
    auto federate = [&](char const* name) {
      return std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", "LatencySeen", "--rid", federateRid, "--timeout", "90", "--name", name,
                                   "--updates", "3", "--interactions", "1", "--period", "0.05", "--hold", hold},
          env, std::function<void()>{}, 150);
    };
    std::unique_ptr<ProgramRun> first = federate("Initiator");
    std::unique_ptr<ProgramRun> second = federate("Partner");
    ASSERT_TRUE(assistant.pumpUntil(
        40, [&] { return assistant.joined.count("Initiator") > 0 && assistant.joined.count("Partner") > 0; }))
        << first->output() << first->errors() << second->output();
    auto const initiator = assistant.joined.at("Initiator");
    auto const partner = assistant.joined.at("Partner");
    ASSERT_TRUE(assistant.pumpUntil(40, [&] { return first->output().find("partner discovered") != std::string::npos; }))
        << first->output();

    Recorded recorded;
    recorded.manager = &latency;
    recorded.server = assistant.server.get();
    DtAveragedLatencyTestReport bad;
    bad.setInitiatorFedHandle(initiator.handle);
    bad.setRecipientFedHandle(partner.handle + 100);
    bad.setNumCompletedBestEffortInteractions(1000);
    bad.setAverageBestEffortRoundTripTime(10);
    recorded.forged = std::make_unique<DtAssistantLatencyReportMsg>(bad);
    // Another host's test, with the same initiator handle: a sound report that is not this test's.
    auto elsewhere = [&](unsigned int recipient, bool trailer) {
      DtAveragedLatencyTestReport other;
      other.setInitiatorFedHandle(initiator.handle);
      other.setRecipientFedHandle(recipient);
      other.setNumCompletedBestEffortInteractions(2);
      other.setNumCompletedReliableInteractions(2);
      other.setAverageBestEffortRoundTripTime(10);
      other.setAverageReliableRoundTripTime(10);
      auto msg = std::make_unique<DtAssistantLatencyReportMsg>(other);
      if (trailer) {
        msg->setSourceHost("another-host");
        msg->setCompId(initiator.lrcId);
      }
      return msg;
    };
    recorded.relayed = elsewhere(partner.handle + 200, true);
    recorded.throughPeer = elsewhere(partner.handle + 300, false);
    assistant.server->addMsgCallback(DtAssistantLatencyReportMsgKind, &record, &recorded);
    CaptureNotify warnings(QORRti::DtWarn);

    // Opening the dialog for the initiator (what router 98 asks) starts the test at once.
    latency.showLrcLatencyTestDialog(initiator.lrcId);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latency.lrcCompId(), initiator.lrcId);
    DtAssistantComponentInfo const* lrc = assistant.components->componentInfo(initiator.lrcId);
    ASSERT_NE(lrc, nullptr);
    QString const lrcName = QString::fromUtf8(lrc->name().c_str());
    EXPECT_EQ(dialog->windowTitle(), "Latency Test: " + lrcName + " - Initiating test...");
    ASSERT_TRUE(assistant.pumpUntil(60,
                                    [&] {
                                      return recorded.byRecipient.count(partner.handle) > 0 &&
                                             !dialog->isTestInProgress() && dialog->status().isEmpty() &&
                                             !cell(*dialog, partner.handle, 3).isEmpty();
                                    }))
        << dialog->windowTitle().toStdString() << first->errors() << second->errors();
    EXPECT_EQ(recorded.fromComponent, initiator.lrcId);
    DtAveragedLatencyTestReport const& r = recorded.byRecipient.at(partner.handle);
    EXPECT_EQ(r.initiatorFedHandle(), initiator.handle);
    // The LRC ran the chosen number of interactions, each way, and averaged them.
    EXPECT_EQ(r.numCompletedBestEffortInteractions() + r.numDroppedBestEffortInteractions(), 4u);
    EXPECT_EQ(r.numCompletedReliableInteractions(), 4u);
    EXPECT_GT(r.averageReliableRoundTripTime(), 0u);

    // The row shows those averages.
    ASSERT_EQ(dialog->form().resultsTable->rowCount(), 1) << "one row per recipient; the forged one is refused";
    QString be, rel;
    dialog->convertToMsString(r.averageBestEffortRoundTripTime(), be, "--", true);
    dialog->convertToMsString(r.averageReliableRoundTripTime(), rel, "--", true);
    EXPECT_EQ(cell(*dialog, partner.handle, 0), QString("Partner (%1)").arg(partner.handle));
    EXPECT_EQ(cell(*dialog, partner.handle, 3), be + " / " + rel);
    DtLatencyTestDialog::DtDetailedInfo const* details = dialog->detailsOf(partner.handle);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->initiator, QString("Initiator (%1)").arg(initiator.handle));
    DtRIDParameters::DtAsynchronousIOModeEnum im, rm;
    r.getProcessingModel(im, rm);
    // A federate that evokes its callbacks runs the asynchronous-callbacks model as asynchronous IO.
    EXPECT_EQ(static_cast<int>(im), model == 3 ? 1 : model) << "the initiator's model as its LRC reported it";
    EXPECT_EQ(details->initProcModel, dialog->procModelString(im));
    EXPECT_EQ(details->recipProcModel, dialog->procModelString(rm));
    QString tick;
    dialog->convertToMsString(r.averageInitiatorTickTimeUsecs(), tick, "Not available", true);
    EXPECT_EQ(details->initTick, tick);
    EXPECT_TRUE(warnings.contains("Latency test: a report from component " + std::to_string(initiator.lrcId)))
        << warnings.text();
    EXPECT_TRUE(warnings.contains("is refused: it counts more completed interactions than a test can send"));
    EXPECT_EQ(cell(*dialog, partner.handle + 100, 0), QString()) << "the forged report changed nothing";
    EXPECT_EQ(cell(*dialog, partner.handle + 200, 0), QString()) << "another host's report is not this test's";
    EXPECT_EQ(cell(*dialog, partner.handle + 300, 0), QString()) << "nor is one the peer delivered";
    EXPECT_FALSE(recorded.relayed || recorded.throughPeer) << "both were handed over";

    // The dialog's own configuration window: accepted values go to the store and come back.
    ASSERT_NE(dialog->configWidget(), nullptr);
    EXPECT_EQ(dialog->configWidget()->numInteractions(), 4u);
    dialog->form().configButton->click();
    dialog->configWidget()->form().numInteractionsSpinBox->setValue(3);
    dialog->configWidget()->form().buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(latency.numInteractions(), 3u);
    EXPECT_EQ(assistant.preferences->latencyTestNumInteractions(), 3u);

    // A second run with the new count replaces the row.
    recorded.byRecipient.clear();
    dialog->form().runButton->click();
    ASSERT_TRUE(assistant.pumpUntil(60,
                                    [&] {
                                      return recorded.byRecipient.count(partner.handle) > 0 &&
                                             !dialog->isTestInProgress() && dialog->status().isEmpty();
                                    }))
        << dialog->windowTitle().toStdString();
    EXPECT_EQ(recorded.byRecipient.at(partner.handle).numCompletedReliableInteractions(), 3u);
    EXPECT_EQ(dialog->form().resultsTable->rowCount(), 1);

    // Asking for a new test while results are shown: No keeps them, Yes dismisses them and starts anew.
    {
      QorTest::BoxAnswer no(QMessageBox::No);
      latency.showLrcLatencyTestDialog(initiator.lrcId);
      EXPECT_EQ(no.title, "RTI");
      EXPECT_EQ(no.text, "Test results are currently displayed. The results\nof this test will be lost if you start a "
                         "new test.\nStart new test anyway?\n");
    }
    EXPECT_EQ(dialog->form().resultsTable->rowCount(), 1);
    EXPECT_EQ(latency.lrcCompId(), initiator.lrcId);
    recorded.byRecipient.clear();
    {
      QorTest::BoxAnswer yes(QMessageBox::Yes);
      latency.showLrcLatencyTestDialog(initiator.lrcId);
      EXPECT_EQ(yes.shown, 1);
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->form().resultsTable->rowCount(), 0) << "the former results are gone";
    ASSERT_TRUE(assistant.pumpUntil(60,
                                    [&] {
                                      return recorded.byRecipient.count(partner.handle) > 0 &&
                                             !dialog->isTestInProgress() && dialog->status().isEmpty() &&
                                             dialog->form().resultsTable->rowCount() == 1;
                                    }))
        << dialog->windowTitle().toStdString();

    // The initiator leaves while its dialog is open (router 48): the dialog says so and keeps its results.
    TempDir::writeFile(hold, "1");
    EXPECT_EQ(first->waitForExit(30, [&] { assistant.pump(); }), 0) << first->output() << first->errors();
    EXPECT_TRUE(assistant.pumpUntil(20, [&] { return dialog->status() == "Federate resigned."; }))
        << dialog->windowTitle().toStdString();
    // The name follows the LRC's renames (router 56) up to its end.
    EXPECT_FALSE(dialog->name().isEmpty());
    EXPECT_EQ(dialog->windowTitle(), "Latency Test: " + dialog->name() + " - Federate resigned.");
    EXPECT_FALSE(dialog->form().runButton->isEnabled());
    EXPECT_EQ(dialog->form().resultsTable->rowCount(), 1);

    // Closing dismisses the test and keeps the dialog, never deleted in its close event, for the next one.
    QPointer<DtLatencyTestDialog> kept(dialog);
    dialog->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(latency.lrcCompId(), -1);
    EXPECT_EQ(dialog->form().resultsTable->rowCount(), 0);
    // A late report of the former test is not shown.
    assistant.pumpUntil(1.0, [] { return false; });
    EXPECT_EQ(dialog->form().resultsTable->rowCount(), 0);

    assistant.server->removeMsgCallback(DtAssistantLatencyReportMsgKind, &record, &recorded);
    EXPECT_EQ(second->waitForExit(30, [&] { assistant.pump(); }), 0) << second->output() << second->errors();
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

// Every processing model: the test manager answers from whichever thread delivers.
INSTANTIATE_TEST_SUITE_P(ProcessingModels, LatencyTestFromTheDialog, testing::Values(0, 1, 2, 3));

// A test through a dorazad, started from the dialog of the dorazad's host and observed from another host's: host A
// is this assistant with its peer, a real dorazad, its hubrelay and two federate processes; host B's assistant finds
// A's connection through A's assistant and opens its dialog on the same initiator while A's test runs, so that A
// records it as an observer and relays the dorazad's reports to it. Both dialogs name the test by the connection,
// the federation and the initiator, and both show the report of the initiator's LRC as it reached A's assistant.
constexpr int theRemotePort = 6368;
char const* const theRemoteFederation = "LatencyRemote";

// The federate rows' handle of the federate whose name starts with `name`; 0 when none is shown.
unsigned int handleInView(QorTest::ViewStack const& assistant, char const* name) {
  QTreeWidgetItem* federation = assistant.federationRow();
  for (int i = 0; federation && i < federation->childCount(); ++i) {
    QTreeWidgetItem* row = federation->child(i);
    if (row->text(DtFederateTree::FederationFederateCol).startsWith(name))
      return row->data(DtFederateTree::FederationFederateCol, DtFederateTree::FederateHandleRole).toUInt();
  }
  return 0;
}

// The cells of a recipient's row, one line, for comparing what two dialogs show.
std::string rowText(DtLatencyTestDialog& d, unsigned int handle) {
  std::string text;
  for (int column = 0; column < 4; ++column) text += cell(d, handle, column).toStdString() + " | ";
  return text;
}

// What a report shows in the row's total column.
QString totalOf(DtLatencyTestDialog& d, DtAveragedLatencyTestReport const& r) {
  QString be, rel;
  d.convertToMsString(r.averageBestEffortRoundTripTime(), be, "--", true);
  d.convertToMsString(r.averageReliableRoundTripTime(), rel, "--", true);
  return be + " / " + rel;
}

// The settings both hosts' managers run with, as the preferences would publish them.
void configure(DtAssistantLatencyTestMgr& latency) {
  latency.setLatencyTestInteractionPeriod(100);
  latency.setLatencyTestNumInteractions(30);
  latency.setLatencyTestPayloadBytes(16);
}

// Host A of the tests through a dorazad: this assistant with its peer and latency test manager, a real dorazad on
// the host's own address, its hubrelay and two federate processes. `body` runs once the Federations View shows both
// federates and the initiator has discovered its partner; then the federates leave and the dorazad ends.
using FederationHostBody = std::function<void(QorTest::ViewStack& a, DtRtiConnectionInfo const& conn,
                                              unsigned int initiator, unsigned int partner)>;
void runFederationHost(FederationHostBody const& body) {
  TempDir home("latency-host-a");
  char const* const display = ":68";
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  ::setenv("DISPLAY", display, 1);
  QorTest::ViewStack a(home, theRemotePort, theRemoteFederation, true, true);
  ASSERT_TRUE(a.server->isOk());
  configure(*a.latency);
  std::string const address = QorTest::theHostAAddress;
  std::string const rid = home.file(
      "dorazad.wix", QorTest::readFile(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                         "(setqb RTI_tcpForwarderAddr \"" + address + "\")\n(setqb RTI_networkInterfaceAddr \"" +
                         address + "\")\n(setqb RTI_mcastTtl 1)\n");
  std::string const hold = home.path() + "/hold";
  ProgramRun::Environment const env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                       {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                       {"RTI_ASSISTANT_PORT", std::to_string(theRemotePort + 1)},
                                       {"DISPLAY", display},
                                       {"RTI_PID_PATH", home.file("hubrelay.pid")},
                                       {"RTI_CONFIG", home.path()}};
  ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 200);
  // The federates come once the dorazad serves the connection: a federation created while the dorazad was still
  // starting was at times unknown to the dorazad's assistant observer, and no test command then found it.
  a.view->showFederationsView();
  ASSERT_TRUE(a.until(90, [&] { return a.view->viewedConnection().isValid(); })) << dorazad.errors();
  auto federate = [&](char const* name) {
    return std::make_unique<ProgramRun>(
        "stats-federate",
        std::vector<std::string>{"--federation", theRemoteFederation, "--rid", rid, "--timeout", "150", "--name", name,
                                 "--updates", "3", "--interactions", "1", "--period", "0.05", "--hold", hold},
        env, std::function<void()>{}, 200);
  };
  std::unique_ptr<ProgramRun> first = federate("Initiator");
  std::unique_ptr<ProgramRun> second = federate("Partner");
  // A row shows its federate's name once the federate's record has it.
  ASSERT_TRUE(a.until(90, [&] {
    return a.federateRows() == 2 && handleInView(a, "Initiator") != 0 && handleInView(a, "Partner") != 0;
  }))
      << QorTest::rowsText(a) << first->output() << first->errors() << second->output() << second->errors();
  DtRtiConnectionInfo const conn = a.view->viewedConnection();
  ASSERT_TRUE(conn.useDorazad());
  unsigned int const initiator = handleInView(a, "Initiator"), partner = handleInView(a, "Partner");
  ASSERT_TRUE(a.until(30, [&] { return first->output().find("partner discovered") != std::string::npos; }));
  body(a, conn, initiator, partner);
  TempDir::writeFile(hold, "1");
  EXPECT_EQ(first->waitForExit(30, [&] { a.until(0.01, [] { return false; }); }), 0) << first->errors();
  EXPECT_EQ(second->waitForExit(30, [&] { a.until(0.01, [] { return false; }); }), 0) << second->errors();
  dorazad.end(SIGINT);
  QorTest::endRelay(home.file("hubrelay.pid"));
}

// The test name both hosts' dialogs show.
QString testNameOf(QorTest::ViewStack& host, DtRtiConnectionInfo const& conn, unsigned int initiator) {
  DtAssistantFederationInfo const* federation = host.federations->federationInfo(conn, theRemoteFederation, true);
  return QString::fromUtf8(host.connections->connectionName(conn).c_str()) +
         QString(", Federation %1, Federate %2").arg(federation ? federation->federationHandle() : -1).arg(initiator);
}

// What a host's federations model announces of the federates of the federation: a record it changes is announced
// by federateUpdated before the federation's own update, and an update announces a change.
struct AnnouncedRecords {
  AnnouncedRecords(DtAssistantFederationsInfoMgr& model, unsigned int initiator) : model(model), initiator(initiator) {
    using M = DtAssistantFederationsInfoMgr;
    auto inFederation = [](QORRti::DtString const& name) { return name == QORRti::DtString(theRemoteFederation); };
    links.push_back(QObject::connect(&model, &M::federationUpdated, [=](DtRtiConnectionInfo const& conn,
                                                                        QORRti::DtString const& name) {
      DtAssistantFederationInfo::Federates const* federates = inFederation(name) ? this->model.federates(conn, name)
                                                                                 : nullptr;
      for (auto const& f : federates ? *federates : DtAssistantFederationInfo::Federates()) {
        auto const seen = known.find(f.first);
        if (seen == known.end())
          known.emplace(f.first, f.second);
        else if (seen->second != f.second)
          unannounced.push_back(f.first);
      }
    }));
    auto announce = [=](DtRtiConnectionInfo const& conn, QORRti::DtString const& name, unsigned int handle) {
      DtAssistantFederateInfo const* record =
          inFederation(name) ? this->model.federateInfo(conn, name, handle) : nullptr;
      if (!record) return;
      auto const seen = known.find(static_cast<int>(handle));
      if (seen != known.end() && seen->second == *record) needless.push_back(handle);
      known[static_cast<int>(handle)] = *record;
      if (handle == this->initiator) initiatorStates.push_back(*record);
    };
    links.push_back(QObject::connect(&model, &M::federateUpdated, announce));
    links.push_back(QObject::connect(&model, &M::federateAdded, announce));
    links.push_back(QObject::connect(&model, &M::federationRemoved,
                                     [=](DtRtiConnectionInfo const&, QORRti::DtString const& name) {
                                       if (inFederation(name)) known.clear();
                                     }));
  }
  ~AnnouncedRecords() {
    for (auto const& link : links) QObject::disconnect(link);
  }
  // The initiator was announced running a test, and then done with it and its report counted.
  bool sawTestRunAndEnd() const {
    bool running = false;
    for (auto const& r : initiatorStates) {
      if (r.testInProgress()) running = true;
      if (running && !r.testInProgress() && r.numTestReports() > 0) return true;
    }
    return false;
  }
  std::string states() const {
    std::string text;
    for (auto const& r : initiatorStates)
      text += std::string(r.testEnabled() ? "enabled" : "disabled") + (r.testInProgress() ? " running" : "") +
              " reports " + std::to_string(r.numTestReports()) + "; ";
    return text;
  }

  DtAssistantFederationsInfoMgr& model;
  unsigned int const initiator;
  std::map<int, DtAssistantFederateInfo> known;
  std::vector<int> unannounced;
  std::vector<unsigned int> needless;
  std::vector<DtAssistantFederateInfo> initiatorStates;
  std::vector<QMetaObject::Connection> links;
};

// Host B only follows the federation that A's dorazad serves: the test A runs changes the initiator's test flags,
// which reach B's model in the federation states A's assistant relays. Each change is announced for the federate,
// so that what follows one federate (the latency test dialog, router 89) sees it; a state that changes nothing
// announces nothing.
TEST(LatencyTestThroughTheDorazad, AnotherHostsModelAnnouncesEachChangeOfTheInitiatorsTestFlags) {
  TempDir shared("latency-model");
  std::string const bViewing = shared.file("b-viewing"), bDone = shared.file("b-done");
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        runFederationHost([&](QorTest::ViewStack& a, DtRtiConnectionInfo const&, unsigned int initiator,
                              unsigned int partner) {
          ASSERT_TRUE(a.until(90, [&] { return QorTest::waitForFile(bViewing, 0); })) << "host B views nothing";
          DtLatencyTestDialog* dialog = a.latency->dialog();
          emit a.window()->showLatencyTestDialog(theRemoteFederation, static_cast<int>(initiator));
          EXPECT_TRUE(dialog->isVisible());
          ASSERT_TRUE(a.until(90, [&] {
            return !dialog->isTestInProgress() && dialog->status().isEmpty() && !cell(*dialog, partner, 3).isEmpty();
          })) << dialog->windowTitle().toStdString();
          EXPECT_TRUE(a.until(90, [&] { return QorTest::waitForFile(bDone, 0); })) << "host B saw no test";
          dialog->close();
        });
      },
      [&] {
        TempDir home("latency-model-b");
        QorTest::ViewStack b(home, theRemotePort, theRemoteFederation, true);
        ASSERT_TRUE(b.server->isOk());
        b.view->showFederationsView();
        ASSERT_TRUE(b.until(90, [&] {
          return b.view->viewedConnection().isValid() && b.federateRows() == 2 && handleInView(b, "Initiator") != 0;
        })) << QorTest::rowsText(b);
        unsigned int const initiator = handleInView(b, "Initiator");
        AnnouncedRecords announced(*b.federations, initiator);
        TempDir::writeFile(bViewing, "1");
        EXPECT_TRUE(b.until(120, [&] { return announced.sawTestRunAndEnd(); })) << announced.states();
        TempDir::writeFile(bDone, "1");
        EXPECT_TRUE(announced.unannounced.empty())
            << announced.unannounced.size() << " changed records were not announced, the first of federate "
            << announced.unannounced.front() << "; announced: " << announced.states();
        EXPECT_TRUE(announced.needless.empty()) << announced.needless.size() << " announcements changed nothing";
        b.until(2, [] { return false; });
      },
      200);
}

TEST(LatencyTestThroughTheDorazad, AnotherHostsAssistantObservesTheTestAndBothShowTheInitiatorsReport) {
  TempDir shared("latency-remote");
  std::string const aDone = shared.file("a-done"), bDone = shared.file("b-done");
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        runFederationHost([&](QorTest::ViewStack& a, DtRtiConnectionInfo const& conn, unsigned int initiator,
                              unsigned int partner) {
          DtAssistantFederationInfo const* federation = a.federations->federationInfo(conn, theRemoteFederation, true);
          ASSERT_NE(federation, nullptr);
          QString const testName = testNameOf(a, conn, initiator);
          Recorded recorded;
          recorded.server = a.server.get();
          a.server->addMsgCallback(DtAssistantLatencyReportMsgKind, &record, &recorded);
          // The Federations View asks for the initiator's test (router 99): the dialog starts it at once.
          DtLatencyTestDialog* dialog = a.latency->dialog();
          emit a.window()->showLatencyTestDialog(theRemoteFederation, static_cast<int>(initiator));
          EXPECT_TRUE(dialog->isVisible());
          EXPECT_TRUE(a.latency->isDorazadMode());
          EXPECT_EQ(dialog->windowTitle(), "Latency Test: " + testName + " - Initiating test...");
          TempDir::writeFile(shared.file("a-open"), std::to_string(initiator));

          // The other host opens its dialog on the same test: it is recorded as an observer of this dorazad's tests.
          ASSERT_TRUE(a.until(60, [&] {
            auto observers = a.latency->remoteObservers().find(conn);
            return observers != a.latency->remoteObservers().end() && !observers->second.empty();
          })) << "no remote observer";
          ASSERT_TRUE(a.until(90, [&] {
            return recorded.byRecipient.count(partner) > 0 && !dialog->isTestInProgress() &&
                   dialog->status().isEmpty() && !cell(*dialog, partner, 3).isEmpty();
          })) << dialog->windowTitle().toStdString() << " " << recorded.byRecipient.size();
          ASSERT_TRUE(a.until(90, [&] { return QorTest::waitForFile(bDone, 0); }))
              << "host B shows no result; reports here: " << recorded.reports;
          EXPECT_EQ(dialog->windowTitle(), "Latency Test: " + testName);
          DtAveragedLatencyTestReport const& r = recorded.byRecipient.at(partner);
          EXPECT_EQ(r.initiatorFedHandle(), initiator);
          EXPECT_EQ(r.federationHandle(), static_cast<unsigned>(federation->federationHandle()));
          EXPECT_EQ(r.numCompletedReliableInteractions(), 30u);
          EXPECT_EQ(cell(*dialog, partner, 0), QString("Partner (%1)").arg(partner));
          EXPECT_EQ(cell(*dialog, partner, 3), totalOf(*dialog, r));
          TempDir::writeFile(aDone, rowText(*dialog, partner));

          // The observer leaves; this host's dialog still watches the test, so the entry stays, empty.
          EXPECT_TRUE(a.until(30, [&] {
            auto observers = a.latency->remoteObservers().find(conn);
            return observers != a.latency->remoteObservers().end() && observers->second.empty();
          })) << "the observer's leaving is taken";
          dialog->close();
          EXPECT_FALSE(dialog->isVisible());
          EXPECT_FALSE(a.latency->isDorazadMode());
          a.server->removeMsgCallback(DtAssistantLatencyReportMsgKind, &record, &recorded);
        });
      },
      [&] {
        TempDir home("latency-host-b");
        QorTest::ViewStack b(home, theRemotePort, theRemoteFederation, true, true);
        ASSERT_TRUE(b.server->isOk());
        configure(*b.latency);
        b.view->showFederationsView();
        ASSERT_TRUE(b.until(90, [&] { return b.view->viewedConnection().isValid() && b.federateRows() == 2; }))
            << QorTest::rowsText(b);
        DtRtiConnectionInfo const conn = b.view->viewedConnection();
        EXPECT_TRUE(conn.useDorazad());
        // A file that is there may still be being written: its text is waited for.
        ASSERT_TRUE(b.until(90, [&] {
          return !QorTest::readFile(shared.file("a-open")).empty() && handleInView(b, "Initiator") != 0 &&
                 handleInView(b, "Partner") != 0;
        })) << QorTest::rowsText(b);
        unsigned int const initiator = handleInView(b, "Initiator"), partner = handleInView(b, "Partner");
        EXPECT_EQ(std::to_string(initiator), QorTest::readFile(shared.file("a-open")));
        DtAssistantFederationInfo const* federation = b.federations->federationInfo(conn, theRemoteFederation, true);
        ASSERT_NE(federation, nullptr);
        QString const testName = testNameOf(b, conn, initiator);

        // What reaches this host's peer from A's assistant.
        Recorded relayed;
        relayed.server = b.server.get();
        b.peer->addMsgCallback(DtAssistantLatencyReportMsgKind, &record, &relayed);
        DtLatencyTestDialog* dialog = b.latency->dialog();
        emit b.window()->showLatencyTestDialog(theRemoteFederation, static_cast<int>(initiator));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(b.latency->isDorazadMode());
        EXPECT_EQ(dialog->windowTitle(), "Latency Test: " + testName + " - Initiating test...");
        ASSERT_TRUE(b.until(90, [&] {
          return relayed.byRecipient.count(partner) > 0 && !dialog->isTestInProgress() &&
                 dialog->status().isEmpty() && !cell(*dialog, partner, 3).isEmpty();
        })) << dialog->windowTitle().toStdString() << " relayed " << relayed.reports;
        EXPECT_EQ(dialog->windowTitle(), "Latency Test: " + testName);
        DtAveragedLatencyTestReport const& r = relayed.byRecipient.at(partner);
        EXPECT_EQ(r.initiatorFedHandle(), initiator);
        EXPECT_EQ(r.numCompletedReliableInteractions(), 30u);
        EXPECT_EQ(cell(*dialog, partner, 0), QString("Partner (%1)").arg(partner));
        EXPECT_EQ(cell(*dialog, partner, 3), totalOf(*dialog, r));
        std::string const shown = rowText(*dialog, partner);
        TempDir::writeFile(bDone, "1");
        ASSERT_TRUE(b.until(60, [&] { return !QorTest::readFile(aDone).empty(); }));
        EXPECT_EQ(shown, QorTest::readFile(aDone)) << "both hosts show the same row";
        b.peer->removeMsgCallback(DtAssistantLatencyReportMsgKind, &record, &relayed);
        // Leaving tells A's assistant, which keeps the test for its own dialog.
        dialog->close();
        EXPECT_FALSE(b.latency->isDorazadMode());
        b.until(2, [] { return false; });
      },
      200);
}

// Without a dorazad an LRC's test manager status reaches the latency test manager alone: no other manager takes it,
// so the federate's row never offers "Run Latency Test", even once its LRC reports a partner to test with.
TEST(LatencyTestWithoutTheDorazad, AnLrcsTestStatusReachesNoRowOfTheView) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("latency-lightweight");
    char const* const display = ":69";
    constexpr int port = 6370;
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::setenv("DISPLAY", display, 1);
    QorTest::ViewStack a(home, port, "LatencyLightweight", false, true);
    ASSERT_TRUE(a.server->isOk());
    std::string const rid =
        home.file("lightweight.wix", QorTest::readFile(std::string(QOR_BIN_DIR) + "/exampleRid.wix") +
                                         "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n(setqb RTI_mcastTtl 0)\n");
    ProgramRun::Environment const env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                         {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                         {"RTI_ASSISTANT_PORT", std::to_string(port)},
                                         {"DISPLAY", display},
                                         {"RTI_PID_PATH", home.file("hubrelay.pid")},
                                         {"RTI_CONFIG", home.path()}};
    auto federate = [&](char const* name, std::string const& hold) {
      return std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", "LatencyLightweight", "--rid", rid, "--timeout", "120", "--name",
                                   name, "--updates", "3", "--interactions", "1", "--period", "0.05", "--hold", hold},
          env, std::function<void()>{}, 180);
    };
    std::string const initiatorHold = home.path() + "/initiator-hold", partnerHold = home.path() + "/partner-hold";
    std::unique_ptr<ProgramRun> first = federate("Initiator", initiatorHold);
    a.view->showFederationsView();
    ASSERT_TRUE(a.until(60, [&] {
      return a.view->viewedConnection().isValid() && a.federateRows() == 1 && handleInView(a, "Initiator") != 0;
    })) << QorTest::rowsText(a) << first->output() << first->errors();
    EXPECT_FALSE(a.view->viewedConnection().useDorazad());
    int const lrc = a.federations->federationInfo(a.view->viewedConnection(), "LatencyLightweight", false)
                        ->localFederateCompId(static_cast<int>(handleInView(a, "Initiator")));
    ASSERT_GE(lrc, 0);
    bool reportedCapable = false;
    QObject::connect(a.latency.get(), &DtAssistantLatencyTestMgr::enableComponentLatencyTest,
                     [&](int id) { reportedCapable = reportedCapable || id == lrc; });
    DtFederateTree* tree = a.window()->tree();
    QAction* run = tree->latencyTestAction();
    auto initiatorRow = [&]() -> QTreeWidgetItem* {
      QTreeWidgetItem* federation = a.federationRow();
      for (int i = 0; federation && i < federation->childCount(); ++i)
        if (federation->child(i)->text(DtFederateTree::FederationFederateCol).startsWith("Initiator"))
          return federation->child(i);
      return nullptr;
    };

    std::unique_ptr<ProgramRun> second = federate("Partner", partnerHold);
    ASSERT_TRUE(a.until(60, [&] { return a.federateRows() == 2 && handleInView(a, "Partner") != 0; }))
        << QorTest::rowsText(a) << second->output() << second->errors();
    ASSERT_TRUE(a.until(60, [&] { return reportedCapable; }))
        << "the initiator's LRC reports it can test once it knows its partner: " << first->output();
    a.until(1, [] { return false; });
    tree->clearSelection();
    ASSERT_NE(initiatorRow(), nullptr) << QorTest::rowsText(a);
    initiatorRow()->setSelected(true);
    EXPECT_FALSE(initiatorRow()->data(DtFederateTree::TestingCol, DtFederateTree::CanTestRole).toBool());
    EXPECT_FALSE(run->isEnabled());
    EXPECT_FALSE(
        a.federations->federationInfo(a.view->viewedConnection(), "LatencyLightweight", false)->testingEnabled())
        << "a federation without a dorazad starts with testing off and stays so";

    TempDir::writeFile(partnerHold, "1");
    TempDir::writeFile(initiatorHold, "1");
    EXPECT_EQ(second->waitForExit(60, [&] { a.until(0.01, [] { return false; }); }), 0) << second->errors();
    EXPECT_EQ(first->waitForExit(60, [&] { a.until(0.01, [] { return false; }); }), 0) << first->errors();
  });
}

}  // namespace
