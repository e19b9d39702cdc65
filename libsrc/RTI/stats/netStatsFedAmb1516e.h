#pragma once

#include <QOR/qzutil/qzClock.h>

#include "DtFedAmbWrapper.h"
#include "netStatsApiTypes.h"

class DtManagerHost;
class DtNetStatsMonitor;

// The link of the callback chain that times the rest of the chain for each callback and reports the code and
// the time to the statistics monitor, with discovered instances and received interaction classes. Callbacks are
// recorded whenever a monitor is attached, whatever the statistics switch; one that the federate fails is not.
class DtNetStatsFedAmbWrapper : public DtFedAmbWrapper {
 public:
  DtNetStatsFedAmbWrapper(DtManagerHost* federateMgr, double creationTime);
  ~DtNetStatsFedAmbWrapper() override;

#define DT_NS_DECLARE_CALLBACK(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_1516E(DT_NS_DECLARE_CALLBACK)
#undef DT_NS_DECLARE_CALLBACK

  virtual void setTrafficMonitor(DtNetStatsMonitor* monitor) { myMonitor = monitor; }
  virtual bool netStatsEnabled() const { return myMonitor && myEnabled; }
  virtual void setNetStatsEnabled(bool on) { myEnabled = on; }
  virtual void startTimer();
  virtual void endTimerAndRecord(DtFedAmbAPIType code);
  virtual void processReflectAttributeValues(rti1516e::ObjectInstanceHandle instance);
  virtual void processReceiveInteraction(rti1516e::InteractionClassHandle interactionClass);
  virtual void processRemoveObjectInstance(rti1516e::ObjectInstanceHandle instance);

  // True once after construction and after each callback that may change what the federate subscribes to.
  bool subscriptionsChanged();
  DtNetStatsMonitor* trafficMonitor() const { return myMonitor; }

 private:
  struct After;
  // Records the callback when a monitor is attached, then sets the flag for the callbacks that do.
  void recorded(DtFedAmbAPIType code);

  double myCreationTime;
  DtManagerHost* myFederateMgr;
  bool mySubscriptionsChanged = true;
  DtNetStatsMonitor* myMonitor = nullptr;
  QORRti::DtClock myTimer;
  bool myEnabled = false;
};
