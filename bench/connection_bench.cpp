// RTI messages through the connection managers over loopback, beside the raw message sockets in the same run:
// best-effort messages per second one way through the asynchronous manager, and the reliable round trip
// through a forwarder stand-in that echoes every message.

#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <QOR/rtisupport/udpMsgSocket.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "asyConMgr.h"
#include "rtiMsgs.h"
#include "scriptedPeer.h"

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

std::unique_ptr<DtRIDParameters> params(int model, int port) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(false);
  p->setDestAddrString(DtString("127.0.0.1"));
  p->setUdpPort(port);
  p->setNotifyLevel(0);
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(model));
  p->setIOPeriod(0.001f);
  p->setSocketReceiveBufferSize(8 << 20);
  p->setSocketSendBufferSize(8 << 20);
  return p;
}

std::unique_ptr<DtConnectionMgr> make(DtRIDParameters* p, bool async) {
  DtConnectionMgr::setCreatorFunction(async ? &DtAsyncConnectionMgr::create : nullptr);
  std::unique_ptr<DtConnectionMgr> m(DtConnectionMgr::create(p, true, nullptr));
  DtConnectionMgr::setCreatorFunction(nullptr);
  return m;
}

// A 100-byte message: 40 fixed bytes and a 60-byte counted name (the kind does not matter to the transport).
DtRtiMsg* hundredBytes() {
  auto* m = new DtDorAzadHandshakeMsg;
  m->setSourceHostName(DtString(std::string(59, 'h').c_str()));
  return m;
}

struct Counter {
  std::atomic<long> n{0};
  static void count(DtRtiMsg const&, void* self) { static_cast<Counter*>(self)->n.fetch_add(1); }
};

// One way, best effort, 100-byte messages: sender manager (model 1) on this thread, receiver manager (model 1)
// evoked on a second thread. Counts what arrived; UDP may drop under load, so delivered is what is reported.
void BM_ManagerBestEffortOneWay(benchmark::State& state) {
  auto rp = params(1, 9);
  auto rx = make(rp.get(), true);
  auto tp = params(1, rx->bestEffortConn()->socket()->localEndpoint().port());
  // Bundling as a federate would run it for a stream of small updates.
  tp->setEnablePacketBundling(state.range(0) != 0);
  auto tx = make(tp.get(), true);
  Counter got;
  rx->addMsgCallback(DtDorAzadHandshakeMsgKind, &Counter::count, &got, false);
  std::atomic<bool> stop{false};
  std::thread evoke([&] {
    while (!stop) {
      while (rx->tick()) {
      }
      rx->wait(0.001, false);
    }
  });
  long sent = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) tx->sendAndDelete(hundredBytes(), QORRti::DtBestEffort, DtInetAddr());
    sent += 1000;
    // Keep the sender within reach of the receiver so that the figure is delivery, not loss.
    while (sent - got.n > 20000) std::this_thread::yield();
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (got.n < sent && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  stop = true;
  evoke.join();
  state.counters["delivered/s"] = benchmark::Counter(static_cast<double>(got.n), benchmark::Counter::kIsRate);
  state.counters["lost"] = static_cast<double>(sent - got.n);
}
BENCHMARK(BM_ManagerBestEffortOneWay)->Arg(0)->Arg(1)->UseRealTime()->MinTime(1.0);

// The same bytes through two raw UDP message sockets.
void BM_RawUdpOneWay(benchmark::State& state) {
  auto reader = std::make_shared<DtRtiMsgHeaderReader>();
  DtUdpMsgSocket rx(reader, 65536), tx(reader, 65536);
  QORRti::DtInetDevice lo(DtString("lo"), QORRti::DtInetUtils::DtInetAddrIPv4);
  rx.openSocket(QORRti::DtInetEndpoint(DtInetAddr("127.0.0.1"), 9, QORRti::DtInetProtocolUDP), 0xCC3, 0, &lo);
  rx.setRecvBufferSize(8 << 20);
  tx.openSocket(rx.localEndpoint(), 0xCC3, 0, &lo);
  std::unique_ptr<DtRtiMsg> m(hundredBytes());
  std::atomic<long> got{0};
  std::atomic<bool> stop{false};
  std::thread reader_([&] {
    char* p = nullptr;
    while (!stop) {
      if (rx.recvMessage(&p) > 0) {
        got.fetch_add(1);
      } else {
        std::this_thread::yield();
      }
    }
  });
  long sent = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) tx.sendMessage(m->bytes(), m->length(), false, DtInetAddr(), 0);
    sent += 1000;
    while (sent - got > 20000) std::this_thread::yield();
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (got < sent && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  stop = true;
  reader_.join();
  state.counters["delivered/s"] = benchmark::Counter(static_cast<double>(got), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawUdpOneWay)->UseRealTime()->MinTime(1.0);

// An echo forwarder: completes the handshake, then returns every message it reads, on its own thread.
class EchoForwarder {
 public:
  explicit EchoForwarder(bool handshake) : myHandshake(handshake) {
    myThread = std::thread([this] { run(); });
  }
  ~EchoForwarder() {
    myStop = true;
    myThread.join();
  }
  int port() const { return myPeer.port(); }

 private:
  void run() {
    if (!myPeer.accept()) return;
    if (myHandshake) {
      DtConnectMsg connect;
      connect.set(1);
      myPeer.sendBytes(connect.bytes(), connect.length());
    }
    while (!myStop) {
      auto m = myPeer.readMessage(1);
      if (m.empty()) continue;
      if (m[5] == DtConnectConfirmMsgKind) continue;
      if (m[5] == DtDeleteSocketMsgKind) {
        myPeer.sendBytes(reinterpret_cast<char*>(m.data()), m.size());
        break;
      }
      myPeer.sendBytes(reinterpret_cast<char*>(m.data()), m.size());
    }
  }
  ScriptedPeer myPeer;
  bool myHandshake;
  std::atomic<bool> myStop{false};
  std::thread myThread;
};

void report(benchmark::State& state, std::vector<double>& rtt) {
  if (rtt.empty()) return;
  std::sort(rtt.begin(), rtt.end());
  auto at = [&](double q) { return rtt[static_cast<std::size_t>(q * (rtt.size() - 1))] * 1e6; };
  state.counters["p50_us"] = at(0.5);
  state.counters["p90_us"] = at(0.9);
  state.counters["p99_us"] = at(0.99);
}

// Reliable round trip through the synchronous manager: send, then tick until the echo is dispatched.
void BM_ManagerReliableRoundTrip(benchmark::State& state) {
  EchoForwarder echo(true);
  auto p = params(0, 9);
  p->setUseDorAzad(true);
  p->setInternalMsgReliableWhenUsingDorazad(1);
  p->setTcpForwarderAddr(DtString("127.0.0.1"));
  p->setTcpPort(echo.port());
  p->setEnablePacketBundling(false);
  p->setFlushTimeoutInterval(0.1f);
  auto mgr = make(p.get(), false);
  if (!mgr) {
    state.SkipWithError("no forwarder connection");
    return;
  }
  Counter got;
  mgr->addMsgCallback(DtDorAzadHandshakeMsgKind, &Counter::count, &got, false);
  std::unique_ptr<DtRtiMsg> m(hundredBytes());
  std::vector<double> rtt;
  for (auto _ : state) {
    long before = got.n;
    auto t0 = std::chrono::steady_clock::now();
    mgr->send(*m, QORRti::DtReliable, DtInetAddr());
    while (got.n == before) mgr->processConnections();
    rtt.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  report(state, rtt);
}
BENCHMARK(BM_ManagerReliableRoundTrip)->UseRealTime()->MinTime(1.0);

// The same round trip through a raw TCP message socket.
void BM_RawTcpRoundTrip(benchmark::State& state) {
  EchoForwarder echo(false);
  DtTcpMsgSocket socket(std::make_shared<DtRtiMsgHeaderReader>(), 1 << 20, -1);
  QORRti::DtInetEndpoint to(DtInetAddr("127.0.0.1"), static_cast<unsigned short>(echo.port()),
                            QORRti::DtInetProtocolTCP);
  if (!socket.openClientSocket(to, 0xC83, 0, nullptr)) {
    state.SkipWithError("no connection");
    return;
  }
  socket.setNonBlocking(true);
  std::unique_ptr<DtRtiMsg> m(hundredBytes());
  std::vector<double> rtt;
  char* p = nullptr;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    socket.sendMessage(m->bytes(), m->length(), false, DtInetAddr(), 0);
    socket.flush();
    while (socket.recvMessage(&p) <= 0) {
    }
    rtt.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  report(state, rtt);
  DtDeleteSocketMsg bye;
  socket.sendMessage(bye.bytes(), bye.length(), false, DtInetAddr(), 0);
  socket.flush();
}
BENCHMARK(BM_RawTcpRoundTrip)->UseRealTime()->MinTime(1.0);

}  // namespace
BENCHMARK_MAIN();
