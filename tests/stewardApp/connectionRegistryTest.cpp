// The steward's one registry of RTI connections, through the real connection information manager: conflicts and
// their texts, choices, removal announced around the cache write, the local components' connections, and the
// heartbeat timing and the late interface of the predefined connections on a clock the test sets.

#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

#include <QObject>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assistantSignalRouter.h"
#include "captureNotify.h"
#include "connInfoMgr.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using QorTest::TempDir;
using Data = DtRtiAssociatedConnectionData;

// The manager on a clock of the test's, with what it reports recorded.
struct Fixture {
  // The manager is made in the body, once dir, now and router exist, because it is handed all
  // three: the directory path, the router and a clock that reads now through this. The clock and
  // both recorders capture this, so a Fixture has to stay where it was built; the tests keep it as
  // a local variable and do not copy or move it.
  Fixture() {
    manager = std::make_unique<DtAssistantConnectionInfoMgr>(nullptr, nullptr, router,
                                                             QORRti::DtFilename(dir.path().c_str()), "steward.log",
                                                             [this] { return now; });
    // The recorders are attached before the router connects its signals, so they miss nothing that
    // is sent from that point on. Each heartbeat is recorded as the clock time at which it was
    // sent, which lets a test check both how many there were and when.
    QObject::connect(manager.get(), &DtAssistantConnectionInfoMgr::heartbeat, [this] { beats.push_back(now); });
    QObject::connect(manager.get(), &DtAssistantConnectionInfoMgr::connectionsAddedOrUpdated,
                     [this](DtRtiConnectionAndConfiguration const& c) { updates.push_back(c); });
    router.connectSignals();
  }
  // Reads the file anew at each call, so a signal handler can call it to see what is on disk at
  // that very moment.
  std::string cacheText() const { return QorTest::readFile(dir.file("connections.xml")); }
  // Looks a connection up by the connection alone: the pair goes in with blank data and
  // getConnectionInfo fills in what the registry holds. The check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value, so after a failed lookup the test runs on
  // with whatever the pair then holds.
  DtRtiConnectionInfoDataPair stored(DtRtiConnectionInfo const& conn) const {
    DtRtiConnectionInfoDataPair pair(conn, Data());
    EXPECT_TRUE(manager->getConnectionInfo(pair));
    return pair;
  }

  // Declared ahead of the manager, so the directory is there before the manager is built and
  // outlives it; a test can still read the cache file after it has reset the manager.
  TempDir dir{"conn-registry"};
  // Time stands still unless a test changes this value, and the manager acts on a change only when
  // the test then calls tick() or another of its methods.
  double now = 1000.0;
  DtAssistantSignalRouter router;
  std::unique_ptr<DtAssistantConnectionInfoMgr> manager;
  std::vector<double> beats;
  // One entry for each signal, not for each connection: updates.size() counts the announcements,
  // and updates[0].size() the connections inside the first one.
  std::vector<DtRtiConnectionAndConfiguration> updates;
};

DtRtiConnectionInfo dorazadConn(int tcpPort, int forwarderPort, char const* group = "229.7.7.40") {
  return DtRtiConnectionInfo(DtHostNameAddress(DtGetLocalHostName(), QORRti::DtInetAddr("127.0.0.1"), true),
                             QORRti::DtInetAddr(), tcpPort, QORRti::DtInetAddr(group), 4400,
                             QORRti::DtInetAddr("127.0.0.1"), true, forwarderPort);
}

// Describes a local component as the manager's processLocal... methods take it. The connection is
// copied into a shared object of the component's own, so the caller's copy may change or go away
// afterwards.
DtAssistantComponentInfo component(DtAssistantComponentType type, int id, DtRtiConnectionInfo const& conn) {
  DtAssistantComponentInfo info;
  info.setCompType(type);
  info.setCompId(id);
  info.setConnUsed(std::make_shared<DtRtiConnectionInfo>(conn));
  info.setConfigUsed(std::make_shared<DtRtiConnectionConfigurationInfo>(true));
  return info;
}

// A connection as the query widgets hand the user's own ones over: saved.
DtRtiConnectionAndConfiguration userConnection(DtRtiConnectionInfo const& conn, char const* name, bool saved = true) {
  // The name and the saved mark belong to the associated data, not to the connection, so the same
  // helper serves for adding and for deleting.
  DtRtiConnectionAndConfiguration set;
  Data data;
  data.setIsSaved(saved);
  data.setName(name);
  data.setOwnerHost(DtGetLocalHostName());
  set.addConnection({conn, data});
  return set;
}

// The running connection holds TCP port 4410, forwarder port 5410 and group 229.7.7.40. Each case
// shares exactly one of these with it and differs in the other two, so each of the three conflict
// rules is met alone. The first, for example, has 4410 too but 5499 and 229.7.7.41.
TEST(ConnectionRegistry, AConnectionClashingWithAnActiveOneIsMarkedWithTheReasonAndFreedAgain) {
  Fixture f;
  DtRtiConnectionInfo const running = dorazadConn(4410, 5410);
  DtAssistantComponentInfo const forwarder = component(AssistantForwarderComponent, 7, running);
  // The report of a connected component is enough to put its connection into the registry; no user
  // has added it. A forwarder without a dorazad makes it active, and an active connection is what
  // others can clash with.
  f.manager->processLocalRtiComponentConnected(&forwarder);
  EXPECT_EQ(f.stored(running).second.connectionState(), Data::DtConnectionActive);
  struct Case {
    DtRtiConnectionInfo conn;
    char const* because;
  };
  std::vector<Case> const cases = {
      {dorazadConn(4410, 5499, "229.7.7.41"),
       "the dorazad or Hubrelay is\nconfigured to run on the same host with the same TCP port."},
      {dorazadConn(4499, 5410, "229.7.7.42"),
       "the dorazad or Hubrelay is\nconfigured to run on the same host with the same forwarder port."},
      {dorazadConn(4498, 5498, "229.7.7.40"),
       "it is configured to use the same\nbest effort address and UDP port on the same UDP interface."},
  };
  // The conflict text quotes the other connection by its display name, so the expected text is
  // built from the stored pair with the same function instead of being spelled out.
  std::string const other = DtAssistantConnNameForDisplay(f.stored(running), false, false).c_str();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.because);
    QORRti::DtString reason;
    // Asked before the connection is added: the check also answers for a connection the registry
    // does not hold yet.
    EXPECT_TRUE(f.manager->isConnConflicting(c.conn, reason));
    // A clash does not stop the connection from being added. It is kept, still marked as saved,
    // with the conflicting state and the reason beside it.
    f.manager->addUserDefinedConnections(userConnection(c.conn, "mine"));
    DtRtiConnectionInfoDataPair const mine = f.stored(c.conn);
    EXPECT_EQ(mine.second.connectionState(), Data::DtConnectionConflicting);
    // The whole text is compared, including the line break that falls inside each reason.
    EXPECT_EQ(std::string(mine.second.conflictReason().c_str()),
              "Conflicts with the connection \"" + other + "\" because " + c.because);
    EXPECT_TRUE(mine.second.isSaved());
    // Takes the case's connection out again, so the next case can only clash with the running one.
    f.manager->removeUserDeletedConnections(userConnection(c.conn, "mine"));
  }
  // The first case again, added after the loop and left in place: it waits for TCP port 4410,
  // which the running connection still holds.
  DtRtiConnectionInfo const waiting = cases[0].conn;
  f.manager->addUserDefinedConnections(userConnection(waiting, "waiting"));
  // Deleting an active connection through the user's list leaves it in place.
  f.manager->removeUserDeletedConnections(userConnection(running, ""));
  EXPECT_EQ(f.stored(running).second.connectionState(), Data::DtConnectionActive);

  // The forwarder goes: the saved connection becomes unknown, and the waiting one is free, reported once.
  f.updates.clear();
  f.manager->processLocalRtiComponentNotConnected(&forwarder);
  EXPECT_EQ(f.stored(running).second.connectionState(), Data::DtConnectionUndetermined);
  // -1 stands for no forwarder; while it was connected the component id was 7.
  EXPECT_EQ(f.stored(running).second.forwarderCompId(), -1);
  DtRtiConnectionInfoDataPair const freed = f.stored(waiting);
  EXPECT_EQ(freed.second.connectionState(), Data::DtConnectionUndetermined);
  EXPECT_TRUE(freed.second.conflictReason().isEmpty());
  // Stopping one forwarder changes two connections but must give one signal. The lookup below goes
  // by connection only and shows that the freed one is part of it.
  ASSERT_EQ(f.updates.size(), 1u);
  DtRtiConnectionInfoDataPair reported(waiting, Data());
  EXPECT_TRUE(f.updates[0].findConnection(reported));

  // A new connection is stored with the marks it comes with: one handed over unsaved stays out of the file.
  DtRtiConnectionInfo const unsaved = dorazadConn(4497, 5497, "229.7.7.45");
  f.manager->addUserDefinedConnections(userConnection(unsaved, "unsaved", false));
  EXPECT_FALSE(f.stored(unsaved).second.isSaved());
  EXPECT_EQ(f.cacheText().find("givenName=\"unsaved\""), std::string::npos);
}

// Both handlers read the cache file while they run. The connections are direct, as everything is
// on one thread, so what a handler sees is the state of the file at the point where the manager
// sends the signal.
TEST(ConnectionRegistry, RemovalIsAnnouncedBeforeAndAfterTheCacheIsWritten) {
  Fixture f;
  DtRtiConnectionInfo const conn = dorazadConn(4420, 5420);
  f.manager->addUserDefinedConnections(userConnection(conn, "to be deleted"));
  std::vector<std::string> seen;
  QObject::connect(f.manager.get(), &DtAssistantConnectionInfoMgr::connectionsAboutToBeRemoved,
                   [&](DtRtiConnectionAndConfiguration const& c) {
                     // Order, number of connections and state of the file go into one string, so
                     // the single comparison below checks all three together.
                     seen.push_back("before " + std::to_string(c.size()) + " " +
                                    (f.cacheText().find("to be deleted") != std::string::npos ? "in file" : "gone"));
                   });
  QObject::connect(f.manager.get(), &DtAssistantConnectionInfoMgr::connectionsRemoved,
                   [&](DtRtiConnectionAndConfiguration const& c) {
                     seen.push_back("after " + std::to_string(c.size()) + " " +
                                    (f.cacheText().find("to be deleted") != std::string::npos ? "in file" : "gone"));
                   });
  // Makes sure the name was in the file to begin with; otherwise "gone" in the second handler
  // would prove nothing.
  EXPECT_NE(f.cacheText().find("givenName=\"to be deleted\""), std::string::npos);
  f.manager->removeUserDeletedConnections(userConnection(conn, "to be deleted"));
  EXPECT_EQ(seen, (std::vector<std::string>{"before 1 in file", "after 1 gone"}));
  // With the connection removed the lookup returns false, so getConnectionInfo is called directly
  // here and not through stored(), which expects success.
  DtRtiConnectionInfoDataPair gone(conn, Data());
  EXPECT_FALSE(f.manager->getConnectionInfo(gone));
}

TEST(ConnectionRegistry, ChoicesMoveTheSingleMarkAndEndTheDefaultPeriod) {
  Fixture f;
  // The directory holds no cache file at this point, so the choice in force is a default and
  // nobody's own.
  EXPECT_TRUE(f.manager->isStillDefaultChosen());
  // The two differ in both ports and in the group, so neither is marked as conflicting and only
  // the choice is tested.
  DtRtiConnectionInfo const first = dorazadConn(4430, 5430, "229.7.7.43");
  DtRtiConnectionInfo const second = dorazadConn(4431, 5431, "229.7.7.44");
  f.manager->addUserDefinedConnections(userConnection(first, "first"));
  f.manager->addUserDefinedConnections(userConnection(second, "second"));
  f.manager->processNewChosenConnection(first);
  EXPECT_FALSE(f.manager->isStillDefaultChosen());
  // Forgets the announcements of adding and of the first choice, so the emptiness checked below
  // concerns the repeated choice alone.
  f.updates.clear();
  f.manager->processNewChosenConnection(first);
  EXPECT_TRUE(f.updates.empty()) << "choosing the chosen connection again does nothing";
  f.manager->processNewChosenConnection(second);
  EXPECT_FALSE(f.stored(first).second.isChosen());
  EXPECT_TRUE(f.stored(second).second.isChosen());
  ASSERT_EQ(f.updates.size(), 1u);
  // One signal carries both changes: the connection that lost the mark and the one that got it. A
  // receiver handed only the new one would go on showing two chosen connections.
  EXPECT_EQ(f.updates[0].size(), 2);
  DtRtiConnectionConfigurationInfo config(true);
  // The name sets this configuration apart from the predefined ones, so finding it chosen cannot
  // be the work of a default.
  config.setRidConfigurationName("Lab");
  f.manager->processNewChosenConfiguration(config);
  std::pair<DtRtiConnectionConfigurationInfo, DtRtiAssociatedConfigurationData> chosen;
  ASSERT_TRUE(f.manager->getChosenConfiguration(chosen));
  EXPECT_EQ(chosen.first.ridConfigurationName(), "Lab");
  // All of it is in the file: a manager built on it starts with the same choice.
  f.manager.reset();
  // Only the directory of this second fixture is wanted. Its own manager was built while that
  // directory was still empty, so the file is put there afterwards and another manager is built to
  // read it.
  Fixture g;
  TempDir::writeFile(g.dir.file("connections.xml"), f.cacheText());
  DtAssistantSignalRouter router;
  // Built without a clock, which shows that the last argument may be left out; nothing below
  // depends on time.
  DtAssistantConnectionInfoMgr again(nullptr, nullptr, router, QORRti::DtFilename(g.dir.path().c_str()), "log");
  DtRtiConnectionInfoDataPair pair;
  ASSERT_TRUE(again.getChosenConnection(pair));
  EXPECT_EQ(pair.second.name(false), "second");
  // A choice read from the file ends the default period just as one made in the running program
  // does.
  EXPECT_FALSE(again.isStillDefaultChosen());
  EXPECT_EQ(again.connectionName(second), "second");
}

TEST(ConnectionRegistry, LocalComponentsVerifyAndLeaveTheirConnections) {
  Fixture f;
  // A lightweight connection has no dorazad host and no TCP port, just group, UDP port and
  // interface.
  DtRtiConnectionInfo const light(QORRti::DtInetAddr(), QORRti::DtInetAddr("229.7.7.50"), 4450,
                                  QORRti::DtInetAddr("127.0.0.1"));
  // Two components with ids 3 and 4 share one connection, so the set of local federates can be
  // watched as it grows and shrinks.
  DtAssistantComponentInfo const lrc = component(AssistantLrcComponent, 3, light);
  DtAssistantComponentInfo const other = component(AssistantLrcComponent, 4, light);
  f.manager->tick();
  // Drops what was sent before the component connected, so that the count after the next tick
  // starts from nothing.
  f.beats.clear();
  f.now += 1;
  f.manager->processLocalRtiComponentConnected(&lrc);
  DtRtiConnectionInfoDataPair p = f.stored(light);
  // An LRC's connection is verified at once, while a forwarder's is only active until its dorazad
  // is reported, as shown further down.
  EXPECT_EQ(p.second.connectionState(), Data::DtConnectionVerified);
  EXPECT_TRUE(p.second.isSaved());
  // The connection came from a component and not from a user, yet it is stored as saved and as
  // owned by this host.
  EXPECT_EQ(p.second.ownerHost(), DtGetLocalHostName());
  EXPECT_EQ(p.second.localFederates(), std::set<int>{3});
  std::pair<DtRtiConnectionConfigurationInfo, DtRtiAssociatedConfigurationData> config;
  // The configuration the component was using has been mapped to the connection along with it.
  EXPECT_TRUE(f.manager->getConfigurationForConn(light, config));
  // Both heartbeats go out at the next tick.
  f.now += 0.001;
  f.manager->tick();
  EXPECT_EQ(f.beats.size(), 1u);
  f.manager->processLocalRtiComponentConnected(&other);
  EXPECT_EQ(f.stored(light).second.localFederates(), (std::set<int>{3, 4}));
  f.manager->processLocalRtiComponentNotConnected(&lrc);
  // Only id 3 is taken out. The connection stays because id 4 still uses it.
  EXPECT_EQ(f.stored(light).second.localFederates(), std::set<int>{4});

  // A local forwarder's connection: verified while it has its dorazad, forwarder-verified without.
  DtRtiConnectionInfo const relayed = dorazadConn(4451, 5451, "229.7.7.51");
  DtAssistantComponentInfo const forwarder = component(AssistantForwarderComponent, 9, relayed);
  f.manager->processLocalRtiComponentConnected(&forwarder);
  // Gives the id of the forwarder component on this host, here the 9 set above.
  EXPECT_EQ(f.manager->localHubrelayCompId(relayed), 9);
  f.manager->processLocalForwarderHasDorazad(&forwarder);
  EXPECT_EQ(f.stored(relayed).second.connectionState(), Data::DtConnectionVerified);
  f.manager->processLocalForwarderHasNoDorazad(&forwarder);
  EXPECT_EQ(f.stored(relayed).second.connectionState(), Data::DtConnectionActive);
  // At shutdown this host's forwarders are withdrawn and announced at once.
  f.beats.clear();
  f.manager->removeAllLocalDorazadsForwarders();
  // No tick and no step of the clock lies between the call and this check, so the heartbeat was
  // sent inside the call.
  EXPECT_EQ(f.beats.size(), 1u);
  EXPECT_EQ(f.stored(relayed).second.connectionState(), Data::DtConnectionUndetermined);
  EXPECT_EQ(f.manager->localHubrelayCompId(relayed), -1);
}

// A forwarder's report of its dorazad announces its configuration mapped to its connection, whether or not the
// registry holds that connection yet.
TEST(ConnectionRegistry, AForwardersDorazadAnnouncesItsConfigurationForAKnownOrUnknownConnection) {
  struct Case {
    char const* what;
    bool connectedFirst;
    // How many connections the announcement must carry; the configuration has to be in it in both
    // cases.
    int connections;
  };
  std::vector<Case> const cases = {
      {"a connection the registry holds: it and its configuration", true, 1},
      {"a connection the registry does not hold: the configuration alone", false, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case: with a shared one the connection stored by the first case would
    // still be known in the second.
    Fixture f;
    DtRtiConnectionInfo const relayed = dorazadConn(4452, 5452, "229.7.7.52");
    DtAssistantComponentInfo const forwarder = component(AssistantForwarderComponent, 9, relayed);
    if (c.connectedFirst) f.manager->processLocalRtiComponentConnected(&forwarder);
    // Connecting may announce something too, so the list is emptied just before the report under
    // test.
    f.updates.clear();
    f.manager->processLocalForwarderHasDorazad(&forwarder);
    ASSERT_EQ(f.updates.size(), 1u);
    DtRtiConnectionAndConfiguration const& announced = f.updates.front();
    EXPECT_EQ(announced.size(), c.connections);
    ASSERT_EQ(announced.configs().size(), 1u);
    // Compares the configurations themselves, not the pointers; the announcement has a copy of its
    // own.
    EXPECT_EQ(announced.configs().begin()->first, *forwarder.configUsed());
    EXPECT_TRUE(announced.configs().begin()->second.isSaved);
    DtRtiConfigurationPair mapped;
    // The mapping is found by the connection even where the announcement holds no connections at
    // all, so it is kept apart from the list of connections.
    EXPECT_TRUE(announced.findConfigMapping(relayed, mapped));
    EXPECT_EQ(mapped.first, *forwarder.configUsed());
  }
}

// The steps of half a second are exact in a double, so the clock gathers no rounding error and the
// beats can be compared with fixed times.
TEST(ConnectionRegistry, HeartbeatsFollowTheDerivedIntervalsOnTheTestClock) {
  Fixture f;
  f.manager->setAssistantUpdateInterval(10);
  f.manager->setLightweightMemory(120);
  // With an interval of 10 the memory period comes out as 20, and the requested heartbeat interval
  // as the 10 that was set.
  EXPECT_EQ(f.manager->assistantMemoryPeriod(), 20u);
  EXPECT_EQ(f.manager->requestedAssistantHeartbeatInterval(), 10u);
  EXPECT_NE(f.cacheText().find("<connections version=\"4.6.1\""), std::string::npos) << "the setting writes the cache";
  // With no remote assistant: the first heartbeat at once, the second 600 s later, the next only after 4999999 s.
  for (double t = 1000.0; t <= 1000.0 + 3 * 600; t += 0.5) {
    f.now = t;
    f.manager->tick();
  }
  ASSERT_EQ(f.beats.size(), 2u);
  // The tick at 1000.0, the moment the fixture was made, sends nothing; the next one half a second
  // later does. A heartbeat goes out only when the clock is past its due time, not when it just
  // reaches it.
  EXPECT_DOUBLE_EQ(f.beats[0], 1000.5);
  // The first beat at 1000.5 plus 600 makes 1600.5. The tick at exactly that time is not yet past
  // it, so the beat falls on the following one at 1601.0. The loop runs on to 2800.0 without a
  // third.
  EXPECT_DOUBLE_EQ(f.beats[1], 1601.0);
  EXPECT_EQ(f.manager->assistantHeartbeatInterval(), 4999999u);
  EXPECT_EQ(f.manager->lightweightHeartbeatInterval(), 4999999u);
  // One second beyond 1601.0 + 4999999, again because reaching the due time is not enough.
  f.now = 1601.0 + 4999999.0 + 1;
  f.manager->tick();
  EXPECT_EQ(f.beats.size(), 3u);
}

// The clock steps decide both halves. First the interface is reported, the clock moves 5 s, the
// link is deleted and the clock moves 6 s more: 11 s have passed, but nothing is left to apply.
// Then a new one is reported and stays: at 9.5 s nothing is announced, at 10.5 s the move happens.
TEST(ConnectionRegistry, APredefinedConnectionMovesToALateInterfaceOnlyOnceItHasSettled) {
  // The test makes and deletes network links, so it runs in a network namespace of its own and
  // leaves the host's interfaces alone.
  QOR_RUN_IN_PRIVATE_NETNS({
    DtRtiConnectionInfo::setLocalIpAddresses(true);
    Fixture f;
    if (!f.manager->isWaitingForInterface()) {
      GTEST_SKIP() << "this process settled its default interface before the namespace was made; run the test alone";
    }
    DtRtiConnectionAndConfiguration::ConnectionMap const before = f.manager->connectionsAndConfigurations().connections();
    // An interface that comes and goes again within the settling time is never applied.
    ASSERT_EQ(QorTest::detail::addVethPair(), "");
    DtRtiConnectionInfo::setLocalIpAddresses(true);
    f.manager->processInterfaceFound();
    f.now += 5;
    f.manager->tick();
    ASSERT_EQ(QorTest::detail::runProgram({"ip", "link", "del", "qortest0"}), "");
    DtRtiConnectionInfo::setLocalIpAddresses(true);
    f.now += 6;
    f.manager->tick();
    EXPECT_TRUE(f.manager->isWaitingForInterface());
    EXPECT_EQ(f.manager->connectionsAndConfigurations().connections().size(), before.size());
    for (auto const& [conn, data] : f.manager->connectionsAndConfigurations().connections()) {
      // The connection is the key of the map and its addresses are part of it, so a connection
      // that had moved would not be found among the earlier keys even though the number is
      // unchanged.
      EXPECT_EQ(before.count(conn), 1u) << conn.defaultName();
    }
    // One that stays is applied once ten seconds have passed: the lightweight and the dorazad predefined
    // connections made on the default interface move to it, the loopback ones keep their addresses.
    ASSERT_EQ(QorTest::detail::addVethPair(), "");
    DtRtiConnectionInfo::setLocalIpAddresses(true);
    f.manager->processInterfaceFound();
    f.updates.clear();
    f.now += 9.5;
    f.manager->tick();
    EXPECT_TRUE(f.updates.empty());
    f.now += 1;
    f.manager->tick();
    EXPECT_FALSE(f.manager->isWaitingForInterface());
    ASSERT_EQ(f.updates.size(), 1u);
    EXPECT_EQ(f.updates[0].size(), 2);
    int moved = 0;
    for (auto const& [conn, data] : f.manager->connectionsAndConfigurations().connections()) {
      if (!data.isPredefined()) continue;
      QORRti::DtString const iface = conn.udpInterfaceAddr().toDtString(false);
      // The new link brings two addresses and either may be picked, so both are accepted. The
      // comparison adds 1 for each predefined connection that moved.
      moved += iface == "10.254.0.1" || iface == "10.254.1.1";
    }
    EXPECT_EQ(moved, 2);
    std::map<std::string, DtRtiConnectionInfo> byName;
    for (auto const& [conn, data] : f.manager->connectionsAndConfigurations().connections()) {
      // Collected by name, because the addresses of the connections are just what has changed.
      if (data.isPredefined()) byName[data.name(false).c_str()] = conn;
    }
    std::string const host = DtGetLocalHostName().c_str();
    struct Case {
      std::string name;
      bool onNewInterface;
    };
    for (Case const& c : std::vector<Case>{{host + "'s predefined dorazad connection", true},
                                           {"Predefined lightweight connection", true},
                                           {host + "'s predefined dorazad loopback connection", false},
                                           {"Predefined lightweight loopback connection", false}}) {
      SCOPED_TRACE(c.name);
      // Stops here if the name is missing, so that the at() below cannot throw.
      ASSERT_EQ(byName.count(c.name), 1u);
      QORRti::DtString const iface = byName.at(c.name).udpInterfaceAddr().toDtString(false);
      if (c.onNewInterface) {
        EXPECT_TRUE(iface == "10.254.0.1" || iface == "10.254.1.1") << iface;
      } else {
        EXPECT_EQ(iface, "127.0.0.1");
      }
    }
    DtRtiConnectionInfo const& dorazad = byName.at(host + "'s predefined dorazad connection");
    EXPECT_EQ(dorazad.tcpAddress().toDtString(false), dorazad.udpInterfaceAddr().toDtString(false));
  });
}

}  // namespace

// A stored link to a foreign assistant answers for its remote address on the local interface its handshake came in
// on, or on every interface when that is not known; the address the other side is to answer on plays no part.
TEST(ConnectionRegistry, AStoredAssistantLinkIsFoundByItsRemoteAddressAndItsLocalInterface) {
  // Both links share the port and the advanced address and differ in public address and id. Only
  // onOne has a local interface, so the two ways of matching can be told apart.
  Fixture f;
  DtAssistantConnectionStruct onOne;
  onOne.publicAddress = QORRti::DtInetAddr("10.9.0.1");
  onOne.port = 4100;
  onOne.connectionId = QORRti::DtU128(0, 0x71);
  onOne.localInterface = QORRti::DtInetAddr("10.1.0.5");
  // Set to an address that is not the local interface; the second case below asks with it and must
  // not find the link.
  onOne.advancedPublicAddressToUse = QORRti::DtInetAddr("10.2.0.5");
  // localInterface is left at its default, which means not known, so this link must be found from
  // whichever local device is asked about.
  DtAssistantConnectionStruct anywhere;
  anywhere.publicAddress = QORRti::DtInetAddr("10.9.0.2");
  anywhere.port = 4100;
  anywhere.connectionId = QORRti::DtU128(0, 0x72);
  anywhere.advancedPublicAddressToUse = QORRti::DtInetAddr("10.2.0.5");
  f.manager->addAssistantConnection(onOne);
  f.manager->addAssistantConnection(anywhere);
  struct Case {
    char const* localDevice;
    char const* remote;
    bool found;
  };
  for (Case const& c : {Case{"10.1.0.5", "10.9.0.1", true}, Case{"10.2.0.5", "10.9.0.1", false},
                        Case{"10.3.0.5", "10.9.0.1", false}, Case{"10.3.0.5", "10.9.0.2", true},
                        Case{"10.1.0.5", "10.9.0.3", false}}) {
    EXPECT_EQ(f.manager->isRemoteAddressAssistantConnection(QORRti::DtInetAddr(c.localDevice),
                                                            QORRti::DtInetAddr(c.remote)),
              c.found)
        << c.localDevice << " -> " << c.remote;
  }
}
