// The synchronous connection manager: creation, handler tables, sending and its fallbacks, holding during a
// save, and the reliable connection's handshake, loss and repair against a scripted forwarder over loopback.

#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "connectMgr.h"
#include "forwarderHandshake.h"
#include "msgFactory.h"
#include "privateNetns.h"
#include "rtiMsgs.h"
#include "scriptedPeer.h"
#include "waitFor.h"

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

// Best effort to a loopback unicast address (never a real interface), nothing reliable.
std::unique_ptr<DtRIDParameters> localParams() {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(false);
  p->setDestAddrString(DtString("127.0.0.1"));
  p->setUdpPort(9);
  // Without bundling a lone message does not wait for others to fill a packet, so the tests can
  // look for it at the receiver without flushing first.
  p->setEnablePacketBundling(false);
  p->setNotifyLevel(1);
  // The channel field is process-wide; the message tests in this program expect it off.
  p->setDataDistMgmt(0);
  return p;
}

// Reliable through a forwarder on the given loopback port; best effort only once joined.
std::unique_ptr<DtRIDParameters> forwarderParams(int port) {
  auto p = localParams();
  p->setUseDorAzad(true);
  // Makes the reliable connection a requirement: if the forwarder cannot be reached or does not
  // finish the handshake, create() returns null instead of a manager without it.
  p->setInternalMsgReliableWhenUsingDorazad(1);
  p->setConfigureConnectionWithRid(true);
  p->setTcpForwarderAddr(DtString("127.0.0.1"));
  p->setTcpPort(port);
  // Bounds the wait for the forwarder's part of the handshake; the test with a silent forwarder
  // shortens it further.
  p->setResponseInterval(1.0f);
  p->setFlushTimeoutInterval(0.1f);
  return p;
}

std::vector<unsigned char> bytesOf(DtRtiMsg const& m) {
  return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
}

// Reads four bytes, high byte first: 00 00 00 4d gives 77. There is no bounds check here, so
// callers compare the message's size with the last offset they read before calling.
unsigned u32At(std::vector<unsigned char> const& m, int at) {
  return (unsigned(m[at]) << 24) | (m[at + 1] << 16) | (m[at + 2] << 8) | m[at + 3];
}

void sendTo(ScriptedPeer& peer, DtRtiMsg const& m) {
  auto b = bytesOf(m);
  peer.sendBytes(reinterpret_cast<char const*>(b.data()), b.size());
}

// The forwarder's side of the federate's goodbye at close: its farewell read, then acknowledged.
void answerGoodbye(ScriptedPeer& peer) {
  // The goodbye is read before it is answered because the closing manager waits for this answer. A
  // script that leaves it out holds the manager's destructor back for about ten seconds.
  peer.readKind(DtDeleteSocketMsgKind);
  sendTo(peer, DtDeleteSocketMsg());
}

// Records the kinds in the order of dispatch. The handlers are static because the manager takes a
// plain function and a pointer; the pointer must stay valid as long as messages are dispatched to
// it. The "B:" prefix tells two registrations apart when they share one list.
struct Calls {
  std::vector<std::string> seen;
  static void record(DtRtiMsg const& m, void* self) { static_cast<Calls*>(self)->seen.push_back(m.kindString()); }
  static void recordB(DtRtiMsg const& m, void* self) {
    static_cast<Calls*>(self)->seen.push_back(std::string("B:") + m.kindString());
  }
};

// A creator that yields no manager: a null result from create() then shows that this one was asked
// and that nothing else stepped in.
DtConnectionMgr* makeNothing(DtRIDParameters*, bool, std::shared_ptr<DtStewardLrcClient>) { return nullptr; }

// Counts across the whole program, so the test that reads it sets it to zero first.
int theInternalCalls = 0;
DtConnectionMgr* makeInternal(DtRIDParameters* p, bool f, std::shared_ptr<DtStewardLrcClient> c) {
  ++theInternalCalls;
  return new DtConnectionMgr(p, f, c);
}

}  // namespace

// The creator functions are static, hence shared by the whole program. The test sets both back to
// null, otherwise later tests would get their managers from them.
TEST(ConnectionMgr, CreatorsDecideTheManager) {
  auto params = localParams();
  std::unique_ptr<DtConnectionMgr> plain(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->hasTransport(QORRti::DtBestEffort));
  EXPECT_FALSE(plain->hasTransport(QORRti::DtReliable));
  // A value outside the two known transports must answer false, not index past a table or fall
  // into one of the two.
  EXPECT_FALSE(plain->hasTransport(static_cast<QORRti::DtTransportType>(2)));
  EXPECT_EQ(plain->readFileDescriptor(rti1516e::RELIABLE), -1);
  EXPECT_FALSE(plain->lockServiceCall()) << "the synchronous manager has no service-call mutex";
  EXPECT_FALSE(plain->enterServiceCall());
  EXPECT_NE(plain->connectionId(), 0u) << "chosen locally without a peer";

  theInternalCalls = 0;
  DtConnectionMgr::setInternalCreatorFunction(&makeInternal);
  DtConnectionMgr::setCreatorFunction(&makeNothing);
  // Both creators are set here. The null result together with a count of 0 shows that the internal
  // creator is not tried as a fallback when the user's returns nothing.
  EXPECT_EQ(DtConnectionMgr::create(params.get(), true, nullptr), nullptr) << "the user creator wins";
  EXPECT_EQ(theInternalCalls, 0);
  DtConnectionMgr::setCreatorFunction(nullptr);
  // With the user's creator cleared the internal one is asked, exactly once.
  std::unique_ptr<DtConnectionMgr> internal(DtConnectionMgr::create(params.get(), true, nullptr));
  EXPECT_EQ(theInternalCalls, 1);
  DtConnectionMgr::setInternalCreatorFunction(nullptr);

  // A required reliable connection that cannot be made fails init; create then gives nothing.
  auto unreachable = forwarderParams(1);
  // Set up before the call, since the explanation is given while create() runs and no manager is
  // left to ask afterwards.
  CaptureNotify capture(QORRti::DtFatal, 0);
  EXPECT_EQ(DtConnectionMgr::create(unreachable.get(), true, nullptr), nullptr);
  EXPECT_NE(capture.text().find("Failed to create a reliable connection to the Hubrelay."), std::string::npos);
  EXPECT_NE(capture.text().find("RTI_internalMsgReliableWhenUsingDorazad is enabled in your rid file ("),
            std::string::npos);
  // The reason ends with the RID file's path and ")."; the details follow it at once.
  EXPECT_NE(capture.text().find(").\nConnection information:\nForwarder Address: 127.0.0.1\nPort: 1"),
            std::string::npos)
      << capture.text();
}

TEST(ConnectionMgr, HandlerTablesDispatchInOrder) {
  auto params = localParams();
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(mgr, nullptr);
  Calls calls;
  // The same function and pointer are registered twice on purpose: the table keeps both, so one
  // message gives two equal entries ahead of the wildcard's.
  mgr->addMsgCallback(DtAliveMsgKind, &Calls::record, &calls, false);
  mgr->addMsgCallback(DtAliveMsgKind, &Calls::record, &calls, false);
  mgr->addWildcardMsgCallback(&Calls::recordB, &calls, false);
  DtAliveMsg alive;
  mgr->processMsg(alive);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"AliveMsgKind", "AliveMsgKind", "B:AliveMsgKind"}));

  calls.seen.clear();
  // Function, pointer and kind together name the registration. The wildcard shares the pointer but
  // has another function and no kind, so it stays.
  mgr->removeMsgCallback(DtAliveMsgKind, &Calls::record, &calls, false);
  DtDeleteSocketMsg other;
  mgr->processMsg(alive);
  mgr->processMsg(other);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"B:AliveMsgKind", "B:DeleteSocketMsgKind"}))
      << "one removal removes both registrations; wildcards see every kind";

  // A null function must be refused when it is registered; accepted, it would crash only later, at
  // the first message of that kind. FAIL() is reached only if nothing was thrown.
  try {
    mgr->addMsgCallback(DtAliveMsgKind, nullptr, nullptr, false);
    FAIL();
  } catch (QORRti::DtException const& e) {
    EXPECT_NE(std::string(e.message())
                  .find("Attempted to add a NULL function to message callback manager for message kind AliveMsgKind"),
              std::string::npos);
  }
}

namespace {
// A handler that takes itself out of the table while the manager is still walking through it.
struct SelfRemover {
  DtConnectionMgr* mgr;
  int calls = 0;
  static void once(DtRtiMsg const&, void* self) {
    auto* s = static_cast<SelfRemover*>(self);
    ++s->calls;
    s->mgr->removeMsgCallback(DtAliveMsgKind, &SelfRemover::once, self, false);
  }
};
}  // namespace

TEST(ConnectionMgr, HandlerMayRemoveItselfWhileDispatched) {
  auto params = localParams();
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  SelfRemover remover{mgr.get()};
  Calls calls;
  // The order matters: the self-removing handler comes first, so its removal changes the table
  // while an entry behind it is still to be called. Two messages then give 1 call here and 2 for
  // the recorder; a skipped entry would leave the recorder with 1.
  mgr->addMsgCallback(DtAliveMsgKind, &SelfRemover::once, &remover, false);
  mgr->addMsgCallback(DtAliveMsgKind, &Calls::record, &calls, false);
  DtAliveMsg alive;
  mgr->processMsg(alive);
  mgr->processMsg(alive);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(calls.seen.size(), 2u) << "the later handler still runs";
}

TEST(ConnectionMgr, MessagesHeldDuringASaveAreReleasedFirstAndSeenOnceByTheMom) {
  auto params = localParams();
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  Calls normal, mom;
  mgr->addMsgCallback(DtDeleteSocketMsgKind, &Calls::record, &normal, false);
  // The last argument chooses the table: true registers with the MOM table, false with the normal
  // one.
  mgr->addWildcardMsgCallback(&Calls::record, &mom, true);
  mgr->setSaveInProgress(true);
  DtDeleteSocketMsg held;
  // A held message also returns 0, so the return value does not tell whether the handlers have
  // run; the empty list below does.
  EXPECT_EQ(mgr->handleMsg(held), 0);
  EXPECT_TRUE(normal.seen.empty()) << "held while the save runs";
  EXPECT_FALSE(mgr->processPendingMsg()) << "still held";
  mgr->setSaveInProgress(false);
  // A single tick after the save must release the message.
  EXPECT_TRUE(mgr->tick());
  EXPECT_EQ(normal.seen, std::vector<std::string>{"DeleteSocketMsgKind"});
  // The MOM table is offered the message when it is handled and not again at its release. One
  // entry in total, not two, is the point here.
  EXPECT_EQ(mom.seen.size(), 1u);
  EXPECT_FALSE(mgr->processPendingMsg());
}

// Copies read before the federation binding passed no filter: once bound, whether they wait in the pending queue or
// come through handleMsg from a receive queue, those of another execution are dropped (the MOM table sees none of
// them either), and those for the bound one or for none are processed. Unbound, every one is processed.
TEST(ConnectionMgr, HeldMessagesOfAnotherExecutionAreDroppedOnceBound) {
  // One row for each form a stamp can take. With a binding, the rows marked as processed give the
  // list "9", "0", "fedex"; without one all five come through, as "9", "0", "7", "fedex", "other".
  struct Stamp {
    char const* what;
    int handle;        // the execution handle stamp, used when no name is given
    char const* name;  // the execution name stamp
    bool processed;    // once bound to "fedex", handle 9
  };
  Stamp const stamps[] = {
      {"the bound handle", 9, nullptr, true}, {"no execution", 0, nullptr, true},
      {"another handle", 7, nullptr, false},  {"the bound name", 0, "fedex", true},
      {"another name", 0, "other", false},
  };
  // Returns a bare pointer that the receiver must own: the pending queue takes it over in one
  // variant, the held list in the other.
  auto stamped = [](Stamp const& stamp) {
    auto* message = new DtAliveMsg;
    if (stamp.name)
      message->setFedEx(DtString(stamp.name));
    else
      message->setFedEx(stamp.handle);
    return message;
  };
  for (bool pending : {true, false}) {
    for (bool bound : {true, false}) {
      SCOPED_TRACE(std::string(pending ? "pending queue" : "handleMsg") + (bound ? ", bound" : ", unbound"));
      auto params = localParams();
      std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
      ASSERT_NE(mgr, nullptr);
      // Filled before connectFederation below, because the messages must already be waiting when
      // the binding is made. Bound first, the test would not cover messages that came in without a
      // filter.
      std::vector<std::unique_ptr<DtAliveMsg>> held;
      for (Stamp const& stamp : stamps) {
        if (pending)
          mgr->addPendingMsg(stamped(stamp));
        else
          held.emplace_back(stamped(stamp));
      }
      if (bound) mgr->connectFederation(nullptr, DtString("fedex"), 5, 9);
      // Notes the name if the message has one and otherwise the handle as text, which is how the
      // expected list is built too.
      struct Seen {
        std::vector<std::string> stamps;
        static void take(DtRtiMsg const& m, void* self) {
          DtString const name = m.fedExName();
          static_cast<Seen*>(self)->stamps.push_back(name.isEmpty() ? std::to_string(m.fedExHandle()) : name.c_str());
        }
      } normal, mom;
      mgr->addMsgCallback(DtAliveMsgKind, &Seen::take, &normal, false);
      mgr->addMsgCallback(DtAliveMsgKind, &Seen::take, &mom, true);
      if (pending) {
        // Ten turns are enough for the five messages; the bound keeps a queue that never reports
        // itself empty from hanging the test.
        for (int i = 0; i < 10 && mgr->processPendingMsg(); ++i) {
        }
        EXPECT_FALSE(mgr->processPendingMsg()) << "every held message was taken";
      } else {
        // Dropped and processed messages alike return 0, so only the recorded stamps show the
        // difference.
        for (auto& message : held) EXPECT_EQ(mgr->handleMsg(*message), 0);
      }
      std::vector<std::string> expected;
      for (Stamp const& stamp : stamps)
        if (!bound || stamp.processed) expected.push_back(stamp.name ? stamp.name : std::to_string(stamp.handle));
      EXPECT_EQ(normal.stamps, expected);
      // Released pending messages are not offered to the MOM table again; those handled now are, when kept.
      EXPECT_EQ(mom.stamps, pending ? std::vector<std::string>{} : expected);
      if (bound) mgr->disconnectFederation();
    }
  }
}

TEST(ConnectionMgr, MetadataSwitchesAndUnknownTypes) {
  auto params = localParams();
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  CaptureNotify capture(QORRti::DtWarn, 1);
  // The type is not known to the manager: both setting and querying it must warn and do nothing
  // else, and the query answers false even after the attempt to switch it on.
  mgr->setMetadataControl(DtMetadataTestId, true);
  EXPECT_FALSE(mgr->isMetadataEnabled(DtMetadataTestId));
  EXPECT_EQ(capture.text(),
            "DtConnectionMgr: Attempt to set unknown metadata (type 5) ignored.\n"
            "DtConnectionMgr: Attempt to query unknown metadata (type 5).\n");
  // A known type starts switched off and follows the switch, in contrast to the unknown one above.
  EXPECT_FALSE(mgr->isMetadataEnabled(DtMetadataTransportType));
  mgr->setMetadataControl(DtMetadataTransportType, true);
  EXPECT_TRUE(mgr->isMetadataEnabled(DtMetadataTransportType));

  auto udpForwarder = localParams();
  // With this mode both items are on from creation, without a call of setMetadataControl.
  udpForwarder->setDistributedUdpForwarderMode(2);
  std::unique_ptr<DtConnectionMgr> both(DtConnectionMgr::create(udpForwarder.get(), true, nullptr));
  EXPECT_TRUE(both->isMetadataEnabled(DtMetadataTransportType));
  EXPECT_TRUE(both->isMetadataEnabled(DtMetadataMcastAddr));
}

// Both switches are on while delay, rate and auto-provide delay are all zero: no throttle is made,
// and the delayed update requests are reported as off in spite of their switch. A rate of 10 alone
// brings both back.
TEST(ConnectionMgr, ThrottleOnlyWithANonZeroSetting) {
  auto params = localParams();
  params->setEnableMessageThrottling(true);
  params->setAllProvideUpdateRequestsDelayed(true);
  params->setTransmitDelay(0);
  params->setTransmitRate(0);
  params->setAutoProvideDelay(0);
  std::unique_ptr<DtConnectionMgr> none(DtConnectionMgr::create(params.get(), true, nullptr));
  EXPECT_EQ(none->throttle(), nullptr);
  EXPECT_FALSE(none->allProvideUpdateRequestsDelayed());
  params->setTransmitRate(10);
  std::unique_ptr<DtConnectionMgr> some(DtConnectionMgr::create(params.get(), true, nullptr));
  EXPECT_NE(some->throttle(), nullptr);
  EXPECT_TRUE(some->allProvideUpdateRequestsDelayed());
}

TEST(ConnectionMgr, SendingNumbersStampsAndRestores) {
  // Two managers on loopback: the sender's default destination is the receiver's socket.
  auto rxParams = localParams();
  std::unique_ptr<DtConnectionMgr> rx(DtConnectionMgr::create(rxParams.get(), true, nullptr));
  ASSERT_NE(rx, nullptr);
  auto txParams = localParams();
  // The receiver must exist first, because the port is read from the socket it actually opened.
  txParams->setUdpPort(rx->bestEffortConn()->socket()->localEndpoint().port());
  std::unique_ptr<DtConnectionMgr> tx(DtConnectionMgr::create(txParams.get(), true, nullptr));
  ASSERT_NE(tx, nullptr);

  // Three lists filled in step: entry i of each belongs to the same message.
  struct Got {
    std::vector<unsigned long> sequence, federate, fedEx;
    static void take(DtRtiMsg const& m, void* self) {
      auto* g = static_cast<Got*>(self);
      g->sequence.push_back(m.sequenceNumber());
      g->federate.push_back(m.federateHandle());
      g->fedEx.push_back(m.fedExHandle());
    }
  } got;
  rx->addMsgCallback(DtAliveMsgKind, &Got::take, &got, false);

  DtAliveMsg named;
  named.setFedEx(DtString("abc"));
  // The message takes number 1 and is 24 bytes long. Its tag "abc" is its own, as there is no
  // federation yet to stamp it with.
  EXPECT_EQ(tx->sendStamped(named, QORRti::DtBestEffort, DtInetAddr()), 24);
  EXPECT_EQ(named.fedExName(), DtString("abc")) << "not joined: the stamp stays the message's";

  // Both sides bind to handle 9 as different federates, 5 and 6. The receiver has not ticked yet,
  // so it reads even the first message only after it is bound.
  tx->connectFederation(nullptr, DtString("fedex"), 5, 9);
  rx->connectFederation(nullptr, DtString("fedex"), 6, 9);
  EXPECT_EQ(tx->sendStamped(named, QORRti::DtBestEffort, DtInetAddr()), 24);
  EXPECT_EQ(named.fedExName(), DtString("abc")) << "restored after the stamped send";
  // This call deletes the message, so it must be given one from the heap that nobody else holds.
  tx->sendStampedAnonymousAndDelete(new DtAliveMsg, QORRti::DtBestEffort, DtInetAddr());
  {
    CaptureNotify capture(QORRti::DtWarn, 1);
    // An unknown transport is warned about, yet the message still goes out: it is number 4 of the
    // sequence checked below.
    tx->send(DtAliveMsg(), static_cast<QORRti::DtTransportType>(7), DtInetAddr());
    EXPECT_EQ(capture.text(), "unexpected transport type in connectionMgr::send");
  }
  {
    CaptureNotify capture(QORRti::DtVerbose, 3);
    capture.text();
    DtAliveMsg reliable;
    // Set by hand to the handle the receiver is bound to, so that the message passes its filter.
    // It arrives as number 5, although it was asked to go reliably and there is no such
    // connection.
    reliable.setFedEx(9);
    tx->send(reliable, QORRti::DtReliable, DtInetAddr());
    EXPECT_NE(capture.text().find("Reliable send failed.  Attempting to send best-effort...\n"), std::string::npos);
  }
  ASSERT_TRUE(QorTest::waitFor(
      [&] {
        rx->tick();
        return got.sequence.size() >= 4;
      },
      std::chrono::seconds(10)));
  // The first, unjoined message carries another federation's tag and is filtered once rx joined; the rest
  // arrive in order with consecutive numbers.
  EXPECT_EQ(got.sequence, (std::vector<unsigned long>{2, 3, 4, 5}));
  // The stamped send puts in the sender's federate handle, 5; the anonymous one, next in the list,
  // leaves 0.
  EXPECT_EQ(got.federate[0], 5u);
  EXPECT_EQ(got.federate[1], 0u) << "anonymous";
  EXPECT_EQ(got.fedEx[0], 9u);

  tx->disconnectFederation();
  tx->send(DtAliveMsg(), QORRti::DtBestEffort, DtInetAddr());
  // Leaving sets the numbering back, so the one message sent since then took number 1 and not 6.
  EXPECT_EQ(tx->sequenceNumber(), 1u) << "numbering restarts after leaving the federation";
}

// A message the caller keeps is stamped with the execution of each send and gets its own tag back after it: sent
// again and again, to one execution after another, by handle or by name, every copy carries the execution of its
// send while the kept bytes stay as they were.
TEST(ConnectionMgr, AKeptMessageCarriesEachSendsExecutionAndKeepsItsOwnTag) {
  auto rxParams = localParams();
  std::unique_ptr<DtConnectionMgr> rx(DtConnectionMgr::create(rxParams.get(), true, nullptr));
  ASSERT_NE(rx, nullptr);
  auto txParams = localParams();
  txParams->setUdpPort(rx->bestEffortConn()->socket()->localEndpoint().port());
  std::unique_ptr<DtConnectionMgr> tx(DtConnectionMgr::create(txParams.get(), true, nullptr));
  ASSERT_NE(tx, nullptr);

  // Writes the five tag bytes as ten hex digits. The cast keeps a byte such as e9 from being
  // sign-extended to ffffffe9 where char is signed, which would not fit the two digits.
  auto tagOf = [](DtRtiMsg const& m) {
    std::string hex;
    char digits[3];
    for (int i = 0; i < 5; ++i) {
      std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(m.netHeader()->myFedEx[i]));
      hex += digits;
    }
    return hex;
  };
  // Holds the formatter as a plain function pointer, because the static handler can capture
  // nothing; the lambda above captures nothing either and so converts to one.
  struct Got {
    std::vector<std::string> tags;
    std::string (*tagOf)(DtRtiMsg const&);
    static void take(DtRtiMsg const& m, void* self) {
      auto* g = static_cast<Got*>(self);
      g->tags.push_back(g->tagOf(m));
    }
  } got{{}, tagOf};
  rx->addMsgCallback(DtAliveMsgKind, &Got::take, &got, false);

  // A handle is written as a zero byte and four bytes, high byte first, so 12 gives 00 0000000c. A
  // name takes the five bytes itself: "Fleet" fills them exactly and has no end mark. With a
  // nonzero handle the name is not used, so "fedA" appears with two different tags.
  struct Execution {
    char const* name;
    int handle;
    char const* tag;  // what every message sent while joined carries
  } const executions[] = {
      {"fedA", 9, "0000000009"},               // stamped with the handle
      {"Fleet", 0, "466c656574"},              // no handle: stamped with the name
      {"fedA", 12, "000000000c"},              // the same name, another handle
      {"a-long-federation", 0, "612d6c6f6e"},  // its first three and last two bytes
      {"fedB", 0, "6665644200"},               // a short name with its end
  };
  // Kept messages of each form of tag: a short and a long name, a handle, none.
  std::vector<std::unique_ptr<DtAliveMsg>> kept;
  for (int i = 0; i < 4; ++i) kept.push_back(std::make_unique<DtAliveMsg>());
  kept[0]->setFedEx(DtString("abc"));
  // The long name keeps e9 78 79 from its front and 67 fc from its end. Its outer bytes lie above
  // 7f to catch sign mistakes. The first escape ends before the x, which is not a hex digit.
  kept[1]->setFedEx(DtString("\xe9xyz-long\xfc"));
  kept[2]->setFedEx(7);
  kept[3]->setFedEx(0);
  std::vector<std::string> own;
  // Taken before the first send, as the reference for what the messages must look like after every
  // later one.
  for (auto const& m : kept) own.push_back(tagOf(*m));
  EXPECT_EQ(own, (std::vector<std::string>{"6162630000", "e9787967fc", "0000000007", "0000000000"}));

  for (Execution const& e : executions) {
    SCOPED_TRACE(e.name);
    // Sender and receiver move to the next execution together; otherwise the receiver's filter
    // would drop the messages.
    tx->connectFederation(nullptr, DtString(e.name), 5, e.handle);
    rx->connectFederation(nullptr, DtString(e.name), 6, e.handle);
    got.tags.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) {
      // Checked after each of the two calls, since a tag left unrestored by the first would be
      // hidden by the second.
      EXPECT_EQ(tx->sendStamped(*kept[i], QORRti::DtBestEffort, DtInetAddr()), 24);
      EXPECT_EQ(tagOf(*kept[i]), own[i]) << "message " << i << " after its stamped send";
      EXPECT_EQ(tx->sendStampedAnonymous(*kept[i], QORRti::DtBestEffort, DtInetAddr()), 24);
      EXPECT_EQ(tagOf(*kept[i]), own[i]) << "message " << i << " after its anonymous send";
    }
    // Four kept messages sent two ways make eight arrivals for each execution.
    ASSERT_TRUE(QorTest::waitFor(
        [&] {
          rx->tick();
          return got.tags.size() >= 2 * kept.size();
        },
        std::chrono::seconds(10)))
        << got.tags.size() << " arrived";
    EXPECT_EQ(got.tags, std::vector<std::string>(2 * kept.size(), e.tag));
    // Both leave before the next round, so each execution is joined from the unbound state.
    tx->disconnectFederation();
    rx->disconnectFederation();
  }
}

// The forwarder sends two ordinary messages ahead of its connect message. The manager must finish
// the handshake without losing or reordering them and hand them out at later ticks.
TEST(ConnectionMgr, ForwarderHandshakeKeepsEarlyMessagesInOrder) {
  ScriptedPeer peer;
  std::atomic<bool> confirmed{false};
  // Plain variables are enough: the thread writes them before it sets confirmed, and the test
  // reads them only after it has seen that flag.
  unsigned origHandle = 0, finalHandle = 0;
  std::thread forwarder([&] {
    if (!peer.accept()) return;
    DtAliveMsg early;
    DtDeleteSocketMsg early2;
    early2.set(3);
    DtConnectMsg connect;
    connect.set(77);
    for (DtRtiMsg* m : std::initializer_list<DtRtiMsg*>{&early, &early2, &connect}) {
      sendTo(peer, *m);
    }
    auto confirm = peer.readKind(DtConnectConfirmMsgKind);
    // The two handles lie at offsets 24 and 28 behind the 24-byte header, so 32 bytes are needed
    // before they can be read.
    if (confirm.size() >= 32) {
      origHandle = u32At(confirm, 24);
      finalHandle = u32At(confirm, 28);
      confirmed = true;
    }
    // Also answered when the confirmation was too short, so that a failed check does not add the
    // long wait for the goodbye.
    answerGoodbye(peer);
  });
  auto params = forwarderParams(peer.port());
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->connectionId(), 77u);
  EXPECT_EQ(mgr->bestEffortConn(), nullptr) << "opened only when joined";
  EXPECT_EQ(mgr->internalTransportType(), QORRti::DtReliable);
  ASSERT_TRUE(QorTest::waitFor([&] { return confirmed.load(); }, std::chrono::seconds(10)));
  EXPECT_EQ(origHandle, 77u);
  EXPECT_EQ(finalHandle, 77u);

  // The handler is registered only now, after create() has returned, and still gets both early
  // messages: they were kept, not dispatched during the handshake. The connect message is not
  // among them, as the handshake used it up.
  Calls calls;
  mgr->addWildcardMsgCallback(&Calls::record, &calls, false);
  mgr->tick();
  mgr->tick();
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"AliveMsgKind", "DeleteSocketMsgKind"}));
  // Destroyed before the join: the destructor sends the goodbye that the forwarder thread is
  // waiting for. The other way round the join would wait for a message not yet sent.
  mgr.reset();
  forwarder.join();
}

// Dropping the ancillary connections takes the primary off the list of reliable connections too; it stays open.
TEST(ConnectionMgr, DroppingTheAncillariesTakesThePrimaryOffTheList) {
  ScriptedPeer peer;
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 5)) return;
    answerGoodbye(peer);
  });
  auto params = forwarderParams(peer.port());
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->ancillaryReliableConnsCount(), 1u);  // the primary
  mgr->destroyAncillaryRelConns();
  EXPECT_EQ(mgr->ancillaryReliableConnsCount(), 0u);
  ASSERT_NE(mgr->reliableConn(), nullptr);
  EXPECT_TRUE(mgr->reliableConn()->isOk());
  mgr.reset();
  forwarder.join();
}

// The best-effort socket's receive buffer is the RID's size, also below what the system granted at opening.
TEST(ConnectionMgr, BestEffortReceiveBufferIsTheRidSize) {
  auto params = localParams();
  params->setSocketReceiveBufferSize(20000);
  // Captured from before creation, since the buffer is set while the socket is opened and a
  // complaint would come then.
  CaptureNotify capture(QORRti::DtInfo, 2);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(mgr, nullptr);
  ASSERT_NE(mgr->bestEffortConn(), nullptr);
  int const size = mgr->bestEffortConn()->socket()->inetSocket()->getReceiveBufferSize();
  EXPECT_GT(size, 0);
  EXPECT_LE(size, 2 * 20000);  // the kernel reports twice what it keeps for its bookkeeping
  EXPECT_EQ(capture.text().find("receive buffer"), std::string::npos) << capture.text();
}

// The forwarder accepts the TCP connection but sends no connect message, so the failure must come
// from the time limit and not from a refused connection.
TEST(ConnectionMgr, HandshakeWithoutConnectTimesOut) {
  ScriptedPeer peer;
  std::thread forwarder([&] {
    peer.accept();
    peer.readMessage(8);  // stays silent until the manager gives up and says goodbye
    peer.closeClient();
  });
  auto params = forwarderParams(peer.port());
  // Two tenths of a second instead of one, as the test has to wait the limit out.
  params->setResponseInterval(0.2f);
  CaptureNotify capture(QORRti::DtWarn, 1);
  EXPECT_EQ(DtConnectionMgr::create(params.get(), true, nullptr), nullptr);
  EXPECT_NE(capture.text().find("Failed to complete connection to the Hubrelay.\n"), std::string::npos);
  forwarder.join();
}

using QorTest::acceptFederate;

TEST(ConnectionMgr, LostForwarderWithoutReconnectFailsTheNextSend) {
  ScriptedPeer peer;
  std::thread forwarder([&] {
    acceptFederate(peer, 5);
    peer.closeClient();
  });
  auto params = forwarderParams(peer.port());
  params->setReconnectEnabled(false);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(mgr, nullptr);
  // Joined first, so that the forwarder's end is already closed when the sends begin.
  forwarder.join();
  CaptureNotify capture(QORRti::DtWarn, 1);
  bool thrown = false;
  // Repeated because TCP may accept a write or more before the loss of the peer shows. At 10 ms a
  // turn the loop gives up after about 2 s.
  for (int i = 0; i < 200 && !thrown; ++i) {
    try {
      mgr->send(DtAliveMsg(), QORRti::DtReliable, DtInetAddr());
      mgr->tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } catch (rti1516e::RTIinternalError const& e) {
      thrown = true;
      EXPECT_NE(std::wstring(e.what()).find(L"Primary TCP connection has been broken."), std::wstring::npos);
    }
  }
  EXPECT_TRUE(thrown);
  EXPECT_NE(capture.text().find("RTI: Primary TCP connection has been broken.\nPerhaps the dorazad or Hubrelay is no "
                                "longer running.\n"),
            std::string::npos);
  // The broken connection is dropped and not kept as one that refuses sends.
  EXPECT_EQ(mgr->reliableConn(), nullptr);
}

// The script drops the federate after giving it handle 5, takes it again on the same port with
// handle 6, and then answers its reconnect request, which names both handles.
TEST(ConnectionMgr, LostForwarderIsRepairedWithAReconnectExchange) {
  ScriptedPeer peer;
  std::atomic<unsigned> oldHandle{0}, newHandle{0};
  std::thread forwarder([&] {
    if (!acceptFederate(peer, 5)) return;
    peer.closeClient();
    if (!acceptFederate(peer, 6)) return;
    auto request = peer.readKind(DtReconnectMsgKind);
    // Shorter requests are not read; the three fields echoed below end at byte 36.
    if (request.size() < 42) return;
    oldHandle = u32At(request, 24);
    newHandle = u32At(request, 28);
    DtReconnectMsg answer;
    // The answer repeats the three values of the request and adds the verdict.
    answer.set(u32At(request, 24), u32At(request, 28), u32At(request, 32), DtReconnectMsg::DtReconnectAccepted);
    sendTo(peer, answer);
    answerGoodbye(peer);
  });
  auto params = forwarderParams(peer.port());
  params->setReconnectEnabled(true);
  // No pause before the new attempt, so that the test does not have to wait.
  params->setFederateReconnectPause(0);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(mgr, nullptr);
  CaptureNotify capture(QORRti::DtWarn, 1);
  // The loss is noticed and repaired inside tick(). No further tick is needed before the text is
  // checked for its end, "succeeded".
  ASSERT_TRUE(QorTest::waitFor(
      [&] {
        mgr->tick();
        return capture.text().find("Reliable connection lost.") != std::string::npos;
      },
      std::chrono::seconds(20)));
  EXPECT_NE(capture.text().find("Reliable connection lost.  Attempt to Reconnect...succeeded.\n"), std::string::npos);
  EXPECT_EQ(oldHandle.load(), 5u);
  EXPECT_EQ(newHandle.load(), 6u);
  // The manager takes over the handle of the new connection, 6, in place of 5.
  EXPECT_EQ(mgr->connectionId(), 6u);
  mgr.reset();
  forwarder.join();
}

#include "metadataMcastAddr.h"
#include "metadataTransportType.h"

TEST(ConnectionMgr, SwitchedOnItemsTravelWithEverySend) {
  auto rxParams = localParams();
  std::unique_ptr<DtConnectionMgr> rx(DtConnectionMgr::create(rxParams.get(), true, nullptr));
  auto txParams = localParams();
  txParams->setUdpPort(rx->bestEffortConn()->socket()->localEndpoint().port());
  std::unique_ptr<DtConnectionMgr> tx(DtConnectionMgr::create(txParams.get(), true, nullptr));
  tx->setMetadataControl(DtMetadataTransportType, true);
  tx->setMetadataControl(DtMetadataMcastAddr, true);
  // The type starts as reliable, the opposite of what is expected, so finding best effort shows
  // that the item was really read.
  struct Items {
    int seen = 0;
    bool transport = false, mcast = false;
    QORRti::DtTransportType type = QORRti::DtReliable;
    static void take(DtRtiMsg const& m, void* self) {
      auto* s = static_cast<Items*>(self);
      ++s->seen;
      // The item's class takes a message it may change, hence the cast; here it is only read.
      s->transport = DtRtiMtdTransportType(const_cast<DtRtiMsg*>(&m)).get(s->type);
      DtInetAddr group;
      s->mcast = DtRtiMtdMcastAddr(const_cast<DtRtiMsg*>(&m)).get(group);
    }
  } items;
  rx->addMsgCallback(DtAliveMsgKind, &Items::take, &items, false);
  DtAliveMsg alive;
  tx->send(alive, QORRti::DtBestEffort, DtInetAddr());
  ASSERT_TRUE(QorTest::waitFor(
      [&] {
        rx->tick();
        return items.seen == 1;
      },
      std::chrono::seconds(10)));
  EXPECT_TRUE(items.transport);
  EXPECT_EQ(items.type, QORRti::DtBestEffort) << "the transport of the connection used";
  EXPECT_FALSE(items.mcast) << "a unicast destination carries no multicast-address item";
  EXPECT_EQ(alive.length(), 28) << "the item stays on the sender's message: one 4-byte value item";
}

// A forwarder that never acknowledges the goodbye holds the close back a bounded time, and says so.
TEST(ConnectionMgr, AnUnacknowledgedGoodbyeIsReported) {
  ScriptedPeer peer;
  std::atomic<bool> done{false};
  // Reads the goodbye but stays silent with the connection open. A closed connection would end the
  // manager's wait in another way. The bound of 200 times 100 ms, 20 s, outlasts the manager's
  // ten.
  std::thread forwarder([&] {
    if (!acceptFederate(peer, 5)) return;
    peer.readKind(DtDeleteSocketMsgKind);
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  auto params = forwarderParams(peer.port());
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(mgr, nullptr);
  CaptureNotify capture(QORRti::DtWarn, 1);
  // Blocks until the manager gives up waiting for the acknowledgement; the flag set after it lets
  // the thread end without using up its own bound.
  mgr.reset();
  done = true;
  forwarder.join();
  EXPECT_NE(capture.text().find("The forwarder did not acknowledge the disconnection within 10 seconds"),
            std::string::npos);
}

// Draining the send backlog flushes until nothing is left or the time is up; a time already up flushes nothing
// and reports the backlog as not drained.
TEST(ConnectionMgr, DrainingTheBacklogFlushesOnlyWithinItsTime) {
  auto params = localParams();
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(mgr, nullptr);
  // Nothing is queued in any of the cases, so false for 0 and -1 says that there was no time to
  // look, not that messages are left. With 5 s the empty backlog is found drained.
  struct Case {
    double seconds;
    bool drained;
  } const cases[] = {{0.0, false}, {-1.0, false}, {5.0, true}};
  for (Case const& c : cases) EXPECT_EQ(mgr->drainBacklog(c.seconds), c.drained) << c.seconds << " s";
}

// Packets the connections refuse are counted by kind of fault; the first of each kind is reported at once and the
// next report of that kind waits five minutes. Other read results are no fault.
TEST(ConnectionMgr, ReadFaultsAreReportedOncePerKindAndInterval) {
  std::string const size =
      "Received 1 messages that have a received size that does not match the header size.\n"
      "This message will be repeated every 5 minutes if the issue is not corrected or returns.\n";
  std::string const version =
      "Received 1 messages that have an unknown or mismatching version.\n"
      "Please verify that all federates are configured to use the same QOR RTI Version.\n"
      "This message will repeat approximately every 5 minutes if the issue is not corrected or returns.\n";
  struct Case {
    char const* what;
    std::vector<int> statuses;
    std::string warning;
  };
  // The second fault of a kind falls within the interval and stays silent, so the text says
  // "Received 1 messages" even after two. An older version and a missing one count as the same
  // kind, and the two kinds do not hold each other back: mismatch, older, mismatch gives one
  // report of each, in the order they first came.
  Case const cases[] = {
      {"two size mismatches", {DtNetReadSizeMismatch, DtNetReadSizeMismatch}, size},
      {"an older and an unversioned packet", {DtNetReadOlderVersion, DtNetReadUnversioned}, version},
      {"one of each kind", {DtNetReadSizeMismatch, DtNetReadOlderVersion, DtNetReadSizeMismatch}, size + version},
      {"nothing read, or read well", {DtNetReadNothing, DtNetReadOk, DtNetReadError}, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    auto params = localParams();
    // A new manager for each case, because the counts and the time of the last report must start
    // afresh.
    std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
    ASSERT_NE(mgr, nullptr);
    CaptureNotify warn(QORRti::DtWarn, 1);
    for (int status : c.statuses) mgr->processReadResult(status);
    EXPECT_EQ(c.warning, warn.text());
  }
}

namespace {

// Whether this network namespace's sockets hold a membership of the IPv4 group, as the kernel lists them.
bool memberOf(char const* group) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(::inet_addr(group)));
  std::ifstream igmp("/proc/net/igmp");
  std::string line;
  while (std::getline(igmp, line))
    if (line.find(hex) != std::string::npos) return true;
  return false;
}

int occurrences(std::string const& text, std::string const& part) {
  int n = 0;
  // Goes on one character behind the last find, so overlapping occurrences count too: "aa" is
  // found twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

// The best-effort socket joins a group once however many callers listen to it, and leaves it when the last one
// drops it, or at once when forced; a unicast address is no group.
TEST(ConnectionMgr, MulticastMembershipsAreCountedPerGroup) {
  // A namespace of its own is needed because memberOf looks at the list of the whole namespace,
  // where a membership held by another process would falsify the result. Two listens and two drops
  // must give one join and one leave in the log; after three listens a single forced drop has to
  // end the membership.
  QOR_RUN_IN_PRIVATE_NETNS({
    auto params = localParams();
    std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
    ASSERT_NE(mgr, nullptr);
    char const* const name = "239.21.0.7";
    DtInetAddr const group(name);
    DtInetAddr const any = DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
    ASSERT_FALSE(memberOf(name));
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    mgr->listenToMulticastGroup(group, any);
    mgr->listenToMulticastGroup(group, any);
    EXPECT_TRUE(memberOf(name));
    mgr->dropMulticastGroup(group, any);
    EXPECT_TRUE(memberOf(name)) << "one listener is left";
    mgr->dropMulticastGroup(group, any);
    EXPECT_FALSE(memberOf(name));
    std::string const told = verbose.text();
    EXPECT_EQ(1, occurrences(told, "Adding multicast group membership for: " + std::string(name))) << told;
    EXPECT_EQ(1, occurrences(told, "Dropping multicast group membership for: " + std::string(name))) << told;
    verbose.clear();
    for (int i = 0; i < 3; ++i) mgr->listenToMulticastGroup(group, any);
    mgr->forceDropMulticastGroup(group, any);
    EXPECT_FALSE(memberOf(name)) << "forced, whatever the count";
    EXPECT_NE(std::string::npos, verbose.text().find("Dropping multicast group membership (forced) for: " +
                                                     std::string(name) + " on interface: "))
        << verbose.text();
    verbose.clear();
    mgr->listenToMulticastGroup(DtInetAddr("127.0.0.2"), any);
    EXPECT_EQ("", verbose.text()) << "a unicast address is not joined";
  });
}

// A best-effort send without a best-effort connection goes reliably, said once, and its transport item tells the
// connection it took.
TEST(ConnectionMgr, BestEffortWithoutItsConnectionGoesReliably) {
  ScriptedPeer peer;
  // Written by the forwarder thread and read only after the join, so it needs no lock.
  std::vector<unsigned char> got;
  std::thread forwarder([&] {
    if (!QorTest::acceptFederate(peer, 5)) return;
    got = peer.readKind(DtAliveMsgKind);
    answerGoodbye(peer);
  });
  auto params = forwarderParams(peer.port());
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(params.get(), true, nullptr));
  ASSERT_NE(mgr, nullptr);
  ASSERT_EQ(mgr->bestEffortConn(), nullptr) << "opened only when joined";
  // Switched on before the send, because the item is what later shows which connection the message
  // believed it took.
  mgr->setMetadataControl(DtMetadataTransportType, true);
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    EXPECT_GT(mgr->send(DtAliveMsg(), QORRti::DtBestEffort, DtInetAddr()), 0);
    EXPECT_EQ("Warning: Best-Effort connection unavailable.\n         Attempting to send reliably...\n", warn.text());
  }
  // Pushes out what the reliable connection may still hold back, so that the message reaches the
  // forwarder ahead of the goodbye.
  mgr->flush();
  mgr.reset();
  forwarder.join();
  ASSERT_FALSE(got.empty()) << "the forwarder got nothing";
  // Decodes the raw bytes as a receiver would, since the item has to be found in what was sent and
  // not in the sender's object.
  DtDfltMsgFactory factory;
  std::unique_ptr<DtRtiMsg> message = factory.decode(got.data(), got.size(), nullptr);
  ASSERT_TRUE(message);
  // Starts with the transport that was asked for, so a value left untouched would fail the
  // comparison below.
  QORRti::DtTransportType used = QORRti::DtBestEffort;
  ASSERT_TRUE(DtRtiMtdTransportType(message.get()).get(used));
  EXPECT_EQ(QORRti::DtReliable, used);
}
