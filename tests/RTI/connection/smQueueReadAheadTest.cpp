// Reading the host's shared-memory queue while other processes write it: a client that writes a burst larger than
// the ring while it reads nothing does not hold the ring with its own messages (it never reads them back: they are
// done with as it writes them), and receives the others' in order with their transport; a reader that takes several
// buckets per look at the back never reads a bucket before its writer has finished the message; a client that sends
// far more than it could keep of its own messages, through the real queue manager, never waits on itself.
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "programRun.h"
#include "rtiMsg.h"
#include "rtiSmSocket.h"
#include "shmFederation.h"
#include "shmFixture.h"
#include "tempDir.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;
using Clock = std::chrono::steady_clock;

QORRti::DtInetAddr const& any() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// Bytes that start like an RTI message of federate 3 (the header's federate handle at byte 14, so that clients do
// not drop it as anonymous), numbered at byte 20.
std::vector<char> numbered(unsigned int number, std::size_t length = 40) {
  std::vector<char> bytes(length, static_cast<char>('a' + number % 26));
  bytes[14] = 0;
  bytes[15] = 3;
  std::memcpy(bytes.data() + 20, &number, sizeof number);
  return bytes;
}

unsigned int numberOf(char const* data) {
  unsigned int number = 0;
  std::memcpy(&number, data + 20, sizeof number);
  return number;
}

class SmQueueReadAheadTest : public ::testing::Test {
 protected:
  // The queue as the queue manager makes it, through its socket (subscriber 0, reliable delivery).
  void makeQueue(unsigned int buckets, unsigned int payload) {
    myPool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(
        myName.c_str(), Queue::poolSize(buckets, payload), QORRti::DtShmPoolExclusive);
    myManager = socket();
    ASSERT_TRUE(myManager->initializeSmQueue(buckets, payload, true, 0, false));
    myManager->setAnonFilter(false);
  }
  std::unique_ptr<DtRtiSmSocket> socket() {
    return std::make_unique<DtRtiSmSocket>(myName.c_str(), std::make_shared<DtRtiMsgHeaderReader>());
  }
  // A client as a federate's connection manager makes it.
  std::unique_ptr<DtRtiSmSocket> client() {
    auto s = socket();
    EXPECT_TRUE(s->initializeSmQueue(0xFFFFFFFFu, false));
    return s;
  }
  static long send(DtRtiSmSocket& s, std::vector<char>& bytes, unsigned int flags = Queue::theFlagReliable,
                   QORRti::DtInetAddr const& destination = any()) {
    return s.sendMessage(bytes.data(), bytes.size(), false, flags, destination);
  }
  // The manager's reading on a thread of its own, as the queue manager's loop reads, until stopped.
  void startManagerReading() {
    myManagerThread = std::thread([this] {
      while (!myStop.load()) {
        char* data = nullptr;
        if (myManager->recvMessage(&data) == 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    });
  }
  void TearDown() override {
    myStop = true;
    if (myManagerThread.joinable()) myManagerThread.join();
  }

  std::string myName = QorTest::uniqueShmName("smahead");
  QorTest::KeyFileRemover myKeyFile{myName};
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> myPool;
  std::unique_ptr<DtRtiSmSocket> myManager;
  std::thread myManagerThread;
  std::atomic<bool> myStop{false};
};

TEST_F(SmQueueReadAheadTest, ABurstLargerThanTheRingReachesAReaderThatKeepsUpWhileTheSenderReadsNothing) {
  constexpr unsigned int theBurst = 3000;
  makeQueue(16, 64);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The reader in a process of its own reads every message as it comes, checking the order.
  pid_t const reader = QorTest::startChild([&] {
    auto s = client();
    char go = 'r';
    if (::write(ready[1], &go, 1) != 1) return 2;
    unsigned int expected = 0;
    auto const deadline = Clock::now() + std::chrono::seconds(30);
    while (expected < theBurst && Clock::now() < deadline) {
      char* data = nullptr;
      int const n = s->recvMessage(&data);
      if (n == 0) continue;
      if (n != 40 || numberOf(data) != expected) return 3;
      ++expected;
    }
    return expected == theBurst ? 0 : 4;
  });
  char go = 0;
  ASSERT_EQ(::read(ready[0], &go, 1), 1);
  startManagerReading();
  auto sender = client();

  // The sender writes the whole burst and reads nothing meanwhile; a refused write is tried again, boundedly.
  unsigned int sent = 0;
  auto const deadline = Clock::now() + std::chrono::seconds(20);
  while (sent < theBurst && Clock::now() < deadline) {
    auto bytes = numbered(sent);
    if (send(*sender, bytes) == 40) {
      ++sent;
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
  EXPECT_EQ(sent, theBurst) << "the sender's own unread messages held the ring";
  EXPECT_EQ(QorTest::finishChild(reader, 30), 0) << "the reader got every message of the burst, in order";

  // The sender gets none of its own messages back, as over the network.
  char* data = nullptr;
  EXPECT_EQ(sender->recvMessage(&data), 0);
}

TEST_F(SmQueueReadAheadTest, EachWriterReceivesTheOthersMessagesInOrderWithTheirTransportAndNoneOfItsOwn) {
  makeQueue(32, 64);
  startManagerReading();
  auto writer = client();
  auto other = client();
  QORRti::DtInetAddr const group("239.1.2.3");
  // The other client's messages and the writer's, interleaved: each owes the other's when it writes.
  std::vector<unsigned int> const order{100, 1, 101, 2, 3, 102};
  for (unsigned int number : order) {
    bool const mine = number < 100;
    auto bytes = numbered(number, mine ? 40 : 150);
    unsigned int const flags = mine ? (5u | Queue::theFlagBestEffort) : Queue::theFlagReliable;
    ASSERT_GT(send(mine ? *writer : *other, bytes, flags, mine ? group : any()), 0) << number;
  }
  struct Reader {
    DtRtiSmSocket& socket;
    bool writesBelow100;
  };
  for (Reader reader : {Reader{*writer, true}, Reader{*other, false}}) {
    for (unsigned int number : order) {
      bool const fromWriter = number < 100;
      if (fromWriter == reader.writesBelow100) continue;
      DtRtiSmSocket& from = fromWriter ? *writer : *other;
      QORRti::DtInetAddr destination;
      unsigned int flags = 0, sender = 0, sequence = 0;
      ASSERT_EQ(reader.socket.getMsgTransportInfo(&destination, &flags), fromWriter ? 40 : 150) << number;
      reader.socket.rtiQueue()->getRcvMsgSenderInfo(&sender, &sequence);
      EXPECT_EQ(sender, static_cast<unsigned int>(from.rtiQueue()->subscriberId())) << number;
      EXPECT_EQ(flags, fromWriter ? (5u | Queue::theFlagBestEffort) : Queue::theFlagReliable) << number;
      EXPECT_EQ(destination, fromWriter ? group : any()) << number;
      char* data = nullptr;
      ASSERT_EQ(reader.socket.recvMessage(&data), fromWriter ? 40 : 150) << number;
      EXPECT_EQ(numberOf(data), number);
    }
    char* data = nullptr;
    EXPECT_EQ(reader.socket.recvMessage(&data), 0);
  }
}

// A federate that sends more than it keeps of its own messages read ahead (and the ring on top) without ticking:
// were its own messages its to read, they would hold the ring once that store is full, its writes would wait on
// itself alone and its connection would be given up. It skips them, so the queue manager alone makes the room.
TEST(SmQueueOwnMessages, AFederateThatSendsWithoutReadingNeverWaitsOnItselfThroughTheQueueManager) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("smown");
    shmtest::QueueGuard queue(QorTest::uniqueShmName("smown"));
    std::string const rid = dir.file("queue.rid", "(setqb RTI_useDorAzad 1)\n(setqb RTI_notifyLevel 2)\n" +
                                                      shmtest::sharedMemorySettings(queue.name(), 1));
    QorTest::ProgramRun starter("shmqueued1516e", {"-DK", "-R", rid}, {{"RTI_ASSISTANT_DISABLE", "1"}});
    ASSERT_EQ(starter.waitForExit(10.0), 0) << starter.output() << starter.errors();
    ASSERT_TRUE(shmtest::waitFor([&] { return shmtest::subscribersOf(queue.name()) >= 1; }, 10.0));
    pid_t const federate = QorTest::startChild([&] {
      DtRtiSmSocket s(queue.name().c_str(), std::make_shared<DtRtiMsgHeaderReader>());
      if (!s.initializeSmQueue(0xFFFFFFFFu, false)) return 2;
      unsigned int const length = std::min(s.largestMessage(), 8000u);
      std::size_t const ring = static_cast<std::size_t>(s.rtiQueue()->numberOfBuckets()) * length;
      std::size_t const total = Queue::theReadAheadLimit + 2 * ring;
      std::size_t sent = 0;
      unsigned int number = 0;
      // Bounded by progress: ten seconds without a write taken is a sender stalled on its own messages.
      auto deadline = Clock::now() + std::chrono::seconds(10);
      while (sent < total) {
        auto bytes = numbered(number, length);
        if (s.sendMessage(bytes.data(), length, false, Queue::theFlagBestEffort, any()) == length) {
          sent += length;
          ++number;
          deadline = Clock::now() + std::chrono::seconds(10);
        } else if (Clock::now() > deadline) {
          return 3;
        } else {
          std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
      }
      return s.rtiQueue()->readAheadBytes() == 0 ? 0 : 4;
    });
    EXPECT_EQ(QorTest::finishChild(federate, 120), 0) << "3: its writes waited on its own unread messages";
  });
}

// The bytes of message i of a run: its length varies over one to several buckets, every byte depends on i.
std::vector<char> patterned(unsigned int i, unsigned int payload, unsigned int maxBuckets) {
  std::size_t const length = 1 + (static_cast<std::size_t>(i) * 37) % (static_cast<std::size_t>(payload) * maxBuckets);
  std::vector<char> bytes(length);
  for (std::size_t k = 0; k < length; ++k) bytes[k] = static_cast<char>((i * 131 + k * 7) & 0xFF);
  return bytes;
}

struct RaceCase {
  unsigned int buckets, payload, maxBuckets, messages;
};

class SmQueueRaceTest : public ::testing::TestWithParam<RaceCase> {};

TEST_P(SmQueueRaceTest, AReaderNeverReadsABucketBeforeItsWriterFinishedTheMessage) {
  RaceCase const c = GetParam();
  std::string const name = QorTest::uniqueShmName("smrace");
  QorTest::KeyFileRemover keyFile{name};
  QORRti::DtSharedMemoryPoolManager__rti__ pool(name.c_str(), Queue::poolSize(c.buckets, c.payload),
                                                QORRti::DtShmPoolExclusive);
  Queue reader(name.c_str());
  ASSERT_TRUE(reader.subscribe(0));
  reader.resetQueue(c.buckets, c.payload);
  reader.initSyncVars();
  reader.setEnqueueMode(1);
  reader.setDefaultReadBehavior(Queue::theSkipOwn);
  // The writer in a process of its own, with pauses of varying length between its messages.
  pid_t const writer = QorTest::startChild([&] {
    Queue q(name.c_str());
    if (!q.subscribe(0xFFFFFFFFu)) return 2;
    q.setDefaultReadBehavior(Queue::theSkipOwn);
    q.setReadAheadOnWrite(true);
    // A quiet machine needs well under a second for all; a loaded one may give the two sides a time slice each
    // only every few milliseconds, so only a message that waits a minute for room counts as a stall.
    for (unsigned int i = 0; i < c.messages; ++i) {
      auto const bytes = patterned(i, c.payload, c.maxBuckets);
      auto const deadline = Clock::now() + std::chrono::seconds(60);
      while (!q.sendMessage(bytes.data(), static_cast<unsigned int>(bytes.size()), Queue::theFlagReliable, any())) {
        if (Clock::now() > deadline) return 3;
        std::this_thread::yield();
      }
      if (i % 97 == 0) std::this_thread::sleep_for(std::chrono::microseconds(i % 5 * 20));
    }
    return 0;
  });
  std::vector<char> buffer(c.buckets * c.payload);
  unsigned int received = 0;
  // Bounded by progress, as the writer: a minute without a message is a stall.
  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (received < c.messages && Clock::now() < deadline) {
    // An empty ring gives the processor away: on a loaded machine the writer may be waiting for one.
    if (reader.isEmpty()) {
      std::this_thread::yield();
      continue;
    }
    unsigned int length = 0;
    void* data = reader.messageInto(buffer.data(), static_cast<unsigned int>(buffer.size()), &length);
    ASSERT_NE(data, nullptr) << "message " << received;
    auto const expected = patterned(received, c.payload, c.maxBuckets);
    ASSERT_EQ(std::string(static_cast<char*>(data), length), std::string(expected.begin(), expected.end()))
        << "message " << received << " got " << length << " bytes from "
        << (length ? static_cast<unsigned>(static_cast<unsigned char*>(data)[0]) : 999u);
    ++received;
    deadline = Clock::now() + std::chrono::seconds(60);
    // The reader falls behind now and then, so that it meets the writer both at a full ring and at the back.
    if (received % 211 == 0) std::this_thread::sleep_for(std::chrono::microseconds(received % 3 * 30));
  }
  EXPECT_EQ(received, c.messages);
  EXPECT_EQ(QorTest::finishChild(writer, 120), 0);
}

INSTANTIATE_TEST_SUITE_P(Rings, SmQueueRaceTest,
                         ::testing::Values(RaceCase{8, 32, 5, 20000}, RaceCase{64, 16, 9, 20000},
                                           RaceCase{5, 100, 3, 10000}));

}  // namespace
