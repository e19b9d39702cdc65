// A received DIS datagram spread over a chain of buffers cut where the input says, some empty and the last one
// longer than what arrived: the receive callbacks never read past the buffers and never take stale bytes for
// a PDU, and a queued PDU fits the chain it is copied into.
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
  if (size < 3) return 0;
  // Byte 0: strategy and minimum size; byte 1: how many cuts; then one byte per cut; the rest is the datagram.
  socket->setAttributePduStrategy(data[0] & 1 ? 1 : 2);
  socket->setMinPacketSize(data[0] & 2 ? 1 + (data[0] >> 4) : 12);
  size_t cuts = data[1] % 8;
  if (size < 2 + cuts) return 0;
  uint8_t const* datagram = data + 2 + cuts;
  size_t left = size - 2 - cuts;
  std::vector<std::vector<char>> storage;
  for (size_t i = 0; i < cuts; ++i) {
    size_t n = data[2 + i] % 32;
    if (n > left) n = left;
    storage.emplace_back(datagram, datagram + n);
    datagram += n;
    left -= n;
  }
  storage.emplace_back(datagram, datagram + left);
  storage.back().resize(storage.back().size() + (data[0] & 4 ? 64 : 0), '\x48');
  std::vector<std::vector<char>*> chain;
  for (auto& b : storage) chain.push_back(&b);
  QORRti::DtInetEndpoint source;
  int status = 0;
  int count = static_cast<int>(size - 2 - cuts);
  count = socket->minSizeFilter(count, chain, source, &status);
  if (count > 0) count = socket->unbundle(count, chain, source, &status);
  if (count > 0) socket->filterExercisePdus(count, chain, source, &status);
  std::vector<char> head(5), tail(200);
  std::vector<std::vector<char>*> out{&head, &tail};
  for (int i = 0; i < 1000 && socket->queuedPdus() > 0; ++i) {
    int queuedStatus = 0;
    int n = socket->getNextBundle(0, out, source, &queuedStatus);
    if (n > 0) socket->filterExercisePdus(n, out, source, &queuedStatus);
  }
  return 0;
}
