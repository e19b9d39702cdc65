#include "remoteAssistantInfoMgr.h"

#include <QOR/assistant/stewardPeer.h>

#include <cstring>
#include <vector>

using QORRti::DtU128;

namespace {
DtU128 const theNilId;
}  // namespace

DtRemoteAssistantInfoMgr::DtRemoteAssistantInfoMgr(std::shared_ptr<DtStewardServer> server,
                                                   std::shared_ptr<DtStewardPeer> peer,
                                                   DtAssistantSignalRouter& router,
                                                   std::shared_ptr<DtAssistantConnectionInfoMgr> connInfo,
                                                   TimeSource now)
    : DtAssistantMgr(std::move(server), std::move(peer), router),
      myConnInfo(std::move(connInfo)),
      myNow(now ? std::move(now) : TimeSource([this] { return timeoutClock.absRealTime(); })) {
  timeoutClock.init();
  myLastTimeoutPass = myNow();
  auto& r = this->router();
  r.registerSlot(79, this, SLOT(processAssistantFound(const DtAssistantInfo&)));
  r.registerSlot(80, this, SLOT(processAssistantLost(const DtAssistantInfo&)));
  r.registerSlot(119, this, SLOT(processConnectionAdded(const DtAssistantConnectionStruct&)));
  r.registerSlot(120, this, SLOT(processConnectionRemoved(const DtAssistantConnectionStruct&)));
  r.registerSlot(121, this, SLOT(processConnectionConnect(const DtAssistantConnectionStruct&)));
  r.registerSlot(122, this, SLOT(processConnectionDisconnect(const DtAssistantConnectionStruct&)));
  r.registerSignal(123, this, SIGNAL(assistantToAssistantConnectionAdded(const DtAssistantConnectionStruct&)));
  r.registerSignal(124, this, SIGNAL(assistantToAssistantConnectionRemoved(const DtAssistantConnectionStruct&)));
  r.registerSignal(125, this,
                   SIGNAL(assistantToAssistantConnectionChanged(const DtAssistantConnectionStruct&,
                                                                DtAssistantConnectionState)));
  r.registerSlot(126, this,
                 SLOT(assistantConnectionInfoUpdated(const DtAssistantConnectionStruct&,
                                                     const DtAssistantConnectionStruct&)));
  r.registerQuery(5, this, SIGNAL(queryAssistantInfo(const DtAssistantUuid&, DtAssistantInfo*)));
  if (DtStewardPeer* p = this->peer().get()) {
    p->addMsgCallback(DtAssistantToAssistantConnectionMsgKind,
                      &DtRemoteAssistantInfoMgr::processAssistantToAssistantConnectionMsg, this);
    p->addConnectionLostCallback(&DtRemoteAssistantInfoMgr::handleAssistantConnectionLost, this);
  }
}

DtRemoteAssistantInfoMgr::~DtRemoteAssistantInfoMgr() {
  if (DtStewardPeer* p = peer().get()) {
    p->removeMsgCallback(DtAssistantToAssistantConnectionMsgKind,
                         &DtRemoteAssistantInfoMgr::processAssistantToAssistantConnectionMsg, this);
    p->removeConnectionLostCallback(&DtRemoteAssistantInfoMgr::handleAssistantConnectionLost, this);
  }
}

void DtRemoteAssistantInfoMgr::processAssistantToAssistantConnectionMsg(DtAssistantMsg const& msg, void* self) {
  static_cast<DtRemoteAssistantInfoMgr*>(self)->processAssistantToAssistantConnectionMsg(
      static_cast<DtAssistantToAssistantConnectionMsg const&>(msg));
}

void DtRemoteAssistantInfoMgr::handleAssistantConnectionLost(DtAssistantConnectionStruct const& record, void* self) {
  static_cast<DtRemoteAssistantInfoMgr*>(self)->handleAssistantConnectionLost(record);
}

DtU128 DtRemoteAssistantInfoMgr::newConnectionId() { return DtBoostUuidToDtUuid(DtRandomUuid()); }

DtU128 DtRemoteAssistantInfoMgr::senderUuid(DtAssistantMsg const& msg) {
  QORRti::DtNetU128 uuid;
  if (unsigned char const* bytes = msg.sourceUuid()) std::memcpy(&uuid, bytes, sizeof uuid);
  return uuid;
}

void DtRemoteAssistantInfoMgr::initialize() {
  auto const links = myConnInfo->connectionsAndConfigurations().foreignAssistants();
  for (DtAssistantConnectionStruct const& link : links) Q_EMIT assistantToAssistantConnectionAdded(link);
}

void DtRemoteAssistantInfoMgr::tick() { processTimeouts(); }

void DtRemoteAssistantInfoMgr::send(DtAssistantConnectionStruct const& record, DtAssistantHandshakeType type,
                                    DtU128 const& id, DtU128 const& ackId) {
  if (DtStewardPeer* p = peer().get()) p->sendAssistantConnMsg(record, type, id, ackId);
}

void DtRemoteAssistantInfoMgr::processAssistantToAssistantConnectionMsg(
    DtAssistantToAssistantConnectionMsg const& msg) {
  DtStewardPeer* p = peer().get();
  if (!p) return;
  DtAssistantHandshakeType const type = msg.getHandshakeType();
  if (type > DtAssistantHandshakeRst) return;
  DtAssistantConnectionStruct record;
  record.localInterface = p->destinationAddress(msg.destAddr());
  record.publicAddress = p->currentReceivedEndpoint().address();
  record.port = static_cast<unsigned int>(msg.sourceId());
  record.connectionType = msg.getConnectionType();
  record.uuid = senderUuid(msg);
  record.connectionId = type == DtAssistantHandshakeSyn ? newConnectionId() : msg.getAckConnectionId();
  switch (type) {
    case DtAssistantHandshakeSyn:
      handleSyn(msg, record);
      break;
    case DtAssistantHandshakeSynAck:
      handleSynAck(msg, record);
      break;
    case DtAssistantHandshakeAck:
      handleAck(msg, record);
      break;
    case DtAssistantHandshakeFin:
      handleFin(msg, record);
      break;
    case DtAssistantHandshakeFinAck:
      handleFinAck(msg, record);
      break;
    case DtAssistantHandshakeRst:
      handleRst(msg, record);
      break;
  }
}

bool DtRemoteAssistantInfoMgr::isAlreadyConnected(DtAssistantToAssistantConnectionMsg const& msg,
                                                  bool linksOnly) const {
  DtU128 const uuid = senderUuid(msg);
  if (connectedAssistants.count(uuid) > 0) return true;
  return !linksOnly && myConnInfo->remoteAssistant(QORRti::DtNetU128(uuid)) != nullptr;
}

void DtRemoteAssistantInfoMgr::handleSyn(DtAssistantToAssistantConnectionMsg const& msg,
                                         DtAssistantConnectionStruct& record) {
  if (!allowConnections() || isAlreadyConnected(msg, false)) return;
  // The peer sends a handshake message on each of its sockets, so one SYN can arrive more than once: the copies get
  // the answer the first one got, never a second link id of this side.
  for (auto const& [pending, due] : pendingSynAcks) {
    if (pending.uuid == record.uuid) {
      send(pending, DtAssistantHandshakeSynAck, pending.connectionId, msg.getConnectionId());
      return;
    }
  }
  pendingSynAcks[record] = deadline();
  addAssistantConnection(record, true);
  Q_EMIT assistantToAssistantConnectionChanged(record, DtAssistantConnectionConnecting);
  send(record, DtAssistantHandshakeSynAck, record.connectionId, msg.getConnectionId());
}

void DtRemoteAssistantInfoMgr::handleSynAck(DtAssistantToAssistantConnectionMsg const& msg,
                                            DtAssistantConnectionStruct& record) {
  if (!allowConnections() || isAlreadyConnected(msg, false)) return;
  auto pending = pendingSyns.find(record);
  if (pending == pendingSyns.end()) return;
  // The link keeps the address and port the user entered, the message adds the other side's uuid: the message's
  // source id is that assistant's client port, which RTI_ASSISTANT_CLIENT_PORT may set apart from the port its peer
  // listens on, and the ACK and every later message of the link would go there and be lost.
  DtAssistantConnectionStruct link = pending->first;
  link.uuid = record.uuid;
  link.localInterface = record.localInterface;
  DtU128 const remoteId = msg.getConnectionId();
  send(link, DtAssistantHandshakeAck, link.connectionId, remoteId);
  if (DtStewardPeer* p = peer().get()) p->addForeignAssistantConnection(link, p->destinationAddress(msg.destAddr()));
  connectingAssistantConnection(link, remoteId);
  addPendingAssistantInfo(link);
  pendingSyns.erase(pending);
  addAssistantConnection(link, true);
  Q_EMIT assistantToAssistantConnectionChanged(link, DtAssistantConnectionConnected);
}

void DtRemoteAssistantInfoMgr::handleAck(DtAssistantToAssistantConnectionMsg const& msg,
                                         DtAssistantConnectionStruct& record) {
  if (!allowConnections() || isAlreadyConnected(msg, false)) return;
  auto pending = pendingSynAcks.find(record);
  if (pending == pendingSynAcks.end()) return;
  DtAssistantConnectionStruct const link = pending->first;
  if (DtStewardPeer* p = peer().get()) p->addForeignAssistantConnection(link, p->destinationAddress(msg.destAddr()));
  connectingAssistantConnection(link, msg.getConnectionId());
  addPendingAssistantInfo(link);
  Q_EMIT assistantToAssistantConnectionChanged(link, DtAssistantConnectionConnected);
  pendingSynAcks.erase(link);
}

void DtRemoteAssistantInfoMgr::handleFin(DtAssistantToAssistantConnectionMsg const& msg,
                                         DtAssistantConnectionStruct& record) {
  if (!isAlreadyConnected(msg, false)) return;
  auto linked = connectedAssistants.find(record.uuid);
  DtAssistantConnectionStruct const link = linked != connectedAssistants.end() ? linked->second.first : record;
  send(link, DtAssistantHandshakeFinAck, link.connectionId, msg.getConnectionId());
  disconnectingAssistantConnection(link, DtAssistantConnectionDisconnected);
}

// The side that sent FIN has already torn its link down.
void DtRemoteAssistantInfoMgr::handleFinAck(DtAssistantToAssistantConnectionMsg const&, DtAssistantConnectionStruct&) {}

void DtRemoteAssistantInfoMgr::handleRst(DtAssistantToAssistantConnectionMsg const& msg,
                                         DtAssistantConnectionStruct& record) {
  if (!isAlreadyConnected(msg, true)) return;
  auto linked = connectedAssistants.find(record.uuid);
  if (linked == connectedAssistants.end()) return;
  DtAssistantConnectionStruct const link = linked->second.first;
  disconnectingAssistantConnection(link, DtAssistantConnectionDisconnected);
}

void DtRemoteAssistantInfoMgr::processConnectionAdded(const DtAssistantConnectionStruct& record) {
  DtAssistantConnectionStruct copy = record;
  copy.connectionId = newConnectionId();
  addAssistantConnection(copy, false);
}

void DtRemoteAssistantInfoMgr::processConnectionRemoved(const DtAssistantConnectionStruct& record) {
  removeAssistantConnection(record);
}

void DtRemoteAssistantInfoMgr::processConnectionConnect(const DtAssistantConnectionStruct& record) {
  if (pendingSyns.count(record) > 0) return;
  pendingSyns[record] = deadline();
  Q_EMIT assistantToAssistantConnectionChanged(record, DtAssistantConnectionConnecting);
  send(record, DtAssistantHandshakeSyn, record.connectionId, theNilId);
}

void DtRemoteAssistantInfoMgr::processConnectionDisconnect(const DtAssistantConnectionStruct& record) {
  auto linked = connectedAssistants.find(record.uuid);
  if (linked != connectedAssistants.end()) {
    send(linked->second.first, DtAssistantHandshakeFin, linked->second.first.connectionId, linked->second.second);
    disconnectingAssistantConnection(linked->second.first, DtAssistantConnectionDisconnected);
  } else if (isConnecting(record)) {
    resetConnection(record);
  }
}

void DtRemoteAssistantInfoMgr::addAssistantConnection(DtAssistantConnectionStruct const& record, bool remote) {
  bool added = true;
  if (remote) {
    added = myConnInfo->remoteAddAssistantConnection(record);
  } else {
    myConnInfo->addAssistantConnection(record);
  }
  if (added) Q_EMIT assistantToAssistantConnectionAdded(record);
}

void DtRemoteAssistantInfoMgr::removeAssistantConnection(DtAssistantConnectionStruct const& record) {
  myConnInfo->removeAssistantConnection(record);
  Q_EMIT assistantToAssistantConnectionRemoved(record);
}

bool DtRemoteAssistantInfoMgr::isConnecting(DtAssistantConnectionStruct const& record) const {
  return pendingSyns.count(record) > 0 || pendingSynAcks.count(record) > 0;
}

void DtRemoteAssistantInfoMgr::connectingAssistantConnection(DtAssistantConnectionStruct const& record,
                                                             DtU128 const& remoteId) {
  connectedAssistants[record.uuid] = {record, remoteId};
}

void DtRemoteAssistantInfoMgr::disconnectingAssistantConnection(DtAssistantConnectionStruct record,
                                                                DtAssistantConnectionState state) {
  if (DtStewardPeer* p = peer().get()) p->removeForeignAssistantConnection(record);
  connectedAssistants.erase(record.uuid);
  pendingAssistantInfos.erase(record.uuid);
  pendingSyns.erase(record);
  pendingSynAcks.erase(record);
  Q_EMIT assistantToAssistantConnectionChanged(record, state);
}

void DtRemoteAssistantInfoMgr::addPendingAssistantInfo(DtAssistantConnectionStruct const& record) {
  pendingAssistantInfos[record.uuid] = deadline();
}

void DtRemoteAssistantInfoMgr::resetConnection(DtAssistantConnectionStruct record) {
  send(record, DtAssistantHandshakeRst, record.connectionId, theNilId);
  disconnectingAssistantConnection(record, DtAssistantConnectionReset);
}

void DtRemoteAssistantInfoMgr::timeoutConnection(DtAssistantConnectionStruct const& record, double) {
  resetConnection(record);
}

void DtRemoteAssistantInfoMgr::processTimeouts() {
  double const now = myNow();
  if (now - myLastTimeoutPass <= timeoutCheckInterval) return;
  // Each pass collects first and handles after, so that handling never disturbs the walk.
  std::vector<std::pair<DtAssistantConnectionStruct, double>> expired;
  for (auto const& [record, due] : pendingSyns) {
    if (due < now) expired.emplace_back(record, due);
  }
  for (auto const& [record, due] : expired) timeoutConnection(record, due);
  expired.clear();
  for (auto const& [record, due] : pendingSynAcks) {
    if (due < now && connectedAssistants.count(record.uuid) == 0) expired.emplace_back(record, due);
  }
  for (auto const& [record, due] : expired) timeoutConnection(record, due);
  std::vector<DtU128> infos;
  for (auto const& [uuid, due] : pendingAssistantInfos) {
    if (due < now) infos.push_back(uuid);
  }
  for (DtU128 const& uuid : infos) {
    auto linked = connectedAssistants.find(uuid);
    if (linked == connectedAssistants.end()) continue;
    DtAssistantInfo info;
    Q_EMIT queryAssistantInfo(QORRti::DtNetU128(uuid), &info);
    if (!info.isValid()) {
      DtAssistantConnectionStruct const link = linked->second.first;
      timeoutConnection(link, pendingAssistantInfos[uuid]);
    } else {
      pendingAssistantInfos.erase(uuid);
    }
  }
  myLastTimeoutPass = now;
}

void DtRemoteAssistantInfoMgr::processAssistantFound(const DtAssistantInfo& info) {
  pendingAssistantInfos.erase(QORRti::DtU128(info.uuid()));
}

void DtRemoteAssistantInfoMgr::processAssistantLost(const DtAssistantInfo& info) {
  auto linked = connectedAssistants.find(QORRti::DtU128(info.uuid()));
  if (linked != connectedAssistants.end()) resetConnection(linked->second.first);
}

void DtRemoteAssistantInfoMgr::handleAssistantConnectionLost(DtAssistantConnectionStruct const& record) {
  auto linked = connectedAssistants.find(record.uuid);
  disconnectingAssistantConnection(linked != connectedAssistants.end() ? linked->second.first : record,
                                   DtAssistantConnectionDisconnected);
}

void DtRemoteAssistantInfoMgr::assistantConnectionInfoUpdated(const DtAssistantConnectionStruct& newRecord,
                                                              const DtAssistantConnectionStruct& oldRecord) {
  for (Pending* pending : {&pendingSyns, &pendingSynAcks}) {
    auto it = pending->find(oldRecord);
    if (it == pending->end()) continue;
    double const due = it->second;
    pending->erase(it);
    (*pending)[newRecord] = due;
  }
}
