// Messages crossing a forwarder's LAN hub, through the filters filed under their kinds: from a connection of the
// LAN or made by the forwarder itself. Every filter must check the lengths and counts it reads against the
// bytes there; none may crash or read past the message.
//   byte 0: bit 0 smart forwarding, bit 1 reconnects enabled, bit 2 the handshake decided by a forwarder node,
//           bit 3 no routing of internal messages by destination
//   then records: byte control (bit 0 from the LAN connection, else from the forwarder), byte length n, then
//                 the message from its byte 4 on (zeros up to the 24-byte header when short); the size field is
//                 set to the size

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "filteredTcpForwarder.h"
#include "fuzzInput.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"
#include "rtiMsg.h"
#include "rtiMsgRecord.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  unsigned mode = in.byte();
  DtRIDParameters params;
  params.setTcpForwarderAddr("127.0.0.1");
  // The socket layer takes no port 0: a loopback port nobody else has, where no client ever connects.
  params.setTcpPort(RawRtiClient::freeLoopbackPort());
  params.setSmartForwardingLevel(mode & 1);
  params.setReconnectEnabled((mode & 2) != 0);
  params.setInternalMsgSmartForwardingWhenUsingDorazad((mode & 8) != 0 ? 0 : 1);
  DtRtiMsgForwarder hub(2, &params);
  hub.setDistributedHandshake((mode & 4) != 0);
  try {
    hub.init();
  } catch (QORRti::DtException const&) {
    return 0;
  }
  DtTcpMsgSocket client(std::make_shared<DtRtiMsgHeaderReader>(), 65536, -1);
  for (int records = 0; records < 64 && !in.empty(); ++records) {
    unsigned control = in.byte();
    std::vector<char> msg = qorfuzz::rtiMsgRecord(in);
    hub.tcpForwarder()->filterAndSend((control & 1) ? &client : nullptr, msg.data(), msg.size());
    hub.closeAllConnectionsIfRequested();
  }
  return 0;
}
