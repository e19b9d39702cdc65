#include <gtest/gtest.h>

#include <algorithm>

#include "captureNotify.h"
#include "dorAzadHandshakeProcessor.h"
#include "fakePorts.h"
#include "federateProcessors.h"
#include "forwarderFaultProcessor.h"
#include "metadataDestList.h"
#include "metadataFwderGroupId.h"
#include "multicastSubscriptionProcessor.h"
#include "smartForwardingProcessor.h"
#include "valueMsgs.h"

namespace {

unsigned u16(FakeSent const& s, std::size_t at) {
  return (static_cast<unsigned char>(s.myBytes[at]) << 8) | static_cast<unsigned char>(s.myBytes[at + 1]);
}
unsigned long u32(FakeSent const& s, std::size_t at) {
  unsigned long v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s.myBytes[at + i]);
  return v;
}

std::unique_ptr<DtDorAzadHandshakeMsg> handshake(unsigned long src, unsigned long dst, unsigned status) {
  auto m = std::make_unique<DtDorAzadHandshakeMsg>();
  m->set(src, dst, status, QORRti::DtString("exechost"), 1);
  return m;
}

std::unique_ptr<DtDorAzadConnectMsg> dorazadConnect(DtAddrPort const& root) {
  auto m = std::make_unique<DtDorAzadConnectMsg>();
  m->set(0x20001, root.first, static_cast<unsigned long>(root.second), QORRti::DtString("exechost"), true);
  return m;
}

std::unique_ptr<DtForwarderCounterMsg> counter(DtAddrPort const& target, unsigned status, unsigned count) {
  auto m = std::make_unique<DtForwarderCounterMsg>();
  m->set(target.first, static_cast<unsigned long>(target.second), status, count);
  return m;
}

}  // namespace

// A LAN dorazad's request goes to both neighbours; one denial settles it, else both grants do.
TEST(HandshakeProcessor, LanRequestSettlesOnAnswersOfTheNeighbours) {
  struct Case {
    std::vector<std::pair<char, unsigned>> answers;
    unsigned verdict;
    std::size_t answersBeforeVerdict;
  };
  for (Case c : {Case{{{'A', 1}, {'C', 1}}, 1, 2}, Case{{{'C', 2}, {'A', 1}}, 2, 1}}) {
    FakeNetwork net;
    net.myLan->arrive(net.self(), *handshake(0x20001, 0x20001, 0));
    net.tick();
    auto relayed = net.myWan->take(DtDorAzadHandshakeMsgKind);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0].myKeys.size(), 2u);
    std::size_t given = 0;
    std::vector<FakeSent> verdict;
    for (auto const& [who, status] : c.answers) {
      net.myWan->arrive(who == 'A' ? net.myA : net.myC, *handshake(0x10001, 0x20001, status));
      net.tick();
      ++given;
      verdict = net.myLan->take(DtDorAzadHandshakeMsgKind);
      if (!verdict.empty()) break;
    }
    ASSERT_EQ(verdict.size(), 1u);
    EXPECT_EQ(given, c.answersBeforeVerdict);
    EXPECT_EQ(u16(verdict[0], 32), c.verdict);
    EXPECT_EQ(u32(verdict[0], 28), 0x20001u);
    auto* hs = net.myStack->processor<DtDorAzadHandshakeProcessor>();
    EXPECT_EQ(hs->grantedDorAzadKnown(), c.verdict == 1);
    EXPECT_EQ(hs->localDorAzadIds().count(0x20001), c.verdict == 1 ? 1u : 0u);
  }
}

TEST(HandshakeProcessor, GrantedDorazadDeniesOthersAndSecondRequestIsDropped) {
  FakeNetwork net;
  net.myWan->myConnections.clear();  // alone: a LAN request is granted at once
  net.myLan->arrive(net.self(), *handshake(0x20001, 0x20001, 0));
  net.tick();
  auto lan = net.myLan->take(DtDorAzadHandshakeMsgKind);
  ASSERT_EQ(lan.size(), 1u);
  EXPECT_EQ(u16(lan[0], 32), 1u);
  CaptureNotify warn(QORRti::DtWarn, 2);
  net.myLan->arrive(net.self(), *handshake(0x20001, 0x20001, 0));
  net.tick();
  EXPECT_TRUE(warn.contains("Got second request from dorazad: "));
  EXPECT_TRUE(net.myLan->take(DtDorAzadHandshakeMsgKind).empty());
  net.myLan->arrive(net.self(), *handshake(0x20002, 0x20002, 0));  // a second dorazad of this LAN
  net.tick();
  lan = net.myLan->take(DtDorAzadHandshakeMsgKind);
  ASSERT_EQ(lan.size(), 1u);
  EXPECT_EQ(u16(lan[0], 32), 2u);
}

// The requests of two neighbours meet a granted dorazad elsewhere: the later one is denied and goes no further.
TEST(HandshakeProcessor, RelayedRequestWaitsForLanAndLostNeighbourSettlesIt) {
  FakeNetwork net;
  net.myWan->arrive(net.myA, *handshake(0x10001, 0x10001, 0));
  net.tick();
  auto on = net.myWan->take(DtDorAzadHandshakeMsgKind);
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0].myKeys, std::vector<DtAddrPort>{net.myC});
  EXPECT_EQ(net.myLan->take(DtDorAzadHandshakeMsgKind).size(), 1u);  // the LAN hears the request
  net.myWan->lose(net.myC);
  auto answer = net.myWan->take(DtDorAzadHandshakeMsgKind);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].myKeys, std::vector<DtAddrPort>{net.myA});
  EXPECT_EQ(u16(answer[0], 32), 1u);
}

// Dorazad-bound messages go toward the dorazad and stop at its forwarder; federate traffic is not held back.
TEST(FedexRouting, DorazadMessagesStopAtTheDorazadsForwarder) {
  FakeNetwork net;
  net.myLan->arrive(net.self(), *dorazadConnect(net.self()));
  net.tick();
  EXPECT_EQ(net.node().rootForwarder(), net.self());
  EXPECT_EQ(net.node().nextHopToExec(), net.self());
  net.myWan->take(DtDorAzadConnectMsgKind);
  struct Case {
    std::unique_ptr<DtRtiMsg> msg;
    bool goesOnToC;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<DtSaveRequestMsg>(), false});
  cases.push_back({std::make_unique<DtUpdateRoMsg>(), true});
  for (auto& c : cases) {
    unsigned kind = c.msg->msgKind();
    net.myWan->arrive(net.myA, *c.msg);
    net.tick();
    EXPECT_EQ(net.myLan->take(kind).size(), 1u) << kind;
    EXPECT_EQ(net.myWan->take(kind).size(), c.goesOnToC ? 1u : 0u) << kind;
  }
}

TEST(FedexRouting, LanMessageGainsTheNextHopTowardTheDorazad) {
  FakeNetwork net("(RTI_addForwarderRoute \"B\" \"A\" \"C\")\n");  // with routes, only what they say
  net.myWan->arrive(net.myA, *dorazadConnect(net.myA));
  net.tick();
  EXPECT_EQ(net.node().nextHopToExec(), net.myA);
  net.myLan->arrive(net.self(), DtSaveRequestMsg());
  net.tick();
  auto out = net.myWan->take(DtSaveRequestMsgKind);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(std::find(out[0].myKeys.begin(), out[0].myKeys.end(), net.myA), out[0].myKeys.end());
}

// A count for this forwarder adds what the neighbours beyond it report to its own LAN connections.
// Where the dorazad lies as seen from this node (B): on its own LAN, behind a forwarder of its own group, or
// beyond the group, where the way out is the next forwarder toward it or, with none, the one it came from.
TEST(UpstreamConnection, AConnectClassifiesItsRootForwarder) {
  std::string const grouped = theChainRoutes +
                              "(RTI-addForwarderGroup \"g\")\n(RTI-addForwarderToGroup \"g\" \"A\" \"\" 1)\n"
                              "(RTI-addForwarderToGroup \"g\" \"B\" \"\" 1)\n";
  struct Case {
    char const* what;
    bool grouped;
    std::vector<char> roots;  // one connect each, from A unless the root is this node; the last one is judged
    char inbound, outbound;   // 'A', 'C', 'B' (this node) or 'L' (an address no forwarder leads to)
    bool portal;
  };
  Case const cases[] = {
      {"on this node's LAN", false, {'B'}, 'B', 'B', true},
      {"a forwarder of the local group", true, {'A'}, 'A', 'A', false},
      {"a group member after a foreign root keeps the portal", true, {'L', 'A'}, 'A', 'A', true},
      {"beyond the group, toward its next forwarder", false, {'C'}, 'A', 'C', true},
      {"beyond the group with no route: out the way it came", false, {'L'}, 'A', 'A', true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    FakeNetwork net(c.grouped ? grouped : theChainRoutes);
    DtAddrPort const lost{QORRti::DtInetAddr("10.9.9.9"), 26009};
    auto at = [&](char who) { return who == 'A' ? net.myA : who == 'C' ? net.myC : who == 'B' ? net.self() : lost; };
    CaptureNotify notes({&QORRti::DtInfo, &QORRti::DtWarn}, 2);
    for (char root : c.roots) {
      if (root == 'B')
        net.myLan->arrive(net.self(), *dorazadConnect(net.self()));
      else
        net.myWan->arrive(net.myA, *dorazadConnect(at(root)));
      net.tick();
    }
    auto const& filter = net.node().faultProcessor()->connectionFilter();
    EXPECT_EQ(filter.rootForwarder(), at(c.roots.back()));
    EXPECT_EQ(filter.upstreamInboundConnection(), at(c.inbound));
    EXPECT_EQ(filter.upstreamOutboundConnection(), at(c.outbound));
    EXPECT_EQ(filter.isUpstreamPortal(), c.portal);
    EXPECT_TRUE(filter.dorazadIsFullyCompliant());
    EXPECT_TRUE(notes.contains(">:: dorazad connection established upstream via ")) << notes.text();
    EXPECT_EQ(notes.contains("New RTI Connection overrides previous!"), c.roots.size() > 1) << notes.text();
  }
}

// A disconnect forgets the way to the dorazad but not where it was; one with no dorazad known is warned about.
TEST(UpstreamConnection, ADisconnectForgetsTheWayAndWarnsWhenNoneWasKnown) {
  for (bool connectedFirst : {true, false}) {
    SCOPED_TRACE(connectedFirst ? "after a connect" : "with no dorazad known");
    FakeNetwork net;
    if (connectedFirst) {
      net.myWan->arrive(net.myA, *dorazadConnect(net.myA));
      net.tick();
    }
    CaptureNotify notes({&QORRti::DtInfo, &QORRti::DtWarn}, 2);
    DtDorAzadDisconnectMsg disconnect;
    disconnect.set(0x20001);
    net.myWan->arrive(net.myA, disconnect);
    net.tick();
    auto const& filter = net.node().faultProcessor()->connectionFilter();
    EXPECT_TRUE(filter.upstreamInboundConnection().first.isAnyAddr());
    EXPECT_TRUE(filter.upstreamOutboundConnection().first.isAnyAddr());
    EXPECT_EQ(filter.rootForwarder(), connectedFirst ? net.myA : DtAddrPort(QORRti::DtInetAddr(), 0));
    EXPECT_TRUE(notes.contains(">:: dorazad connection lost\n")) << notes.text();
    EXPECT_EQ(notes.contains(">:: Unknown dorazad disconnected!\n"), !connectedFirst) << notes.text();
  }
}

TEST(CounterProcessor, CountsThisLanAndEveryNeighbourBeyond) {
  FakeNetwork net;
  QORRti::DtInetAddr client("10.1.1.1");
  net.myLan->myConnections = {{client, 1}, {client, 2}};
  net.myLan->arrive(net.self(), *counter(net.self(), 0, 0));
  net.tick();
  auto downstream = net.myWan->take(DtForwarderCounterMsgKind);
  ASSERT_EQ(downstream.size(), 1u);
  EXPECT_EQ(downstream[0].myKeys.size(), 2u);
  EXPECT_EQ(u32(downstream[0], 24), 1u);  // a downstream count request
  net.myWan->arrive(net.myA, *counter(net.self(), 2, 3));
  net.tick();
  EXPECT_TRUE(net.myLan->take(DtForwarderCounterMsgKind).empty());
  net.myWan->lose(net.myC);  // counts as an answer of 0
  auto answer = net.myLan->take(DtForwarderCounterMsgKind);
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(u32(answer[0], 24), 2u);
  EXPECT_EQ(u32(answer[0], 28), 5u);
  EXPECT_TRUE(net.myStack->processor<DtFederateCounterProcessor>()->pendingRequests().empty());
}

// Two requests for this forwarder in flight: the later replaces the earlier and is counted afresh; the earlier
// requester gets no answer from this forwarder.
TEST(CounterProcessor, ALaterRequestForTheSameTargetReplacesTheEarlier) {
  FakeNetwork net;
  net.myLan->myConnections = {{QORRti::DtInetAddr("10.1.1.1"), 1}};
  net.myWan->arrive(net.myA, *counter(net.self(), 0, 0));  // A asks for this forwarder's count
  net.tick();
  auto first = net.myWan->take(DtForwarderCounterMsgKind);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].myKeys, std::vector<DtAddrPort>{net.myC});
  EXPECT_EQ(u32(first[0], 24), 1u);
  net.myLan->arrive(net.self(), *counter(net.self(), 0, 0));  // then the LAN asks
  net.tick();
  auto second = net.myWan->take(DtForwarderCounterMsgKind);
  ASSERT_EQ(second.size(), 1u) << "the later request was not counted afresh";
  EXPECT_EQ(second[0].myKeys.size(), 2u);
  EXPECT_EQ(u32(second[0], 24), 1u);
  net.myWan->arrive(net.myC, *counter(net.self(), 2, 3));
  net.myWan->arrive(net.myA, *counter(net.self(), 2, 4));
  net.tick();
  auto answer = net.myLan->take(DtForwarderCounterMsgKind);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(u32(answer[0], 24), 2u);
  EXPECT_EQ(u32(answer[0], 28), 8u);
  EXPECT_TRUE(net.myWan->take(DtForwarderCounterMsgKind).empty()) << "A, whose request was replaced, got an answer";
  EXPECT_TRUE(net.myStack->processor<DtFederateCounterProcessor>()->pendingRequests().empty());
}

TEST(CounterProcessor, AloneOrUnconnectedIsAnsweredAtOnce) {
  FakeNetwork net;
  net.myWan->myConnections.clear();
  net.myLan->myConnections = {{QORRti::DtInetAddr("10.1.1.1"), 1}};
  net.myLan->arrive(net.self(), *counter(net.self(), 0, 0));
  net.myLan->arrive(net.self(), *counter(net.myA, 0, 0));
  net.tick();
  auto answers = net.myLan->take(DtForwarderCounterMsgKind);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(u32(answers[0], 28), 1u);
  EXPECT_EQ(u32(answers[1], 28), 0u);
}

TEST(ConnectProcessor, ConfirmationUpdatesTheLanAndGoesToNoForwarder) {
  FakeNetwork net;
  DtConnectConfirmMsg confirm;
  confirm.setOrigConnectionHandle(0x20005);
  confirm.setFinalConnectionHandle(0x10009);
  net.myLan->arrive(net.self(), confirm);
  net.myWan->arrive(net.myA, confirm);
  {
    // Each confirmation taken is traced once, at the verbose level with the time of day.
    CaptureNotify verbose(QORRti::DtVerbose, 4);
    CaptureNotify debug(QORRti::DtDebug);
    net.tick();
    std::string const text = verbose.text();
    std::string const line = ": DtFederateConnectFilter:: Got msgKind: ";
    auto const first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(line, first + 1), std::string::npos) << text;
    EXPECT_GE(first, 8u) << text;  // hh:mm:ss before it
    EXPECT_EQ(text.find(line, text.find(line, first + 1) + 1), std::string::npos) << text;
    EXPECT_EQ(debug.text().find("DtFederateConnectFilter"), std::string::npos) << debug.text();
  }
  ASSERT_EQ(net.myLan->myIdUpdates.size(), 2u);
  EXPECT_EQ(net.myLan->myIdUpdates[0], std::make_pair(0x20005ul, 0x10009ul));
  EXPECT_TRUE(net.myWan->take(DtConnectConfirmMsgKind).empty());
  EXPECT_EQ(net.myLan->take(DtConnectConfirmMsgKind).size(), 1u);  // the neighbour's reaches the LAN
}

// Federates whose numbers differ by the maximum share a bit; the LAN leaves a group with its last listener.
TEST(MulticastProcessor, JoinsAndLeavesGroupsWithTheirListeners) {
  FakeNetwork net(theChainRoutes + "(RTI-allowMulticastForwarding \"B\")\n");
  ASSERT_TRUE(net.node().routeMap()->isMulticastMonitoringAllowed());
  auto configure = [](unsigned federate, char const* group, unsigned flag) {
    auto m = std::make_unique<DtMcastConfigureMsg>();
    m->set(federate, QORRti::DtInetAddr(group), QORRti::DtInetAddr("10.0.0.2"), static_cast<DtMcastConfigFlags>(flag));
    m->setFederateHandle(federate);
    return m;
  };
  unsigned max = DtMulticastSubscriptionProcessor::maxFederates();
  net.myLan->arrive(net.self(), *configure(5, "239.1.1.1", 0));
  net.myLan->arrive(net.self(), *configure(5 + max, "239.1.1.1", 0));
  net.tick();
  EXPECT_EQ(net.myLan->myGroups, std::vector<std::string>{"239.1.1.1"});
  EXPECT_EQ(net.myWan->take(DtMcastConfigureMsgKind).size(), 2u);  // listens travel on
  net.myLan->arrive(net.self(), *configure(5, "239.1.1.1", 1));
  net.tick();
  EXPECT_EQ(net.myLan->myDropped, std::vector<std::string>{"239.1.1.1"});
  CaptureNotify warn(QORRti::DtWarn, 2);
  net.myLan->arrive(net.self(), *configure(5, "239.1.1.1", 1));  // the same drop again: consumed, no warning
  net.tick();
  EXPECT_FALSE(warn.contains("unknown multicast address"));
  EXPECT_EQ(net.myWan->take(DtMcastConfigureMsgKind).size(), 1u);  // only the first drop travelled on
  net.myLan->arrive(net.self(), *configure(9, "239.2.2.2", 1));
  net.tick();
  EXPECT_TRUE(warn.contains("Got drop multicast message for unknown multicast address 239.2.2.2"));
  EXPECT_TRUE(net.myWan->take(DtMcastConfigureMsgKind).empty());
}

class SmartForwarding : public ::testing::Test {
 protected:
  void SetUp() override {
    mySavedMax = DtRtiMtdDestinationList::getMaxDestinations();
    DtRtiMtdDestinationList::setMaxDestinations(100);
    myNet = std::make_unique<FakeNetwork>(
        theChainRoutes +
            "(RTI-addForwarderGroup \"GA\")\n(RTI-addForwarderToGroup \"GA\" \"A\" \"\" 1)\n"
            "(RTI-addForwarderGroup \"GB\")\n(RTI-addForwarderToGroup \"GB\" \"B\" \"\" 1)\n",
        1);
  }
  void TearDown() override {
    myNet.reset();
    DtRtiMtdDestinationList::setMaxDestinations(mySavedMax);
  }
  std::unique_ptr<DtJoinConfirmMsg> joinFromA(unsigned federate, unsigned long error, char const* group) {
    auto m = std::make_unique<DtJoinConfirmMsg>();
    m->set(federate, error);
    m->setFederateHandle(federate);
    if (group != nullptr) DtRtiMtdForwarderGroupId(m.get()).set(group, static_cast<unsigned>(std::strlen(group) + 1));
    return m;
  }
  // Federate 0 gives an update without a list, as a best-effort update travels.
  std::unique_ptr<DtUpdateRoMsg> updateFor(unsigned federate) {
    auto m = std::make_unique<DtUpdateRoMsg>();
    if (federate == 0) return m;
    DtRtiMtdDestinationList list(m.get());
    DtBitMask mask(100);
    mask.reset(false);
    DtRtiMtdDestinationList::setBit(mask, federate, true);
    list.set(mask, 100);
    return m;
  }
  unsigned mySavedMax = 0;
  std::unique_ptr<FakeNetwork> myNet;
};

TEST_F(SmartForwarding, UpdatesGoOnlyTowardTheirDestinationsAndARefusedJoinIsMappedAsAnyOther) {
  FakeNetwork& net = *myNet;
  auto* smart = net.myStack->processor<DtSmartForwardingProcessor>();
  ASSERT_NE(smart, nullptr);
  net.myWan->arrive(net.myA, *joinFromA(7, 0, "GA"));
  net.myWan->arrive(net.myA, *joinFromA(8, 3, "GA"));  // refused: the code is not looked at
  CaptureNotify warn(QORRti::DtWarn, 2);
  net.myWan->arrive(net.myA, *joinFromA(9, 0, nullptr));
  net.tick();
  EXPECT_TRUE(warn.contains("Forwarder Group Id metadata not found in JoinConfirm"));
  ASSERT_EQ(smart->federateMap().size(), 2u);
  EXPECT_EQ(smart->federateMap().at(7), net.myA);
  EXPECT_EQ(smart->federateMap().at(8), net.myA);
  struct Case {
    unsigned federate;
    bool reachesA;
  };
  auto reachesA = [&](unsigned federate) {
    net.myWan->take(DtUpdateRoMsgKind);
    net.myWan->arrive(net.myC, *updateFor(federate));
    net.tick();
    return net.myWan->take(DtUpdateRoMsgKind).size() == 1u;
  };
  for (Case c : {Case{7, true}, Case{7 + 100, true}, Case{8, true}, Case{9, false}, Case{0, true}})
    EXPECT_EQ(reachesA(c.federate), c.reachesA) << c.federate;
  for (unsigned federate : {7u, 8u}) {
    DtResignMsg resign;
    resign.setFederateHandle(federate);
    net.myWan->arrive(net.myA, resign);
  }
  net.tick();
  EXPECT_TRUE(smart->federateMap().empty());
  // Nobody left behind A: an update without a list no longer goes there either.
  EXPECT_FALSE(reachesA(0));
}

// A confirmation from this LAN is replaced by one stamped with this forwarder's group, which goes to the
// neighbours and to the LAN.
TEST_F(SmartForwarding, LanJoinIsStampedWithTheLocalGroup) {
  FakeNetwork& net = *myNet;
  net.myLan->arrive(net.self(), *joinFromA(4, 0, nullptr));
  net.tick();
  auto out = net.myWan->take(DtJoinConfirmMsgKind);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].myKeys.size(), 2u);
  auto lan = net.myLan->take(DtJoinConfirmMsgKind);
  ASSERT_EQ(lan.size(), 1u);
  for (FakeSent* sent : {&out[0], &lan[0]}) {
    DtRtiMtdForwarderGroupId id(sent->myBytes.data(), sent->myBytes.size());
    char* text = nullptr;
    ASSERT_GT(id.get(&text), 0u);
    EXPECT_STREQ(text, "GB");
  }
  net.myWan->lose(net.myA);
  EXPECT_TRUE(net.myStack->processor<DtSmartForwardingProcessor>()->subscriberMasks().empty());
}

// With the root forwarder in this forwarder's own group, the stamped confirmation goes to it once more, and so
// twice to the LAN.
TEST_F(SmartForwarding, ALanJoinGoesTwiceToARootForwarderOfTheLocalGroup) {
  FakeNetwork net(theChainRoutes +
                      "(RTI-addForwarderGroup \"GA\")\n(RTI-addForwarderToGroup \"GA\" \"A\" \"\" 1)\n"
                      "(RTI-addForwarderGroup \"GB\")\n(RTI-addForwarderToGroup \"GB\" \"B\" \"\" 1)\n"
                      "(RTI-addForwarderToGroup \"GB\" \"C\" \"\" 0)\n",
                  1);
  ASSERT_TRUE(net.node().routeMap()->isLocalGroupMember(net.myC));
  net.myWan->arrive(net.myC, *dorazadConnect(net.myC));
  net.tick();
  ASSERT_EQ(net.node().rootForwarder(), net.myC);
  net.myWan->take(DtJoinConfirmMsgKind);
  net.myLan->take(DtJoinConfirmMsgKind);
  net.myLan->arrive(net.self(), *joinFromA(4, 0, nullptr));
  net.tick();
  auto out = net.myWan->take(DtJoinConfirmMsgKind);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(std::find(out[0].myKeys.begin(), out[0].myKeys.end(), net.myC), out[0].myKeys.end());
  EXPECT_EQ(out[1].myKeys, std::vector<DtAddrPort>{net.myC});
  EXPECT_EQ(net.myLan->take(DtJoinConfirmMsgKind).size(), 2u);
}
