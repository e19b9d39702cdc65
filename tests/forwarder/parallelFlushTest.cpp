// The hub's flush on two threads, over real message sockets on loopback: every connection gets all its messages in
// order whatever share of the pass the helper thread took (or the caller took back from a helper that had not begun
// it), a broken connection stops none of the others, and a helper without work goes to sleep.

#include <QOR/rtisupport/tcpMsgSocket.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "loopbackServer.h"
#include "parallelFlush.h"
#include "testHeaderReader.h"
#include "waitFor.h"

using namespace QORRti;

namespace {

constexpr unsigned int kNonBlocking = DtInetSockDefaultFlags | DtInetSockNonBlocking;
constexpr unsigned long kMessage = 64;

// Connections of a hub: the side that sends and bundles until a flush (as the hub's connections do), and the
// receiving peer of each.
struct Connections {
  std::shared_ptr<DtMsgHeaderReader> reader = testReader();
  std::unique_ptr<DtInetTcpSocket> server;
  std::vector<std::unique_ptr<DtTcpMsgSocket>> senders, receivers;
  std::vector<std::uint32_t> sent, received;  // per connection: the next serial to send, to receive

  explicit Connections(std::size_t count) {
    auto lo = QorTest::loopbackDevice();
    server = std::make_unique<DtInetTcpSocket>(QorTest::freeLoopbackPort(), lo.get(), DtInetUtils::DtInetAddrIPv4,
                                               DtInetSockDefaultFlags, true);
    for (std::size_t i = 0; i < count; ++i) {
      auto receiver = std::make_unique<DtTcpMsgSocket>(reader, 65536, -1);
      EXPECT_TRUE(receiver->openClientSocket(
          DtInetEndpoint(DtInetAddr("127.0.0.1", nullptr), server->localPort(), DtInetProtocolTCP), kNonBlocking, 0,
          nullptr));
      auto accepted = std::make_unique<DtInetTcpSocket>();
      EXPECT_TRUE(server->acceptConnection(accepted.get(), kNonBlocking));
      auto sender = std::make_unique<DtTcpMsgSocket>(accepted.release(), reader, 65536, -1);
      sender->enableBundling(16384);
      senders.push_back(std::move(sender));
      receivers.push_back(std::move(receiver));
    }
    EXPECT_TRUE(QorTest::waitFor(
        [&] {
          for (auto const& r : receivers)
            if (!r->isConnected()) return false;
          return true;
        },
        std::chrono::seconds(5)));
    sent.assign(count, 0);
    received.assign(count, 0);
  }

  // Bundles the next message of connection i (held until a flush).
  void queue(std::size_t i) {
    std::vector<char> m = makeTestMessage(kMessage, static_cast<unsigned char>(i));
    std::uint32_t const serial = htonl(sent[i]++);
    std::memcpy(m.data() + 24, &serial, sizeof serial);
    ASSERT_EQ(senders[i]->sendMessage(m.data(), m.size(), false, DtInetAddr(), 0), static_cast<int>(kMessage));
  }

  // Reads what connection i's peer has; false at the first message out of order or of the wrong size.
  bool drain(std::size_t i) {
    for (;;) {
      char* msg = nullptr;
      int n = receivers[i]->recvMessage(&msg);
      if (n <= 0) return true;
      std::uint32_t serial = 0;
      std::memcpy(&serial, msg + 24, sizeof serial);
      if (n != static_cast<int>(kMessage) || ntohl(serial) != received[i]) return false;
      ++received[i];
    }
  }

  bool allReceived() {
    for (std::size_t i = 0; i < receivers.size(); ++i)
      if (!drain(i) || received[i] != sent[i]) return false;
    return true;
  }
};

// Passes of a hub, each with messages for a different set of connections, in a different order.
TEST(ParallelFlush, EveryConnectionGetsAllItsMessagesInOrder) {
  constexpr std::size_t kConnections = 5;
  Connections c(kConnections);
  DtParallelFlush flusher;
  std::vector<DtTcpMsgSocket*> pass;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  unsigned round = 0;
  // Until the helper has taken a fair number of shares (it takes one only while it spins, so a loaded machine may
  // need more passes), at least a few thousand passes.
  for (; round < 4000 || (flusher.sharesTaken() < 100 && std::chrono::steady_clock::now() < deadline); ++round) {
    pass.clear();
    std::size_t const count = 1 + round % kConnections;
    for (std::size_t k = 0; k < count; ++k) {
      std::size_t const i = (round * 3 + k * (round % 2 == 0 ? 1 : kConnections - 1)) % kConnections;
      for (unsigned m = 0; m <= round % 3; ++m) c.queue(i);
      pass.push_back(c.senders[i].get());
    }
    flusher.flush(pass);
    for (DtTcpMsgSocket* s : pass) {
      ASSERT_FALSE(s->hasUnsentOutput()) << "round " << round;
    }
    if (round % 64 == 0) {
      for (std::size_t i = 0; i < kConnections; ++i) {
        ASSERT_TRUE(c.drain(i)) << "connection " << i;
      }
    }
  }
  EXPECT_GT(flusher.sharesTaken(), 0u) << "the helper thread never took a share in " << round << " passes";
  EXPECT_TRUE(QorTest::waitFor([&] { return c.allReceived(); }, std::chrono::seconds(10)));
  for (std::size_t i = 0; i < kConnections; ++i) EXPECT_EQ(c.received[i], c.sent[i]) << "connection " << i;
}

// Keeps the calling thread, and the threads it starts, on the processor it runs on, until the end of the scope.
class OnOneProcessor {
 public:
  OnOneProcessor() {
    myPinned = ::sched_getaffinity(0, sizeof myBefore, &myBefore) == 0;
    cpu_set_t one;
    CPU_ZERO(&one);
    int const cpu = ::sched_getcpu();
    CPU_SET(cpu >= 0 ? cpu : 0, &one);
    myPinned = myPinned && ::sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OnOneProcessor() {
    if (myPinned) ::sched_setaffinity(0, sizeof myBefore, &myBefore);
  }
  OnOneProcessor(OnOneProcessor const&) = delete;
  OnOneProcessor& operator=(OnOneProcessor const&) = delete;
  bool pinned() const { return myPinned; }

 private:
  cpu_set_t myBefore;
  bool myPinned = false;
};

// Where the helper shares the caller's only processor it seldom runs before the caller is through its own share: the
// caller takes such shares back. Every connection still gets all its messages once and in order, through passes of
// both kinds, and the helper keeps taking the shares it does begin.
TEST(ParallelFlush, SharesTakenBackFromAHelperOffTheProcessorArriveOnceAndInOrder) {
  OnOneProcessor processor;
  ASSERT_TRUE(processor.pinned());
  constexpr std::size_t kConnections = 4;
  Connections c(kConnections);
  DtParallelFlush flusher;
  std::vector<DtTcpMsgSocket*> pass;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  unsigned round = 0;
  for (; round < 2000 || (flusher.sharesTakenBack() == 0 && std::chrono::steady_clock::now() < deadline); ++round) {
    pass.clear();
    std::size_t const count = 2 + round % (kConnections - 1);
    for (std::size_t k = 0; k < count; ++k) {
      std::size_t const i = (round + k) % kConnections;
      for (unsigned m = 0; m <= round % 2; ++m) c.queue(i);
      pass.push_back(c.senders[i].get());
    }
    flusher.flush(pass);
    for (DtTcpMsgSocket* s : pass) {
      ASSERT_FALSE(s->hasUnsentOutput()) << "round " << round;
    }
    // A yield now and then lets the helper run, so that it also takes shares while the caller sends.
    if (round % 16 == 0) std::this_thread::yield();
    if (round % 64 == 0) {
      for (std::size_t i = 0; i < kConnections; ++i) {
        ASSERT_TRUE(c.drain(i)) << "connection " << i;
      }
    }
  }
  EXPECT_GT(flusher.sharesTakenBack(), 0u) << "no share was taken back in " << round << " passes";
  EXPECT_TRUE(QorTest::waitFor([&] { return c.allReceived(); }, std::chrono::seconds(10)));
  for (std::size_t i = 0; i < kConnections; ++i) EXPECT_EQ(c.received[i], c.sent[i]) << "connection " << i;
}

TEST(ParallelFlush, ABrokenConnectionStopsNoneOfTheOthers) {
  Connections c(3);
  DtParallelFlush flusher;
  std::vector<DtTcpMsgSocket*> pass{c.senders[0].get(), c.senders[1].get(), c.senders[2].get()};
  for (int round = 0; round < 200; ++round) {
    if (round == 100) c.receivers[1].reset();  // the peer of the middle connection goes away
    for (std::size_t i = 0; i < 3; ++i) c.queue(i);
    flusher.flush(pass);
    for (std::size_t i : {0u, 2u}) {
      ASSERT_TRUE(c.drain(i));
    }
  }
  for (std::size_t i : {0u, 2u}) {
    EXPECT_TRUE(QorTest::waitFor([&] { return c.drain(i) && c.received[i] == c.sent[i]; }, std::chrono::seconds(10)));
    EXPECT_EQ(c.received[i], c.sent[i]) << "connection " << i;
  }
}

// A hub without traffic keeps no processor busy: the helper sleeps soon after its last share, and the next pass still
// flushes every connection (on the caller's thread, waking the helper for the one after).
TEST(ParallelFlush, AHelperWithoutWorkSleepsAndThePassAfterStillFlushesEverything) {
  Connections c(2);
  DtParallelFlush flusher;
  std::vector<DtTcpMsgSocket*> pass{c.senders[0].get(), c.senders[1].get()};
  EXPECT_TRUE(flusher.helperAsleep());
  for (int round = 0; round < 100; ++round) {
    c.queue(0);
    c.queue(1);
    flusher.flush(pass);
  }
  EXPECT_TRUE(QorTest::waitFor([&] { return flusher.helperAsleep(); }, std::chrono::seconds(5)));
  c.queue(0);
  c.queue(1);
  flusher.flush(pass);
  EXPECT_FALSE(c.senders[0]->hasUnsentOutput());
  EXPECT_FALSE(c.senders[1]->hasUnsentOutput());
  EXPECT_TRUE(QorTest::waitFor([&] { return c.allReceived(); }, std::chrono::seconds(10)));
}

// One connection, or none, is flushed on the caller's thread alone; the helper is not even started.
TEST(ParallelFlush, ASinglePassConnectionNeedsNoHelper) {
  Connections c(1);
  DtParallelFlush flusher;
  std::vector<DtTcpMsgSocket*> none, one{c.senders[0].get()};
  for (int round = 0; round < 50; ++round) {
    flusher.flush(none);
    c.queue(0);
    flusher.flush(one);
  }
  EXPECT_EQ(flusher.sharesTaken(), 0u);
  EXPECT_TRUE(flusher.helperAsleep());
  EXPECT_TRUE(QorTest::waitFor([&] { return c.allReceived(); }, std::chrono::seconds(10)));
}

// A child forked while the helper runs (a hub's daemon start, a test's child) has no helper thread: its passes are
// flushed on its own thread, and ending the flusher there waits for nothing.
TEST(ParallelFlush, AForkedChildFlushesOnItsOwnAndEndsTheFlusherWithoutWaiting) {
  Connections c(2);
  auto flusher = std::make_unique<DtParallelFlush>();
  std::vector<DtTcpMsgSocket*> pass{c.senders[0].get(), c.senders[1].get()};
  for (int round = 0; round < 2000 && flusher->sharesTaken() < 10; ++round) {
    c.queue(0);
    c.queue(1);
    flusher->flush(pass);
  }
  c.queue(0);  // queued here, flushed by the child
  c.queue(1);
  pid_t const child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    flusher->flush(pass);
    flusher.reset();
    ::_exit(c.senders[0]->hasUnsentOutput() || c.senders[1]->hasUnsentOutput() ? 2 : 0);
  }
  int status = -1;
  bool const ended =
      QorTest::waitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, std::chrono::seconds(10));
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ASSERT_TRUE(ended) << "the child's flush or the end of its flusher waited for a helper it does not have";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(QorTest::waitFor([&] { return c.allReceived(); }, std::chrono::seconds(10)));
}

}  // namespace
