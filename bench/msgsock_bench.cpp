// Framed messages through a bundling TCP message socket over loopback, beside plain send/recv of the same
// bytes, and message compression throughput.

#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/rtisupport/msgCompressor.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "testHeaderReader.h"

using namespace QORRti;

namespace {

// Compressible body, no trailer.
std::vector<char> message(unsigned long size) {
  std::vector<char> m(size, 0);
  for (unsigned long i = 24; i < size; ++i) m[i] = static_cast<char>('a' + (i / 11) % 7);
  DtTestHeaderReader().setMessageSize(m.data(), size, size);
  return m;
}

constexpr int theBatch = 4096;

// Sender on the benchmark thread, receiver on a second thread counting whole messages.
void BM_BundledTcpMsgSocket(benchmark::State& state) {
  auto reader = std::make_shared<DtTestHeaderReader>();
  unsigned long size = static_cast<unsigned long>(state.range(0));
  DtInetTcpSocket server(0, nullptr, DtInetUtils::DtInetAddrIPv4, 0xC83, true);
  DtTcpMsgSocket client(reader, 1 << 20, -1);
  DtInetEndpoint to(DtInetAddr("127.0.0.1", nullptr), server.localPort(), DtInetProtocolTCP);
  client.openClientSocket(to, 0xCC3, 0, nullptr);
  auto accepted = std::make_unique<DtInetTcpSocket>();
  if (!server.acceptConnection(accepted.get(), 0xC83)) {
    state.SkipWithError("no loopback connection");
    return;
  }
  DtTcpMsgSocket peer(accepted.release(), reader, 1 << 20, -1);
  client.enableBundling(64 * 1024);
  std::atomic<long> received{0};
  std::atomic<bool> stop{false};
  std::thread rx([&] {
    char* msg = nullptr;
    while (!stop.load(std::memory_order_relaxed)) {
      int n = peer.recvMessage(&msg);
      if (n > 0) {
        received.fetch_add(1, std::memory_order_relaxed);
      } else if (n < 0) {
        break;
      }
    }
  });
  auto m = message(size);
  long sent = 0;
  for (auto _ : state) {
    for (int i = 0; i < theBatch; ++i) client.sendMessage(m.data(), size, false, DtInetAddr(), 0);
    sent += theBatch;
    while (!client.flush()) std::this_thread::yield();
    while (received.load(std::memory_order_relaxed) < sent) std::this_thread::yield();
  }
  stop = true;
  client.closeSocket();
  rx.join();
  state.SetItemsProcessed(sent);
  state.SetBytesProcessed(sent * static_cast<long>(size));
}
BENCHMARK(BM_BundledTcpMsgSocket)->Arg(64)->Arg(1024)->UseRealTime();

// The same bytes, one send() per message, read back in large chunks.
void BM_PlainSendRecv(benchmark::State& state) {
  unsigned long size = static_cast<unsigned long>(state.range(0));
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    state.SkipWithError("no loopback listener");
    return;
  }
  int tx = ::socket(AF_INET, SOCK_STREAM, 0);
  if (::connect(tx, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    state.SkipWithError("no loopback connection");
    return;
  }
  int one = 1;
  ::setsockopt(tx, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  int rxFd = ::accept(listener, nullptr, nullptr);
  std::atomic<long> receivedBytes{0};
  std::thread rx([&] {
    std::vector<char> buf(256 * 1024);
    for (;;) {
      ssize_t n = ::recv(rxFd, buf.data(), buf.size(), 0);
      if (n <= 0) break;
      receivedBytes.fetch_add(n, std::memory_order_relaxed);
    }
  });
  auto m = message(size);
  long sent = 0;
  for (auto _ : state) {
    for (int i = 0; i < theBatch; ++i) {
      unsigned long off = 0;
      while (off < size) {
        ssize_t n = ::send(tx, m.data() + off, size - off, 0);
        if (n <= 0) break;
        off += static_cast<unsigned long>(n);
      }
    }
    sent += theBatch;
    while (receivedBytes.load(std::memory_order_relaxed) < sent * static_cast<long>(size)) std::this_thread::yield();
  }
  ::shutdown(tx, SHUT_RDWR);
  ::close(tx);
  rx.join();
  ::close(rxFd);
  ::close(listener);
  state.SetItemsProcessed(sent);
  state.SetBytesProcessed(sent * static_cast<long>(size));
}
BENCHMARK(BM_PlainSendRecv)->Arg(64)->Arg(1024)->UseRealTime();

void BM_Compress(benchmark::State& state) {
  auto reader = std::make_shared<DtTestHeaderReader>();
  unsigned long size = static_cast<unsigned long>(state.range(0));
  DtMsgCompressor compressor(reader, 65504, static_cast<unsigned char>(state.range(1)));
  auto m = message(size);
  char* out = nullptr;
  unsigned long n = 0;
  for (auto _ : state) {
    compressor.compressMsg(m.data(), size, &out, n);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<long>(state.iterations()) * static_cast<long>(size));
}
BENCHMARK(BM_Compress)->Args({1024, 1})->Args({16384, 1})->Args({16384, 6});

void BM_Uncompress(benchmark::State& state) {
  auto reader = std::make_shared<DtTestHeaderReader>();
  unsigned long size = static_cast<unsigned long>(state.range(0));
  DtMsgCompressor compressor(reader, 65504, 1);
  auto m = message(size);
  char* out = nullptr;
  unsigned long n = 0;
  compressor.compressMsg(m.data(), size, &out, n);
  std::vector<char> packed(out, out + n);
  for (auto _ : state) {
    compressor.uncompressMsg(packed.data(), packed.size(), &out, n);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<long>(state.iterations()) * static_cast<long>(size));
}
BENCHMARK(BM_Uncompress)->Arg(1024)->Arg(16384);

}  // namespace

BENCHMARK_MAIN();
