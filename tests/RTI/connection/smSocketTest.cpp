// The message sockets over the host's queue: the receive buffer's bound, the anonymous-message filter of clients,
// the queue manager's own messages, the transport of each message, the bound on the messages a connection keeps
// for a queue that refuses them, and the state of a socket whose queue is gone.
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "rtiMsg.h"
#include "rtiSmSocket.h"
#include "smSocket__rti__.h"
#include "smConnection.h"
#include "valueMsgs.h"
#include "shmFixture.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;

class SmSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    myPool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(
        myName.c_str(), Queue::poolSize(200, 200), QORRti::DtShmPoolExclusive);
    myManager = socket();
    ASSERT_TRUE(myManager->initializeSmQueue(200, 200, true, 0, false));
    myManager->setAnonFilter(false);
  }
  std::unique_ptr<DtRtiSmSocket> socket() {
    return std::make_unique<DtRtiSmSocket>(myName.c_str(), std::make_shared<DtRtiMsgHeaderReader>());
  }
  std::unique_ptr<DtRtiSmSocket> client() {
    auto s = socket();
    EXPECT_TRUE(s->initializeSmQueue(0xFFFFFFFFu, false));
    return s;
  }
  // Bytes that start like an RTI message of the federate (the header's federate handle at byte 14).
  static std::vector<char> message(std::size_t length, unsigned short federate, char fill = 'm') {
    std::vector<char> bytes(length, fill);
    bytes[14] = static_cast<char>(federate >> 8);
    bytes[15] = static_cast<char>(federate & 0xFF);
    return bytes;
  }
  static long send(DtRtiSmSocket& s, std::vector<char>& bytes, unsigned int flags = Queue::theFlagReliable) {
    return s.sendMessage(bytes.data(), bytes.size(), false, flags,
                         QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
  }
  // What the socket hands out until nothing is left: each message's length.
  static std::vector<int> received(DtRtiSmSocket& s) {
    std::vector<int> lengths;
    for (int i = 0; i < 20; ++i) {
      char* data = nullptr;
      int const n = s.recvMessage(&data);
      if (n == 0) break;
      if (n > 0) lengths.push_back(n);
    }
    return lengths;
  }
  // An update of the federate 7 whose value carries its number.
  // A burst beyond the connection's bound on kept messages, to a reader that comes late.
  void senderBeyondTheBound(bool bundling);
  // Reads at most so many messages of the queue manager's socket, on the reader's thread.
  using ReadSome = std::function<void(std::size_t)>;
  // A bundling sender of thePendingLimit + 3000 updates of the transport, waiting for room at most backPressureWait,
  // to a reader whose thread runs `pace` until `done` (every message read, or the sender through and a time out):
  // the queue is not given up and every message arrives in order.
  void bundledBurstToReader(QORRti::DtTransportType transport, double backPressureWait,
                            std::function<void(ReadSome const&, std::atomic<bool> const&)> const& pace);
  static std::unique_ptr<DtRtiMsg> update(std::size_t number) {
    std::string const value = "update " + std::to_string(number);
    DtMsgValueList values;
    values.add(1, value.data(), value.size());
    std::unique_ptr<DtRtiMsg> m(DtUpdateRoMsg::make(number + 1, nullptr, 3, values, DtRtiMsg::theDefaultTag));
    m->setFederateHandle(7);
    return m;
  }

  std::string myName = QorTest::uniqueShmName("smsock");
  QorTest::KeyFileRemover myKeyFile{myName};
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> myPool;
  std::unique_ptr<DtRtiSmSocket> myManager;
};

TEST_F(SmSocketTest, AMessageAsLongAsTheReceiveBufferIsDroppedAndTheNextOneRead) {
  auto reader = client();
  auto almost = message(14999, 3);
  auto whole = message(15000, 3);
  auto after = message(40, 3);
  ASSERT_EQ(send(*myManager, almost), 14999);
  ASSERT_EQ(send(*myManager, whole), 15000);
  ASSERT_EQ(send(*myManager, after), 40);
  CaptureNotify warn(QORRti::DtWarn, 1);
  // The dropped message reads as nothing; the next read takes the one after it.
  EXPECT_EQ(received(*reader), (std::vector<int>{14999}));
  EXPECT_TRUE(warn.contains("DtSmSocket: Read error. Message too big for receive buffer. Dropping msg."));
  EXPECT_EQ(received(*reader), (std::vector<int>{40}));
}

TEST_F(SmSocketTest, ClientsDropAnonymousMessagesOfOtherClientsOnly) {
  struct Case {
    char const* writer;
    unsigned short federate;
    bool received;
  } const cases[] = {
      {"queue manager", 0, true},
      {"client", 0, false},
      {"client", 7, true},
  };
  auto reader = client();
  auto writer = client();
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.writer) + " federate " + std::to_string(c.federate));
    auto bytes = message(64, c.federate);
    ASSERT_EQ(send(std::string(c.writer) == "client" ? *writer : *myManager, bytes), 64);
    EXPECT_EQ(received(*reader), c.received ? std::vector<int>{64} : std::vector<int>{});
    // The queue manager's own socket filters nothing and never reads what it wrote itself.
    EXPECT_EQ(received(*myManager), std::string(c.writer) == "client" ? std::vector<int>{64} : std::vector<int>{});
    received(*writer);
  }
}

TEST_F(SmSocketTest, EachMessageCarriesItsTransportAndDestination) {
  auto reader = client();
  auto bytes = message(300, 2);
  QORRti::DtInetAddr const group("239.5.6.7");
  ASSERT_EQ(myManager->sendMessage(bytes.data(), bytes.size(), false, 4 | Queue::theFlagBestEffort, group), 300);
  QORRti::DtInetAddr destination;
  unsigned int flags = 0;
  EXPECT_EQ(reader->getMsgTransportInfo(&destination, &flags), 300);
  EXPECT_EQ(destination, group);
  EXPECT_EQ(flags, 4u | Queue::theFlagBestEffort);
  EXPECT_TRUE(reader->queueIsReliable());
  EXPECT_EQ(received(*reader), std::vector<int>{300});
  EXPECT_EQ(reader->getMsgTransportInfo(&destination, &flags), 0);
}

// Best effort on the queue: a burst the reader takes up later is kept (the ring holds far fewer messages than a
// socket's buffer) and reaches the reader whole and in order; only beyond the kept bound is a message dropped, and
// the drops are counted and reported.
TEST_F(SmSocketTest, ABestEffortBurstBeyondTheRingReachesALateReaderAndOnlyTheKeptBoundIsDropped) {
  auto writer = client();
  DtSmRtiConnection connection(writer.get());
  QORRti::DtInetAddr const any = QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  std::vector<std::string> sent;
  auto burst = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      std::unique_ptr<DtRtiMsg> m = update(sent.size());
      sent.emplace_back(m->bytes(), m->length());
      connection.send(*m, QORRti::DtBestEffort, any, 0);
    }
  };
  // What the reader takes until the writer has nothing kept and the queue is empty.
  auto drain = [&] {
    std::vector<std::string> got;
    for (int pass = 0; pass < 100000; ++pass) {
      char* data = nullptr;
      // The writer reads too, past its own messages, as its connection manager does.
      char* own = nullptr;
      writer->recvMessage(&own);
      int const n = myManager->recvMessage(&data);
      if (n > 0) got.emplace_back(data, static_cast<std::size_t>(n));
      if (n == 0) {
        if (connection.pendingCount() == 0) break;
        connection.flush();
      }
    }
    return got;
  };
  burst(1000);
  EXPECT_GT(connection.pendingCount(), 0u) << "the ring took the whole burst: it says nothing";
  EXPECT_EQ(drain(), sent);
  EXPECT_EQ(connection.droppedBestEffort(), 0u);

  sent.clear();
  CaptureNotify warn(QORRti::DtWarn, 1);
  burst(DtSmRtiConnection::thePendingLimit + 1000);
  std::vector<std::string> const got = drain();
  ASSERT_GT(connection.droppedBestEffort(), 0u);
  EXPECT_EQ(got.size() + connection.droppedBestEffort(), sent.size());
  // What arrives is what was sent first, in order: the drops are the burst's tail.
  EXPECT_TRUE(std::equal(got.begin(), got.end(), sent.begin()));
  EXPECT_TRUE(warn.contains("best-effort messages")) << "the drops are not reported";
}

// The messages a connection keeps for a queue that refuses them are bounded: a sender beyond the bound waits for
// the queue (a reader that reads lets every message through, in order), and a queue that takes nothing for the
// whole wait is given up with a report, so the connection shows itself lost instead of keeping messages without
// end.
TEST_F(SmSocketTest, ASenderBeyondTheBoundWaitsForAReaderAndLosesNothing) {
  // Unbundled, and bundled: there the bundle is what the queue has not taken yet.
  for (bool const bundling : {false, true}) {
    SCOPED_TRACE(bundling ? "bundling" : "not bundling");
    senderBeyondTheBound(bundling);
  }
}

// A bundling connection keeps what it sends in the process until its flush (or a full bundle), then writes it all,
// in order; messages the ring refused stay in the bundle and go first at the next flush.
TEST_F(SmSocketTest, ABundlingConnectionWritesAtItsFlushAndKeepsWhatTheRingRefusedInOrder) {
  auto writer = client();
  writer->rtiQueue()->setStallTimeout(100000);
  DtSmRtiConnection connection(writer.get());
  connection.setBundling(true);
  QORRti::DtInetAddr const any = QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  std::vector<std::string> sent;
  auto sendSome = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      auto m = update(sent.size());
      sent.emplace_back(m->bytes(), m->length());
      EXPECT_EQ(connection.send(*m, i % 3 == 0 ? QORRti::DtBestEffort : QORRti::DtReliable, any, 0),
                static_cast<int>(m->length()));
    }
  };
  auto take = [&] {
    std::vector<std::string> got;
    for (int i = 0; i < 100000; ++i) {
      char* data = nullptr;
      char* own = nullptr;
      writer->recvMessage(&own);
      int const n = myManager->recvMessage(&data);
      if (n > 0) got.emplace_back(data, static_cast<std::size_t>(n));
      if (n == 0) break;
    }
    return got;
  };
  sendSome(3);
  EXPECT_TRUE(take().empty()) << "bundled messages reached the queue before the flush";
  EXPECT_EQ(connection.pendingCount(), 3u);
  EXPECT_TRUE(connection.flush());
  EXPECT_EQ(take(), sent);
  // Several rings' worth: the ring takes what it holds, the rest waits in the bundle, and every flush after a read
  // passes more, in order, the transport of each message kept.
  sent.clear();
  sendSome(700);
  EXPECT_GT(connection.pendingCount(), 0u) << "the ring took the whole burst: it says nothing";
  std::vector<std::string> got;
  for (int pass = 0; pass < 10000 && got.size() < sent.size(); ++pass) {
    connection.flush();
    std::vector<std::string> const part = take();
    got.insert(got.end(), part.begin(), part.end());
  }
  EXPECT_EQ(got, sent);
  EXPECT_EQ(connection.pendingCount(), 0u);
}

// A bundling sender beyond the bound to a reader that reads, but slowly (in steps, each well inside the sender's
// wait): the queue is waited for as long as it takes some, nothing is given up or lost, reliable or best effort,
// and nothing is reported: that is the usual back-pressure, not a reader that does not read.
TEST_F(SmSocketTest, ABundlingSenderWaitsForASlowReaderAsLongAsItTakesSome) {
  for (QORRti::DtTransportType const transport : {QORRti::DtReliable, QORRti::DtBestEffort}) {
    SCOPED_TRACE(transport == QORRti::DtReliable ? "reliable" : "best effort");
    CaptureNotify warn(QORRti::DtWarn, 1);
    // A step of reads every 20 ms: much slower than the sender, never still for its wait.
    bundledBurstToReader(transport, 0.3, [](ReadSome const& readSome, std::atomic<bool> const& done) {
      while (!done) {
        readSome(400);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    EXPECT_EQ(warn.all(), "") << "a reader that reads was reported";
  }
}

// A reader that stops for longer than the report's time, then reads again, well inside the sender's wait: the
// sender says once that the queue takes nothing, then goes on, and nothing is lost or given up.
TEST_F(SmSocketTest, ASenderToAReaderThatStopsAWhileSaysSoOnceAndLosesNothing) {
  CaptureNotify warn(QORRti::DtWarn, 1);
  bundledBurstToReader(QORRti::DtReliable, 20.0, [](ReadSome const& readSome, std::atomic<bool> const& done) {
    readSome(100);
    // Still, beyond the report's time, while the sender is at the bound.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(static_cast<int>(DtSmRtiConnection::theStuckReport * 1000) + 500));
    while (!done) {
      readSome(1000);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  std::string const said = warn.all();
  std::size_t const first = said.find("does not read");
  EXPECT_NE(first, std::string::npos) << "the still reader was not reported: " << said;
  EXPECT_EQ(said.find("does not read", first + 1), std::string::npos) << "reported more than once: " << said;
  EXPECT_EQ(said.find("is given up"), std::string::npos) << said;
}

void SmSocketTest::bundledBurstToReader(QORRti::DtTransportType transport, double backPressureWait,
                                        std::function<void(ReadSome const&, std::atomic<bool> const&)> const& pace) {
  auto writer = client();
  writer->rtiQueue()->setStallTimeout(100000);
  DtSmRtiConnection connection(writer.get());
  connection.setBundling(true);
  connection.setBackPressureWait(backPressureWait);
  QORRti::DtInetAddr const any = QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  std::size_t const count = DtSmRtiConnection::thePendingLimit + 3000;
  std::vector<std::string> sent, got;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    ReadSome const readSome = [&](std::size_t most) {
      for (std::size_t i = 0; i < most; ++i) {
        char* data = nullptr;
        int const n = myManager->recvMessage(&data);
        if (n <= 0) break;
        got.emplace_back(data, static_cast<std::size_t>(n));
      }
      if (got.size() >= count) done = true;
    };
    pace(readSome, done);
  });
  for (std::size_t i = 0; i < count; ++i) {
    auto m = update(i);
    sent.emplace_back(m->bytes(), m->length());
    connection.send(*m, transport, any, 0);
  }
  for (int i = 0; i < 100000 && connection.pendingCount() != 0; ++i) {
    connection.flush();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  done = true;
  reader.join();
  EXPECT_EQ(writer->state(), DtRtiSmSocket::theUsableState) << "a queue that took some was given up";
  EXPECT_EQ(connection.droppedBestEffort(), 0u);
  EXPECT_TRUE(got == sent) << got.size() << " of " << sent.size() << " arrived (or out of order)";
}

void SmSocketTest::senderBeyondTheBound(bool bundling) {
  auto writer = client();
  // The late reader is waited for, not unsubscribed as stalled.
  writer->rtiQueue()->setStallTimeout(100000);
  DtSmRtiConnection connection(writer.get());
  connection.setBundling(bundling);
  QORRti::DtInetAddr const any = QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  std::size_t const count = DtSmRtiConnection::thePendingLimit + 2000;
  std::vector<std::string> sent;
  for (std::size_t i = 0; i < count; ++i) {
    auto m = update(i);
    sent.emplace_back(m->bytes(), m->length());
  }
  // The reader comes late, once the bound is reached, and then reads on its own thread.
  std::atomic<bool> start{false}, stop{false};
  std::vector<std::string> got;
  std::thread reader([&] {
    while (!start && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int idle = 0; idle < 2000 && got.size() < count;) {
      char* data = nullptr;
      int const n = myManager->recvMessage(&data);
      if (n > 0) {
        got.emplace_back(data, static_cast<std::size_t>(n));
        idle = 0;
      } else if (n == 0) {
        ++idle;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  });
  std::size_t most = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (connection.pendingFull()) start = true;
    auto m = update(i);
    EXPECT_EQ(connection.send(*m, QORRti::DtReliable, any, 0), static_cast<int>(m->length()));
    most = std::max(most, connection.pendingCount());
  }
  for (int i = 0; i < 100000 && connection.pendingCount() != 0; ++i) {
    start = true;
    connection.flush();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  stop = true;
  reader.join();
  EXPECT_LE(most, DtSmRtiConnection::thePendingLimit);
  EXPECT_EQ(connection.pendingCount(), 0u);
  EXPECT_EQ(writer->state(), DtRtiSmSocket::theUsableState);
  EXPECT_TRUE(got == sent) << got.size() << " of " << sent.size() << " arrived (or out of order)";
}

// A reader that never reads and is never unsubscribed (its stall timeout is out of reach): the sender waits for
// the bound, then the queue is given up and reported, and the socket is unusable from then on.
TEST_F(SmSocketTest, AQueueThatTakesNothingIsGivenUpAndTheConnectionShowsLost) {
  auto writer = client();
  writer->rtiQueue()->setStallTimeout(100000);
  DtSmRtiConnection connection(writer.get());
  connection.setBackPressureWait(0.5);
  QORRti::DtInetAddr const any = QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  CaptureNotify warn(QORRti::DtWarn, 1);
  int lastResult = 0;
  std::size_t i = 0;
  for (; i < DtSmRtiConnection::thePendingLimit + 1000 && writer->state() == DtRtiSmSocket::theUsableState; ++i) {
    auto m = update(i);
    lastResult = connection.send(*m, QORRti::DtReliable, any, 0);
  }
  EXPECT_EQ(writer->state(), 0) << "the queue was not given up";
  EXPECT_EQ(lastResult, 0) << "the message that found no room counts as sent";
  EXPECT_LE(connection.pendingCount(), DtSmRtiConnection::thePendingLimit);
  EXPECT_TRUE(warn.contains("is given up")) << "the loss is not reported";
  auto m = update(i);
  EXPECT_EQ(connection.send(*m, QORRti::DtReliable, any, 0), 0);
}

TEST_F(SmSocketTest, ASocketWhoseQueueIsShutDownOrWhoseSubscriptionIsGoneIsNotUsable) {
  auto reader = client();
  auto other = client();
  EXPECT_EQ(reader->state(), DtRtiSmSocket::theUsableState);
  // Taken away by another process (a writer's stall check does so).
  other->rtiQueue()->unsubscribe(static_cast<unsigned int>(reader->rtiQueue()->subscriberId()));
  EXPECT_EQ(reader->state(), 0);
  EXPECT_EQ(other->state(), DtRtiSmSocket::theUsableState);
  EXPECT_TRUE(myManager->shutdownQueue(true));
  EXPECT_EQ(other->state(), 0);
  auto bytes = message(30, 1);
  EXPECT_EQ(send(*other, bytes), 0);
  // A queue that is not there: the subscription fails with a diagnostic, never an exception.
  DtRtiSmSocket missing("qortest-no-such-queue", std::make_shared<DtRtiMsgHeaderReader>());
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  EXPECT_FALSE(missing.initializeSmQueue(0xFFFFFFFFu, false));
  EXPECT_TRUE(verbose.contains("DtRtiSmSocket: caught exception connecting to shared message queue: "));
  EXPECT_EQ(missing.state(), 0);
  ::unlink("/tmp/qortest-no-such-queue.shared");
}

}  // namespace

// The plain shared-memory socket lays a queue out as its creator: subscriber 0, the ring of the given buckets,
// which a client socket then writes to and the creator reads, over the support library's queue.
TEST(SmSocketBase, TheCreatorsFormLaysTheRingOutAndAClientsMessageReachesIt) {
  std::string const name = QorTest::uniqueShmName("smbase");
  QorTest::KeyFileRemover keyFile{name};
  QORRti::DtSharedMemoryPoolManager__rti__ pool(
      name.c_str(), QORRti::DtSmSubscribableMessageQueue__rti__::poolSize(64, 100), QORRti::DtShmPoolExclusive);
  auto const reader = std::make_shared<DtRtiMsgHeaderReader>();
  QORRti::DtSmSocket__rti__ creator(name.c_str(), reader);
  ASSERT_TRUE(creator.initializeSmQueue(64, 100, 0, false));
  ASSERT_NE(creator.msgQueue(), nullptr);
  EXPECT_EQ(creator.msgQueue()->numberOfBuckets(), 64u);
  EXPECT_EQ(creator.msgQueue()->payloadSize(), 100u);
  EXPECT_TRUE(creator.isOpen());
  QORRti::DtSmSocket__rti__ client(name.c_str(), reader);
  ASSERT_TRUE(client.initializeSmQueue(0xFFFFFFFFu, false));
  EXPECT_EQ(creator.subscriberCount(), 2u);
  std::vector<char> bytes(250, 'b');
  EXPECT_EQ(client.sendMessage(bytes.data(), bytes.size(), false, QORRti::DtInetAddr(), 0), 250);
  char* data = nullptr;
  int n = 0;
  for (int i = 0; i < 10 && n == 0; ++i) n = creator.recv(&data, nullptr);
  ASSERT_EQ(n, 250);
  EXPECT_EQ(std::string(data, data + n), std::string(bytes.begin(), bytes.end()));
}
