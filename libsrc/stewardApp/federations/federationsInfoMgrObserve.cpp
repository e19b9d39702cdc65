// Observing dorazads: the viewed connection's, locally or through the assistant that hosts it, and this host's
// for the assistants that observe them.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>

#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federationsInfoMgr.h"
#include "networkCompInfoMgr.h"

namespace {
std::set<DtRtiConnectionInfo> peersOf(DtAssistantForwarderCompInfoMgr* forwarders, DtRtiConnectionInfo const& conn) {
  std::set<DtRtiConnectionInfo> peers;
  if (forwarders) forwarders->getPeerForwarders(conn, peers);
  return peers;
}
}  // namespace

void DtAssistantFederationsInfoMgr::viewFederationsForConnection(DtRtiConnectionInfo const& conn) {
  if (conn == myViewedConnection && conn.isValid()) return;
  // An invalid choice also ends a wait: left waiting, the model would start observing a dorazad once it appears
  // although no window shows the connection any more.
  if (!conn.isValid() && !myViewedConnection.isValid() && !myToBeViewedConnection.isValid()) return;
  unObserveConnection(myViewedConnection);
  if (conn.isValid()) {
    observeConnection(conn);
  } else {
    myViewedConnection = DtRtiConnectionInfo::invalidConn();
    myToBeViewedConnection = DtRtiConnectionInfo::invalidConn();
    myViewedThroughPeer = DtRtiConnectionInfo::invalidConn();
  }
}

bool DtAssistantFederationsInfoMgr::locateDorazad(DtRtiConnectionInfo const& conn, DorazadLocation& where) const {
  where = DorazadLocation();
  where.target = conn;
  where.id = myConnectionInfoMgr->localDorazadCompId(conn);
  where.local = where.id >= 0;
  if (!where.local && !myConnectionInfoMgr->getRemoteDorazadLocation(conn, where.assistant, where.id)) {
    for (auto const& p : peersOf(myForwarderCompInfoMgr.get(), conn)) {
      if (where.id >= 0) break;
      where.id = myConnectionInfoMgr->localDorazadCompId(p);
      where.local = where.id >= 0;
      if (where.local || myConnectionInfoMgr->getRemoteDorazadLocation(p, where.assistant, where.id)) where.target = p;
    }
  }
  return where.id >= 0;
}

void DtAssistantFederationsInfoMgr::observeConnection(DtRtiConnectionInfo const& conn) {
  if (!conn.isValid()) return;
  myViewedThroughPeer = DtRtiConnectionInfo::invalidConn();
  if (!conn.useDorazad()) {
    myViewedConnection = conn;
    myToBeViewedConnection = DtRtiConnectionInfo::invalidConn();
    if (peer()) peer()->sendObserveFederationsMsg(conn, true, DtAssistantInfo(), -1);
    return;
  }
  DorazadLocation where;
  if (!locateDorazad(conn, where)) {
    myViewedConnection = DtRtiConnectionInfo::invalidConn();
    myToBeViewedConnection = conn;
    emit dorazadHasNoFederations(conn);
    return;
  }
  myViewedConnection = conn;
  myToBeViewedConnection = DtRtiConnectionInfo::invalidConn();
  if (where.target != conn) myViewedThroughPeer = where.target;
  if (where.local) {
    if (server()) server()->sendObserveDorazadMsg(where.id, true, requestedMs());
  } else if (peer()) {
    peer()->sendObserveFederationsMsg(where.target, true, where.assistant, where.id);
  }
}

// A forwarder's state names the peer forwarders it is linked with, and so where the dorazad of its connection is
// reached. A connection waiting for its dorazad is viewed once a newly linked peer leads to it: the dorazad
// connection of that peer is often known already, so no connection update would ever end the wait. A connection
// viewed through a peer whose link is gone waits again, its federations removed, rather than showing federations
// nobody reports any more, until a peer leads to it again.
void DtAssistantFederationsInfoMgr::processForwarderUpdated(const DtRtiConnectionInfo& conn) {
  if (!conn.isValid() || !conn.useDorazad()) return;
  DorazadLocation where;
  if (myToBeViewedConnection.isValid() && conn == myToBeViewedConnection) {
    if (locateDorazad(conn, where)) observeConnection(conn);
    return;
  }
  if (!myViewedThroughPeer.isValid() || conn != myViewedConnection) return;
  if (locateDorazad(conn, where) && where.target == myViewedThroughPeer) return;
  DtRtiConnectionInfo const lost = myViewedThroughPeer;
  unObserveDorazadConnection(lost);
  removeAllFederations(lost);
  observeConnection(conn);
}

void DtAssistantFederationsInfoMgr::unObserveConnection(DtRtiConnectionInfo const& conn) {
  if (!conn.isValid()) return;
  if (!conn.useDorazad()) {
    if (peer()) peer()->sendObserveFederationsMsg(conn, false, DtAssistantInfo(), -1);
    return;
  }
  DtRtiConnectionInfo target = conn;
  bool found = unObserveDorazadConnection(conn);
  // The peer the view went through first: once its link is gone it is no longer among the peers below, and its
  // dorazad would go on reporting to nobody.
  if (!found && myViewedThroughPeer.isValid() && conn == myViewedConnection &&
      unObserveDorazadConnection(myViewedThroughPeer)) {
    target = myViewedThroughPeer;
    found = true;
  }
  myViewedThroughPeer = DtRtiConnectionInfo::invalidConn();
  if (!found) {
    for (auto const& p : peersOf(myForwarderCompInfoMgr.get(), conn)) {
      if (unObserveDorazadConnection(p)) {
        target = p;
        found = true;
        break;
      }
    }
  }
  if (found) clearFederations(target);
}

bool DtAssistantFederationsInfoMgr::unObserveDorazadConnection(DtRtiConnectionInfo const& conn) {
  if (!conn.useDorazad()) return false;
  int const id = myConnectionInfoMgr->localDorazadCompId(conn);
  if (id < 0) {
    DtAssistantInfo assistant;
    int remoteId = -1;
    if (!myConnectionInfoMgr->getRemoteDorazadLocation(conn, assistant, remoteId)) return false;
    if (peer()) peer()->sendObserveFederationsMsg(conn, false, assistant, remoteId);
    return true;
  }
  // Assistants that observe it still need its reports.
  if (myRemotelyViewedConnections.count(conn)) return false;
  if (server()) server()->sendObserveDorazadMsg(id, false, requestedMs());
  return true;
}

void DtAssistantFederationsInfoMgr::sendObserveFederationsMsg() {
  if (!myViewedConnection.isValid() || !peer()) return;
  if (!myViewedConnection.useDorazad()) {
    peer()->sendObserveFederationsMsg(myViewedConnection, true, DtAssistantInfo(), -1);
    return;
  }
  if (myConnectionInfoMgr->localDorazadCompId(myViewedConnection) >= 0) return;
  DtAssistantInfo assistant;
  int id = -1;
  DtRtiConnectionInfo target = myViewedConnection;
  if (!myConnectionInfoMgr->getRemoteDorazadLocation(myViewedConnection, assistant, id)) {
    for (auto const& p : peersOf(myForwarderCompInfoMgr.get(), myViewedConnection)) {
      if (id >= 0) break;
      if (myConnectionInfoMgr->getRemoteDorazadLocation(p, assistant, id)) target = p;
    }
  }
  if (id >= 0) peer()->sendObserveFederationsMsg(target, true, assistant, id);
}

void DtAssistantFederationsInfoMgr::processConnectionsUpdate(const DtRtiConnectionAndConfiguration& conns) {
  for (auto const& entry : conns.connections()) {
    DtRtiConnectionInfoDataPair const pair(entry.first, entry.second);
    if (entry.first.useDorazad())
      processDorazadConnUpdate(pair);
    else
      processLightweightConnUpdate(pair);
  }
}

void DtAssistantFederationsInfoMgr::processDorazadConnUpdate(DtRtiConnectionInfoDataPair const& pair) {
  DtRtiConnectionInfo const& conn = pair.first;
  if (!pair.second.isStateVerified() || pair.second.dorazadCompId() < 0) {
    processConnectionRemoval(pair);
    return;
  }
  if (myKnownFederations.count(conn)) return;
  myKnownFederations[conn];
  if (pair.second.dorazadsAssistant().isThisAssistant()) myLocalDorazadConns[conn] = pair.second.dorazadCompId();
  myDorazadsStartedByRemoteRequest.erase(conn);
  // A view that waited for this dorazad starts. Only while waiting: a running view is kept.
  if (myToBeViewedConnection.isValid() &&
      (conn == myToBeViewedConnection ||
       (myForwarderCompInfoMgr && myForwarderCompInfoMgr->isObservedPeerOfViewedConnection(conn)))) {
    DtRtiConnectionInfo const waiting = myToBeViewedConnection;
    viewFederationsForConnection(waiting);
  }
}

void DtAssistantFederationsInfoMgr::processLightweightConnUpdate(DtRtiConnectionInfoDataPair const& pair) {
  if (!pair.second.isStateVerified()) {
    processConnectionRemoval(pair);
    return;
  }
  myKnownFederations[pair.first];
}

void DtAssistantFederationsInfoMgr::processConnectionRemoval(DtRtiConnectionInfoDataPair const& pair) {
  auto it = myKnownFederations.find(pair.first);
  if (it == myKnownFederations.end() || !(it->first == pair.first)) return;
  myLocalDorazadConns.erase(pair.first);
  myRemotelyViewedConnections.erase(pair.first);
  myConnsAwaitingRemoteUpdate.erase(pair.first);
  myKnownFederations.erase(it);
}

void DtAssistantFederationsInfoMgr::processConnectionsRemoval(const DtRtiConnectionAndConfiguration& conns) {
  for (auto const& entry : conns.connections()) processConnectionRemoval({entry.first, entry.second});
}

void DtAssistantFederationsInfoMgr::removeFederationsForDorazad(const DtAssistantComponentInfo* comp) {
  if (!comp || !comp->connUsed()) return;
  DtRtiConnectionInfo const conn = *comp->connUsed();
  if (knownMap(conn)) {
    removeAllFederations(conn);
    emit dorazadHasNoFederations(conn);
  }
  if (myRemotelyViewedConnections.count(conn)) {
    if (peer()) peer()->sendNoFederationMsg(pairOf(conn));
    myConnsAwaitingRemoteUpdate.erase(conn);
  }
}

void DtAssistantFederationsInfoMgr::removeAllFederations(DtRtiConnectionInfo const& conn) {
  FederationMap* map = knownMap(conn);
  if (!map) return;
  std::vector<QORRti::DtString> names;
  for (auto const& f : *map) names.push_back(f.first);
  // Each federation is still held while its removal is announced, so the views can read what they take down.
  for (auto const& name : names) emit federationRemoved(conn, name);
  clearFederations(conn);
}

void DtAssistantFederationsInfoMgr::processObserveMsg(DtAssistantStateObserveMsg const& msg) {
  if (msg.targetType() != 0 || !msg.isAssistantToAssistantMessage() || !peer()) return;
  DtRtiConnectionInfo conn;
  msg.getConnection(conn, peer()->destinationAddress(msg.destAddr()));
  DtAssistantInfo const observer = assistantInfoFromAssistantMsg(msg, nullptr);
  FederationMap* map = knownMap(conn);
  if (!map || msg.isLogRequest()) return;
  if (msg.isObserved()) {
    bool served = false;
    if (conn.useDorazad()) {
      DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(msg.compId());
      if (myLocalDorazadConns.count(conn) && comp) {
        served = true;
        peer()->sendObserveDorazadRspMsg(comp->notifyLevel(), msg.compId(), observer);
        if (!myRemotelyViewedConnections.count(conn) && conn != myViewedConnection) {
          map->clear();
          if (server()) server()->sendObserveDorazadMsg(msg.compId(), true, heartbeatMs());
        }
      }
    } else {
      for (auto const& f : *map) served = served || f.second.numLocalFederates() != 0;
    }
    if (!served) return;
    Observers& observers = myRemotelyViewedConnections[conn];
    if (observers.emplace(observer, true).second)
      myConnsAwaitingRemoteUpdate.insert(conn);
    else
      observers[observer] = true;
    return;
  }
  auto it = myRemotelyViewedConnections.find(conn);
  if (it == myRemotelyViewedConnections.end()) return;
  it->second.erase(observer);
  if (!it->second.empty()) return;
  myConnsAwaitingRemoteUpdate.erase(conn);
  myRemotelyViewedConnections.erase(it);
  if (conn.useDorazad() && conn != myViewedConnection) {
    if (server()) server()->sendObserveDorazadMsg(msg.compId(), false, heartbeatMs());
    map->clear();
  }
}

void DtAssistantFederationsInfoMgr::processExecObserveRspMsg(DtAssistantExecObserveRspMsg const&) {}
