// The periodic work of the connection information manager: the heartbeats to the other assistants, the periods
// derived from theirs, the aging of what they announced, the remote assistant table and the late interface of the
// predefined connections.

#include <QOR/assistant/stewardPeer.h>

#include <algorithm>
#include <vector>

#include "connInfoMgr.h"

using QORRti::DtInetAddr;
using QORRti::DtString;
using State = DtRtiAssociatedConnectionData::DtConnectionState;

namespace {
constexpr State theUnknown = DtRtiAssociatedConnectionData::DtConnectionUndetermined;
DtInetAddr const theAnyV4(QORRti::DtInetUtils::DtInetAddrIPv4);
bool isLocalAddress(DtInetAddr const& a) { return DtRtiConnectionInfo::localIpAddresses().count(a) > 0; }
}  // namespace

void DtAssistantConnectionInfoMgr::tick() {
  double const t = myNow();
  if (t > myNextAssistantHeartbeat) {
    myNextAssistantHeartbeat = t + myAssistantHeartbeatInterval;
    heartbeatAssistant();
  }
  if (t > myNextLightweightHeartbeat) {
    myNextLightweightHeartbeat = t + myLightweightHeartbeatInterval;
    heartbeatLightweightConnections();
  }
  if (t > myNextLightweightPrune) {
    myNextLightweightPrune = t + myLightweightMemoryPeriod;
    pruneStaleLightweightConns();
  }
  if (t > myNextStaleAssistantCheck) {
    myNextStaleAssistantCheck = t + myAssistantMemoryPeriod;
    checkForStaleAssistantsExecsFwrdrs();
    Q_EMIT prune();
  }
  if (myWaitingForInterface && !myFoundInterface.isAnyAddr() && t > myInterfaceSettleDeadline) {
    if (isLocalAddress(myFoundInterface)) {
      setInterfaceForPredefinedConns(myFoundInterface);
    } else {
      myFoundInterface = theAnyV4;
    }
  }
}

void DtAssistantConnectionInfoMgr::heartbeatAssistant() {
  if (DtStewardPeer* p = peer().get()) {
    if (myRemovalAnnouncements.size() > 0) {
      p->sendInfoMsg(myRemovalAnnouncements, myAssistantMemoryPeriod, myAcceptRemoteCommands, true);
      myRemovalAnnouncements.clearAllInfo();
    }
    p->sendInfoMsg(myRegistry, myAssistantMemoryPeriod, myAcceptRemoteCommands, false);
  } else {
    myRemovalAnnouncements.clearAllInfo();
  }
  Q_EMIT heartbeat();
}

void DtAssistantConnectionInfoMgr::heartbeatLightweightConnections() {
  if (DtStewardPeer* p = peer().get()) p->sendLightweightInfoMsg(myRegistry, myLightweightMemoryPeriod);
}

void DtAssistantConnectionInfoMgr::determineHeartbeatIntervals() {
  unsigned int smallestLightweight = 9999999, smallestAssistant = 9999999;
  for (auto const& entry : myRemoteAssistants) {
    smallestLightweight = std::min(smallestLightweight, entry.second.lightweightMemoryPeriod);
    smallestAssistant = std::min(smallestAssistant, entry.second.assistantMemoryPeriod);
  }
  double const t = myNow();
  myLightweightHeartbeatInterval = static_cast<unsigned int>(static_cast<float>(smallestLightweight) / 2.0f);
  myNextLightweightHeartbeat = std::min(myNextLightweightHeartbeat, t + myLightweightHeartbeatInterval);
  myAssistantHeartbeatInterval = static_cast<unsigned int>(static_cast<float>(smallestAssistant) / 2.0f);
  myNextAssistantHeartbeat = std::min(myNextAssistantHeartbeat, t + myAssistantHeartbeatInterval);
}

void DtAssistantConnectionInfoMgr::pruneStaleLightweightConns() {
  DtRtiConnectionAndConfiguration removed, changed;
  bool anyChanged = false;
  auto const connections = myRegistry.connections();
  for (auto const& [conn, data] : connections) {
    if (conn.useDorazad()) break;  // lightweight connections come first
    DtRtiConnectionInfoDataPair pair(conn, data);
    if (data.wasRemotelyHeartbeated()) {
      pair.second.setWasRemotelyHeartbeated(false);
      myRegistry.updateConnectionAssociatedDataOnly(pair);
    } else if (data.numLocalFederates() == 0) {
      if (!data.isSaved() && !data.isPredefined()) {
        removed.addConnection(pair);
      } else if (data.isStateActive()) {
        pair.second.setConnectionState(theUnknown);
        myRegistry.updateConnectionAssociatedDataOnly(pair);
        addWithMappedConfig(changed, pair);
        anyChanged = true;
      }
    }
  }
  if (removed.size() > 0) removeConnections(removed);
  if (anyChanged) checkForConflictingConns(changed);
  if (changed.size() > 0) Q_EMIT connectionsAddedOrUpdated(changed);
}

void DtAssistantConnectionInfoMgr::checkForStaleAssistantsExecsFwrdrs() {
  DtRtiConnectionAndConfiguration removed, changed;
  for (auto it = myRemoteAssistants.begin(); it != myRemoteAssistants.end();) {
    if (it->second.alive) {
      it->second.alive = false;
      ++it;
      continue;
    }
    unverifyDorazadsForwardersForAssistant(it->second, removed, changed);
    DtAssistantInfo const lost = it->first;
    it = myRemoteAssistants.erase(it);
    Q_EMIT assistantLost(lost);
  }
  pruneStaleAssistantExecsFwrdrs(removed, changed);
}

void DtAssistantConnectionInfoMgr::unverifyDorazadsForwardersForAssistant(DtAssistantState const& state,
                                                                          DtRtiConnectionAndConfiguration& removed,
                                                                          DtRtiConnectionAndConfiguration& changed) {
  for (auto const& [id, key] : state.listedDorazads) {
    DtRtiConnectionInfoDataPair pair(key, DtRtiAssociatedConnectionData());
    if (!myRegistry.findConnection(pair)) continue;
    pair.second.setDorazadCompId(-1);
    pair.second.setDorazadsAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
    pair.second.setWasDorazadRemotelyHeartbeated(false);
    myRegistry.updateConnectionAssociatedDataOnly(pair);
    addWithMappedConfig(changed, pair);
  }
  for (auto const& [id, key] : state.listedForwarders) {
    DtRtiConnectionInfoDataPair pair(key, DtRtiAssociatedConnectionData());
    if (!myRegistry.findConnection(pair)) continue;
    if (pair.second.isSaved() || pair.second.isPredefined()) {
      pair.second.setForwarderCompId(-1);
      pair.second.setForwardersAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
      pair.second.setWasRemotelyHeartbeated(false);
      pair.second.setConnectionState(theUnknown);
      myRegistry.updateConnectionAssociatedDataOnly(pair);
      DtRtiConnectionInfoDataPair held = pair;
      if (changed.findConnection(held)) {
        changed.updateConnectionAssociatedDataOnly(pair);
      } else {
        addWithMappedConfig(changed, pair);
      }
    } else {
      removed.addConnection(pair);
      changed.removeConnection(pair.first);
    }
  }
}

void DtAssistantConnectionInfoMgr::pruneStaleAssistantExecsFwrdrs(DtRtiConnectionAndConfiguration& removed,
                                                                  DtRtiConnectionAndConfiguration& changed) {
  determineHeartbeatIntervals();
  bool anyChange = removed.size() > 0 || changed.size() > 0;
  auto const connections = myRegistry.connections();
  for (auto const& [conn, data] : connections) {
    if (!conn.useDorazad()) continue;
    DtRtiConnectionInfoDataPair pair(conn, data);
    bool removal = false;
    if (!data.wasRemotelyHeartbeated() && data.forwarderCompId() >= 0 &&
        !data.forwardersAssistant().isThisAssistant()) {
      if (data.isSaved() || data.isPredefined()) {
        pair.second.setForwarderCompId(-1);
        pair.second.setForwardersAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
        if (data.isStateActive()) {
          pair.second.setConnectionState(theUnknown);
          anyChange = true;
        }
        addWithMappedConfig(changed, pair);
      } else {
        removed.addConnection(pair);
        removal = true;
        anyChange = true;
      }
    }
    if (!removal && !data.wasDorazadRemotelyHeartbeated() && data.dorazadCompId() >= 0 &&
        !data.dorazadsAssistant().isThisAssistant()) {
      pair.second.setDorazadCompId(-1);
      pair.second.setDorazadsAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
      // Already collected for its forwarder: a second add would be refused and the dorazad's withdrawal lost.
      DtRtiConnectionInfoDataPair held = pair;
      if (changed.findConnection(held)) {
        changed.updateConnectionAssociatedDataOnly(pair);
      } else {
        addWithMappedConfig(changed, pair);
      }
    }
    if (!removal) {
      pair.second.setWasRemotelyHeartbeated(false);
      pair.second.setWasDorazadRemotelyHeartbeated(false);
      myRegistry.updateConnectionAssociatedDataOnly(pair);
    }
  }
  if (removed.size() > 0) removeConnections(removed);
  if (anyChange) checkForConflictingConns(changed);
  if (changed.size() > 0) Q_EMIT connectionsAddedOrUpdated(changed);
}

DtAssistantConnectionInfoMgr::RemoteAssistants::iterator DtAssistantConnectionInfoMgr::addRemoteAssistant(
    DtAssistantInfo const& info) {
  auto [it, added] = myRemoteAssistants.emplace(info, DtAssistantState());
  if (added) Q_EMIT assistantFound(info);
  it->second.alive = true;
  return it;
}

DtAssistantInfo const* DtAssistantConnectionInfoMgr::remoteAssistant(DtString const& hostName) const {
  for (auto const& entry : myRemoteAssistants) {
    if (entry.first.hostName() == hostName) return &entry.first;
  }
  return nullptr;
}

DtAssistantInfo const* DtAssistantConnectionInfoMgr::remoteAssistant(DtInetAddr const& address) const {
  for (auto const& entry : myRemoteAssistants) {
    if (entry.first.address() == address) return &entry.first;
  }
  return nullptr;
}

DtAssistantInfo const* DtAssistantConnectionInfoMgr::remoteAssistant(QORRti::DtNetU128 const& uuid) const {
  auto it = myRemoteAssistants.find(DtAssistantInfo(uuid));
  return it == myRemoteAssistants.end() ? nullptr : &it->first;
}

int DtAssistantConnectionInfoMgr::getRemoteAssistants(DtString const& hostName,
                                                      std::set<DtAssistantInfo>& found) const {
  found.clear();
  for (auto const& entry : myRemoteAssistants) {
    if (entry.first.hostName() == hostName) found.insert(entry.first);
  }
  return static_cast<int>(found.size());
}

int DtAssistantConnectionInfoMgr::getRemoteAssistants(DtInetAddr const& address,
                                                      std::set<DtAssistantInfo>& found) const {
  found.clear();
  for (auto const& entry : myRemoteAssistants) {
    if (entry.first.address() == address) found.insert(entry.first);
  }
  return static_cast<int>(found.size());
}

DtInetAddr const& DtAssistantConnectionInfoMgr::assistantPublicAddress(DtInetAddr const& address) const {
  if (isLocalAddress(address)) return address;
  if (DtAssistantInfo const* info = remoteAssistant(address)) {
    if (info->networkInterfaces().count(address) > 0) return info->publicAddress();
  }
  static DtInetAddr const theAny4(QORRti::DtInetUtils::DtInetAddrIPv4);
  static DtInetAddr const theAny6(QORRti::DtInetUtils::DtInetAddrIPv6);
  return address.isIPv6() ? theAny6 : theAny4;
}

bool DtAssistantConnectionInfoMgr::remoteAssistantAcceptsCommands(DtAssistantInfo const& info) const {
  auto it = myRemoteAssistants.find(info);
  return it != myRemoteAssistants.end() && it->second.acceptsRemoteCommands;
}

bool DtAssistantConnectionInfoMgr::hostHasARemoteAssistantThatAcceptsCommands(DtHostNameAddress const& host,
                                                                              DtInetAddr const&,
                                                                              DtInetAddr const& localInterface) const {
  for (auto const& [info, state] : myRemoteAssistants) {
    if (!(info.host() == host)) continue;
    if (!localInterface.isAnyAddr() && info.localInterface() != localInterface) continue;
    if (state.acceptsRemoteCommands) return true;
  }
  return false;
}

void DtAssistantConnectionInfoMgr::provideAssistantInfo(const DtAssistantUuid& assistantUuid,
                                                        DtAssistantInfo* infoIn) {
  if (!infoIn) return;
  DtAssistantInfo const* found = remoteAssistant(assistantUuid);
  *infoIn = found ? *found : DtAssistantInfo::DtDefaultAssistantInfo;
}

void DtAssistantConnectionInfoMgr::processInterfaceFound() {
  if (!myWaitingForInterface) return;
  if (!myFoundInterface.isAnyAddr() && isLocalAddress(myFoundInterface)) return;
  DtInetAddr candidate = theAnyV4;
  for (DtInetAddr const& a : DtRtiConnectionInfo::localIpAddresses()) {
    if (!candidate.isAnyAddr()) break;
    if (!a.isLoopback()) {
      candidate = a;
      myInterfaceSettleDeadline = myNow() + theInterfaceSettleDelay;
    }
  }
  myFoundInterface = candidate;
}

void DtAssistantConnectionInfoMgr::setInterfaceForPredefinedConns(DtInetAddr const& interface) {
  if (interface.isLoopback() || interface.isAnyAddr()) return;
  DtRtiConnectionAndConfiguration moved, removed;
  // Only the predefined connections made on the default interface take the new one, not the first two in key order:
  // those are the two lightweight ones, which put the loopback connection on a real interface (where it reaches no
  // one) and left the dorazad's on the any-address.
  for (auto const& [conn, data] : myRegistry.connections()) {
    if (!data.isPredefined() || conn.udpInterfaceAddr().isLoopback()) continue;
    DtRtiConnectionInfoDataPair pair(conn, data);
    pair.first.setTcpAddress(interface);
    pair.first.setUdpInterfaceAddr(interface);
    ConfigPair config;
    bool mapped = myRegistry.findConfigMapping(conn, config);
    moved.addConnection(pair);
    if (mapped) {
      moved.addConfiguration(config);
      moved.setConnectionConfigMapping(pair.first, config.first);
    }
    removed.addConnection(DtRtiConnectionInfoDataPair(conn, data));
  }
  if (removed.size() > 0) removeConnections(removed);
  for (auto const& [conn, data] : moved.connections()) {
    myRegistry.addConnection(DtRtiConnectionInfoDataPair(conn, data));
    ConfigPair config;
    if (moved.findConfigMapping(conn, config)) {
      myRegistry.addConfiguration(config);
      myRegistry.setConnectionConfigMapping(conn, config.first);
    }
  }
  checkForConflictingConns(moved);
  if (moved.size() > 0) {
    Q_EMIT connectionsAddedOrUpdated(moved);
    myWaitingForInterface = false;
  }
}
