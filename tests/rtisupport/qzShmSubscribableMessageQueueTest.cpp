/*
 * Exercises a message queue in shared memory, where one process writes and the subscribers read at
 * their own pace. A message is cut over consecutive buckets of a ring, and a bucket counts the
 * subscribers that have yet to read it; at 0 it can be reused. The fixture creates the pool, then
 * the owner as subscriber 0, and further Queue objects attach to the pool by name. Since the state
 * is shared, tests damage it through one object and watch how another reacts. The last test runs
 * the writer and a reader in separate processes.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzShmPool.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <QOR/rtisupport/qzShmSubscribableMessageQueue__rti__.h>
#include <gtest/gtest.h>
#include <sys/shm.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "notifyCapture.h"
#include "queueSetters.h"
#include "shmFixture.h"
#include "waitFor.h"

using namespace QORRti;
using Queue = DtSmSubscribableMessageQueue__rti__;

namespace {

// Holds one pool and its owner per test. makeQueue must run before subscriber, because a Queue can
// only attach to a pool that exists.
class SubscribableQueueTest : public ::testing::Test {
 protected:
  // The manager's pool and the resetting subscriber (id 0), as the queue manager process sets them up.
  void makeQueue(unsigned int buckets, unsigned int payload) {
    myPool = std::make_unique<DtSharedMemoryPoolManager__rti__>(myName.c_str(), Queue::poolSize(buckets, payload),
                                                                DtShmPoolExclusive);
    // The pool has to be there by now, since this constructor throws when it finds none under the
    // name. The reset comes last and sets the ring's shape.
    myOwner = std::make_unique<Queue>(myName.c_str());
    EXPECT_TRUE(myOwner->subscribe(0));
    myOwner->initSyncVars();
    myOwner->resetQueue(buckets, payload);
  }
  std::unique_ptr<Queue> subscriber() {
    auto q = std::make_unique<Queue>(myName.c_str());
    // 0xFFFFFFFF asks for an automatic id. These count down from 254, so the first reader of a
    // test gets 254 and the next 253.
    EXPECT_TRUE(q->subscribe(0xFFFFFFFFu));
    return q;
  }
  static bool send(Queue& q, std::string const& text) { return q.sendMessage(text.data(), text.size()); }
  static std::string receive(Queue& q) {
    unsigned int length = 0;
    // A null result covers both an empty queue and a damaged message; the tests tell them apart by
    // the printed warning.
    void* data = q.message(&length);
    return data ? std::string(static_cast<char*>(data), length) : "<none>";
  }

  // Declared first because myKeyFile is built from it. Destruction runs the other way: the owner
  // goes before the pool, and the key file after both.
  std::string myName = QorTest::uniqueShmName("subq");
  QorTest::KeyFileRemover myKeyFile{myName};
  std::unique_ptr<DtSharedMemoryPoolManager__rti__> myPool;
  std::unique_ptr<Queue> myOwner;
};

TEST_F(SubscribableQueueTest, MessageSpansConsecutiveBuckets) {
  makeQueue(4, 100);
  auto reader = subscriber();
  EXPECT_EQ(reader->subscriberId(), 254);
  std::string text(250, 'm');
  for (int i = 0; i < 250; ++i) text[i] = static_cast<char>('a' + i % 26);
  EXPECT_TRUE(send(*myOwner, text));
  // The first bucket records the length of the whole message, 250, and the later ones their own
  // share: 100 and then the remaining 50.
  unsigned int lengths[] = {250, 100, 50};
  for (unsigned int b = 0; b < 3; ++b) {
    EXPECT_EQ(myOwner->bucketPayloadLen(b), lengths[b]) << b;
    EXPECT_EQ(myOwner->bucketIsFirst(b), b == 0) << b;
    EXPECT_EQ(myOwner->bucketIsLast(b), b == 2) << b;
    // Two readers are outstanding: the subscriber and the owner, which counts as a reader of its
    // own messages.
    EXPECT_EQ(myOwner->bucketOutstandingReadCount(b), 2u) << b;
  }
  // The reset leaves the indexes at the last bucket, 3, so the first message starts in bucket 0
  // and ends in 2.
  EXPECT_EQ(myOwner->queueBack(), 2u);
  int pending = -1;
  EXPECT_FALSE(reader->isEmpty(&pending, 0));
  EXPECT_EQ(pending, 250);
  EXPECT_EQ(receive(*reader), text);
  EXPECT_TRUE(reader->isEmpty());
  // The writer never receives its own message with the default behaviour.
  EXPECT_FALSE(myOwner->isEmpty(&pending, Queue::theReportOwnMessages));
  EXPECT_EQ(pending, 250);
  // The default call passes over the owner's message and thereby gives up its claim on the
  // buckets. That brings the count checked next to 0 and lets the backstop move up to bucket 2.
  EXPECT_TRUE(myOwner->isEmpty());
  EXPECT_EQ(myOwner->bucketOutstandingReadCount(2), 0u);
  EXPECT_EQ(myOwner->queueBackstop(), 2u);
}

// The index setters give the bucket after the one stored, wrapping past the last; the count's the count they
// leave, within 0 and the 255 subscribers the queue has room for.
TEST_F(SubscribableQueueTest, IndexAndCountSettersGiveTheIndexAfterAndTheNewCount) {
  makeQueue(4, 100);
  // With 4 buckets, storing 2 gives 3 and storing 3 wraps to 0. The pair with 7 shows that an
  // index outside the ring also gives 0.
  QorTest::expectIndexSettersGiveTheNext(*myOwner, 9,
                                         {{7, 0}, {0, 1}, {2, 3}, {3, 0}});  // ends where the reset left them
  // The steps build on each other: 7 stays 7 when 255 is refused, and becomes 8. From 254 an
  // increment still reaches 255, which the setter does not accept, and there it stops.
  QorTest::expectCountSetters(
      {
          {"set 7", [&] { return myOwner->setSubscriberCount(7); }, 7},
          {"set 255 (ignored)", [&] { return myOwner->setSubscriberCount(255); }, 7},
          {"increment", [&] { return myOwner->incrementSubscriberCount(); }, 8},
          {"set 254", [&] { return myOwner->setSubscriberCount(254); }, 254},
          {"increment to the maximum", [&] { return myOwner->incrementSubscriberCount(); }, 255},
          {"increment at the maximum", [&] { return myOwner->incrementSubscriberCount(); }, 255},
          {"set 1", [&] { return myOwner->setSubscriberCount(1); }, 1},
          {"decrement", [&] { return myOwner->decrementSubscriberCount(); }, 0},
          {"decrement at 0", [&] { return myOwner->decrementSubscriberCount(); }, 0},
      },
      [&] { return myOwner->subscriberCount(); });
}

TEST_F(SubscribableQueueTest, LateSubscriberSeesOnlyNewMessagesAndEmptyMessagesWriteNothing) {
  makeQueue(8, 32);
  auto early = subscriber();
  EXPECT_TRUE(send(*myOwner, "before"));
  // A new subscriber starts at the current back, so "before" is not waiting for it.
  auto late = subscriber();
  EXPECT_TRUE(send(*myOwner, "after"));
  unsigned int back = myOwner->queueBack();
  // An empty message counts as sent, yet takes no bucket and leaves the back where it was.
  EXPECT_TRUE(myOwner->sendMessage("", 0));
  EXPECT_EQ(myOwner->queueBack(), back);
  EXPECT_EQ(receive(*early), "before");
  EXPECT_EQ(receive(*early), "after");
  EXPECT_EQ(receive(*late), "after");
  EXPECT_EQ(receive(*late), "<none>");
}

TEST_F(SubscribableQueueTest, StalledReaderIsUnsubscribedAndLearnsItOnItsNextRead) {
  makeQueue(4, 16);
  auto slow = subscriber();
  auto fast = subscriber();
  NotifyCapture warn(DtWarn, 1);
  // Each text fits one 16-byte bucket, so 12 messages go round the ring of 4 three times. The
  // writer therefore meets buckets that slow has not read, and drops that subscriber instead of
  // failing the send.
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(send(*myOwner, "message " + std::to_string(i)));
    ASSERT_EQ(receive(*fast), "message " + std::to_string(i));
  }
  EXPECT_NE(warn.text().find("unsubscribing stalled subscriber " + std::to_string(slow->subscriberId())),
            std::string::npos);
  // Slow subscribed first and so held id 254.
  EXPECT_FALSE(myOwner->isSubscribed(254));
  try {
    // The reader gets no notice when it is dropped; the exception on its next read is how it finds
    // out.
    receive(*slow);
    FAIL() << "no exception";
  } catch (DtException const& e) {
    EXPECT_STREQ(e.message(), "DtException: Cannot receive - No longer subscribed to shared memory queue");
  }
  EXPECT_TRUE(fast->isSubscribed(fast->subscriberId()));
}

TEST_F(SubscribableQueueTest, AutomaticIdsRunOutAfter254) {
  makeQueue(2, 8);
  std::vector<std::unique_ptr<Queue>> all;
  {
    NotifyCapture verbose(DtVerbose, 2);
    for (int i = 0; i < 254; ++i) all.push_back(subscriber());
  }
  // Ids 254 down to 1 are now taken. With the owner's 0 this makes the 255 subscribers counted at
  // the end.
  EXPECT_EQ(all.back()->subscriberId(), 1);
  Queue extra(myName.c_str());
  NotifyCapture warn(DtWarn, 1);
  EXPECT_FALSE(extra.subscribe(0xFFFFFFFFu));
  EXPECT_NE(warn.text().find("No more subscriptions allowed"), std::string::npos);
  EXPECT_FALSE(extra.subscribe(255));  // not an id of the queue
  EXPECT_EQ(myOwner->subscriberCount(), 255u);
}

TEST_F(SubscribableQueueTest, ShutdownWaitsForOthersUnlessForced) {
  makeQueue(4, 16);
  auto other = subscriber();
  // Refused while another subscriber is present, and the queue stays usable.
  EXPECT_FALSE(myOwner->sm_shutdown(false));
  EXPECT_EQ(myOwner->queueState(), Queue::theReadyState);
  EXPECT_TRUE(myOwner->sm_shutdown(true));
  EXPECT_EQ(myOwner->queueState(), Queue::theShutDownState);
  // After a forced shutdown a remaining reader gets an exception, not an empty result.
  EXPECT_THROW(receive(*other), DtException);
  // Attaching to the pool still works; it is the subscription that is refused.
  Queue later(myName.c_str());
  EXPECT_FALSE(later.subscribe(0xFFFFFFFFu));
}

TEST_F(SubscribableQueueTest, MessageLongerThanTheRingIsRefused) {
  makeQueue(4, 16);
  NotifyCapture warn(DtWarn, 1);
  // The ring holds 4 * 16 = 64 bytes, so 65 would need a fifth bucket.
  EXPECT_FALSE(send(*myOwner, std::string(65, 'x')));
  EXPECT_NE(warn.text().find("cannot send a message of 65 bytes"), std::string::npos);
  EXPECT_TRUE(send(*myOwner, std::string(64, 'x')));  // the lock was released
}

TEST_F(SubscribableQueueTest, DamagedBucketsAreReportedAndSkipped) {
  makeQueue(8, 16);
  auto reader = subscriber();
  unsigned int const id = static_cast<unsigned int>(reader->subscriberId());
  std::string const line = "Subscriber " + std::to_string(id) + " detected corrupt message in " + myName;
  // Each case damages one bucket of a three-bucket message; the owner (sender 0) sends two messages a case, so the
  // damaged one of case k carries sequence number 2k.
  struct Case {
    unsigned int bucket;  // of the three of the message
    std::string report;   // the whole line where the queue gives it, else its reason
    std::function<void(Queue&, unsigned int)> damage;
  } cases[] = {
      {0, line + " (First flag mismatch: 1 != 0\n", [](Queue& q, unsigned int b) { q.setFirst(b, false); }},
      {1, line + " (First flag mismatch: 0 != 1\n", [](Queue& q, unsigned int b) { q.setFirst(b, true); }},
      {0, "Message length beyond the queue", [](Queue& q, unsigned int b) { q.setPayloadLen(b, 0xFFFFFF); }},
      {1, line + " (SenderID or message SN mismatch: 0 != 77 or 6 != 6\n",
       [](Queue& q, unsigned int b) { q.setSenderId(b, 77); }},
      {2, line + " (SenderID or message SN mismatch: 0 != 0 or 8 != 12345\n",
       [](Queue& q, unsigned int b) { q.setMsgSn(b, 12345); }},
      {2, "Bucket length mismatch", [](Queue& q, unsigned int b) { q.setPayloadLen(b, 200); }},
  };
  for (auto const& c : cases) {
    // 40 bytes fill three buckets of 16, and the "good" message below takes a fourth, so two cases
    // go once round the ring of 8.
    ASSERT_TRUE(send(*myOwner, std::string(40, 'd')));
    unsigned int bucket = reader->queueFront(id);
    // The front is the last bucket already read, so the message starts one past it. In the second
    // case the front is 3, and two steps lead to bucket 5, the middle one of 4, 5 and 6.
    for (unsigned int k = 0; k <= c.bucket; ++k) bucket = (bucket + 1) % 8;
    // Done before the read: the headers are shared, so the reader meets the damage just as if
    // another process had caused it.
    c.damage(*reader, bucket);
    NotifyCapture warn(DtWarn, 1);
    EXPECT_EQ(receive(*reader), "<none>") << c.report;
    EXPECT_NE(warn.text().find(c.report), std::string::npos) << warn.text();
    // The reader gets past the damage to the next good message.
    ASSERT_TRUE(send(*myOwner, "good"));
    std::string got;
    // Leftover buckets of the damaged message may cost a read each before "good" comes up, hence
    // up to four tries.
    for (int i = 0; i < 4 && got != "good"; ++i) got = receive(*reader);
    EXPECT_EQ(got, "good") << c.report;
    // Nothing may be left over, or the next case would compute its bucket from the wrong front.
    EXPECT_TRUE(reader->isEmpty());
  }
}

// Every damaged message is reported, also many in a row: none is passed over in silence.
TEST_F(SubscribableQueueTest, EveryDamagedMessageIsReported) {
  makeQueue(8, 16);
  auto reader = subscriber();
  unsigned int const id = static_cast<unsigned int>(reader->subscriberId());
  NotifyCapture warn(DtWarn, 1);
  constexpr int theDamaged = 40;
  for (int i = 0; i < theDamaged; ++i) {
    ASSERT_TRUE(send(*myOwner, std::string(20, 'd')));
    // 20 bytes take two buckets, one and two past the front. The second gets a sender that differs
    // from the first one's.
    unsigned int const second = (reader->queueFront(id) + 2) % 8;
    reader->setSenderId(second, 77);
    EXPECT_EQ(receive(*reader), "<none>");
  }
  std::string const text = warn.text();
  std::size_t reports = 0;
  // Counts the warnings by searching on from just past the start of the previous hit.
  for (std::size_t at = text.find("detected corrupt message"); at != std::string::npos;
       at = text.find("detected corrupt message", at + 1))
    ++reports;
  EXPECT_EQ(reports, static_cast<std::size_t>(theDamaged)) << text;
}

TEST_F(SubscribableQueueTest, QueueOverAPoolTooSmallForItsHeaderIsNotFollowed) {
  makeQueue(4, 16);
  auto reader = subscriber();
  // Another process claims more buckets than the pool holds.
  auto* header = static_cast<DtQueueHeader*>(myPool->address());
  header->numBuckets = 100000;
  // A bucket count that the pool cannot hold is read as 0, so no address is worked out from it.
  // Sending then fails, and reading finds nothing.
  EXPECT_EQ(myOwner->numberOfBuckets(), 0u);
  EXPECT_EQ(myOwner->bucketHeader(5), nullptr);
  NotifyCapture warn(DtWarn, 1);
  EXPECT_FALSE(send(*myOwner, "x"));
  EXPECT_TRUE(reader->isEmpty());
  EXPECT_EQ(receive(*reader), "<none>");
  header->numBuckets = 4;
  // With the count valid again, a back index outside the 4 buckets must also make the queue look
  // empty.
  header->back = 9999;
  EXPECT_TRUE(reader->isEmpty());
}

TEST_F(SubscribableQueueTest, PoolModesAndTexts) {
  makeQueue(4, 16);
  struct shmid_ds info;
  ASSERT_EQ(::shmctl(myPool->segmentId(), IPC_STAT, &info), 0);
  // Access is for the owning user alone.
  EXPECT_EQ(info.shm_perm.mode & 0777, 0600u);
  try {
    DtSharedMemoryPoolManager__rti__ second(myName.c_str(), 64, DtShmPoolExclusive);
    FAIL() << "no exception";
  } catch (DtException const& e) {
    EXPECT_NE(std::string(e.message()).find("detected existing pool in Exclusive mode: "), std::string::npos);
  }
  EXPECT_EQ(myOwner->queueState(), Queue::theReadyState);  // untouched
  {
    // A graceful takeover joins the existing segment and keeps its contents, even though a
    // different size is asked for here.
    DtSharedMemoryPoolManager__rti__ graceful(myName.c_str(), 64, DtShmPoolGracefulTakeover);
    EXPECT_EQ(graceful.segmentId(), myPool->segmentId());
    EXPECT_EQ(static_cast<DtQueueHeader*>(graceful.address())->state, Queue::theReadyState);
  }
  std::string other = QorTest::uniqueShmName("ruthless");
  QorTest::KeyFileRemover otherKey(other);
  {
    // A pool a live process still uses is not taken from it.
    DtSharedMemoryPoolManager__rti__ first(other.c_str(), 4096, DtShmPoolCreateOrAttach);
    // A marker byte: it must survive the refused takeover below, and be gone once a pool has been
    // replaced.
    static_cast<char*>(first.address())[10] = 5;
    try {
      DtSharedMemoryPoolManager__rti__ ruthless(other.c_str(), 4096, DtShmPoolRuthlessTakeover);
      FAIL() << "no exception";
    } catch (DtException const& e) {
      EXPECT_NE(std::string(e.message()).find("is still in use by 1 processes"), std::string::npos) << e.message();
    }
    EXPECT_EQ(static_cast<char*>(first.address())[10], 5);
  }
  // The pool of a process that ended without removing it is replaced.
  pid_t const creator = QorTest::startChild([&] {
    // Uses the system calls directly, since a segment made this way stays behind when the process
    // ends, while its attachment does not.
    int id = ::shmget(DtGetShmKeyFromString(other.c_str()), 4096, IPC_CREAT | 0600);
    if (id < 0) return 1;
    void* address = ::shmat(id, nullptr, 0);
    static_cast<char*>(address)[10] = 5;
    return 0;
  });
  ASSERT_EQ(QorTest::finishChild(creator, 10.0), 0);
  // Size 0 without IPC_CREAT only looks the segment up. This proves that it outlived the child and
  // gives the id to compare with.
  int const left = ::shmget(DtGetShmKeyFromString(other.c_str()), 0, 0);
  ASSERT_GE(left, 0);
  {
    DtSharedMemoryPoolManager__rti__ ruthless(other.c_str(), 4096, DtShmPoolRuthlessTakeover);
    EXPECT_NE(ruthless.segmentId(), left);
    // A new segment starts zeroed, so the 5 written by the child is gone.
    EXPECT_EQ(static_cast<char*>(ruthless.address())[10], 0);
  }
  {
    // Exclusive creation also replaces an abandoned pool, not one in use.
    pid_t const again = QorTest::startChild(
        [&] { return ::shmget(DtGetShmKeyFromString(other.c_str()), 4096, IPC_CREAT | 0600) >= 0 ? 0 : 1; });
    ASSERT_EQ(QorTest::finishChild(again, 10.0), 0);
    DtSharedMemoryPoolManager__rti__ exclusive(other.c_str(), 4096, DtShmPoolExclusive);
    EXPECT_GE(exclusive.segmentId(), 0);
  }
  std::string missing = QorTest::uniqueShmName("missing");
  QorTest::KeyFileRemover missingKey(missing);
  try {
    DtSharedMemoryPoolClient__rti__ client(missing.c_str());
    FAIL() << "no exception";
  } catch (DtException const& e) {
    std::string text = e.message();
    EXPECT_NE(text.find("DtSharedMemoryPoolClient::create has error with shmget: "), std::string::npos);
    EXPECT_NE(text.find("/tmp/" + missing + ".*"), std::string::npos);
  }
  try {
    // The queue wraps the client's exception in its own and keeps the first as lastException, so
    // the cause is not lost.
    Queue q(missing.c_str());
    FAIL() << "no exception";
  } catch (DtException const& e) {
    EXPECT_NE(std::string(e.message()).find("exception creating Shared Memory Pool Client"), std::string::npos);
    EXPECT_NE(e.lastException(), nullptr);
  }
  NotifyCapture warn(DtWarn, 1);
  EXPECT_EQ(Queue::poolSize(0, 10), 0u);
  EXPECT_NE(warn.text().find("Invalid shared memory queue length specified. Length must be greater than 0"),
            std::string::npos);
  // Each bucket costs 16 bytes beyond its payload of 100, and the queue a fixed 2160: 464 + 2160 =
  // 2624.
  EXPECT_EQ(Queue::poolSize(4, 100), 4u * 116 + 2160);
}

TEST_F(SubscribableQueueTest, PrintShowsFrontsAndBuckets) {
  makeQueue(2, 8);
  send(*myOwner, "abc");
  std::ostringstream out;
  out << *myOwner;
  // The message landed in bucket 0, so the back is 0, while the owner's front is still 1, where
  // the reset put it.
  EXPECT_NE(out.str().find("Message Queue " + myName + "\n   back = 0\n"), std::string::npos);
  EXPECT_NE(out.str().find("   subs[0] = 1\n"), std::string::npos);
  EXPECT_NE(out.str().find("Item 0: size = 3 senderId  0 senderSn  0 first  1 last  1\n"), std::string::npos);
}

// The queue manager and a federate process: every message written reaches the other process whole.
TEST_F(SubscribableQueueTest, TwoProcessesShareTheQueue) {
  makeQueue(16, 64);
  int const count = 500;
  std::string name = myName;
  pid_t child = QorTest::startChild([&] {
    // The child attaches with a Queue of its own instead of using the parent's object. Its return
    // values 2 to 5 tell which step failed.
    Queue q(name.c_str());
    if (!q.subscribe(0xFFFFFFFFu)) return 2;
    // Room for the whole ring, which is the longest message the queue accepts.
    char buffer[16 * 64];
    for (int i = 0; i < count; ++i) {
      // Both sides build the same text from i. Lengths run from 1 to 152 bytes, so a message takes
      // between one and three buckets of 64.
      std::string expected = std::to_string(i) + std::string(i % 150, '+');
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (q.isEmpty()) {
        if (std::chrono::steady_clock::now() > deadline) return 3;
        std::this_thread::yield();
      }
      unsigned int length = 0;
      if (!q.message(buffer, &length)) return 4;
      if (std::string(buffer, length) != expected) return 5;
    }
    return 0;
  });
  // A subscriber sees nothing sent before it joined, so writing must wait until the child is
  // counted.
  ASSERT_TRUE(QorTest::waitFor([&] { return myOwner->subscriberCount() == 2; }));
  for (int i = 0; i < count; ++i) {
    std::string text = std::to_string(i) + std::string(i % 150, '+');
    // Wait for room: the child must not be taken for stalled.
    ASSERT_TRUE(QorTest::waitFor([&] {
      myOwner->isEmpty();  // passes over the own messages, which the writer counts as a reader too
      unsigned int next = myOwner->queueBack();
      // Four free buckets are enough, as the longest text needs three. Without this wait the
      // writer could catch up with the child and unsubscribe it.
      for (unsigned int k = 0; k < 4; ++k) {
        next = (next + 1) % 16;
        if (myOwner->bucketOutstandingReadCount(next) != 0) return false;
      }
      return true;
    }));
    ASSERT_TRUE(send(*myOwner, text));
  }
  EXPECT_EQ(QorTest::finishChild(child, 60), 0);
}

}  // namespace
