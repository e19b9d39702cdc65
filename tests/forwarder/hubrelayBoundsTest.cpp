// The hubrelay program bounds what its LAN clients can make it hold: the send queue of a federate that stops
// reading, connections that never speak, the number of connections, the sizes a peer asks for, what an idle
// connection costs, and what one client's flood can make it queue.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "floodingClient.h"
#include "forwarderTestNet.h"
#include "hubrelayRun.h"
#include "loopbackServer.h"
#include "rawRtiClient.h"

namespace {

constexpr int theConnectKind = 73;
constexpr int theAliveKind = 32;
constexpr int theConnectConfirmKind = 111;
// RTI_tcpBufferSize's default: the largest message the hubrelay takes.
constexpr unsigned long theMaxMessage = 500000;

std::vector<unsigned char> connectConfirm(unsigned handle, unsigned long bundleSize);

// A hubrelay serving its LAN on one loopback port, ended with the test.
struct Hubrelay {
  QorTest::TempDir dir{"hubrelaybounds"};
  std::string pidFile = dir.file("hubrelay.pid");
  std::string log = dir.file("hubrelay.log");
  unsigned short port = 24601;

  // Without a routes file unless one is given ("-r" among the extra arguments).
  bool start(std::vector<std::string> extra = {}) {
    bool const routes = std::find(extra.begin(), extra.end(), "-r") != extra.end();
    std::vector<std::string> args{"-M", "-S", "-T", std::to_string(port), "-t", "127.0.0.1", "-l", log};
    if (!routes) args.push_back("-d");
    args.insert(args.end(), extra.begin(), extra.end());
    // The sanitizer's quarantine of freed memory would count as the hubrelay's own.
    QorTest::ProgramRun r = QorTest::runHubrelay(
        args, {"RTI_PID_PATH=" + pidFile, "RTI_CONFIG=" + dir.path(), "RTI_ASSISTANT_DISABLE=1",
               "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:quarantine_size_mb=4"});
    return r.err == "Hubrelay is ready.\n";
  }
  // A figure of the daemon's /proc status in kB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
  long statusKb(std::string const& field) {
    std::string pid = QorTest::readFile(pidFile);
    std::string status = pid.empty() ? std::string() : QorTest::readFile("/proc/" + pid + "/status");
    std::size_t at = status.find(field);
    if (at == std::string::npos) return -1;
    return std::strtol(status.c_str() + at + field.size(), nullptr, 10);
  }
  // The log as far as the daemon has written it (it flushes every few passes).
  bool logged(std::string const& text, int millis = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    do {
      if (QorTest::readFile(log).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
  std::unique_ptr<RawRtiClient> client(bool* answered = nullptr, unsigned* handle = nullptr) {
    auto c = std::make_unique<RawRtiClient>(port);
    std::vector<unsigned char> connect;
    if (c->ok()) connect = c->readKind(theConnectKind, 3000);
    if (answered != nullptr) *answered = !connect.empty();
    if (handle != nullptr && connect.size() >= 28) *handle = RawRtiClient::u32At(connect, 24);
    return c;
  }
  // A client the hub answered that has confirmed its connection with an ordinary bundle size; null if not answered.
  std::unique_ptr<RawRtiClient> confirmedClient() {
    bool answered = false;
    unsigned handle = 0;
    auto c = client(&answered, &handle);
    if (!answered || !c->send(connectConfirm(handle, 50000))) return nullptr;
    return c;
  }
  ~Hubrelay() { QorTest::endDaemon(pidFile); }
};

std::vector<unsigned char> aliveOfSize(std::size_t size) {
  std::vector<unsigned char> m(size, 0);
  m[0] = static_cast<unsigned char>(size >> 24);
  m[1] = static_cast<unsigned char>(size >> 16);
  m[2] = static_cast<unsigned char>(size >> 8);
  m[3] = static_cast<unsigned char>(size);
  m[5] = theAliveKind;
  return m;
}

void putU32(std::vector<unsigned char>& m, std::size_t at, unsigned long v) {
  m[at] = static_cast<unsigned char>(v >> 24);
  m[at + 1] = static_cast<unsigned char>(v >> 16);
  m[at + 2] = static_cast<unsigned char>(v >> 8);
  m[at + 3] = static_cast<unsigned char>(v);
}

// The 51-byte answer to the hub's Connect, with the settings the hub then uses toward this connection.
std::vector<unsigned char> connectConfirm(unsigned handle, unsigned long bundleSize) {
  std::vector<unsigned char> m(51, 0);
  putU32(m, 0, m.size());
  m[5] = theConnectConfirmKind;
  putU32(m, 24, handle);
  putU32(m, 28, handle);
  putU32(m, 36, bundleSize);
  putU32(m, 40, 1400);
  m[50] = 1;  // bundling on
  return m;
}

// An Alive the hub relays to everyone, with a mark and a serial in its body.
std::vector<unsigned char> marked(std::size_t size, unsigned char mark, unsigned serial) {
  auto m = aliveOfSize(size);
  m[24] = mark;
  putU32(m, 25, serial);
  return m;
}

bool peerClosed(RawRtiClient& c) {
  pollfd p{c.fd(), POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  return c.closedWithin(200);
}

// A sender floods a federate that never reads with at most `count` messages of `size` bytes: the hub must drop the
// slow federate with its warning, and go on serving its LAN. rid: the RID file's text ("" for none); levels: whether
// the warnings of the queue's levels on the way come before it.
void expectSlowFederateDropped(std::size_t size, int count, int checkEvery, std::string const& rid, bool levels) {
  Hubrelay hub;
  std::vector<std::string> extra;
  if (!rid.empty()) extra = {"-R", hub.dir.file("hubrelay.rid", rid)};
  ASSERT_TRUE(hub.start(extra));
  bool answered = false;
  auto slow = hub.client(&answered);
  ASSERT_TRUE(answered);
  auto sender = hub.client(&answered);
  ASSERT_TRUE(answered);
  auto message = aliveOfSize(size);
  std::string const full = "Socket Queue has reached max queue size,disconnecting federate";
  bool reported = false;
  for (int i = 0; i < count && !reported; ++i) {
    if (!sender->send(message)) break;
    if (i % checkEvery == checkEvery - 1) reported = hub.logged(full, 0);
  }
  EXPECT_TRUE(reported || hub.logged(full));
  EXPECT_EQ(hub.logged("Socket Queue is at ", 0), levels) << QorTest::readFile(hub.log);
  // What reached the slow federate's buffers is still there to read, then the end of the connection.
  EXPECT_TRUE(slow->closedWithin(10000));
  hub.client(&answered);
  EXPECT_TRUE(answered);
}

}  // namespace

// A federate that never reads is dropped, with a warning, once its queue is full. With RTI_maxForwarderQueue set,
// the queue's message count is watched and its levels are told on the way; at its default (-1) the count is not
// watched, and the queue's byte bound alone ends the connection, without levels. Bounded: 100000 messages of 2 KB
// would be 200 MB queued for the slow federate.
struct SlowCase {
  char const* name;
  char const* rid;
  bool levels;
};
void PrintTo(SlowCase const& c, std::ostream* out) { *out << c.name; }

class HubrelaySlowFederate : public ::testing::TestWithParam<SlowCase> {};

TEST_P(HubrelaySlowFederate, AFederateThatNeverReadsIsDroppedOnceItsQueueIsFull) {
  SlowCase const c = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([c] { expectSlowFederateDropped(2048, 100000, 500, c.rid, c.levels); }));
}

INSTANTIATE_TEST_SUITE_P(QueueLimits, HubrelaySlowFederate,
                         ::testing::Values(SlowCase{"Default", "", false},
                                           SlowCase{"MessageLimit", "(setqb RTI_maxForwarderQueue 2000)\n", true}),
                         [](::testing::TestParamInfo<SlowCase> const& info) { return info.param.name; });

// Large messages fill the queue's bytes long before its message count: the slow federate is dropped at the byte
// bound; before, 4096 messages of 256 KB (1 GB) could wait for it. 1000 of them are a quarter of that.
TEST(HubrelayBounds, LargeMessagesToAFederateThatNeverReadsAreBoundedByBytes) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    expectSlowFederateDropped(256 * 1024, 1000, 50, "", false);
  }));
}

// A connection that sends no whole message within the handshake time-out is closed with a warning naming its
// peer, whether it sent nothing, a part of the length word, or a header whose body never comes; one that spoke
// stays.
struct SilentCase {
  char const* name;
  // The bytes of a 24-byte message it sends: none, a part of the length word, or the header without the end.
  std::size_t sent;
  char const* logged;
};
void PrintTo(SilentCase const& c, std::ostream* out) { *out << c.name; }

class HubrelaySilent : public ::testing::TestWithParam<SilentCase> {};

TEST_P(HubrelaySilent, AConnectionWithoutAWholeMessageIsClosedAfterTheHandshakeTimeout) {
  SilentCase const c = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([c] {
    Hubrelay hub;
    ASSERT_TRUE(hub.start({"--handshakeTimeout", "1"}));
    bool answered = false;
    auto silent = hub.client(&answered);
    ASSERT_TRUE(answered);
    auto talking = hub.client(&answered);
    ASSERT_TRUE(answered);
    auto alive = aliveOfSize(24);
    if (c.sent != 0) {
      ASSERT_TRUE(silent->send(reinterpret_cast<char const*>(alive.data()), c.sent));
    }
    ASSERT_TRUE(talking->send(alive));
    EXPECT_TRUE(silent->closedWithin(5000));
    EXPECT_TRUE(hub.logged(std::string(c.logged) + " within 1 s of connecting; closing the connection."))
        << QorTest::readFile(hub.log);
    EXPECT_FALSE(peerClosed(*talking));
  }));
}

INSTANTIATE_TEST_SUITE_P(Starts, HubrelaySilent,
                         ::testing::Values(SilentCase{"Nothing", 0, "sent nothing"},
                                           SilentCase{"PartOfTheLength", 2, "sent only part of a message (2 bytes)"},
                                           SilentCase{"AHeaderWithoutItsEnd", 20,
                                                      "sent only part of a message (20 bytes)"}),
                         [](::testing::TestParamInfo<SilentCase> const& info) { return info.param.name; });

TEST(HubrelayBounds, ConnectionsBeyondTheLimitAreRefused) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    Hubrelay hub;
    ASSERT_TRUE(hub.start({"--maxConnections", "3"}));
    std::vector<std::unique_ptr<RawRtiClient>> served;
    for (int i = 0; i < 3; ++i) {
      bool answered = false;
      served.push_back(hub.client(&answered));
      ASSERT_TRUE(answered) << i;
    }
    RawRtiClient refused(hub.port);
    ASSERT_TRUE(refused.ok());
    EXPECT_TRUE(refused.readKind(theConnectKind, 1000).empty());
    EXPECT_TRUE(refused.closedWithin(3000));
    EXPECT_TRUE(hub.logged("Hubrelay: connection limit of 3 reached; refusing "));
    // A place that becomes free is taken again.
    served.front()->close();
    bool answered = false;
    for (int i = 0; i < 20 && !answered; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      hub.client(&answered);
    }
    EXPECT_TRUE(answered);
  }));
}

// A ConnectConfirm names the bundle size the hub then keeps a buffer of for that connection; before, the hub took
// any size at its word (0xFFFFFFFF: 4 GB, then std::bad_alloc ended it). Now a size above the largest message is
// refused with a warning and a disconnect, the hub's memory stays where it was, and the others go on.
class HubrelayBundleSize : public ::testing::TestWithParam<unsigned long> {};

TEST_P(HubrelayBundleSize, AboveTheLargestMessageIsRefusedAndTheHubStaysSmall) {
  unsigned long const size = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([size] {
    Hubrelay hub;
    ASSERT_TRUE(hub.start());
    bool answered = false;
    unsigned handle = 0;
    auto honest = hub.client(&answered, &handle);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(honest->send(connectConfirm(handle, 50000)));
    auto attacker = hub.client(&answered, &handle);
    ASSERT_TRUE(answered);
    long const before = hub.statusKb("VmHWM:");
    ASSERT_GT(before, 0);
    ASSERT_TRUE(attacker->send(connectConfirm(handle, size)));
    EXPECT_TRUE(attacker->closedWithin(5000));
    EXPECT_TRUE(hub.logged("asked for a bundle of " + std::to_string(size) + " bytes, more than the largest message (" +
                           std::to_string(theMaxMessage) + " bytes, RTI_tcpBufferSize); closing the connection."));
    long const after = hub.statusKb("VmHWM:");
    EXPECT_LT(after - before, 16 * 1024) << "peak grew from " << before << " kB to " << after << " kB";
    // The honest connection is still served, with its bundling.
    auto third = hub.client(&answered);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(third->send(marked(64, 0xAB, 1)));
    auto got = honest->readKind(theAliveKind, 3000);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[24], 0xAB);
  }));
}

INSTANTIATE_TEST_SUITE_P(PeerChosenSizes, HubrelayBundleSize,
                         ::testing::Values(0xFFFFFFFFul, 64ul * 1024ul * 1024ul, theMaxMessage + 1));

// What an idle connection costs the hub: before, 1.6 MB each (a receive buffer, two compression buffers and a
// deflate stream, all of the largest message's size, taken at accept), 1.6 GB for a thousand. Now buffers grow with
// what a connection sends, and beyond the connection limit (1024 by default) connections are refused.
TEST(HubrelayBounds, ManyIdleConnectionsCostLittleAndThoseBeyondTheLimitAreRefused) {
  constexpr int theClients = 1100;
  constexpr int theLimit = 1024;
  rlimit files{};
  ::getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_max != RLIM_INFINITY && files.rlim_max < 2 * theClients + 200)
    GTEST_SKIP() << "the descriptor limit (" << files.rlim_max << ") is too low for " << theClients << " clients";
  QorTest::expectRan(QorTest::runInPrivateNetns([&] {
    // The hub, started from here, inherits the raised limit.
    rlimit raised = files;
    raised.rlim_cur = 2 * theClients + 200;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &raised), 0);
    Hubrelay hub;
    ASSERT_TRUE(hub.start());
    long const before = hub.statusKb("VmRSS:");
    ASSERT_GT(before, 0);
    std::vector<std::unique_ptr<RawRtiClient>> clients;
    int served = 0;
    int refused = 0;
    // In batches: the hub accepts all that wait on each pass, and the listen backlog takes a batch.
    constexpr int theBatch = 100;
    for (int first = 0; first < theClients; first += theBatch) {
      std::size_t const start = clients.size();
      for (int i = first; i < std::min(theClients, first + theBatch); ++i)
        clients.push_back(std::make_unique<RawRtiClient>(hub.port));
      for (std::size_t i = start; i < clients.size(); ++i) {
        RawRtiClient& c = *clients[i];
        ASSERT_TRUE(c.ok()) << "client " << i << ": " << std::strerror(errno) << "; hub log:\n"
                            << QorTest::readFile(hub.log);
        auto connect = c.readKind(theConnectKind, 3000);
        if (connect.size() >= 28) {
          // A connection that says who it is and then says nothing more.
          ASSERT_TRUE(c.send(connectConfirm(RawRtiClient::u32At(connect, 24), 50000)));
          ++served;
        } else if (c.closedWithin(3000)) {
          ++refused;
        }
      }
    }
    EXPECT_EQ(served, theLimit);
    EXPECT_EQ(refused, theClients - theLimit);
    // The hub has read every confirmation before the figure is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    long const after = hub.statusKb("VmRSS:");
    long const perConnection = (after - before) / theLimit;
    std::printf("hubrelay: %ld kB before, %ld kB with %d idle connections: %ld kB each\n", before, after, served,
                perConnection);
    // A tenth of a megabyte is the bound also under the sanitizers, whose allocator takes memory in large steps.
    EXPECT_LT(perConnection, 128) << before << " kB before, " << after << " kB after";
    EXPECT_TRUE(hub.logged("Hubrelay: connection limit of 1024 reached; refusing "));
  }));
}

namespace {

// Reads whatever comes at about `bytesPerSecond` until told to stop; notes whether the hub closed the connection.
struct PacedReader {
  RawRtiClient& client;
  long bytesPerSecond;
  std::atomic<bool> stop{false};
  std::atomic<bool> closed{false};
  void operator()() {
    std::vector<char> buf(16 * 1024);
    auto const pause = std::chrono::microseconds(1000000L * static_cast<long>(buf.size()) / bytesPerSecond);
    while (!stop) {
      pollfd p{client.fd(), POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      if (::recv(client.fd(), buf.data(), buf.size(), 0) <= 0) {
        closed = true;
        return;
      }
      std::this_thread::sleep_for(pause);
    }
  }
};

// Reads everything that reaches a client and notes when each marked message (0xAB, numbered below `marks`) first
// arrived.
class MarkReceiver {
 public:
  using Clock = std::chrono::steady_clock;
  MarkReceiver(RawRtiClient& client, unsigned marks)
      : mySeen(marks, false), myArrived(marks), myThread([this, &client] {
          while (!myStop) {
            auto m = client.read(200);
            if (m.size() < 29 || m[5] != theAliveKind || m[24] != 0xAB) continue;
            unsigned const serial = RawRtiClient::u32At(m, 25);
            if (serial < mySeen.size() && !mySeen[serial]) {
              mySeen[serial] = true;
              myArrived[serial] = Clock::now();
            }
          }
        }) {}
  ~MarkReceiver() { stop(); }
  void stop() {
    myStop = true;
    if (myThread.joinable()) myThread.join();
  }
  // After stop: each mark arrived within two seconds of when it was sent.
  void expectEachWithinTwoSeconds(std::vector<Clock::time_point> const& sent) const {
    for (unsigned i = 0; i < mySeen.size(); ++i) {
      EXPECT_TRUE(mySeen[i]) << "marked message " << i << " never arrived";
      if (mySeen[i]) {
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(myArrived[i] - sent[i]).count(), 2000) << i;
      }
    }
  }

 private:
  std::vector<bool> mySeen;
  std::vector<Clock::time_point> myArrived;
  std::atomic<bool> myStop{false};
  std::thread myThread;
};

}  // namespace

// One client floods the hub with all it can send. Before, the hub read it as fast as it came and queued it for every
// other connection: a federate that reads at a modest pace was dropped as too slow within a second, and the hub held
// its 64 MiB queue. Now the flooder is read a budget per pass and not at all while a connection that drains its queue
// holds a quarter of its bound: the flood waits in TCP, the slow reader stays, the hub's memory stays small and an
// honest sender's messages still come through. (A connection that reads nothing at all holds nobody back: it is
// dropped once its queue is full, as before.)
TEST(HubrelayBounds, AFloodFromOneClientIsHeldBackAndTheOthersAreServed) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    Hubrelay hub;
    ASSERT_TRUE(hub.start());
    auto joined = [&hub] {
      bool answered = false;
      unsigned handle = 0;
      auto c = hub.client(&answered, &handle);
      EXPECT_TRUE(answered);
      if (answered) {
        EXPECT_TRUE(c->send(connectConfirm(handle, 50000)));
      }
      return c;
    };
    auto slow = joined();
    auto receiver = joined();
    auto honest = joined();
    auto flooder = joined();
    long const before = hub.statusKb("VmHWM:");
    ASSERT_GT(before, 0);

    PacedReader paced{*slow, 8L * 1024 * 1024};
    std::thread slowThread(std::ref(paced));
    // The honest sender reads what comes to it, as a federate does.
    PacedReader drained{*honest, 1024L * 1024 * 1024};
    std::thread honestThread(std::ref(drained));
    // The receiver reads everything and notes when each of the honest sender's marked messages arrived.
    constexpr unsigned theMarks = 30;
    MarkReceiver marks(*receiver, theMarks);
    // The flooder sends 64 KB messages without pause for as long as the honest sender speaks, and reads nothing.
    FloodingClient flood(flooder->fd(), aliveOfSize(64 * 1024));
    std::vector<std::chrono::steady_clock::time_point> sent(theMarks);
    long highest = before;
    for (unsigned i = 0; i < theMarks; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      sent[i] = std::chrono::steady_clock::now();
      EXPECT_TRUE(honest->send(marked(64, 0xAB, i))) << i;
      highest = std::max(highest, hub.statusKb("VmRSS:"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    flood.end();
    marks.stop();
    paced.stop = true;
    slowThread.join();
    drained.stop = true;
    honestThread.join();

    long const peak = std::max(highest, hub.statusKb("VmHWM:"));
    std::printf("hubrelay: flooded with %llu MB; peak %ld kB (%ld kB before)\n", flood.sent() >> 20, peak, before);
    EXPECT_GT(flood.sent(), 16ull << 20) << "the flood did not reach the hub";
    EXPECT_FALSE(paced.closed) << "the slow reader was dropped";
    EXPECT_FALSE(drained.closed) << "the honest sender was dropped";
    EXPECT_FALSE(hub.logged("Socket Queue has reached max queue size,disconnecting federate", 0));
    // Below one connection's 64 MiB queue bound, with room for the sanitizers' allocator on a busy machine.
    EXPECT_LT(peak - before, 60 * 1024) << "peak " << peak << " kB, " << before << " kB before";
    marks.expectEachWithinTwoSeconds(sent);
  }));
}

namespace {

// A neighbour forwarder played by the test: it takes the hubrelay's link and reads it only when told, checking
// that the flooding client's marked messages come whole and in order.
struct SlowNeighbour {
  int listener = -1;
  int link = -1;
  std::vector<unsigned char> buffer;
  unsigned next = 0;  // the serial the flood's next message must carry
  unsigned gaps = 0;  // messages of the flood that came with another serial than the next
  ~SlowNeighbour() {
    if (link >= 0) ::close(link);
    if (listener >= 0) ::close(listener);
  }
  // Reads all that comes for the time given; false once the link is closed.
  bool readFor(int millis) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    std::vector<unsigned char> chunk(256 * 1024);
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{link, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(link, chunk.data(), chunk.size(), 0);
      if (n <= 0) return false;
      buffer.insert(buffer.end(), chunk.begin(), chunk.begin() + n);
      std::size_t at = 0;
      while (buffer.size() - at >= 24) {
        unsigned long const size = RawRtiClient::u32At(buffer, at);
        if (size < 24 || buffer.size() - at < size) break;
        if (buffer[at + 5] == theAliveKind && size >= 29 && buffer[at + 24] == 0xCD) {
          unsigned const serial = RawRtiClient::u32At(buffer, at + 25);
          if (serial != next) ++gaps;
          next = serial + 1;
        }
        at += size;
      }
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<long>(at));
    }
    return true;
  }
};

}  // namespace

// A client floods the hub's link toward a neighbour forwarder that reads slowly: it takes nothing for 1.5 s at a
// time, then all there is. Before, the hub read the flood as fast as it came and queued it for the link until the
// link's 64 MiB bound, then lost what did not fit, reliable messages among them. Now the queue holds the flooder back
// once it holds a few MiB while the neighbour still takes from it: the flood waits in TCP, every message reaches the
// neighbour in order, the hub's memory stays well below the bound, and the other LAN clients' traffic goes on.
TEST(HubrelayBounds, AFloodTowardANeighbourThatReadsSlowlyIsHeldBackAndLosesNothing) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    Hubrelay hub;
    SlowNeighbour neighbour;
    neighbour.listener = QorTest::listenOnLoopbackPort(25431, 4);
    ASSERT_GE(neighbour.listener, 0);
    std::string const routes =
        hub.dir.file("routes.wix",
                     "(RTI_addForwarder \"A\" \"127.0.0.1\" 25431)\n(RTI_addForwarder \"B\" \"127.0.0.1\" 25432)\n"
                     "(RTI_addForwarderConnection \"A\" \"B\")\n");
    ASSERT_TRUE(hub.start({"-D", "25432", "-r", routes}));
    pollfd p{neighbour.listener, POLLIN, 0};
    ASSERT_GT(::poll(&p, 1, 5000), 0) << QorTest::readFile(hub.log);
    neighbour.link = ::accept(neighbour.listener, nullptr, nullptr);
    ASSERT_GE(neighbour.link, 0);
    auto flooder = hub.confirmedClient();
    ASSERT_TRUE(flooder);
    // Two more clients of the LAN: one sends a marked message now and then and takes what comes to it, the other
    // notes when each mark arrives. Their traffic on the LAN does not wait for the link.
    auto honest = hub.confirmedClient();
    ASSERT_TRUE(honest);
    auto receiver = hub.confirmedClient();
    ASSERT_TRUE(receiver);
    PacedReader drained{*honest, 1024L * 1024 * 1024};
    std::thread honestThread(std::ref(drained));
    constexpr unsigned theMarks = 45;
    std::vector<std::chrono::steady_clock::time_point> markSent(theMarks);
    MarkReceiver marks(*receiver, theMarks);
    ASSERT_TRUE(neighbour.readFor(300));
    long const before = hub.statusKb("VmHWM:");
    ASSERT_GT(before, 0);

    // Marked 4 KB messages, numbered, as fast as the hub takes them; the client reads nothing.
    std::atomic<bool> stop{false};
    std::atomic<unsigned> sent{0};
    std::thread flood([&] {
      int const fd = flooder->fd();
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      std::vector<unsigned char> m;
      std::size_t offset = 0;
      while (!stop) {
        if (offset == 0) m = marked(4096, 0xCD, sent.load());
        pollfd w{fd, POLLOUT, 0};
        if (::poll(&w, 1, 50) <= 0) continue;
        ssize_t n = ::send(fd, m.data() + offset, m.size() - offset, MSG_NOSIGNAL);
        if (n <= 0) {
          if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
          break;
        }
        offset += static_cast<std::size_t>(n);
        if (offset == m.size()) {
          offset = 0;
          ++sent;
        }
      }
    });
    long highest = before;
    unsigned mark = 0;
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 15; ++i, ++mark) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        markSent[mark] = std::chrono::steady_clock::now();
        EXPECT_TRUE(honest->send(marked(64, 0xAB, mark))) << mark;
        highest = std::max(highest, hub.statusKb("VmRSS:"));
      }
      EXPECT_TRUE(neighbour.readFor(1000)) << "the link was closed";
    }
    stop = true;
    flood.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    marks.stop();
    drained.stop = true;
    honestThread.join();
    // What the hub still holds comes once it is read (bounded: a few seconds at most).
    for (int i = 0; i < 100 && neighbour.next < sent.load(); ++i) neighbour.readFor(100);

    long const peak = std::max(highest, hub.statusKb("VmHWM:"));
    std::printf("hubrelay: %u messages of 4 KB toward the neighbour, %u came; peak %ld kB (%ld kB before)\n",
                sent.load(), neighbour.next, peak, before);
    EXPECT_GT(sent.load(), 16384u) << "the flood sent less than the link's queue bound";
    EXPECT_EQ(neighbour.gaps, 0u);
    EXPECT_EQ(neighbour.next, sent.load());
    EXPECT_FALSE(hub.logged("messages to it are lost", 0)) << QorTest::readFile(hub.log);
    // Without the back-pressure the link's queue filled to its bound (about 111 MB more in all); with it about 25 MB
    // more on a quiet machine, 55 MB on a busy one under the sanitizers.
    EXPECT_LT(peak - before, 80 * 1024) << "peak " << peak << " kB, " << before << " kB before";
    EXPECT_FALSE(drained.closed) << "the honest client was dropped";
    marks.expectEachWithinTwoSeconds(markSent);
  }));
}

// A steady sender, faster than its receiver reads but never filling a pass's read budget (an evoked federate's
// own thread writing its queue out), toward a receiver that reads slowly but steadily. Before, only a sender that
// used up its budget was held back: this one never was, the receiver's queue grew to its bound and the hub dropped
// the live receiver. Now a sender is held back for the queues its messages fill: the receiver stays, and its queue
// stays far below the bound.
TEST(HubrelayBounds, ASteadySenderIsHeldBackForASlowReceiverThatStillReads) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    Hubrelay hub;
    ASSERT_TRUE(hub.start());
    // Without bundling the receiver's queue holds each message on its own: its bound of 4096 messages is 16 MiB.
    bool answered = false;
    auto receiver = hub.client(&answered);
    auto sender = hub.confirmedClient();
    ASSERT_TRUE(answered && sender);
    long const before = hub.statusKb("VmHWM:");
    // 1 MB/s taken; about 4 MB/s offered in 4 KiB messages: the 4096 messages of the queue bound (16 MiB) would
    // be reached within 6 s.
    PacedReader paced{*receiver, 1024L * 1024};
    std::thread reading(std::ref(paced));
    FloodingClient steady(sender->fd(), aliveOfSize(4096), std::chrono::microseconds(1000));
    long highest = before;
    for (int i = 0; i < 120 && !paced.closed; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      highest = std::max(highest, hub.statusKb("VmRSS:"));
    }
    steady.end();
    paced.stop = true;
    reading.join();
    std::printf("hubrelay: steady sender sent %llu kB; peak %ld kB (%ld kB before)\n", steady.sent() >> 10, highest,
                before);
    EXPECT_GT(steady.sent(), 8ull << 20) << "the sender did not reach the hub";
    EXPECT_FALSE(paced.closed) << "the slow but live receiver was dropped";
    EXPECT_FALSE(hub.logged("Socket Queue has reached max queue size,disconnecting federate", 0));
  }));
}

// Many federates each sending a little steadily to all the others (a hello on every evoke) while each reads at a
// modest rate: what all send each one is several times what it reads. Before, none of these senders was held back
// (none used up its read budget): every queue grew toward its 64 MiB bound, the hub's memory with them, and the
// readers were dropped one by one. Now every sender is held back while the queues it fills are backed up: nobody is
// dropped and the hub holds little.
TEST(HubrelayBounds, ManySteadyBroadcastersAreHeldBackAndTheHubStaysSmall) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    Hubrelay hub;
    ASSERT_TRUE(hub.start());
    constexpr int theClients = 8;
    std::vector<std::unique_ptr<RawRtiClient>> clients;
    for (int i = 0; i < theClients; ++i) {
      clients.push_back(hub.confirmedClient());
      ASSERT_TRUE(clients.back()) << "client " << i;
    }
    long const before = hub.statusKb("VmHWM:");
    // Each offers about 1 MB/s to each of the others and takes 1 MB/s of the 7 MB/s sent to it.
    std::vector<std::unique_ptr<PacedReader>> readers;
    std::vector<std::thread> reading;
    std::vector<std::unique_ptr<FloodingClient>> senders;
    for (auto& c : clients) {
      readers.emplace_back(new PacedReader{*c, 1024L * 1024});
      reading.emplace_back(std::ref(*readers.back()));
      senders.push_back(std::make_unique<FloodingClient>(c->fd(), aliveOfSize(1024), std::chrono::microseconds(1000)));
    }
    long highest = before;
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      highest = std::max(highest, hub.statusKb("VmRSS:"));
    }
    unsigned long long sent = 0;
    for (auto& s : senders) {
      s->end();
      sent += s->sent();
    }
    for (auto& r : readers) r->stop = true;
    for (auto& t : reading) t.join();
    long const peak = std::max(highest, hub.statusKb("VmHWM:"));
    std::printf("hubrelay: %d broadcasters sent %llu kB; peak %ld kB (%ld kB before)\n", theClients, sent >> 10, peak,
                before);
    for (int i = 0; i < theClients; ++i) EXPECT_FALSE(readers[i]->closed) << "client " << i << " was dropped";
    EXPECT_FALSE(hub.logged("Socket Queue has reached max queue size,disconnecting federate", 0));
    // Each queue is held near the hold-back's 1 MiB, far below the 8 x 64 MiB the bounds alone allow (the hub grew
    // by about 480 MB here before); room left for the sanitizers' allocator on a busy machine.
    EXPECT_LT(peak - before, 120 * 1024) << "peak " << peak << " kB, " << before << " kB before";
  }));
}

// Federates that stop reading fill their queues: before, each could make the hub hold its own queue's bound (64 MiB,
// 3.9 GB with 60 of them), and the hub grew with their number. Now the queues together hold at most their total
// bound (256 MiB): at it the senders are held back (their messages wait in TCP), a receiver that still reads stays,
// and those that took nothing for 10 s while the bound held everyone back are dropped, with a warning naming it.
TEST(HubrelayBounds, TheSendQueuesTogetherStayWithinTheirTotalBound) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    Hubrelay hub;
    ASSERT_TRUE(hub.start());
    constexpr int theStopped = 8;
    std::vector<std::unique_ptr<RawRtiClient>> stopped;
    for (int i = 0; i < theStopped; ++i) {
      stopped.push_back(hub.confirmedClient());
      ASSERT_TRUE(stopped.back()) << "client " << i;
    }
    auto reading = hub.confirmedClient();
    ASSERT_TRUE(reading);
    auto sender = hub.confirmedClient();
    ASSERT_TRUE(sender);
    long const before = hub.statusKb("VmHWM:");
    ASSERT_GT(before, 0);
    PacedReader paced{*reading, 4L * 1024 * 1024};
    std::thread pacing(std::ref(paced));
    // 64 KiB messages, each relayed to every client: the stopped ones' queues fill at the flood's pace.
    FloodingClient flood(sender->fd(), aliveOfSize(64 * 1024));
    std::string const dropped = "while the send queues hold their total bound; closing the connection.";
    long highest = before;
    // The drops are counted in the log: a look at a stopped client's socket would read it.
    auto drops = [&] {
      std::string const log = QorTest::readFile(hub.log);
      int n = 0;
      for (std::size_t at = log.find(dropped); at != std::string::npos; at = log.find(dropped, at + 1)) ++n;
      return n;
    };
    int closed = 0;
    for (int i = 0; i < 600 && closed < theStopped; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      highest = std::max(highest, hub.statusKb("VmRSS:"));
      closed = drops();
    }
    flood.end();
    paced.stop = true;
    pacing.join();
    long const peak = std::max(highest, hub.statusKb("VmHWM:"));
    std::printf("hubrelay: flood of %llu kB toward %d stopped clients; peak %ld kB (%ld kB before)\n",
                flood.sent() >> 10, theStopped, peak, before);
    EXPECT_EQ(closed, theStopped) << QorTest::readFile(hub.log);
    for (auto& c : stopped) EXPECT_TRUE(c->closedWithin(10000));
    EXPECT_TRUE(hub.logged("MiB: every connection but the dorazad's waits until they hold three quarters of it."));
    EXPECT_FALSE(paced.closed) << "the client that still reads was dropped";
    // The queues held their bound when the hold began, give or take what a pass reads.
    std::string const log = QorTest::readFile(hub.log);
    std::string const held = "Hubrelay: the send queues hold ";
    std::size_t const at = log.find(held);
    ASSERT_NE(at, std::string::npos) << log;
    unsigned long long const total = std::strtoull(log.c_str() + at + held.size(), nullptr, 10);
    EXPECT_LT(total, (256ull + 16) << 20) << log;
    // 256 MiB of queues, with room for the buffers and the sanitizers' allocator (about 50 MB here); before, 8 x 64
    // MiB and more.
    EXPECT_LT(peak - before, 420 * 1024) << "peak " << peak << " kB, " << before << " kB before";
  }));
}
