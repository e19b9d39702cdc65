// The answers to the connection queries of starting components, through the real managers on a real assistant
// server, with real component clients in processes of their own: an automatic answer from a suitable chosen
// connection, a prompt for a component that asks again, one query at a time in arrival order, and a refusal with
// a message where no dialog can be shown. The dialog stands behind the prompter interface, played by the test;
// then the manager's own dialogs, driven by the test: an LRC's and a real dorazad's query answered from them, the
// dorazad serving the chosen connection to a real federation, and the Connections page editing the saved registry.

#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/assistant/stewardToAssistantClient.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assistantSignalRouter.h"
#include "captureNotify.h"
#include "componentMgr.h"
#include "connConfigWidget.h"
#include "connInfoMgr.h"
#include "connQueryMgr.h"
#include "connectionFixture.h"
#include "connectionsCache.h"
#include "dorazadConnQueryWidget.h"
#include "localDorazad.h"
#include "lrcConnQueryWidget.h"
#include "modalDriver.h"
#include "privateNetns.h"
#include "programRun.h"
#include "ridConfigInfoMgr.h"
#include "runInChild.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6343;

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Prompt {
  int compId;
  DtAssistantComponentType type;
};

struct RecordingPrompter : DtConnQueryPrompter {
  void prompt(int compId, DtAssistantComponentType type, bool) override { prompts.push_back({compId, type}); }
  void close(int compId) override { closed.push_back(compId); }
  std::vector<Prompt> prompts;
  std::vector<int> closed;
};

// The managers that answer queries, on a server of their own, ticked by the test.
struct Answering {
  explicit Answering(std::string const& hostDir, bool withPrompter = true) {
    server = std::make_shared<DtStewardServer>(0, thePort, QORRti::DtInetAddr("127.0.0.1"));
    components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
    info = std::make_shared<DtAssistantConnectionInfoMgr>(server, nullptr, router, QORRti::DtFilename(hostDir.c_str()),
                                                          "steward.log");
    rids = std::make_shared<DtAssistantRidConfigInfoMgr>(server, nullptr, router, QORRti::DtFilename(hostDir.c_str()));
    rids->initialize();
    queries = std::make_shared<DtAssistantConnQueryMgr>(server, nullptr, router, components, rids, info);
    queries->setPrompter(withPrompter ? &prompter : nullptr);
    router.connectSignals();
  }
  // The manager's own dialogs show the prompts; this host's assistant is known to them.
  void useDialogs() {
    queries->setPrompter(queries->dialogPrompter());
    queries->processAssistantFound(DtAssistantInfo(QorTest::uuidOf(1), thePort, DtGetLocalHostName(),
                                                   QorTest::addr("127.0.0.1"), QorTest::anyAddr(),
                                                   {QorTest::addr("127.0.0.1")}, QorTest::addr("127.0.0.1"), false));
  }
  bool until(double limit, std::function<bool()> const& condition) {
    double const end = seconds() + limit;
    while (seconds() < end) {
      server->tick(0.01);
      components->tick();
      info->tick();
      queries->tick();
      QCoreApplication::processEvents();
      if (condition()) return true;
    }
    return condition();
  }
  DtAssistantSignalRouter router;
  RecordingPrompter prompter;
  std::shared_ptr<DtStewardServer> server;
  std::shared_ptr<DtAssistantComponentMgr> components;
  std::shared_ptr<DtAssistantConnectionInfoMgr> info;
  std::shared_ptr<DtAssistantRidConfigInfoMgr> rids;
  std::shared_ptr<DtAssistantConnQueryMgr> queries;
};

// An LRC's client in a process of its own: it asks `times` times and writes one line per answer; it asks again only
// once the test has looked at the answer and made the file `out`.next.
pid_t askingLrc(std::string const& out, int times) {
  return QorTest::forkChild(60, 97, [out, times] {
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    DtStewardLrcClient client(thePort);
    if (!client.initialize() || !client.isConnected()) return 3;
    std::ofstream file(out);
    for (int i = 0; i < times; ++i) {
      for (int wait = 0; i > 0 && wait < 400 && !std::ifstream(out + ".next").good(); ++wait) ::usleep(50000);
      QORRti::DtString name, rid;
      bool preconfigured = false, dorazad = false, compliant = false;
      QORRti::DtInetAddr tcp, tcpIf, udp, udpIf;
      int tcpPort = 0, udpPort = 0, forwarderPort = 0;
      CaptureNotify said({&QORRti::DtInfo, &QORRti::DtWarn}, 2);
      bool accepted = client.sendLRCConnQueryMsg(false, name, preconfigured, rid, tcp, tcpPort, tcpIf, udp, udpPort,
                                                 udpIf, forwarderPort, dorazad, compliant);
      // A refusal is the query's answer alone: the client adds nothing of its own on the component's streams.
      bool const silent = !said.contains("No connection was chosen");
      file << (accepted ? "accepted " : "refused ") << udp.toDtString(false).c_str() << " " << udpPort
           << (!accepted && silent ? " silent" : "") << "\n"
           << std::flush;
    }
    return 0;
  });
}

std::vector<std::string> lines(std::string const& path) {
  std::vector<std::string> result;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

int ended(pid_t pid) {
  int status = 0;
  if (!QorTest::waitChild(pid, status, 20)) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

DtRtiConnectionInfoDataPair lightweight(char const* group, int port) {
  return {DtRtiConnectionInfo(QORRti::DtInetAddr(), QORRti::DtInetAddr(group), port, QORRti::DtInetAddr("127.0.0.1")),
          DtRtiAssociatedConnectionData()};
}

TEST(ConnectionQuery, ASuitableChosenConnectionAnswersAtOnceAndAskingAgainPrompts) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    // The predefined lightweight loopback connection: no dorazad, state unknown, on a local interface.
    a.info->processNewChosenConnection(DtConnectionCache::thePredefinedLightweightLoopbackConn());
    std::string const out = home.file("lrc.txt");
    pid_t lrc = askingLrc(out, 2);
    ASSERT_TRUE(a.until(20, [&] { return lines(out).size() == 1; }));
    EXPECT_EQ(lines(out)[0], "accepted 127.255.255.255 4000");
    EXPECT_EQ(a.queries->answeredComponents().size(), 1u);
    EXPECT_TRUE(a.prompter.prompts.empty());
    // Asking again after an answer always prompts, and takes the component out of the answered set.
    std::ofstream(out + ".next") << "\n";
    ASSERT_TRUE(a.until(20, [&] { return a.prompter.prompts.size() == 1; }));
    EXPECT_EQ(a.prompter.prompts[0].type, AssistantLrcComponent);
    EXPECT_TRUE(a.queries->answeredComponents().empty());
    DtRtiConnectionInfoDataPair const picked = lightweight("229.7.7.60", 4460);
    // The user adds a connection in the dialog, picks it and always uses it.
    DtRtiConnectionAndConfiguration added;
    added.addConnection(picked);
    a.queries->processConnQueryResults(true, picked, DtRtiConnectionConfigurationInfo(), true, added,
                                       DtRtiConnectionAndConfiguration());
    ASSERT_TRUE(a.until(20, [&] { return lines(out).size() == 2; }));
    EXPECT_EQ(lines(out)[1], "accepted 229.7.7.60 4460");
    // The user's "always use" made the connection the chosen one, and the component counts as answered.
    DtRtiConnectionInfoDataPair chosen;
    ASSERT_TRUE(a.info->getChosenConnection(chosen));
    EXPECT_EQ(chosen.first, picked.first);
    EXPECT_EQ(a.queries->answeredComponents().size(), 1u);
    EXPECT_EQ(ended(lrc), 0);
  });
}

TEST(ConnectionQuery, QueriesAreServedOneAtATimeInArrivalOrderAndADepartedOnesDialogCloses) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    std::string const first = home.file("first.txt"), second = home.file("second.txt");
    pid_t one = askingLrc(first, 1);
    ASSERT_TRUE(a.until(20, [&] { return a.prompter.prompts.size() == 1; }));
    pid_t two = askingLrc(second, 1);
    ASSERT_TRUE(a.until(20, [&] { return a.queries->queriesWaiting() == 1; }));
    a.until(0.5, [] { return false; });
    EXPECT_EQ(a.prompter.prompts.size(), 1u) << "the second query waits for the first dialog";
    int const firstId = a.prompter.prompts[0].compId;
    a.queries->processConnQueryResults(false, lightweight("229.7.7.61", 4461), DtRtiConnectionConfigurationInfo(),
                                       false, DtRtiConnectionAndConfiguration(), DtRtiConnectionAndConfiguration());
    ASSERT_TRUE(a.until(20, [&] { return lines(first).size() == 1 && a.prompter.prompts.size() == 2; }));
    EXPECT_EQ(lines(first)[0].rfind("refused", 0), 0u) << lines(first)[0];
    EXPECT_NE(a.prompter.prompts[1].compId, firstId);
    EXPECT_EQ(ended(one), 0);
    // The second LRC goes while its dialog is open: the dialog is closed.
    ::kill(two, SIGKILL);
    ended(two);
    ASSERT_TRUE(a.until(20, [&] { return a.prompter.closed.size() == 1; }));
    EXPECT_EQ(a.prompter.closed[0], a.prompter.prompts[1].compId);
  });
}

TEST(ConnectionQuery, WithoutADialogAPromptedQueryIsRefusedWithAMessage) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path(), false);
    ASSERT_TRUE(a.server->isOk());
    CaptureNotify notes(QORRti::DtWarn, 1);
    std::string const out = home.file("lrc.txt");
    pid_t lrc = askingLrc(out, 1);
    ASSERT_TRUE(a.until(20, [&] { return lines(out).size() == 1; }));
    EXPECT_EQ(lines(out)[0].rfind("refused", 0), 0u);
    EXPECT_NE(notes.all().find("is refused"), std::string::npos) << notes.all();
    EXPECT_EQ(ended(lrc), 0);
  });
}

TEST(ConnectionQuery, TheChosenConnectionSuitsEachComponentTypeByItsState) {
  using Data = DtRtiAssociatedConnectionData;
  DtRtiConnectionInfoDataPair light = lightweight("229.7.7.62", 4462);
  DtRtiConnectionInfoDataPair local(DtConnectionCache::thePredefinedDorazadLoopbackConn(), Data());
  struct Case {
    DtAssistantComponentType type;
    DtRtiConnectionInfoDataPair* conn;
    Data::DtConnectionState state;
    bool automatic;
  };
  std::vector<Case> const cases = {
      {AssistantLrcComponent, &light, Data::DtConnectionUndetermined, true},
      {AssistantLrcComponent, &local, Data::DtConnectionUndetermined, false},
      {AssistantLrcComponent, &local, Data::DtConnectionVerified, true},
      {AssistantDorazadComponent, &light, Data::DtConnectionUndetermined, false},
      {AssistantDorazadComponent, &local, Data::DtConnectionUndetermined, true},
      {AssistantDorazadComponent, &local, Data::DtConnectionActive, true},
      {AssistantDorazadComponent, &local, Data::DtConnectionVerified, false},
      {AssistantForwarderComponent, &local, Data::DtConnectionUndetermined, true},
      {AssistantForwarderComponent, &local, Data::DtConnectionVerified, false},
      {AssistantShmExecComponent, &light, Data::DtConnectionVerified, false},
  };
  for (Case const& c : cases) {
    DtRtiConnectionInfoDataPair pair = *c.conn;
    pair.second.setConnectionState(c.state);
    EXPECT_EQ(DtAssistantConnQueryMgr::usesChosenAutomatically(c.type, pair), c.automatic)
        << "type " << c.type << " state " << c.state << " through dorazad " << pair.first.useDorazad();
  }
}

// ---- the manager's own dialogs ----

// A user's lightweight connection on the loopback interface, as the add dialog makes them.
QorTest::Pair userLightweight(char const* name, int port) {
  QorTest::Pair p = QorTest::lightweight(name, "127.0.0.1", port);
  p.first.setUdpAddress(QorTest::addr("229.7.7.60"));
  return p;
}

// Picks the connection in the dialog's widget, for this query only, and presses the dialog's accepting button.
void choose(DtAssistantConnQueryWidget* widget, DtRtiConnectionInfo const& conn, QPushButton* button) {
  ASSERT_TRUE(widget->selectConnection(conn));
  widget->findChild<QCheckBox*>("alwaysUseConnCheckBox")->setChecked(false);
  ASSERT_TRUE(button->isEnabled());
  button->click();
}

struct FifoCase {
  char const* name;
  bool secondAsksBeforeTheChoice;
  bool firstLeavesInstead;  // the first LRC goes while its dialog is open
};

// Cases by name in test listings.
void PrintTo(FifoCase const& c, std::ostream* out) { *out << c.name; }

class LrcQueryDialog : public ::testing::TestWithParam<FifoCase> {};

TEST_P(LrcQueryDialog, TheChoiceMadeInTheDialogAnswersTheLrcAndTheNextQueryFollows) {
  FifoCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    a.useDialogs();
    QorTest::Pair const picked = userLightweight("Picked", 4470);
    a.info->addUserDefinedConnections(QorTest::userAdded({picked}));
    DtAssistantLrcConnQueryDialog* dialog = a.queries->lrcDialog();
    std::string const first = home.file("first.txt"), second = home.file("second.txt");
    pid_t one = askingLrc(first, 1);
    ASSERT_TRUE(a.until(20, [&] { return dialog->isVisible(); }));
    int const firstId = a.queries->queryInProcess();
    // The user's own connection is listed, with the predefined ones.
    EXPECT_EQ(dialog->widget()->listedConnections().count("Picked"), 1u);
    pid_t two = -1;
    if (c.secondAsksBeforeTheChoice) {
      two = askingLrc(second, 1);
      ASSERT_TRUE(a.until(20, [&] { return a.queries->queriesWaiting() == 1; }));
      EXPECT_EQ(a.queries->queryInProcess(), firstId) << "the second query waits for the first dialog";
    }
    if (c.firstLeavesInstead) {
      ::kill(one, SIGKILL);
      ended(one);
    } else {
      choose(dialog->widget(), picked.first, dialog->connectButton());
      ASSERT_TRUE(a.until(20, [&] { return lines(first).size() == 1; }));
      EXPECT_EQ(lines(first)[0], "accepted 229.7.7.60 4470");
      EXPECT_EQ(ended(one), 0);
    }
    if (!c.secondAsksBeforeTheChoice) {
      a.until(0.3, [] { return false; });
      EXPECT_FALSE(dialog->isVisible()) << "no query waits, no dialog";
      two = askingLrc(second, 1);
    }
    // The dialog goes with the first query and comes back for the second.
    ASSERT_TRUE(a.until(20, [&] {
      int const id = a.queries->queryInProcess();
      return id >= 0 && id != firstId && dialog->isVisible();
    }));
    EXPECT_EQ(a.queries->queriesWaiting(), 0u);
    if (c.firstLeavesInstead) {
      choose(dialog->widget(), picked.first, dialog->connectButton());
      ASSERT_TRUE(a.until(20, [&] { return lines(second).size() == 1; }));
      EXPECT_EQ(lines(second)[0], "accepted 229.7.7.60 4470");
    } else {
      dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
      ASSERT_TRUE(a.until(20, [&] { return lines(second).size() == 1; }));
      EXPECT_EQ(lines(second)[0].rfind("refused", 0), 0u) << lines(second)[0];
    }
    EXPECT_EQ(a.queries->queryInProcess(), -1);
    EXPECT_EQ(ended(two), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Order, LrcQueryDialog,
                         ::testing::Values(FifoCase{"SecondQueryBeforeTheChoice", true, false},
                                           FifoCase{"SecondQueryAfterTheChoice", false, false},
                                           FifoCase{"FirstLrcLeavesWhileItsDialogIsOpen", true, true}),
                         [](auto const& info) { return std::string(info.param.name); });

// Cancel chooses nothing: with "Always try to use this connection" left checked, the cancelled query is refused and
// the next LRC is asked again instead of being given the connection that happened to be selected.
TEST(ConnectionQuery, CancelInTheLrcDialogRecordsNoChoiceAndTheNextLrcIsAskedAgain) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    a.useDialogs();
    QorTest::Pair const picked = userLightweight("Picked", 4471);
    a.info->addUserDefinedConnections(QorTest::userAdded({picked}));
    DtAssistantLrcConnQueryDialog* dialog = a.queries->lrcDialog();
    std::string const first = home.file("first.txt"), second = home.file("second.txt");
    pid_t one = askingLrc(first, 1);
    ASSERT_TRUE(a.until(20, [&] { return dialog->isVisible(); }));
    ASSERT_TRUE(dialog->widget()->selectConnection(picked.first));
    auto* always = dialog->widget()->findChild<QCheckBox*>("alwaysUseConnCheckBox");
    ASSERT_NE(always, nullptr);
    always->setChecked(true);
    dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    ASSERT_TRUE(a.until(20, [&] { return lines(first).size() == 1; }));
    EXPECT_EQ(lines(first)[0].rfind("refused", 0), 0u) << lines(first)[0];
    EXPECT_EQ(ended(one), 0);
    DtRtiConnectionInfoDataPair chosen;
    EXPECT_FALSE(a.info->getChosenConnection(chosen) && chosen.first == picked.first)
        << "the cancelled selection became the chosen connection";

    pid_t two = askingLrc(second, 1);
    EXPECT_TRUE(a.until(20, [&] { return dialog->isVisible() || !lines(second).empty(); }));
    EXPECT_TRUE(lines(second).empty()) << "answered without asking: " << lines(second)[0];
    EXPECT_TRUE(dialog->isVisible()) << "the next LRC is asked again";
    if (dialog->isVisible()) dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    a.until(20, [&] { return lines(second).size() == 1; });
    EXPECT_EQ(ended(two), 0);
  });
}

// A prompted query nobody answers stays in its dialog: the LRC waits, and the query behind it waits its turn. Cancel
// refuses the first (the LRC's query fails without a word of the client's own) and the next one is asked.
TEST(ConnectionQuery, AnLrcDialogNobodyAnswersStaysOpenAndItsLrcWaits) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    a.useDialogs();
    DtAssistantLrcConnQueryDialog* dialog = a.queries->lrcDialog();
    std::string const first = home.file("first.txt"), second = home.file("second.txt");
    pid_t one = askingLrc(first, 1);
    ASSERT_TRUE(a.until(20, [&] { return dialog->isVisible(); }));
    int const firstId = a.queries->queryInProcess();
    pid_t two = askingLrc(second, 1);
    ASSERT_TRUE(a.until(20, [&] { return a.queries->queriesWaiting() == 1; }));
    // Nothing ends the wait but an answer.
    EXPECT_FALSE(a.until(5, [&] { return !dialog->isVisible() || !lines(first).empty() || !lines(second).empty(); }));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(a.queries->queryInProcess(), firstId);
    EXPECT_EQ(a.queries->queriesWaiting(), 1u);
    dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    ASSERT_TRUE(a.until(20, [&] { return lines(first).size() == 1; }));
    EXPECT_EQ(lines(first)[0].rfind("refused", 0), 0u) << lines(first)[0];
    EXPECT_NE(lines(first)[0].find(" silent"), std::string::npos) << "the client said more than its answer";
    EXPECT_EQ(ended(one), 0);
    ASSERT_TRUE(a.until(20, [&] { return dialog->isVisible() && a.queries->queryInProcess() != firstId; }));
    EXPECT_TRUE(lines(second).empty());
    dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    ASSERT_TRUE(a.until(20, [&] { return lines(second).size() == 1; }));
    EXPECT_EQ(ended(two), 0);
  });
}

// A query queued behind another component's open dialog is not refused while it waits: it is served once that
// dialog is answered, and the queue goes on with the next.
TEST(ConnectionQuery, AQueuedQueryWaitsForTheDialogBeforeItAndIsThenPrompted) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    std::string const first = home.file("first.txt"), second = home.file("second.txt");
    pid_t one = askingLrc(first, 1);
    ASSERT_TRUE(a.until(20, [&] { return a.prompter.prompts.size() == 1; }));
    int const firstId = a.prompter.prompts[0].compId;
    pid_t two = askingLrc(second, 1);
    ASSERT_TRUE(a.until(20, [&] { return a.queries->queriesWaiting() == 1; }));
    EXPECT_FALSE(a.until(5, [&] { return !lines(second).empty() || a.prompter.prompts.size() > 1; }));
    EXPECT_EQ(a.queries->queryInProcess(), firstId);
    EXPECT_TRUE(a.prompter.closed.empty());
    EXPECT_TRUE(lines(first).empty());

    a.queries->processConnQueryResults(false, lightweight("229.7.7.61", 4461), DtRtiConnectionConfigurationInfo(),
                                       false, DtRtiConnectionAndConfiguration(), DtRtiConnectionAndConfiguration());
    ASSERT_TRUE(a.until(20, [&] { return lines(first).size() == 1; }));
    EXPECT_EQ(lines(first)[0].rfind("refused", 0), 0u) << lines(first)[0];
    EXPECT_EQ(ended(one), 0);
    // The waiting query is prompted now, and answered when the user answers.
    ASSERT_TRUE(a.until(20, [&] { return a.prompter.prompts.size() == 2; }));
    EXPECT_NE(a.prompter.prompts[1].compId, firstId);
    EXPECT_TRUE(lines(second).empty());
    a.queries->processConnQueryResults(false, lightweight("229.7.7.61", 4461), DtRtiConnectionConfigurationInfo(),
                                       false, DtRtiConnectionAndConfiguration(), DtRtiConnectionAndConfiguration());
    ASSERT_TRUE(a.until(20, [&] { return lines(second).size() == 1; }));
    EXPECT_EQ(ended(two), 0);
  });
}

// A real dorazad that asks its assistant for its connection, and the two federates that then join through the
// answered port; the processes are ended, the hubrelay the dorazad started included, when it goes.
class AskingDorazad {
 public:
  static constexpr int thePortToAnswer = 16455;

  AskingDorazad(TempDir const& home, int assistantPort, std::string const& display) : myHome(home) {
    std::string const base = QorTest::readFile(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                             "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n(setqb RTI_mcastTtl 0)\n";
    // The dorazad asks the assistant; the federates are given the answered port in their own settings.
    myAsking = home.file("asking.wix", base + "(setqb RTI_configureConnectionWithRid 0)\n");
    myFederate = home.file("federate.wix", base + "(setqb RTI_tcpPort " + std::to_string(thePortToAnswer) + ")\n");
    // A federate whose settings name no connection: it asks the assistant.
    myAskingFederate = home.file("askingFederate.wix", base + "(setqb RTI_configureConnectionWithRid 0)\n");
    myEnv = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
             {"RTI_ASSISTANT_PORT", std::to_string(assistantPort)},
             // The client port follows the assistant port: the RID check refuses the two set alike.
             {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
             {"RTI_ASSISTANT_HOME", home.path()},
             {"RTI_PID_PATH", home.file("hubrelay.pid")},
             {"RTI_CONFIG", home.path()},
             {"QT_QPA_PLATFORM", "offscreen"},
             {"DISPLAY", display}};
  }
  ~AskingDorazad() {
    myFollower.reset();
    myManager.reset();
    if (myDorazad) myDorazad->end(SIGTERM, 20);
    pid_t relay = 0;
    std::ifstream(myHome.file("hubrelay.pid")) >> relay;
    for (int i = 0; relay > 0 && i < 50 && ::kill(relay, 0) == 0; ++i) ::usleep(100000);
    if (relay > 0) ::kill(relay, SIGKILL);
  }
  // The connection the dorazad is to be given: on this host, at the port the federates use.
  static QorTest::Pair connection() {
    return QorTest::dorazad("Exec", DtGetLocalHostName().c_str(), "127.0.0.1", thePortToAnswer);
  }
  ProgramRun::Environment const& environment() const { return myEnv; }
  ProgramRun& start() {
    myDorazad = std::make_unique<ProgramRun>("dorazad", std::vector<std::string>{"-R", myAsking}, myEnv,
                                             std::function<void()>{}, 90u);
    return *myDorazad;
  }
  // The HLA 1.3 example federate in the given role with the asking settings: its ambassador takes no arguments and
  // reads them through RTI_RID_FILE, as a user's federate given no RID in its creation arguments does.
  std::unique_ptr<ProgramRun> askingFederate(char const* role) const {
    return std::make_unique<ProgramRun>(
        "example-car13",
        std::vector<std::string>{role, "--federation", "Answered", "--rid", myAskingFederate, "--timeout", "40"}, myEnv,
        std::function<void()>{}, 90u);
  }
  // Whether the hubrelay the dorazad started on the answered connection takes the federates' connections.
  bool relayAccepts() const { return QorTest::relayAccepts(myFederate); }
  void startFederates() {
    std::vector<std::string> const options = {"--federation", "Answered", "--rid", myFederate, "--timeout", "30"};
    myFollower = std::make_unique<ProgramRun>("example-follower", options, myEnv, std::function<void()>{}, 90u);
    myManager = std::make_unique<ProgramRun>("example-manager", options, myEnv, std::function<void()>{}, 90u);
  }
  // What the programs said, each under its name.
  std::string said() {
    std::string text = "the dorazad said:\n" + myDorazad->output() + myDorazad->errors();
    if (myFollower) text += "the follower said:\n" + myFollower->output() + myFollower->errors();
    if (myManager) text += "the manager said:\n" + myManager->output() + myManager->errors();
    return text;
  }
  ProgramRun& dorazad() { return *myDorazad; }
  ProgramRun& follower() { return *myFollower; }
  ProgramRun& manager() { return *myManager; }

 private:
  TempDir const& myHome;
  std::string myAsking, myFederate, myAskingFederate;
  ProgramRun::Environment myEnv;
  std::unique_ptr<ProgramRun> myDorazad, myFollower, myManager;
};

struct DorazadCase {
  char const* name;
  bool chosenBeforehand;  // the chosen connection answers at once, with no dialog
};

void PrintTo(DorazadCase const& c, std::ostream* out) { *out << c.name; }

class DorazadQuery : public ::testing::TestWithParam<DorazadCase> {};

TEST_P(DorazadQuery, ARealDorazadServesTheAnsweredConnectionToARealFederation) {
  bool const automatic = GetParam().chosenBeforehand;
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query-exec");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    a.useDialogs();
    QorTest::Pair const exec = AskingDorazad::connection();
    a.info->addUserDefinedConnections(QorTest::userAdded({exec}));
    if (automatic) a.info->processNewChosenConnection(exec.first);
    AskingDorazad run(home, thePort, ":45");
    ProgramRun& dorazad = run.start();
    DtAssistantDorazadConnQueryDialog* dialog = a.queries->dorazadDialog();
    if (automatic) {
      ASSERT_TRUE(a.until(40, [&] { return !a.queries->answeredComponents().empty(); })) << dorazad.errors();
    } else {
      ASSERT_TRUE(a.until(40, [&] { return dialog->isVisible(); })) << dorazad.output() << dorazad.errors();
      EXPECT_EQ(dialog->widget()->componentType(), AssistantDorazadComponent);
      choose(dialog->widget(), exec.first, dialog->buttonBox()->button(QDialogButtonBox::Ok));
    }
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(a.queries->lrcDialog()->isVisible());
    // The hubrelay on the answered connection comes up after the answer, and takes federates before the dorazad
    // has connected to it: what a federate sends then reaches no dorazad, and its create goes unanswered. The
    // federates start once the dorazad reports itself connected to its hubrelay.
    ASSERT_TRUE(a.until(60, [&] {
      for (auto const& entry : a.components->dorazadComponents())
        if (entry.second->connUsed()) return true;
      return false;
    })) << run.said();
    run.startFederates();
    ASSERT_TRUE(a.until(60, [&] {
      int joined = 0;
      for (auto const& entry : a.components->lrcComponents()) joined += entry.second->isJoined();
      return joined == 2;
    })) << run.said();
  });
}

INSTANTIATE_TEST_SUITE_P(Answer, DorazadQuery,
                         ::testing::Values(DorazadCase{"FromTheDialog", false},
                                           DorazadCase{"FromTheChosenConnection", true}),
                         [](auto const& info) { return std::string(info.param.name); });

// A dorazad started by hand on the README's settings (its connection its own, no interfaces named) reports that
// connection as it starts. The LRC dialog shown afterwards, the first time, offers it usable (not greyed out) and
// selected, with Connect enabled, and answers the LRC with it.
TEST(ConnectionQuery, ARunningDorazadsOwnConnectionIsOfferedUsableTheFirstTimeTheLrcDialogShows) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query-running");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    a.useDialogs();
    AskingDorazad run(home, thePort, ":45");
    std::string const own = home.file("own.wix",
                                      "(setqb RTI_useDorAzad 1)\n(setqb RTI_configureConnectionWithRid 1)\n"
                                      "(setqb RTI_tcpForwarderAddr \"127.0.0.1\")\n(setqb RTI_tcpPort 4000)\n"
                                      "(setqb RTI_destAddrString \"239.64.17.2\")\n(setqb RTI_mcastTtl 0)\n");
    ProgramRun dorazad("dorazad", {"-R", own}, run.environment(), {}, 90);
    ASSERT_TRUE(a.until(60, [&] {
      for (auto const& entry : a.components->dorazadComponents())
        if (entry.second->connUsed()) return true;
      return false;
    })) << dorazad.output() << dorazad.errors();
    DtAssistantLrcConnQueryDialog* dialog = a.queries->lrcDialog();
    std::string const answers = home.file("answers.txt");
    pid_t lrc = askingLrc(answers, 1);
    ASSERT_TRUE(a.until(20, [&] { return dialog->isVisible(); }));
    a.until(0.5, [] { return false; });
    QImage const shot = dialog->grab().toImage();
    if (char const* where = std::getenv("QOR_TEST_SHOTS")) shot.save(QString(where) + "/runningDorazadQuery.png");
    auto* tree = dialog->widget()->findChild<QTreeWidget*>("connectionTree");
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* running = nullptr;
    for (auto const& [name, entry] : dialog->widget()->listedConnections()) {
      if (!entry.connection.first.useDorazad() || entry.connection.first.tcpPort() != 4000) continue;
      for (QTreeWidgetItem* item : tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0)) running = item;
      if (!running)
        for (QTreeWidgetItem* item : tree->findItems(name, Qt::MatchContains | Qt::MatchRecursive, 0))
          if (item->text(0).trimmed() == name) running = item;
    }
    ASSERT_NE(running, nullptr) << "the running dorazad's connection is offered";
    EXPECT_NE(running->foreground(0).color(), QColor(Qt::lightGray)) << "greyed out";
    EXPECT_EQ(tree->currentItem(), running) << "the running dorazad's connection is preselected";
    EXPECT_TRUE(dialog->connectButton()->isEnabled()) << dialog->connectButton()->toolTip().toStdString();
    dialog->connectButton()->click();
    ASSERT_TRUE(a.until(20, [&] { return lines(answers).size() == 1; }));
    EXPECT_EQ(lines(answers)[0].rfind("accepted 239.64.17.2", 0), 0u) << lines(answers)[0];
    EXPECT_EQ(ended(lrc), 0);
  });
}

// Federates written to a standard API whose settings name no connection ask the assistant as they connect: each
// query shows the LRC dialog in turn, and the connection chosen there is the one the federate connects with, to a
// real dorazad that serves it, where the two exchange their updates and leave.
TEST(ConnectionQuery, RealFederatesConnectWithTheConnectionChosenInTheDialog) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query-lrc");
    ::setenv("DISPLAY", ":45", 1);
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    a.useDialogs();
    QorTest::Pair const exec = AskingDorazad::connection();
    a.info->addUserDefinedConnections(QorTest::userAdded({exec}));
    AskingDorazad run(home, thePort, ":45");
    // The dorazad is given the connection from its own dialog, for this query only: nothing is chosen for good.
    ProgramRun& dorazad = run.start();
    DtAssistantDorazadConnQueryDialog* execDialog = a.queries->dorazadDialog();
    ASSERT_TRUE(a.until(40, [&] { return execDialog->isVisible(); })) << dorazad.output() << dorazad.errors();
    choose(execDialog->widget(), exec.first, execDialog->buttonBox()->button(QDialogButtonBox::Ok));
    DtAssistantLrcConnQueryDialog* dialog = a.queries->lrcDialog();
    auto* const start = dialog->widget()->findChild<QPushButton*>("startDorazadButton");
    ASSERT_NE(start, nullptr);
    std::vector<std::unique_ptr<ProgramRun>> federates;
    for (char const* role : {"receive", "send"}) {
      federates.push_back(run.askingFederate(role));
      ASSERT_TRUE(a.until(40, [&] { return dialog->isVisible(); }))
          << role << ": " << federates.back()->output() << federates.back()->errors() << dorazad.errors();
      EXPECT_EQ(dialog->widget()->listedConnections().count("Exec"), 1u);
      // The dorazad runs the connection once it has reported it: nothing is to be started for it.
      ASSERT_TRUE(a.until(20, [&] {
        dialog->widget()->selectConnection(exec.first);
        return !start->isEnabled();
      })) << dorazad.errors();
      choose(dialog->widget(), exec.first, dialog->connectButton());
      ASSERT_TRUE(a.until(20, [&] { return !dialog->isVisible(); }))
          << role << ": " << federates.back()->output() << federates.back()->errors();
    }
    ASSERT_TRUE(a.until(60, [&] { return federates[0]->ended() && federates[1]->ended(); }))
        << dorazad.errors() << federates[0]->errors() << federates[1]->errors();
    for (auto& federate : federates)
      EXPECT_EQ(federate->end(SIGTERM, 1), 0) << federate->output() << federate->errors();
  });
}

TEST(ConnectionQueryProgram, TheStewardAnswersARealDorazadFromTheChoiceSavedInItsConnectionsFile) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("steward-query");
    constexpr int port = 6345;
    // The choice as an earlier run saved it in the host's connections.xml.
    std::string const hostDir = home.path() + "/4.6/" + DtGetLocalHostName().c_str();
    std::filesystem::create_directories(hostDir);
    {
      DtAssistantSignalRouter router;
      DtAssistantConnectionInfoMgr saved(nullptr, nullptr, router, QORRti::DtFilename(hostDir.c_str()), "steward.log");
      saved.addUserDefinedConnections(QorTest::userAdded({AskingDorazad::connection()}));
      saved.processNewChosenConnection(AskingDorazad::connection().first);
    }
    AskingDorazad run(home, port, ":46");
    ProgramRun steward("steward", {}, run.environment(), {}, 120);
    // Serving once a tool's client reaches it (a client that never starts an assistant of its own).
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    bool serving = false;
    for (int i = 0; i < 8 && !serving && !steward.ended(); ++i)
      serving = DtStewardToAssistantClient(port).isConnected();
    ASSERT_TRUE(serving) << steward.output() << steward.errors();
    run.start();
    // The dorazad asks the steward for its connection and then starts the hubrelay on it: the federates start once
    // it takes their connections, as they give up after their time-out.
    bool accepts = false;
    for (int i = 0; i < 900 && !accepts && !run.dorazad().ended(); ++i) {
      accepts = run.relayAccepts();
      if (!accepts) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(accepts) << run.said() << "the steward said:\n" << steward.output() << steward.errors();
    run.startFederates();
    EXPECT_TRUE(run.follower().waitForOutput("joined Answered", 60)) << run.said() << steward.errors();
    EXPECT_TRUE(run.manager().waitForOutput("joined Answered", 60)) << run.said();
    ProgramRun stop("steward", {"-S"}, run.environment(), {}, 60);
    EXPECT_EQ(stop.waitForExit(40), 0);
    EXPECT_EQ(steward.waitForExit(40), 0) << steward.errors();
  });
}

TEST(ConnectionQueryDialogs, TheConnectionsPageEditsTheRegistryThatIsSaved) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    Answering a(home.path());
    QorTest::Pair const picked = userLightweight("Picked", 4472);
    a.info->addUserDefinedConnections(QorTest::userAdded({picked}));
    DtAssistantConfigWidget* page = nullptr;
    QIcon icon;
    QString title;
    DtPreferencesPage id = DtNoPreferencesPage;
    a.queries->configWidget(&page, icon, title, id);
    ASSERT_EQ(page, a.queries->connConfigWidget());
    EXPECT_EQ(title, "Connections");
    EXPECT_EQ(id, DtConnectionsPage);
    a.queries->updateConfigWidget();
    DtAssistantConnConfigWidget* widget = a.queries->connConfigWidget();
    EXPECT_EQ(widget->listedConnections().count("Picked"), 1u);
    ASSERT_TRUE(widget->selectConnection(picked.first));
    widget->findChild<QRadioButton*>("selectConnRadioButton")->setChecked(true);
    a.queries->processConfigWidgetAccept();
    DtRtiConnectionInfoDataPair chosen;
    ASSERT_TRUE(a.info->getChosenConnection(chosen));
    EXPECT_EQ(chosen.first, picked.first);
    // The saved registry names the choice: a fresh registry read from the same file has it chosen.
    DtAssistantSignalRouter otherRouter;
    DtAssistantConnectionInfoMgr reread(nullptr, nullptr, otherRouter, QORRti::DtFilename(home.path().c_str()),
                                        "steward.log");
    ASSERT_TRUE(reread.getChosenConnection(chosen));
    EXPECT_EQ(chosen.first, picked.first);
    // Always prompting clears the choice, in memory and in the file.
    a.queries->updateConfigWidget();
    widget->findChild<QRadioButton*>("alwaysPromptRadioButton")->setChecked(true);
    a.queries->processConfigWidgetAccept();
    EXPECT_FALSE(a.info->getChosenConnection(chosen));
  });
}

TEST(ConnectionQueryDialogs, EachRefreshOfAWidgetReadsTheRidConfigurationsAgain) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    Answering a(home.path());
    a.queries->updateConfigWidget();
    QComboBox* box = a.queries->connConfigWidget()->findChild<QComboBox*>("ridComboBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->findText("Lab"), -1);
    // A set written after start-up, by another program or by hand, is offered at the next refresh.
    ::mkdir(home.file("RIDs").c_str(), 0700);
    TempDir::writeFile(home.file("RIDs/Lab.wix"), "(setqb RTI_tcpPort 4901)\n");
    a.queries->updateConfigWidget();
    EXPECT_GE(box->findText("Lab"), 0);
  });
}

// The page is made without a parent: the preferences dialog adopts it; one never handed out goes with the manager.
// A configuration that names a user RID configuration gets the store's file for it.
TEST(ConnectionQueryDialogs, ThePageIsTheManagersUntilAdoptedAndRidFilesAreTheStores) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    QPointer<QWidget> page;
    {
      Answering a(home.path());
      page = a.queries->connConfigWidget();
      ASSERT_FALSE(page.isNull());
      EXPECT_EQ(page->parent(), nullptr);
      DtRtiConnectionConfigurationInfo config;
      config.setRidConfigurationName("Lab");
      a.queries->setConfigurationMetaData(config);
      EXPECT_STREQ(config.ridFilePath().c_str(), a.rids->ridConfigPath("Lab").c_str());
      EXPECT_STREQ(config.ridFilePath().c_str(), (home.path() + "/RIDs/Lab.wix").c_str());
    }
    EXPECT_TRUE(page.isNull());
  });
}

struct InternalCase {
  char const* name;
  DtAssistantComponentType type;
  bool accepted;
  char const* expected;  // the start request that follows, if any
};

void PrintTo(InternalCase const& c, std::ostream* out) { *out << c.name; }

class InternalQuery : public ::testing::TestWithParam<InternalCase> {};

TEST_P(InternalQuery, TheAssistantsOwnQueryStartsTheChosenServerOnlyWhenAccepted) {
  InternalCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    Answering a(home.path());
    a.useDialogs();
    QorTest::Pair const exec = QorTest::dorazad("Exec", DtGetLocalHostName().c_str(), "127.0.0.1", 16456);
    a.info->addUserDefinedConnections(QorTest::userAdded({exec}));
    std::vector<std::string> started;
    auto record = [&](char const* what) {
      return [&started, what](DtRtiConnectionInfoDataPair const& conn, DtRtiConnectionConfigurationInfo const&,
                              bool accepted) {
        started.push_back(std::string(what) + " " + std::to_string(conn.first.tcpPort()) + (accepted ? " 1" : " 0"));
      };
    };
    QObject::connect(a.queries.get(), &DtAssistantConnQueryMgr::startHubrelay, record("hubrelay"));
    QObject::connect(a.queries.get(), &DtAssistantConnQueryMgr::startDorazad, record("dorazad"));
    a.queries->internalConnectionQuery(c.type);
    DtAssistantDorazadConnQueryDialog* dialog = a.queries->dorazadDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->widget()->internalQuery());
    EXPECT_EQ(a.queries->queryInProcess(), -1) << "the queue is not involved";
    ASSERT_TRUE(dialog->widget()->selectConnection(exec.first));
    dialog->buttonBox()->button(c.accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(dialog->isVisible());
    std::vector<std::string> const expected =
        c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
    EXPECT_EQ(started, expected);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Result, InternalQuery,
    ::testing::Values(InternalCase{"ForwarderAccepted", AssistantForwarderComponent, true, "hubrelay 16456 0"},
                      InternalCase{"DorazadAccepted", AssistantDorazadComponent, true, "dorazad 16456 0"},
                      InternalCase{"ForwarderRejected", AssistantForwarderComponent, false, nullptr}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(ConnectionQueryWidgets, RegistryChangesReachTheShownDialogAndTheOthersAreFilledWhenShown) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    Answering a(home.path());
    a.useDialogs();
    a.queries->internalConnectionQuery(AssistantDorazadComponent);
    DtAssistantDorazadConnQueryWidget* shown = a.queries->dorazadDialog()->widget();
    DtAssistantLrcConnQueryWidget* hidden = a.queries->lrcDialog()->widget();
    ASSERT_TRUE(shown->isVisible());
    QorTest::Pair const exec = QorTest::dorazad("Late", DtGetLocalHostName().c_str(), "127.0.0.1", 16457);
    a.info->addUserDefinedConnections(QorTest::userAdded({exec}));
    EXPECT_EQ(shown->listedConnections().count("Late"), 1u);
    EXPECT_EQ(hidden->listedConnections().count("Late"), 0u);
    a.info->removeUserDeletedConnections(QorTest::registryOf({exec}));
    EXPECT_EQ(shown->listedConnections().count("Late"), 0u);
    a.queries->dorazadDialog()->reject();
    // A dialog that is shown again is filled from the registry first.
    a.info->addUserDefinedConnections(QorTest::userAdded({exec}));
    a.queries->internalConnectionQuery(AssistantForwarderComponent);
    EXPECT_EQ(shown->listedConnections().count("Late"), 1u);
    a.queries->dorazadDialog()->reject();
  });
}

TEST(ConnectionQueryWidgets, TheAssistantsOwnPortIsRefusedInEveryWidgetAndEditingSettingsOpensTheirPage) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    Answering a(home.path());
    ASSERT_TRUE(a.server->isOk());
    std::vector<DtAssistantConnQueryWidget*> const widgets = {
        a.queries->lrcDialog()->widget(), a.queries->dorazadDialog()->widget(), a.queries->connConfigWidget()};
    for (DtAssistantConnQueryWidget* widget : widgets) {
      QorTest::ModalDriver driver;
      EXPECT_FALSE(widget->checkForPortConflicts(thePort, 0));
      ASSERT_EQ(driver.messages().size(), 1u);
      EXPECT_EQ(driver.messages()[0].text,
                "The entered port, 6343 is prohibited.This port is currently used by the Steward for client "
                "communication.");
      EXPECT_TRUE(widget->checkForPortConflicts(thePort + 1, 0));
    }
    a.queries->removeProhibitedPort(thePort);
    QorTest::ModalDriver driver;
    EXPECT_TRUE(widgets[0]->checkForPortConflicts(thePort, 0));
    EXPECT_TRUE(driver.messages().empty());
    // "Edit Configurations..." in a query dialog asks for the RTI settings page.
    std::vector<DtPreferencesPage> pages;
    QObject::connect(a.queries.get(), &DtAssistantConnQueryMgr::showConfigDialog,
                     [&pages](DtPreferencesPage page) { pages.push_back(page); });
    a.queries->updateConnQueryWidget(widgets[0], false);
    QComboBox* settings = widgets[0]->findChild<QComboBox*>("ridComboBox");
    settings->setCurrentIndex(settings->count() - 1);
    EXPECT_EQ(pages, std::vector<DtPreferencesPage>{DtRtiSettingsPage});
  });
}

TEST(ConnectionQueryWidgets, AnAddedConnectionThatCollidesWithAnActiveOneShowsAsConflictingUntilTheCollisionGoes) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("conn-query");
    Answering a(home.path());
    // A running dorazad whose best-effort traffic uses any interface of this host on UDP port 4473.
    QorTest::Pair busy =
        QorTest::dorazad("Busy", DtGetLocalHostName().c_str(), "127.0.0.1", 4473, QorTest::State::DtConnectionVerified);
    busy.first.setLocalUdpInterfaceAddr(QorTest::anyAddr());
    a.info->addUserDefinedConnections(QorTest::userAdded({busy}));
    DtAssistantConnConfigWidget* page = a.queries->connConfigWidget();
    a.queries->updateConfigWidget();
    ASSERT_EQ(page->listedConnections().count("Busy"), 1u);
    QorTest::ModalDriver driver;
    driver.then([](QWidget* add) {
      add->findChild<QLineEdit*>("connNameLineEdit")->setText("Clash");
      add->findChild<QLineEdit*>("udpPortLineEdit")->setText("4473");
      add->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    page->findChild<QTreeWidget*>("connectionTree")->setCurrentItem(page->lightweightCategory());
    page->processAdd();
    ASSERT_EQ(page->listedConnections().count("Clash"), 1u);
    DtRtiAssociatedConnectionData clash = page->listedConnections().at("Clash").connection.second;
    EXPECT_EQ(clash.connectionState(), QorTest::State::DtConnectionConflicting);
    EXPECT_EQ(std::string(clash.conflictReason().c_str()).rfind("Conflicts with the connection \"Busy", 0), 0u)
        << clash.conflictReason().c_str();
    // The running dorazad's connection goes from the registry: the next check turns the added one back to unknown,
    // without a reason.
    a.info->removeConnections(QorTest::registryOf({busy}));
    a.queries->checkForConflictingUnsavedConns(page);
    clash = page->listedConnections().at("Clash").connection.second;
    EXPECT_EQ(clash.connectionState(), QorTest::State::DtConnectionUndetermined);
    EXPECT_TRUE(clash.conflictReason().isEmpty());
  });
}

}  // namespace
