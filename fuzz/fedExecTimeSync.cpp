// A federation execution's time-management and synchronization-point handlers on requests of any bytes
// from its joined federates: time, lookahead and flags that need not be times, federate lists and labels,
// in any order. Nothing may crash, hang or leak, and every record must go with the execution.
//   byte 0: the number of federates (1 to 4); byte 1, bit 0: integer time instead of float time;
//   then per request: the sending federate (a byte, modulo the count), the kind (a byte choosing among the
//   handled kinds and Resign) and the body (a length byte, then that many bytes) behind a proper header.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "../libsrc/exec/fedExec.h"
#include "connectMgr.h"
#include "fuzzInput.h"
#include "msgFactory.h"
#include "rtiMsgs.h"

namespace {

// What the execution sends goes nowhere.
class SilentConnMgr : public DtConnectionMgr {
 public:
  explicit SilentConnMgr(DtRIDParameters* params) : DtConnectionMgr(params, false, nullptr) {}
  int init(DtRIDParameters* params) override {
    myParams = params;
    return 0;
  }
  int send(DtRtiMsg const& message, QORRti::DtTransportType, QORRti::DtInetAddr const&) override {
    return static_cast<int>(message.length());
  }
  bool tick() override { return false; }
  bool wait(double, bool) override { return false; }
  bool flush() override { return true; }
};

struct Quiet {
  Quiet() {
    for (QORRti::DtOutputStream* s : {&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug})
      s->detachPrinter(&QORRti::DtStandardOutConsole);
  }
};

DtRtiMsgKind const theKinds[] = {DtSyncPointMsgKind,         DtSyncPointQueryMsgKind,     DtEnableRegulationMsgKind,
                                 DtEnableConstrainedMsgKind, DtTimeAdvanceRequestMsgKind, DtNextEventRequestMsgKind,
                                 DtDisableMsgKind,           DtConstrainedSyncMsgKind,    DtResignMsgKind};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static Quiet quiet;
  // Kept for the process's life: the parameters must outlive the configuration language's own clean-up.
  static DtRIDParameters& params = *new DtRIDParameters();
  static SilentConnMgr& mgr = *new SilentConnMgr(&params);
  qorfuzz::FuzzInput in(data, size);
  unsigned count = 1 + in.choose(4);
  bool integer = in.flag();
  std::unique_ptr<DtFedExec> exec(DtFedExec::create(&mgr, {}, "F", integer ? "HLAinteger64Time" : "HLAfloat64Time",
                                                    QORRti::DtFomType(), "", {}, 1, &params, 0));
  exec->setFullyCreated(true);
  std::vector<unsigned long> handles;
  for (unsigned i = 0; i < count; ++i) {
    unsigned long connection = 0x30001 + i;
    DtJoinMsg join;
    join.set(connection, 1, "T", "F", "", "host", {}, 4, 0, {});
    mgr.processMsg(join);
    DtJoinConfirmMsg confirm;
    confirm.set(connection, 0);
    confirm.setFedEx(1);
    mgr.processMsg(confirm);
    handles.push_back(i + 1);
  }
  for (int n = 0; n < 64 && !in.empty(); ++n) {
    unsigned long federate = handles[in.choose(count)];
    DtRtiMsgKind kind = theKinds[in.choose(sizeof theKinds / sizeof theKinds[0])];
    std::vector<std::uint8_t> body = in.shortBytes();
    std::unique_ptr<DtRtiMsg> proto(mgr.create(kind));
    if (!proto) continue;
    proto->setFedEx(1);
    proto->setFederateHandle(federate);
    std::vector<std::uint8_t> raw(proto->bytes(), proto->bytes() + DtRtiMsgHeaderSize);
    raw.insert(raw.end(), body.begin(), body.end());
    std::uint32_t total = static_cast<std::uint32_t>(raw.size());
    for (int i = 0; i < 4; ++i) raw[i] = static_cast<std::uint8_t>(total >> (24 - 8 * i));
    raw[6] = 0;  // no metadata, bundling or compression
    std::unique_ptr<DtRtiMsg> msg = DtDfltMsgFactory().decode(raw.data(), raw.size(), nullptr);
    if (msg) mgr.processMsg(*msg);
  }
  return 0;
}
