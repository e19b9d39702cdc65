// The connection information manager's view of this host: its own RTI components, the user's choices and
// connections, the lookups other managers ask for, and the records of links to foreign assistants.

#include <QOR/assistant/stewardPeer.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include "connInfoMgr.h"

using QORRti::DtInetAddr;
using QORRti::DtString;
using Data = DtRtiAssociatedConnectionData;

namespace {
bool isLocalAddress(DtInetAddr const& a) { return DtRtiConnectionInfo::localIpAddresses().count(a) > 0; }
}  // namespace

DtAssistantInfo DtAssistantConnectionInfoMgr::thisAssistant(DtInetAddr const& address,
                                                           DtInetAddr const& localInterface) const {
  DtStewardPeer* p = peer().get();
  QORRti::DtNetU128 uuid = p ? p->uuid() : QORRti::DtNetU128();
  int id = p ? p->id() : DtAssistantInfo::thisAssistantId();
  return DtAssistantInfo(uuid, id, DtHostNameAddress(DtGetLocalHostName(), address, true), address,
                         DtRtiConnectionInfo::localIpAddresses(), localInterface, false);
}

void DtAssistantConnectionInfoMgr::processLocalRtiComponentConnected(const DtAssistantComponentInfo* compInfo) {
  if (!compInfo || !compInfo->connUsed()) return;
  DtAssistantComponentType const type = compInfo->compType();
  if (type != AssistantLrcComponent && type != AssistantForwarderComponent && type != AssistantDorazadComponent) {
    return;
  }
  DtRtiConnectionInfo const conn = *compInfo->connUsed();
  Data d;
  d.setIsSaved(true);
  d.setOwnerHost(DtGetLocalHostName());
  if (type == AssistantForwarderComponent) {
    d.setForwarderCompId(compInfo->compId());
    d.setForwardersAssistant(thisAssistant(conn.tcpAddress(), conn.tcpAddress()));
    d.setConnectionState(Data::DtConnectionActive);
  } else if (type == AssistantDorazadComponent) {
    DtInetAddr a = isLocalAddress(conn.localTcpInterfaceAddr()) ? conn.localTcpInterfaceAddr()
                                                                : DtRtiConnectionInfo::defaultTcpAddress();
    d.setDorazadCompId(compInfo->compId());
    d.setDorazadsAssistant(thisAssistant(a, a));
  } else {
    d.addLocalFederate(compInfo->compId());
    if (!conn.useDorazad()) d.setConnectionState(Data::DtConnectionVerified);
  }
  DtRtiConnectionInfoDataPair pair(conn, d);
  bool changed = myRegistry.addConnection(pair);
  Data::DtConnectionState previous = Data::DtConnectionUndetermined;
  if (!changed && myRegistry.findConnection(pair)) {
    Data& s = pair.second;
    previous = s.connectionState();
    if (d.numLocalFederates() > 0) {
      s.addLocalFederate(*d.localFederates().begin());
      changed = true;
    }
    // Only the reporting dorazad or forwarder itself is this assistant's: a default record never counts.
    if (type == AssistantDorazadComponent) {
      s.setDorazadsAssistant(d.dorazadsAssistant());
      s.setDorazadCompId(d.dorazadCompId());
      changed = true;
    }
    if (type == AssistantForwarderComponent) {
      s.setForwardersAssistant(d.forwardersAssistant());
      s.setForwarderCompId(d.forwarderCompId());
      changed = true;
    }
    if (s.connectionState() < d.connectionState()) {
      s.setConnectionState(d.connectionState());
      changed = true;
    }
    s.setIsSaved(true);
    myRegistry.updateConnection(pair);
  }

  ConfigPair config;
  bool wasChosen = myRegistry.getChosenConfiguration(config);
  if (!wasChosen) config = ConfigPair();
  config.first.setForceFullCompliance(compInfo->configUsed() && compInfo->configUsed()->forceFullCompliance());
  config.second.isSaved = true;
  if (!myRegistry.addConfiguration(config)) {
    ConfigPair stored = config;
    if (myRegistry.findConfiguration(stored)) config.second = stored.second;
    config.second.isSaved = true;
    config.second.isChosen = wasChosen;
    myRegistry.updateConfiguration(config);
  }
  myRegistry.setConnectionConfigMapping(pair.first, config.first);

  if (changed) {
    DtRtiConnectionAndConfiguration set;
    if (pair.second.connectionState() != previous) checkForConflictingConns(set);
    set.addConnection(pair);
    set.addConfiguration(config);
    set.setConnectionConfigMapping(pair.first, config.first);
    saveConnections();
    Q_EMIT connectionsAddedOrUpdated(set);
    myNextAssistantHeartbeat = myNextLightweightHeartbeat = myNow();
  }
}

void DtAssistantConnectionInfoMgr::processLocalRtiComponentNotConnected(const DtAssistantComponentInfo* compInfo) {
  if (!compInfo || !compInfo->connUsed()) return;
  DtAssistantComponentType const type = compInfo->compType();
  if (type != AssistantLrcComponent && type != AssistantForwarderComponent && type != AssistantDorazadComponent) {
    return;
  }
  DtRtiConnectionInfoDataPair pair(*compInfo->connUsed(), Data());
  if (!myRegistry.findConnection(pair)) return;
  Data& s = pair.second;
  DtRtiConnectionAndConfiguration removed, changed;
  bool changedFlag = false;
  auto announce = [&](DtRtiConnectionInfoDataPair const& a, bool withConfig) {
    DtRtiConnectionInfoDataPair held = a;
    if (myRemovalAnnouncements.findConnection(held)) {
      held.second = a.second;
      myRemovalAnnouncements.updateConnectionAssociatedDataOnly(held);
    } else if (withConfig) {
      addWithMappedConfig(myRemovalAnnouncements, a);
    } else {
      myRemovalAnnouncements.addConnection(a);
    }
  };
  if (type == AssistantForwarderComponent) {
    DtRtiConnectionInfoDataPair a(pair.first, Data());
    a.second.setForwarderCompId(s.forwarderCompId());
    a.second.setForwardersAssistant(s.forwardersAssistant());
    announce(a, true);
    s.setForwardersAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
    s.setForwarderCompId(-1);
    s.setConnectionState(Data::DtConnectionUndetermined);
    changedFlag = true;
    if (s.isSaved()) {
      addWithMappedConfig(changed, pair);
    } else {
      removed.addConnection(pair);
    }
  } else if (type == AssistantDorazadComponent) {
    DtRtiConnectionInfoDataPair a(pair.first, Data());
    a.second.setDorazadCompId(s.dorazadCompId());
    a.second.setDorazadsAssistant(s.dorazadsAssistant());
    announce(a, false);
    s.setDorazadsAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
    s.setDorazadCompId(-1);
    addWithMappedConfig(changed, pair);
  } else {
    s.removeLocalFederate(compInfo->compId());
  }
  myRegistry.updateConnectionAssociatedDataOnly(pair);
  if (removed.size() > 0) {
    myNextAssistantHeartbeat = myNextLightweightHeartbeat = myNow();
    removeConnections(removed);
  }
  if (changedFlag) checkForConflictingConns(changed);
  if (changed.size() > 0) {
    myNextAssistantHeartbeat = myNextLightweightHeartbeat = myNow();
    saveConnections();
    Q_EMIT connectionsAddedOrUpdated(changed);
  }
}

void DtAssistantConnectionInfoMgr::processLocalForwarderHasDorazad(const DtAssistantComponentInfo* compInfo) {
  if (!compInfo || !compInfo->connUsed()) return;
  DtRtiConnectionAndConfiguration changed;
  DtRtiConnectionInfoDataPair pair(*compInfo->connUsed(), Data());
  bool known = myRegistry.findConnection(pair);
  if (known && !pair.second.isStateVerified()) {
    pair.second.setConnectionState(Data::DtConnectionVerified);
    myRegistry.updateConnectionAssociatedDataOnly(pair);
    changed.addConnection(pair);
  }
  ConfigPair config(compInfo->configUsed() ? *compInfo->configUsed() : DtRtiConnectionConfigurationInfo(),
                    DtRtiAssociatedConfigurationData());
  config.second.isSaved = true;
  myRegistry.findConfigMapping(pair.first, config);
  if (!myRegistry.addConfiguration(config)) {
    ConfigPair stored = config;
    if (myRegistry.findConfiguration(stored)) config.second = stored.second;
    config.second.isSaved = true;
    myRegistry.updateConfiguration(config);
  }
  myRegistry.setConnectionConfigMapping(pair.first, config.first);
  changed.addConfiguration(config);
  changed.setConnectionConfigMapping(pair.first, config.first);
  checkForConflictingConns(changed);
  saveConnections();
  Q_EMIT connectionsAddedOrUpdated(changed);
}

void DtAssistantConnectionInfoMgr::processLocalForwarderHasNoDorazad(const DtAssistantComponentInfo* compInfo) {
  if (!compInfo || !compInfo->connUsed()) return;
  DtRtiConnectionInfoDataPair pair(*compInfo->connUsed(), Data());
  if (!myRegistry.findConnection(pair) || pair.second.isStateForwarderVerified()) return;
  pair.second.setConnectionState(Data::DtConnectionActive);
  myRegistry.updateConnectionAssociatedDataOnly(pair);
  DtRtiConnectionAndConfiguration changed;
  addWithMappedConfig(changed, pair);
  saveConnections();
  Q_EMIT connectionsAddedOrUpdated(changed);
}

void DtAssistantConnectionInfoMgr::processNewChosenConnection(const DtRtiConnectionInfo& conn) {
  myStillDefaultChosen = false;
  DtRtiConnectionInfoDataPair chosen;
  bool hasChosen = myRegistry.getChosenConnection(chosen);
  if (hasChosen && chosen.first == conn) return;
  DtRtiConnectionAndConfiguration set;
  if (hasChosen) {
    chosen.second.setIsChosen(false);
    set.addConnection(chosen);
  }
  DtRtiConnectionInfoDataPair pair(conn, Data());
  if (myRegistry.findConnection(pair)) {
    pair.second.setIsChosen(true);
    pair.second.setIsSaved(true);
    myRegistry.updateConnectionAssociatedDataOnly(pair);
    set.addConnection(pair);
  } else if (hasChosen) {
    // The old mark goes even when the new connection is unknown: the views are told it went, and a registry and
    // file that kept it would start the next run with a choice the user saw cleared.
    myRegistry.updateConnectionAssociatedDataOnly(chosen);
  }
  if (set.size() > 0) {
    saveConnections();
    Q_EMIT connectionsAddedOrUpdated(set);
  }
}

void DtAssistantConnectionInfoMgr::processNewChosenConfiguration(const DtRtiConnectionConfigurationInfo& config) {
  myStillDefaultChosen = false;
  DtRtiConnectionAndConfiguration set;
  ConfigPair chosen;
  if (myRegistry.getChosenConfiguration(chosen)) {
    chosen.second.isChosen = false;
    set.addConfiguration(chosen);
  }
  ConfigPair pair(config, DtRtiAssociatedConfigurationData());
  ConfigPair stored = pair;
  if (myRegistry.findConfiguration(stored)) pair.second = stored.second;
  pair.second.isSaved = true;
  pair.second.isChosen = true;
  if (!myRegistry.updateConfiguration(pair)) myRegistry.addConfiguration(pair);
  set.removeConfiguration(pair.first);
  set.addConfiguration(pair);
  saveConnections();
  Q_EMIT connectionsAddedOrUpdated(set);
}

void DtAssistantConnectionInfoMgr::processLocalInterfaceConfiguration(
    const DtRtiConnectionInfoDataPair& config, const DtRtiConnectionConfigurationInfo& configInfo) {
  DtRtiConnectionInfoDataPair pair = config;
  if (!myRegistry.findConnection(pair)) return;
  pair.first.setLocalTcpInterfaceAddr(config.first.localTcpInterfaceAddr());
  pair.first.setLocalUdpInterfaceAddr(config.first.localUdpInterfaceAddr());
  DtRtiConnectionAndConfiguration set;
  ConfigPair cfg(configInfo, DtRtiAssociatedConfigurationData());
  set.addConnection(pair);
  set.addConfiguration(cfg);
  set.setConnectionConfigMapping(pair.first, cfg.first);
  ConfigPair stored = cfg;
  if (myRegistry.findConfiguration(stored)) {
    myRegistry.updateConnection(pair);
    myRegistry.updateConfiguration(stored);
  } else {
    myRegistry.addConfiguration(cfg);
  }
  myRegistry.setConnectionConfigMapping(pair.first, cfg.first);
  saveConnections();
  Q_EMIT connectionsAddedOrUpdated(set);
}

void DtAssistantConnectionInfoMgr::processClearChosenConnection() {
  myStillDefaultChosen = false;
  DtRtiConnectionInfoDataPair chosen;
  if (!myRegistry.getChosenConnection(chosen)) return;
  chosen.second.setIsChosen(false);
  myRegistry.updateConnectionAssociatedDataOnly(chosen);
  DtRtiConnectionAndConfiguration set;
  set.addConnection(chosen);
  saveConnections();
  Q_EMIT connectionsAddedOrUpdated(set);
}

void DtAssistantConnectionInfoMgr::addUserDefinedConnections(DtRtiConnectionAndConfiguration const& conns) {
  DtRtiConnectionAndConfiguration reported;
  for (auto const& [conn, data] : conns.connections()) {
    DtRtiConnectionInfoDataPair pair(conn, data);
    bool report = false;
    if (myRegistry.findConnection(pair)) {
      report = !pair.second.isSaved();
      pair.second.setIsSaved(true);
      if (!pair.second.isNamed() && data.isNamed()) {
        pair.second.setName(data.name(false));
        pair.second.setOptionalForwarderToConnectTo(data.optionalForwarderToConnectTo());
        report = true;
      }
      myRegistry.updateConnectionAssociatedDataOnly(pair);
    } else {
      DtString reason;
      if (myRegistry.willConflict(conn, reason)) {
        pair.second.setConnectionState(Data::DtConnectionConflicting);
        pair.second.setConflictReason(reason);
      }
      report = myRegistry.addConnection(pair);
    }
    if (report) reported.addConnection(pair);
  }
  if (reported.size() > 0) {
    saveConnections();
    Q_EMIT connectionsAddedOrUpdated(reported);
  }
}

void DtAssistantConnectionInfoMgr::removeUserDeletedConnections(DtRtiConnectionAndConfiguration const& conns) {
  DtRtiConnectionAndConfiguration gone;
  for (auto const& [conn, data] : conns.connections()) {
    DtRtiConnectionInfoDataPair pair(conn, data);
    if (myRegistry.findConnection(pair) && !pair.second.isStateActive()) gone.addConnection(pair);
  }
  if (gone.size() == 0) return;
  saveConnections();
  removeConnections(gone);
}

void DtAssistantConnectionInfoMgr::removeAllLocalDorazadsForwarders() {
  DtRtiConnectionAndConfiguration removed, changed;
  bool changedFlag = false;
  auto const connections = myRegistry.connections();
  for (auto const& [conn, data] : connections) {
    if (!conn.useDorazad() || !data.isStateActive()) continue;
    bool const dorazadHere = data.dorazadsAssistant().isThisAssistant();
    bool const forwarderHere = data.forwardersAssistant().isThisAssistant();
    if (!dorazadHere && !forwarderHere) continue;
    DtRtiConnectionInfoDataPair pair(conn, data);
    myRemovalAnnouncements.addConnection(pair);
    if (forwarderHere && !data.isSaved() && !data.isPredefined()) {
      removed.addConnection(pair);
      changedFlag = true;
      continue;
    }
    if (dorazadHere) {
      pair.second.setDorazadsAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
      pair.second.setDorazadCompId(-1);
    }
    if (forwarderHere) {
      pair.second.setForwardersAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
      pair.second.setForwarderCompId(-1);
      pair.second.setConnectionState(Data::DtConnectionUndetermined);
      changedFlag = true;
    }
    myRegistry.updateConnectionAssociatedDataOnly(pair);
    addWithMappedConfig(changed, pair);
  }
  if (removed.size() > 0) removeConnections(removed);
  if (changedFlag) checkForConflictingConns(changed);
  if (changed.size() > 0) Q_EMIT connectionsAddedOrUpdated(changed);
  heartbeatAssistant();
}

void DtAssistantConnectionInfoMgr::removeAllLocalLightweightConns() {
  auto const connections = myRegistry.connections();
  for (auto const& [conn, data] : connections) {
    if (conn.useDorazad() || !data.isStateVerified()) continue;
    DtRtiConnectionInfoDataPair pair(conn, data);
    pair.second.clearLocalFederates();
    myRegistry.updateConnectionAssociatedDataOnly(pair);
  }
}

void DtAssistantConnectionInfoMgr::recoverConnection(const DtRtiConnectionInfo& connInfo,
                                                     DtRtiConnectionInfo& recoveredConn) {
  recoveredConn = connInfo;
  if (isLocalAddress(connInfo.tcpAddress())) return;
  DtAssistantInfo const* owner = remoteAssistant(connInfo.tcpAddress());
  if (!owner) return;
  DtAssistantInfo const info = *owner;
  recoveredConn.setHostName(info.hostName(), false);
  DtInetAddr const before = recoveredConn.udpInterfaceAddr();
  for (DtInetAddr const& i : info.networkInterfaces()) {
    recoveredConn.setUdpInterfaceAddr(i);
    DtRtiConnectionInfoDataPair pair(recoveredConn, Data());
    if (myRegistry.findConnection(pair) && pair.second.isStateActive()) return;
  }
  recoveredConn.setUdpInterfaceAddr(before);
}

int DtAssistantConnectionInfoMgr::localDorazadCompId(DtRtiConnectionInfo const& conn) const {
  DtRtiConnectionInfoDataPair pair(conn, Data());
  if (myRegistry.findConnection(pair) && pair.second.dorazadsAssistant().isThisAssistant()) {
    return pair.second.dorazadCompId();
  }
  return -1;
}

int DtAssistantConnectionInfoMgr::localHubrelayCompId(DtRtiConnectionInfo const& conn) const {
  DtRtiConnectionInfoDataPair pair(conn, Data());
  if (myRegistry.findConnection(pair) && pair.second.forwardersAssistant().isThisAssistant()) {
    return pair.second.forwarderCompId();
  }
  return -1;
}

bool DtAssistantConnectionInfoMgr::getRemoteDorazadLocation(DtRtiConnectionInfo const& conn,
                                                            DtAssistantInfo& assistant, int& compId) const {
  compId = -1;
  DtRtiConnectionInfoDataPair pair(conn, Data());
  if (myRegistry.findConnection(pair) && !pair.second.dorazadsAssistant().isThisAssistant()) {
    compId = pair.second.dorazadCompId();
    assistant = pair.second.dorazadsAssistant();
  }
  return compId >= 0;
}

bool DtAssistantConnectionInfoMgr::getRemoteHubrelayLocation(DtRtiConnectionInfo const& conn,
                                                             DtAssistantInfo& assistant, int& compId) const {
  compId = -1;
  DtRtiConnectionInfoDataPair pair(conn, Data());
  if (myRegistry.findConnection(pair) && !pair.second.forwardersAssistant().isThisAssistant()) {
    compId = pair.second.forwarderCompId();
    assistant = pair.second.forwardersAssistant();
  }
  return compId >= 0;
}

bool DtAssistantConnectionInfoMgr::getDorAzadConnection(DtRtiConnectionInfo const& conn,
                                                        DtRtiConnectionInfo& dorazadConn) const {
  DtRtiConnectionInfoDataPair pair;
  if (!myRegistry.getDorAzadConnectionData(conn, pair)) return false;
  dorazadConn = pair.first;
  return true;
}

bool DtAssistantConnectionInfoMgr::getRemoteDorazadConnInfo(DtAssistantInfo const& assistant, int compId,
                                                            DtRtiConnectionInfoDataPair& pair) const {
  auto it = myRemoteAssistants.find(assistant);
  if (it == myRemoteAssistants.end()) return false;
  auto listed = it->second.listedDorazads.find(compId);
  if (listed == it->second.listedDorazads.end()) return false;
  pair.first = listed->second;
  return myRegistry.findConnection(pair);
}

bool DtAssistantConnectionInfoMgr::getRemoteForwarderConnInfo(DtAssistantInfo const& assistant, int compId,
                                                              DtRtiConnectionInfoDataPair& pair) const {
  auto it = myRemoteAssistants.find(assistant);
  if (it == myRemoteAssistants.end()) return false;
  auto listed = it->second.listedForwarders.find(compId);
  if (listed == it->second.listedForwarders.end()) return false;
  pair.first = listed->second;
  return myRegistry.findConnection(pair);
}

bool DtAssistantConnectionInfoMgr::getChosenConnection(DtRtiConnectionInfoDataPair& pair) const {
  return myRegistry.getChosenConnection(pair);
}

bool DtAssistantConnectionInfoMgr::getChosenConfiguration(ConfigPair& pair) const {
  return myRegistry.getChosenConfiguration(pair);
}

bool DtAssistantConnectionInfoMgr::getConnectionInfo(DtRtiConnectionInfoDataPair& pair) const {
  return myRegistry.findConnection(pair);
}

bool DtAssistantConnectionInfoMgr::getConfigurationForConn(DtRtiConnectionInfo const& conn, ConfigPair& pair) const {
  return myRegistry.findConfigMapping(conn, pair);
}

DtString DtAssistantConnectionInfoMgr::connectionName(DtRtiConnectionInfo const& conn) const {
  DtRtiConnectionInfoDataPair pair(conn, Data());
  if (!myRegistry.findConnection(pair)) return conn.defaultName();
  bool withOwner = pair.second.isNamed() && myRegistry.numberOfEntriesWithName(pair.second.name(false)) > 1;
  return DtAssistantConnNameForDisplay(pair, withOwner, false);
}

void DtAssistantConnectionInfoMgr::addAssistantConnection(const DtAssistantConnectionStruct& connection) {
  myRegistry.addForeignAssistant(connection);
  saveConnections();
}

bool DtAssistantConnectionInfoMgr::remoteAddAssistantConnection(const DtAssistantConnectionStruct& connection) {
  DtAssistantConnectionStruct replaced;
  bool ok = myRegistry.addRemoteForeignAssistant(connection, replaced);
  saveConnections();
  if (!ok) Q_EMIT assistantConnectionInformationUpdated(connection, replaced);
  return ok;
}

void DtAssistantConnectionInfoMgr::removeAssistantConnection(const DtAssistantConnectionStruct& connection) {
  myRegistry.removeForeignAssistant(connection);
  saveConnections();
}

bool DtAssistantConnectionInfoMgr::isRemoteAddressAssistantConnection(const DtInetAddr& localDeviceAddr,
                                                                      const DtInetAddr& remoteAddr) {
  for (DtAssistantConnectionStruct const& link : myRegistry.foreignAssistants()) {
    if (link.publicAddress != remoteAddr) continue;
    if (link.localInterface.isAnyAddr() || link.localInterface == localDeviceAddr) return true;
  }
  return false;
}

void DtAssistantConnectionInfoMgr::assistantToAssistantConnectionUpdated(const DtAssistantConnectionStruct& record,
                                                                         DtAssistantConnectionState state) {
  if (state == DtAssistantConnectionConnected) {
    heartbeatAssistant();
    heartbeatLightweightConnections();
  } else if (state == DtAssistantConnectionDisconnected) {
    auto it = myRemoteAssistants.find(DtAssistantInfo(QORRti::DtNetU128(record.uuid)));
    if (it == myRemoteAssistants.end()) return;
    DtRtiConnectionAndConfiguration removed, changed;
    unverifyDorazadsForwardersForAssistant(it->second, removed, changed);
    DtAssistantInfo const lost = it->first;
    myRemoteAssistants.erase(it);
    Q_EMIT assistantLost(lost);
    pruneStaleAssistantExecsFwrdrs(removed, changed);
  }
}
