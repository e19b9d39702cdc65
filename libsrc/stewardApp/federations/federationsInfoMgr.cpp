/*
 * Keeps the known federations of each connection and passes their state between the components on
 * this host, reached through server(), and other assistants, reached through peer(). Messages
 * arrive at static callbacks that forward to member handlers, while the signal router calls the
 * slots registered in the constructor. tick() follows heartbeat changes, and
 * pruneStaleFederationsAndObservers() ages out what has stopped reporting. The lookups return
 * pointers into the stored maps, so callers own nothing and must not keep them across a removal.
 */
#include "federationsInfoMgr.h"

#include <QFile>

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>

#include "componentMgr.h"
#include "connInfoMgr.h"
#include "networkCompInfoMgr.h"

using QORRti::DtString;

// Orders connections without a dorazad before those with one, then compares field by field. The
// two kinds use different fields: without a dorazad only the UDP port and address count, so two
// such connections with equal UDP settings but TCP ports 5000 and 6000 are equivalent and share
// one key in a container ordered by this. A field added to one branch changes which connections
// are treated as the same.
bool cmpConnectionWithoutLocalIntf::operator()(DtRtiConnectionInfo const& a, DtRtiConnectionInfo const& b) const {
  if (a.useDorazad() != b.useDorazad()) return !a.useDorazad();
  if (!a.useDorazad()) {
    if (a.udpPort() != b.udpPort()) return a.udpPort() < b.udpPort();
    return a.udpAddress() < b.udpAddress();
  }
  // Each field decides only when the ones before it are equal; this keeps the order strict and
  // consistent, as ordered containers require.
  if (a.tcpPort() != b.tcpPort()) return a.tcpPort() < b.tcpPort();
  if (a.udpPort() != b.udpPort()) return a.udpPort() < b.udpPort();
  if (a.forwarderPort() != b.forwarderPort()) return a.forwarderPort() < b.forwarderPort();
  if (a.udpAddress() != b.udpAddress()) return a.udpAddress() < b.udpAddress();
  return a.hostNameAddress() < b.hostNameAddress();
}

// The connection manager must not be null, because the heartbeat interval is read from it in the
// initializer list. That read goes through the member, since the parameter has already been moved
// from. The forwarder manager may be null; federations() checks for it.
DtAssistantFederationsInfoMgr::DtAssistantFederationsInfoMgr(
    std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
    std::shared_ptr<DtAssistantComponentMgr> components, std::shared_ptr<DtAssistantRidConfigInfoMgr> ridConfigs,
    std::shared_ptr<DtAssistantConnectionInfoMgr> connections,
    std::shared_ptr<DtAssistantForwarderCompInfoMgr> forwarders)
    : DtAssistantMgr(std::move(server), std::move(peer), router),
      myComponentMgr(std::move(components)),
      myRidConfigInfoMgr(std::move(ridConfigs)),
      myConnectionInfoMgr(std::move(connections)),
      myForwarderCompInfoMgr(std::move(forwarders)),
      myViewedConnection(DtRtiConnectionInfo::invalidConn()),
      myToBeViewedConnection(DtRtiConnectionInfo::invalidConn()),
      myClock(std::make_unique<QORRti::DtClock>()),
      myHeartbeatInterval(static_cast<int>(myConnectionInfoMgr->requestedAssistantHeartbeatInterval())) {
  // SLOT and SIGNAL turn the signatures into text that the compiler does not check against the
  // methods, so a changed parameter list has to be changed here as well. Some numbers share a
  // slot: 81 and 83 both lead to startDorazad, 82 and 84 to startHubrelay, 49 and 53 to
  // removeFederationsForDorazad. Number 74 has two slots, sendAllFederationInfo and
  // sendObserveFederationsMsg.
  DtAssistantSignalRouter& r = DtAssistantMgr::router();
  r.registerSlot(70, this,
                 SLOT(processLocalFederateJoined( const DtAssistantComponentInfo*, const QORRti::DtString&, const QORRti::DtString&, unsigned, const QORRti::DtString&, unsigned, DtHlaVersionId )));
  r.registerSlot(71, this, SLOT(processLocalFederateResigned( const DtAssistantComponentInfo* )));
  r.registerSlot(82, this,
                 SLOT(startHubrelay( const DtRtiConnectionInfoDataPair&, const DtRtiConnectionConfigurationInfo&, bool )));
  r.registerSlot(81, this,
                 SLOT(startDorazad( const DtRtiConnectionInfoDataPair&, const DtRtiConnectionConfigurationInfo&, bool )));
  r.registerSlot(84, this,
                 SLOT(startHubrelay(const DtRtiConnectionInfoDataPair&, const DtRtiConnectionConfigurationInfo&, bool )));
  r.registerSlot(83, this,
                 SLOT(startDorazad( const DtRtiConnectionInfoDataPair&, const DtRtiConnectionConfigurationInfo&, bool )));
  r.registerSlot(74, this, SLOT(sendAllFederationInfo()));
  r.registerSlot(75, this, SLOT(pruneStaleFederationsAndObservers()));
  r.registerSlot(76, this, SLOT(processConnectionsUpdate( const DtRtiConnectionAndConfiguration& )));
  r.registerSlot(74, this, SLOT(sendObserveFederationsMsg()));
  r.registerSlot(16, this, SLOT(updateFederateWarningTickInterval( float )));
  r.registerSlot(114, this, SLOT(requestFederateLoc( const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned)));
  r.registerSlot(49, this, SLOT(removeFederationsForDorazad( const DtAssistantComponentInfo* )));
  r.registerSlot(53, this, SLOT(removeFederationsForDorazad( const DtAssistantComponentInfo* )));
  r.registerSlot(95, this, SLOT(forwarderHasShutdown(const DtRtiConnectionInfo&)));
  r.registerSlot(94, this, SLOT(processForwarderUpdated(const DtRtiConnectionInfo&)));
  // The responders answer through their last parameter, a pointer to the caller's result pointer.
  r.registerQueryResponder(
      0, this,
      SLOT(provideFederateInfo(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned, const DtAssistantFederateInfo**)));
  r.registerQueryResponder(
      1, this,
      SLOT(provideFederationInfo(const DtRtiConnectionInfo&, const QORRti::DtString&, const DtAssistantFederationInfo**)));
  r.registerSignal(85, this, SIGNAL(federationAdded(const DtRtiConnectionInfo&, const QORRti::DtString&)));
  r.registerSignal(86, this, SIGNAL(federationUpdated(const DtRtiConnectionInfo&, const QORRti::DtString&)));
  r.registerSignal(87, this, SIGNAL(federationRemoved(const DtRtiConnectionInfo&, const QORRti::DtString&)));
  r.registerSignal(88, this, SIGNAL(federateAdded(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned)));
  r.registerSignal(89, this, SIGNAL(federateUpdated(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned)));
  r.registerSignal(90, this, SIGNAL(federateRemoved(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned)));
  r.registerSignal(91, this, SIGNAL(dorazadHasNoFederations(const DtRtiConnectionInfo&)));
  r.registerSignal(115, this,
                   SIGNAL(federateLocReceived(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned, const DtAssistantInfo&, unsigned)));
  // Comes after the members are set up, because from here on a message can reach the handlers
  // through the pointer handed over as the callback argument.
  callbacks(true);
  myClock->init();
}

DtAssistantFederationsInfoMgr::~DtAssistantFederationsInfoMgr() {
  // The callbacks hold a raw pointer to this object, so they must be gone before it is.
  callbacks(false);
  // This callback is not in the table of callbacks(); it is removed separately, while single
  // updates are still pending.
  if (!myPendingSingleUpdates.empty() && server())
    server()->removeMsgCallback(DtAssistantExecStateMsgKind, &processExecStateMsgForConnection, this);
}

// Adding and removing run over the same table, so that each registration is undone with the same
// kind, function and object. A new message needs one entry here.
void DtAssistantFederationsInfoMgr::callbacks(bool add) {
  struct Entry {
    bool onServer;
    DtAssistantMsgKind kind;
    DtAssistantMsgCallback fn;
  };
  // The flag picks the side a message comes from: true for the server, false for the peer.
  // Federation state and sync point updates are taken from both with the same function, while
  // popups go to a different function on each side.
  Entry const entries[] = {
      {false, DtAssistantStateObserveMsgKind, &onObserve},
      {false, DtAssistantExecObserveRspMsgKind, &onExecObserveRsp},
      {false, DtAssistantPopupMsgKind, &onRemotePopup},
      {true, DtAssistantFederationStateMsgKind, &onFederationState},
      {false, DtAssistantFederationStateMsgKind, &onFederationState},
      {true, DtAssistantFederateStateMsgKind, &onFederateState},
      {true, DtAssistantTimeStateMsgKind, &onTimeState},
      {true, DtAssistantSyncPtUpdateMsgKind, &onSyncPt},
      {false, DtAssistantSyncPtUpdateMsgKind, &onSyncPt},
      {false, DtAssistantDeleteFederateMsgKind, &processFederateDeleteMsg},
      {false, DtAssistantDeleteFederationMsgKind, &processFederationDeleteMsg},
      {true, DtAssistantCommandMsgKind, &onCommand},
      {false, DtAssistantFederateReqMsgKind, &onFederateReq},
      {false, DtAssistantFederateRespMsgKind, &onFederateResp},
      {true, DtAssistantNotifyMsgKind, &forwardDorazadNotifyMsg},
      {true, DtAssistantPopupMsgKind, &forwardDorazadPopupMsg},
      {false, DtAssistantLogRequestMsgKind, &forwardLogRequestMsg},
      {true, DtAssistantLogMsgKind, &forwardDorazadLogMsg},
      {false, DtAssistantExitMsgKind, &forwardDorazadExitMsg},
      {true, DtAssistantSignalTickedMsgKind, &onSignalTicked},
  };
  // A side that does not exist is skipped, so the manager also works with only a server or only a
  // peer.
  for (Entry const& e : entries) {
    if (e.onServer && server()) {
      if (add)
        server()->addMsgCallback(e.kind, e.fn, this);
      else
        server()->removeMsgCallback(e.kind, e.fn, this);
    } else if (!e.onServer && peer()) {
      if (add)
        peer()->addMsgCallback(e.kind, e.fn, this);
      else
        peer()->removeMsgCallback(e.kind, e.fn, this);
    }
  }
}

// Defines a static callback that turns the untyped pointer back into the manager and the message
// into its concrete type. Neither cast is checked, so the kind paired with the callback in
// callbacks() must really carry that message type: onFederateReq, for instance, may be registered
// only for DtAssistantFederateReqMsgKind.
#define DT_FEDERATIONS_CALLBACK(name, Msg, handler)                                      \
  void DtAssistantFederationsInfoMgr::name(DtAssistantMsg const& msg, void* self) {       \
    static_cast<DtAssistantFederationsInfoMgr*>(self)->handler(static_cast<Msg const&>(msg)); \
  }
// The three forwarding callbacks keep the base message type, because they hand the message on
// without reading its fields. processExecStateMsgForConnection names both the static callback and
// the member handler; the arguments select the overload.
DT_FEDERATIONS_CALLBACK(onObserve, DtAssistantStateObserveMsg, processObserveMsg)
DT_FEDERATIONS_CALLBACK(onExecObserveRsp, DtAssistantExecObserveRspMsg, processExecObserveRspMsg)
DT_FEDERATIONS_CALLBACK(onFederationState, DtAssistantFederationStateMsg, processFederationStateMsg)
DT_FEDERATIONS_CALLBACK(onFederateState, DtAssistantFederateStateMsg, processFederateStateMsg)
DT_FEDERATIONS_CALLBACK(onTimeState, DtAssistantTimeStateMsg, processTimeStateMsg)
DT_FEDERATIONS_CALLBACK(onSyncPt, DtAssistantSyncPtUpdateMsg, processSyncPtStateMsg)
DT_FEDERATIONS_CALLBACK(onFederateReq, DtAssistantFederateReqMsg, processFederateRequestMsg)
DT_FEDERATIONS_CALLBACK(onFederateResp, DtAssistantFederateRespMsg, processFederateResponseMsg)
DT_FEDERATIONS_CALLBACK(onSignalTicked, DtAssistantSignalTickedMsg, processSignalTickedMsg)
DT_FEDERATIONS_CALLBACK(onRemotePopup, DtAssistantPopupMsg, processRemoteDorazadPopupMsg)
DT_FEDERATIONS_CALLBACK(forwardDorazadNotifyMsg, DtAssistantMsg, forwardMsgFromLocalDorazad)
DT_FEDERATIONS_CALLBACK(forwardDorazadPopupMsg, DtAssistantMsg, forwardMsgFromLocalDorazad)
DT_FEDERATIONS_CALLBACK(forwardDorazadLogMsg, DtAssistantMsg, forwardMsgFromLocalDorazad)
DT_FEDERATIONS_CALLBACK(onCommand, DtAssistantCommandMsg, processAssistantCommandMsg)
DT_FEDERATIONS_CALLBACK(processExecStateMsgForConnection, DtAssistantExecStateMsg, processExecStateMsgForConnection)
#undef DT_FEDERATIONS_CALLBACK

void DtAssistantFederationsInfoMgr::forwardLogRequestMsg(DtAssistantMsg const& msg, void* self) {
  // Written out because the macro passes only the message, and this handler takes a flag too:
  // false for a log request, true for the exit and delete messages below.
  static_cast<DtAssistantFederationsInfoMgr*>(self)->forwardMsgToLocalDorazad(msg, false);
}

void DtAssistantFederationsInfoMgr::forwardDorazadExitMsg(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantFederationsInfoMgr*>(self)->forwardMsgToLocalDorazad(msg, true);
}

void DtAssistantFederationsInfoMgr::processFederateDeleteMsg(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantFederationsInfoMgr*>(self)->forwardMsgToLocalDorazad(msg, true);
}

void DtAssistantFederationsInfoMgr::processFederationDeleteMsg(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantFederationsInfoMgr*>(self)->forwardMsgToLocalDorazad(msg, true);
}

// Null means that the connection has no entry at all, which differs from an entry with an empty
// map: sendAllFederationInfo() skips the first but can report the second as having no federations.
DtAssistantFederationsInfoMgr::FederationMap* DtAssistantFederationsInfoMgr::knownMap(DtRtiConnectionInfo const& conn) {
  auto it = myKnownFederations.find(conn);
  return it == myKnownFederations.end() ? nullptr : &it->second;
}

DtAssistantFederationsInfoMgr::FederationMap const* DtAssistantFederationsInfoMgr::federations(
    DtRtiConnectionInfo const& conn, bool peers) const {
  // Casting away const is sound here because the other overload only searches and changes no
  // member.
  return const_cast<DtAssistantFederationsInfoMgr*>(this)->federations(conn, peers);
}

DtAssistantFederationsInfoMgr::FederationMap* DtAssistantFederationsInfoMgr::federations(DtRtiConnectionInfo const& conn,
                                                                                         bool peers) {
  // The connection's own entry wins even when its map is empty; peers are consulted only if there
  // is no entry.
  if (FederationMap* own = knownMap(conn)) return own;
  if (!peers || !myForwarderCompInfoMgr) return nullptr;
  std::set<DtRtiConnectionInfo> peerConns;
  myForwarderCompInfoMgr->getPeerForwarders(conn, peerConns);
  // The first peer forwarder with an entry supplies the whole map; maps of several peers are not
  // merged.
  for (auto const& p : peerConns) {
    if (FederationMap* map = knownMap(p)) return map;
  }
  return nullptr;
}

DtAssistantFederationInfo const* DtAssistantFederationsInfoMgr::federationInfo(DtRtiConnectionInfo const& conn,
                                                                               DtString const& name,
                                                                               bool peers) const {
  FederationMap const* map = federations(conn, peers);
  if (!map) return nullptr;
  auto it = map->find(name);
  return it == map->end() ? nullptr : &it->second;
}

DtAssistantFederateInfo const* DtAssistantFederationsInfoMgr::federateInfo(DtRtiConnectionInfo const& conn,
                                                                           DtString const& name,
                                                                           unsigned int handle) const {
  // Peer forwarders are included in the search, so the federate may come from the map of another
  // connection than the one asked for.
  DtAssistantFederationInfo const* federation = federationInfo(conn, name, true);
  return federation ? federation->federateInfo(static_cast<int>(handle)) : nullptr;
}

DtAssistantFederationInfo::Federates const* DtAssistantFederationsInfoMgr::federates(DtRtiConnectionInfo const& conn,
                                                                                     DtString const& name) const {
  DtAssistantFederationInfo const* federation = federationInfo(conn, name, true);
  return federation ? &federation->federates() : nullptr;
}

bool DtAssistantFederationsInfoMgr::isLocalDorazadViewedRemotely(DtRtiConnectionInfo const& conn) const {
  return myRemotelyViewedConnections.count(conn) > 0;
}

// Finds the federate that a component of this host has joined as, going from the component to its
// connection and then through the federations there. Both results are optional, and they are left
// untouched when false is returned. Peer forwarders are not searched.
bool DtAssistantFederationsInfoMgr::localFederateInfo(int compId, DtAssistantFederateInfo const** federate,
                                                      DtAssistantFederationInfo** federation) {
  DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(compId);
  if (!comp || !comp->connUsed()) return false;
  FederationMap* map = knownMap(*comp->connUsed());
  if (!map) return false;
  for (auto& entry : *map) {
    int const handle = entry.second.localFederateHandle(compId);
    // A negative handle means that the component has no federate in this federation, so the search
    // goes on with the next one.
    if (handle < 0) continue;
    DtAssistantFederateInfo const* info = entry.second.federateInfo(handle);
    if (!info) continue;
    if (federate) *federate = info;
    if (federation) *federation = &entry.second;
    return true;
  }
  return false;
}

void DtAssistantFederationsInfoMgr::provideFederateInfo(const DtRtiConnectionInfo& conn, const DtString& name,
                                                        unsigned handle, const DtAssistantFederateInfo** info) {
  // An unknown federate sets the caller's pointer to null; it does not keep its old value.
  if (info) *info = federateInfo(conn, name, handle);
}

void DtAssistantFederationsInfoMgr::provideFederationInfo(const DtRtiConnectionInfo& conn, const DtString& name,
                                                          const DtAssistantFederationInfo** info) {
  if (info) *info = federationInfo(conn, name, true);
}

DtRtiConnectionInfoDataPair DtAssistantFederationsInfoMgr::pairOf(DtRtiConnectionInfo const& conn) const {
  DtRtiConnectionInfoDataPair pair(conn, DtRtiAssociatedConnectionData());
  myConnectionInfoMgr->getConnectionInfo(pair);
  return pair;
}

unsigned int DtAssistantFederationsInfoMgr::requestedMs() const {
  // Scales the interval by 1000, so 5 becomes 5000.
  return myConnectionInfoMgr->requestedAssistantHeartbeatInterval() * 1000u;
}

void DtAssistantFederationsInfoMgr::clearFederations(DtRtiConnectionInfo const& conn) {
  // Only the contents go. The entry stays, so the connection still counts as known and
  // federations() does not turn to its peers. No federationRemoved signal is sent.
  if (FederationMap* map = knownMap(conn)) map->clear();
}

void DtAssistantFederationsInfoMgr::tick() {
  int const requested = static_cast<int>(myConnectionInfoMgr->requestedAssistantHeartbeatInterval());
  int const actual = static_cast<int>(myConnectionInfoMgr->assistantHeartbeatInterval());
  // Acts only when the stored interval matches neither value. If requested goes from 5 to 10 while
  // actual is still 5, a stored 5 is kept; once actual is 10 too, it becomes 10. The minimum is
  // one of the two values, so the next tick does not send the messages again unless an interval
  // changes.
  if (myHeartbeatInterval != requested && myHeartbeatInterval != actual) {
    myHeartbeatInterval = std::min(requested, actual);
    bool viewedDone = false;
    for (auto const& entry : myRemotelyViewedConnections) {
      int const id = myConnectionInfoMgr->localDorazadCompId(entry.first);
      // A negative id means there is no local dorazad for the connection, so there is no one to
      // tell.
      if (id >= 0 && server()) server()->sendObserveDorazadMsg(id, true, heartbeatMs());
      // Remembers that the locally viewed connection was also in the remote list, so that its
      // dorazad does not get the same message twice.
      viewedDone = viewedDone || entry.first == myViewedConnection;
    }
    // The viewed connection starts out as invalidConn(), and then there is nothing to notify.
    if (!viewedDone && myViewedConnection.isValid()) {
      int const id = myConnectionInfoMgr->localDorazadCompId(myViewedConnection);
      if (id >= 0 && server()) server()->sendObserveDorazadMsg(id, true, heartbeatMs());
    }
  }
  if (!myPendingSingleUpdates.empty()) pruneTimedOutSingleUpdates();
  checkFederateTicks();
}

// Works by mark and sweep. A heartbeat sets a flag, one pass clears it, and the next pass drops
// the entry if the flag is still clear. An entry that reports once before pass 1 and then falls
// silent therefore survives pass 1 and goes in pass 2. Calling this more often than the heartbeats
// arrive would drop live entries.
void DtAssistantFederationsInfoMgr::pruneStaleFederationsAndObservers() {
  for (auto& entry : myKnownFederations) {
    DtRtiConnectionInfo const& conn = entry.first;
    bool const lightweight = !conn.useDorazad();
    // Federations of a local dorazad are not aged by heartbeats here.
    if (!lightweight && myLocalDorazadConns.count(conn)) continue;
    for (auto it = entry.second.begin(); it != entry.second.end();) {
      DtAssistantFederationInfo& federation = it->second;
      if (federation.heartbeated()) {
        // A silent federation is kept as long as it has local federates.
        federation.setHeartbeated(false);
      } else if (federation.numLocalFederates() == 0) {
        // The signal goes out before the erase, because it passes the name stored in the entry,
        // and a directly connected receiver can still look the federation up.
        emit federationRemoved(conn, it->first);
        it = entry.second.erase(it);
        continue;
      }
      // Only without a dorazad are federates aged one by one; local ones stay even when their flag
      // is clear.
      if (lightweight) {
        // The handles are collected first, since removing a federate inside the loop would disturb
        // the iteration over the same container.
        std::vector<int> stale;
        for (auto& f : federation.federates()) {
          if (f.second.heartbeated())
            f.second.setHeartbeated(false);
          else if (!f.second.isLocalComp())
            stale.push_back(f.first);
        }
        for (int handle : stale) {
          emit federateRemoved(conn, it->first, static_cast<unsigned>(handle));
          federation.removeFederate(handle);
        }
      }
      ++it;
    }
  }
  for (auto it = myRemotelyViewedConnections.begin(); it != myRemotelyViewedConnections.end();) {
    Observers& observers = it->second;
    for (auto o = observers.begin(); o != observers.end();) {
      // Observers age in the same way: the flag must be set again between two passes, or the
      // observer is dropped.
      if (!o->second) {
        o = observers.erase(o);
      } else {
        o->second = false;
        ++o;
      }
    }
    if (!observers.empty()) {
      ++it;
      continue;
    }
    DtRtiConnectionInfo const conn = it->first;
    // The dorazad is told to stop only when the last remote observer is gone and this assistant is
    // not viewing the connection itself. The stored federations are cleared with it.
    if (conn.useDorazad() && conn != myViewedConnection) {
      int const id = myConnectionInfoMgr->localDorazadCompId(conn);
      if (id >= 0) {
        if (server()) server()->sendObserveDorazadMsg(id, false, heartbeatMs());
        clearFederations(conn);
      }
    }
    myConnsAwaitingRemoteUpdate.erase(conn);
    it = myRemotelyViewedConnections.erase(it);
  }
}

// Reports to the other assistants only the connections that one of them is viewing.
void DtAssistantFederationsInfoMgr::sendAllFederationInfo() {
  if (!peer()) return;
  for (auto const& entry : myRemotelyViewedConnections) {
    FederationMap const* map = knownMap(entry.first);
    // Leaves the connection in myConnsAwaitingRemoteUpdate; it is taken out only at the end of a
    // full round of the loop.
    if (!map) continue;
    DtRtiConnectionInfoDataPair const pair = pairOf(entry.first);
    if (!map->empty()) {
      for (auto const& f : *map) {
        if (entry.first.useDorazad()) {
          peer()->sendFederationStateMsg(pair, f.second, false);
        } else {
          // On a connection without a dorazad each assistant reports only the federates of its own host.
          DtAssistantFederationInfo own(f.second.federationName(), f.second.federationHandle(),
                                        f.second.fomModules(), f.second.testingEnabled());
          for (auto const& fed : f.second.federates())
            if (fed.second.isLocalComp()) own.federates()[fed.first] = fed.second;
          peer()->sendFederationStateMsg(pair, own, false);
        }
      }
    } else if (entry.first.useDorazad()) {
      // An empty map is reported explicitly for a dorazad. Without one nothing is sent, since this
      // host alone cannot tell that the federation is empty elsewhere.
      peer()->sendNoFederationMsg(pair);
    }
    myConnsAwaitingRemoteUpdate.erase(entry.first);
  }
}

void DtAssistantFederationsInfoMgr::forwarderHasShutdown(const DtRtiConnectionInfo& conn) {
  // A later request from another assistant starts it again.
  myForwardersStartedByRemoteRequest.erase(conn);
}

// Writes the manager's state as text and changes nothing.
void DtAssistantFederationsInfoMgr::print(QORRti::DtOutputStream& out) const {
  out("{   DtAssistantFederationsInfoMgr::print\n");
  out("myViewedConnection %s\n", myViewedConnection.defaultName().c_str());
  out("myToBeViewedConnection %s\n", myToBeViewedConnection.defaultName().c_str());
  out("myKnownFederations %d\n", static_cast<int>(myKnownFederations.size()));
  for (auto const& entry : myKnownFederations) {
    out("\t%d %s\n", static_cast<int>(entry.second.size()), entry.first.defaultName().c_str());
    for (auto const& f : entry.second) out("\t\t%s %d\n", f.first.c_str(), f.second.numFederates());
  }
  out("myLocalDorazadConns %d\n", static_cast<int>(myLocalDorazadConns.size()));
  for (auto const& entry : myLocalDorazadConns) out("\t%s\n", entry.first.defaultName().c_str());
  out("myDorazadsStartedByRemoteRequest %d\n", static_cast<int>(myDorazadsStartedByRemoteRequest.size()));
  for (auto const& conn : myDorazadsStartedByRemoteRequest) out("\t%s\n", conn.defaultName().c_str());
  out("myRemotelyViewedConnections %d\n", static_cast<int>(myRemotelyViewedConnections.size()));
  for (auto const& entry : myRemotelyViewedConnections) {
    out("\t%s\n", entry.first.defaultName().c_str());
    // T marks an observer whose flag is set, F one that the next pruning pass will drop unless the
    // flag is set before then.
    for (auto const& o : entry.second)
      out("\t\t%s %s %s\n", o.first.hostName().c_str(), o.first.address().toDtString().c_str(),
          o.second ? "T" : "F");
  }
  out("myLocalJoinedFederatesByConnFederationNameMap %d\n",
      static_cast<int>(myLocalJoinedFederatesByConnFederationNameMap.size()));
  // The key nests a name and a number inside the connection. An entry with "Alpha" and 3 whose
  // federate is named "Tank" prints as "Alpha Tank:3"; the connection itself is not printed.
  for (auto const& entry : myLocalJoinedFederatesByConnFederationNameMap)
    out("\t%s %s:%d\n", entry.first.second.first.c_str(), entry.second.federateName().c_str(),
        static_cast<int>(entry.first.second.second));
}
