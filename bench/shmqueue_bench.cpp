// RTI-message-sized messages (100 bytes) between two processes through the host's shared-memory queue, beside the
// same messages over loopback TCP (one send per message, TCP_NODELAY) in the same run: messages per second one way,
// written one at a time and in batches as a bundling connection writes them, and the round trip (ping and pong)
// with its median. The queue's reader spins on its front while it waits, as a
// busy federate would; a reader that finds nothing for long falls back to the queue's bounded wait.

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzShmPool.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "smSubscribableMessageQueue.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;
using Clock = std::chrono::steady_clock;

constexpr unsigned int theSize = 100;
constexpr int theBatch = 4096;
QORRti::DtInetAddr const& any() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

bool readAll(int fd, void* data, std::size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t const n = ::read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool writeAll(int fd, void const* data, std::size_t size) {
  auto const* p = static_cast<char const*>(data);
  while (size > 0) {
    ssize_t const n = ::write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The next message of the subscriber, spinning (bounded, then the queue's wait) until one is there.
bool nextMessage(Queue& q, char* buffer, unsigned int capacity) {
  for (long spins = 0; q.isEmpty(); ++spins) {
    // A polling reader leaves the writer's lines alone for a moment between looks.
    _mm_pause();
    if (spins > 2000000) {
      if (q.waitForMessages(0.01) != 0 && spins > 2002000) return false;
    }
  }
  unsigned int length = 0;
  return q.messageInto(buffer, capacity, &length) != nullptr;
}

bool write(Queue& q, char const* data) {
  for (long tries = 0; tries < 10000000; ++tries) {
    q.isEmpty();  // the writer's own messages, which its read behaviour skips
    if (q.sendMessage(data, theSize, Queue::theFlagReliable, any())) return true;
    // The ring is full: the reader is behind. A writer that retried at once would only take the reader's lines.
    for (int i = 0; i < 64; ++i) _mm_pause();
  }
  return false;
}

// A batch of the messages in one write, as a bundling connection writes at its flush; false when the ring stayed
// full.
bool writeBatch(Queue& q, char const* data, unsigned int count) {
  std::vector<Queue::DtOutgoing> batch(count, Queue::DtOutgoing{data, theSize, Queue::theFlagReliable, &any()});
  unsigned int done = 0;
  for (long tries = 0; tries < 10000000 && done < count; ++tries) {
    q.isEmpty();
    done += q.sendMessages(batch.data() + done, count - done);
    if (done < count)
      for (int i = 0; i < 64; ++i) _mm_pause();
  }
  return done == count;
}

// The queue as the queue manager sets it up, in this process (subscriber 0), and the other party, a child process
// on the same queue. Both read with behaviour 64: each receives only the other's messages.
class ShmPair {
 public:
  ShmPair() : myName("qorbench-shmq-" + std::to_string(::getpid())) {
    myPool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(
        myName.c_str(), Queue::poolSize(4000, 200), QORRti::DtShmPoolRuthlessTakeover);
    myOwner = std::make_unique<Queue>(myName.c_str());
    myOwner->subscribe(0);
    myOwner->resetQueue(4000, 200);
    myOwner->initSyncVars();
    myOwner->setEnqueueMode(1);
    myOwner->setDefaultReadBehavior(Queue::theSkipOwn);
    // Each process of the pair reads and writes on one thread, as a federate's connection does: its writes
    // consume what it owes first, its own messages included.
    myOwner->setReadAheadOnWrite(true);
  }
  ~ShmPair() {
    stopChild();
    myOwner.reset();
    myPool.reset();
    ::unlink(QORRti::DtShmKeyFileName(myName.c_str()).c_str());
  }
  // The child runs body on its own subscription; its exit code is body's.
  void startChild(int (*body)(Queue&, int, int)) {
    if (::pipe(myToChild) != 0 || ::pipe(myFromChild) != 0) return;
    myChild = ::fork();
    if (myChild == 0) {
      ::alarm(600);
      Queue q(myName.c_str());
      if (!q.subscribe(0xFFFFFFFFu)) ::_exit(2);
      q.setDefaultReadBehavior(Queue::theSkipOwn);
      q.setReadAheadOnWrite(true);
      char ready = 'r';
      writeAll(myFromChild[1], &ready, 1);
      ::_exit(body(q, myToChild[0], myFromChild[1]));
    }
    char ready = 0;
    readAll(myFromChild[0], &ready, 1);
  }
  void stopChild() {
    if (myChild <= 0) return;
    ::kill(myChild, SIGKILL);
    ::waitpid(myChild, nullptr, 0);
    myChild = -1;
    for (int fd : {myToChild[0], myToChild[1], myFromChild[0], myFromChild[1]}) ::close(fd);
  }
  Queue& owner() { return *myOwner; }
  int toChild() const { return myToChild[1]; }
  int fromChild() const { return myFromChild[0]; }

 private:
  std::string myName;
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> myPool;
  std::unique_ptr<Queue> myOwner;
  pid_t myChild = -1;
  int myToChild[2] = {-1, -1};
  int myFromChild[2] = {-1, -1};
};

// Reads batches of messages and answers each batch with one byte.
int shmCounter(Queue& q, int, int answer) {
  std::vector<char> buffer(15000);
  for (;;) {
    for (int i = 0; i < theBatch; ++i)
      if (!nextMessage(q, buffer.data(), static_cast<unsigned int>(buffer.size()))) return 3;
    char done = 'd';
    if (!writeAll(answer, &done, 1)) return 0;
  }
}

// Answers every message with one of its own.
int shmEcho(Queue& q, int, int) {
  std::vector<char> buffer(15000);
  for (;;) {
    if (!nextMessage(q, buffer.data(), static_cast<unsigned int>(buffer.size()))) return 3;
    if (!write(q, buffer.data())) return 4;
  }
}

void BM_ShmQueueOneWay(benchmark::State& state) {
  QORRti::DtNotifyLevel = 1;
  ShmPair pair;
  pair.startChild(&shmCounter);
  char message[theSize] = {1};
  for (auto _ : state) {
    for (int i = 0; i < theBatch; ++i) {
      if (!write(pair.owner(), message)) {
        state.SkipWithError("the queue stayed full");
        return;
      }
    }
    char done = 0;
    if (!readAll(pair.fromChild(), &done, 1)) {
      state.SkipWithError("the reader ended");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * theBatch);
  state.SetBytesProcessed(state.iterations() * theBatch * theSize);
}

// The same one way, written in batches of 32 (a bundle of 100-byte messages is about 160 of them).
void BM_ShmQueueOneWayBatched(benchmark::State& state) {
  QORRti::DtNotifyLevel = 1;
  ShmPair pair;
  pair.startChild(&shmCounter);
  char message[theSize] = {1};
  constexpr unsigned int theBatchOf = 32;
  for (auto _ : state) {
    for (int i = 0; i < theBatch; i += theBatchOf) {
      if (!writeBatch(pair.owner(), message, theBatchOf)) {
        state.SkipWithError("the queue stayed full");
        return;
      }
    }
    char done = 0;
    if (!readAll(pair.fromChild(), &done, 1)) {
      state.SkipWithError("the reader ended");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * theBatch);
  state.SetBytesProcessed(state.iterations() * theBatch * theSize);
}

void reportRoundTrips(benchmark::State& state, std::vector<double>& trips) {
  if (trips.empty()) return;
  std::sort(trips.begin(), trips.end());
  state.counters["p50_us"] = trips[trips.size() / 2] * 1e6;
  state.counters["p99_us"] = trips[trips.size() * 99 / 100] * 1e6;
}

void BM_ShmQueueRoundTrip(benchmark::State& state) {
  QORRti::DtNotifyLevel = 1;
  ShmPair pair;
  pair.startChild(&shmEcho);
  char message[theSize] = {2};
  std::vector<char> buffer(15000);
  std::vector<double> trips;
  trips.reserve(1 << 20);
  for (auto _ : state) {
    auto const start = Clock::now();
    if (!write(pair.owner(), message) ||
        !nextMessage(pair.owner(), buffer.data(), static_cast<unsigned int>(buffer.size()))) {
      state.SkipWithError("no answer");
      return;
    }
    trips.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  reportRoundTrips(state, trips);
}

// Loopback TCP between this process and a child: the child connects, then counts or echoes.
class TcpPair {
 public:
  explicit TcpPair(bool echo) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    ::listen(listener, 1);
    myChild = ::fork();
    if (myChild == 0) {
      ::alarm(600);
      ::close(listener);
      int s = ::socket(AF_INET, SOCK_STREAM, 0);
      int on = 1;
      ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(2);
      char buffer[theSize * 64];
      if (echo) {
        for (;;) {
          if (!readAll(s, buffer, theSize) || !writeAll(s, buffer, theSize)) ::_exit(0);
        }
      }
      for (;;) {
        if (!readAll(s, buffer, theSize * 64)) ::_exit(0);
        static long received = 0;
        received += 64;
        if (received % theBatch == 0) {
          char done = 'd';
          if (!writeAll(s, &done, 1)) ::_exit(0);
        }
      }
    }
    mySocket = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    int on = 1;
    ::setsockopt(mySocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~TcpPair() {
    ::close(mySocket);
    ::kill(myChild, SIGKILL);
    ::waitpid(myChild, nullptr, 0);
  }
  int socket() const { return mySocket; }

 private:
  pid_t myChild = -1;
  int mySocket = -1;
};

void BM_LoopbackTcpOneWay(benchmark::State& state) {
  TcpPair pair(false);
  char message[theSize] = {1};
  for (auto _ : state) {
    for (int i = 0; i < theBatch; ++i) {
      if (!writeAll(pair.socket(), message, theSize)) {
        state.SkipWithError("the reader ended");
        return;
      }
    }
    char done = 0;
    if (!readAll(pair.socket(), &done, 1)) {
      state.SkipWithError("the reader ended");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * theBatch);
  state.SetBytesProcessed(state.iterations() * theBatch * theSize);
}

void BM_LoopbackTcpRoundTrip(benchmark::State& state) {
  TcpPair pair(true);
  char message[theSize] = {2};
  std::vector<double> trips;
  trips.reserve(1 << 20);
  for (auto _ : state) {
    auto const start = Clock::now();
    if (!writeAll(pair.socket(), message, theSize) || !readAll(pair.socket(), message, theSize)) {
      state.SkipWithError("no answer");
      return;
    }
    trips.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  reportRoundTrips(state, trips);
}

BENCHMARK(BM_ShmQueueOneWay)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShmQueueOneWayBatched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoopbackTcpOneWay)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShmQueueRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoopbackTcpRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
