// What other assistants announce, merged by the real connection information manager on a real peer in a network
// namespace of its own: lightweight connections with their configurations, dorazads and forwarders confirmed or
// taken over, their withdrawal by a removal announcement, and the start requests of another host.

#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/assistantLightweightInfoMsg.h>
#include <QOR/assistant/assistantRemovalMsg.h>
#include <QOR/assistant/assistantStartDorazadMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "../assistant/announcedEntries.h"
#include "assistantSignalRouter.h"
#include "connInfoMgr.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using QORRti::DtInetAddr;
using QorTest::TempDir;

// Used for both ports of the peer. A fixed number is enough, because each test runs in its own
// network namespace and cannot meet another process on it.
constexpr int thePort = 6417;

// The manager and its peer, with what the manager reports recorded.
struct Fixture {
  // The peer comes before the manager that takes it, the recorders are attached next, and the
  // router connects its signals last, when the objects it serves exist. The recorders hold this,
  // so a Fixture has to stay where it was built.
  Fixture() {
    peer = std::make_shared<DtStewardPeer>(thePort, thePort, DtInetAddr("229.7.7.11"), DtInetAddr("ff12::7:11"), 1,
                                           false, QORRti::DtU128(0, 17));
    manager = std::make_unique<DtAssistantConnectionInfoMgr>(nullptr, peer, router,
                                                             QORRti::DtFilename(dir.path().c_str()), "steward.log");
    QObject::connect(manager.get(), &DtAssistantConnectionInfoMgr::connectionsAddedOrUpdated,
                     [this](DtRtiConnectionAndConfiguration const& c) { updates.push_back(c); });
    QObject::connect(manager.get(), &DtAssistantConnectionInfoMgr::connectionsRemoved,
                     [this](DtRtiConnectionAndConfiguration const& c) { removals.push_back(c); });
    // Both kinds of start request go into one list, in the order they are raised, and are told
    // apart by the program name. The recorders only note a request, so no program is run by them.
    QObject::connect(
        manager.get(), &DtAssistantConnectionInfoMgr::dorazadStartupRequested,
        [this](DtRtiConnectionInfoDataPair const& c, DtRtiConnectionConfigurationInfo const& config, bool) {
          starts.push_back({"dorazad", c, config});
        });
    QObject::connect(
        manager.get(), &DtAssistantConnectionInfoMgr::hubrelayStartupRequested,
        [this](DtRtiConnectionInfoDataPair const& c, DtRtiConnectionConfigurationInfo const& config, bool) {
          starts.push_back({"hubrelay", c, config});
        });
    router.connectSignals();
  }
  // Gives a message the same sender in each test, so a later announcement or removal concerns the
  // assistant that announced first. The UUID differs from the one the peer is built with, which
  // keeps the sender from looking like this host. A template, because the message types are set
  // through the same setters.
  template <class Msg>
  static void fromFarHost(Msg& msg) {
    msg.setSourceUuid(QORRti::DtU128(0, 0x77));
    msg.setSourceId(4);
    msg.setSourceHost("farhost");
    msg.setSourceAddr(DtInetAddr("10.40.0.2"));
  }
  // A copy of what one start signal carried. Its connection can be used directly to look the same
  // connection up in the registry.
  struct Start {
    std::string program;
    DtRtiConnectionInfoDataPair conn;
    DtRtiConnectionConfigurationInfo config;
  };

  // Members are destroyed in reverse order, so the directory, the router and the peer outlive the
  // manager that was given them. Keep them declared before it.
  TempDir dir{"announced-conns"};
  DtAssistantSignalRouter router;
  std::shared_ptr<DtStewardPeer> peer;
  std::unique_ptr<DtAssistantConnectionInfoMgr> manager;
  std::vector<DtRtiConnectionAndConfiguration> updates;
  std::vector<DtRtiConnectionAndConfiguration> removals;
  std::vector<Start> starts;
};

// Describes one connection run on the far host. A negative component id means that the sender does
// not run that component, and the flag for it is then left out, so ids and flags always agree.
AnnouncedEntry farEntry(char const* name, int dorazadId, int forwarderId, int tcpPort) {
  AnnouncedEntry e;
  e.tcpAddress = DtInetAddr("10.40.0.2");
  e.udpAddress = DtInetAddr("229.7.7.50");
  e.udpInterfaceAddress = DtInetAddr("10.40.0.2");
  e.dorazadCompId = dorazadId;
  e.forwarderCompId = forwarderId;
  // Ports and group of their own, so that the announced connections never conflict with each other.
  e.udpPort = static_cast<unsigned short>(tcpPort - 200);
  // The other two ports derive from this one: 4701 gives UDP port 4501 and forwarder port 5501,
  // and 4702 gives 4502 and 5502.
  e.tcpPort = static_cast<unsigned short>(tcpPort);
  e.forwarderPort = static_cast<unsigned short>(tcpPort + 800);
  // Shows up later as forceFullCompliance in the configuration mapped to the connection, in
  // contrast to the lightweight connections, which have it off.
  e.fullCompliance = true;
  e.flags = (dorazadId >= 0 ? DtAssistantInfoMsg::theDorazadFlag : 0) |
            (forwarderId >= 0 ? DtAssistantInfoMsg::theForwarderFlag : 0);
  e.name = name;
  e.hostName = "farhost";
  e.ownerHost = "farhost";
  return e;
}

// Builds the key under which the manager stores an announced entry, so it must repeat the entry's
// addresses and ports. The associated data stays at its defaults: a name or component id found
// after a lookup therefore comes from the registry and not from here.
DtRtiConnectionInfoDataPair entryConn(AnnouncedEntry const& e) {
  return {DtRtiConnectionInfo(DtHostNameAddress("farhost", e.tcpAddress, true), DtInetAddr(), e.tcpPort, e.udpAddress,
                              e.udpPort, e.udpInterfaceAddress, true, e.forwarderPort),
          DtRtiAssociatedConnectionData()};
}

// Sends the entries as one message straight to the manager's handler, without the network, so the
// effects can be checked as soon as it returns. With removal set, the same entries are withdrawn
// instead of announced.
void announce(Fixture& f, std::vector<AnnouncedEntry> const& entries, bool removal = false) {
  DtAssistantInfoMsg msg;
  Fixture::fromFarHost(msg);
  msg.setAssistantInfoMemoryPeriod(60);
  msg.setRemoval(removal);
  msg.setDorazadsAndForwarders(recordOf(entries));
  f.manager->processInfoMsg(msg);
}

TEST(AnnouncedConnections, LightweightConnectionsGetTheirConfigurationMapped) {
  // The Fixture is built inside the macro's block, so that its peer is created within the private
  // namespace and not outside it.
  QOR_RUN_IN_PRIVATE_NETNS({
    Fixture f;
    DtAssistantLightweightInfoMsg msg;
    Fixture::fromFarHost(msg);
    msg.setLightweightMemoryPeriod(60);
    struct Conn {
      DtInetAddr udpAddress;
      int udpPort;
      QORRti::DtString name;
    };
    std::vector<Conn> const conns = {{DtInetAddr("229.7.7.62"), 4602, "second"},
                                     {DtInetAddr("229.7.7.61"), 4601, "first"}};
    DtRtiConnectionAndConfiguration record;
    for (Conn const& c : conns) {
      DtRtiConnectionInfoDataPair pair(DtRtiConnectionInfo(DtInetAddr(), c.udpAddress, c.udpPort, DtInetAddr()),
                                       DtRtiAssociatedConnectionData());
      pair.second.setName(c.name);
      pair.second.setOwnerHost("farhost");
      record.addConnection(pair);
    }
    msg.setLightweightConns(record);
    f.manager->processLightweightInfoMsg(msg);
    ASSERT_EQ(f.updates.size(), 1u);
    EXPECT_EQ(f.updates[0].size(), 2);
    for (auto const& c : conns) {
      SCOPED_TRACE(c.name.c_str());
      DtRtiConnectionInfo const conn(DtInetAddr(), c.udpAddress, c.udpPort, DtInetAddr());
      DtAssistantConnectionInfoMgr::ConfigPair config;
      // Starts with empty associated data, which getConnectionInfo fills in place. The name
      // compared below is thus the stored one, and a name given to the wrong connection would be
      // seen.
      DtRtiConnectionInfoDataPair stored(conn, DtRtiAssociatedConnectionData());
      ASSERT_TRUE(f.manager->getConnectionInfo(stored));
      EXPECT_EQ(stored.second.name(false), c.name);
      EXPECT_TRUE(stored.second.isStateVerified());
      ASSERT_TRUE(f.manager->getConfigurationForConn(stored.first, config)) << "the registry maps its configuration";
      EXPECT_FALSE(config.first.forceFullCompliance());
      DtAssistantConnectionInfoMgr::ConfigPair reported;
      // Whoever receives the signal is handed only this record, so the mapping has to be in it as
      // well as in the registry.
      ASSERT_TRUE(f.updates[0].findConfigMapping(stored.first, reported)) << "and so does the report";
      EXPECT_FALSE(reported.first.forceFullCompliance());
    }
    // Announced again, verified and named: nothing to report.
    f.manager->processLightweightInfoMsg(msg);
    EXPECT_EQ(f.updates.size(), 1u);
  });
}

TEST(AnnouncedConnections, DorazadsAndForwardersAreTakenOverConfirmedAndWithdrawn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Fixture f;
    AnnouncedEntry const both = farEntry("both", 5, 6, 4701);
    AnnouncedEntry const dorazadOnly = farEntry("dorazad only", 8, -1, 4702);
    announce(f, {both, dorazadOnly});
    ASSERT_EQ(f.updates.size(), 1u);
    EXPECT_EQ(f.updates[0].size(), 2);
    struct Case {
      AnnouncedEntry entry;
      int dorazadId;
      int forwarderId;
    };
    for (Case const& c : std::vector<Case>{{both, 5, 6}, {dorazadOnly, 8, -1}}) {
      SCOPED_TRACE(c.entry.name.c_str());
      DtRtiConnectionInfoDataPair stored = entryConn(c.entry);
      ASSERT_TRUE(f.manager->getConnectionInfo(stored));
      EXPECT_EQ(stored.second.name(false), c.entry.name);
      EXPECT_EQ(stored.second.dorazadCompId(), c.dorazadId);
      EXPECT_EQ(stored.second.forwarderCompId(), c.forwarderId);
      EXPECT_EQ(stored.second.dorazadsAssistant().hostName(), "farhost");
      DtAssistantConnectionInfoMgr::ConfigPair config;
      ASSERT_TRUE(f.manager->getConfigurationForConn(stored.first, config));
      EXPECT_TRUE(config.first.forceFullCompliance());
    }
    // Both confirmed again: only the connection of which the sender runs one component is reported.
    announce(f, {both, dorazadOnly});
    ASSERT_EQ(f.updates.size(), 2u);
    EXPECT_EQ(f.updates[1].size(), 1);
    DtRtiConnectionInfoDataPair only = entryConn(dorazadOnly);
    EXPECT_TRUE(f.updates[1].findConnection(only));
    // A forwarder announced with another state is taken over again.
    AnnouncedEntry reached = both;
    reached.flags |= DtAssistantInfoMsg::theForwarderHasDorazadFlag;
    announce(f, {reached});
    DtRtiConnectionInfoDataPair stored = entryConn(both);
    ASSERT_TRUE(f.manager->getConnectionInfo(stored));
    int const reachedState = stored.second.connectionState();
    EXPECT_NE(reachedState, DtRtiAssociatedConnectionData::DtConnectionUndetermined);
    // The removal flag withdraws what the sender ran; unsaved connections left without components go.
    size_t const removalsBefore = f.removals.size();
    announce(f, {reached, dorazadOnly}, true);
    EXPECT_EQ(f.removals.size(), removalsBefore + 1);
    for (auto const& e : {both, dorazadOnly}) {
      DtRtiConnectionInfoDataPair gone = entryConn(e);
      EXPECT_FALSE(f.manager->getConnectionInfo(gone)) << e.name.c_str();
    }
  });
}

TEST(AnnouncedConnections, StartRequestsAreHonouredOnlyWhenRemoteCommandsAreAccepted) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Fixture f;
    auto request = [](DtAssistantStartDorazadMsg& msg) {
      Fixture::fromFarHost(msg);
      msg.setHostName(DtGetLocalHostName());
      msg.setTcpAddress(DtInetAddr("127.0.0.1"));
      msg.setTcpPort(4801);
      msg.setUdpAddress(DtInetAddr("127.255.255.255"));
      msg.setUdpPort(4802);
      msg.setUdpInterfaceAddress(DtInetAddr("127.0.0.1"));
      msg.setForwarderPort(5801);
      msg.setFullCompliance(true);
      msg.setRidConfigurationName("lab.rid");
      msg.setRidLisp("(setqb RTI_tcpPort 4801)");
      msg.setConnectionName("Lab");
    };
    DtAssistantStartDorazadMsg msg;
    request(msg);
    f.manager->processStartDorazadMsg(msg);
    EXPECT_TRUE(f.starts.empty());
    EXPECT_TRUE(f.updates.empty());
    f.manager->setAcceptRemoteCommands(true);
    f.manager->processStartDorazadMsg(msg);
    ASSERT_EQ(f.starts.size(), 1u);
    EXPECT_EQ(f.starts[0].program, "dorazad");
    EXPECT_EQ(f.starts[0].conn.first.tcpPort(), 4801);
    EXPECT_EQ(f.starts[0].conn.second.name(false), "Lab");
    EXPECT_EQ(f.starts[0].conn.second.ownerHost(), "farhost");
    EXPECT_TRUE(f.starts[0].config.forceFullCompliance());
    EXPECT_EQ(f.starts[0].config.ridConfigurationName(), "lab.rid");
    EXPECT_EQ(f.starts[0].config.ridLisp(), "(setqb RTI_tcpPort 4801)");
    ASSERT_EQ(f.updates.size(), 1u);
    DtRtiConnectionInfoDataPair stored = f.starts[0].conn;
    EXPECT_TRUE(f.manager->getConnectionInfo(stored));
    // The same request again: the program is asked for again, and the registry still holds one such connection.
    f.manager->processStartDorazadMsg(msg);
    EXPECT_EQ(f.starts.size(), 2u);
    int held = 0;
    for (auto const& [conn, data] : f.manager->connectionsAndConfigurations().connections()) {
      // The comparison adds 1 for a match and 0 otherwise. A duplicate entry for port 4801 would
      // bring the sum to 2.
      held += conn.tcpPort() == 4801;
    }
    EXPECT_EQ(held, 1);
    // A host that is not this one is never started here.
    DtAssistantStartDorazadMsg elsewhere;
    request(elsewhere);
    elsewhere.setHostName("farhost");
    elsewhere.setTcpAddress(DtInetAddr("10.40.0.2"));
    f.manager->processStartDorazadMsg(elsewhere);
    EXPECT_EQ(f.starts.size(), 2u);
  });
}

// An assistant that shuts down: the unsaved connection whose forwarder it ran goes (about to be removed, removed),
// the one of which it ran only the dorazad is reported withdrawn, and the assistant is lost last, as its removal
// message names it (without the interfaces its announcements carried).
TEST(AnnouncedConnections, AnAssistantsRemovalWithdrawsWhatItRanAndLosesItLast) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Fixture f;
    AnnouncedEntry const both = farEntry("both", 5, 6, 4711);
    AnnouncedEntry const dorazadOnly = farEntry("dorazad only", 8, -1, 4712);
    DtAssistantInfoMsg info;
    Fixture::fromFarHost(info);
    info.setAssistantInfoMemoryPeriod(60);
    info.setInterfaces({DtInetAddr("10.40.0.2")});
    info.setDorazadsAndForwarders(recordOf({both, dorazadOnly}));
    f.manager->processInfoMsg(info);
    ASSERT_NE(f.manager->remoteAssistant(QORRti::DtString("farhost")), nullptr);

    std::vector<std::string> events;
    auto names = [](DtRtiConnectionAndConfiguration const& c) {
      std::string text;
      for (auto const& [conn, data] : c.connections()) text += std::string(" ") + data.name(false).c_str();
      return text;
    };
    std::vector<DtAssistantInfo> lost;
    auto* m = f.manager.get();
    QObject::connect(m, &DtAssistantConnectionInfoMgr::connectionsAboutToBeRemoved,
                     [&](DtRtiConnectionAndConfiguration const& c) { events.push_back("about to remove" + names(c)); });
    QObject::connect(m, &DtAssistantConnectionInfoMgr::connectionsRemoved,
                     [&](DtRtiConnectionAndConfiguration const& c) { events.push_back("removed" + names(c)); });
    QObject::connect(m, &DtAssistantConnectionInfoMgr::connectionsAddedOrUpdated,
                     [&](DtRtiConnectionAndConfiguration const& c) { events.push_back("updated" + names(c)); });
    QObject::connect(m, &DtAssistantConnectionInfoMgr::assistantLost, [&](DtAssistantInfo const& a) {
      events.push_back(std::string("lost ") + a.hostName().c_str());
      lost.push_back(a);
    });

    DtAssistantRemovalMsg removal;
    Fixture::fromFarHost(removal);
    m->processRemovalMsg(removal);
    EXPECT_EQ(events, (std::vector<std::string>{"about to remove both", "removed both", "updated dorazad only",
                                                "lost farhost"}));
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_TRUE(lost[0].networkInterfaces().empty());
    EXPECT_EQ(m->remoteAssistant(QORRti::DtString("farhost")), nullptr);
    DtRtiConnectionInfoDataPair kept = entryConn(dorazadOnly);
    ASSERT_TRUE(m->getConnectionInfo(kept));
    EXPECT_EQ(kept.second.dorazadCompId(), -1);

    // A second removal of the same assistant finds no entry and changes nothing.
    events.clear();
    m->processRemovalMsg(removal);
    EXPECT_TRUE(events.empty());
  });
}

}  // namespace
