#pragma once

#include <QOR/qzutil/qzClock.h>

#include <functional>
#include <map>
#include <vector>

#include "droppedMsgReport.h"

class DtConnectionMgr;
class DtRtiMsg;

// Remembers which federates joined through which forwarder; when a forwarder reports a lost link it
// pings every known forwarder, and one answered "not found" is resigned and its federates disconnected.
class DtForwarderFaultManager {
 public:
  DtForwarderFaultManager(DtConnectionMgr* mgr, double pingInterval);
  virtual ~DtForwarderFaultManager();
  DtForwarderFaultManager(DtForwarderFaultManager const&) = delete;
  DtForwarderFaultManager& operator=(DtForwarderFaultManager const&) = delete;

  virtual void tick();
  virtual void processJoin(DtRtiMsg const& msg);
  virtual void processConnectionLost(DtRtiMsg const& msg);
  virtual void processPing(DtRtiMsg const& msg);
  virtual void pingAllForwarders() const;
  virtual void pingForwarder(unsigned long forwarder) const;
  virtual void resignForwarder(unsigned long forwarder) const;
  virtual void disconnectFederates(std::vector<unsigned long> const& ids) const;

  std::map<unsigned long, std::vector<unsigned long>> const& attachedFederates() const { return myAttached; }

  // The disconnects go out to the network, where the owner's own connection manager never hands them back:
  // the owner takes each one here too, or the federates of a resigned forwarder hold its federations forever.
  void setLocalDisconnect(std::function<void(DtRtiMsg const&)> sink) { myLocalDisconnect = std::move(sink); }

 private:
  void sendAndDelete(DtRtiMsg* msg) const;

  std::map<unsigned long, std::vector<unsigned long>> myAttached;
  DtConnectionMgr* myConnMgr;
  QORRti::DtClock myClock;
  double myPingInterval;
  double myLastPing;
  DtDroppedMsgReport myDropReports;
  std::function<void(DtRtiMsg const&)> myLocalDisconnect;
};
