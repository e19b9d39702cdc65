// A received DIS datagram: unbundling and the header filters never read past it, and every PDU handed out
// fits the caller's buffer.
#include <QOR/qzutil/qzDisSocket.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  QORRti::DtNotifyLevel = -1;
  static QORRti::DtDisSocket* socket =
      new QORRti::DtDisSocket(QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), 3000, QORRti::DtInetProtocolUDP),
                              0, nullptr, 0xC83, false, false);
  if (size == 0) return 0;
  socket->setAttributePduStrategy(data[0] & 1 ? 1 : 2);
  std::vector<char> datagram(data, data + size);
  std::vector<std::vector<char>*> chain(1, &datagram);
  QORRti::DtInetEndpoint source;
  int status = 0;
  int count = socket->minSizeFilter(static_cast<int>(size), chain, source, &status);
  if (count > 0) count = socket->unbundle(count, chain, source, &status);
  if (count > 0) socket->filterExercisePdus(count, chain, source, &status);
  // Hand out what was queued, one PDU per receive, into a buffer of a fixed size.
  std::vector<char> buffer(1500);
  std::vector<std::vector<char>*> out(1, &buffer);
  for (int i = 0; i < 1000 && socket->queuedPdus() > 0; ++i) {
    int queuedStatus = 0;
    int n = socket->getNextBundle(0, out, source, &queuedStatus);
    if (n > 0) socket->filterExercisePdus(n, out, source, &queuedStatus);
  }
  return 0;
}
