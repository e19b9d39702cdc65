// The dorazad's message handling: the executive the program builds (DtDorAzad with its handlers, and every
// federation execution it creates), fed with messages as its connection to the hubrelay reads them, from several
// federates in any order: creates, joins, declarations, updates, time requests, saves, resigns, disconnects. Its
// connection manager has no network: what it sends is dropped, and the forwarder's hand-shake is answered. Nothing
// may crash, hang or leak, and no message may end the executive.
//   byte 0: bits 0-2 federates - 1 (1 to 8), bit 3 internal messages reliable (the executive hand-shakes with
//           the forwarder first), bit 4 federate heartbeats on
//   then records: byte control (bits 0-2 the federate, modulo the count; bit 3 the header names the federate:
//                 its handle i + 1, the order in which the executive hands them out, and federation 1), two bytes
//                 length n (big endian, at most 8192), then the message from its byte 4 on (marker, kind, ...;
//                 zeros up to the 24-byte header when short); the size field is set to the size. A message the
//                 connection's decoder refuses goes no further, as on the network.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "../libsrc/exec/exec.h"
#include "connectMgr.h"
#include "fuzzInput.h"
#include "msgFactory.h"
#include "rtiMsgs.h"
#include "scriptedConnectionMgr.h"

namespace {

constexpr unsigned theMaxFederates = 8;
constexpr int theMaxRecords = 96;
constexpr std::size_t theMaxMessage = 8192;

// The executive's connection without a network: the forwarder side of the hand-shake answers, messages the
// test hands in are delivered as a read from the network is (through handleMsg, so that saves hold them back),
// and what the executive sends is dropped.
class SilentExecConnectionMgr : public QorTest::ScriptedConnectionMgr {
 public:
  explicit SilentExecConnectionMgr(DtRIDParameters* params) : ScriptedConnectionMgr(params, false, 0x10002) {}
  static DtConnectionMgr* make(DtRIDParameters* params, bool, std::shared_ptr<DtStewardLrcClient>) {
    return new SilentExecConnectionMgr(params);
  }
  int send(DtRtiMsg const& message, QORRti::DtTransportType, QORRti::DtInetAddr const&) override {
    if (message.msgKind() == DtDorAzadHandshakeMsgKind) {
      auto const& request = static_cast<DtDorAzadHandshakeMsg const&>(message);
      if (request.handshakeStatus() == 0) {
        auto* reply = static_cast<DtDorAzadHandshakeMsg*>(create(DtDorAzadHandshakeMsgKind));
        reply->set(0x10001, request.srcConnectionHandle(), 1, "hubrelay", 0);
        inbox.emplace_back(reply);
      }
    }
    return static_cast<int>(message.length());
  }
  bool tick() override {
    bool any = processPendingMsg();
    while (!inbox.empty()) {
      std::unique_ptr<DtRtiMsg> m = std::move(inbox.front());
      inbox.erase(inbox.begin());
      m->setTransportType(QORRti::DtReliable);
      handleMsg(*m);
      any = true;
    }
    return any;
  }
};

struct Quiet {
  Quiet() {
    for (QORRti::DtOutputStream* s : {&QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug})
      s->detachPrinter(&QORRti::DtStandardOutConsole);
  }
};

std::vector<std::uint8_t> messageRecord(qorfuzz::FuzzInput& in) {
  std::size_t n = (static_cast<std::size_t>(in.byte()) << 8) | in.byte();
  std::vector<std::uint8_t> rest = in.bytes(std::min(n, theMaxMessage));
  std::vector<std::uint8_t> msg(std::max<std::size_t>(24, 4 + rest.size()), 0);
  std::copy(rest.begin(), rest.end(), msg.begin() + 4);
  std::uint32_t total = static_cast<std::uint32_t>(msg.size());
  for (int i = 0; i < 4; ++i) msg[i] = static_cast<std::uint8_t>(total >> (24 - 8 * i));
  return msg;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static Quiet quiet;
  qorfuzz::FuzzInput in(data, size);
  unsigned mode = in.byte();
  unsigned count = 1 + (mode & 7);
  // Loading the defaults is the dearest part of a run: they are loaded once and copied.
  static DtRIDParameters const& defaults = *new DtRIDParameters();
  DtRIDParameters params(defaults);
  params.setUseDorAzad(true);
  params.setMcastDiscoveryEnabled(false);
  params.setInternalMsgReliableWhenUsingDorazad((mode & 8) != 0 ? 1 : 0);
  params.setEnableFederateHeartbeat((mode & 16) != 0 ? 1 : 0);
  params.setResponseInterval(1.0f);
  params.setNotifyLevel(QORRti::DtNotifyLevel);
  DtConnectionMgr::setCreatorFunction(&SilentExecConnectionMgr::make);
  std::unique_ptr<DtDorAzad> exec;
  try {
    exec.reset(DtDorAzad::create(&params, nullptr, false, DtRtiConnectionInfoDataPair()));
  } catch (QORRti::DtException const&) {
  } catch (rti1516e::Exception const&) {
  }
  DtConnectionMgr::setCreatorFunction(nullptr);
  if (!exec) return 0;
  auto* mgr = static_cast<SilentExecConnectionMgr*>(exec->connectMgr());
  DtDfltMsgFactory factory;
  for (int records = 0; records < theMaxRecords && !in.empty(); ++records) {
    unsigned control = in.byte();
    unsigned federate = (control & 7) % count;
    std::vector<std::uint8_t> raw = messageRecord(in);
    if (control & 8) {
      DtNetMsgHeader* header = DtRtiMsg::netHeader(raw.data());
      header->myFederate = static_cast<unsigned short>(federate + 1);
      std::fill(header->myFedEx, header->myFedEx + 5, 0);
      header->myFedEx[4] = 1;
    }
    std::unique_ptr<DtRtiMsg> msg = factory.decode(raw.data(), raw.size(), nullptr);
    if (msg) mgr->inbox.push_back(std::move(msg));
    exec->tick(false);
    mgr->sent.clear();
    mgr->transports.clear();
  }
  exec->tick(false);
  exec.reset();
  return 0;
}
