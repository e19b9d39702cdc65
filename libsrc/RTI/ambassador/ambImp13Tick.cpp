// HLA 1.3 tick: the federate lends its thread to the engine, which runs passes (process received messages,
// send pending work, heartbeat) between one pre-tick and one post-tick and delivers the callbacks on the way.
#include <QOR/rtisupport/RIDparams.h>

#include "ambImp13.h"
#include "connectMgr.h"
#include "fedMgr.h"
#include "valueSets13.h"

namespace {

// Marks the connection manager as processing a tick and clears the mark however the tick ends; post-tick runs
// only after a tick that ended normally.
class ProcessingTick {
 public:
  explicit ProcessingTick(DtConnectionMgr& manager) : myManager(manager) { myManager.setProcessingTick(true); }
  ~ProcessingTick() { myManager.setProcessingTick(false); }
  ProcessingTick(ProcessingTick const&) = delete;
  ProcessingTick& operator=(ProcessingTick const&) = delete;

 private:
  DtConnectionMgr& myManager;
};

}  // namespace

// Drains: passes until one finds no work (one pass only with RTI_singleCallbackPerTick); it never waits.
RTI::Boolean DtRtiAmbassadorImplementor::tick() {
  DtConcurrentAccessCheck guard(&myInService);
  if (!isConnected()) return RTI::RTI_FALSE;
  bool result = false;
  {
    ProcessingTick processing(*myConnectMgr);
    myFedMgr->pretick();
    if (myParams->singleCallbackPerTick() != 0) {
      result = tickOnce();
    } else {
      // Bounded by the work that arrives: every pass that did work consumed some of it.
      // A callback that deleted the ambassador ends the tick.
      while ((result = tickOnce()) && !released()) {
      }
      if (myParams->processingModel() != 0 && myParams->tickFavorsNetwork() == 1) myConnectMgr->yield();
    }
    myFedMgr->posttick();
  }
  return result ? RTI::RTI_TRUE : RTI::RTI_FALSE;
}

// Passes until the maximum has passed, or the minimum has passed without work, or (with
// RTI_singleCallbackPerTick) a pass did work; between idle passes it waits on the connection manager, letting
// go of the service-call lock meanwhile when the caller holds it.
RTI::Boolean DtRtiAmbassadorImplementor::tick(RTI::TickTime minimum, RTI::TickTime maximum, RTI::Boolean lockHeld) {
  DtConcurrentAccessCheck guard(&myInService);
  if (!isConnected()) return RTI::RTI_FALSE;
  bool result = false;
  {
    ProcessingTick processing(*myConnectMgr);
    double const start = absRealTime();
    double const lateDeadline = start + maximum;
    double const earlyDeadline = maximum > minimum ? start + minimum : lateDeadline;
    bool const singlePerTick = myParams->singleCallbackPerTick() != 0;
    myFedMgr->pretick();
    for (;;) {
      result = tickOnce();
      if ((result && singlePerTick) || released()) break;
      double now = absRealTime();
      if (now >= lateDeadline) break;
      if (result) continue;
      if (now >= earlyDeadline) break;
      if (myBusyWait) continue;
      myConnectMgr->wait(earlyDeadline - now, lockHeld == RTI::RTI_TRUE);
      now = absRealTime();
      if (now >= earlyDeadline || released()) break;
    }
    myFedMgr->posttick();
  }
  return result ? RTI::RTI_TRUE : RTI::RTI_FALSE;
}
