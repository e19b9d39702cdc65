// The UDP message framing: datagrams from peers, each a single framed message or a bundle that
// DtUdpMsgSocket splits again, expanded when flagged compressed. Datagrams arrive through a socket stand-in;
// one longer than the receive buffer is reported as a real socket reports it.
//   byte 0: bit 0 compression on, bit 1 receive with the source, bit 2 filter our own port
//   then datagrams: u16 length (big-endian) and that many bytes, each from 127.0.0.1 or 127.0.0.2 by turns

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetUdpSocket.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/udpMsgSocket.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "fuzzInput.h"
#include "testHeaderReader.h"

namespace {

constexpr unsigned short thePort = 5000;
constexpr unsigned long theMaxMsgSize = 4096;

QORRti::DtInetEndpoint loopback(char const* address) {
  return QORRti::DtInetEndpoint(QORRti::DtInetAddr(address, nullptr), thePort, QORRti::DtInetProtocolUDP);
}

class DatagramSocket : public QORRti::DtInetUdpSocket {
 public:
  explicit DatagramSocket(std::deque<std::vector<std::uint8_t>> datagrams) : myDatagrams(std::move(datagrams)) {
    myState = QORRti::DtInetSockOpen;
    myLocalEndpoint = loopback("127.0.0.1");
  }

  int recv(char* buffer, unsigned long length, unsigned int) override {
    QORRti::DtInetEndpoint from;
    return recvFrom(buffer, length, from, 0);
  }
  int recvFrom(char* buffer, unsigned long length, QORRti::DtInetEndpoint& from, unsigned int) override {
    if (myDatagrams.empty()) return 0;
    std::vector<std::uint8_t> datagram = std::move(myDatagrams.front());
    myDatagrams.pop_front();
    from = loopback((myCount++ & 1) != 0 ? "127.0.0.2" : "127.0.0.1");
    std::size_t n = std::min<std::size_t>(length, datagram.size());
    if (n != 0) std::memcpy(buffer, datagram.data(), n);
    if (datagram.size() > length) {
      setError(90, "Message too long");
      return QORRti::DtInetSockBufferTooSmall;
    }
    return static_cast<int>(n);
  }
  bool closeSocket() override {
    myState = QORRti::DtInetSockClosed;
    return true;
  }
  bool isOk() override { return myState == QORRti::DtInetSockOpen; }
  bool exhausted() const { return myDatagrams.empty(); }

 private:
  std::deque<std::vector<std::uint8_t>> myDatagrams;
  unsigned myCount = 0;
};

class FuzzUdpMsgSocket : public DtUdpMsgSocket {
 public:
  FuzzUdpMsgSocket(DatagramSocket* socket) : DtUdpMsgSocket(testReader(), theMaxMsgSize) { mySocket.reset(socket); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  std::uint8_t const options = in.byte();
  std::deque<std::vector<std::uint8_t>> datagrams;
  while (!in.empty()) {
    std::size_t length = (std::size_t{in.byte()} << 8) | in.byte();
    datagrams.push_back(in.bytes(length));
  }
  std::size_t const count = datagrams.size();
  auto* socket = new DatagramSocket(std::move(datagrams));
  FuzzUdpMsgSocket receiver(socket);
  if (options & 1) receiver.enableCompression(6);
  if (options & 4) receiver.setFilterPort(thePort);
  bool const withSource = (options & 2) != 0;
  // Each call hands out a message of a bundle (at least one byte of it) or takes a datagram, so this bound
  // only guards the harness.
  std::size_t const calls = count + size + 4;
  volatile unsigned sink = 0;
  for (std::size_t i = 0; i < calls; ++i) {
    char* msg = nullptr;
    int n = 0;
    try {
      if (withSource) {
        QORRti::DtInetEndpoint source;
        n = receiver.recvMessageWithSrc(&msg, source);
      } else {
        n = receiver.recvMessage(&msg);
      }
    } catch (QORRti::DtException const&) {
      continue;
    }
    if (n > 0) {
      for (int k = 0; k < n; ++k) sink = sink + static_cast<unsigned char>(msg[k]);
    } else if (n == 0 && socket->exhausted()) {
      break;
    }
  }
  return 0;
}
