// Reads owed on the host's shared-memory queue always belong to a subscriber: one that joins while another
// process writes owes exactly the messages written after it joined, and reads that nobody owes any more (a
// reader killed between moving its front and freeing what it read) are all cleared in one stall timeout, not
// one bucket per timeout, so the host's writers do not stall on them.
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "shmFixture.h"
#include "smSubscribableMessageQueue.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;

QORRti::DtInetAddr const& any() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// The queue of one test, reset by the test process as subscriber 0 (the queue manager's part).
struct Ring {
  Ring(char const* stem, unsigned int buckets, unsigned int payload)
      : name(QorTest::uniqueShmName(stem)),
        keyFile(name),
        pool(name.c_str(), Queue::poolSize(buckets, payload), QORRti::DtShmPoolExclusive),
        manager(name.c_str()) {
    manager.subscribe(0);
    manager.resetQueue(buckets, payload);
    manager.initSyncVars();
    manager.setEnqueueMode(1);
    manager.setDefaultReadBehavior(Queue::theSkipOwn);
  }
  // What the manager reads until nothing is left (bounded).
  unsigned int drain(Queue& q) {
    std::vector<char> buffer(q.numberOfBuckets() * q.payloadSize());
    unsigned int read = 0;
    for (unsigned int i = 0; i < 4 * q.numberOfBuckets() && !q.isEmpty(); ++i) {
      unsigned int length = 0;
      if (q.messageInto(buffer.data(), static_cast<unsigned int>(buffer.size()), &length)) ++read;
    }
    return read;
  }
  // Buckets whose count is above what the subscribers' fronts say they owe.
  std::vector<unsigned int> unowed() {
    std::vector<unsigned int> owed(manager.numberOfBuckets(), 0);
    unsigned int const back = manager.queueBack();
    for (unsigned int id = 0; id < Queue::theMaxSubscribers; ++id) {
      if (!manager.isSubscribed(id)) continue;
      for (unsigned int b = manager.queueFront(id), i = 0; b != back && i < owed.size(); ++i) {
        b = b + 1 == owed.size() ? 0 : b + 1;
        ++owed[b];
      }
    }
    std::vector<unsigned int> extra;
    for (unsigned int b = 0; b < owed.size(); ++b)
      if (manager.bucketOutstandingReadCount(b) > owed[b]) extra.push_back(b);
    return extra;
  }
  std::string name;
  QorTest::KeyFileRemover keyFile;
  QORRti::DtSharedMemoryPoolManager__rti__ pool;
  Queue manager;
};

struct JoinCase {
  char const* name;
  int holdMicroseconds;
};

void PrintTo(JoinCase const& c, std::ostream* out) { *out << c.name; }

class SmQueueJoin : public ::testing::TestWithParam<JoinCase> {};

// A writer process writes a burst that stays within the ring (no stall check ever clears anything) while two
// processes join and leave over and over; afterwards every read still owed belongs to a subscriber.
TEST_P(SmQueueJoin, ASubscriberJoiningDuringABurstOwesOnlyWhatIsWrittenAfterIt) {
  unsigned int const buckets = 8192, burst = 8000;
  Ring ring("join", buckets, 64);
  QorTest::SemaphoreSet done(1);
  int const hold = GetParam().holdMicroseconds;
  std::vector<pid_t> joiners;
  for (int j = 0; j < 2; ++j) {
    joiners.push_back(QorTest::startChild([&] {
      Queue q(ring.name.c_str());
      for (int round = 0; round < 20000; ++round) {
        if (!q.subscribe(0xFFFFFFFFu)) return 2;
        if (hold > 0) std::this_thread::sleep_for(std::chrono::microseconds(hold * (1 + round % 3)));
        q.unsubscribeSelf();
        if (done.value(0) != 0) return 0;
      }
      return 0;
    }));
  }
  pid_t const writer = QorTest::startChild([&] {
    Queue q(ring.name.c_str());
    if (!q.subscribe(0xFFFFFFFFu)) return 2;
    q.setDefaultReadBehavior(Queue::theSkipOwn);
    char const text[40] = "a message of the burst";
    int refused = 0;
    for (unsigned int i = 0; i < burst; ++i) {
      if (!q.sendMessage(text, sizeof text, Queue::theFlagReliable, any())) ++refused;
      // The joiners get their turns in between.
      if (i % 500 == 0) std::this_thread::yield();
    }
    q.isEmpty();
    sembuf up{0, 1, 0};
    ::semop(done.id(), &up, 1);
    return refused == 0 ? 0 : 3;
  });
  EXPECT_EQ(QorTest::finishChild(writer, 60.0), 0) << "the writer was refused";
  for (pid_t joiner : joiners) EXPECT_EQ(QorTest::finishChild(joiner, 30.0), 0);
  EXPECT_EQ(ring.drain(ring.manager), burst);
  EXPECT_EQ(ring.manager.subscriberCount(), 1u);
  std::vector<unsigned int> const extra = ring.unowed();
  EXPECT_TRUE(extra.empty()) << extra.size() << " buckets hold reads nobody owes, the first " << extra.front();
}

INSTANTIATE_TEST_SUITE_P(Holds, SmQueueJoin,
                         ::testing::Values(JoinCase{"AtOnce", 0}, JoinCase{"Briefly", 5}, JoinCase{"Longer", 200}),
                         [](::testing::TestParamInfo<JoinCase> const& info) { return info.param.name; });

// Reads left behind on many buckets of the ring: the first writer that runs into one waits one stall timeout,
// after which all of them are gone; it then writes round the whole ring without being refused again.
TEST(SmQueueUnheldReads, AllReadsNobodyOwesAreClearedInOneStallTimeout) {
  unsigned int const buckets = 64;
  Ring ring("unheld", buckets, 32);
  Queue writer(ring.name.c_str());
  ASSERT_TRUE(writer.subscribe(0xFFFFFFFFu));
  writer.setDefaultReadBehavior(Queue::theSkipOwn);
  char const text[20] = "one bucket";
  auto write = [&] {
    writer.isEmpty();  // its own messages, which its read behaviour skips
    bool const taken = writer.sendMessage(text, sizeof text, Queue::theFlagReliable, any());
    ring.drain(ring.manager);
    return taken;
  };
  for (unsigned int i = 0; i < buckets / 2; ++i) ASSERT_TRUE(write());
  // Reads a killed reader left: every fourth bucket of the ring, on both sides of the back.
  unsigned int leaked = 0;
  for (unsigned int b = 0; b < buckets; b += 4) {
    if (b == ring.manager.queueBack()) continue;
    ++ring.manager.bucketHeader(b)[2];
    ++leaked;
  }
  ASSERT_EQ(ring.unowed().size(), leaked);
  CaptureNotify warn(QORRti::DtWarn, 1);
  // Written on until the first leaked read is in the way, then waited for.
  unsigned int written = 0;
  while (written < buckets && write()) ++written;
  ASSERT_LT(written, buckets) << "the writer never ran into a leaked read";
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!write() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(ring.unowed().empty()) << ring.unowed().size() << " buckets still hold reads nobody owes";
  EXPECT_TRUE(warn.contains("that no subscriber owed")) << "the clearing is not reported";
  for (unsigned int i = 0; i < 2 * buckets; ++i) ASSERT_TRUE(write()) << "refused again after " << i << " writes";
}

}  // namespace
