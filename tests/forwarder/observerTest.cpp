/*
 * Checks how an observer manager hands port and tick events on to its observers, once over fake
 * ports and once through a real forwarder stack. The recording observer turns the calls that
 * matter here into short strings, and the tests compare those strings and their order with what
 * was provoked. In the first test the manager lives in an inner block, so its effect on observers
 * that outlive it can be checked. In the second, a thread plays two raw clients over sockets while
 * the test's own thread ticks the stack until the resignation is reported.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fakePorts.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "hubrelayObserver.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"

namespace {

// Records what it is told, as one line per event.
class RecordingObserver : public DtHubrelayObserver {
 public:
  int clientToForwarderConnectionEstablished(QORRti::DtString const&, QORRti::DtString const&, QORRti::DtString const&,
                                             unsigned id, DtAddrPort const&) override {
    myEvents.push_back("client+" + std::to_string(id));
    return myAnswer;
  }
  int clientToForwarderConnectionLost(QORRti::DtString const&, QORRti::DtString const&, unsigned id,
                                      DtAddrPort const&) override {
    myEvents.push_back("client-" + std::to_string(id));
    return myAnswer;
  }
  void clientToForwarderFederateJoined(QORRti::DtString const&, QORRti::DtString const&, QORRti::DtString const&,
                                       unsigned, unsigned, DtAddrPort const&, QORRti::DtString const&, unsigned,
                                       QORRti::DtString const&, QORRti::DtString const&, int) override {}
  // Of the two numbers, the second, the federate handle, is recorded: a name tank1, type Tanker
  // and handle 5 give "federate-tank1/Tanker/5".
  void clientToForwarderFederateLost(QORRti::DtString const& name, QORRti::DtString const& type, unsigned,
                                     unsigned handle, DtAddrPort const&) override {
    myEvents.push_back("federate-" + name.stdString() + "/" + type.stdString() + "/" + std::to_string(handle));
  }
  int forwarderToForwarderExecConnected(QORRti::DtString const&, unsigned long, DtAddrPort const&,
                                        QORRti::DtString const&, bool) override {
    myEvents.push_back("exec+");
    return 0;
  }
  int forwarderToForwarderExecLost(QORRti::DtString const&, unsigned long, DtAddrPort const&) override { return 0; }
  int clientToForwarderExecConnected(QORRti::DtString const&, unsigned long, DtAddrPort const&, QORRti::DtString const&,
                                     bool) override {
    return 0;
  }
  int clientToForwarderExecLost(QORRti::DtString const&, unsigned long, DtAddrPort const&) override { return 0; }
  void forwarderToForwarderConnectionEstablished(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                                 DtForwarderPort::AddressPair const&) override {}
  void forwarderToForwarderConnectionLost(QORRti::DtString const&, QORRti::DtString const&, unsigned id,
                                          DtForwarderPort::AddressPair const&) override {
    myEvents.push_back("fwd-" + std::to_string(id));
  }
  void forwarderToForwarderConnectionChanged(QORRti::DtString const&, QORRti::DtString const&, unsigned, unsigned,
                                             DtAddrPort const&) override {}
  // Keeps the count of missing peers, not their names: one missing peer gives "waiting1".
  void waitingForFowrarderConnections(PeerNames const&, PeerNames const& missing) override {
    myEvents.push_back("waiting" + std::to_string(missing.size()));
  }
  void notWaitingForFowrarderConnections() override { myEvents.push_back("notWaiting"); }
  int clientToForwarderSocketQueueUpdate(unsigned, int) override { return 0; }
  void addCallbacks() override {
    addTickCallback(&tick, 100.0);
    addTickCallback(&tick, 5.0);  // the same pair again: reaches the node once
  }
  void removeCallbacks() override { removeTickCallback(&tick); }
  // Static because registration takes a plain function. The observer comes back as an untyped
  // pointer that the base class supplies, since addTickCallback is given none.
  static void tick(void* self) { static_cast<RecordingObserver*>(self)->myTicks++; }

  std::vector<std::string> myEvents;
  int myTicks = 0;
  int myAnswer = 0;
};

}  // namespace

TEST(ObserverMgr, FansPortEventsOutAndLendsTheTick) {
  FakeNetwork net;
  auto first = std::make_shared<RecordingObserver>();
  auto second = std::make_shared<RecordingObserver>();
  {
    // Ends before the network and the observers do, so the checks after the block see what its
    // destructor leaves behind.
    DtHubrelayObserverMgr mgr;
    mgr.addObserver(first);
    mgr.addObserver(second);
    // addCallbacks names the same function again, yet first still ends with no ticks, while
    // second, without this early call, gets them.
    first->addTickCallback(&RecordingObserver::tick, 1.0);  // before the node: recorded only
    mgr.setForwarderNode(net.myStack->node());
    EXPECT_EQ(mgr.connectionId(), 2u);
    net.tick();
    net.tick();
    EXPECT_EQ(first->myTicks, 0);  // recorded before the node, so never handed on
    // Two ticks make one call: the first tick runs the callback, and the second comes before its
    // interval has passed.
    EXPECT_EQ(second->myTicks, 1);
    net.myWan->lose(net.myC);
    net.myWan->waitingForForwarderConnections({}, {{net.myC, QORRti::DtString("C")}});
    second->myAnswer = 4;
    DtAddrPort client{QORRti::DtInetAddr("10.1.1.1"), 5};
    // The answers are 0 from first and 4 from second, and the port still gets 0. The PortCallbacks
    // test shows the same for a 5, and that a -1 does change the result.
    EXPECT_EQ(net.myLan->connectionEstablished(QORRti::DtString(), QORRti::DtString(), 9, {client, client}), 0);
    // Whole lists are compared, so an event delivered twice, out of order or to one observer alone
    // fails here.
    for (auto const& o : {first, second})
      EXPECT_EQ(o->myEvents, (std::vector<std::string>{"fwd-7", "waiting1", "client+9"}));
    mgr.removeObserver(second);
    EXPECT_EQ(second->mgr(), nullptr);
  }
  EXPECT_EQ(first->mgr(), nullptr);  // the manager's end withdraws its observers
  int before = first->myTicks;
  net.tick();
  EXPECT_EQ(first->myTicks, before);
}

namespace {
std::vector<unsigned char> bytesOf(DtRtiMsg const& m) { return {m.bytes(), m.bytes() + m.length()}; }
}  // namespace

// A federate that resigns reaches the observers under its name and its federate type, through the real LAN port.
TEST(ObserverMgr, AResignedFederateIsReportedWithItsType) {
  // A network namespace has its own ports, so the fixed numbers below cannot clash with other
  // programs or tests.
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    auto params = QorTest::nodeParams("", 24801, 25801);
    DtForwarderStack stack(params.get(), false);
    auto seen = std::make_shared<RecordingObserver>();
    stack.observers().addObserver(seen);
    std::atomic<bool> done{false};
    // The raw clients wait for replies while this thread ticks the stack, so the two sides have to
    // run at the same time.
    std::thread clients([&] {
      RawRtiClient exec(24801);
      // The connect message carries the id given to this connection as 32 bits at byte 24; later
      // messages have to quote it.
      unsigned const execId = RawRtiClient::u32At(exec.readKind(DtConnectMsgKind), 24);
      DtDorAzadHandshakeMsg hs;
      hs.set(execId, execId, 0, QORRti::DtString("exechost"), 1);
      exec.send(bytesOf(hs));
      // Waits for the handshake's reply before the federate connects, so the exec is known by the
      // time a join has to be passed to it.
      exec.readKind(DtDorAzadHandshakeMsgKind, 5000);
      RawRtiClient federate(24801);
      unsigned const id = RawRtiClient::u32At(federate.readKind(DtConnectMsgKind), 24);
      DtJoinMsg join;
      // The join is the one message here that carries the type "Tanker". The resignation below
      // names handles alone, so the forwarder must remember the type from this point.
      join.set(id, 7, "Tanker", "Fed1", "tank1", "host", {}, 4, 0, {});
      federate.send(bytesOf(join));
      // Each message is awaited at the far side before the next one goes out, as nothing else
      // keeps order between two separate sockets.
      exec.readKind(DtJoinMsgKind, 5000);
      DtJoinResponseMsg answer;
      // Addresses the answer to the federate's connection; handles 1 and 5 set below are those the
      // confirm and the resignation repeat.
      answer.setDestinationID(id);
      answer.setFedexHandleToUse(1);
      answer.setFederateHandleToUse(5);
      answer.setFederateName("tank1");
      answer.setFullFedExName("Fed1");
      exec.send(bytesOf(answer));
      federate.readKind(DtJoinResponseMsgKind, 5000);
      DtJoinConfirmMsg confirm;
      confirm.set(id, 0);
      confirm.setFedEx(1);
      confirm.setFederateHandle(5);
      federate.send(bytesOf(confirm));
      exec.readKind(DtJoinConfirmMsgKind, 5000);
      DtResignMsg resign;
      resign.setResignAction(3);
      resign.setResignReason(0);
      resign.setFederateHandle(5);
      resign.setFedEx(1);
      federate.send(bytesOf(resign));
      exec.readKind(DtResignMsgKind, 5000);
      // Keeps both connections open for up to 2 seconds (400 times 5 ms). If they closed sooner,
      // the loss of a connection could be what reports the federate, instead of its resignation.
      for (int i = 0; i < 400 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    // Finds the first entry that starts with "federate-", passing over connection events; an empty
    // string means none has come yet.
    auto const lost = [&] {
      for (auto const& e : seen->myEvents)
        if (e.rfind("federate-", 0) == 0) return e;
      return std::string();
    };
    // The bound of 500 rounds turns a missing report into a failed comparison with an empty string
    // instead of an endless loop.
    for (int i = 0; i < 500 && lost().empty(); ++i) QorTest::tickAll({&stack}, 10);
    // Set before the join, also when nothing was reported, so the client thread leaves its waiting
    // loop at once.
    done = true;
    clients.join();
    EXPECT_EQ(lost(), "federate-tank1/Tanker/5");
    stack.observers().removeObserver(seen);
  }));
}
