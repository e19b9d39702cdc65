// Framed messages through a bundling TCP message socket over loopback, beside the same bytes sent one send() per
// message and as a plain stream written and read in large blocks (the physical reference; the ratio of the
// message socket to it is printed after the table), and message compression throughput.

#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/rtisupport/msgCompressor.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "benchMain.h"
#include "loopbackServer.h"
#include "testHeaderReader.h"

using namespace QORRti;

namespace {

constexpr unsigned int kNonBlocking = DtInetSockDefaultFlags | DtInetSockNonBlocking;

// Compressible body, no trailer.
std::vector<char> message(unsigned long size) {
  std::vector<char> m(size, 0);
  for (unsigned long i = 24; i < size; ++i) m[i] = static_cast<char>('a' + (i / 11) % 7);
  DtTestHeaderReader().setMessageSize(m.data(), size, size);
  return m;
}

constexpr int theBatch = 4096;
// The sender may run this many messages ahead of the receiver, so that sending and receiving overlap as in a
// steady stream; the figures count only what had arrived when the timed loop ended.
constexpr long theWindow = 4 * theBatch;

// Sender on the benchmark thread, receiver on a second thread counting whole messages.
void BM_BundledTcpMsgSocket(benchmark::State& state) {
  auto reader = std::make_shared<DtTestHeaderReader>();
  unsigned long size = static_cast<unsigned long>(state.range(0));
  auto lo = QorTest::loopbackDevice();
  DtInetTcpSocket server(QorTest::freeLoopbackPort(), lo.get(), DtInetUtils::DtInetAddrIPv4, DtInetSockDefaultFlags,
                         true);
  DtTcpMsgSocket client(reader, 1 << 20, -1);
  DtInetEndpoint to(DtInetAddr("127.0.0.1", nullptr), server.localPort(), DtInetProtocolTCP);
  client.openClientSocket(to, kNonBlocking, 0, nullptr);
  auto accepted = std::make_unique<DtInetTcpSocket>();
  if (!server.acceptConnection(accepted.get(), DtInetSockDefaultFlags)) {
    state.SkipWithError("no loopback connection");
    return;
  }
  DtTcpMsgSocket peer(accepted.release(), reader, 1 << 20, -1);
  client.enableBundling(static_cast<unsigned long>(state.range(1)));
  std::atomic<long> received{0};
  std::atomic<bool> stop{false};
  std::thread rx([&] {
    char* msg = nullptr;
    long count = 0;
    while (!stop.load(std::memory_order_relaxed)) {
      int n = peer.recvMessage(&msg);
      if (n > 0) {
        // The sender waits for whole batches: publishing only those keeps the counter's cache line still.
        if (++count % theBatch == 0) received.store(count, std::memory_order_release);
      } else if (n < 0) {
        break;
      }
    }
  });
  auto m = message(size);
  DtInetAddr const anyAddress;
  long sent = 0;
  for (auto _ : state) {
    for (int i = 0; i < theBatch; ++i) client.sendMessage(m.data(), size, false, anyAddress, 0);
    sent += theBatch;
    while (!client.flush()) std::this_thread::yield();
    while (received.load(std::memory_order_acquire) < sent - theWindow) std::this_thread::yield();
  }
  long arrived = received.load(std::memory_order_acquire);
  while (received.load(std::memory_order_acquire) < sent) std::this_thread::yield();
  stop = true;
  client.closeSocket();
  rx.join();
  state.SetItemsProcessed(arrived);
  state.SetBytesProcessed(arrived * static_cast<long>(size));
}
// Message size, bundle size: 64 KiB is about the default TCP bundle size, 256 KiB a large one.
BENCHMARK(BM_BundledTcpMsgSocket)->ArgsProduct({{64, 1024}, {64 * 1024, 256 * 1024}})->UseRealTime();

// A connected loopback pair of plain descriptors; false when loopback is unusable.
struct PlainPair {
  int listener = -1, tx = -1, rx = -1;
  bool open() {
    unsigned short port = 0;
    listener = QorTest::listenOnLoopback(1, port);
    if (listener < 0) return false;
    sockaddr_in addr = QorTest::loopbackAddress(port);
    tx = ::socket(AF_INET, SOCK_STREAM, 0);
    // The largest kernel buffers, as the library's sockets ask for when they open.
    int most = 0x7FFFFFFF;
    ::setsockopt(tx, SOL_SOCKET, SO_SNDBUF, &most, sizeof most);
    ::setsockopt(tx, SOL_SOCKET, SO_RCVBUF, &most, sizeof most);
    if (::connect(tx, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
    int one = 1;
    ::setsockopt(tx, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Non-blocking like the message socket's client, which retries a full kernel buffer from its queue.
    ::fcntl(tx, F_SETFL, ::fcntl(tx, F_GETFL, 0) | O_NONBLOCK);
    rx = ::accept(listener, nullptr, nullptr);
    if (rx < 0) return false;
    ::setsockopt(rx, SOL_SOCKET, SO_SNDBUF, &most, sizeof most);
    ::setsockopt(rx, SOL_SOCKET, SO_RCVBUF, &most, sizeof most);
    return true;
  }
  ~PlainPair() {
    for (int fd : {tx, rx, listener})
      if (fd >= 0) ::close(fd);
  }
};

bool sendAll(int fd, char const* data, unsigned long size) {
  unsigned long off = 0;
  while (off < size) {
    ssize_t n = ::send(fd, data + off, size - off, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      std::this_thread::yield();
      continue;
    }
    if (n <= 0) return false;
    off += static_cast<unsigned long>(n);
  }
  return true;
}

// The same bytes over plain descriptors, read back in large blocks by a second thread. With blockMessages 1 each
// message is one send(); otherwise blocks of that many messages go out at once, as the bundling socket's do.
void plainStream(benchmark::State& state, unsigned long size, unsigned long blockMessages) {
  PlainPair pair;
  if (!pair.open()) {
    state.SkipWithError("no loopback connection");
    return;
  }
  std::atomic<long> receivedBytes{0};
  std::thread rx([&] {
    std::vector<char> buf(1 << 20);
    for (;;) {
      ssize_t n = ::recv(pair.rx, buf.data(), buf.size(), 0);
      if (n <= 0) break;
      receivedBytes.fetch_add(n, std::memory_order_relaxed);
    }
  });
  std::vector<char> block;
  auto m = message(size);
  for (unsigned long i = 0; i < blockMessages; ++i) block.insert(block.end(), m.begin(), m.end());
  long sent = 0;
  for (auto _ : state) {
    for (unsigned long i = 0; i < theBatch; i += blockMessages) {
      unsigned long n = std::min<unsigned long>(blockMessages, theBatch - i);
      if (!sendAll(pair.tx, block.data(), n * size)) break;
    }
    sent += theBatch;
    while (receivedBytes.load(std::memory_order_relaxed) < (sent - theWindow) * static_cast<long>(size))
      std::this_thread::yield();
  }
  long arrived = receivedBytes.load(std::memory_order_relaxed) / static_cast<long>(size);
  while (receivedBytes.load(std::memory_order_relaxed) < sent * static_cast<long>(size)) std::this_thread::yield();
  ::shutdown(pair.tx, SHUT_RDWR);
  rx.join();
  state.SetItemsProcessed(arrived);
  state.SetBytesProcessed(arrived * static_cast<long>(size));
}

// The same bytes, one send() per message, read back in large chunks.
void BM_PlainSendRecv(benchmark::State& state) { plainStream(state, static_cast<unsigned long>(state.range(0)), 1); }
BENCHMARK(BM_PlainSendRecv)->Arg(64)->Arg(1024)->UseRealTime();

// The physical reference: the same bytes written in blocks of the bundle size and read in large blocks.
void BM_PlainStream(benchmark::State& state) {
  unsigned long size = static_cast<unsigned long>(state.range(0));
  plainStream(state, size, static_cast<unsigned long>(state.range(1)) / size);
}
BENCHMARK(BM_PlainStream)->ArgsProduct({{64, 1024}, {64 * 1024, 256 * 1024}})->UseRealTime();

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

// The console table, then each bundled run beside the large-block stream of the same message size.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (Run const& run : runs) {
      if (run.error_occurred) continue;
      auto bytes = run.counters.find("bytes_per_second");
      if (bytes != run.counters.end()) myBytesPerSecond[run.benchmark_name()] = bytes->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (char const* size : {"64", "1024"}) {
      for (char const* bundle : {"65536", "262144"}) {
        std::string suffix = std::string("/") + size + "/" + bundle + "/real_time";
        auto bundled = find("BM_BundledTcpMsgSocket" + suffix);
        auto stream = find("BM_PlainStream" + suffix);
        auto perSend = find(std::string("BM_PlainSendRecv/") + size + "/real_time");
        if (bundled == myBytesPerSecond.end() || stream == myBytesPerSecond.end()) continue;
        char line[320];
        int n = std::snprintf(line, sizeof line,
                              "%5s-byte messages, %6s-byte blocks: bundled socket %.2f M msg/s (%.2f GB/s), "
                              "large-block stream %.2f GB/s, stream/socket %.2f",
                              size, bundle, bundled->second / std::stod(size) / 1e6, bundled->second / 1e9,
                              stream->second / 1e9, stream->second / bundled->second);
        if (perSend != myBytesPerSecond.end() && n > 0 && n < static_cast<int>(sizeof line))
          std::snprintf(line + n, sizeof line - n, ", socket/one-send-per-message %.2f",
                        bundled->second / perSend->second);
        GetOutputStream() << line << std::endl;
      }
    }
  }

 private:
  // The median of repeated runs when there is one, else the single run.
  std::map<std::string, double>::const_iterator find(std::string const& name) const {
    auto median = myBytesPerSecond.find(name + "_median");
    return median != myBytesPerSecond.end() ? median : myBytesPerSecond.find(name);
  }

  std::map<std::string, double> myBytesPerSecond;
};

}  // namespace

int main(int argc, char** argv) { return runBenchmarksWith<RatioReporter>(argc, argv); }
