// The time manager's handling of received packets of any bytes: the executive's answers and bounds, hold and
// release, retractions, and time-stamped messages of another federate offered to the time-ordered queue,
// followed by the grant check of a tick. A bound that is no time must be refused, never used, and GALT must
// never fall while it holds a bound.
//   byte 0: the state before the packet: bit 0 regulating (lookahead 1), bit 1 constrained, bits 2-3 the open
//           request (none, time advance, next message, flush), bit 4 asynchronous delivery;
//   the rest: one RTI packet, decoded by the message factory.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/RTI/federation/fakeFederateMgr.h"
#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "msgFactory.h"
#include "rtiMsgQueue.h"
#include "rtiMsgs.h"
#include "timeMgr.h"

namespace {

class QuietConnMgr : public DtConnectionMgr {
 public:
  explicit QuietConnMgr(DtRIDParameters* params) : DtConnectionMgr(params, true, nullptr) {}
  int send(DtRtiMsg const&, QORRti::DtTransportType, QORRti::DtInetAddr const&) override { return 1; }
};

struct World {
  World()
      : factory(std::unique_ptr<rti1516e::LogicalTimeFactory>(new rti1516e::HLAfloat64TimeFactory), "HLAfloat64Time"),
        connection(&params) {
    connection.addLogicalTimeFactory(0, &factory);
    connection.setFederateHandle(1);
    federateMgr.manager = &connection;
  }
  DtRIDParameters params;
  DtLogicalTimeFactory factory;
  QuietConnMgr connection;
  FakeFederateMgr federateMgr;
};

void answer(World& w, DtRtiMsgKind kind) {
  std::unique_ptr<DtRtiMsg> m(w.connection.create(kind));
  if (kind == DtRegulationEnabledMsgKind) {
    auto& r = static_cast<DtRegulationEnabledMsg&>(*m);
    r.setRequestingFederate(1);
    r.setTime(rti1516e::HLAfloat64Time(0));
  } else {
    auto& c = static_cast<DtConstrainedEnabledMsg&>(*m);
    c.setRequestingFederate(1);
    c.setTime(rti1516e::HLAfloat64Time(0));
    c.setLbts(rti1516e::HLAfloat64Time(1));
  }
  w.connection.processMsg(*m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  if (size < 1) return 0;
  // Never destroyed: the settings' interpreter is torn down with the thread, before static objects.
  static World& world = *new World;
  static DtDfltMsgFactory messages;
  std::vector<char> packet(data + 1, data + size);
  std::unique_ptr<DtRtiMsg> msg = messages.decode(packet.data(), packet.size(), nullptr);
  if (!msg) return 0;
  unsigned const state = data[0];
  DtTimeMgr tm(&world.federateMgr);
  try {
    if (state & 1) {
      tm.enableTimeRegulation(rti1516e::HLAfloat64Interval(1));
      answer(world, DtRegulationEnabledMsgKind);
    }
    if (state & 2) {
      tm.enableTimeConstrained();
      answer(world, DtConstrainedEnabledMsgKind);
    }
    if (state & 16) tm.enableAsynchronousDelivery();
    rti1516e::HLAfloat64Time const target(5);
    switch ((state >> 2) & 3) {
      case 1:
        tm.timeAdvanceRequest(target);
        break;
      case 2:
        tm.nextEventRequest(target);
        break;
      case 3:
        tm.flushQueueRequest(target);
        break;
      default:
        break;
    }
    rti1516e::HLAfloat64Time before;
    before = tm.galt();
    msg->setTransportType(QORRti::DtReliable);
    world.connection.handleMsg(*msg);
    tm.postTick();
    if (!before.isFinal() && !tm.galt().isFinal() && tm.galt() < before) std::abort();
    if (!(world.factory.initial() <= tm.galt())) std::abort();
  } catch (rti1516e::Exception const&) {
    // A federate's service may be refused in some states; that is no finding.
  }
  return 0;
}
