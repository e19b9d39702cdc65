/*
 * Plays the forwarder's side from a helper thread while the code under test connects to it as a
 * client. The first test builds the executive in this process and ticks it on the main thread, so
 * the thread's scripted create and join requests get their answers. The second runs the installed
 * program in a child process and checks how it ends on a signal. In both, the thread sends the
 * Connect message first, waits for its confirmation and then grants the executive's hand-shake.
 * What the thread records is compared only after it has been joined.
 */
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "connectMgr.h"
#include "exec.h"
#include "execTestUtil.h"
#include "rtiMsgs.h"
#include "runInChild.h"
#include "scriptedPeer.h"

// The executive over a real TCP connection to a scripted forwarder on loopback: the Connect hand-shake of
// the connection manager, the executive's own hand-shake, then requests as raw bytes.

namespace {

std::vector<unsigned char> bytesOf(DtRtiMsg const& m) {
  return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
}

// Reads a big-endian 32-bit value: the bytes 00 01 00 05 give 0x10005. Nothing here checks the
// range, so the caller makes sure that at + 3 lies inside the message.
unsigned u32At(std::vector<unsigned char> const& m, std::size_t at) {
  // The first byte is made unsigned before the shift, since a byte of 0x80 or more shifted by 24
  // would not fit a signed int.
  return (unsigned(m[at]) << 24) | (m[at + 1] << 16) | (m[at + 2] << 8) | m[at + 3];
}

void sendMsg(ScriptedPeer& peer, DtRtiMsg const& m) {
  auto b = bytesOf(m);
  peer.sendBytes(reinterpret_cast<char const*>(b.data()), b.size());
}

}  // namespace

TEST(LoopbackForwarder, CreateTwiceAndJoinOfAMissingFederationOverTcp) {
  NotifyStateGuard notify;
  ScriptedPeer peer;
  std::atomic<bool> done{false};
  std::vector<unsigned> createFlags;
  // A start value that differs from the expected code, so a missing or undecodable answer fails
  // the comparison at the end.
  unsigned joinCode = 99;
  std::string joinText;
  unsigned handshakeDest = 0;
  std::thread forwarder([&] {
    if (!peer.accept()) return;
    DtConnectMsg connect;
    connect.set(0x10005);
    sendMsg(peer, connect);
    if (peer.readKind(DtConnectConfirmMsgKind).empty()) return;
    auto request = peer.readKind(DtDorAzadHandshakeMsgKind);
    if (request.size() < 40) return;
    handshakeDest = u32At(request, 28);
    DtDorAzadHandshakeMsg granted;
    granted.set(0, 0x10005, 1, "forwarder", 0);
    sendMsg(peer, granted);
    // The same federation is created twice: the first answer carries 0 at offset 28, the second 1.
    for (int i = 0; i < 2; ++i) {
      DtCreateMsg create;
      create.set(0x30001, 0, "Fed1", {}, 3, {}, "", "HLAfloat64Time");
      sendMsg(peer, create);
      auto answer = peer.readKind(DtCreateResponseMsgKind);
      if (answer.size() >= 36) createFlags.push_back(u32At(answer, 28));
    }
    DtJoinMsg join;
    join.set(0x30002, 4, "T", "Fed9", "A", "host", {}, 4, 0, {});
    sendMsg(peer, join);
    auto answer = peer.readKind(DtJoinResponseMsgKind);
    if (!answer.empty()) {
      // A null result leaves joinCode at 99. The cast below relies on readKind having asked for
      // this kind.
      std::unique_ptr<DtRtiMsg> decoded = DtDfltMsgFactory().decode(answer.data(), answer.size(), nullptr);
      if (decoded) {
        auto* r = static_cast<DtJoinResponseMsg*>(decoded.get());
        joinCode = static_cast<unsigned>(r->errorValue());
        joinText = r->errorString().string();
      }
    }
    // Reached only when the script got as far as the join; an early return leaves it false, and
    // the main loop then runs to its deadline.
    done = true;
  });
  auto params = exectest::forwarderParams(peer.port());
  std::unique_ptr<DtDorAzad> exec;
  try {
    exec = std::make_unique<DtDorAzad>(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
  } catch (QORRti::DtException const& e) {
    ADD_FAILURE() << e;
  }
  // After a failed construction the test still goes on to join the thread, because destroying a
  // joinable std::thread terminates the process.
  if (exec) {
    EXPECT_EQ(exec->connectMgr()->connectionId(), 0x10005u);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      exec->tick(false);
      exec->wait(0.01);
    }
  }
  peer.closeClient();
  // The vector and the plain variables are not atomic; the join makes the thread's writes visible
  // to the checks below.
  forwarder.join();
  EXPECT_EQ(handshakeDest, 0x10005u);
  EXPECT_EQ(createFlags, (std::vector<unsigned>{0, 1}));
  EXPECT_EQ(joinCode, 1u);
  EXPECT_EQ(joinText, "Tried to join federation Fed9, but it does not exist.\n");
}

TEST(LoopbackForwarder, DorazadProgramRunsUntilSigint) {
  ScriptedPeer peer;
  std::atomic<bool> granted{false};
  std::thread forwarder([&] {
    if (!peer.accept(20)) return;
    DtConnectMsg connect;
    connect.set(0x10007);
    sendMsg(peer, connect);
    if (peer.readKind(DtConnectConfirmMsgKind).empty()) return;
    if (peer.readKind(DtDorAzadHandshakeMsgKind).empty()) return;
    DtDorAzadHandshakeMsg answer;
    answer.set(0, 0x10007, 1, "forwarder", 0);
    sendMsg(peer, answer);
    // Set before the goodbye is awaited, so the check on it depends on the hand-shake alone.
    granted = true;
    // The goodbye when the program closes its connection, answered as a forwarder does.
    if (peer.readKind(DtDeleteSocketMsgKind, 20).empty()) return;
    DtDeleteSocketMsg bye;
    sendMsg(peer, bye);
  });
  QorTest::TempDir dir("exec-prog");
  std::string rid = dir.file("fwd.rid",
                             "(setqb RTI_useDorAzad 1)\n(setqb RTI_internalMsgReliableWhenUsingDorazad 1)\n"
                             "(setqb RTI_configureConnectionWithRid 1)\n(setqb RTI_mcastDiscoveryEnabled 0)\n"
                             "(setqb RTI_destAddrString \"127.0.0.1\")\n(setqb RTI_udpPort 9)\n"
                             "(setqb RTI_tcpForwarderAddr \"127.0.0.1\")\n(setqb RTI_tcpPort " +
                                 std::to_string(peer.port()) + ")\n(setqb RTI_responseInterval 1.0)\n");
  std::string program = std::string(QOR_BIN_DIR) + "/dorazad";
  // timeout(1) delivers the SIGINT once the program has had time to connect.
  auto result = QorTest::runInChild(
      [&] {
        ::execl("/usr/bin/timeout", "timeout", "-s", "INT", "3", program.c_str(), "-R", rid.c_str(),
                static_cast<char*>(nullptr));
        // execl returns only when it fails.
        return 99;
      },
      30);
  // The forwarder thread may still be reading: the connection is shut down, and closed once the thread is done.
  peer.shutdownClient();
  forwarder.join();
  peer.closeClient();
  EXPECT_TRUE(granted);
  EXPECT_NE(result.output.find("QOR dorazad caught signal 2\nExiting...\n"), std::string::npos) << result.output;
}
