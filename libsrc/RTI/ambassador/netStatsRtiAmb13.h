#pragma once

#include <QOR/qzutil/qzString.h>

#include "ambImp13.h"
#include "fedMgr.h"
#include "netStatsApiTypes.h"
#include "netStatsMonitor.h"
#include "netStatsTimer.h"

namespace QORHla13 {
class DtNetStatsFedAmbWrapper;
}

// The HLA 1.3 implementor that counts: every service is timed and recorded under its code, and joins and
// resigns, publication and subscription changes, registrations and sent interactions are told to the monitor.
// Built connected, it puts the statistics link "LRCNetStats" into the HLA 1.3 callback chain and makes the
// monitor; built unconnected it records nothing, ever. A service that throws records nothing.
class DtNetStatsRtiAmbImpl : public DtRtiAmbassadorImplementor, public DtNetStatsImplementor {
 public:
  explicit DtNetStatsRtiAmbImpl(RTI::RTIambassador* ambassador);
  ~DtNetStatsRtiAmbImpl() override;

  static DtRtiAmbassadorImplementor* create(RTI::RTIambassador* ambassador);
  DtManagerHost* monitoredFedMgr() const override { return nakedFedMgr(); }
  DtManagerHost* monitoredValidatedFedMgr() const override { return validatedFedMgr(); }
  DtConnectionMgr* monitoredConnectMgr() const override { return validatedConnectMgr(); }

#define DT_NS13_DECLARE(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_NS13_UNPAREN result name params constness override;)
#define DT_NS13_UNPAREN(...) __VA_ARGS__
  DT_RTIAMB_SERVICES_13(DT_NS13_DECLARE)
#undef DT_NS13_DECLARE

  RTI::Boolean tick() override;
  RTI::Boolean tick(RTI::TickTime minimum, RTI::TickTime maximum, RTI::Boolean lockHeld) override;

  virtual void setTrafficMonitor(DtNetStatsMonitor* monitor) { myMonitor = monitor; }
  // Each service call times itself: the stopwatch startTimer gives is the caller's, read by the same call's
  // endTimerAndRecord. A service called from a callback inside a tick, or from another thread at once, leaves
  // the other call's start alone. Unstarted, and never recorded, while statistics are inactive.
  virtual DtNetStatsTimer startTimer() const;
  virtual void endTimerAndRecord(DtRtiAmbAPIType code, DtNetStatsTimer const& timer) const;
  virtual bool netStatsEnabled() const { return myMonitor && myEnabled; }
  virtual void setNetStatsEnabled(bool on) { myEnabled = on; }

  DtNetStatsMonitor* trafficMonitor() const { return myMonitor; }
  QORHla13::DtNetStatsFedAmbWrapper* statsWrapper() const { return myWrapper; }

  // What the monitor hears after a service that returned, by its code (the services without extra step
  // use the general form, which does nothing).
  template <DtRtiAmbAPIType Code>
  struct After;

 private:
  // Takes the link out of the chain and deletes it and the monitor, under the service-call lock.
  void unhook();

  QORHla13::DtNetStatsFedAmbWrapper* myWrapper = nullptr;
  QORRti::DtString myWrapperName;
  DtNetStatsMonitor* myMonitor = nullptr;
  double myCreationTime = 0.0;
  bool myEnabled = true;
};
