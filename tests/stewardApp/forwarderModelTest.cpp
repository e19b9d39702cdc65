// The forwarder model through the real connection information manager: records made and dropped as connections
// are reported, peer forwarders mapped to their connections, and the list-forwarders request on a host without
// forwarders.

#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <vector>

#include "assistantSignalRouter.h"
#include "componentMgr.h"
#include "connInfoMgr.h"
#include "connectionFixture.h"
#include "networkCompInfoMgr.h"
#include "tempDir.h"

namespace {

using QorTest::addr;
using Data = DtRtiAssociatedConnectionData;

// The managers, wired as the tests need them, with the three forwarder signals written to one list
// so that a test can compare their order as well as their number. The slots capture this, so a
// Model has to stay where it was built; the tests keep it as a local variable.
struct Model {
  Model() {
    components = std::make_shared<DtAssistantComponentMgr>(nullptr, nullptr, router);
    connections = std::make_shared<DtAssistantConnectionInfoMgr>(nullptr, nullptr, router,
                                                                 QORRti::DtFilename(dir.path().c_str()), "steward.log");
    forwarders = std::make_unique<DtAssistantForwarderCompInfoMgr>(nullptr, nullptr, router, components, connections);
    // Connected without a receiver object, the lambda runs directly in the emitting thread, so
    // events is already filled when the call that caused the signal returns. No event loop has to
    // run.
    QObject::connect(forwarders.get(), &DtAssistantForwarderCompInfoMgr::forwarderAdded,
                     [this](DtRtiConnectionInfo const&) { events.push_back("added"); });
    QObject::connect(forwarders.get(), &DtAssistantForwarderCompInfoMgr::forwarderConnUpdated,
                     [this](DtRtiConnectionInfo const&) { events.push_back("conn"); });
    QObject::connect(forwarders.get(), &DtAssistantForwarderCompInfoMgr::forwarderRemoved,
                     [this](DtRtiConnectionInfo const&) { events.push_back("removed"); });
  }

  // Declared first because the constructor takes the log directory of the connection manager from
  // it. It is also destroyed last, after the managers that were given the path.
  QorTest::TempDir dir{"forwarder-model"};
  DtAssistantSignalRouter router;
  std::shared_ptr<DtAssistantComponentMgr> components;
  std::shared_ptr<DtAssistantConnectionInfoMgr> connections;
  std::unique_ptr<DtAssistantForwarderCompInfoMgr> forwarders;
  std::vector<std::string> events;
};

// A connection that goes through a forwarder. The tcp address is used twice, as the host's address
// and as the forwarder's; pub is the separate public address, and stays the any-address when it is
// left out.
DtRtiConnectionInfo relayed(char const* tcp, int forwarderPort, char const* pub = nullptr) {
  DtRtiConnectionInfo c(DtHostNameAddress(QORRti::DtString("h"), addr(tcp), true),
                        pub ? addr(pub) : QorTest::anyAddr(), 4400, addr("229.7.7.60"), 4400, addr(tcp), true,
                        forwarderPort);
  return c;
}

// Wraps one connection in the set that the update and removal calls take. The flag local decides
// only which assistant the data names as the forwarder's, this one or the one called "far"; the
// connection's own addresses play no part here.
DtRtiConnectionAndConfiguration report(DtRtiConnectionInfo const& conn, Data::DtConnectionState state, bool local) {
  Data data;
  data.setConnectionState(state);
  if (local) data.setForwardersAssistant(QorTest::thisAssistant());
  else data.setForwardersAssistant(QorTest::remoteAssistant("far", "10.9.9.9"));
  DtRtiConnectionAndConfiguration set;
  set.addConnection({conn, data});
  return set;
}

TEST(ForwarderModel, RecordsFollowTheConnectionReports) {
  Model m;
  DtRtiConnectionInfo const local = relayed("127.0.0.1", 5001), remote = relayed("10.9.9.9", 5002);
  // Built without a forwarder port, so it must leave no record and no event, although it is
  // reported as verified and with this assistant just like the local one.
  DtRtiConnectionInfo const light(QorTest::anyAddr(), addr("229.7.7.61"), 4401, addr("127.0.0.1"));
  m.forwarders->processConnectionsUpdate(report(local, Data::DtConnectionVerified, true));
  m.forwarders->processConnectionsUpdate(report(remote, Data::DtConnectionActive, false));
  m.forwarders->processConnectionsUpdate(report(light, Data::DtConnectionVerified, true));
  EXPECT_TRUE(m.forwarders->isLocalForwarder(local));
  EXPECT_TRUE(m.forwarders->isRemoteForwarder(remote));
  EXPECT_EQ(m.forwarders->forwarderInfo(light), nullptr);
  EXPECT_TRUE(m.forwarders->forwarderInfo(local)->keepLastStateMsg());
  EXPECT_FALSE(m.forwarders->forwarderInfo(remote)->keepLastStateMsg());
  // A connection without a forwarder has no peers either: the count returned is 0.
  std::set<DtRtiConnectionInfo> peers;
  EXPECT_EQ(m.forwarders->getPeerForwarders(light, peers), 0);

  // A second report of a known connection updates its record, giving "conn" and not another
  // "added".
  m.forwarders->processConnectionsUpdate(report(local, Data::DtConnectionVerified, true));
  // The state alone can end a record: an update to undetermined drops the remote forwarder without
  // a removal call.
  m.forwarders->processConnectionsUpdate(report(remote, Data::DtConnectionUndetermined, false));
  EXPECT_EQ(m.forwarders->forwarderInfo(remote), nullptr);
  // Here the state is still verified, so it is the removal call itself that drops the record.
  m.forwarders->processConnectionsRemoval(report(local, Data::DtConnectionVerified, true));
  EXPECT_EQ(m.forwarders->forwarderInfo(local), nullptr);
  // In order: local added, remote added, local reported again, remote undetermined, local removed.
  // The light connection shows up nowhere.
  EXPECT_EQ(m.events, (std::vector<std::string>{"added", "added", "conn", "removed", "removed"}));
}

TEST(ForwarderModel, PeerForwardersMapToTheirConnections) {
  Model m;
  // Not a loopback address, yet the rows below expect it to be local, since the report names this
  // assistant.
  DtRtiConnectionInfo const local = relayed("10.1.1.5", 5001);
  DtRtiConnectionInfo const remote = relayed("192.168.7.7", 5002, "203.0.113.7");
  m.forwarders->processConnectionsUpdate(report(local, Data::DtConnectionVerified, true));
  m.forwarders->processConnectionsUpdate(report(remote, Data::DtConnectionVerified, false));

  // One peer as it describes itself, and the connection it should be mapped to. The flag local is
  // compared for rows without a match too, where it has to be false.
  struct Case {
    char const* what;
    char const* address;
    char const* privateAddress;
    int port;
    DtRtiConnectionInfo expected;
    bool local;
  };
  std::vector<Case> const cases = {
      {"local by its address", "10.1.1.5", "0.0.0.0", 5001, local, true},
      {"local by its private address", "198.51.100.1", "10.1.1.5", 5001, local, true},
      {"remote by its address", "192.168.7.7", "0.0.0.0", 5002, remote, false},
      {"remote behind a public address", "203.0.113.7", "192.168.7.7", 5002, remote, false},
      {"remote public address without the private one", "203.0.113.7", "10.0.0.1", 5002,
       DtRtiConnectionInfo::invalidConn(), false},
      {"another port", "10.1.1.5", "0.0.0.0", 5009, DtRtiConnectionInfo::invalidConn(), false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    DtAssistantNetworkCompInfo peer;
    peer.setAddress(addr(c.address));
    peer.setPrivateAddress(addr(c.privateAddress));
    peer.setPort(c.port);
    auto const found = m.forwarders->forwarderConnectionInfo(peer);
    EXPECT_EQ(found.first.isValid(), c.expected.isValid());
    // For a row without a match only the invalidity counts, not which invalid connection came
    // back.
    if (c.expected.isValid()) {
      EXPECT_EQ(found.first, c.expected);
    }
    EXPECT_EQ(found.second, c.local);
  }
}

TEST(ForwarderModel, AListWithoutForwardersIsAnsweredAtTheNextTick) {
  Model m;
  m.forwarders->requestSingleUpdateFromConnectedForwarders(4);
  // Fatal on purpose: with nothing pending, the loop would not run and the last check would pass
  // without having tested anything.
  ASSERT_EQ(m.forwarders->pendingSingleUpdates().size(), 1u);
  // The deadline is the moment of the request: it has passed by the next tick.
  for (int i = 0; i < 100 && !m.forwarders->pendingSingleUpdates().empty(); ++i) m.forwarders->tick();
  EXPECT_TRUE(m.forwarders->pendingSingleUpdates().empty());
}

}  // namespace
