// The federations model through the real connection information manager and component registry: the viewing
// states as this host's dorazad and hubrelay come, federation, federate, time and synchronization-point state as
// the dorazad reports it, and state that does not hold together, refused whole with a warning.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QTreeWidget>
#include <chrono>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assistantSignalRouter.h"
#include "attributingServer.h"
#include "captureNotify.h"
#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federationsInfoMgr.h"
#include "networkCompInfoMgr.h"
#include "privateNetns.h"
#include "ridConfigInfoMgr.h"
#include "syncPtDialog.h"
#include "tempDir.h"

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

using QorTest::AttributingServer;

constexpr int theDorazad = 3, theHubrelay = 4;

DtRtiConnectionInfo relayedConnection() {
  return DtRtiConnectionInfo(DtHostNameAddress(DtGetLocalHostName(), DtInetAddr("127.0.0.1"), true), DtInetAddr(),
                             16418, DtInetAddr("239.64.17.2"), 4410, DtInetAddr("127.0.0.1"), true, 5410);
}

DtAssistantComponentInfo component(DtAssistantComponentType type, int id, DtRtiConnectionInfo const& conn) {
  DtAssistantComponentInfo info;
  info.setCompType(type);
  info.setCompId(id);
  info.setConnUsed(std::make_shared<DtRtiConnectionInfo>(conn));
  info.setConfigUsed(std::make_shared<DtRtiConnectionConfigurationInfo>(true));
  return info;
}

// The model with its view choice recorded: the choice is a virtual operation that a subclass may extend, so the
// model's own changes of view go through it.
struct RecordingFederationsModel : DtAssistantFederationsInfoMgr {
  using DtAssistantFederationsInfoMgr::DtAssistantFederationsInfoMgr;
  void viewFederationsForConnection(DtRtiConnectionInfo const& conn) override {
    views.push_back(conn);
    DtAssistantFederationsInfoMgr::viewFederationsForConnection(conn);
  }
  std::vector<DtRtiConnectionInfo> views;
};

struct Model {
  // A peer, where given, is the federations model's only: the other managers announce nothing in these tests.
  // With recording, the model is a RecordingFederationsModel.
  explicit Model(std::shared_ptr<DtStewardPeer> peer = nullptr, bool recording = false) {
    server = std::make_shared<AttributingServer>();
    components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
    connections = std::make_shared<DtAssistantConnectionInfoMgr>(server, nullptr, router,
                                                                 QORRti::DtFilename(dir.path().c_str()), "steward.log");
    forwarders = std::make_shared<DtAssistantForwarderCompInfoMgr>(server, nullptr, router, components, connections);
    rids = std::make_shared<DtAssistantRidConfigInfoMgr>(server, nullptr, router,
                                                         QORRti::DtFilename(dir.file("cfg").c_str()));
    if (recording)
      federations =
          std::make_shared<RecordingFederationsModel>(server, peer, router, components, rids, connections, forwarders);
    else
      federations = std::make_shared<DtAssistantFederationsInfoMgr>(server, peer, router, components, rids, connections,
                                                                    forwarders);
    auto* f = federations.get();
    QObject::connect(f, &DtAssistantFederationsInfoMgr::federationAdded,
                     [this](DtRtiConnectionInfo const&, DtString const& n) { note("added", n); });
    QObject::connect(f, &DtAssistantFederationsInfoMgr::federationUpdated,
                     [this](DtRtiConnectionInfo const&, DtString const& n) { note("updated", n); });
    QObject::connect(f, &DtAssistantFederationsInfoMgr::federationRemoved,
                     [this](DtRtiConnectionInfo const&, DtString const& n) { note("removed", n); });
    QObject::connect(f, &DtAssistantFederationsInfoMgr::federateRemoved,
                     [this](DtRtiConnectionInfo const&, DtString const& n, unsigned h) {
                       note("federate removed", n + " " + DtString(static_cast<int>(h)));
                     });
    QObject::connect(f, &DtAssistantFederationsInfoMgr::dorazadHasNoFederations,
                     [this](DtRtiConnectionInfo const&) { note("no federations", ""); });
    router.connectSignals();
  }
  // This host's dorazad and its hubrelay report, as the component registry announces them.
  void dorazadArrives() {
    ::setenv("DISPLAY", ":61", 1);
    for (auto const& c : {component(AssistantDorazadComponent, theDorazad, conn),
                          component(AssistantForwarderComponent, theHubrelay, conn)}) {
      // It introduces itself, then reports the connection it serves.
      DtAssistantConnMsg hello;
      hello.setComponentType(c.compType());
      hello.setDisconnect(false);
      hello.setDisplay(":61");
      server->sender = c.compId();
      components->processConnMsg(hello);
      server->sender = -1;
      components->updateComponent(c.compId(), c);
      connections->processLocalRtiComponentConnected(components->componentInfo(c.compId()));
    }
    connections->processLocalForwarderHasDorazad(components->componentInfo(theHubrelay));
  }
  template <class Msg, class Handler>
  void fromDorazad(Msg const& msg, Handler handler) {
    server->sender = theDorazad;
    (federations.get()->*handler)(msg);
    server->sender = -1;
  }
  DtAssistantFederationInfo const* federation(char const* name) const {
    return federations->federationInfo(conn, name, true);
  }
  void note(char const* what, DtString const& detail) {
    events.push_back(std::string(what) + (detail.isEmpty() ? "" : " ") + detail.c_str());
  }

  QorTest::TempDir dir{"federations-model"};
  DtAssistantSignalRouter router;
  std::shared_ptr<AttributingServer> server;
  std::shared_ptr<DtAssistantComponentMgr> components;
  std::shared_ptr<DtAssistantConnectionInfoMgr> connections;
  std::shared_ptr<DtAssistantForwarderCompInfoMgr> forwarders;
  std::shared_ptr<DtAssistantRidConfigInfoMgr> rids;
  std::shared_ptr<DtAssistantFederationsInfoMgr> federations;
  DtRtiConnectionInfo const conn = relayedConnection();
  std::vector<std::string> events;
};

DtAssistantFederateInfo federate(int handle) {
  DtAssistantFederateInfo f;
  f.setFederateHandle(handle);
  f.setFederateName(DtString("f") + DtString(handle));
  f.setFederateType("T");
  f.setFederateHostName(DtGetLocalHostName());
  f.setFederateHostAddr(DtInetAddr("127.0.0.1"));
  f.setTimeString("0");
  return f;
}

std::unique_ptr<DtAssistantFederationStateMsg> federationState(char const* name, std::vector<int> const& handles,
                                                               bool removal = false) {
  DtAssistantFederationInfo::Federates federates;
  for (int h : handles) federates[h] = federate(h);
  auto msg = std::make_unique<DtAssistantFederationStateMsg>();
  msg->setNoFederations(false);
  msg->setFederationHandle(7);
  msg->setFederationName(name);
  msg->setIsRemoval(removal);
  msg->setFederateStates(federates);
  return msg;
}

std::unique_ptr<DtAssistantTimeStateMsg> timeState(char const* name, std::map<int, DtString> const& times) {
  DtAssistantFederationInfo::Federates federates;
  for (auto const& t : times) {
    federates[t.first] = federate(t.first);
    federates[t.first].setTimeString(t.second);
    federates[t.first].setIsRegulating(true);
  }
  auto msg = std::make_unique<DtAssistantTimeStateMsg>();
  msg->setFederationName(name);
  msg->setFederateTimeStates(federates);
  return msg;
}

std::unique_ptr<DtAssistantSyncPtUpdateMsg> syncPoint(char const* label, std::set<int> const& waiting,
                                                      std::set<int> const& achieved, bool removal = false) {
  auto msg = std::make_unique<DtAssistantSyncPtUpdateMsg>();
  msg->setFederationName("Fed");
  msg->setSyncPtName(label);
  msg->setIsRemoval(removal);
  msg->setPendingAndAchieved({waiting, achieved});
  return msg;
}

using M = DtAssistantFederationsInfoMgr;

TEST(FederationsModel, ViewingWaitsForTheDorazadAndFollowsTheChoice) {
  Model m(nullptr, true);
  auto const& views = static_cast<RecordingFederationsModel&>(*m.federations).views;
  // Nothing runs yet: the model waits and says the connection has no federations.
  m.federations->viewFederationsForConnection(m.conn);
  EXPECT_FALSE(m.federations->viewedConnection().isValid());
  EXPECT_EQ(m.federations->toBeViewedConnection(), m.conn);
  EXPECT_EQ(m.events, std::vector<std::string>{"no federations"});
  // Choosing it again searches again.
  m.federations->viewFederationsForConnection(m.conn);
  EXPECT_EQ(m.events.size(), 2u);

  // Its dorazad verifies the connection: the waiting view starts.
  m.dorazadArrives();
  EXPECT_EQ(m.federations->knownFederations().count(m.conn), 1u) << [&] {
    std::string all;
    for (auto const& c : m.connections->connectionsAndConfigurations().connections())
      all += std::string(c.first.defaultName().c_str()) + " state " + std::to_string(c.second.connectionState()) +
             " dorazad " + std::to_string(c.second.dorazadCompId()) + " " + c.second.conflictReason().c_str() + "\n";
    return all;
  }();
  EXPECT_EQ(m.federations->viewedConnection(), m.conn);
  EXPECT_FALSE(m.federations->toBeViewedConnection().isValid());
  // The start is the model's own choice of the waiting connection, made after the two of the test.
  EXPECT_EQ(views, (std::vector<DtRtiConnectionInfo>{m.conn, m.conn, m.conn}));

  m.federations->viewFederationsForConnection(m.conn);
  EXPECT_EQ(m.federations->viewedConnection(), m.conn);
  m.federations->viewFederationsForConnection(DtRtiConnectionInfo::invalidConn());
  EXPECT_FALSE(m.federations->viewedConnection().isValid());
  EXPECT_FALSE(m.federations->toBeViewedConnection().isValid());

  // A connection without a dorazad is viewed at once (every assistant reports its own federates).
  DtRtiConnectionInfo const light(DtInetAddr(), DtInetAddr("229.7.7.62"), 4462, DtInetAddr("127.0.0.1"));
  m.federations->viewFederationsForConnection(light);
  EXPECT_EQ(m.federations->viewedConnection(), light);
  // Waiting on a dorazad and then viewing elsewhere: a late dorazad no longer switches the view.
  EXPECT_FALSE(m.federations->toBeViewedConnection().isValid());
}

TEST(FederationsModel, DorazadStateIsFollowed) {
  Model m;
  m.dorazadArrives();
  m.federations->viewFederationsForConnection(m.conn);
  m.fromDorazad(*federationState("Fed", {1, 2, 3}), &M::processFederationStateMsg);
  ASSERT_NE(m.federation("Fed"), nullptr);
  EXPECT_EQ(m.federation("Fed")->numFederates(), 3);
  EXPECT_EQ(m.federation("Fed")->federationHandle(), 7);
  // A federation first heard of in a state is updated, not added.
  EXPECT_EQ(m.events, std::vector<std::string>{"updated Fed"});

  m.fromDorazad(*timeState("Fed", {{2, "4.5"}}), &M::processTimeStateMsg);
  EXPECT_EQ(m.federation("Fed")->federateInfo(2)->timeString(), DtString("4.5"));
  EXPECT_TRUE(m.federation("Fed")->federateInfo(2)->isRegulating());

  m.fromDorazad(*syncPoint("ready", {1, 3}, {2}), &M::processSyncPtStateMsg);
  ASSERT_EQ(m.federation("Fed")->syncPoints().count("ready"), 1u);
  EXPECT_EQ(m.federation("Fed")->syncPoint("ready").second, std::set<int>{2});
  m.fromDorazad(*syncPoint("ready", {}, {}, true), &M::processSyncPtStateMsg);
  EXPECT_TRUE(m.federation("Fed")->syncPoints().empty());

  // A federate that lost its connection stays, shown disconnected; one that resigned goes.
  DtAssistantFederateStateMsg lost;
  lost.setFederateHandle(3);
  lost.setFederationName("Fed");
  lost.setFederateName("f3");
  lost.setIsDisconnected(true);
  lost.setIsRemoval(true);
  m.fromDorazad(lost, &M::processFederateStateMsg);
  ASSERT_NE(m.federation("Fed")->federateInfo(3), nullptr);
  EXPECT_TRUE(m.federation("Fed")->federateInfo(3)->isDisconnected());
  // Reported so again, for a federate already shown disconnected, it is the dorazad's resignation of it (no
  // federation state follows one): it goes.
  m.events.clear();
  m.fromDorazad(lost, &M::processFederateStateMsg);
  EXPECT_EQ(m.federation("Fed")->federateInfo(3), nullptr);
  EXPECT_EQ(m.events, std::vector<std::string>{"federate removed Fed 3"});
  DtAssistantFederateStateMsg resigned;
  resigned.setFederateHandle(1);
  resigned.setFederationName("Fed");
  resigned.setIsRemoval(true);
  m.fromDorazad(resigned, &M::processFederateStateMsg);
  EXPECT_EQ(m.federation("Fed")->federateInfo(1), nullptr);
  EXPECT_EQ(m.events.back(), "federate removed Fed 1");
  // A state that no longer lists a federate removes it, announced by the federation's update alone.
  m.events.clear();
  m.fromDorazad(*federationState("Fed", {2}), &M::processFederationStateMsg);
  EXPECT_EQ(m.federation("Fed")->numFederates(), 1);
  EXPECT_EQ(m.events, std::vector<std::string>{"updated Fed"});

  // A removed federation is still readable while its removal is announced.
  std::vector<int> heldAtRemoval;
  QObject::connect(m.federations.get(), &M::federationRemoved, [&](DtRtiConnectionInfo const&, DtString const& n) {
    auto const* held = m.federation(n.c_str());
    heldAtRemoval.push_back(held ? held->numFederates() : -1);
  });
  m.fromDorazad(*federationState("Fed", {}, true), &M::processFederationStateMsg);
  EXPECT_EQ(m.federation("Fed"), nullptr);
  EXPECT_EQ(m.events.back(), "removed Fed");
  EXPECT_EQ(heldAtRemoval, std::vector<int>{1});

  // "No federations" removes every federation, in name order, the one it names included.
  m.fromDorazad(*federationState("Other", {5}), &M::processFederationStateMsg);
  m.events.clear();
  heldAtRemoval.clear();
  auto none = federationState("Gone", {});
  none->setNoFederations(true);
  m.fromDorazad(*none, &M::processFederationStateMsg);
  EXPECT_EQ(m.events, (std::vector<std::string>{"removed Gone", "removed Other", "no federations"}));
  EXPECT_EQ(heldAtRemoval, (std::vector<int>{0, 1}));
  EXPECT_EQ(m.federation("Other"), nullptr);

  // The dorazad goes: its federations go with it, each still readable while its removal is announced.
  m.fromDorazad(*federationState("Other", {5}), &M::processFederationStateMsg);
  heldAtRemoval.clear();
  m.events.clear();
  m.federations->removeFederationsForDorazad(m.components->componentInfo(theDorazad));
  EXPECT_EQ(m.federation("Other"), nullptr);
  EXPECT_EQ(m.events, (std::vector<std::string>{"removed Other", "no federations"}));
  EXPECT_EQ(heldAtRemoval, std::vector<int>{1});
}

TEST(FederationsModel, AFederateTheModelDoesNotHoldIsSkippedAlone) {
  Model m;
  m.dorazadArrives();
  m.federations->viewFederationsForConnection(m.conn);
  m.fromDorazad(*federationState("Fed", {1, 2}), &M::processFederationStateMsg);
  ASSERT_NE(m.federation("Fed"), nullptr);
  // A time state naming federate 9 as well: 1 and 2 take their times, 9 is not added.
  std::size_t events = m.events.size();
  m.fromDorazad(*timeState("Fed", {{1, "8"}, {9, "8.5"}, {2, "9"}}), &M::processTimeStateMsg);
  EXPECT_EQ(m.events.size(), events + 1);
  EXPECT_EQ(m.federation("Fed")->federateInfo(1)->timeString(), DtString("8"));
  EXPECT_EQ(m.federation("Fed")->federateInfo(2)->timeString(), DtString("9"));
  EXPECT_EQ(m.federation("Fed")->federateInfo(9), nullptr);
  EXPECT_EQ(m.federation("Fed")->numFederates(), 2);
  // A synchronization point waiting for federate 9 keeps it, and its dialog lists it without a federate type.
  events = m.events.size();
  m.fromDorazad(*syncPoint("ready", {1, 9}, {2}), &M::processSyncPtStateMsg);
  EXPECT_EQ(m.events.size(), events + 1);
  ASSERT_EQ(m.federation("Fed")->syncPoints().count("ready"), 1u);
  EXPECT_EQ(m.federation("Fed")->syncPoint("ready").first, (std::set<int>{1, 9}));
  EXPECT_EQ(m.federation("Fed")->syncPoint("ready").second, std::set<int>{2});
  EXPECT_EQ(m.federation("Fed")->numFederates(), 2);
  DtSyncPtDialog dialog(nullptr, nullptr);
  dialog.update(*m.federation("Fed"));
  ASSERT_EQ(dialog.syncPtTree()->topLevelItemCount(), 1);
  QTreeWidgetItem* point = dialog.syncPtTree()->topLevelItem(0);
  std::map<QString, QString> typeByHandle;
  for (int i = 0; i < point->childCount(); ++i) typeByHandle[point->child(i)->text(2)] = point->child(i)->text(1);
  ASSERT_EQ(typeByHandle.count("9"), 1u);
  EXPECT_TRUE(typeByHandle.at("9").isEmpty());
  EXPECT_EQ(typeByHandle.size(), 3u);
}

TEST(FederationsModel, StateThatDoesNotHoldTogetherIsRefusedWhole) {
  Model m;
  m.dorazadArrives();
  m.federations->viewFederationsForConnection(m.conn);
  m.fromDorazad(*federationState("Fed", {1, 2}), &M::processFederationStateMsg);
  ASSERT_NE(m.federation("Fed"), nullptr);

  struct Case {
    char const* what;
    std::function<void()> send;
    char const* warning;
  };
  std::vector<Case> const cases = {
      {"a federation state whose count is more than it lists",
       [&] {
         auto msg = federationState("Fed", {1, 2, 3});
         msg->setNumFederates(40);
         m.fromDorazad(*msg, &M::processFederationStateMsg);
       },
       "Refused a federation state"},
      {"a time state whose count is more than it lists",
       [&] {
         auto msg = timeState("Fed", {{1, "8"}});
         msg->setNumFederates(30);
         m.fromDorazad(*msg, &M::processTimeStateMsg);
       },
       "Refused a time state"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    CaptureNotify warnings(QORRti::DtWarn, 1);
    std::size_t const events = m.events.size();
    c.send();
    EXPECT_TRUE(warnings.contains(c.warning)) << warnings.text();
    EXPECT_EQ(m.events.size(), events);
    EXPECT_EQ(m.federation("Fed")->federateInfo(1)->timeString(), DtString("0"));
    EXPECT_TRUE(m.federation("Fed")->syncPoints().empty());
    EXPECT_EQ(m.federation("Fed")->numFederates(), 2);
  }

  // Listed as waiting and as achieved: one row, achieved.
  m.fromDorazad(*syncPoint("ready", {1, 2}, {2}), &M::processSyncPtStateMsg);
  ASSERT_EQ(m.federation("Fed")->syncPoints().count("ready"), 1u);
  EXPECT_EQ(m.federation("Fed")->syncPoint("ready").first, std::set<int>{1});
  EXPECT_EQ(m.federation("Fed")->syncPoint("ready").second, std::set<int>{2});

  // State for a federation or a connection the model does not hold changes nothing.
  std::size_t const events = m.events.size();
  m.fromDorazad(*timeState("Unknown", {{1, "3"}}), &M::processTimeStateMsg);
  m.federations->processFederationStateMsg(*federationState("Stray", {1}));
  EXPECT_EQ(m.events.size(), events);
  EXPECT_EQ(m.federation("Stray"), nullptr);

  // Hundreds of federates in one state arrive whole.
  std::vector<int> many;
  for (int h = 1; h <= 500; ++h) many.push_back(h);
  m.fromDorazad(*federationState("Large", many), &M::processFederationStateMsg);
  ASSERT_NE(m.federation("Large"), nullptr);
  EXPECT_EQ(m.federation("Large")->numFederates(), 500);
}

}  // namespace

namespace {

std::string joined(std::vector<DtString> const& args) {
  std::string text;
  for (auto const& a : args) text += std::string(text.empty() ? "" : " ") + a.c_str();
  return text;
}

// A started hubrelay writes its pid file in the test's folder and runs without an assistant; answers the file.
std::string relayEnvironment(QorTest::TempDir const& dir) {
  std::string const pidFile = dir.file("hubrelay.pid");
  ::setenv("RTI_PID_PATH", pidFile.c_str(), 1);
  ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  ::setenv("RTI_CONFIG", dir.path().c_str(), 1);
  return pidFile;
}

// The hubrelay a start ran, once it has written its pid file (0 when none came).
pid_t startedRelay(std::string const& pidFile) {
  pid_t relay = 0;
  for (int i = 0; i < 200 && relay <= 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream(pidFile) >> relay;
  }
  return relay;
}

void endRelay(pid_t relay) {
  ::kill(relay, SIGTERM);
  for (int i = 0; i < 100 && ::kill(relay, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (::kill(relay, 0) == 0) ::kill(relay, SIGKILL);
}

TEST(FederationsModelStart, TheCommandLineIsTheConnectionsAndRefusesWhatIsNoPlainValue) {
  Model m;
  // A user RID is named by its file in the user's RID configurations.
  std::string const lab = m.rids->ridConfigPath("lab").c_str();
  DtRtiConnectionInfoDataPair pair(m.conn, DtRtiAssociatedConnectionData());
  struct Case {
    char const* what;
    char const* program;
    char const* rid;
    bool preconfigured;
    bool full;
    char const* expected;  // null: refused
  };
  // The hubrelay gets the connection's values; the dorazad only what it takes (its RID settings), since it asks
  // the assistant for its connection.
  std::vector<Case> const cases = {
      {"hubrelay, no RID", "hubrelay", "", false, false,
       "-t 127.0.0.1 -T 16418 -A 239.64.17.2 -P 4410 -N 127.0.0.1 -M -d -D 5410"},
      {"hubrelay, a user RID, fully compliant", "hubrelay", "lab", false, true,
       "-f -R @lab -t 127.0.0.1 -T 16418 -A 239.64.17.2 -P 4410 -N 127.0.0.1 -M -d -D 5410"},
      {"hubrelay, a preconfigured RID", "hubrelay", "Fast", true, false,
       "--usePreconfiguredRid -R Fast -t 127.0.0.1 -T 16418 -A 239.64.17.2 -P 4410 -N 127.0.0.1 -M -d -D 5410"},
      {"dorazad, no RID", "dorazad", "", false, true, ""},
      {"dorazad, a user RID", "dorazad", "lab", false, false, "-R @lab"},
      {"dorazad, a preconfigured RID", "dorazad", "Fast", true, false, "--usePreconfiguredRid -R Fast"},
      {"a RID name that climbs out of the folder", "hubrelay", "../../etc/x", false, false, nullptr},
      {"a RID name that reads as an option", "dorazad", "--rid", true, false, nullptr},
      {"a RID name with a separator", "dorazad", "a/b", false, false, nullptr},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    DtRtiConnectionConfigurationInfo config(c.full);
    config.setRidConfigurationName(c.rid);
    config.setRidIsPreconfigured(c.preconfigured);
    std::vector<DtString> args;
    DtString why;
    bool const ok = m.federations->commandLine(pair, config, c.program, args, why);
    EXPECT_EQ(ok, c.expected != nullptr) << why;
    if (c.expected) {
      std::string expected = c.expected;
      if (auto at = expected.find("@lab"); at != std::string::npos) expected.replace(at, 4, lab);
      EXPECT_EQ(joined(args), expected);
    }
  }
  // A forwarder further to connect to comes last.
  pair.second.setOptionalForwarderToConnectTo(DtInetAddr("127.0.0.9"));
  std::vector<DtString> args;
  DtString why;
  ASSERT_TRUE(m.federations->commandLine(pair, DtRtiConnectionConfigurationInfo(false), "hubrelay", args, why));
  EXPECT_EQ(joined(args), "-t 127.0.0.1 -T 16418 -A 239.64.17.2 -P 4410 -N 127.0.0.1 -M -d -D 5410 -F 127.0.0.9");
  // The program is the installation's, beside the RTI library: one that is not there does not start, and that
  // is not reported.
  CaptureNotify warnings(QORRti::DtWarn, 1);
  EXPECT_FALSE(
      m.federations->startDorazadOrForwarderProcess(pair, DtRtiConnectionConfigurationInfo(false), "noSuchProgram"));
  EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

TEST(FederationsModelStart, AHubrelayStartsForTheOperatorAndForAnotherAssistantsRequest) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Model m;
    std::string const pidFile = relayEnvironment(m.dir);
    DtRtiConnectionInfoDataPair const pair(m.conn, DtRtiAssociatedConnectionData());
    {
      // Another assistant's request starts it: whether remote commands are accepted was judged where the request
      // came in, by the connections.
      m.connections->setAcceptRemoteCommands(false);
      CaptureNotify warnings(QORRti::DtWarn, 1);
      m.federations->startHubrelay(pair, DtRtiConnectionConfigurationInfo(false), true);
      pid_t const asked = startedRelay(pidFile);
      ASSERT_GT(asked, 0);
      endRelay(asked);
      ::unlink(pidFile.c_str());
      EXPECT_FALSE(warnings.contains("does not accept remote commands")) << warnings.text();
    }
    // The operator's own request starts the installation's hubrelay, which writes its pid file as it runs.
    m.federations->startHubrelay(pair, DtRtiConnectionConfigurationInfo(false), false);
    pid_t const relay = startedRelay(pidFile);
    ASSERT_GT(relay, 0);
    EXPECT_EQ(::kill(relay, 0), 0);
    std::string const exe = [&] {
      char buf[4096];
      ssize_t n = ::readlink(("/proc/" + std::to_string(relay) + "/exe").c_str(), buf, sizeof buf - 1);
      return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    }();
    EXPECT_NE(exe.find("/bin/hubrelay"), std::string::npos) << exe;
    endRelay(relay);
  });
}

TEST(FederationsModelStart, AConnectionsRidTextIsSavedUnderItsNameBeforeTheLaunchThatReadsIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Model m;
    std::string const pidFile = relayEnvironment(m.dir);
    auto const& store = m.rids;
    DtRtiConnectionInfoDataPair const pair(m.conn, DtRtiAssociatedConnectionData());
    DtRtiConnectionConfigurationInfo config(false);
    config.setRidConfigurationName("launch");
    config.setRidIsPreconfigured(false);
    config.setRidLisp("(setqb RTI_mcastTtl 3)");
    std::string const path = store->ridConfigPath("launch").c_str();
    {
      CaptureNotify infos(QORRti::DtInfo, 3);
      m.federations->startHubrelay(pair, config, false);
      EXPECT_TRUE(infos.contains("Saving RID configuration for launch: launch")) << infos.text();
    }
    // The program runs on the file just written, named after "-R".
    pid_t const relay = startedRelay(pidFile);
    ASSERT_GT(relay, 0);
    std::string saved;
    std::getline(std::ifstream(path), saved, '\0');
    EXPECT_NE(saved.find("RTI_mcastTtl"), std::string::npos) << saved;
    std::string cmdline;
    std::getline(std::ifstream("/proc/" + std::to_string(relay) + "/cmdline"), cmdline, '\x01');
    for (char& c : cmdline)
      if (c == '\0') c = ' ';
    EXPECT_NE(cmdline.find("-R " + path), std::string::npos) << cmdline;
    endRelay(relay);
    ::unlink(pidFile.c_str());
    // Text the store refuses is not launched on: the file keeps what it had and no program starts.
    config.setRidLisp(("(system \"touch " + m.dir.file("ran") + "\")").c_str());
    {
      CaptureNotify warnings(QORRti::DtWarn, 1);
      m.federations->startHubrelay(pair, config, false);
      EXPECT_TRUE(warnings.contains("could not be saved")) << warnings.text();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(std::ifstream(pidFile).good());
    EXPECT_FALSE(std::ifstream(m.dir.file("ran")).good());
    std::string kept;
    std::getline(std::ifstream(path), kept, '\0');
    EXPECT_EQ(kept, saved);
  });
}

}  // namespace

namespace {

std::unique_ptr<DtAssistantFederateRespMsg> federateResponse(DtRtiConnectionInfo const& conn, char const* federation,
                                                             std::vector<unsigned int> const& handles, int compId) {
  auto msg = std::make_unique<DtAssistantFederateRespMsg>();
  msg->setTcpAddress(conn.tcpAddress());
  msg->setUdpAddress(conn.udpAddress());
  msg->setUdpIfAddress(conn.udpInterfaceAddr());
  msg->setUdpPort(static_cast<unsigned short>(conn.udpPort()));
  msg->setTcpPort(static_cast<unsigned short>(conn.tcpPort()));
  msg->setForwarderPort(static_cast<unsigned short>(conn.forwarderPort()));
  msg->setUseDorazad(conn.useDorazad());
  std::size_t const n = handles.size();
  msg->reserveSpaceForNumFederates(static_cast<unsigned int>(n));
  msg->setFederateHandles(handles, DtResizeArray);
  msg->setCompIds(std::vector<unsigned int>(n, static_cast<unsigned int>(compId)), DtResizeArray);
  msg->setHlaVersions(std::vector<int>(n, 4), DtResizeArray);
  msg->setIsConstrained(std::vector<bool>(n, true), DtResizeArray);
  msg->setIsRegulating(std::vector<bool>(n, false), DtResizeArray);
  msg->setAreStatsAvailable(std::vector<bool>(n, true), DtResizeArray);
  msg->setFederateTypes(std::vector<DtString>(n, "Far"), DtResizeArray);
  msg->setFederateNames(std::vector<DtString>(n, "far"), DtResizeArray);
  msg->setFederateProcesses(std::vector<DtString>(n, "farproc"), DtResizeArray);
  msg->setFederationNames(std::vector<DtString>(n, federation), DtResizeArray);
  msg->setLbtsStrings(std::vector<DtString>(n, "1"), DtResizeArray);
  msg->setLookaheadStrings(std::vector<DtString>(n, "1"), DtResizeArray);
  msg->setTimeStrings(std::vector<DtString>(n, "2"), DtResizeArray);
  // From the assistant of the federate's host.
  msg->resizeForSrcDestInfo();
  msg->setSourceId(2);
  msg->setSourceHost("farhost");
  msg->setSourceAddr(DtInetAddr("10.9.9.9"));
  return msg;
}

TEST(FederationsModelLocation, LocalFederatesAnswerAtOnceAndRemoteOnesOnTheirAssistantsResponse) {
  Model m;
  m.dorazadArrives();
  m.federations->viewFederationsForConnection(m.conn);
  std::vector<std::string> found;
  QObject::connect(
      m.federations.get(), &DtAssistantFederationsInfoMgr::federateLocReceived,
      [&](DtRtiConnectionInfo const&, DtString const& name, unsigned handle, DtAssistantInfo const&, unsigned compId) {
        found.push_back(std::string(name.c_str()) + " " + std::to_string(handle) + " at " + std::to_string(compId));
      });
  // A federate of this host joins through its LRC (component 9) and is reported by the dorazad.
  DtAssistantConnMsg hello;
  hello.setComponentType(AssistantLrcComponent);
  hello.setDisplay(":61");
  m.server->sender = 9;
  m.components->processConnMsg(hello);
  m.server->sender = -1;
  m.components->updateComponent(9, component(AssistantLrcComponent, 9, m.conn));
  m.federations->processLocalFederateJoined(m.components->componentInfo(9), "T", "mine", 1, "Fed", 7, 4);
  EXPECT_EQ(m.events.front(), "added Fed");
  // The dorazad lists it and a federate of another host, whose assistant this one does not know.
  auto state = std::make_unique<DtAssistantFederationStateMsg>();
  DtAssistantFederationInfo::Federates federates{{1, federate(1)}, {2, federate(2)}};
  federates[1].setAssistantCompId(9);  // the dorazad knows the LRC's component id at its assistant
  federates[2].setFederateHostName("farhost");
  federates[2].setAssistantCompId(0);
  state->setFederationName("Fed");
  state->setFederationHandle(7);
  state->setFederateStates(federates);
  m.fromDorazad(*state, &M::processFederationStateMsg);
  ASSERT_NE(m.federation("Fed")->federateInfo(2), nullptr);
  EXPECT_TRUE(m.federation("Fed")->federateInfo(1)->isLocalComp());
  EXPECT_FALSE(m.federation("Fed")->federateInfo(2)->isLocalComp());

  m.federations->requestFederateLoc(m.conn, "Fed", 1);
  EXPECT_EQ(found, std::vector<std::string>{"Fed 1 at 9"});
  // The remote one waits for an answer; an answer for a federation the connection lacks is passed over.
  m.federations->requestFederateLoc(m.conn, "Fed", 2);
  EXPECT_EQ(found.size(), 1u);
  m.federations->processFederateResponseMsg(*federateResponse(m.conn, "Elsewhere", {2}, 12));
  EXPECT_EQ(found.size(), 1u);
  m.federations->processFederateResponseMsg(*federateResponse(m.conn, "Fed", {2}, 12));
  EXPECT_EQ(found, (std::vector<std::string>{"Fed 1 at 9", "Fed 2 at 12"}));
  EXPECT_EQ(m.federation("Fed")->federateInfo(2)->processName(), DtString("farproc"));
  // Without the sender's trailer a response names no assistant: passed over.
  auto anonymous = std::make_unique<DtAssistantFederateRespMsg>();
  m.federations->processFederateResponseMsg(*anonymous);
  // Answered once: the same response again changes nothing and finds nothing pending.
  m.federations->processFederateResponseMsg(*federateResponse(m.conn, "Fed", {2}, 12));
  EXPECT_EQ(found.size(), 2u);
  // The dorazad's next report leaves the remote federate without its component id; asked again, the answer that
  // brings nothing new but the location still resolves the request.
  DtAssistantFederationInfo::Federates again{{1, *m.federation("Fed")->federateInfo(1)},
                                             {2, *m.federation("Fed")->federateInfo(2)}};
  again[2].setAssistantCompId(0);
  auto relayed = std::make_unique<DtAssistantFederationStateMsg>();
  relayed->setFederationName("Fed");
  relayed->setFederationHandle(7);
  relayed->setFederateStates(again);
  m.fromDorazad(*relayed, &M::processFederationStateMsg);
  m.federations->requestFederateLoc(m.conn, "Fed", 2);
  EXPECT_EQ(found.size(), 2u) << "asked, not answered from the record";
  m.federations->processFederateResponseMsg(*federateResponse(m.conn, "Fed", {2}, 12));
  EXPECT_EQ(found, (std::vector<std::string>{"Fed 1 at 9", "Fed 2 at 12", "Fed 2 at 12"}));

  // The local federate resigns: with a dorazad, its state removes it, not the resign.
  m.federations->processLocalFederateResigned(m.components->componentInfo(9));
  EXPECT_NE(m.federation("Fed")->federateInfo(1), nullptr);
}

// The peer's answers recorded instead of sent: what the model asks the peer to send is the behaviour.
class AnsweringPeer : public DtStewardPeer {
 public:
  AnsweringPeer()
      : DtStewardPeer(62, 6363, DtInetAddr("229.7.7.62"), DtInetAddr("ff12::7:62"), 1, true, QORRti::DtU128(0, 62)) {}
  void sendFederateInfoRespMsg(DtRtiConnectionInfo const&,
                               std::list<DtAssistantFederateInfo> const& federates) override {
    std::string line;
    for (DtAssistantFederateInfo const& f : federates)
      line += (line.empty() ? "" : " ") + std::to_string(f.federateHandle());
    answers.push_back(line);
  }
  std::vector<std::string> answers;
};

std::unique_ptr<DtAssistantFederateReqMsg> federateRequest(DtRtiConnectionInfo const& conn, char const* federation,
                                                           unsigned int handle, bool trailer) {
  auto msg = std::make_unique<DtAssistantFederateReqMsg>();
  msg->setTcpAddress(conn.tcpAddress());
  msg->setUdpAddress(conn.udpAddress());
  msg->setUdpIfAddress(conn.udpInterfaceAddr());
  msg->setUdpPort(static_cast<unsigned short>(conn.udpPort()));
  msg->setTcpPort(static_cast<unsigned short>(conn.tcpPort()));
  msg->setForwarderPort(static_cast<unsigned short>(conn.forwarderPort()));
  msg->setUseDorazad(conn.useDorazad());
  msg->setFederationName(federation, DtResizeArray);
  msg->setFederateHandle(handle);
  if (trailer) {
    msg->resizeForSrcDestInfo();
    msg->setSourceId(2);
    msg->setSourceHost("farhost");
    msg->setSourceAddr(DtInetAddr("10.9.9.9"));
  }
  return msg;
}

TEST(FederationsModelLocation, ARequestIsAnsweredWithTheLocalFederatesItNames) {
  QOR_RUN_IN_PRIVATE_NETNS({
    auto peer = std::make_shared<AnsweringPeer>();
    Model m(peer);
    m.dorazadArrives();
    m.federations->viewFederationsForConnection(m.conn);
    // Two federates of this host (LRCs 9 and 10) in two federations; handle 3 of "Fed" runs elsewhere.
    for (int lrc : {9, 10}) {
      DtAssistantConnMsg hello;
      hello.setComponentType(AssistantLrcComponent);
      hello.setDisplay(":61");
      m.server->sender = lrc;
      m.components->processConnMsg(hello);
      m.server->sender = -1;
      m.components->updateComponent(lrc, component(AssistantLrcComponent, lrc, m.conn));
    }
    m.federations->processLocalFederateJoined(m.components->componentInfo(9), "T", "mine", 1, "Fed", 7, 4);
    m.federations->processLocalFederateJoined(m.components->componentInfo(10), "T", "other", 2, "Other", 8, 4);
    for (auto const& [name, handles] :
         std::vector<std::pair<char const*, std::vector<int>>>{{"Fed", {1, 3}}, {"Other", {2}}}) {
      DtAssistantFederationInfo::Federates federates;
      for (int h : handles) federates[h] = federate(h);
      federates[3].setFederateHostName("farhost");
      auto state = std::make_unique<DtAssistantFederationStateMsg>();
      state->setFederationName(name);
      state->setFederationHandle(std::string(name) == "Fed" ? 7 : 8);
      state->setFederateStates(federates);
      m.fromDorazad(*state, &M::processFederationStateMsg);
    }
    struct Case {
      char const* what;
      char const* federation;
      unsigned int handle;
      bool trailer;
      std::vector<std::string> answers;
    };
    std::vector<Case> const cases = {
        {"one local federate", "Fed", 1, true, {"1"}},
        {"a federate of another host: no answer", "Fed", 3, true, {}},
        {"a federation the connection lacks: no answer", "Gone", 1, true, {}},
        {"handle 0: every local federate of the federation", "Fed", 0, true, {"1"}},
        {"no name: every local federate, the handle not looked at", "", 3, true, {"1 2"}},
        {"without the sender's trailer it is answered all the same", "Other", 2, false, {"2"}},
    };
    for (Case const& c : cases) {
      peer->answers.clear();
      m.federations->processFederateRequestMsg(*federateRequest(m.conn, c.federation, c.handle, c.trailer));
      EXPECT_EQ(peer->answers, c.answers) << c.what;
    }
  });
}

}  // namespace

namespace {

class TestClock : public QORRti::DtClock {
 public:
  explicit TestClock(double& now) : myNow(now) {}
  double absRealTime() const override { return myNow; }

 private:
  double& myNow;
};

TEST(FederationsModelTicks, ASilentLocalFederateIsWarnedAboutOncePerInterval) {
  struct Case {
    float interval;
    char const* text;
  };
  std::vector<Case> const cases = {
      {5.0f, "Federate T (1) in Federation Fed not ticking within 5 second(s)."},
      {0.1f, "Federate T (1) in Federation Fed not ticking within 0.1000000014901 second(s)."},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    Model m;
    double now = 1000.0;
    m.federations->setClock(std::make_unique<TestClock>(now));
    std::vector<std::string> warnings;
    QObject::connect(
        m.federations.get(),
        qOverload<DtString const&, QORRti::DtNotifyLevelType, int, bool>(&DtAssistantMgr::notificationRequested),
        [&](DtString const& text, QORRti::DtNotifyLevelType, int, bool) { warnings.push_back(text.c_str()); });
    m.dorazadArrives();
    DtAssistantConnMsg hello;
    hello.setComponentType(AssistantLrcComponent);
    hello.setDisplay(":61");
    m.server->sender = 9;
    m.components->processConnMsg(hello);
    m.server->sender = -1;
    m.components->updateComponent(9, component(AssistantLrcComponent, 9, m.conn));
    m.federations->processLocalFederateJoined(m.components->componentInfo(9), "T", "mine", 1, "Fed", 7, 4);
    m.federations->updateFederateWarningTickInterval(c.interval);

    // It ticks once, then falls silent.
    m.server->sender = 9;
    m.federations->processSignalTickedMsg(DtAssistantSignalTickedMsg());
    m.server->sender = -1;
    m.federations->tick();
    EXPECT_TRUE(warnings.empty());
    now += c.interval / 2;
    m.federations->tick();
    EXPECT_TRUE(warnings.empty());
    now += c.interval;
    m.federations->tick();
    EXPECT_EQ(warnings, std::vector<std::string>{c.text});
    m.federations->tick();
    EXPECT_EQ(warnings.size(), 1u);
    now += c.interval;
    m.federations->tick();
    EXPECT_EQ(warnings.size(), 2u);
    // Warnings switched off: nothing more.
    m.federations->updateFederateWarningTickInterval(-1);
    now += 100;
    m.federations->tick();
    EXPECT_EQ(warnings.size(), 2u);
  }
}

}  // namespace

namespace {

TEST(FederationsModelRelay, AnotherAssistantsCommandsGoInOnlyWhileRemoteCommandsAreAccepted) {
  Model m;
  m.dorazadArrives();
  m.server->setAcceptRemoteCommands(true);
  for (bool accepted : {false, true}) {
    SCOPED_TRACE(accepted ? "accepted" : "not accepted");
    m.connections->setAcceptRemoteCommands(accepted);
    for (bool command : {true, false}) {
      DtAssistantDeleteFederateMsg remove;
      remove.setCompId(theDorazad);
      remove.resizeForSrcDestInfo();
      remove.setSourceHost("farhost");
      CaptureNotify warnings(QORRti::DtWarn, 1);
      int const before = m.server->forwarded;
      m.federations->forwardMsgToLocalDorazad(remove, command);
      // A log request always goes in; a command only while accepted, and one refused is dropped without a word.
      EXPECT_EQ(m.server->forwarded - before, command && !accepted ? 0 : 1);
      EXPECT_FALSE(warnings.contains("Refused another assistant's")) << warnings.text();
    }
  }
}

// The programs of this build running in this network namespace whose executable ends with the name.
std::vector<pid_t> programsHere(std::string const& name) {
  auto link = [](std::string const& path) {
    char buf[4096];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  };
  std::vector<pid_t> found;
  std::string const netns = link("/proc/self/ns/net"), suffix = "/bin/" + name;
  DIR* proc = ::opendir("/proc");
  if (!proc) return found;
  while (dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0') continue;
    std::string const base = std::string("/proc/") + entry->d_name, exe = link(base + "/exe");
    if (exe.size() < suffix.size() || exe.compare(exe.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    if (link(base + "/ns/net") == netns) found.push_back(static_cast<pid_t>(pid));
  }
  ::closedir(proc);
  return found;
}

// "Start dorazad" runs the dorazad with what it takes and announces it for its connection query; the start is
// detached and not watched: a dorazad that ends at its start is reported neither in a window nor on a stream.
TEST(FederationsModelStart, ADorazadStartedForTheOperatorRunsAndOneThatEndsAtItsStartIsNotReported) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Model m;
    relayEnvironment(m.dir);
    DtRtiConnectionInfoDataPair const pair(m.conn, DtRtiAssociatedConnectionData());
    int popups = 0;
    int started = 0;
    QObject::connect(m.federations.get(),
                     qOverload<DtString const&, DtString const&, DtString const&>(&DtAssistantMgr::popupRequested),
                     [&](DtString const&, DtString const&, DtString const&) { ++popups; });
    QObject::connect(m.federations.get(), &DtAssistantFederationsInfoMgr::dorazadStarted,
                     [&](DtRtiConnectionInfoDataPair const&, DtRtiConnectionConfigurationInfo const&) { ++started; });
    auto events = [](double seconds, std::function<bool()> const& done) {
      auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      while (std::chrono::steady_clock::now() < end && !done()) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      return done();
    };
    auto endAll = [] {
      for (char const* name : {"dorazad", "hubrelay"})
        for (pid_t pid : programsHere(name)) ::kill(pid, SIGKILL);
    };

    // A settings set the dorazad does not know: it ends at once, and nothing is said of it here.
    DtRtiConnectionConfigurationInfo unknown(false);
    unknown.setRidConfigurationName("NoSuchSettings");
    unknown.setRidIsPreconfigured(true);
    {
      CaptureNotify warnings(QORRti::DtWarn, 1);
      m.federations->startDorazad(pair, unknown, false);
      EXPECT_EQ(started, 1);
      // Until the dorazad has come and gone (it is a child of this process until it is reaped).
      events(30, [] { return programsHere("dorazad").empty(); });
      for (int i = 0; i < 20; ++i) events(0.05, [] { return false; });
      EXPECT_EQ(popups, 0);
      EXPECT_TRUE(warnings.text().empty()) << warnings.text();
    }

    // A start on settings that let it run keeps running, and its connection query is to be answered with this
    // connection.
    DtRtiConnectionConfigurationInfo runs(false);
    runs.setRidConfigurationName("runs");
    runs.setRidIsPreconfigured(false);
    runs.setRidLisp("(setqb RTI_useDorAzad 1)");
    started = 0;
    m.federations->startDorazad(pair, runs, false);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(events(30, [] { return !programsHere("dorazad").empty(); }));
    EXPECT_EQ(popups, 0);
    endAll();
  });
}

// The model files connections by what reaches the same RTI: which local interface a connection goes through takes
// no part, and a connection without a dorazad never meets one with.
TEST(FederationsModelKeys, ConnectionsAreFiledWithoutTheirLocalInterfaces) {
  DtHostNameAddress const host(DtGetLocalHostName(), DtInetAddr("127.0.0.1"), true);
  auto dorazad = [&](int tcp, int udp, int fwd, char const* group) {
    return DtRtiConnectionInfo(host, DtInetAddr(), tcp, DtInetAddr(group), udp, DtInetAddr("127.0.0.1"), true, fwd);
  };
  auto light = [](int udp, char const* group) {
    return DtRtiConnectionInfo(DtInetAddr(), DtInetAddr(group), udp, DtInetAddr("127.0.0.1"));
  };
  DtRtiConnectionInfo throughOther = dorazad(16418, 4410, 5410, "239.64.17.2");
  throughOther.setUdpInterfaceAddr(DtInetAddr("127.0.0.2"));
  throughOther.setLocalTcpInterfaceAddr(DtInetAddr("127.0.0.2"));
  throughOther.setLocalUdpInterfaceAddr(DtInetAddr("127.0.0.2"));
  DtRtiConnectionInfo lightThroughOther = light(4410, "239.64.17.2");
  lightThroughOther.setUdpInterfaceAddr(DtInetAddr("127.0.0.2"));
  lightThroughOther.setLocalUdpInterfaceAddr(DtInetAddr("127.0.0.2"));
  DtRtiConnectionInfo otherHost = dorazad(16418, 4410, 5410, "239.64.17.2");
  otherHost.setHostName("elsewhere", DtInetAddr("10.9.9.9"));

  struct Case {
    char const* what;
    DtRtiConnectionInfo a, b;
    int order;  // -1: a before b, 0: one entry, 1: b before a
  } const cases[] = {
      {"another local interface", dorazad(16418, 4410, 5410, "239.64.17.2"), throughOther, 0},
      {"another local interface, no dorazad", light(4410, "239.64.17.2"), lightThroughOther, 0},
      {"no dorazad first, equal ports", light(16418, "239.64.17.2"), dorazad(16418, 16418, 5410, "239.64.17.2"), -1},
      {"no dorazad first, whatever the ports", light(9999, "239.64.17.9"), dorazad(1, 1, 1, "239.64.17.1"), -1},
      {"UDP port before address, no dorazad", light(4410, "239.64.17.9"), light(4411, "239.64.17.1"), -1},
      {"UDP address, no dorazad", light(4410, "239.64.17.1"), light(4410, "239.64.17.9"), -1},
      {"TCP port first", dorazad(16418, 4499, 5499, "239.64.17.9"), dorazad(16419, 4410, 5410, "239.64.17.1"), -1},
      {"then UDP port", dorazad(16418, 4410, 5499, "239.64.17.9"), dorazad(16418, 4411, 5410, "239.64.17.1"), -1},
      {"then forwarder port", dorazad(16418, 4410, 5410, "239.64.17.9"), dorazad(16418, 4410, 5411, "239.64.17.1"), -1},
      {"then UDP address", dorazad(16418, 4410, 5410, "239.64.17.1"), dorazad(16418, 4410, 5410, "239.64.17.9"), -1},
  };
  cmpConnectionWithoutLocalIntf const before;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(before(c.a, c.b), c.order < 0);
    EXPECT_EQ(before(c.b, c.a), c.order > 0);
  }
  // The host decides last: the same ports on another host are another entry.
  DtRtiConnectionInfo const here = dorazad(16418, 4410, 5410, "239.64.17.2");
  EXPECT_NE(before(here, otherHost), before(otherHost, here));

  // Through the model: an update reached through another interface finds the entry the first one made, and its
  // removal is only for the connection as it was filed.
  Model m;
  DtRtiAssociatedConnectionData verified;
  verified.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionVerified);
  m.federations->processLightweightConnUpdate({light(4410, "239.64.17.2"), verified});
  m.federations->processLightweightConnUpdate({lightThroughOther, verified});
  EXPECT_EQ(m.federations->knownFederations().size(), 1u);
  DtRtiAssociatedConnectionData gone;
  m.federations->processConnectionRemoval({lightThroughOther, gone});
  EXPECT_EQ(m.federations->knownFederations().size(), 1u);
  m.federations->processLightweightConnUpdate({light(4410, "239.64.17.2"), gone});
  EXPECT_TRUE(m.federations->knownFederations().empty());
}

// Without a dorazad every assistant reports its own host's federates, so what is not reported again between two
// prunes is gone: a federation, unless a federate of this host is in it, and every other host's federate.
TEST(FederationsModelPrune, WhatIsNotReportedAgainGoesAtTheSecondPrune) {
  ::setenv("DISPLAY", ":61", 1);
  Model m;
  DtRtiConnectionInfo const light(DtInetAddr(), DtInetAddr("229.7.7.62"), 4462, DtInetAddr("127.0.0.1"));
  DtRtiAssociatedConnectionData verified;
  verified.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionVerified);
  // This host's LRC, on the display the assistant runs on.
  ::setenv("DISPLAY", ":61", 1);
  DtAssistantConnMsg hello;
  hello.setComponentType(AssistantLrcComponent);
  hello.setDisplay(":61");
  m.server->sender = 9;
  m.components->processConnMsg(hello);
  m.server->sender = -1;
  m.components->updateComponent(9, component(AssistantLrcComponent, 9, light));
  ASSERT_NE(m.components->componentInfo(9), nullptr);
  m.federations->processLightweightConnUpdate({light, verified});
  ASSERT_EQ(m.federations->knownFederations().count(light), 1u);
  // This host's federate 1 in "Kept"; federate 2 of another host beside it; "Lost" has no federate of this host.
  m.federations->processLocalFederateJoined(m.components->componentInfo(9), "T", "mine", 1, "Kept", 7, 4);
  auto report = [&](char const* name, std::vector<int> const& handles) {
    m.server->sender = 9;
    m.federations->processFederationStateMsg(*federationState(name, handles));
    m.server->sender = -1;
  };
  report("Kept", {1, 2});
  report("Lost", {3});
  ASSERT_NE(m.federations->federationInfo(light, "Kept", false), nullptr);
  ASSERT_NE(m.federations->federationInfo(light, "Lost", false), nullptr);
  m.events.clear();
  // The removal signals come while the record is still there, so their slots can read what goes.
  std::vector<std::string> seen;
  QObject::connect(m.federations.get(), &DtAssistantFederationsInfoMgr::federationRemoved,
                   [&](DtRtiConnectionInfo const& conn, DtString const& name) {
                     bool const there = m.federations->federationInfo(conn, name, false) != nullptr;
                     seen.push_back(std::string(name.c_str()) + (there ? " there" : " gone"));
                   });
  QObject::connect(
      m.federations.get(), &DtAssistantFederationsInfoMgr::federateRemoved,
      [&](DtRtiConnectionInfo const& conn, DtString const& name, unsigned handle) {
        DtAssistantFederationInfo const* f = m.federations->federationInfo(conn, name, false);
        bool const there = f && f->federateInfo(static_cast<int>(handle));
        seen.push_back(std::string(name.c_str()) + " " + std::to_string(handle) + (there ? " there" : " gone"));
      });

  // Reported since the last prune: everything stays.
  m.federations->pruneStaleFederationsAndObservers();
  EXPECT_TRUE(m.events.empty());
  EXPECT_EQ(m.federations->federationInfo(light, "Kept", false)->numFederates(), 2);

  m.federations->pruneStaleFederationsAndObservers();
  EXPECT_EQ(m.events, (std::vector<std::string>{"federate removed Kept 2", "removed Lost"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"Kept 2 there", "Lost there"}));
  DtAssistantFederationInfo const* kept = m.federations->federationInfo(light, "Kept", false);
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept->federateInfo(1), nullptr);
  EXPECT_EQ(kept->federateInfo(2), nullptr);
  EXPECT_EQ(m.federations->federationInfo(light, "Lost", false), nullptr);

  // A report between two prunes keeps a federation through the next one.
  report("Again", {4});
  m.events.clear();
  m.federations->pruneStaleFederationsAndObservers();
  EXPECT_NE(m.federations->federationInfo(light, "Again", false), nullptr);
  m.federations->pruneStaleFederationsAndObservers();
  EXPECT_EQ(m.federations->federationInfo(light, "Again", false), nullptr);
  EXPECT_EQ(m.events, std::vector<std::string>{"removed Again"});
  EXPECT_NE(m.federations->federationInfo(light, "Kept", false), nullptr);
}

// A server that keeps the observation requests it is asked to send to this host's dorazads.
struct ObservationServer : AttributingServer {
  void sendObserveDorazadMsg(int compId, bool observe, unsigned int intervalMs) override {
    sent.push_back(std::to_string(compId) + (observe ? " observe " : " stop ") + std::to_string(intervalMs));
  }
  std::vector<std::string> sent;
};

// Heartbeat intervals as the test sets them, and the viewed connection's dorazad as component 3 of this host.
struct FixedIntervals : DtAssistantConnectionInfoMgr {
  using DtAssistantConnectionInfoMgr::DtAssistantConnectionInfoMgr;
  unsigned int assistantHeartbeatInterval() const override { return actual; }
  unsigned int requestedAssistantHeartbeatInterval() const override { return requested; }
  int localDorazadCompId(DtRtiConnectionInfo const& c) const override { return c == conn ? theDorazad : -1; }
  unsigned int requested = 10, actual = 10;
  DtRtiConnectionInfo conn = relayedConnection();
};

// The viewed local dorazad reports at the heartbeat interval in force: when the requested and the actual interval
// both move away from it, it is told the smaller one once; while either still equals it nothing is sent.
TEST(FederationsModelTicks, TheViewedDorazadFollowsTheHeartbeatIntervalOnce) {
  QorTest::TempDir dir{"federations-heartbeat"};
  DtAssistantSignalRouter router;
  auto server = std::make_shared<ObservationServer>();
  auto components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
  auto connections =
      std::make_shared<FixedIntervals>(server, nullptr, router, QORRti::DtFilename(dir.path().c_str()), "steward.log");
  auto forwarders = std::make_shared<DtAssistantForwarderCompInfoMgr>(server, nullptr, router, components, connections);
  DtAssistantFederationsInfoMgr model(server, nullptr, router, components, nullptr, connections, forwarders);
  router.connectSignals();
  model.viewFederationsForConnection(connections->conn);
  EXPECT_EQ(server->sent, std::vector<std::string>{"3 observe 10000"});

  struct Step {
    unsigned int requested, actual;
    std::vector<std::string> sent;  // what the tick adds
  } const steps[] = {
      {10, 10, {}},
      {10, 4, {}},                 // the requested one still holds
      {5, 3, {"3 observe 3000"}},  // both moved: the smaller one
      {5, 3, {}},                  // once
      {4, 3, {}},                  // the actual one still holds
      {2, 6, {"3 observe 2000"}},
  };
  for (auto const& step : steps) {
    SCOPED_TRACE(std::to_string(step.requested) + "/" + std::to_string(step.actual));
    server->sent.clear();
    connections->requested = step.requested;
    connections->actual = step.actual;
    model.tick();
    EXPECT_EQ(server->sent, step.sent);
  }
  // Nothing viewed: nobody to tell.
  model.viewFederationsForConnection(DtRtiConnectionInfo::invalidConn());
  server->sent.clear();
  connections->requested = connections->actual = 8;
  model.tick();
  EXPECT_TRUE(server->sent.empty());
}

}  // namespace

namespace {

// Without a dorazad the resign itself removes the federate, and the federation it leaves empty; each is still in
// the model while its removal is announced.
TEST(FederationsModel, ALightweightResignIsAnnouncedWhileTheRecordsAreThere) {
  ::setenv("DISPLAY", ":61", 1);
  Model m;
  DtRtiConnectionInfo const light(DtInetAddr(), DtInetAddr("229.7.7.62"), 4462, DtInetAddr("127.0.0.1"));
  DtRtiAssociatedConnectionData verified;
  verified.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionVerified);
  m.federations->processLightweightConnUpdate({light, verified});
  DtAssistantConnMsg hello;
  hello.setComponentType(AssistantLrcComponent);
  hello.setDisplay(":61");
  m.server->sender = 9;
  m.components->processConnMsg(hello);
  m.server->sender = -1;
  m.components->updateComponent(9, component(AssistantLrcComponent, 9, light));
  m.federations->processLocalFederateJoined(m.components->componentInfo(9), "T", "mine", 1, "Fed", 7, 4);
  ASSERT_NE(m.federations->federationInfo(light, "Fed", true), nullptr);
  std::vector<std::string> held;
  QObject::connect(m.federations.get(), &M::federateRemoved,
                   [&](DtRtiConnectionInfo const&, DtString const& n, unsigned h) {
                     auto const* f = m.federations->federationInfo(light, n, true);
                     held.push_back(f && f->federateInfo(static_cast<int>(h)) ? "federate held" : "federate gone");
                   });
  QObject::connect(m.federations.get(), &M::federationRemoved, [&](DtRtiConnectionInfo const&, DtString const& n) {
    held.push_back(m.federations->federationInfo(light, n, true) ? "federation held" : "federation gone");
  });
  m.federations->processLocalFederateResigned(m.components->componentInfo(9));
  EXPECT_EQ(held, (std::vector<std::string>{"federate held", "federation held"}));
  EXPECT_EQ(m.federations->federationInfo(light, "Fed", true), nullptr);
}

}  // namespace
