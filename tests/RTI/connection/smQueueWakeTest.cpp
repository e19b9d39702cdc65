// Who the host's shared-memory queue wakes, and what a reader takes without copying: the queue manager on the queue
// alone passes over the federates' messages and reads only the anonymous ones, is woken by a write only when that
// holds an anonymous message or leaves it half a ring behind, and a writer that waits for room sleeps until its
// readers have freed half the ring and is woken then; a reader asleep costs its writers one wake-up call.
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shmFixture.h"
#include "smSubscribableMessageQueue.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;
using Clock = std::chrono::steady_clock;

QORRti::DtInetAddr const& any() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// A message of `size` bytes (at least an RTI header's 16) whose header names federate `federate` (0: anonymous).
std::string message(unsigned int federate, std::size_t size, std::string const& label) {
  std::string text(std::max<std::size_t>(size, 16), '.');
  text[Queue::theFederateHandleOffset] = static_cast<char>((federate >> 8) & 0xFF);
  text[Queue::theFederateHandleOffset + 1] = static_cast<char>(federate & 0xFF);
  text.replace(0, std::min(label.size(), std::size_t(14)), label.substr(0, 14));
  return text;
}

bool send(Queue& q, std::vector<std::string> const& texts) {
  q.isEmpty();  // the writer's own earlier messages, which a writer that skips them consumes here
  std::vector<Queue::DtOutgoing> batch;
  for (std::string const& text : texts)
    batch.push_back({text.data(), static_cast<unsigned int>(text.size()), Queue::theFlagReliable, &any()});
  return q.sendMessages(batch.data(), static_cast<unsigned int>(batch.size())) == batch.size();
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

// What a wait of up to `seconds` on the reader tells, and how long it took, when `write` runs 100 ms into it.
template <class Write>
std::pair<int, double> waitWhileWriting(Queue& reader, double seconds, Write write) {
  int result = -1;
  double waited = 0;
  std::atomic<bool> started{false};
  std::thread waiter([&] {
    started = true;
    auto const start = Clock::now();
    result = reader.waitForMessages(seconds);
    waited = std::chrono::duration<double>(Clock::now() - start).count();
  });
  for (int i = 0; i < 10000 && !started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  write();
  waiter.join();
  return {result, waited};
}

class SmQueueWake : public ::testing::Test {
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
    myManager->setStallTimeout(100000);
  }
  std::unique_ptr<Queue> client() {
    auto q = std::make_unique<Queue>(myName.c_str());
    EXPECT_TRUE(q->subscribe(0xFFFFFFFFu));
    q->setDefaultReadBehavior(Queue::theSkipOwn);
    // Readers that lag are waited for, not unsubscribed as stalled.
    q->setStallTimeout(100000);
    return q;
  }
  // The manager as the queue manager on the queue alone reads.
  void managerOnTheQueueAlone() {
    myManager->setDefaultReadBehavior(Queue::theSkipOwn | Queue::theSkipFederates);
    myManager->setWokenForAnonymousOnly(true);
  }
  static constexpr unsigned int theBuckets = 16, thePayload = 32;
  std::string myName = QorTest::uniqueShmName("wake");
  QorTest::KeyFileRemover myKeyFile{myName};
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> myPool;
  std::unique_ptr<Queue> myManager;
};

// The federates' messages, of one bucket and of several, are passed over and their buckets freed (round after
// round through a ring many times their size); the anonymous ones among them are read whole and in order.
TEST_F(SmQueueWake, TheQueueManagerOnTheQueueAloneReadsOnlyTheAnonymousMessages) {
  managerOnTheQueueAlone();
  auto writer = client();
  auto federate = client();
  struct Case {
    char const* name;
    std::size_t federateSize;
    std::size_t anonymousSize;
  };
  for (Case const c : {Case{"one bucket each", 20, 24}, Case{"federates' of several buckets", 90, 24},
                       Case{"anonymous of several buckets", 20, 80}, Case{"both of several", 70, 70}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> anonymous;
    for (int round = 0; round < 24; ++round) {
      std::vector<std::string> const batch = {
          message(7, c.federateSize, "f" + std::to_string(round) + "a"),
          message(0, c.anonymousSize, "a" + std::to_string(round)),
          message(0x0100, c.federateSize, "f" + std::to_string(round) + "b"),
      };
      ASSERT_TRUE(send(*writer, batch)) << "round " << round << ": the ring is held";
      anonymous.push_back(batch[1]);
      EXPECT_EQ(receiveAll(*myManager), std::vector<std::string>{batch[1]}) << "round " << round;
      // The other client reads everything.
      EXPECT_EQ(receiveAll(*federate), batch) << "round " << round;
    }
  }
}

// Asleep in its wait, the queue manager is woken by an anonymous message, and by the federates' writes once they
// leave it half a ring behind, sometimes written before it sleeps and sometimes after.
TEST_F(SmQueueWake, TheQueueManagerIsWokenByAnAnonymousMessageAndAtHalfARingBehind) {
  managerOnTheQueueAlone();
  auto writer = client();
  struct Case {
    char const* name;
    std::vector<std::vector<std::string>> writes;
  };
  std::vector<Case> const cases = {
      {"an anonymous message", {{message(0, 20, "anon")}}},
      {"federates' messages up to half the ring",
       {{message(3, 20, "f1"), message(3, 20, "f2")},
        {message(3, 20, "f3"), message(3, 20, "f4"), message(3, 20, "f5"), message(3, 20, "f6"), message(3, 20, "f7"),
         message(3, 20, "f8")}}},
  };
  for (Case const& c : cases) {
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
      int result = -1;
      double waited = 0;
      std::thread waiter([&] {
        auto const start = Clock::now();
        result = myManager->waitForMessages(30.0);
        waited = std::chrono::duration<double>(Clock::now() - start).count();
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(round % 2 == 0 ? 0 : 20));
      for (auto const& write : c.writes) ASSERT_TRUE(send(*writer, write));
      waiter.join();
      EXPECT_EQ(result, 0);
      // A lost wake-up would sleep through the wait of 30 s.
      EXPECT_LT(waited, 15.0);
      receiveAll(*myManager);
    }
  }
}

// A federate's message that leaves the queue manager less than half a ring behind does not wake it: its wait runs
// its time, and the message is passed over at its next read.
TEST_F(SmQueueWake, AFederatesMessageAloneDoesNotWakeTheQueueManager) {
  managerOnTheQueueAlone();
  auto writer = client();
  // Written while it sleeps.
  auto const first = waitWhileWriting(*myManager, 1.0, [&] { ASSERT_TRUE(send(*writer, {message(9, 20, "update")})); });
  int result = first.first;
  double const waited = first.second;
  EXPECT_GE(waited, 0.9) << "woken by a write it has nothing to do with";
  EXPECT_EQ(result, 0) << "a message waits when the wait ends";
  EXPECT_TRUE(receiveAll(*myManager).empty());
  EXPECT_EQ(myManager->queueFront(0), myManager->queueBack()) << "the message was not passed over";
  // Every other reader is woken by the same write as before.
  auto reader = client();
  std::thread other([&] { result = reader->waitForMessages(30.0); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(send(*writer, {message(9, 20, "update2")}));
  other.join();
  EXPECT_EQ(result, 0);
}

// A writer that the full ring refused waits asleep for room: it is not woken while less than half the ring is
// free, and is woken, before its time runs out, by the read that frees the half, whether that comes before it
// sleeps or after.
TEST_F(SmQueueWake, AWriterWaitingForRoomIsWokenOnceHalfTheRingIsFree) {
  auto writer = client();
  auto fill = [&] {
    std::vector<std::string> batch;
    for (int i = 0; batch.size() + 1 < theBuckets; ++i) batch.push_back(message(5, 20, "m" + std::to_string(i)));
    ASSERT_TRUE(send(*writer, batch));
    EXPECT_FALSE(send(*writer, {message(5, 20, "more")})) << "the ring should be full";
  };
  fill();
  EXPECT_EQ(writer->waitForRoom(0.0), 1);
  auto const start = Clock::now();
  EXPECT_EQ(writer->waitForRoom(0.3), 1) << "room while nobody read";
  EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 0.25);
  std::vector<char> buffer(theBuckets * thePayload);
  auto readSome = [&](unsigned int count) {
    for (unsigned int i = 0; i < count && !myManager->isEmpty(); ++i) {
      unsigned int length = 0;
      myManager->messageInto(buffer.data(), static_cast<unsigned int>(buffer.size()), &length);
    }
  };
  readSome(2);
  EXPECT_EQ(writer->waitForRoom(0.0), 1) << "two buckets free are not half the ring";
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    receiveAll(*myManager);
    fill();
    int result = -1;
    double waited = 0;
    std::thread waiter([&] {
      auto const begin = Clock::now();
      result = writer->waitForRoom(30.0);
      waited = std::chrono::duration<double>(Clock::now() - begin).count();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(round % 2 == 0 ? 0 : 20));
    readSome(theBuckets / 2 + 1);
    waiter.join();
    EXPECT_EQ(result, 0);
    EXPECT_LT(waited, 15.0) << "slept through the read that freed half the ring";
    EXPECT_TRUE(send(*writer, {message(5, 20, "after")}));
  }
}

// Whether process `pid` sleeps in a futex wait (its kernel wait channel says so).
bool asleepInFutex(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/wchan");
  std::string channel;
  std::getline(in, channel);
  return channel.find("futex") != std::string::npos;
}

// A reader asleep in its wait costs its writers one wake-up call, not one per write: the writes that come before it
// has run again (here it is stopped, as a busy host keeps a woken process off the processor) make no more calls, and
// the reader is woken all the same and reads them all. A reader that sleeps again later is woken again.
TEST_F(SmQueueWake, AReaderAsleepCostsItsWritersOneWakeUpCall) {
  auto writer = client();
  constexpr int theWrites = 6;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    unsigned int const subscribers = myManager->subscriberCount();
    std::fflush(nullptr);
    pid_t const child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(60);
      int code = 2;
      {
        Queue reader(myName.c_str());
        if (reader.subscribe(0xFFFFFFFFu)) {
          reader.setDefaultReadBehavior(Queue::theSkipOwn);
          reader.setStallTimeout(100000);
          code = reader.waitForMessages(30.0) == 0 ? 0 : 1;
          if (code == 0 && receiveAll(reader).size() != static_cast<std::size_t>(theWrites)) code = 3;
        }
      }
      ::_exit(code);
    }
    auto const until = Clock::now() + std::chrono::seconds(20);
    while ((myManager->subscriberCount() == subscribers || !asleepInFutex(child)) && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    bool const asleep = asleepInFutex(child);
    ::kill(child, SIGSTOP);
    int status = 0;
    ::waitpid(child, &status, WUNTRACED);
    unsigned long const before = writer->newMessageWakeCalls();
    if (asleep) {
      for (int i = 0; i < theWrites; ++i) EXPECT_TRUE(send(*writer, {message(4, 20, "w" + std::to_string(i))}));
    }
    unsigned long const calls = writer->newMessageWakeCalls() - before;
    ::kill(child, SIGCONT);
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < until + std::chrono::seconds(20))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(asleep) << "the reader did not fall asleep in its wait";
    EXPECT_EQ(calls, 1u) << "wake-up calls for one sleeping reader";
    ASSERT_NE(done, 0) << "the reader was not woken";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reader's status " << status;
    receiveAll(*myManager);
  }
}

}  // namespace
