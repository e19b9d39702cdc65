#pragma once

#include <QOR/qzutil/qzClock.h>

#include "DtFedAmbWrapper13.h"
#include "netStatsApiTypes.h"
#include "netStatsTimer.h"

class DtManagerHost;
class DtNetStatsMonitor;

// The link "LRCNetStats" of the HLA 1.3 callback chain: times the rest of the chain for each callback and
// reports the code and the time to the statistics monitor, with discovered instances and received interaction
// classes. Nothing is recorded without a monitor or with statistics switched off, nor for a callback that
// throws behind it.
namespace QORHla13 {

class DtNetStatsFedAmbWrapper : public DtFedAmbWrapper {
 public:
  DtNetStatsFedAmbWrapper(DtManagerHost* federateMgr, double creationTime);
  ~DtNetStatsFedAmbWrapper() override;

#define DT_NS_DECLARE_CALLBACK(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_13(DT_NS_DECLARE_CALLBACK)
#undef DT_NS_DECLARE_CALLBACK

  virtual void setTrafficMonitor(DtNetStatsMonitor* monitor) { myMonitor = monitor; }
  virtual bool netStatsEnabled() const { return myMonitor && myEnabled; }
  virtual void setNetStatsEnabled(bool on) { myEnabled = on; }
  virtual void startTimer();
  virtual void endTimerAndRecord(DtFedAmbAPIType code);

  DtNetStatsMonitor* trafficMonitor() const { return myMonitor; }

 private:
  double myCreationTime;
  DtManagerHost* myFederateMgr;
  DtNetStatsMonitor* myMonitor = nullptr;
  DtNetStatsTimer myTimer;
  bool myEnabled = true;
};

}  // namespace QORHla13
