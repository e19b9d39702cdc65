// Batches written to the host's shared-memory queue under one hold of its write lock: the messages go in order,
// the ring takes as many as it has room for and the rest wait for a later write, a writer that reads its own
// messages gets them back in order, and a reader asleep on the queue is woken by the batch.
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shmFixture.h"
#include "smSubscribableMessageQueue.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;

QORRti::DtInetAddr const& any() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// How many of the texts the queue took in one batch.
unsigned int sendBatch(Queue& q, std::vector<std::string> const& texts, std::size_t from = 0) {
  q.isEmpty();  // the writer's own earlier messages, which a writer that skips them consumes here
  std::vector<Queue::DtOutgoing> batch;
  for (std::size_t i = from; i < texts.size(); ++i)
    batch.push_back({texts[i].data(), static_cast<unsigned int>(texts[i].size()), Queue::theFlagReliable, &any()});
  return q.sendMessages(batch.data(), static_cast<unsigned int>(batch.size()));
}

std::vector<std::string> receiveAll(Queue& q) {
  std::vector<std::string> got;
  std::vector<char> buffer(q.numberOfBuckets() * q.payloadSize());
  for (unsigned int i = 0; i < 1000 && !q.isEmpty(); ++i) {
    unsigned int length = 0;
    void* data = q.messageInto(buffer.data(), static_cast<unsigned int>(buffer.size()), &length);
    got.push_back(data ? std::string(static_cast<char*>(data), length) : "<damaged>");
  }
  return got;
}

std::vector<std::string> texts(int count, std::size_t size) {
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i) {
    std::string text = "m" + std::to_string(i) + ":";
    text.resize(size, static_cast<char>('a' + i % 26));
    result.push_back(text);
  }
  return result;
}

class SmQueueBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    myPool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(
        myName.c_str(), Queue::poolSize(theBuckets, thePayload), QORRti::DtShmPoolExclusive);
    myManager = std::make_unique<Queue>(myName.c_str());
    ASSERT_TRUE(myManager->subscribe(0));
    myManager->resetQueue(theBuckets, thePayload);
    myManager->initSyncVars();
    myManager->setEnqueueMode(1);
    myManager->setDefaultReadBehavior(Queue::theSkipOwn);
  }
  std::unique_ptr<Queue> client(unsigned int behaviour) {
    auto q = std::make_unique<Queue>(myName.c_str());
    EXPECT_TRUE(q->subscribe(0xFFFFFFFFu));
    q->setDefaultReadBehavior(behaviour);
    // Readers that lag are waited for, not unsubscribed as stalled.
    q->setStallTimeout(100000);
    return q;
  }
  static constexpr unsigned int theBuckets = 16, thePayload = 32;
  std::string myName = QorTest::uniqueShmName("batch");
  QorTest::KeyFileRemover myKeyFile{myName};
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> myPool;
  std::unique_ptr<Queue> myManager;
};

// Messages of one and of several buckets: the ring takes what fits (one bucket stays free), in order, and the rest
// goes through once the reader made room, still in order and nothing twice.
TEST_F(SmQueueBatch, TheRingTakesWhatFitsInOrderAndTheRestFollowsOnceThereIsRoom) {
  struct Case {
    int count;
    std::size_t size;
  };
  for (Case const c : {Case{40, 20}, Case{12, 70}}) {
    SCOPED_TRACE("messages of " + std::to_string(c.size) + " bytes");
    auto writer = client(Queue::theSkipOwn);
    std::vector<std::string> const sent = texts(c.count, c.size);
    std::vector<std::string> got;
    std::size_t written = 0;
    for (int round = 0; round < 100 && written < sent.size(); ++round) {
      unsigned int const taken = sendBatch(*writer, sent, written);
      EXPECT_LT(taken * ((c.size + thePayload - 1) / thePayload), theBuckets) << "the ring took more than it holds";
      written += taken;
      std::vector<std::string> const part = receiveAll(*myManager);
      EXPECT_EQ(part.size(), taken);
      got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, sent);
  }
}

// A writer that reads everything, its own messages too (as a federate's connection does), gets its batch back in
// order beside the other reader, and its own reads never hold the ring: batch after batch goes through.
TEST_F(SmQueueBatch, AWriterThatReadsItsOwnMessagesGetsTheBatchBackInOrder) {
  auto writer = client(Queue::theReadAll);
  writer->setReadAheadOnWrite(true);
  std::vector<std::string> ownGot, managerGot, sent;
  for (int round = 0; round < 6; ++round) {
    std::vector<std::string> batch = texts(5, 20);
    for (std::string& text : batch) text += "/" + std::to_string(round);
    ASSERT_EQ(sendBatch(*writer, batch), batch.size()) << "round " << round;
    sent.insert(sent.end(), batch.begin(), batch.end());
    std::vector<std::string> const other = receiveAll(*myManager);
    managerGot.insert(managerGot.end(), other.begin(), other.end());
  }
  ownGot = receiveAll(*writer);
  EXPECT_EQ(managerGot, sent);
  EXPECT_EQ(ownGot, sent);
}

// A reader asleep in its wait is woken by a batch rather than waiting its time out: a writer that found nobody
// waiting touches no wake-up word, so the waiter must be counted before it looks at the queue.
TEST_F(SmQueueBatch, AReaderAsleepInItsWaitIsWokenByTheBatch) {
  auto reader = client(Queue::theSkipOwn);
  auto writer = client(Queue::theSkipOwn);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int result = -1;
    double waited = 0;
    std::thread waiter([&] {
      auto const start = std::chrono::steady_clock::now();
      result = reader->waitForMessages(30.0);
      waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    // Sometimes before the waiter sleeps, sometimes after.
    std::this_thread::sleep_for(std::chrono::milliseconds(round % 2 == 0 ? 0 : 20));
    ASSERT_EQ(sendBatch(*writer, texts(3, 20)), 3u);
    waiter.join();
    EXPECT_EQ(result, 0);
    // A lost wake-up would sleep through a wait of its own of 30 s (two of them).
    EXPECT_LT(waited, 15.0);
    EXPECT_EQ(receiveAll(*reader).size(), 3u);
    receiveAll(*myManager);
  }
}

}  // namespace
