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

  // Issue 72: every federate reaches the dorazad through the forwarder it is connected to: when that forwarder stops
  // relaying, all of them fall silent at once, through no fault of theirs. A federate silent since a time is
  // taken for lost only once that forwarder has answered a ping sent at or after it, and the messages it held
  // had `grace` seconds to arrive after the answer. An answer that took longer than `stall` seconds means that
  // the forwarder itself stood still: `resumed` is told, so that the federates' heartbeat clocks start afresh.
  void watchOwnForwarder(double grace, double stall, std::function<void()> resumed);
  bool ownForwarderHeardSince(double since);

  // The forwarder's handle within the connection ids it hands out.
  unsigned long ownForwarder() const;

 private:
  void sendAndDelete(DtRtiMsg* msg) const;

  std::map<unsigned long, std::vector<unsigned long>> myAttached;
  DtConnectionMgr* myConnMgr;
  QORRti::DtClock myClock;
  double myPingInterval;
  double myLastPing;
  DtDroppedMsgReport myDropReports;
  std::function<void(DtRtiMsg const&)> myLocalDisconnect;
  void ownForwarderAnswered();

  bool myWatchOwn = false;
  double myOwnGrace = 0;
  double myOwnStall = 0;
  std::function<void()> myOwnResumed;
  double myOwnPingSentAt = -1;
  double myOwnPingResentAt = -1;
  double myOwnAnsweredSentAt = -1;
  double myOwnAnsweredAt = -1;
  bool myOwnSilenceReported = false;
};
