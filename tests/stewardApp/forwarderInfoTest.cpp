// The forwarder and network component records, refreshed from forwarder state messages.

#include "forwarderInfo.h"

#include <QOR/assistant/federationInfo.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;
using Strings = DtAssistantForwarderStateMsg::Strings;

DtInetAddr addr(char const* text) { return DtInetAddr(text); }

struct Peer {
  char const* id;
  char const* name;
  char const* host;
  char const* pub;
  char const* priv;
  int port;
};

struct Client {
  char const* name;
  char const* fed;
  int handle;
  DtAssistantMsgFederateStatus status;
  char const* address = "10.0.0.9";
  unsigned int connId = 1;
};

// A forwarder state: entry 0 of peers is the forwarder itself; the first numExecs clients are dorazads.
struct State {
  std::vector<Peer> peers{{"1", "self", "selfhost", "10.0.0.1", "192.168.0.1", 6000}};
  unsigned int numExecs = 0;
  std::vector<Client> clients;

  std::unique_ptr<DtAssistantForwarderStateMsg> msg() const {
    Strings ids, names, hosts, cNames, cTypes, cProc, cPids, cArgs, cHosts, cFeds;
    DtAssistantForwarderStateMsg::AddrPairs addrs;
    std::vector<int> ports, handles, queue;
    std::vector<DtInetAddr> cAddrs;
    std::vector<unsigned int> connIds;
    std::vector<DtHlaVersionId> versions;
    std::vector<DtAssistantMsgFederateStatus> status;
    for (auto const& p : peers) {
      ids.push_back(p.id);
      names.push_back(p.name);
      hosts.push_back(p.host);
      addrs.emplace_back(addr(p.pub), addr(p.priv));
      ports.push_back(p.port);
    }
    for (auto const& c : clients) {
      cNames.push_back(c.name);
      cTypes.push_back(DtString("type-") + c.name);
      cProc.push_back(DtString("proc-") + c.name);
      cPids.push_back("42");
      cArgs.push_back("-a");
      cHosts.push_back("clienthost");
      cFeds.push_back(c.fed);
      cAddrs.push_back(addr(c.address));
      handles.push_back(c.handle);
      connIds.push_back(c.connId);
      queue.push_back(3);
      versions.push_back(DtHla1516e);
      status.push_back(c.status);
    }
    auto m = std::make_unique<DtAssistantForwarderStateMsg>();
    EXPECT_TRUE(m->setAllData(static_cast<unsigned int>(peers.size()), ids, names, hosts, addrs, ports, numExecs,
                             static_cast<unsigned int>(clients.size()), cNames, cTypes, cProc, cPids, cArgs, cHosts,
                             cAddrs, cFeds, handles, connIds, queue, versions, status));
    return m;
  }
};

TEST(NetworkCompInfo, PrivateAddressIsNotPartOfTheValue) {
  DtAssistantNetworkCompInfo a("fwd");
  a.setAddress(addr("10.0.0.2"));
  a.setPrivateAddress(addr("192.168.1.2"));
  a.setPort(7000);
  a.setHostName("h");
  a.setFederateStatus(DtAssistantFederateJoined);

  DtAssistantNetworkCompInfo copy(a);
  EXPECT_TRUE(copy.privateAddress().isAnyAddr());
  EXPECT_EQ(copy, a);
  EXPECT_EQ(copy.federateStatus(), DtAssistantFederateJoined);

  DtAssistantNetworkCompInfo target;
  target.setPrivateAddress(addr("172.16.0.1"));
  target = a;
  EXPECT_EQ(target.privateAddress(), addr("172.16.0.1"));
  EXPECT_EQ(target.address(), addr("10.0.0.2"));
  EXPECT_EQ(target.hostPort(), DtString("h:7000"));

  // The federate status takes no part in equality; every reported field does.
  target.setFederateStatus(DtAssistantFederateConnectionDropped);
  EXPECT_EQ(target, a);
  EXPECT_TRUE(target.isDropped());
  target.setPid("1");
  EXPECT_NE(target, a);
}

TEST(NetworkCompInfo, Defaults) {
  DtAssistantNetworkCompInfo c;
  EXPECT_FALSE(c.isValid());
  EXPECT_EQ(c.connectionId(), 0xffffffffu);
  EXPECT_EQ(c.federateHandle(), -1);
  EXPECT_EQ(c.address().family(), 4);
  EXPECT_FALSE(c.isDropped());
}

TEST(ForwarderInfo, OwnEntryAndPeers) {
  State s;
  s.peers.push_back({"0x10", "peerA", "ha", "10.0.0.5", "192.168.0.5", 6001});
  s.peers.push_back({"junk", "peerB", "hb", "10.0.0.6", "192.168.0.6", 6001});
  // The same key again: one record, fields from this later entry.
  s.peers.push_back({"9", "peerA2", "ha2", "10.0.0.5", "192.168.0.50", 6001});
  DtAssistantForwarderInfo info(false);
  info.updateFromStateMsg(*s.msg());

  EXPECT_EQ(info.name(), DtString("self"));
  EXPECT_EQ(info.hostName(), DtString("selfhost"));
  EXPECT_EQ(info.address(), addr("10.0.0.1"));
  EXPECT_EQ(info.port(), 6000);
  ASSERT_EQ(info.peerForwarders().size(), 2u);
  auto const& a = info.peerForwarders().at({addr("10.0.0.5"), 6001});
  EXPECT_EQ(a.name(), DtString("peerA2"));
  EXPECT_EQ(a.hostName(), DtString("ha2"));
  EXPECT_EQ(a.privateAddress(), addr("192.168.0.50"));
  EXPECT_EQ(a.connectionId(), 9u);
  EXPECT_EQ(info.peerForwarders().at({addr("10.0.0.6"), 6001}).connectionId(), 0u);
  EXPECT_FALSE(info.lastStateMsg());

  // Only the forwarder itself: no peers left.
  info.updateFromStateMsg(*State().msg());
  EXPECT_TRUE(info.peerForwarders().empty());
}

TEST(ForwarderInfo, ClientsAreClassified) {
  struct Case {
    char const* what;
    Client client;
    bool joined;
  };
  std::vector<Case> const cases = {
      {"joined with a federation", {"f1", "Fed", 2, DtAssistantFederateJoined}, true},
      {"joined without a federation", {"f2", "", 3, DtAssistantFederateJoined}, false},
      {"connected, not joined", {"f3", "Fed", 4, DtAssistantFederateNotJoined}, false},
      {"dropped", {"f4", "Fed", 5, DtAssistantFederateConnectionDropped}, false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    State s;
    s.numExecs = 1;
    s.clients = {{"dorazad", "", 0, DtAssistantFederateStatusNone, "10.0.0.3", 77}, c.client};
    s.clients[1].connId = 88;
    DtAssistantForwarderInfo info;
    info.updateFromStateMsg(*s.msg());
    EXPECT_EQ(info.dorazadInfo().name(), DtString("dorazad"));
    EXPECT_EQ(info.dorazadInfo().connectionId(), 77u);
    EXPECT_TRUE(info.dorazadInfo().isValid());
    DtAssistantNetworkCompInfo const* rec = c.joined ? info.federateInfo(c.client.fed, c.client.handle)
                                                     : info.unclassifiedConnInfo(88);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(info.federates().size(), c.joined ? 1u : 0u);
    EXPECT_EQ(info.unclassifiedConns().size(), c.joined ? 0u : 1u);
    EXPECT_EQ(rec->name(), DtString(c.client.name));
    EXPECT_EQ(rec->typeName(), DtString("type-") + c.client.name);
    EXPECT_EQ(rec->federateHandle(), c.client.handle);
    EXPECT_EQ(rec->hlaVersion(), DtHla1516e);
    EXPECT_EQ(rec->queueStatus(), 3);
    EXPECT_EQ(rec->isDropped(), c.client.status == DtAssistantFederateConnectionDropped);
    EXPECT_EQ(rec->port(), 0);
    EXPECT_EQ(info.unclassifiedConnInfo(12345), nullptr);
    EXPECT_EQ(info.federateInfo("Other", c.client.handle), nullptr);
  }
}

TEST(ForwarderInfo, DorazadGoneKeepsItsName) {
  State s;
  s.numExecs = 1;
  s.clients = {{"dorazad", "", 0, DtAssistantFederateStatusNone, "10.0.0.3", 77},
               {"f", "Fed", 1, DtAssistantFederateJoined}};
  DtAssistantForwarderInfo info;
  info.updateFromStateMsg(*s.msg());
  ASSERT_EQ(info.federates().size(), 1u);

  State gone;
  gone.clients = {{"f", "Fed", 1, DtAssistantFederateJoined}};
  info.updateFromStateMsg(*gone.msg());
  EXPECT_FALSE(info.dorazadInfo().isValid());
  EXPECT_EQ(info.dorazadInfo().pid(), DtString(-1));
  EXPECT_EQ(info.dorazadInfo().name(), DtString("dorazad"));
  // With no dorazad entry the first client is a federate.
  EXPECT_NE(info.federateInfo("Fed", 1), nullptr);
}

TEST(ForwarderInfo, MalformedMessageLeavesNothingButOwnFields) {
  State s;
  s.peers.push_back({"2", "peer", "hp", "10.0.0.5", "192.168.0.5", 6001});
  s.numExecs = 1;
  s.clients = {{"dorazad", "", 0, DtAssistantFederateStatusNone, "10.0.0.3", 77},
               {"f", "Fed", 1, DtAssistantFederateJoined}};
  DtAssistantForwarderInfo info;
  info.updateFromStateMsg(*s.msg());
  ASSERT_EQ(info.peerForwarders().size(), 1u);

  // A count that the lists do not hold.
  auto bad = s.msg();
  bad->setNumClientConnections(40);
  info.updateFromStateMsg(*bad);
  EXPECT_TRUE(info.peerForwarders().empty());
  EXPECT_TRUE(info.federates().empty());
  EXPECT_TRUE(info.unclassifiedConns().empty());
  EXPECT_FALSE(info.dorazadInfo().isValid());
  EXPECT_EQ(info.name(), DtString("self"));
  EXPECT_EQ(info.port(), 6000);
}

TEST(ForwarderInfo, CopiesCompareEqualAndKeptMessagesAreShared) {
  State s;
  s.peers.push_back({"2", "peer", "hp", "10.0.0.5", "192.168.0.5", 6001});
  DtAssistantForwarderInfo kept(true);
  kept.updateFromStateMsg(*s.msg());
  ASSERT_TRUE(kept.lastStateMsg());
  EXPECT_EQ(kept.lastStateMsg()->msgKind(), DtAssistantForwarderStateMsgKind);

  DtAssistantForwarderInfo copy(kept);
  EXPECT_TRUE(copy.peerForwarders().begin()->second.privateAddress().isAnyAddr());
  EXPECT_EQ(copy, kept);
  EXPECT_EQ(copy.lastStateMsg(), kept.lastStateMsg());

  // Same content from another message object: the kept messages differ.
  DtAssistantForwarderInfo other(true);
  other.updateFromStateMsg(*s.msg());
  EXPECT_NE(other, kept);

  DtAssistantForwarderInfo notKept(false);
  notKept.updateFromStateMsg(*s.msg());
  DtAssistantForwarderInfo notKept2(false);
  notKept2.updateFromStateMsg(*s.msg());
  EXPECT_EQ(notKept, notKept2);
  notKept2.updateFromStateMsg(*State().msg());
  EXPECT_NE(notKept, notKept2);
}

}  // namespace

namespace {

TEST(FederationInfo, ModelEditsFederatesAndSyncPoints) {
  DtAssistantFederationInfo fed("Fed", 1);
  DtAssistantFederateInfo f;
  f.setFederateHandle(3);
  f.setFederateName("a");
  fed.updateFederate(f);
  fed.federates().at(3).setHeartbeated(true);
  EXPECT_TRUE(fed.federateInfo(3)->heartbeated());
  fed.federates().erase(3);
  EXPECT_EQ(fed.numFederates(), 0);

  fed.updateSyncPoint("ready", {{1}, {}});
  EXPECT_EQ(fed.removeSyncPoint("ready"), 1u);
  EXPECT_EQ(fed.removeSyncPoint("ready"), 0u);
}

}  // namespace
