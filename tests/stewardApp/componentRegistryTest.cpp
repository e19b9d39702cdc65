// The steward's registry of its host's RTI components, through the real managers on a real assistant server: a
// real dorazad, the hubrelay it starts and two standard-API federates register with their types, names, connections
// and federation, and leave again; a component of another X display is refused. In a private network namespace.

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantDorazadCompInfoMsg.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QObject>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assistantSignalRouter.h"
#include "attributingServer.h"
#include "componentMgr.h"
#include "connInfoMgr.h"
#include "localDorazad.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

// Runs the component and connection managers on a server that the tests tick themselves, and
// checks what gets registered, signalled and saved. Registry ties server, managers and router
// together and records the managers' signals as text, in the order they come. Programs get an
// environment that points them at this port and a temporary home, and the test ticks until a
// condition on the managers holds. The last test starts no programs: it hands messages straight to
// the component manager. Programs started indirectly are found by pid file or environment and
// ended by helpers.
constexpr int thePort = 6313;
// The tests that start programs put this in their own DISPLAY before building the Registry; a
// program given another value, such as :42, counts as one of another display.
constexpr char const* theDisplay = ":41";

// The managers the steward builds for its components, on a server of their own, ticked by the test.
struct Registry {
  explicit Registry(std::string const& hostDir) {
    server = std::make_shared<DtStewardServer>(0, thePort, QORRti::DtInetAddr("127.0.0.1"));
    components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
    connections = std::make_shared<DtAssistantConnectionInfoMgr>(server, nullptr, router,
                                                                 QORRti::DtFilename(hostDir.c_str()), "steward.log");
    // What the other managers see of the registry, in order.
    QObject::connect(components.get(), &DtAssistantComponentMgr::lrcComponentConnected,
                     [this](DtAssistantComponentInfo const* i) { events.push_back("connected " + name(i)); });
    QObject::connect(components.get(), &DtAssistantComponentMgr::localFederateJoined,
                     [this](DtAssistantComponentInfo const* i, QORRti::DtString const&, QORRti::DtString const&,
                            unsigned int, QORRti::DtString const& federation, unsigned int, DtHlaVersionId) {
                       events.push_back("joined " + name(i) + " " + federation.c_str());
                     });
    QObject::connect(components.get(), &DtAssistantComponentMgr::localFederateResigned,
                     [this](DtAssistantComponentInfo const* i) { events.push_back("resigned " + name(i)); });
    QObject::connect(components.get(), &DtAssistantComponentMgr::forwarderHasDorazad,
                     [this](DtAssistantComponentInfo const*) { events.push_back("forwarder has dorazad"); });
    // A manager enters its signal and slot ends in the router as it is constructed, so connecting
    // has to wait until both exist.
    router.connectSignals();
  }
  static std::string name(DtAssistantComponentInfo const* i) { return i->name().c_str(); }
  // Ticks the server until the condition holds or the time is up.
  bool until(double seconds, std::function<bool()> const& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      server->tick(0.02);
      components->tick();
      connections->tick();
      if (condition()) return true;
    }
    // The condition is evaluated once more at the end, so a zero or used-up limit still gives a
    // true answer about the present state.
    return condition();
  }
  // Members are destroyed in reverse order, so the router, declared first, outlives the managers
  // that were built with it.
  DtAssistantSignalRouter router;
  std::shared_ptr<DtStewardServer> server;
  std::shared_ptr<DtAssistantComponentMgr> components;
  std::shared_ptr<DtAssistantConnectionInfoMgr> connections;
  std::vector<std::string> events;
};

// One temporary directory serves as assistant home and RTI_CONFIG and holds the relay's pid file,
// so the programs of one test share their state and the clean-up helpers can find them from the
// same TempDir.
ProgramRun::Environment environment(TempDir const& home, char const* display) {
  return {{"RTI_ASSISTANT_DISABLE", std::nullopt},
          {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
          {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
          {"RTI_ASSISTANT_HOME", home.path()},
          {"RTI_PID_PATH", home.file("hubrelay.pid")},
          {"RTI_CONFIG", home.path()},
          {"DISPLAY", display}};
}

// The hubrelay is started by dorazad, not by the test, so it is reached through the pid file named
// in the environment.
void endRelay(TempDir const& home) { QorTest::endRelay(home.file("hubrelay.pid")); }

// A component refused by the test's registry starts an assistant of its own, in a session of its own that no
// process group of the test reaches: every process that was given this test's assistant home is ended.
void endStartedAssistants(TempDir const& home) {
  // Compared with whole variables, not searched for as a substring, so a home whose path only
  // begins the same does not match.
  std::string const mark = "RTI_ASSISTANT_HOME=" + home.path();
  std::vector<pid_t> started;
  if (DIR* proc = ::opendir("/proc")) {
    while (dirent* entry = ::readdir(proc)) {
      // atoi gives 0 for names that are not numbers, such as self or meminfo, and those are
      // skipped. The test's own pid is skipped too, so it cannot signal itself.
      pid_t const pid = static_cast<pid_t>(std::atoi(entry->d_name));
      if (pid <= 0 || pid == ::getpid()) continue;
      // environ holds the variables a process was started with, separated by zero bytes, which is
      // why getline below splits at '\0'.
      std::string const text = QorTest::readFile("/proc/" + std::to_string(pid) + "/environ");
      std::stringstream variables(text);
      for (std::string variable; std::getline(variables, variable, '\0');)
        if (variable == mark) started.push_back(pid);
    }
    ::closedir(proc);
  }
  for (pid_t pid : started) ::kill(pid, SIGTERM);
  // Up to 50 rounds of 100 ms, so about 5 s for SIGTERM to work before the processes still there
  // get SIGKILL. With nothing found, the first round returns at once.
  for (int i = 0; i < 50; ++i) {
    bool alive = false;
    for (pid_t pid : started) alive = alive || ::kill(pid, 0) == 0;
    if (!alive) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (pid_t pid : started) ::kill(pid, SIGKILL);
}

// The reply texts of the list commands with no component registered: the dorazad list says so and, like every
// list, ends with a line end; the forwarder list is empty.
TEST(ComponentRegistry, ListTextsOfAnEmptyRegistry) {
  // The first two lists print the map they are handed; the third reads the manager's own
  // components, which are empty since nothing has been ticked.
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("registry-texts");
    Registry registry(home.path());
    std::map<int, QORRti::DtString> none;
    EXPECT_EQ(std::string(registry.components->printDorAzadComponentsList(none).c_str()),
              "No local dorazad Components.\n");
    EXPECT_EQ(std::string(registry.components->printForwarderComponentsList(none).c_str()), "");
    EXPECT_EQ(std::string(registry.components->printLocalComponentList().c_str()), "No RTI Components are connected.");
  });
}

TEST(ComponentRegistry, ARealFederationRegistersWithTypesNamesConnectionsAndLeaves) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("registry-home");
    ::setenv("DISPLAY", theDisplay, 1);
    Registry registry(home.path());
    ASSERT_TRUE(registry.server->isOk());
    std::string const rid = QorTest::loopbackDorazadRid(home);
    ProgramRun::Environment const env = environment(home, theDisplay);
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 90);
    ASSERT_TRUE(registry.until(40, [&] {
      // Both sizes are tested before begin() is dereferenced. hasDorazad is awaited as well,
      // because two registered components do not yet mean that the forwarder is tied to its
      // dorazad.
      auto const& f = registry.components->forwarderComponents();
      return registry.components->dorazadComponents().size() == 1 && f.size() == 1 && f.begin()->second->hasDorazad();
    })) << dorazad.output() << dorazad.errors() << registry.components->printLocalComponentList();
    std::vector<std::string> const options = {"--federation", "Registered", "--rid", rid, "--timeout", "30"};
    ProgramRun follower("example-follower", options, env, {}, 90);
    ProgramRun manager("example-manager", options, env, {}, 90);
    ASSERT_TRUE(registry.until(40, [&] {
      int joined = 0;
      // A federate is listed from its connection on and joins later, so counting entries would end
      // the wait too early; isJoined adds 1 for each one that is in the federation.
      for (auto const& [id, info] : registry.components->lrcComponents()) joined += info->isJoined();
      return joined == 2;
    })) << follower.errors() << manager.errors() << registry.components->printLocalComponentList();

    auto const& lrcs = registry.components->lrcComponents();
    ASSERT_EQ(lrcs.size(), 2u);
    std::vector<std::string> names;
    for (auto const& [id, info] : lrcs) {
      // Collected here and sorted below, because the map is ordered by component id and either
      // federate may have connected first.
      names.push_back(info->name().c_str());
      EXPECT_EQ(info->compType(), AssistantLrcComponent);
      ASSERT_TRUE(info->connUsed());
      EXPECT_TRUE(info->connUsed()->useDorazad());
      EXPECT_EQ(registry.components->componentInfo(id), info.get());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names[0], "example-follower (" + std::to_string(follower.pid()) + ")");
    EXPECT_EQ(names[1], "example-manager (" + std::to_string(manager.pid()) + ")");
    for (std::string const& n : names) {
      // The test connected < joined compares positions in the recorded events, which has a meaning
      // once both have been found; hence the order of the conditions.
      auto connected = std::find(registry.events.begin(), registry.events.end(), "connected " + n);
      auto joined = std::find(registry.events.begin(), registry.events.end(), "joined " + n + " Registered");
      EXPECT_TRUE(connected != registry.events.end() && joined != registry.events.end() && connected < joined) << n;
    }
    auto const& dorazads = registry.components->dorazadComponents();
    ASSERT_TRUE(dorazads.begin()->second->connUsed());
    EXPECT_EQ(dorazads.begin()->second->name(), "dorazad");
    EXPECT_EQ(registry.components->forwarderComponents().begin()->second->name(), "hubrelay");
    std::string const list = registry.components->printLocalComponentList().c_str();
    EXPECT_NE(list.find("Locally Connected dorazads by Assistant ID \n"), std::string::npos) << list;
    EXPECT_NE(list.find(") example-follower ("), std::string::npos) << list;

    // The registry of connections verifies the connection the forwarder runs with its dorazad and the federates
    // use, and saves it.
    DtRtiConnectionInfoDataPair used(*lrcs.begin()->second->connUsed(), DtRtiAssociatedConnectionData());
    std::ostringstream known;
    for (auto const& [conn, data] : registry.connections->connectionsAndConfigurations().connections()) {
      known << conn.description() << " / " << conn.defaultName() << " host=" << conn.hostName() << "\n";
      data.print(known);
    }
    ASSERT_TRUE(registry.connections->getConnectionInfo(used)) << known.str();
    EXPECT_TRUE(used.second.isStateVerified()) << known.str();
    EXPECT_EQ(used.second.numLocalFederates(), 2);
    EXPECT_EQ(registry.connections->localHubrelayCompId(used.first),
              registry.components->forwarderComponents().begin()->first);
    DtRtiConnectionInfo const dorazadConn = *dorazads.begin()->second->connUsed();
    EXPECT_EQ(registry.connections->localDorazadCompId(dorazadConn), dorazads.begin()->first);
    // The dorazad names the connection of the hubrelay it started: one connection, verified, not a conflicting one.
    auto const& relay = *registry.components->forwarderComponents().begin();
    ASSERT_TRUE(relay.second->connUsed());
    EXPECT_EQ(dorazadConn.forwarderPort(), relay.second->connUsed()->forwarderPort());
    DtRtiConnectionInfoDataPair exec(dorazadConn, DtRtiAssociatedConnectionData());
    ASSERT_TRUE(registry.connections->getConnectionInfo(exec)) << known.str();
    EXPECT_TRUE(exec.second.isStateVerified()) << known.str();
    EXPECT_EQ(registry.connections->localHubrelayCompId(dorazadConn), relay.first);
    EXPECT_NE(QorTest::readFile(home.file("connections.xml")).find("tcpPort=\"16418\""), std::string::npos);

    follower.end(SIGTERM);
    manager.end(SIGTERM);
    EXPECT_TRUE(registry.until(30, [&] { return registry.components->lrcComponents().empty(); }))
        << registry.components->printLocalComponentList();
    EXPECT_EQ(std::count_if(registry.events.begin(), registry.events.end(),
                            [](std::string const& e) { return e.rfind("resigned ", 0) == 0; }),
              2);
    ASSERT_TRUE(registry.connections->getConnectionInfo(used));
    EXPECT_EQ(used.second.numLocalFederates(), 0);
    dorazad.end(SIGINT);
    endRelay(home);
    EXPECT_TRUE(registry.until(20, [&] { return registry.components->dorazadComponents().empty(); }));
  });
}

TEST(ComponentRegistry, AComponentOfAnotherDisplayIsRefusedAndToolsAreAlwaysAccepted) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("registry-home");
    ::setenv("DISPLAY", theDisplay, 1);
    Registry registry(home.path());
    ASSERT_TRUE(registry.server->isOk());
    std::string const rid = QorTest::loopbackDorazadRid(home);
    ProgramRun dorazad("dorazad", {"-R", rid}, environment(home, ":42"), {}, 60);
    ProgramRun tool("rti", {"list"}, environment(home, ":42"), {}, 60);
    bool toolSeen = false;
    registry.until(20, [&] {
      // Both facts are gathered over many rounds: toolSeen stays set even if the tool has left
      // again by the time the refusal is printed.
      for (auto const& [id, info] : registry.components->components()) {
        if (info->compType() == AssistantToAssistantComponent) {
          toolSeen = true;
          // These checks run again in each round in which the tool is listed. It has the wrong
          // display, like the dorazad, and yet is registered, but as a component that takes no
          // display commands.
          EXPECT_FALSE(info->acceptDisplayCmds());
          EXPECT_EQ(info->name(), "StewardToAssistantClient");
        }
      }
      // The whole refusal: its lines may arrive in more than one read.
      return toolSeen && (dorazad.output() + dorazad.errors()).find("on another\ndisplay") != std::string::npos;
    });
    EXPECT_TRUE(toolSeen);
    EXPECT_TRUE(registry.components->dorazadComponents().empty());
    EXPECT_NE((dorazad.output() + dorazad.errors()).find("on another\ndisplay"), std::string::npos)
        << dorazad.output() << dorazad.errors();
    dorazad.end(SIGINT);
    tool.end(SIGTERM);
    endRelay(home);
    // The refused dorazad may start its assistant while it shuts down: look again a little later.
    for (int i = 0; i < 4; ++i) {
      // Four looks half a second apart cover about 2 s; one that finds no process returns at once.
      endStartedAssistants(home);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
}

// A dorazad's connection is the answer to the registry's recovery query, whatever it is: the connection information
// manager answers with its known connection; with nobody to answer, the record holds the answer as it was preset.
TEST(ComponentRegistry, ADorazadsConnectionIsTheAnswerToTheRecoveryQuery) {
  QOR_RUN_IN_PRIVATE_NETNS({
    struct Case {
      char const* name;
      bool withConnections;
      bool valid;
    };
    for (Case const& c :
         {Case{"answered by the connection information manager", true, true}, Case{"no responder", false, false}}) {
      SCOPED_TRACE(c.name);
      TempDir dir("registry-recover");
      // Router, server and managers are new for each case, so component 7 of the first case cannot
      // carry over into the second.
      DtAssistantSignalRouter router;
      // Messages are handed over without a connection, so this server supplies the component id
      // that a real one would know from the connection it reads.
      auto server = std::make_shared<QorTest::AttributingServer>();
      auto components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
      std::shared_ptr<DtAssistantConnectionInfoMgr> connections;
      if (c.withConnections)
        connections = std::make_shared<DtAssistantConnectionInfoMgr>(
            server, nullptr, router, QORRti::DtFilename(dir.path().c_str()), "steward.log");
      int connected = 0;
      QObject::connect(components.get(), &DtAssistantComponentMgr::dorazadComponentConnected,
                       [&](DtAssistantComponentInfo const*) { ++connected; });
      router.connectSignals();

      ::setenv("DISPLAY", theDisplay, 1);
      DtAssistantConnMsg hello;
      hello.setComponentType(AssistantDorazadComponent);
      hello.setDisconnect(false);
      // Matches the DISPLAY set just above; a different value would make this dorazad one of
      // another display and have it refused.
      hello.setDisplay(theDisplay);
      // The hello and the report are both attributed to component 7: the hello registers it as a
      // dorazad, and the report then finds that entry.
      server->sender = 7;
      components->processConnMsg(hello);
      DtAssistantDorazadCompInfoMsg report;
      report.setHostName("localhost");
      report.setTcpAddress(QORRti::DtInetAddr("127.0.0.1"));
      // The TCP, UDP and forwarder ports are all different, 4710, 4711 and 4712, so the check of
      // udpPort shows that the right one came through.
      report.setTcpPort(4710);
      report.setUdpAddress(QORRti::DtInetAddr("229.7.7.70"));
      report.setUdpIfAddress(QORRti::DtInetAddr("127.0.0.1"));
      report.setUdpPort(4711);
      report.setForwarderPort(4712);
      report.setIsConnected(true);
      components->processDorazadCompInfoMsg(report);
      server->sender = -1;
      ::unsetenv("DISPLAY");

      DtAssistantComponentInfo const* info = components->componentInfo(7);
      ASSERT_NE(info, nullptr);
      ASSERT_TRUE(info->connUsed());
      EXPECT_EQ(connected, 1);
      EXPECT_EQ(info->connUsed()->isValid(), c.valid);
      // With an answer the port is the reported 4711. Without one the record has the port of a
      // default-constructed connection, so the report's own values are not used in place of an
      // answer.
      EXPECT_EQ(info->connUsed()->udpPort(), c.valid ? 4711 : DtRtiConnectionInfo().udpPort());
    }
  });
}

}  // namespace
