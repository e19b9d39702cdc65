// The LAN hub's relay rate and round trip: 100-byte messages from one client through one hub to another, beside
// a direct TCP round trip measured in the same run. Everything runs over loopback.

#include <QOR/rtisupport/RIDparams.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "benchMain.h"
#include "filteredTcpForwarder.h"
#include "forwarderStack.h"
#include "loopbackServer.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

namespace {

// message() writes the length into m[3] alone, so this must stay below 256, and at 24 or more to
// keep the whole of the copied start.
constexpr std::size_t theMsgSize = 100;

// Takes the first 24 bytes of a real DtAliveMsg, pads with zeros to theMsgSize and writes the new
// length big-endian into the first four bytes: 0, 0, 0, 100.
std::vector<unsigned char> message() {
  DtAliveMsg alive;
  std::vector<unsigned char> m(alive.bytes(), alive.bytes() + 24);
  m.resize(theMsgSize, 0);
  m[0] = 0, m[1] = 0, m[2] = 0, m[3] = static_cast<unsigned char>(theMsgSize);
  m[19] = 0, m[20] = 0, m[21] = 0, m[22] = 0, m[23] = 0;  // no metadata trailer
  return m;
}

// A hub serviced on its own thread, waking on traffic.
class Hub {
 public:
  explicit Hub(unsigned bundle) {
    myParams.setTcpForwarderAddr("127.0.0.1");
    myParams.setTcpPort(RawRtiClient::freeLoopbackPort());
    myForwarder = std::make_unique<DtRtiMsgForwarder>(1, &myParams);
    myForwarder->init();
    myForwarder->applyRegisteredFilters();
    if (bundle != 0) myForwarder->tcpForwarder()->setEnablePacketBundling(bundle);
    // Started last, when the forwarder is fully set up; from then on this thread does the
    // servicing.
    myThread = std::thread([this] {
      while (!myStop) {
        myForwarder->service(nullptr);
        std::vector<int> readers, writers;
        // Asked for anew on each pass, because the set of connections changes as clients come and
        // go. The poll ends on traffic or after at most 5 ms, so an idle hub still notices myStop.
        myForwarder->descriptors(readers, writers);
        std::vector<pollfd> fds;
        for (int fd : readers) fds.push_back({fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), fds.size() < 2 ? 1 : 5);
      }
    });
  }
  // The thread uses myForwarder, so it must have ended before the members are destroyed;
  // destroying a thread that is still joinable would also end the program.
  ~Hub() {
    myStop = true;
    myThread.join();
  }
  unsigned short port() { return static_cast<unsigned short>(myParams.tcpPort()); }

 private:
  DtRIDParameters myParams;
  std::unique_ptr<DtRtiMsgForwarder> myForwarder;
  std::thread myThread;
  std::atomic<bool> myStop{false};
};

// The whole daemon path: a lone forwarder node (LAN hub, receive queue, node and processors) ticked as the
// daemon ticks it, on its own thread.
class NodeHub {
 public:
  explicit NodeHub(unsigned bundle) {
    myParams.setTcpForwarderAddr("127.0.0.1");
    myParams.setTcpPort(RawRtiClient::freeLoopbackPort());
    myParams.setDistributedForwarderPort(RawRtiClient::freeLoopbackPort());
    myParams.setUseRoutesFile(false);
    myStack = std::make_unique<DtForwarderStack>(&myParams, false);
    if (bundle != 0) myStack->lanForwarder()->tcpForwarder()->setEnablePacketBundling(bundle);
    myThread = std::thread([this] {
      while (!myStop) {
        myStack->tick(0.0);
        myStack->waitOnConnections(0.005);
      }
    });
  }
  ~NodeHub() {
    myStop = true;
    myThread.join();
  }
  unsigned short port() { return static_cast<unsigned short>(myParams.tcpPort()); }

 private:
  DtRIDParameters myParams;
  std::unique_ptr<DtForwarderStack> myStack;
  std::thread myThread;
  std::atomic<bool> myStop{false};
};

// Counts bytes and drops their content: each recv overwrites buf from its start. For 100000 bytes
// a fresh buffer is 65536, so it takes at least two calls, and the min keeps the last one from
// eating into what follows. False when the peer closed or on an error.
bool readBytes(int fd, std::size_t n, std::vector<char>& buf) {
  buf.resize(std::max(buf.size(), std::size_t(1) << 16));
  while (n != 0) {
    ssize_t r = ::recv(fd, buf.data(), std::min(n, buf.size()), 0);
    if (r <= 0) return false;
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

template <class H>
void BM_HubRelay(benchmark::State& state) {
  H hub(static_cast<unsigned>(state.range(0)));
  RawRtiClient from(hub.port()), to(hub.port());
  // The hub's connect message is read off each connection first, so that the byte counts below see
  // relayed traffic only.
  from.readKind(DtConnectMsgKind);
  to.readKind(DtConnectMsgKind);
  constexpr int batch = 1000;
  std::vector<unsigned char> one = message(), many;
  for (int i = 0; i < batch; ++i) many.insert(many.end(), one.begin(), one.end());
  std::vector<char> buf;
  for (auto _ : state) {
    // Sending from a second thread lets this one drain the other end meanwhile; 100000 bytes sent
    // before any read could fill the socket buffers and block.
    std::thread sender([&] { from.send(many); });
    if (!readBytes(to.fd(), many.size(), buf)) state.SkipWithError("hub closed the connection");
    sender.join();
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
// Wall time, since much of the work is done on the hub's and the sender's threads, which this
// thread's CPU time leaves out.
BENCHMARK_TEMPLATE(BM_HubRelay, Hub)->Arg(0)->Arg(64000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_HubRelay, NodeHub)->Arg(0)->Arg(64000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Echoes every message it reads back on the same connection.
void echo(int fd, std::atomic<bool>& stop) {
  std::vector<char> buf(theMsgSize);
  while (!stop) {
    pollfd p{fd, POLLIN, 0};
    // The 20 ms limit lets the loop see stop when no message comes.
    if (::poll(&p, 1, 20) <= 0) continue;
    std::size_t got = 0;
    while (got < theMsgSize) {
      ssize_t r = ::recv(fd, buf.data() + got, theMsgSize - got, 0);
      if (r <= 0) return;
      got += static_cast<std::size_t>(r);
    }
    if (::send(fd, buf.data(), theMsgSize, MSG_NOSIGNAL) <= 0) return;
  }
}

template <class H>
void BM_HubRoundTrip(benchmark::State& state) {
  H hub(0);
  RawRtiClient a(hub.port()), b(hub.port());
  a.readKind(DtConnectMsgKind);
  b.readKind(DtConnectMsgKind);
  std::atomic<bool> stop{false};
  std::thread echoer([&] { echo(b.fd(), stop); });
  std::vector<unsigned char> one = message();
  std::vector<char> buf;
  for (auto _ : state) {
    // One message is in flight at a time, and it passes the hub twice: out to b and back as its
    // echo.
    a.send(one);
    if (!readBytes(a.fd(), theMsgSize, buf)) state.SkipWithError("no echo");
  }
  stop = true;
  echoer.join();
}
BENCHMARK_TEMPLATE(BM_HubRoundTrip, Hub)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_HubRoundTrip, NodeHub)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_DirectRoundTrip(benchmark::State& state) {
  unsigned short port = 0;
  int listener = QorTest::listenOnLoopback(1, port);
  // The connect completes against the listener's queue, so one thread can connect first and accept
  // afterwards.
  RawRtiClient a(port);
  int b = ::accept(listener, nullptr, nullptr);
  int one = 1;
  ::setsockopt(b, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  std::atomic<bool> stop{false};
  std::thread echoer([&] { echo(b, stop); });
  std::vector<unsigned char> msg = message();
  std::vector<char> buf;
  for (auto _ : state) {
    a.send(msg);
    if (!readBytes(a.fd(), theMsgSize, buf)) state.SkipWithError("no echo");
  }
  stop = true;
  // The echo thread uses b and stop, so it must end before either goes.
  echoer.join();
  ::close(b);
  ::close(listener);
}
BENCHMARK(BM_DirectRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
