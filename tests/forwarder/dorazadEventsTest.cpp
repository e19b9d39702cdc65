// What a forwarder's LAN side reports of the dorazad on its LAN: its connection once the forwarder network grants its
// handshake, with the host and the fully-compliant flag the dorazad gave, and its end.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"

namespace {

using QorTest::nodeParams;
using QorTest::tickAll;

// Collects callbacks as plain text in the order they fire, so a test can compare both the wording
// and the count. The callbacks are static and get their object back through self, which must be
// the DorazadEvents pointer given at registration.
struct DorazadEvents {
  std::vector<std::string> seen;
  static int connected(QORRti::DtString const&, unsigned long id, DtAddrPort const&, QORRti::DtString const& host,
                       bool compliant, void* self) {
    static_cast<DorazadEvents*>(self)->seen.push_back("connected " + std::to_string(id) + " " + host.stdString() +
                                                      (compliant ? " compliant" : " not compliant"));
    return 0;
  }
  static int lost(QORRti::DtString const&, unsigned long id, DtAddrPort const&, void* self) {
    static_cast<DorazadEvents*>(self)->seen.push_back("lost " + std::to_string(id));
    return 0;
  }
};

class DorazadOnTheLan : public ::testing::TestWithParam<bool> {};

TEST_P(DorazadOnTheLan, IsReportedWithItsComplianceAndItsEndOnce) {
  bool const compliant = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([compliant] {
    auto p = nodeParams("", 24901, 25901);
    DtForwarderStack node(p.get(), false);
    for (int i = 0; i < 100 && !node.isReady(); ++i) tickAll({&node}, 10);
    ASSERT_TRUE(node.isReady());
    DorazadEvents events;
    DtForwarderPort* lan = node.node()->lanPort();
    lan->addExecConnectionEstablishedCb(&DorazadEvents::connected, &events);
    lan->addExecDisconnectedCb(&DorazadEvents::lost, &events);
    // A plain variable shared with the dorazad's thread: it is written before granted is stored,
    // so once the ticking thread has seen granted true it can read id.
    unsigned id = 0;
    std::atomic<bool> granted{false}, close{false}, closed{false};
    std::thread dorazad([&] {
      RawRtiClient exec(24901);
      // The id comes from the node's own connect message, and the handshake carries it back; the
      // expected event texts are built from the same value.
      id = RawRtiClient::u32At(exec.readKind(DtConnectMsgKind), 24);
      DtDorAzadHandshakeMsg hs;
      hs.set(id, id, 0, QORRti::DtString("exechost"), compliant ? 1 : 0);
      exec.send(std::vector<unsigned char>(hs.bytes(), hs.bytes() + hs.length()));
      auto verdict = exec.readKind(DtDorAzadHandshakeMsgKind, 5000);
      // The length is checked first because the two bytes at 32 and 33 are read as one big-endian
      // number: 0 and 1 give 1, which counts as granted, while a short or empty reply leaves
      // granted false.
      granted = verdict.size() >= 34 && ((verdict[32] << 8) | verdict[33]) == 1;
      // Holds the connection open until the test has checked the first event, for at most about 15
      // seconds (3000 waits of 5 ms).
      for (int i = 0; i < 3000 && !close; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      exec.close();
      closed = true;
    });
    // The event comes with the verdict's send; the dorazad's thread reads the verdict when it is next scheduled.
    for (int i = 0; i < 500 && (events.seen.empty() || !granted); ++i) tickAll({&node}, 10);
    EXPECT_TRUE(granted);
    tickAll({&node}, 200);  // nothing more comes of it while it stays
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0],
              "connected " + std::to_string(id) + " exechost" + (compliant ? " compliant" : " not compliant"));
    close = true;
    for (int i = 0; i < 500 && events.seen.size() < 2; ++i) tickAll({&node}, 10);
    dorazad.join();
    tickAll({&node}, 200);
    // The first entry is compared with itself, having been checked above; what counts here is the
    // second text and that no third event followed.
    EXPECT_EQ(events.seen, (std::vector<std::string>{events.seen[0], "lost " + std::to_string(id)}));
    // Both callbacks hold a pointer to events, which is declared after node and so destroyed
    // before it; they are removed while it still exists.
    lan->removeExecConnectionEstablishedCb(&DorazadEvents::connected, &events);
    lan->removeExecDisconnectedCb(&DorazadEvents::lost, &events);
  }));
}

INSTANTIATE_TEST_SUITE_P(Compliance, DorazadOnTheLan, ::testing::Bool(),
                         [](testing::TestParamInfo<bool> const& i) { return i.param ? "Full" : "Partial"; });

}  // namespace
