// The hubrelay's message handling as the program builds it (DtForwarderStack: the LAN hub with its filters, the
// node and every processor), driven by several LAN clients at once: each client is a connection without a network
// that the hub adopts as if it had accepted it, so that every message takes the program's own path from the
// socket through the filters and processors. The forwarder-to-forwarder side is a port that only records. Nothing
// may crash, hang, leak or read past a message, whatever the clients send and in whatever order they come and go.
// Each client's connection lies over a real loopback pair of this process, so that the hub grants the dorazad's role
// to a client that asks for it as it would to a dorazad of this host's user.
//   byte 0: bits 0-1 clients - 1 (1 to 4), bit 2 smart forwarding, bit 3 reconnects enabled, bit 4 no fedex
//           routing, bit 5 no routing of internal messages by destination
//   then records: byte control (bits 0-1 the client, modulo the count; bit 2 the client hangs up after this
//                 message; a client that hung up connects anew with its next message), two bytes length n (big
//                 endian, at most 8192), then the message from its byte 4 on (marker, kind, ...; zeros up to the
//                 24-byte header when short); the size field is set to the size

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "../tests/forwarder/fakePorts.h"
#include "fakeClientSocket.h"
#include "filteredTcpForwarder.h"
#include "forwarderStack.h"
#include "fuzzFinding.h"
#include "fuzzInput.h"
#include "inOutForwarderPort.h"
#include "metadataDestList.h"
#include "peerSocketOwner.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"

namespace {

constexpr unsigned theMaxClients = 4;
constexpr int theMaxRecords = 96;
constexpr std::size_t theMaxMessage = 8192;

std::vector<char> messageRecord(qorfuzz::FuzzInput& in) {
  std::size_t n = (static_cast<std::size_t>(in.byte()) << 8) | in.byte();
  std::vector<std::uint8_t> rest = in.bytes(std::min(n, theMaxMessage));
  std::vector<char> msg(std::max<std::size_t>(24, 4 + rest.size()), 0);
  std::copy(rest.begin(), rest.end(), msg.begin() + 4);
  std::uint32_t total = static_cast<std::uint32_t>(msg.size());
  for (int i = 0; i < 4; ++i) msg[i] = static_cast<char>(total >> (24 - 8 * i));
  return msg;
}

struct Quiet {
  Quiet() {
    for (QORRti::DtOutputStream* s : {&QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug})
      s->detachPrinter(&QORRti::DtStandardOutConsole);
  }
};

// Without a loopback pair whose other end the kernel shows as this user's, every dorazad handshake is refused and
// all that follows a dorazad goes unreached: that ends the run at once rather than leaving it to fuzz a fraction.
struct ClientsReachTheDorazadRole {
  ClientsReachTheDorazadRole() {
    qorfuzz::FakeClientSocket probe(
        QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), 40000, QORRti::DtInetProtocolTCP), nullptr);
    DtPeerSocket peer = DtFindPeerSocketOf(probe.descriptor());
    if (probe.descriptor() < 0 || !peer.found || peer.uid != static_cast<long>(::getuid()))
      qorfuzz::finding("hubrelayMessages", "a client's loopback pair is not found as this user's connection");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static Quiet quiet;
  static ClientsReachTheDorazadRole premise;
  qorfuzz::FuzzInput in(data, size);
  unsigned mode = in.byte();
  unsigned count = 1 + (mode & 3);
  unsigned savedDestinations = DtRtiMtdDestinationList::getMaxDestinations();
  // Loading the defaults is the dearest part of a run: they are loaded once and copied.
  static DtRIDParameters const& defaults = *new DtRIDParameters();
  DtRIDParameters params(defaults);
  params.setUseDorAzad(true);
  params.setTcpForwarderAddr("127.0.0.1");
  params.setUseRoutesFile(false);
  params.setMcastDiscoveryEnabled(false);
  // Best-effort traffic goes to the discard port of this host, never to a multicast group.
  params.setDestAddrString("127.0.0.1");
  params.setUdpPort(9);
  params.setDistributedForwarderPort(26002);
  params.setSmartForwardingLevel((mode & 4) != 0 ? 1 : 0);
  params.setReconnectEnabled((mode & 8) != 0 ? 1 : 0);
  params.setEnableFedexMsgRouting((mode & 16) != 0 ? 0 : 1);
  params.setInternalMsgSmartForwardingWhenUsingDorazad((mode & 32) != 0 ? 0 : 1);

  DtInOutForwarderPort::setCreatorFunction(
      [](DtRIDParameters const* p, std::shared_ptr<DtRouteMap> const& m, QORRti::DtInetAddr const& a, int port,
         QORRti::DtInetEndpoint const&) -> DtForwarderPort* { return new FakePort(p, m, a, port, false); });
  // The hub listens as the program does, on a loopback port nobody else has (the socket layer takes no port 0);
  // no client ever connects there.
  std::unique_ptr<DtForwarderStack> stack;
  for (int attempt = 0; attempt < 3 && !stack; ++attempt) {
    params.setTcpPort(RawRtiClient::freeLoopbackPort());
    try {
      stack = std::make_unique<DtForwarderStack>(&params, false);
    } catch (QORRti::DtException const&) {
    }
  }
  if (!stack) {
    DtInOutForwarderPort::setCreatorFunction(nullptr);
    return 0;
  }
  DtInOutForwarderPort::setCreatorFunction(nullptr);
  DtRtiMsgForwarder* hub = stack->lanForwarder();
  qorfuzz::FakeClientSocket* clients[theMaxClients] = {};
  unsigned short nextPort = 40000;
  auto connect = [&](unsigned i) {
    QORRti::DtInetEndpoint peer(QORRti::DtInetAddr("127.0.0.1"), nextPort++, QORRti::DtInetProtocolTCP);
    auto* socket = new qorfuzz::FakeClientSocket(peer, &clients[i]);
    if (!hub->socketMgr()->adoptConnection(socket)) delete socket;
  };
  for (unsigned i = 0; i < count; ++i) connect(i);
  stack->tick(0.0);

  bool stopped = false;
  for (int records = 0; records < theMaxRecords && !in.empty() && !stopped; ++records) {
    unsigned control = in.byte();
    unsigned i = (control & 3) % count;
    std::vector<char> msg = messageRecord(in);
    if (clients[i] == nullptr) connect(i);
    if (qorfuzz::FakeClientSocket* client = clients[i]) {
      client->arrive(msg.data(), msg.size());
      if (control & 4) client->hangUp();
    }
    // As the program's loop: a tick that answers -1 (the dorazad stopped the forwarder) ends it.
    stopped = stack->tick(0.0) == -1;
    for (qorfuzz::FakeClientSocket* c : clients)
      if (c != nullptr) c->forgetSent();
  }
  for (int pass = 0; pass < 2 && !stopped; ++pass) stopped = stack->tick(0.0) == -1;
  stack.reset();
  DtRtiMtdDestinationList::setMaxDestinations(savedDestinations);
  return 0;
}
