// What an assistant makes of another assistant's Info message: the announced dorazads and forwarders read for the
// interface it arrived on, turned into connection records (host names kept as text, never looked up), checked
// for conflicts against a store with active connections and written back into entries. Input layout: byte 0 picks
// the arrival interface (modulo 3: an IPv4 address, an IPv6 address, every family), byte 1 is the trailer size
// written into the header (0: none), and the rest is the message after its 16-byte header, which the target writes
// (kind 253, version 21, total size).

#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/assistant/stewardPeer.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzzFinding.h"
#include "quietStreams.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "stewardPeerInfo";

DtRtiConnectionAndConfiguration const& knownConnections() {
  static DtRtiConnectionAndConfiguration store = [] {
    DtRtiConnectionAndConfiguration s;
    DtRtiAssociatedConnectionData active;
    active.setName("known");
    active.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionActive);
    s.addConnection({DtRtiConnectionInfo("relay", QORRti::DtInetAddr(), QORRti::DtInetAddr("10.0.0.5", nullptr), 4001,
                                         QORRti::DtInetAddr("229.7.7.7", nullptr), 4000, QORRti::DtInetAddr(), 5000),
                     active});
    DtRtiAssociatedConnectionData light;
    light.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionVerified);
    s.addConnection({DtRtiConnectionInfo(QORRti::DtInetAddr(), QORRti::DtInetAddr("229.7.7.8", nullptr), 4100,
                                         QORRti::DtInetAddr()),
                     light});
    return s;
  }();
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  static DtAssistantDfltMsgFactory factory;
  if (size < 2 || size > 1 << 18) return 0;
  std::size_t total = size - 2 + DtAssistantHeaderSize;
  std::vector<std::uint64_t> buffer(total / 8 + 1);
  auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
  std::memcpy(bytes + DtAssistantHeaderSize, data + 2, size - 2);
  auto* header = reinterpret_cast<DtNetAssistantMsgHeader*>(bytes);  // the buffer starts zeroed
  header->size = static_cast<unsigned int>(total);
  header->kind = static_cast<unsigned char>(DtAssistantInfoMsgKind);
  header->version = DtAssistantProtocolVersion;
  header->trailerSize = data[1];

  int status = -1;
  std::unique_ptr<DtAssistantMsg> msg(
      DtAssistantReadFrame(reinterpret_cast<char*>(bytes), static_cast<long>(total), factory, status));
  auto const* info = dynamic_cast<DtAssistantInfoMsg const*>(msg.get());
  if (!info) return 0;
  static QORRti::DtInetAddr const interfaces[] = {QORRti::DtInetAddr("10.0.0.1", nullptr),
                                                  QORRti::DtInetAddr("fe80::1", nullptr)};
  int pick = data[0] % 3;
  DtRtiConnectionAndConfiguration heard;
  info->getDorazadsAndForwarders(heard, interfaces[pick == 1 ? 1 : 0], pick == 2);
  if (static_cast<unsigned long>(heard.size()) > info->dorazadForwarderCount())
    finding(theTarget, "more connections than announced entries");
  for (auto const& connection : heard.connections()) {
    QORRti::DtString reason;
    if (knownConnections().willConflict(connection.first, reason) && reason.isEmpty())
      finding(theTarget, "a conflict without a reason");
    (void)connection.first.defaultName();
    DtRtiConfigurationPair configuration;
    if (!heard.findConfigMapping(connection.first, configuration))
      finding(theTarget, "an announced connection without its configuration");
  }
  DtAssistantInfoMsg back;
  try {
    back.setDorazadsAndForwarders(heard);
  } catch (QORRti::DtException const&) {
    return 0;  // a ";" in the unterminated rest of a list cannot be sent again
  }
  if (back.dorazadForwarderCount() != static_cast<unsigned long>(heard.size()))
    finding(theTarget, "entries lost on the way back");
  return 0;
}
