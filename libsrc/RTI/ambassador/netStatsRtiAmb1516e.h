#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzString.h>

#include "ambImp1516e.h"
#include "fedMgr.h"
#include "netStatsApiTypes.h"
#include "netStatsMonitor.h"
#include "netStatsTimer.h"

class DtNetStatsFedAmbWrapper;

// The implementor of every 1516-2010 federate: each service is the implementor's own, timed and, while
// statistics are active (a monitor attached and RTI_enableLRCNetworkStatisticsMonitoring on at connect),
// recorded under its code; a service that throws records nothing. Declaration, registration, sending and join
// services also tell the monitor. Connect makes the callback wrapper and the monitor; clearing the connection
// removes and deletes them.
class DtNetStatsRtiAmbImpl : public DtRtiAmbassadorImplementor, public DtNetStatsImplementor {
 public:
  explicit DtNetStatsRtiAmbImpl(rti1516e::RTIambassador* ambassador);
  ~DtNetStatsRtiAmbImpl() override;
  static DtRtiAmbassadorImplementor* create(rti1516e::RTIambassador* ambassador);
  DtManagerHost* monitoredFedMgr() const override { return nakedFedMgr(); }
  DtManagerHost* monitoredValidatedFedMgr() const override { return validatedFedMgr(); }
  DtConnectionMgr* monitoredConnectMgr() const override { return validatedConnectMgr(); }

  void connect(rti1516e::FederateAmbassador& federateAmbassador, rti1516e::CallbackModel callbackModel,
               std::wstring const& localSettingsDesignator) override;
  void disconnect() override;
  bool evokeCallback(double minimumSeconds, bool lockHeld) override;
  bool evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds, bool lockHeld) override;
  void enableCallbacks() override;
  void disableCallbacks() override;
  std::unique_ptr<rti1516e::LogicalTimeFactory> getTimeFactory() const override;

// Services whose implementor signature differs from the standard's are written by hand: the probe finds them.
#define DT_NS_PROBE_retract ~, 1
#define DT_NS_CAT(a, b) DT_NS_CAT_(a, b)
#define DT_NS_CAT_(a, b) a##b
#define DT_NS_SECOND(...) DT_NS_SECOND_(__VA_ARGS__, 0, )
#define DT_NS_SECOND_(a, b, ...) b
#define DT_NS_UNLESS_HANDWRITTEN(name) DT_NS_CAT(DT_NS_WHEN_, DT_NS_SECOND(DT_NS_CAT(DT_NS_PROBE_, name)))
#define DT_NS_WHEN_0(...) __VA_ARGS__
#define DT_NS_WHEN_1(...)
#define DT_NS_UNPAREN(...) __VA_ARGS__
#define DT_NS_DECLARE_SERVICE(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(                                                                             \
      DT_NS_UNLESS_HANDWRITTEN(name)(DT_NS_UNPAREN result name params constness override;))
  DT_RTIAMB_SERVICES_1516E(DT_NS_DECLARE_SERVICE)
#undef DT_NS_DECLARE_SERVICE
  void retract(rti1516e::MessageRetractionHandle const& handle) override;

  virtual void setTrafficMonitor(DtNetStatsMonitor* monitor) { myMonitor = monitor; }
  virtual bool netStatsEnabled() const { return myMonitor && myEnabled; }
  virtual void setNetStatsEnabled(bool on) { myEnabled = on; }
  // Each service call times itself: the stopwatch startTimer gives is the caller's, read by the same call's
  // endTimerAndRecord. A service called from a callback inside an evoke, or from another thread at once, leaves
  // the other call's start alone. Unstarted, and never recorded, while statistics are inactive.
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
  // Takes the wrapper out of the chain and deletes it and the monitor.
  void unhook();

  DtNetStatsFedAmbWrapper* myWrapper = nullptr;
  QORRti::DtString myWrapperName;
  DtNetStatsMonitor* myMonitor = nullptr;
  double myCreationTime;
  bool myEnabled = false;
};
