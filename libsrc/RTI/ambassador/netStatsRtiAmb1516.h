#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzString.h>

#include <string>
#include <vector>

#include "ambImp1516.h"
#include "fedMgr.h"
#include "netStatsApiTypes.h"
#include "netStatsMonitor.h"
#include "netStatsTimer.h"

class DtNetStatsFedAmbWrapper;

// The implementor of a 1516-2000 federate with statistics: each service is the implementor's own, timed and,
// while statistics are active (a monitor attached and RTI_enableLRCNetworkStatisticsMonitoring on), recorded
// under its code; a service that throws records nothing. Declaration, registration, sending and join services
// also tell the monitor. The callback wrapper and the monitor are made when the construction connected.
class DtNetStatsRtiAmbImpl : public DtRtiAmbassadorImplementor, public DtNetStatsImplementor {
 public:
  DtNetStatsRtiAmbImpl(rti1516::RTIambassador* ambassador, std::vector<std::wstring> const& arguments);
  ~DtNetStatsRtiAmbImpl() override;
  static DtRtiAmbassadorImplementor* create(rti1516::RTIambassador* ambassador,
                                            std::vector<std::wstring> const& arguments);
  DtManagerHost* monitoredFedMgr() const override { return nakedFedMgr(); }
  DtManagerHost* monitoredValidatedFedMgr() const override { return validatedFedMgr(); }
  DtConnectionMgr* monitoredConnectMgr() const override { return validatedConnectMgr(); }

#define DT_NS_UNPAREN(...) __VA_ARGS__
#define DT_NS_DECLARE_SERVICE(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_NS_UNPAREN result name params constness override;)
  DT_RTIAMB_SERVICES_1516(DT_NS_DECLARE_SERVICE)
#undef DT_NS_DECLARE_SERVICE
  bool evokeCallback(double minimumSeconds, bool lockHeld) override;
  bool evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld) override;

  virtual void setTrafficMonitor(DtNetStatsMonitor* monitor) { myMonitor = monitor; }
  virtual bool netStatsEnabled() const { return myMonitor && myEnabled; }
  virtual void setNetStatsEnabled(bool on) { myEnabled = on; }
  // Each service call times itself: the stopwatch startTimer gives is the caller's, read by the same call's
  // endTimerAndRecord. One timer of the implementor would be restarted by a service called from a callback
  // inside an evoke, so the evoke would record only the time since that call (a wrong figure), and two threads
  // calling at once would race on it. Unstarted, and never recorded, while statistics are inactive.
  virtual DtNetStatsTimer startTimer() const;
  virtual void endTimerAndRecord(DtRtiAmbAPIType code, DtNetStatsTimer const& timer) const;

  DtNetStatsMonitor* trafficMonitor() const { return myMonitor; }
  DtNetStatsFedAmbWrapper* statsWrapper() const { return myWrapper; }

 protected:
  void clearManagers() override;

 private:
  struct Notify;
  // Makes the callback link and the monitor of the connection and hooks them in (netStatsRtiAmbNotify.h).
  void attachMonitor();
  // Takes the wrapper out of the chain and deletes it, then the monitor.
  void unhook();

  DtNetStatsFedAmbWrapper* myWrapper = nullptr;
  QORRti::DtString myWrapperName;
  DtNetStatsMonitor* myMonitor = nullptr;
  double myCreationTime;
  bool myEnabled = true;
};
