// The RTI connection's read of datagrams, as a federate's best-effort connection reads them: the framing, the
// version, execution and size checks, the drop of the kinds taken from the TCP link alone (a federate through
// the dorazad) or the sender check (one without it), then the message factory. Forged datagrams of every kind,
// from two sources, must be refused or built, never crash.
//   byte 0: bit 0 drop the link-only kinds, bit 1 the sender check, bit 2 bound to federation "Fuzz" and federate 7
//   then datagrams: u16 length (big-endian) and that many bytes, from 127.0.0.1 and 127.0.0.2 by turns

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

#include "connection.h"
#include "fuzzInput.h"
#include "rtiMsgs.h"

namespace {

constexpr unsigned short thePort = 4000;
constexpr unsigned long theMaxMsgSize = 65536;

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
  explicit FuzzUdpMsgSocket(DatagramSocket* socket)
      : DtUdpMsgSocket(std::make_shared<DtRtiMsgHeaderReader>(), theMaxMsgSize) {
    mySocket.reset(socket);
  }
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
  DtDfltMsgFactory factory;
  try {
    DtRtiConnection connection(&receiver);
    connection.setMsgFactory(&factory);
    if (options & 1) connection.dropLinkOnlyKinds(true);
    if (options & 2) connection.adoptSenderCheck(std::make_unique<DtDatagramSenderCheck>());
    if (options & 4) {
      connection.setFedExName(QORRti::DtString("Fuzz"));
      connection.setFederateHandle(7);
    }
    std::size_t const calls = count + size + 4;
    volatile unsigned sink = 0;
    for (std::size_t i = 0; i < calls; ++i) {
      DtNetReadStatus status = DtNetReadNothing;
      std::unique_ptr<DtRtiMsg> message;
      try {
        message.reset(connection.netRead(&status));
      } catch (QORRti::DtException const&) {
        continue;
      }
      if (message) sink = sink + message->msgKind();
      if (status == DtNetReadNothing && socket->exhausted()) break;
    }
  } catch (QORApi::Exception const&) {
  }
  return 0;
}
