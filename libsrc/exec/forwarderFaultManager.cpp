#include "forwarderFaultManager.h"

#include <QOR/qzutil/qzPrint.h>

#include <algorithm>
#include <ios>
#include <memory>

#include "connectMgr.h"
#include "rtiMsgs.h"

namespace {

void joinCb(DtRtiMsg const& m, void* d) { static_cast<DtForwarderFaultManager*>(d)->processJoin(m); }
void lostCb(DtRtiMsg const& m, void* d) { static_cast<DtForwarderFaultManager*>(d)->processConnectionLost(m); }
void pingCb(DtRtiMsg const& m, void* d) { static_cast<DtForwarderFaultManager*>(d)->processPing(m); }

}  // namespace

DtForwarderFaultManager::DtForwarderFaultManager(DtConnectionMgr* mgr, double pingInterval)
    : myConnMgr(mgr), myPingInterval(pingInterval) {
  myClock.init();
  myLastPing = myClock.absRealTime();
  myConnMgr->addMsgCallback(DtForwarderConnectionLostMsgKind, lostCb, this, false);
  myConnMgr->addMsgCallback(DtForwarderPingMsgKind, pingCb, this, false);
  myConnMgr->addMsgCallback(DtJoinMsgKind, joinCb, this, false);
}

DtForwarderFaultManager::~DtForwarderFaultManager() {
  myConnMgr->removeMsgCallback(DtForwarderConnectionLostMsgKind, lostCb, this, false);
  myConnMgr->removeMsgCallback(DtForwarderPingMsgKind, pingCb, this, false);
  myConnMgr->removeMsgCallback(DtJoinMsgKind, joinCb, this, false);
}

void DtForwarderFaultManager::tick() {
  if (myPingInterval <= 0.0001) return;
  if (myClock.absRealTime() > myLastPing + myPingInterval) {
    pingAllForwarders();
    myLastPing = myClock.absRealTime();
  }
}

void DtForwarderFaultManager::processJoin(DtRtiMsg const& msg) {
  unsigned long source = static_cast<DtJoinMsg const&>(msg).sourceID();
  // A connection joins again after a refusal (the federation still being created) or after each resign: counted
  // every time, one federate that rejoined n times would be disconnected, and its disconnection told to the
  // observers, n times, and the list would grow with every rejoin for the dorazad's life.
  auto& attached = myAttached[DtConnectMsg::decodeForwarderHandle(source)];
  if (std::find(attached.begin(), attached.end(), source) == attached.end()) attached.push_back(source);
}

void DtForwarderFaultManager::processConnectionLost(DtRtiMsg const&) { pingAllForwarders(); }

void DtForwarderFaultManager::pingAllForwarders() const {
  for (auto const& entry : myAttached) {
    QORRti::DtVerbose << "Pinging forwarder: " << entry.first << "\n";
    pingForwarder(entry.first);
  }
}

void DtForwarderFaultManager::sendAndDelete(DtRtiMsg* msg) const {
  if (msg)
    myConnMgr->sendAndDelete(msg, myConnMgr->internalTransportType(),
                             QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

void DtForwarderFaultManager::pingForwarder(unsigned long forwarder) const {
  auto* msg = static_cast<DtForwarderPingMsg*>(myConnMgr->create(DtForwarderPingMsgKind));
  if (!msg) return;
  msg->setDestination(forwarder);
  msg->setPingStatus(DtForwarderPingMsg::PingRequest);
  sendAndDelete(msg);
}

void DtForwarderFaultManager::processPing(DtRtiMsg const& raw) {
  // Issue 32: a forwarder answers under an empty header; one that names a federation or a federate is a client's,
  // and a client's word must not disconnect the federates behind a forwarder.
  if (raw.federateHandle() != 0 || raw.fedExHandle() != 0 || raw.fedExName().length() != 0) {
    myDropReports.report("dorazad", raw.kindString(), raw.fedExHandle(), raw.federateHandle(),
                         "a ping answer comes from a forwarder only");
    return;
  }
  auto const& msg = static_cast<DtForwarderPingMsg const&>(raw);
  unsigned long forwarder = msg.destination();
  unsigned long status = msg.pingStatus();
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose << "Ping Response status for forwarder: " << forwarder << " is: " << status << "\n";
  if (status != DtForwarderPingMsg::PingRequest && forwarder == ownForwarder()) ownForwarderAnswered();
  if (status != DtForwarderPingMsg::PingResponseNotFound) return;
  auto entry = myAttached.find(forwarder);
  if (entry == myAttached.end()) return;
  QORRti::DtWarn << "Resigning faulty forwarder: " << forwarder << " with " << entry->second.size()
                 << " attached federates.\n";
  resignForwarder(forwarder);
  disconnectFederates(entry->second);
  myAttached.erase(entry);
}

void DtForwarderFaultManager::resignForwarder(unsigned long forwarder) const {
  auto* msg = static_cast<DtForwarderResignMsg*>(myConnMgr->create(DtForwarderResignMsgKind));
  if (!msg) return;
  msg->setDestination(forwarder);
  msg->setResignStatus(DtForwarderResignMsg::ResignRequest);
  sendAndDelete(msg);
}

void DtForwarderFaultManager::disconnectFederates(std::vector<unsigned long> const& ids) const {
  for (unsigned long id : ids) {
    QORRti::DtWarn << "Connection lost to federate: 0x" << std::hex << id << std::dec << "\n";
    auto* msg = static_cast<DtDisconnectMsg*>(myConnMgr->create(DtDisconnectMsgKind));
    if (!msg) continue;
    msg->setConnectionHandle(id);
    if (myLocalDisconnect) myLocalDisconnect(*msg);
    sendAndDelete(msg);
  }
}

unsigned long DtForwarderFaultManager::ownForwarder() const {
  return DtConnectMsg::decodeForwarderHandle(myConnMgr->connectionId());
}

void DtForwarderFaultManager::watchOwnForwarder(double grace, double stall, std::function<void()> resumed) {
  myWatchOwn = true;
  myOwnGrace = grace;
  myOwnStall = stall;
  myOwnResumed = std::move(resumed);
}

bool DtForwarderFaultManager::ownForwarderHeardSince(double since) {
  // Without a connection to a forwarder there is none to wait for.
  if (!myWatchOwn || myConnMgr->connectionId() == 0) return true;
  double const now = myClock.absRealTime();
  if (myOwnAnsweredSentAt >= since) return now >= myOwnAnsweredAt + myOwnGrace;
  if (myOwnPingSentAt < 0) {
    myOwnPingSentAt = myOwnPingResentAt = now;
    pingForwarder(ownForwarder());
    return false;
  }
  // Asked again now and then, in case a ping went astray; the answer's delay counts from the first.
  if (now - myOwnPingResentAt > myOwnStall) {
    myOwnPingResentAt = now;
    pingForwarder(ownForwarder());
  }
  if (!myOwnSilenceReported && now - myOwnPingSentAt > myOwnStall * 2) {
    myOwnSilenceReported = true;
    QORRti::DtWarn << "The hubrelay this dorazad is connected to (forwarder " << ownForwarder()
                   << ") has not answered for " << now - myOwnPingSentAt
                   << " s; the federates behind it are not taken for lost while it is silent.\n";
  }
  return false;
}

void DtForwarderFaultManager::ownForwarderAnswered() {
  // Answers carry no number: one is taken for the ping under way, pings of the fault manager's own included.
  if (!myWatchOwn || myOwnPingSentAt < 0) return;
  double const now = myClock.absRealTime();
  double const took = now - myOwnPingSentAt;
  myOwnAnsweredSentAt = myOwnPingSentAt;
  myOwnAnsweredAt = now;
  myOwnPingSentAt = -1;
  if (myOwnSilenceReported || took > myOwnStall)
    QORRti::DtInfo << "The hubrelay this dorazad is connected to (forwarder " << ownForwarder()
                   << ") answered again after " << took << " s; the federates' heartbeat clocks start afresh.\n";
  myOwnSilenceReported = false;
  if (took > myOwnStall && myOwnResumed) myOwnResumed();
}
