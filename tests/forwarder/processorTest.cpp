#include <gtest/gtest.h>

#include "captureNotify.h"
#include "fakePorts.h"
#include "forwarderFaultProcessor.h"
#include "forwarderPingProcessor.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"

namespace {

using Chain = DtForwarderNode::DtForwarderMessageProcessor;

// A filter that answers as told and counts its calls.
class ScriptedFilter : public Chain::Filter {
 public:
  explicit ScriptedFilter(bool answer) : myAnswer(answer) {}
  bool applyFilter(DtForwarderPort::DtForwarderMsg const&) const override { return true; }
  bool doMessageProcessing(DtAddrPort const&, DtForwarderPort::DtForwarderMsg&) const override {
    ++myCalls;
    return myAnswer;
  }
  bool doDestinationProcessing(DtAddrPort const&, DtForwarderPort::DtForwarderMsg const&,
                               std::vector<DtAddrPort>& d) const override {
    ++myCalls;
    d.push_back({QORRti::DtInetAddr("10.0.0.1"), static_cast<int>(d.size())});
    return myAnswer;
  }
  bool myAnswer;
  mutable int myCalls = 0;
};

std::unique_ptr<DtForwarderPingMsg> pingMsg(unsigned target, unsigned status) {
  auto m = std::make_unique<DtForwarderPingMsg>();
  m->setDestination(target);
  m->setPingStatus(status);
  return m;
}

unsigned pingStatusOf(FakeSent const& s) {
  return (static_cast<unsigned char>(s.myBytes[28]) << 8) | static_cast<unsigned char>(s.myBytes[29]);
}

}  // namespace

// The chain stops at the first filter that answers true; a filter listed twice runs twice and is removed wholly.
TEST(ProcessorChain, StopsAtFirstTrueAndRemovesEveryListing) {
  struct Case {
    std::vector<bool> answers;
    bool consumed;
    std::vector<int> calls;
  };
  std::vector<Case> cases = {
      {{}, false, {}},
      {{false, false}, false, {1, 1}},
      {{false, true, false}, true, {1, 1, 0}},
      {{true, true}, true, {1, 0}},
  };
  for (auto const& c : cases) {
    Chain chain;
    std::vector<std::unique_ptr<ScriptedFilter>> filters;
    for (bool a : c.answers) {
      filters.push_back(std::make_unique<ScriptedFilter>(a));
      chain.addMessageFilter(filters.back().get());
    }
    DtForwarderPort::DtForwarderMsg msg;
    EXPECT_EQ(chain.processMessage(DtAddrPort(QORRti::DtInetAddr(), 0), msg), c.consumed);
    for (std::size_t i = 0; i < filters.size(); ++i) EXPECT_EQ(filters[i]->myCalls, c.calls[i]);
  }
  Chain chain;
  ScriptedFilter twice(false);
  chain.addDestinationFilter(&twice);
  chain.addDestinationFilter(&twice);
  chain.addMessageFilter(&twice);
  std::vector<DtAddrPort> d;
  EXPECT_FALSE(chain.processDestinationList(DtAddrPort(QORRti::DtInetAddr(), 0), DtForwarderPort::DtForwarderMsg(), d));
  EXPECT_EQ(d.size(), 2u);  // destination filters edit the list
  chain.removeDestinationFilter(&twice);
  EXPECT_TRUE(chain.destinationFilters().empty());
  EXPECT_EQ(chain.messageFilters().size(), 1u);  // each remove works on its own list
  // The base filter never acts.
  Chain::Filter base;
  DtForwarderPort::DtForwarderMsg msg;
  EXPECT_FALSE(base.processMessage(DtAddrPort(QORRti::DtInetAddr(), 0), msg));
}

// One registration per function and data; every callback runs and any -1 makes the answer -1.
TEST(PortCallbacks, OneEntryPerPairAndEveryCallbackRuns) {
  static std::vector<std::pair<int, void*>> calls;
  calls.clear();
  auto answer = [](QORRti::DtString const&, QORRti::DtString const&, unsigned id, DtForwarderPort::AddressPair const&,
                   void* d) -> int {
    calls.emplace_back(static_cast<int>(id), d);
    return *static_cast<int*>(d);
  };
  DtPortCallbackList<DtForwarderPort::ConnectionCb> list;
  DtForwarderPort::AddressPair a;
  EXPECT_EQ(list.notifyAll(QORRti::DtString(), QORRti::DtString(), 1u, a), 0);
  int zero = 0, minusOne = -1, five = 5;
  list.add(answer, &zero);
  list.add(answer, &zero);
  EXPECT_EQ(list.size(), 1u);
  list.add(answer, &minusOne);
  list.add(answer, &five);
  EXPECT_EQ(list.notifyAll(QORRti::DtString(), QORRti::DtString(), 2u, a), -1);
  EXPECT_EQ(calls.size(), 3u);
  list.remove(answer, &minusOne);
  list.remove(answer, &minusOne);  // not there any more: no effect
  EXPECT_EQ(list.notifyAll(QORRti::DtString(), QORRti::DtString(), 3u, a), 0);
  EXPECT_EQ(list.size(), 2u);
}

TEST(ForwarderNodeTick, CallbacksRunWhenDueAndNotReadyAnswersOne) {
  FakeNetwork net;
  ASSERT_EQ(net.node().localNodeId(), 2u);
  static int runs = 0;
  runs = 0;
  auto count = [](void*) { ++runs; };
  net.node().addTickCallback(count, nullptr, 5.0);
  net.tick();
  net.tick();
  EXPECT_EQ(runs, 1);  // ran on the first tick, then waits its interval
  net.myWan->myReadyFlag = false;
  net.myLan->myStop = true;
  EXPECT_EQ(net.node().tick(0.0), 1);  // not ready wins over a stop request
  net.myWan->myReadyFlag = true;
  EXPECT_EQ(net.node().tick(0.0), -1);
  net.node().removeTickCallback(count, nullptr);
  net.node().addTickCallback(count, nullptr, 0.0);
  net.tick();
  EXPECT_EQ(runs, 2);
}

// A message from a neighbour reaches the LAN and goes on along the links, never back where it came from.
TEST(ForwarderNodeRouting, NeighbourMessageGoesToLanAndOnButNotBack) {
  FakeNetwork net;
  DtAliveMsg alive;
  net.myWan->arrive(net.myA, alive);
  net.tick();
  EXPECT_EQ(net.myLan->take(DtAliveMsgKind).size(), 1u);
  auto out = net.myWan->take(DtAliveMsgKind);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].myKeys, std::vector<DtAddrPort>{net.myC});
  net.myLan->arrive(net.self(), alive);
  net.tick();
  out = net.myWan->take(DtAliveMsgKind);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].myKeys.size(), 2u);
}

TEST(PingProcessor, OwnIdIsAnsweredWithoutRelaying) {
  FakeNetwork net;
  net.myLan->arrive(net.self(), *pingMsg(2, 0));
  net.myWan->arrive(net.myA, *pingMsg(2, 0));
  net.tick();
  auto lan = net.myLan->take(DtForwarderPingMsgKind);
  ASSERT_EQ(lan.size(), 2u);  // the LAN's answer, and the LAN hears the neighbour's answer too
  for (auto const& s : lan) EXPECT_EQ(pingStatusOf(s), 1u);
  auto wan = net.myWan->take(DtForwarderPingMsgKind);
  ASSERT_EQ(wan.size(), 1u);
  EXPECT_EQ(wan[0].myKeys, std::vector<DtAddrPort>{net.myA});
  EXPECT_EQ(pingStatusOf(wan[0]), 1u);
}

// A ping carries 16 bits of the node id: a node whose id is above 65535 still answers the ping the dorazad sends it.
TEST(PingProcessor, ANodeIdAbove16BitsAnswersItsOwnPing) {
  FakeNetwork net;
  net.node().routeMap()->setLocalNodeId(65538);
  net.myLan->arrive(net.self(), *pingMsg(65538, 0));
  net.tick();
  auto lan = net.myLan->take(DtForwarderPingMsgKind);
  ASSERT_EQ(lan.size(), 1u);
  EXPECT_EQ(pingStatusOf(lan[0]), 1u);
  EXPECT_TRUE(net.myWan->take(DtForwarderPingMsgKind).empty()) << "relayed as if for another node";
}

// Relayed to both neighbours: success at the first success; not-found only after both said not-found.
TEST(PingProcessor, RelayedPingSettlesOnFirstSuccessOrLastNotFound) {
  struct Case {
    std::vector<std::pair<char, unsigned>> answers;  // neighbour, status
    unsigned expected;
    std::size_t answersBeforeVerdict;
  };
  for (Case c :
       {Case{{{'A', 2}, {'C', 1}}, 1, 2}, Case{{{'C', 1}, {'A', 2}}, 1, 1}, Case{{{'A', 2}, {'C', 2}}, 2, 2}}) {
    FakeNetwork net;
    net.myLan->arrive(net.self(), *pingMsg(9, 0));
    net.tick();
    auto relayed = net.myWan->take(DtForwarderPingMsgKind);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0].myKeys.size(), 2u);
    EXPECT_TRUE(net.myLan->take(DtForwarderPingMsgKind).empty());
    std::size_t given = 0;
    std::vector<FakeSent> verdict;
    for (auto const& [who, status] : c.answers) {
      net.myWan->arrive(who == 'A' ? net.myA : net.myC, *pingMsg(9, status));
      net.tick();
      ++given;
      verdict = net.myLan->take(DtForwarderPingMsgKind);
      if (!verdict.empty()) break;
    }
    ASSERT_EQ(verdict.size(), 1u);
    EXPECT_EQ(given, c.answersBeforeVerdict);
    EXPECT_EQ(pingStatusOf(verdict[0]), c.expected);
  }
}

// A lost neighbour settles what waited on it. A later ping for a target already asked after replaces the earlier
// one: it is relayed afresh, and only its own requester is answered.
TEST(PingProcessor, ALaterPingReplacesTheEarlierAndALostNeighbourSettlesIt) {
  FakeNetwork net;
  net.myWan->arrive(net.myA, *pingMsg(9, 0));  // goes on to C alone
  net.tick();
  auto relayed = net.myWan->take(DtForwarderPingMsgKind);
  ASSERT_EQ(relayed.size(), 1u);
  EXPECT_EQ(relayed[0].myKeys, std::vector<DtAddrPort>{net.myC});
  net.myLan->arrive(net.self(), *pingMsg(9, 0));  // replaces the request under way
  net.tick();
  auto again = net.myWan->take(DtForwarderPingMsgKind);
  ASSERT_EQ(again.size(), 1u) << "the later ping was not relayed";
  EXPECT_EQ(pingStatusOf(again[0]), 0u);
  EXPECT_EQ(again[0].myKeys.size(), 2u);
  net.myWan->lose(net.myC);  // settles C's part
  EXPECT_TRUE(net.myLan->take(DtForwarderPingMsgKind).empty()) << "answered while A still owes its answer";
  net.myWan->arrive(net.myA, *pingMsg(9, 2));
  net.tick();
  auto lan = net.myLan->take(DtForwarderPingMsgKind);
  ASSERT_EQ(lan.size(), 1u);
  EXPECT_EQ(pingStatusOf(lan[0]), 2u);
  EXPECT_TRUE(net.myWan->take(DtForwarderPingMsgKind).empty()) << "A, whose ping was replaced, got an answer";
  EXPECT_TRUE(net.myStack->processor<DtForwarderPingProcessor>()->pendingRequests().empty());
}

TEST(PingProcessor, TruncatedPingIsDroppedWithAWarning) {
  FakeNetwork net;
  CaptureNotify warn(QORRti::DtWarn, 2);
  auto m = pingMsg(9, 0);
  std::vector<char> cut(m->bytes(), m->bytes() + 26);
  net.myWan->myIncoming.emplace_back(net.myA, cut);
  net.tick();
  EXPECT_TRUE(warn.contains("DtForwarderPingFilter"));
  EXPECT_TRUE(net.myWan->take(DtForwarderPingMsgKind).empty());
  EXPECT_TRUE(net.myLan->take(DtForwarderPingMsgKind).empty());
}

TEST(FaultProcessor, LostNeighbourIsReportedOnceAndUpstreamLossIsFatal) {
  {
    FakeNetwork net;
    net.myWan->lose(net.myC);
    auto lan = net.myLan->take(DtForwarderConnectionLostMsgKind);
    ASSERT_EQ(lan.size(), 1u);
    EXPECT_EQ((static_cast<unsigned char>(lan[0].myBytes[24]) << 8) | static_cast<unsigned char>(lan[0].myBytes[25]),
              2);
    EXPECT_EQ((static_cast<unsigned char>(lan[0].myBytes[26]) << 8) | static_cast<unsigned char>(lan[0].myBytes[27]),
              7);
  }
  FakeNetwork net;
  DtDorAzadConnectMsg connect;
  connect.set(0x10001, net.myA.first, static_cast<unsigned long>(net.myA.second), QORRti::DtString("host"), true);
  net.myWan->arrive(net.myA, connect);
  net.tick();
  EXPECT_EQ(net.node().rootForwarder(), net.myA);
  EXPECT_EQ(net.node().nextHopToExec(), net.myA);
  EXPECT_EQ(net.node().faultProcessor()->connectionFilter().upstreamInboundConnection(), net.myA);
  EXPECT_EQ(net.myLan->take(DtDorAzadConnectMsgKind).size(), 1u);
  CaptureNotify fatal(QORRti::DtFatal, 2);
  net.myWan->lose(net.myA);
  EXPECT_TRUE(fatal.contains("ERROR: Upstream Connection to the dorazad failed."));
  EXPECT_TRUE(net.myLan->take(DtForwarderConnectionLostMsgKind).empty());
}
