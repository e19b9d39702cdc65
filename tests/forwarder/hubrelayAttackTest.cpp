// The hubrelay program under attack: a client holding many idle connections and another flooding the hub leave an
// honest pair's exchange whole, and one host of the network cannot take more than its share of the connections.

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "floodingClient.h"
#include "forwarderTestNet.h"
#include "hubrelayRun.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"
#include "twoNetns.h"

namespace {

constexpr int theConnectKind = 73;
constexpr int theAliveKind = 32;
constexpr int theConnectConfirmKind = 111;
constexpr int theHandshakeKind = 85;

void putU32(std::vector<unsigned char>& m, std::size_t at, unsigned long v) {
  for (int i = 0; i < 4; ++i) m[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

std::vector<unsigned char> messageOf(std::size_t size, unsigned kind) {
  std::vector<unsigned char> m(size, 0);
  putU32(m, 0, size);
  m[5] = static_cast<unsigned char>(kind);
  return m;
}

// The answer to the hub's Connect: the connection says who it is.
std::vector<unsigned char> connectConfirm(unsigned handle) {
  auto m = messageOf(51, theConnectConfirmKind);
  putU32(m, 24, handle);
  putU32(m, 28, handle);
  putU32(m, 36, 50000);
  putU32(m, 40, 1400);
  m[50] = 1;
  return m;
}

// An Alive the hub relays, with the sender's mark and a serial in its body.
std::vector<unsigned char> marked(unsigned char mark, unsigned serial) {
  auto m = messageOf(64, theAliveKind);
  m[24] = mark;
  putU32(m, 25, serial);
  return m;
}

// A hubrelay serving its LAN on one port of the given address, ended with the test.
struct Hubrelay {
  QorTest::TempDir dir{"hubrelayattack"};
  std::string pidFile = dir.file("hubrelay.pid");
  std::string log = dir.file("hubrelay.log");
  unsigned short port = 24631;

  bool start(std::string const& address = "127.0.0.1") {
    QorTest::ProgramRun r =
        QorTest::runHubrelay({"-M", "-S", "-d", "-T", std::to_string(port), "-t", address, "-l", log},
                             {"RTI_PID_PATH=" + pidFile, "RTI_CONFIG=" + dir.path(), "RTI_ASSISTANT_DISABLE=1"});
    return r.err == "Hubrelay is ready.\n";
  }
  bool logged(std::string const& text, int millis = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    do {
      if (QorTest::readFile(log).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
  // A loopback client that answered the hub's Connect; null when the hub did not greet it.
  std::unique_ptr<RawRtiClient> confirmed() {
    auto c = std::make_unique<RawRtiClient>(port);
    if (!c->ok()) return nullptr;
    auto connect = c->readKind(theConnectKind, 5000);
    if (connect.size() < 28 || !c->send(connectConfirm(RawRtiClient::u32At(connect, 24)))) return nullptr;
    return c;
  }
  ~Hubrelay() { QorTest::endDaemon(pidFile); }
};

// The next message of the mark, skipping the others; its serial, or -1 when none came in time.
long nextMarked(RawRtiClient& c, unsigned char mark) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    auto m = c.read(10000);
    if (m.empty()) return -1;
    if (m.size() >= 29 && m[5] == theAliveKind && m[24] == mark) return static_cast<long>(RawRtiClient::u32At(m, 25));
  }
  return -1;
}

// A client of the hub at the address, or -1.
int connectTo(std::string const& address, unsigned short port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  ::inet_pton(AF_INET, address.c_str(), &a.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the hub greeted the connection with its Connect (false: closed or silent); a greeted one answers, so that
// the hub's handshake time-out does not close it.
bool greeted(int fd) {
  std::vector<unsigned char> got;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end && got.size() < 28) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    unsigned char buf[256];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    got.insert(got.end(), buf, buf + n);
  }
  if (got.size() < 28 || got[5] != theConnectKind) return false;
  auto confirm = connectConfirm(RawRtiClient::u32At(got, 24));
  return ::send(fd, confirm.data(), confirm.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(confirm.size());
}

// Connects and hangs up over and over until ended (a bounded count at most): every other connection answers the
// hub's Connect first, the rest go at once.
class ChurningClient {
 public:
  explicit ChurningClient(unsigned short port)
      : myThread([this, port] {
          for (unsigned i = 0; i < 20000 && !myStop; ++i) {
            int const fd = connectTo("127.0.0.1", port);
            if (fd < 0) {
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
              continue;
            }
            if (i % 2 == 0) greeted(fd);
            ::close(fd);
            ++myCount;
          }
        }) {}
  ~ChurningClient() { end(); }
  void end() {
    myStop = true;
    if (myThread.joinable()) myThread.join();
  }
  unsigned count() const { return myCount; }

 private:
  std::atomic<bool> myStop{false};
  std::atomic<unsigned> myCount{0};
  std::thread myThread;
};

// The descriptors a process holds open, -1 when it cannot be read.
long openDescriptors(pid_t pid) {
  std::string const dir = "/proc/" + std::to_string(pid) + "/fd";
  long n = 0;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), &::closedir);
  if (!d) return -1;
  while (dirent* e = ::readdir(d.get()))
    if (e->d_name[0] != '.') ++n;
  return n;
}

bool raiseDescriptorLimit(rlim_t wanted) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return false;
  if (files.rlim_max != RLIM_INFINITY && files.rlim_max < wanted) return false;
  files.rlim_cur = wanted;
  return ::setrlimit(RLIMIT_NOFILE, &files) == 0;
}

}  // namespace

// A thousand connections that answered the hub and say nothing more, a client that floods the hub with large
// messages only the dorazad may send (each read whole and refused), and one that connects and hangs up over and
// over: the honest pair's request and answer go on,
// every one of them, in order. The hub's passes look only at the connections with something to read, and the
// flooder is read a budget per pass, so the pair is served beside it.
TEST(HubrelayAttack, IdleConnectionsAndAFloodLeaveAnHonestPairsExchangeWhole) {
  constexpr int theIdle = 1000;
  constexpr unsigned theRounds = 300;
  if (!raiseDescriptorLimit(2 * theIdle + 200)) GTEST_SKIP() << "the descriptor limit is too low for the clients";
  QorTest::expectRan(QorTest::runInPrivateNetns(
      [&] {
        Hubrelay hub;
        ASSERT_TRUE(hub.start());
        auto asker = hub.confirmed();
        auto answerer = hub.confirmed();
        ASSERT_TRUE(asker && answerer);
        std::vector<std::unique_ptr<RawRtiClient>> idle;
        // In batches: the listen backlog takes a batch at a time.
        for (int first = 0; first < theIdle; first += 100) {
          std::vector<std::unique_ptr<RawRtiClient>> batch;
          for (int i = first; i < first + 100; ++i) batch.push_back(std::make_unique<RawRtiClient>(hub.port));
          for (auto& c : batch) {
            ASSERT_TRUE(c->ok()) << std::strerror(errno);
            auto connect = c->readKind(theConnectKind, 5000);
            ASSERT_GE(connect.size(), 28u) << "idle client " << idle.size() << " was not greeted";
            ASSERT_TRUE(c->send(connectConfirm(RawRtiClient::u32At(connect, 24))));
            idle.push_back(std::move(c));
          }
        }
        pid_t const hubPid = static_cast<pid_t>(std::atol(QorTest::readFile(hub.pidFile).c_str()));
        long const heldBefore = hubPid > 0 ? openDescriptors(hubPid) : -1;
        auto flooder = hub.confirmed();
        ASSERT_TRUE(flooder);
        FloodingClient flood(flooder->fd(), messageOf(64 * 1024, DtLbtsMsgKind));
        ChurningClient churn(hub.port);
        // The flood is under way before the pair speaks.
        for (int i = 0; i < 100 && flood.sent() < (1ull << 20); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        unsigned done = 0;
        for (unsigned i = 0; i < theRounds; ++i) {
          ASSERT_TRUE(asker->send(marked(0xA1, i)));
          long const asked = nextMarked(*answerer, 0xA1);
          ASSERT_EQ(asked, static_cast<long>(i)) << "request " << i;
          ASSERT_TRUE(answerer->send(marked(0xB2, i)));
          long const answered = nextMarked(*asker, 0xB2);
          ASSERT_EQ(answered, static_cast<long>(i)) << "answer " << i;
          ++done;
        }
        flood.end();
        churn.end();
        EXPECT_EQ(done, theRounds);
        EXPECT_GT(flood.sent(), 1ull << 20) << "the flood did not reach the hub";
        EXPECT_GT(churn.count(), 100u) << "the churn did not reach the hub";
        // Every connection that came and went is let go: the hub holds what it held before, the flooder's aside.
        if (heldBefore > 0) {
          long held = openDescriptors(hubPid);
          for (int i = 0; i < 200 && held > heldBefore + 8; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            held = openDescriptors(hubPid);
          }
          EXPECT_LE(held, heldBefore + 8) << "the hub kept the churned connections";
        }
        EXPECT_TRUE(hub.logged("only the dorazad's connection sends this kind"));
        // The idle connections are all still served: none was closed by the hub. The churn's connections beyond
        // the hub's connection limit are refused while the limit holds, and the hub greets connections once they
        // have gone.
        int closed = 0;
        for (auto& c : idle) {
          char byte = 0;
          if (::recv(c->fd(), &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0) ++closed;
        }
        EXPECT_EQ(closed, 0) << "idle connections the hub closed";
        std::unique_ptr<RawRtiClient> later;
        for (int i = 0; i < 50 && !later; ++i) {
          later = hub.confirmed();
          if (!later) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(later) << "the hub greets no connection after the churn";
      },
      240));
}

// A client that has not joined speaks to the dorazad alone, on the dorazad's one stream that every federate's
// requests share. Before, a flood from it went to the dorazad as fast as the hub could read it, and every grant
// waited behind it; now such a client is held to an allowance (a burst, then a steady rate), and the dorazad
// still hears an honest newcomer's request.
TEST(HubrelayAttack, AFloodFromAClientThatHasNotJoinedReachesTheDorazadOnlyWithinItsAllowance) {
  QorTest::expectRan(QorTest::runInPrivateNetns(
      [] {
        Hubrelay hub;
        ASSERT_TRUE(hub.start());
        RawRtiClient dorazad(hub.port);
        auto connect = dorazad.readKind(theConnectKind, 5000);
        ASSERT_GE(connect.size(), 28u);
        ASSERT_TRUE(dorazad.send(QorTest::dorazadHandshakeRequest(RawRtiClient::u32At(connect, 24))));
        auto verdict = dorazad.readKind(theHandshakeKind, 5000);
        ASSERT_GE(verdict.size(), 34u);
        ASSERT_EQ(verdict[33], 1) << "granted";
        // The hub takes in its dorazad on the pass after the verdict (its loop waits a quarter second at most).
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        auto flooder = hub.confirmed();
        auto newcomer = hub.confirmed();
        ASSERT_TRUE(flooder && newcomer);
        using Clock = std::chrono::steady_clock;
        auto const start = Clock::now();
        auto since = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
        FloodingClient flood(flooder->fd(), messageOf(64 * 1024, theAliveKind));
        // The dorazad reads all that comes; the newcomer speaks once the flood has had a second.
        unsigned long long floodBytes = 0;
        bool spoke = false, heard = false;
        while (since() < 3.0 || (!heard && since() < 30.0)) {
          if (!spoke && since() > 1.0) {
            ASSERT_TRUE(newcomer->send(marked(0xC3, 7)));
            spoke = true;
          }
          auto m = dorazad.read(200);
          if (m.size() < 29 || m[5] != theAliveKind) continue;
          if (m[24] == 0xC3)
            heard = true;
          else
            floodBytes += m.size();
        }
        double const elapsed = since();
        flood.end();
        EXPECT_TRUE(heard) << "the newcomer's request never reached the dorazad";
        EXPECT_GT(flood.sent(), 16ull << 20) << "the flood did not reach the hub";
        // The allowance, with a read budget's worth of slack.
        double const allowed = 16.0 * 1024 * 1024 + 4.0 * 1024 * 1024 * elapsed + 1.0 * 1024 * 1024;
        EXPECT_LE(static_cast<double>(floodBytes), allowed)
            << floodBytes << " bytes of flood reached the dorazad in " << elapsed << " s";
      },
      120));
}

// Connections from one address of another host are capped, with a warning naming the address, while the hub goes
// on greeting that host's connections within the cap and those of its own host.
TEST(HubrelayAttack, ConnectionsFromOneOtherHostBeyondTheirShareAreRefused) {
  constexpr std::size_t theCap = 256;  // the hub's share for one address of another host
  if (!raiseDescriptorLimit(4 * theCap + 200)) GTEST_SKIP() << "the descriptor limit is too low for the clients";
  std::string const hubAddress = QorTest::theHostAAddress;
  constexpr unsigned short thePort = 24633;
  // Each host leaves a file when it reached its step (the hub listens; the over-share connection was tried; host B
  // is through), and the other waits for it; on a loaded machine each step may take long.
  QorTest::TempDir shared("hubrelayshare");
  std::string const listening = shared.file("listening");
  std::string const tried = shared.file("tried");
  std::string const through = shared.file("through");
  auto const awaitFile = [](std::string const& file) {
    for (int i = 0; i < 1200 && QorTest::readFile(file).empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return !QorTest::readFile(file).empty();
  };
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        Hubrelay hub;
        hub.port = thePort;
        ASSERT_TRUE(hub.start(hubAddress));
        std::ofstream(listening) << "listening\n";
        EXPECT_TRUE(awaitFile(tried)) << "host B did not get to the connection beyond its share";
        EXPECT_TRUE(hub.logged(std::string("Hubrelay: connection limit of ") + std::to_string(theCap) +
                                   " per address reached; refusing " + QorTest::theHostBAddress,
                               60000))
            << QorTest::readFile(hub.log);
        // A federate of the hub's own host, on the same address, is greeted past the other host's share.
        int own = connectTo(hubAddress, thePort);
        ASSERT_GE(own, 0) << std::strerror(errno) << "\n" << QorTest::readFile(hub.log);
        EXPECT_TRUE(greeted(own));
        ::close(own);
        awaitFile(through);
      },
      [&] {
        // However host B ends, host A waits no longer.
        struct Ended {
          std::vector<std::string> files;
          ~Ended() {
            for (std::string const& f : files)
              if (QorTest::readFile(f).empty()) std::ofstream(f) << "ended\n";
          }
        } const ended{{tried, through}};
        ASSERT_TRUE(awaitFile(listening)) << "the hub did not start";
        int const first = connectTo(hubAddress, thePort);
        ASSERT_GE(first, 0) << std::strerror(errno);
        std::vector<int> held{first};
        ASSERT_TRUE(greeted(first));
        for (std::size_t i = 1; i < theCap; ++i) {
          int fd = connectTo(hubAddress, thePort);
          ASSERT_GE(fd, 0) << i;
          held.push_back(fd);
          ASSERT_TRUE(greeted(fd)) << "connection " << i << " within the share was not greeted";
        }
        int over = connectTo(hubAddress, thePort);
        ASSERT_GE(over, 0);
        EXPECT_FALSE(greeted(over)) << "a connection beyond the share was greeted";
        ::close(over);
        std::ofstream(tried) << "tried\n";
        // A place that becomes free is taken again.
        ::close(held.back());
        held.pop_back();
        bool again = false;
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; i < 600 && !again && std::chrono::steady_clock::now() < deadline; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          int fd = connectTo(hubAddress, thePort);
          if (fd < 0) continue;
          again = greeted(fd);
          if (again)
            held.push_back(fd);
          else
            ::close(fd);
        }
        EXPECT_TRUE(again);
        for (int fd : held) ::close(fd);
        std::ofstream(through) << "through\n";
      },
      240);
}
