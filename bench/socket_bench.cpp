// Round-trip latency and one-way throughput of small messages over loopback, through the library's TCP and
// UDP sockets and through plain POSIX sockets doing the same, so that the overhead shows as a ratio.

#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzInetUdpSocket.h>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "benchMain.h"
#include "loopbackServer.h"

using namespace QORRti;

namespace {

// The UDP echo loops take a datagram of at most one byte as their signal to stop, so this must
// stay above 1.
constexpr size_t kMessage = 64;

DtInetEndpoint loopback(unsigned short port, DtInetProtocol protocol) {
  return DtInetEndpoint(DtInetAddr("127.0.0.1", nullptr), port, protocol);
}

// A lost datagram must not hang a round trip: receives give up after a second.
void limitWait(int fd) {
  timeval tv{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

// Waits, at most ten seconds, until the receiver has everything that was sent.
void waitFor(std::atomic<size_t> const& received, size_t sent) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (received < sent && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

// TCP is a byte stream, so one recv may bring only part of a message: if 40 of 64 bytes come
// first, the next call asks for the other 24 at buf + 40. False means the connection ended or
// failed, and a part already read is then dropped. The echo thread uses that result to end its
// loop.
bool recvExactly(DtInetSocket& s, char* buf, size_t n) {
  size_t got = 0;
  while (got < n) {
    int r = s.recv(buf + got, n - got, 0);
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

// The same loop for a plain descriptor, where 0 is an orderly end of the stream and -1 an error.
// Both variants read in the same way, so the ratio is not skewed by the helper.
bool recvExactly(int fd, char* buf, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::recv(fd, buf + got, n - got, 0);
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

// A connected library TCP pair: client and accepted peer, both blocking with no-delay.
struct DtTcpPair {
  std::unique_ptr<DtInetTcpSocket> server, client, peer;
  DtTcpPair() {
    auto lo = QorTest::loopbackDevice();
    server = std::make_unique<DtInetTcpSocket>(QorTest::freeLoopbackPort(), lo.get(), DtInetUtils::DtInetAddrIPv4,
                                               DtInetSockDefaultFlags, true);
    // The server must exist first, since the client connects to its port. Connecting before
    // accepting works on one thread because the kernel completes the handshake for a listening
    // socket.
    client = std::make_unique<DtInetTcpSocket>(loopback(server->localPort(), DtInetProtocolTCP), 0, nullptr,
                                               DtInetSockDefaultFlags, true);
    peer = std::make_unique<DtInetTcpSocket>();
    server->acceptConnection(peer.get(), DtInetSockDefaultFlags);
  }
};

// The same with plain sockets.
struct PosixTcpPair {
  // The -1 marks a descriptor that was never opened, which the destructor skips.
  int listener = -1, client = -1, peer = -1;
  PosixTcpPair() {
    unsigned short port = 0;
    listener = QorTest::listenOnLoopback(4, port);
    sockaddr_in a = QorTest::loopbackAddress(port);
    client = ::socket(AF_INET, SOCK_STREAM, 0);
    // No-delay is set on both ends because messages go both ways in a round trip: without it small
    // writes may be held back to be merged, and the figures would no longer compare with the
    // library pair.
    int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a);
    peer = ::accept(listener, nullptr, nullptr);
    ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  // A thread that uses peer must be joined before the pair goes out of scope, or it would read
  // from a closed descriptor.
  ~PosixTcpPair() {
    for (int fd : {client, peer, listener})
      if (fd >= 0) ::close(fd);
  }
};

struct PosixUdp {
  int fd;
  sockaddr_in addr{};
  PosixUdp() {
    fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    limitWait(fd);
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The port in addr was left 0, so bind lets the kernel choose one. Reading the name back puts
    // the chosen port into addr, which the other socket then uses as its destination.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  }
  ~PosixUdp() { ::close(fd); }
};

// The benchmarks name the destination in each sendTo and learn it from the partner's
// localEndpoint(). The receive limit is set on the descriptor, as in PosixUdp, so that both
// variants wait under the same rule.
std::unique_ptr<DtInetUdpSocket> dtUdp() {
  DtInetDevice lo(DtString("lo"), DtInetUtils::DtInetAddrIPv4);
  auto s = std::make_unique<DtInetUdpSocket>(loopback(9, DtInetProtocolUDP), 0, &lo, DtInetSockDefaultFlags, true);
  limitWait(s->descriptor());
  return s;
}

void BM_TcpRoundTrip_Library(benchmark::State& state) {
  DtTcpPair p;
  std::thread echo([&] {
    char buf[kMessage];
    while (recvExactly(*p.peer, buf, kMessage)) p.peer->send(buf, kMessage, 0);
  });
  char msg[kMessage] = {1};
  for (auto _ : state) {
    p.client->send(msg, kMessage, 0);
    recvExactly(*p.client, msg, kMessage);
  }
  // Ends the stream, so that the echo thread's recvExactly returns false. Joining first would wait
  // forever, as that thread would still be blocked in its receive.
  p.client->closeSocket();
  echo.join();
}

void BM_TcpRoundTrip_Posix(benchmark::State& state) {
  PosixTcpPair p;
  std::thread echo([&] {
    char buf[kMessage];
    while (recvExactly(p.peer, buf, kMessage)) ::send(p.peer, buf, kMessage, 0);
  });
  char msg[kMessage] = {1};
  for (auto _ : state) {
    ::send(p.client, msg, kMessage, 0);
    recvExactly(p.client, msg, kMessage);
  }
  ::shutdown(p.client, SHUT_RDWR);
  // The shutdown above wakes the echo thread but leaves the descriptor open, so the pair's
  // destructor still closes it exactly once.
  echo.join();
}

void BM_UdpRoundTrip_Library(benchmark::State& state) {
  auto a = dtUdp();
  auto b = dtUdp();
  DtInetEndpoint toA = a->localEndpoint(), toB = b->localEndpoint();
  std::thread echo([&] {
    char buf[kMessage];
    DtInetEndpoint from;
    for (;;) {
      int n = b->recvFrom(buf, sizeof buf, from, 0);
      // Ends on the one-byte datagram sent after the timed loop, and also on a receive that failed
      // or ran into the one-second limit.
      if (n <= 1) break;
      b->sendTo(buf, static_cast<unsigned long>(n), toA, 0);
    }
  });
  char msg[kMessage] = {1};
  for (auto _ : state) {
    a->sendTo(msg, kMessage, toB, 0);
    // The result is not looked at: if a datagram is lost, this iteration simply lasts until the
    // receive limit runs out.
    a->recv(msg, kMessage, 0);
  }
  // UDP has no end of stream the other side could notice, hence this short datagram. Should it be
  // lost, the receive limit still ends the echo thread and the join returns.
  a->sendTo(msg, 1, toB, 0);
  echo.join();
}

void BM_UdpRoundTrip_Posix(benchmark::State& state) {
  PosixUdp a, b;
  std::thread echo([&] {
    char buf[kMessage];
    for (;;) {
      ssize_t n = ::recv(b.fd, buf, sizeof buf, 0);
      if (n <= 1) break;
      ::sendto(b.fd, buf, static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&a.addr), sizeof a.addr);
    }
  });
  char msg[kMessage] = {1};
  for (auto _ : state) {
    ::sendto(a.fd, msg, kMessage, 0, reinterpret_cast<sockaddr*>(&b.addr), sizeof b.addr);
    ::recv(a.fd, msg, kMessage, 0);
  }
  ::sendto(a.fd, msg, 1, 0, reinterpret_cast<sockaddr*>(&b.addr), sizeof b.addr);
  echo.join();
}

void BM_TcpThroughput_Library(benchmark::State& state) {
  DtTcpPair p;
  // Written by the sink thread and read by waitFor on this one, hence atomic.
  std::atomic<size_t> received{0};
  std::thread sink([&] {
    char buf[65536];
    for (;;) {
      int n = p.peer->recv(buf, sizeof buf, 0);
      if (n <= 0) break;
      received += static_cast<size_t>(n);
    }
  });
  char msg[kMessage] = {1};
  size_t sent = 0;
  for (auto _ : state) {
    p.client->send(msg, kMessage, 0);
    sent += kMessage;
  }
  // Outside the timed loop, so draining does not count in the time per message. It comes before
  // the close so that the sink can take what is still in flight: after 1000 iterations it waits
  // for 64000 bytes.
  waitFor(received, sent);
  p.client->closeSocket();
  sink.join();
  state.SetBytesProcessed(static_cast<int64_t>(sent));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_TcpThroughput_Posix(benchmark::State& state) {
  PosixTcpPair p;
  std::atomic<size_t> received{0};
  std::thread sink([&] {
    char buf[65536];
    for (;;) {
      ssize_t n = ::recv(p.peer, buf, sizeof buf, 0);
      if (n <= 0) break;
      received += static_cast<size_t>(n);
    }
  });
  char msg[kMessage] = {1};
  size_t sent = 0;
  for (auto _ : state) {
    ::send(p.client, msg, kMessage, 0);
    sent += kMessage;
  }
  waitFor(received, sent);
  ::shutdown(p.client, SHUT_RDWR);
  sink.join();
  state.SetBytesProcessed(static_cast<int64_t>(sent));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// One-way datagrams: the sender's rate; the receiver drains so that the socket buffer does not fill.
void BM_UdpThroughput_Library(benchmark::State& state) {
  auto a = dtUdp();
  auto b = dtUdp();
  DtInetEndpoint toB = b->localEndpoint();
  // A blocking receive would notice done only after its time limit; without blocking the sink
  // checks the flag on each turn.
  b->setNonBlockingOption(true);
  std::atomic<bool> done{false};
  std::thread sink([&] {
    char buf[kMessage];
    while (!done) {
      if (b->recv(buf, sizeof buf, 0) == 0) std::this_thread::yield();
    }
  });
  char msg[kMessage] = {1};
  for (auto _ : state) a->sendTo(msg, kMessage, toB, 0);
  done = true;
  sink.join();
  // Counts what was sent, not what arrived: datagrams that are dropped or still queued when done
  // is set are included.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMessage));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_UdpThroughput_Posix(benchmark::State& state) {
  PosixUdp a, b;
  std::atomic<bool> done{false};
  std::thread sink([&] {
    char buf[kMessage];
    while (!done) {
      // MSG_DONTWAIT makes this one call return at once with -1 on an empty queue, despite the
      // receive limit set on the socket.
      if (::recv(b.fd, buf, sizeof buf, MSG_DONTWAIT) <= 0) std::this_thread::yield();
    }
  });
  char msg[kMessage] = {1};
  for (auto _ : state) ::sendto(a.fd, msg, kMessage, 0, reinterpret_cast<sockaddr*>(&b.addr), sizeof b.addr);
  done = true;
  sink.join();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMessage));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// Real time is needed because part of each message's work happens in a second thread or in waiting
// for it, which the CPU time of the benchmark's own thread would miss. RatioReporter also reads
// the real time.
BENCHMARK(BM_TcpRoundTrip_Library)->UseRealTime();
BENCHMARK(BM_TcpRoundTrip_Posix)->UseRealTime();
BENCHMARK(BM_UdpRoundTrip_Library)->UseRealTime();
BENCHMARK(BM_UdpRoundTrip_Posix)->UseRealTime();
BENCHMARK(BM_TcpThroughput_Library)->UseRealTime();
BENCHMARK(BM_TcpThroughput_Posix)->UseRealTime();
BENCHMARK(BM_UdpThroughput_Library)->UseRealTime();
BENCHMARK(BM_UdpThroughput_Posix)->UseRealTime();

// Prints the library-to-plain-socket time ratio of each pair after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps the time of each run by name until Finalize can pair them; a repeated name overwrites
  // the earlier time.
  void ReportRuns(std::vector<Run> const& runs) override {
    for (Run const& r : runs) myTimes[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nOverhead of the library sockets (time per message, library / plain POSIX):\n");
    for (auto const& e : myTimes) {
      std::string name = e.first;
      std::string::size_type pos = name.find("_Library");
      if (pos == std::string::npos) continue;
      // Only the middle of the name is exchanged, so a suffix survives:
      // "BM_TcpRoundTrip_Library/real_time" has pos 15 and gives
      // "BM_TcpRoundTrip_Posix/real_time". The 8 is the length of "_Library".
      std::string posix = name.substr(0, pos) + "_Posix" + name.substr(pos + 8);
      auto it = myTimes.find(posix);
      // The partner is missing when a filter left it out, and a time of 0 would divide by zero;
      // such pairs are not printed.
      if (it == myTimes.end() || it->second <= 0) continue;
      // Above 1 the library is slower: 12 against 10 gives 1.20, which meets the round-trip goal.
      // Throughput pairs print the ratio without a verdict.
      double ratio = e.second / it->second;
      bool roundTrip = name.find("RoundTrip") != std::string::npos;
      std::printf("  %-28s %5.2f%s\n", name.substr(3, pos - 3).c_str(), ratio,
                  roundTrip ? (ratio <= 1.25 ? "  (goal <= 1.25 met)" : "  (goal <= 1.25 NOT met)") : "");
    }
  }

 private:
  std::map<std::string, double> myTimes;
};

}  // namespace

int main(int argc, char** argv) { return runBenchmarksWith<RatioReporter>(argc, argv); }
