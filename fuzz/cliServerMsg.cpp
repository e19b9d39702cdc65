// Received packet-server records: wrapping and printing never read past the bytes that arrived.
#include <QOR/qzutil/qzCliServerMsg.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

class Received : public QORRti::DtClientServerMsg {
 public:
  using QORRti::DtClientServerMsg::DtClientServerMsg;
  int send() override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  QORRti::DtNotifyLevel = -1;
  std::vector<unsigned char> bytes(data, data + size);  // exactly what arrived, nothing after it
  Received message(reinterpret_cast<QORRti::DtCsMsg const*>(bytes.data()), bytes.size());
  message.print();
  return 0;
}
