/*
 * Keeps a record for the active forwarder connections, local and remote, and decides which
 * forwarders are asked to send their state. Connection updates create and drop the records.
 * Viewing a connection asks for its forwarder's state, and each state that arrives refills a
 * record, emits a signal and, for the viewed forwarder, adjusts which of its peers are observed.
 * Other assistants can watch local forwarders too, and the states are then relayed to them.
 * One-off listings run beside this: each is answered when complete, or by tick() after its
 * deadline.
 */
#include "networkCompInfoMgr.h"

#include <QOR/assistant/assistantCommandMsg.h>
#include <QOR/assistant/assistantStateObserveMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>

#include "componentMgr.h"
#include "connInfoMgr.h"

using QORRti::DtString;

// connections must not be null, because the heartbeat interval is read through it during member
// initialization. The server and the peer may each be null; callbacks are registered only with
// those that exist.
DtAssistantForwarderCompInfoMgr::DtAssistantForwarderCompInfoMgr(
    std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
    std::shared_ptr<DtAssistantComponentMgr> components, std::shared_ptr<DtAssistantConnectionInfoMgr> connections)
    : DtAssistantMgr(std::move(server), std::move(peer), router),
      myComponentMgr(std::move(components)),
      myConnectionInfoMgr(std::move(connections)),
      myClock(std::make_unique<QORRti::DtClock>()),
      myHeartbeatInterval(static_cast<int>(myConnectionInfoMgr->requestedAssistantHeartbeatInterval())) {
  DtAssistantSignalRouter& r = DtAssistantMgr::router();
  r.registerSlot(74, this, SLOT(sendObserveForwarderMsgToPeer()));
  r.registerSlot(74, this, SLOT(sendAllForwarderInfo()));
  r.registerSlot(76, this, SLOT(processConnectionsUpdate(const DtRtiConnectionAndConfiguration&)));
  r.registerSlot(77, this, SLOT(processConnectionsRemoval(const DtRtiConnectionAndConfiguration&)));
  r.registerSlot(9, this, SLOT(federateRemovalTimeChanged(float)));
  r.registerQueryResponder(2, this,
                           SLOT(provideForwarderInfo(const DtRtiConnectionInfo&, const DtAssistantForwarderInfo**)));
  r.registerQueryResponder(
      3, this, SLOT(providePeerForwarderInfo(const DtRtiConnectionInfo&, std::vector<DtAssistantForwarderInfo>*)));
  r.registerSignal(92, this, SIGNAL(forwarderAdded(const DtRtiConnectionInfo&)));
  r.registerSignal(93, this, SIGNAL(forwarderConnUpdated(const DtRtiConnectionInfo&)));
  r.registerSignal(94, this, SIGNAL(forwarderUpdated(const DtRtiConnectionInfo&)));
  r.registerSignal(95, this, SIGNAL(forwarderRemoved(const DtRtiConnectionInfo&)));
  if (this->peer()) this->peer()->addMsgCallback(DtAssistantStateObserveMsgKind, &processForwarderObserveMsg, this);
  if (this->server()) {
    this->server()->addMsgCallback(DtAssistantCommandMsgKind, &processAssistantCommandMsg, this);
    // State messages arrive from the server and from the peer through the same callback;
    // processForwarderStateMsgForConnection tells the two routes apart by
    // isAssistantToAssistantMessage().
    this->server()->addMsgCallback(DtAssistantForwarderStateMsgKind, &processForwarderStateMsgForConnection, this);
  }
  if (this->peer())
    this->peer()->addMsgCallback(DtAssistantForwarderStateMsgKind, &processForwarderStateMsgForConnection, this);
}

// The callbacks were registered with a raw this pointer, so each one added in the constructor must
// be removed here with the same kind and function. The stop messages for the peers go out first,
// while the viewed connection and the records they are worked out from still exist.
DtAssistantForwarderCompInfoMgr::~DtAssistantForwarderCompInfoMgr() {
  if (myViewedConnection.isValid()) sendObserveForwarderMsgForViewedPeers(false);
  if (peer()) {
    peer()->removeMsgCallback(DtAssistantStateObserveMsgKind, &processForwarderObserveMsg, this);
    peer()->removeMsgCallback(DtAssistantForwarderStateMsgKind, &processForwarderStateMsgForConnection, this);
  }
  if (server()) {
    server()->removeMsgCallback(DtAssistantCommandMsgKind, &processAssistantCommandMsg, this);
    server()->removeMsgCallback(DtAssistantForwarderStateMsgKind, &processForwarderStateMsgForConnection, this);
  }
}

// The static callbacks turn the registered pointer back into the object. Their downcast of the
// message relies on being registered for the matching message kind only.
void DtAssistantForwarderCompInfoMgr::processForwarderObserveMsg(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantForwarderCompInfoMgr*>(self)->processForwarderObserveMsg(
      static_cast<DtAssistantStateObserveMsg const&>(msg));
}

void DtAssistantForwarderCompInfoMgr::processForwarderStateMsgForConnection(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantForwarderCompInfoMgr*>(self)->processForwarderStateMsgForConnection(
      static_cast<DtAssistantForwarderStateMsg const&>(msg));
}

void DtAssistantForwarderCompInfoMgr::processAssistantCommandMsg(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantForwarderCompInfoMgr*>(self)->processAssistantCommandMsg(
      static_cast<DtAssistantCommandMsg const&>(msg));
}

void DtAssistantForwarderCompInfoMgr::processAssistantCommandMsg(DtAssistantCommandMsg const& msg) {
  // The tool's "list forwarders"; its other commands are the federations model's.
  constexpr unsigned char theListForwardersCommand = 2;
  if (msg.commandType() == theListForwardersCommand && server())
    requestSingleUpdateFromConnectedForwarders(server()->currentCompId());
}

bool DtAssistantForwarderCompInfoMgr::isLocalForwarder(DtRtiConnectionInfo const& conn) const {
  return myLocalForwarders.count(conn) > 0;
}

bool DtAssistantForwarderCompInfoMgr::isRemoteForwarder(DtRtiConnectionInfo const& conn) const {
  return myRemoteForwarders.count(conn) > 0;
}

// Local records are searched before remote ones. The pointer refers to the map's own element, so
// it survives insertions of other records but not the removal of this one.
DtAssistantForwarderInfo const* DtAssistantForwarderCompInfoMgr::forwarderInfo(DtRtiConnectionInfo const& conn) const {
  auto local = myLocalForwarders.find(conn);
  if (local != myLocalForwarders.end()) return &local->second;
  auto remote = myRemoteForwarders.find(conn);
  return remote == myRemoteForwarders.end() ? nullptr : &remote->second;
}

// An unknown connection sets *info to null rather than leaving it untouched.
void DtAssistantForwarderCompInfoMgr::provideForwarderInfo(const DtRtiConnectionInfo& conn,
                                                           const DtAssistantForwarderInfo** info) {
  if (info) *info = forwarderInfo(conn);
}

// The list is emptied first, so it never keeps entries from an earlier query. It receives copies,
// which the caller can hold after the records themselves are removed.
void DtAssistantForwarderCompInfoMgr::providePeerForwarderInfo(const DtRtiConnectionInfo& conn,
                                                               std::vector<DtAssistantForwarderInfo>* infos) {
  if (!infos) return;
  infos->clear();
  std::set<DtRtiConnectionInfo> peers;
  getPeerForwarders(conn, peers);
  for (auto const& p : peers) {
    if (auto const* info = forwarderInfo(p)) infos->push_back(*info);
  }
}

// Returns pointers to the live records, not copies, so they must not be kept once a connection may
// have been removed.
std::set<DtAssistantForwarderInfo const*> DtAssistantForwarderCompInfoMgr::peerForwarderInfos(
    DtRtiConnectionInfo const& conn) const {
  std::set<DtAssistantForwarderInfo const*> infos;
  std::set<DtRtiConnectionInfo> peers;
  getPeerForwarders(conn, peers);
  for (auto const& p : peers) {
    if (auto const* info = forwarderInfo(p)) infos.insert(info);
  }
  return infos;
}

void DtAssistantForwarderCompInfoMgr::processConnectionsUpdate(const DtRtiConnectionAndConfiguration& conns) {
  for (auto const& entry : conns.connections()) {
    DtRtiConnectionInfo const& conn = entry.first;
    if (!conn.useDorazad()) continue;
    if (entry.second.isStateActive()) {
      // The record is created before forwarderAdded is emitted, so a receiver can already look it
      // up. A connection that has a record keeps it, contents included, and is only announced as
      // updated.
      if (!forwarderInfo(conn)) {
        // Local records keep their last state message because it is relayed later to assistants
        // watching the forwarder; for remote ones no copy is kept.
        if (entry.second.forwardersAssistant().isThisAssistant())
          myLocalForwarders.emplace(conn, DtAssistantForwarderInfo(true));
        else
          myRemoteForwarders.emplace(conn, DtAssistantForwarderInfo(false));
        emit forwarderAdded(conn);
      } else {
        emit forwarderConnUpdated(conn);
      }
    } else {
      // The signal goes out before the record is erased, so a directly connected slot can still
      // query the forwarder.
      emit forwarderRemoved(conn);
      myRemotelyViewedForwarders.erase(conn);
      // The remote map is tried only when the local map held nothing, so the debug line means that
      // the connection was in neither.
      if (!myLocalForwarders.erase(conn) && !myRemoteForwarders.erase(conn))
        QORRti::DtDebug << "DtAssistantForwarderCompInfoMgr::processConnectionsUpdate !remote" << std::endl;
    }
  }
}

void DtAssistantForwarderCompInfoMgr::processConnectionsRemoval(const DtRtiConnectionAndConfiguration& conns) {
  for (auto const& entry : conns.connections()) {
    if (!entry.first.useDorazad()) continue;
    // Emitted before the erase here as well, while the record can still be found.
    emit forwarderRemoved(entry.first);
    if (entry.second.forwardersAssistant().isThisAssistant())
      myLocalForwarders.erase(entry.first);
    else
      myRemoteForwarders.erase(entry.first);
  }
}

// Maps a peer entry, as a forwarder reported it, to a connection known here; the flag tells
// whether that connection is local. The first match wins, local ones before remote ones, and no
// match gives the invalid connection with false.
std::pair<DtRtiConnectionInfo, bool> DtAssistantForwarderCompInfoMgr::forwarderConnectionInfo(
    DtAssistantNetworkCompInfo const& peer) const {
  for (auto const& entry : myLocalForwarders) {
    DtRtiConnectionInfo const& c = entry.first;
    if (c.forwarderPort() == peer.port() &&
        (c.tcpAddress() == peer.privateAddress() || c.tcpAddress() == peer.address()))
      return {c, true};
  }
  for (auto const& entry : myRemoteForwarders) {
    // A remote match on the private address must also match on the public one, since separate
    // networks can use the same private addresses. If a peer reports address A and private address
    // B, a remote connection with TCP address B matches only when its public address is A, while a
    // local one matches on B alone. The port must agree in either case.
    DtRtiConnectionInfo const& c = entry.first;
    if (c.forwarderPort() == peer.port() &&
        (c.tcpAddress() == peer.address() ||
         (c.publicAddress() == peer.address() && c.tcpAddress() == peer.privateAddress())))
      return {c, false};
  }
  return {DtRtiConnectionInfo::invalidConn(), false};
}

bool DtAssistantForwarderCompInfoMgr::isObservedPeerOfViewedConnection(DtRtiConnectionInfo const& conn) const {
  return myObservedPeers.count(conn) > 0;
}

void DtAssistantForwarderCompInfoMgr::updateObservedPeers(DtRtiConnectionInfo const& conn, bool observed) {
  if (observed)
    myObservedPeers.insert(conn);
  else
    myObservedPeers.erase(conn);
}

// Fills peers with the connections that conn's record names and that can be resolved here, and
// returns their number. The set is cleared even when the result is 0 because conn is invalid, uses
// no dorazad or has no record.
int DtAssistantForwarderCompInfoMgr::getPeerForwarders(DtRtiConnectionInfo const& conn,
                                                       std::set<DtRtiConnectionInfo>& peers) const {
  peers.clear();
  if (!conn.isValid() || !conn.useDorazad()) return 0;
  DtAssistantForwarderInfo const* info = forwarderInfo(conn);
  if (!info) return 0;
  for (auto const& p : info->peerForwarders()) {
    auto found = forwarderConnectionInfo(p.second);
    // Skips conn itself. Two peer entries that resolve to the same connection count once, because
    // peers is a set.
    if (found.first.isValid() && found.first != conn) peers.insert(found.first);
  }
  return static_cast<int>(peers.size());
}

// Reads only conn's record, so the answer depends on the order of the arguments: it can be true
// for (A, B) and false for (B, A) until B's own record lists A.
bool DtAssistantForwarderCompInfoMgr::isPeerForwarder(DtRtiConnectionInfo const& conn,
                                                      DtRtiConnectionInfo const& other) const {
  if (!conn.isValid() || !conn.useDorazad() || !other.isValid() || !other.useDorazad()) return false;
  DtAssistantForwarderInfo const* info = forwarderInfo(conn);
  if (!info) return false;
  for (auto const& p : info->peerForwarders()) {
    auto found = forwarderConnectionInfo(p.second);
    if (found.first.isValid() && found.first == other) return true;
  }
  return false;
}

// A negative id stands for no component and is ignored. The interval is multiplied by 1000 for the
// message, so 5 is sent as 5000.
void DtAssistantForwarderCompInfoMgr::observeLocal(int compId, bool observe) {
  if (compId >= 0 && server())
    server()->sendObserveHubrelayMsg(compId, observe, static_cast<unsigned int>(myHeartbeatInterval) * 1000u,
                                     removalTime());
}

// Switches the view in two halves: first the old connection's observations are withdrawn, then the
// new one's are requested. An invalid conn ends the viewing after the first half.
void DtAssistantForwarderCompInfoMgr::viewNetworkComponentsForConnection(DtRtiConnectionInfo const& conn) {
  if (myViewedConnection.isValid()) {
    if (isLocalForwarder(myViewedConnection)) {
      // Other assistants may still depend on this forwarder's states, so it is told to stop only
      // when none of them watches it.
      if (!isRemotelyViewed(myViewedConnection)) {
        int const hubrelay = myConnectionInfoMgr->localHubrelayCompId(myViewedConnection);
        if (hubrelay >= 0 && server()) {
          server()->sendObserveHubrelayMsg(
              hubrelay, false, myConnectionInfoMgr->requestedAssistantHeartbeatInterval() * 1000u, removalTime());
          int const dorazad = myConnectionInfoMgr->localDorazadCompId(myViewedConnection);
          if (dorazad >= 0) server()->sendObserveDorazadLogMsg(dorazad, false);
        }
      }
    } else if (isRemoteForwarder(myViewedConnection)) {
      sendObserveForwarderMsgToPeer(false);
    }
    // Must run before myViewedConnection changes, because it works out the peers from that member.
    sendObserveForwarderMsgForViewedPeers(false);
  }
  if (!conn.isValid()) {
    myViewedConnection = DtRtiConnectionInfo::invalidConn();
    return;
  }
  myViewedConnection = conn;
  // Runs after the assignment for the same reason. It covers only peers the record already names;
  // followViewedPeers picks up the rest as states arrive.
  sendObserveForwarderMsgForViewedPeers(true);
  if (isLocalForwarder(conn)) {
    // The forwarder is already sending its state for another assistant, so no new request is
    // needed and the view is refreshed from the present record.
    if (isRemotelyViewed(conn)) {
      emit forwarderUpdated(conn);
    } else {
      int const hubrelay = myConnectionInfoMgr->localHubrelayCompId(conn);
      if (hubrelay >= 0 && server())
        server()->sendObserveHubrelayMsg(
            hubrelay, true, myConnectionInfoMgr->requestedAssistantHeartbeatInterval() * 1000u, removalTime());
    }
  } else if (isRemoteForwarder(conn)) {
    sendObserveForwarderMsgToPeer(true);
  }
}

// A remote forwarder is reached through its own assistant, so both that assistant and the
// component id there must be known; otherwise nothing is sent.
void DtAssistantForwarderCompInfoMgr::sendObserveForwarderMsgToPeer(bool observe) {
  if (!myViewedConnection.isValid() || !peer()) return;
  DtAssistantInfo assistant;
  int compId = -1;
  if (myConnectionInfoMgr->getRemoteHubrelayLocation(myViewedConnection, assistant, compId))
    peer()->sendObserveHubrelayMsg(myViewedConnection, observe, assistant, compId);
}

void DtAssistantForwarderCompInfoMgr::sendObserveForwarderMsgForViewedPeers(bool observe) {
  if (!myViewedConnection.isValid() || !myViewedConnection.useDorazad()) return;
  DtAssistantForwarderInfo const* info = forwarderInfo(myViewedConnection);
  if (!info) return;
  // Copied: observing may not change the record, but the map of records is not ours to hold across the sends.
  auto const peers = info->peerForwarders();
  for (auto const& p : peers) {
    auto const found = forwarderConnectionInfo(p.second);
    DtRtiConnectionInfo const& peerConn = found.first;
    if (!peerConn.isValid() || peerConn == myViewedConnection) continue;
    // Peers already in the wanted state are skipped. This lets followViewedPeers call the method
    // on each state message without repeating requests: with observe true, a peer in
    // myObservedPeers is passed over.
    if (isObservedPeerOfViewedConnection(peerConn) == observe) continue;
    observePeer(peerConn, found.second, observe);
  }
}

void DtAssistantForwarderCompInfoMgr::observePeer(DtRtiConnectionInfo const& peerConn, bool local, bool observe) {
  if (local) {
    // Starting is unconditional, but a stop is held back while another assistant still watches
    // this local forwarder.
    if (observe || !isRemotelyViewed(peerConn))
      observeLocal(myConnectionInfoMgr->localHubrelayCompId(peerConn), observe);
  } else {
    DtAssistantInfo assistant;
    int compId = -1;
    if (peer() && myConnectionInfoMgr->getRemoteHubrelayLocation(peerConn, assistant, compId))
      peer()->sendObserveHubrelayMsg(peerConn, observe, assistant, compId);
  }
  updateObservedPeers(peerConn, observe);
}

// The viewed forwarder's record is filled by its state messages, which start only once it is viewed, and its peer
// links come and go: the peers are followed as each state names them. Observing them only when the view changes
// would leave a newly viewed forwarder's peers unobserved for good (its record names none yet), so their states
// would be dropped and the view would show them empty.
void DtAssistantForwarderCompInfoMgr::followViewedPeers() {
  std::set<DtRtiConnectionInfo> listed;
  getPeerForwarders(myViewedConnection, listed);
  // Iterates over a copy because observePeer erases from myObservedPeers, which would invalidate
  // the loop's iterator.
  auto const observed = myObservedPeers;
  for (auto const& p : observed)
    if (!listed.count(p)) observePeer(p, isLocalForwarder(p), false);
  sendObserveForwarderMsgForViewedPeers(true);
}

// Handles another assistant's request to start or stop watching a forwarder that is local here.
// Observers are collected per connection, so the component is asked to start for the first one
// only, and a later one just joins the set.
void DtAssistantForwarderCompInfoMgr::processForwarderObserveMsg(DtAssistantStateObserveMsg const& msg) {
  if (!msg.isAssistantToAssistantMessage() || msg.targetType() != 2 || msg.isLogRequest() || !peer()) return;
  DtRtiConnectionInfo conn;
  msg.getConnection(conn, peer()->destinationAddress(msg.destAddr()));
  if (!isLocalForwarder(conn)) return;
  DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(msg.compId());
  if (!comp || !comp->connUsed()) return;
  DtAssistantInfo const observer = assistantInfoFromAssistantMsg(msg, nullptr);
  DtRtiConnectionInfo const key = *comp->connUsed();
  auto entry = myRemotelyViewedForwarders.find(key);
  if (msg.isObserved()) {
    if (entry != myRemotelyViewedForwarders.end()) {
      entry->second.insert(observer);
      return;
    }
    myRemotelyViewedForwarders[key].insert(observer);
    // If the forwarder is on view here, it has already been asked for its state. The new observer
    // is then served from the last message kept, if there is one, rather than by a second request.
    if (key != myViewedConnection) {
      observeLocal(msg.compId(), true);
    } else if (auto const* info = forwarderInfo(key)) {
      if (info->lastStateMsg()) relayToAllAssistants(*info->lastStateMsg(), key);
    }
  } else if (entry != myRemotelyViewedForwarders.end()) {
    entry->second.erase(observer);
    // Empty sets are removed, so an entry in the map means that at least one assistant is
    // watching. With two observers, the first to leave changes only the set; the second removes
    // the entry.
    if (entry->second.empty()) {
      myRemotelyViewedForwarders.erase(entry);
      if (key != myViewedConnection) observeLocal(msg.compId(), false);
    }
  }
}

// The component id put on the relayed message is taken from the connection's data, which is looked
// up anew for each relay.
void DtAssistantForwarderCompInfoMgr::relayToAllAssistants(DtAssistantMsg const& msg, DtRtiConnectionInfo const& conn) {
  if (!peer()) return;
  DtRtiConnectionInfoDataPair pair(conn, DtRtiAssociatedConnectionData());
  myConnectionInfoMgr->getConnectionInfo(pair);
  peer()->forwardMsg(msg, pair.second.forwarderCompId(), DtAssistantInfo());
}

// Handles both routes for a state message. One from another assistant is matched to a remote
// connection by its sender and component id; any other is attributed to the server's current
// component. On both routes the record is updated before the signal, so receivers read the new
// values.
void DtAssistantForwarderCompInfoMgr::processForwarderStateMsgForConnection(DtAssistantForwarderStateMsg const& msg) {
  if (msg.isAssistantToAssistantMessage()) {
    if (!myViewedConnection.isValid()) return;
    DtRtiConnectionInfoDataPair pair;
    if (!myConnectionInfoMgr->getRemoteForwarderConnInfo(assistantInfoFromAssistantMsg(msg, nullptr), msg.compId(),
                                                         pair))
      return;
    DtRtiConnectionInfo const& conn = pair.first;
    // States of forwarders that are neither viewed nor observed as peers are dropped, even though
    // a record for them may exist.
    if (conn != myViewedConnection && !isObservedPeerOfViewedConnection(conn)) return;
    auto record = myRemoteForwarders.find(conn);
    if (record == myRemoteForwarders.end()) return;
    record->second.updateFromStateMsg(msg);
    emit forwarderUpdated(conn);
    // Comes after the update because it reads the peers from the new record. An observed peer's
    // state does not trigger it, so observation does not spread to peers of peers.
    if (conn == myViewedConnection) followViewedPeers();
    return;
  }
  if (!server()) return;
  DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(server()->currentCompId());
  if (!comp) return;
  if (comp->connUsed()) {
    DtRtiConnectionInfo const conn = *comp->connUsed();
    auto record = myLocalForwarders.find(conn);
    if (record != myLocalForwarders.end()) {
      record->second.updateFromStateMsg(msg);
      emit forwarderUpdated(conn);
      // The incoming message is passed on directly; the stored copy serves observers who join
      // later and sendAllForwarderInfo.
      if (isRemotelyViewed(conn)) relayToAllAssistants(msg, conn);
      if (conn == myViewedConnection) followViewedPeers();
    }
  }
  // Runs even when the component has no connection or record, because a pending listing waits for
  // an answer from each component it asked.
  handleRtiCommands(msg);
}

// Repeats the last known state of each watched local forwarder from the stored messages, without
// asking the forwarders again. One that has not reported yet is passed over.
void DtAssistantForwarderCompInfoMgr::sendAllForwarderInfo() {
  for (auto const& entry : myRemotelyViewedForwarders) {
    auto record = myLocalForwarders.find(entry.first);
    if (record != myLocalForwarders.end() && record->second.lastStateMsg())
      relayToAllAssistants(*record->second.lastStateMsg(), entry.first);
  }
}

// Asks each connected forwarder once for its state and files the request under requester and
// deadline. The reply is sent later, by handleRtiCommands or pruneTimedOutSingleUpdates.
void DtAssistantForwarderCompInfoMgr::requestSingleUpdateFromConnectedForwarders(int requester) {
  double deadline = myClock->absRealTime() + theListWait;
  std::map<int, DtString> texts;
  for (auto const& entry : myComponentMgr->forwarderComponents()) {
    // Each component needs its entry now, because handleRtiCommands ignores a sender that has none
    // in the request.
    texts[entry.first] = DtString("");
    if (server()) server()->sendSingleObserveForwarderMsg(entry.first);
  }
  // With no forwarder to wait for, no answer will ever complete the request, so it expires at
  // once: asked at time 50, it is answered by the first tick after 50.
  if (texts.empty()) deadline = myClock->absRealTime();
  myPendingSingleUpdates[{requester, deadline}] = texts;
}

// One state message serves all pending requests that list its sender, and a state sent for
// ordinary observation counts as well as one sent for the listing.
void DtAssistantForwarderCompInfoMgr::handleRtiCommands(DtAssistantForwarderStateMsg const& msg) {
  if (!server()) return;
  int const sender = server()->currentCompId();
  for (auto it = myPendingSingleUpdates.begin(); it != myPendingSingleUpdates.end();) {
    auto text = it->second.find(sender);
    if (text == it->second.end()) {
      ++it;
      continue;
    }
    text->second = msg.toString();
    bool complete = true;
    // A request is complete when no text is empty. If components 3 and 5 were asked, the message
    // from 3 leaves 5's text empty and the request waits; the message from 5 then sends the list.
    for (auto const& t : it->second) complete = complete && !t.second.isEmpty();
    if (complete) {
      server()->sendAssistantCommandResponseMsg(it->first.first,
                                                myComponentMgr->printForwarderComponentsList(it->second));
      // erase returns the next element, so this branch must not advance the iterator again.
      it = myPendingSingleUpdates.erase(it);
    } else {
      ++it;
    }
  }
}

// Answers overdue requests with whatever has arrived, so one silent forwarder cannot hold back the
// whole list. Without a server the request is dropped unanswered.
void DtAssistantForwarderCompInfoMgr::pruneTimedOutSingleUpdates() {
  double const now = myClock->absRealTime();
  for (auto it = myPendingSingleUpdates.begin(); it != myPendingSingleUpdates.end();) {
    if (it->first.second < now) {
      if (server())
        server()->sendAssistantCommandResponseMsg(it->first.first,
                                                  myComponentMgr->printForwarderComponentsList(it->second));
      it = myPendingSingleUpdates.erase(it);
    } else {
      ++it;
    }
  }
}

void DtAssistantForwarderCompInfoMgr::tick() {
  int const requested = static_cast<int>(myConnectionInfoMgr->requestedAssistantHeartbeatInterval());
  int const actual = static_cast<int>(myConnectionInfoMgr->assistantHeartbeatInterval());
  // Acts only when the interval in use matches neither the requested nor the actual one. With 20
  // in use, 5 requested and 10 actual, it becomes 5; with 10 in use nothing happens. The new value
  // equals one of the two, so the requests are not repeated on each tick.
  if (myHeartbeatInterval != requested && myHeartbeatInterval != actual) {
    myHeartbeatInterval = std::min(requested, actual);
    for (auto const& entry : myRemotelyViewedForwarders)
      observeLocal(myConnectionInfoMgr->localHubrelayCompId(entry.first), true);
    // A viewed connection that other assistants also watch was covered by the loop above, so it is
    // not asked twice.
    if (!isRemotelyViewed(myViewedConnection) && myViewedConnection.isValid())
      observeLocal(myConnectionInfoMgr->localHubrelayCompId(myViewedConnection), true);
  }
  // Listings have no timer of their own, so overdue ones are answered only as often as tick() is
  // called.
  if (!myPendingSingleUpdates.empty()) pruneTimedOutSingleUpdates();
}

// The removal time travels inside the observe message, so forwarders already being observed are
// sent a new one to learn of the change. The viewed connection is added only if the loop has not
// covered it.
void DtAssistantForwarderCompInfoMgr::federateRemovalTimeChanged(float seconds) {
  myFederateRemovalTime = seconds;
  for (auto const& entry : myRemotelyViewedForwarders)
    observeLocal(myConnectionInfoMgr->localHubrelayCompId(entry.first), true);
  if (!isRemotelyViewed(myViewedConnection) && myViewedConnection.isValid())
    observeLocal(myConnectionInfoMgr->localHubrelayCompId(myViewedConnection), true);
}
