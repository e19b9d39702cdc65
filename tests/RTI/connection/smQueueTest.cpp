// The host's shared-memory queue of RTI messages: its layout as the bytes of the segment show it, every index,
// count and length read from a damaged segment checked, and stalled or dead subscribers dealt with.
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/shm.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "queueSetters.h"
#include "shmFixture.h"
#include "smSubscribableMessageQueue.h"

using Queue = DtRtiSubscribableMessageQueue;

namespace {

class SmQueueTest : public ::testing::Test {
 public:
  // The queue as the queue manager sets it up: the pool, subscriber 0, reset and reliable when asked.
  void makeQueue(unsigned int buckets, unsigned int payload, bool reliable = true) {
    myPool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(
        myName.c_str(), Queue::poolSize(buckets, payload), QORRti::DtShmPoolExclusive);
    myOwner = std::make_unique<Queue>(myName.c_str());
    ASSERT_TRUE(myOwner->subscribe(0));
    myOwner->resetQueue(buckets, payload);
    myOwner->initSyncVars();
    myOwner->setEnqueueMode(reliable ? 1 : 0);
    myOwner->setDefaultReadBehavior(Queue::theSkipOwn);
  }
  std::unique_ptr<Queue> subscriber() {
    auto q = std::make_unique<Queue>(myName.c_str());
    EXPECT_TRUE(q->subscribe(0xFFFFFFFFu));
    q->setDefaultReadBehavior(Queue::theReadAll);
    return q;
  }
  // The segment's bytes through an attachment of their own, as any other process sees them.
  std::uint32_t word(std::size_t offset) const {
    std::uint32_t value;
    std::memcpy(&value, static_cast<char const*>(myPool->address()) + offset, sizeof value);
    return value;
  }
  void setWord(std::size_t offset, std::uint32_t value) {
    std::memcpy(static_cast<char*>(myPool->address()) + offset, &value, sizeof value);
  }
  std::size_t bucketAt(unsigned int bucket, unsigned int payload) const {
    return Queue::theHeaderSize + static_cast<std::size_t>(bucket) * Queue::bucketStride(payload);
  }
  // The writer first consumes what its read behaviour skips (the manager its own messages), as its reads would.
  static bool send(Queue& q, std::string const& text, unsigned int flags = Queue::theFlagReliable) {
    q.isEmpty();
    return q.sendMessage(text.data(), static_cast<unsigned int>(text.size()), flags,
                         QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
  }
  static std::string receive(Queue& q) {
    if (q.isEmpty()) return "<none>";
    std::vector<char> buffer(q.numberOfBuckets() * q.payloadSize());
    unsigned int length = 0;
    void* data = q.messageInto(buffer.data(), static_cast<unsigned int>(buffer.size()), &length);
    return data ? std::string(static_cast<char*>(data), length) : "<damaged>";
  }

  std::string myName = QorTest::uniqueShmName("smq");
  QorTest::KeyFileRemover myKeyFile{myName};
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> myPool;
  std::unique_ptr<Queue> myOwner;
};

// The header: 9 lines of shared words, then a line per subscriber; each bucket (payload and its 32-byte header)
// rounded up to whole lines.
TEST(SmQueueSize, PoolSizeIsBucketsOfWholeCacheLinesPlusTheFixedHeader) {
  EXPECT_EQ(Queue::theHeaderSize, 576u + 16384u * 64u);
  struct Case {
    unsigned int buckets, payload, bytes;
  } const cases[] = {{2000, 200, 1049152 + 2000 * 256},
                     {1, 1, 1049152 + 64},
                     {4, 100, 1049152 + 4 * 192},
                     {3, 32, 1049152 + 3 * 64},
                     {0, 200, 0},
                     {10, 0, 0},
                     {10, 0x1000000, 0},
                     {0x10000000, 200, 0}};
  CaptureNotify quiet(QORRti::DtWarn, 0);
  for (Case const& c : cases)
    EXPECT_EQ(Queue::poolSize(c.buckets, c.payload), c.bytes) << c.buckets << "x" << c.payload;
}

TEST_F(SmQueueTest, HeaderAndBucketsLieInTheSegmentAsLaidOut) {
  makeQueue(6, 100);
  // The header after the reset: ready, payload with the reliable bit, buckets, the manager as its one subscriber.
  EXPECT_EQ(word(0), 0xFAD2FA02u);
  EXPECT_EQ(word(16), 0x51534D03u);  // the layout word
  EXPECT_EQ(myOwner->queueState(), Queue::theReadyState);
  EXPECT_EQ(word(4), 100u | 0x01000000u);
  EXPECT_EQ(word(8), 6u);
  EXPECT_EQ(word(12), 1u);
  EXPECT_EQ(word(580), 1u);  // subscribed flag of subscriber 0
  for (unsigned int id : {0u, 1u, 8191u, 16383u}) EXPECT_EQ(word(576 + 64 * id), 5u) << id;  // fronts at the back
  EXPECT_EQ(word(64), 5u);                                                                   // back, on its own line
  EXPECT_EQ(word(128), 5u);  // backstop, on its own line

  auto reader = subscriber();
  EXPECT_EQ(reader->subscriberId(), 16383);
  EXPECT_EQ(word(580 + 64 * 16383), 1u);
  EXPECT_EQ(word(12), 2u);

  // 250 bytes take three buckets of 100: the whole length in the first, priority 5, reliable, the destination.
  std::string text(250, 'x');
  for (int i = 0; i < 250; ++i) text[i] = static_cast<char>('a' + i % 26);
  QORRti::DtInetAddr const group("239.1.2.3");
  ASSERT_TRUE(myOwner->sendMessage(text.data(), 250, 5 | Queue::theFlagReliable, group));
  struct Bucket {
    std::uint32_t length, flags;
  } const expected[] = {{250, 0x80000000u}, {100, 0}, {50, 0x40000000u}};
  for (unsigned int b = 0; b < 3; ++b) {
    std::size_t const at = bucketAt(b, 100);
    EXPECT_EQ(word(at + 0), 0u) << b;  // sender: the manager's id
    EXPECT_EQ(word(at + 4), 0u) << b;  // its first message
    EXPECT_EQ(word(at + 8), 2u) << b;  // both subscribers still to read it
    EXPECT_EQ(word(at + 12), expected[b].length | (5u << 24) | 0x08000000u | expected[b].flags) << b;
    QORRti::DtU128 const value = group.toU128();
    std::uint64_t high, low;
    std::memcpy(&high, static_cast<char*>(myPool->address()) + at + 16, 8);
    std::memcpy(&low, static_cast<char*>(myPool->address()) + at + 24, 8);
    EXPECT_EQ(high, value.myHigh) << b;
    EXPECT_EQ(low, value.myLow) << b;
    EXPECT_EQ(std::memcmp(static_cast<char*>(myPool->address()) + at + 32, text.data() + 100 * b, b == 2 ? 50 : 100), 0)
        << b;
  }
  EXPECT_EQ(word(64), 2u);

  // A best-effort message of exactly one payload: first and last in one bucket.
  ASSERT_TRUE(send(*myOwner, std::string(100, 'b'), Queue::theFlagBestEffort));
  EXPECT_EQ(word(bucketAt(3, 100) + 12), 100u | 0x10000000u | 0x80000000u | 0x40000000u);
  EXPECT_EQ(word(bucketAt(3, 100) + 4), 1u);
  // The manager consumed its own first message before writing (read behaviour 64): the reader's read is left.
  EXPECT_EQ(word(bucketAt(0, 100) + 8), 1u);

  QORRti::DtInetAddr destination;
  unsigned int flags = 0;
  reader->getRcvMsgTransportInfo(&destination, &flags);
  EXPECT_EQ(destination, group);
  EXPECT_EQ(flags, 5u | Queue::theFlagReliable);
  EXPECT_EQ(receive(*reader), text);
  EXPECT_EQ(word(576 + 64 * 16383), 2u);  // the reader's front
  EXPECT_EQ(word(bucketAt(0, 100) + 8), 0u);
  EXPECT_EQ(word(128), 2u);
  EXPECT_EQ(receive(*reader), std::string(100, 'b'));
  // The manager skips its own messages (read behaviour 64); the counts reach 0 and the backstop follows.
  EXPECT_TRUE(myOwner->isEmpty());
  EXPECT_EQ(word(bucketAt(3, 100) + 8), 0u);
  EXPECT_EQ(word(128), 3u);

  reader.reset();
  EXPECT_EQ(word(580 + 64 * 16383), 0u);
  EXPECT_EQ(word(12), 1u);
  EXPECT_TRUE(myOwner->sm_shutdown(false));
  EXPECT_EQ(word(0), 0xDEADBEEFu);
}

// The setters of the ring's indexes store the bucket and give the one after it, wrapping past the last; the
// subscriber count's give the count they leave, which stays within 0 and 16383.
TEST_F(SmQueueTest, IndexAndCountSettersGiveTheIndexAfterAndTheNewCount) {
  makeQueue(6, 100);
  QorTest::expectIndexSettersGiveTheNext(*myOwner, 7,
                                         {{9, 0}, {0, 1}, {4, 5}, {5, 0}});  // ends where the reset left them
  QorTest::expectCountSetters(
      {
          {"set 7", [&] { return myOwner->setSubscriberCount(7); }, 7},
          {"set 16384 (ignored)", [&] { return myOwner->setSubscriberCount(16384); }, 7},
          {"increment", [&] { return myOwner->incrementSubscriberCount(); }, 8},
          {"set 16383", [&] { return myOwner->setSubscriberCount(16383); }, 16383},
          {"increment at 16383", [&] { return myOwner->incrementSubscriberCount(); }, 16383},
          {"set 1", [&] { return myOwner->setSubscriberCount(1); }, 1},
          {"decrement", [&] { return myOwner->decrementSubscriberCount(); }, 0},
          {"decrement at 0", [&] { return myOwner->decrementSubscriberCount(); }, 0},
      },
      [&] { return word(12); });
}

TEST_F(SmQueueTest, DamagedSegmentIsReportedAndNeverFollowed) {
  unsigned int const payload = 32;
  struct Case {
    char const* name;
    // Damages the segment after "first" was written (bucket 0, one bucket) and before it is read.
    std::function<void(SmQueueTest&)> damage;
    char const* report;
    // What the reader gets until nothing is left: the damaged message is skipped, the good one after it read.
    std::vector<std::string> reads;
  } const cases[] = {
      {"length beyond the ring",
       [](SmQueueTest& t) { t.setWord(t.bucketAt(0, 32) + 12, 0x80000000u | 0x40000000u | 0x00FFFFF0u); },
       "Message length beyond the queue",
       {"<damaged>", "second"}},
      {"last bucket longer than its payload",
       [](SmQueueTest& t) { t.setWord(t.bucketAt(0, 32) + 12, 0x80000000u | 0x40000000u | 200u); },
       "Bucket length mismatch",
       {"<damaged>", "second"}},
      {"continuation without a first bucket",
       [](SmQueueTest& t) { t.setWord(t.bucketAt(0, 32) + 12, 0x40000000u | 5u); },
       "First flag mismatch",
       {"<damaged>", "second"}},
      {"own front outside the ring",
       [](SmQueueTest& t) { t.setWord(576 + 64 * 16383, 1000000); },
       "is damaged (the front of subscriber 16383 is 1000000, outside its 8 buckets)",
       {}},
      {"back outside the ring",
       [](SmQueueTest& t) { t.setWord(64, 77); },
       "is damaged (its back 77 is outside its 8 buckets)",
       {}},
      {"bucket count beyond the segment",
       [](SmQueueTest& t) { t.setWord(8, 100000); },
       "is damaged (its header now announces 100000 buckets",
       {}},
      {"payload size changed",
       [](SmQueueTest& t) { t.setWord(4, 0x01000000u | 16u); },
       "is damaged (its header now announces 8 buckets of 16 bytes, not 8 of 32)",
       {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    myOwner.reset();
    myPool.reset();
    makeQueue(8, payload);
    auto reader = subscriber();
    ASSERT_TRUE(send(*myOwner, "first"));
    ASSERT_TRUE(send(*myOwner, "second"));
    CaptureNotify warn(QORRti::DtWarn, 1);
    c.damage(*this);
    std::vector<std::string> reads;
    for (int i = 0; i < 5; ++i) {
      std::string const read = receive(*reader);
      if (read == "<none>") break;
      reads.push_back(read);
    }
    EXPECT_EQ(reads, c.reads);
    // Asking again neither hangs nor crashes.
    EXPECT_EQ(receive(*reader), "<none>");
    EXPECT_TRUE(warn.contains(c.report)) << warn.text();
  }
}

// A reader's buffer bounds what it takes, whatever length the ring announced before: a message longer than the
// buffer, in one bucket or in several, is reported and never copied or returned, and the message after it is read.
TEST_F(SmQueueTest, AMessageLongerThanTheReadersBufferIsReportedAndSkipped) {
  struct Case {
    char const* name;
    std::string text;
  } const cases[] = {
      {"in one bucket", std::string(20, 'o')},
      {"over three buckets", std::string(80, 't')},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    myOwner.reset();
    myPool.reset();
    makeQueue(8, 32);
    auto reader = subscriber();
    ASSERT_TRUE(send(*myOwner, c.text));
    ASSERT_TRUE(send(*myOwner, "next"));
    CaptureNotify warn(QORRti::DtWarn, 1);
    std::vector<char> small(16, '\0');
    unsigned int length = 1;
    EXPECT_EQ(reader->messageInto(small.data(), static_cast<unsigned int>(small.size()), &length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(std::string(small.begin(), small.end()), std::string(16, '\0'));
    EXPECT_TRUE(warn.contains("Message length beyond the reader's buffer")) << warn.text();
    // What is left of the long message is skipped (with its reports) on the way to the next one.
    std::string read;
    for (int i = 0; i < 4 && read != "next" && !reader->isEmpty(); ++i) {
      void* data = reader->messageInto(small.data(), static_cast<unsigned int>(small.size()), &length);
      read = data ? std::string(static_cast<char*>(data), length) : "<damaged>";
    }
    EXPECT_EQ(read, "next");
    EXPECT_EQ(receive(*reader), "<none>");
  }
}

TEST_F(SmQueueTest, AMessageThatNeedsTheWholeRingIsRefused) {
  makeQueue(8, 32);
  auto reader = subscriber();
  // A message that needs the whole ring cannot be told apart from an empty one: refused.
  EXPECT_FALSE(send(*myOwner, std::string(8 * 32, 'm')));
  EXPECT_TRUE(send(*myOwner, std::string(7 * 32, 'm')));
  EXPECT_EQ(receive(*reader), std::string(7 * 32, 'm'));
}

// A writer that finds the header damaged gives the queue up: reported once, it writes nothing from then on, also
// once the word looks right again (the queue can no longer be trusted), and it never waits.
TEST_F(SmQueueTest, AWriterGivesUpADamagedQueueAndSaysSoOnce) {
  makeQueue(8, 32);
  auto reader = subscriber();
  CaptureNotify warn(QORRti::DtWarn, 1);
  setWord(128, 99);  // backstop outside the ring
  EXPECT_FALSE(send(*myOwner, "x"));
  EXPECT_TRUE(myOwner->damaged());
  setWord(128, 7);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(send(*myOwner, "y"));
  EXPECT_EQ(myOwner->waitForMessages(0.05), 1);
  std::string const text = warn.text();
  std::size_t const first = text.find("is damaged (back 7, backstop 99");
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("is damaged", first + 1), std::string::npos) << "reported more than once:\n" << text;
}

TEST_F(SmQueueTest, ReadCountsNoSubscriberHoldsAreClearedSoTheRingGoesOn) {
  makeQueue(4, 16);
  auto reader = subscriber();
  CaptureNotify warn(QORRti::DtWarn, 1);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(send(*myOwner, "m" + std::to_string(i)));
    EXPECT_EQ(receive(*reader), "m" + std::to_string(i));
  }
  ASSERT_TRUE(myOwner->isEmpty());
  // A count that no subscriber will ever lower: once it has stayed for the stall timeout (before that it looks
  // like the reads of a reader that has moved its front and not yet lowered its counts), the writer clears it.
  setWord(bucketAt(0, 16) + 8, 9);
  setWord(128, 3);
  auto const start = std::chrono::steady_clock::now();
  bool sent = false;
  while (!(sent = send(*myOwner, "after")) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(sent);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_TRUE(warn.contains("cleared 9 outstanding reads on 1 buckets")) << warn.text();
}

struct StallCase {
  bool reliable;
  char const* report;
  bool slowStaysSubscribed;
};

class SmQueueStallTest : public SmQueueTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(SmQueueStallTest, WriterDealsWithTheSubscriberThatStopsReading) {
  StallCase const c = GetParam();
  makeQueue(4, 16, c.reliable);
  auto slow = subscriber();
  auto fast = subscriber();
  CaptureNotify warn({&QORRti::DtWarn}, 1);
  int refused = 0;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int i = 0; i < 12 && std::chrono::steady_clock::now() < deadline;) {
    if (!send(*myOwner, "message " + std::to_string(i))) {
      ++refused;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    ASSERT_EQ(receive(*fast), "message " + std::to_string(i));
    ++i;
  }
  EXPECT_TRUE(warn.contains(c.report)) << warn.text();
  EXPECT_EQ(slow->isSubscribed(static_cast<unsigned int>(slow->subscriberId())), c.slowStaysSubscribed);
  // Reliable: writes were refused until the stall timeout had passed; best effort: never.
  EXPECT_EQ(refused > 0, c.reliable);
  if (c.reliable) {
    EXPECT_THROW(slow->message(nullptr, nullptr), QORRti::DtException);
  } else {
    // The slow reader lost the oldest messages and reads on from where the writer moved it.
    EXPECT_NE(receive(*slow), "message 0");
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SmQueueStallTest,
                         ::testing::Values(StallCase{true, "unsubscribing stalled subscriber 16383", false},
                                           StallCase{false, "Dropping message from queue", true}));

// Best effort: every message a slow reader loses is warned of, however fast they are lost.
TEST_F(SmQueueTest, EveryMessageALaggingReaderLosesIsWarnedOf) {
  makeQueue(4, 16, false);
  auto slow = subscriber();
  CaptureNotify warn({&QORRti::DtWarn}, 1);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(send(*myOwner, "message " + std::to_string(i)));
  std::string const text = warn.text();
  std::string const line = "Warning, Dropping message from queue " + myName + " for subscriber " +
                           std::to_string(slow->subscriberId()) + "\n";
  std::size_t drops = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++drops;
  // The ring holds three messages: each later one costs the reader one.
  EXPECT_EQ(drops, 57u) << text;
  EXPECT_EQ(text.find("held back"), std::string::npos) << text;
}

TEST_F(SmQueueTest, AWriterThatIsItselfBehindIsRefusedAndStaysSubscribed) {
  makeQueue(4, 16);
  auto writer = subscriber();
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  int written = 0;
  while (written < 10 && send(*writer, "own")) ++written;
  // The manager read nothing either, but the writer finds itself first among the stalled.
  EXPECT_LT(written, 10);
  EXPECT_TRUE(writer->isSubscribed(static_cast<unsigned int>(writer->subscriberId())));
}

TEST_F(SmQueueTest, AKilledSubscriberIsReleasedAndTheRingGoesOn) {
  makeQueue(4, 16);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t const child = QorTest::startChild([&] {
    Queue q(myName.c_str());
    if (!q.subscribe(0xFFFFFFFFu)) return 1;
    char id = static_cast<char>(q.subscriberId() == 16383 ? 1 : 2);
    (void)!::write(ready[1], &id, 1);
    ::pause();  // killed here, still subscribed
    return 0;
  });
  char id = 0;
  ASSERT_EQ(::read(ready[0], &id, 1), 1);
  ASSERT_EQ(id, 1);
  EXPECT_EQ(word(12), 2u);
  ::kill(child, SIGKILL);
  EXPECT_EQ(QorTest::finishChild(child, 5.0), -1);
  CaptureNotify warn(QORRti::DtWarn, 1);
  int sent = 0;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sent < 10 && std::chrono::steady_clock::now() < deadline) {
    if (send(*myOwner, "x")) {
      ++sent;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  EXPECT_EQ(sent, 10);
  EXPECT_EQ(word(580 + 64 * 16383), 0u);
  EXPECT_EQ(word(12), 1u);
  EXPECT_TRUE(warn.contains("unsubscribing stalled subscriber 16383"));
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(SmQueueTest, AReaderWaitsBoundedlyAndIsWokenByAnotherProcess) {
  makeQueue(8, 32);
  auto reader = subscriber();
  auto const before = std::chrono::steady_clock::now();
  EXPECT_NE(reader->waitForMessages(0.05), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_EQ(reader->waitForMessages(0), 1);
  pid_t const writer = QorTest::startChild([&] {
    Queue q(myName.c_str());
    if (!q.subscribe(0xFFFFFFFFu)) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return send(q, "wake") ? 0 : 2;
  });
  EXPECT_EQ(reader->waitForMessages(5.0), 0);
  EXPECT_EQ(QorTest::finishChild(writer, 10.0), 0);
  EXPECT_EQ(receive(*reader), "wake");
}

TEST_F(SmQueueTest, AReaderKilledWhileWaitingLeavesTheWritersFree) {
  makeQueue(64, 32);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t const waiter = QorTest::startChild([&] {
    Queue q(myName.c_str());
    if (!q.subscribe(0xFFFFFFFFu)) return 1;
    char const word = 'w';
    (void)!::write(ready[1], &word, 1);
    q.waitForMessages(30.0);  // killed in here
    return 0;
  });
  char word = 0;
  ASSERT_EQ(::read(ready[0], &word, 1), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::kill(waiter, SIGKILL);
  EXPECT_EQ(QorTest::finishChild(waiter, 5.0), -1);
  // The writes run in a process of their own, so that a writer stuck in its wake-up fails the test in time.
  pid_t const writer = QorTest::startChild([&] {
    Queue q(myName.c_str());
    if (!q.subscribe(0xFFFFFFFFu)) return 1;
    for (int i = 0; i < 20; ++i)
      if (!send(q, "after")) return 2;
    return 0;
  });
  EXPECT_EQ(QorTest::finishChild(writer, 10.0), 0) << "a writer hung waking a reader that had died";
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
