#pragma once

#include <QOR/qzutil/qzClock.h>

#include "asyConMgr.h"
#include "netStatsTimer.h"

class DtNetStatsMonitor;

// The asynchronous connection manager with a hook on every path by which a message leaves or enters the LRC:
// each is timed and reported to the statistics monitor. Without a monitor, or with the switch off, it is the
// asynchronous manager exactly. Connect messages are never counted, nor anything once shutdown has begun. Each
// path has a stopwatch of its own: the federate's thread sends while the receive thread reads.
class DtNetStatsAsyncConnMgr : public DtAsyncConnectionMgr {
 public:
  DtNetStatsAsyncConnMgr(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client);
  ~DtNetStatsAsyncConnMgr() override;
  // Always this manager, whatever the RID parameters say.
  static DtConnectionMgr* create(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client);

  void shutdown() override;
  int send(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address) override;
  int sendAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address) override;
  bool processConnection(DtRtiConnection* connection, QORRti::DtTransportType transport) override;
  DtRtiMsg* getMessage() override;
  int processMsg(DtRtiMsg const& message) override;

  virtual void setTrafficMonitor(DtNetStatsMonitor* monitor) { myMonitor = monitor; }
  virtual bool netStatsEnabled() const { return myMonitor && myEnabled; }
  virtual void setNetStatsEnabled(bool on) { myEnabled = on; }
  DtNetStatsMonitor* trafficMonitor() const { return myMonitor; }

 private:
  bool shuttingDown() const { return myShutdownRequested.load(); }
  bool joined();

  DtNetStatsMonitor* myMonitor = nullptr;
  // No clock shared by the operations: each times itself with a timer of its own, since an operation on another
  // thread (the send or receive thread beside the federate's) restarting a shared clock would give this one a
  // wrong time.
  bool myEnabled = true;
};
