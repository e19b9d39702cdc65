// The connection information manager's side of the other assistants: their queries, announcements, removals and
// start requests, merged into the registry.

#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/assistantLightweightInfoMsg.h>
#include <QOR/assistant/assistantQueryMsg.h>
#include <QOR/assistant/assistantRemovalMsg.h>
#include <QOR/assistant/assistantStartDorazadMsg.h>
#include <QOR/assistant/stewardPeer.h>

#include "connInfoMgr.h"

using QORRti::DtInetAddr;
using QORRti::DtString;
using Data = DtRtiAssociatedConnectionData;

void DtAssistantConnectionInfoMgr::processQueryMsg(DtAssistantQueryMsg const& msg) {
  if (msg.isForeign()) {
    DtAssistantInfo sender = assistantInfoFromAssistantMsg(msg, nullptr);
    if (myRemoteAssistants.find(sender) == myRemoteAssistants.end()) {
      DtAssistantConnectionStruct record;
      record.hostName = sender.hostName();
      record.connectionType = DtAssistantUdpConnection;
      record.port = static_cast<unsigned int>(sender.id());
      record.publicAddress = sender.publicAddress();
      record.uuid = sender.uuid();
      record.connectionId = sender.uuid();
      myRegistry.addForeignAssistant(record);
      if (DtStewardPeer* p = peer().get()) {
        p->addForeignAssistantConnection(record, p->destinationAddress(msg.destAddr()));
        p->sendForeignQueryMsg(sender);
      }
    }
  }
  heartbeatAssistant();
  heartbeatLightweightConnections();
}

void DtAssistantConnectionInfoMgr::processInfoMsg(DtAssistantInfoMsg const& msg) {
  DtStewardPeer* p = peer().get();
  if (!p) return;  // the arrival interface is the peer's: without a peer it would be read through null
  DtInetAddr const arrival = p->destinationAddress(msg.destAddr());
  std::set<DtInetAddr> interfaces;
  msg.getInterfaces(interfaces);
  DtAssistantInfo const sender = assistantInfoFromAssistantMsg(msg, &interfaces);
  auto entry = myRemoteAssistants.find(sender);
  if (entry != myRemoteAssistants.end()) {
    // The key's interfaces are not part of its order: updating them in place keeps the map sound.
    const_cast<DtAssistantInfo&>(entry->first).setNetworkInterfaces(interfaces);
    entry->second.alive = true;
  } else {
    entry = addRemoteAssistant(sender);
    myRegistry.updateLocalInterface(sender.hostName(), arrival, nullptr);
  }
  entry->second.assistantMemoryPeriod = msg.assistantInfoMemoryPeriod();
  entry->second.acceptsRemoteCommands = msg.remoteCmdsAccepted();
  determineHeartbeatIntervals();
  DtRtiConnectionAndConfiguration listed, removed, changed;
  msg.getDorazadsAndForwarders(listed, arrival, false);
  if (msg.isRemoval()) {
    unverifyListedDorazadsForwardersForAssistant(listed, entry, removed, changed);
  } else {
    addListedDorazadsForwardersForAssistant(listed, entry, removed, changed);
  }
  reportChanges(removed, changed);
}

void DtAssistantConnectionInfoMgr::addListedDorazadsForwardersForAssistant(
    DtRtiConnectionAndConfiguration const& listed, RemoteAssistants::iterator entry,
    DtRtiConnectionAndConfiguration&, DtRtiConnectionAndConfiguration& changed) {
  DtAssistantInfo const& sender = entry->first;
  for (auto const& [lConn, lData] : listed.connections()) {
    bool changedThis = false, configChanged = false, dorazadConfirmed = false, forwarderConfirmed = false;
    DtRtiConnectionInfoDataPair const l(lConn, lData);
    DtRtiConnectionInfoDataPair p = l;
    bool const found = myRegistry.findConnection(p);
    if (found) {
      if (lData.dorazadCompId() >= 0 && lData.dorazadCompId() == p.second.dorazadCompId()) {
        p.second.setWasDorazadRemotelyHeartbeated(true);
        dorazadConfirmed = changedThis = true;
        p.first.setPublicAddress(sender.networkInterfaces().count(p.first.tcpAddress())
                                     ? sender.publicAddress()
                                     : assistantPublicAddress(p.first.tcpAddress()));
      }
      if (lData.forwarderCompId() >= 0 && lData.forwarderCompId() == p.second.forwarderCompId() &&
          lData.connectionState() == p.second.connectionState()) {
        p.second.setWasRemotelyHeartbeated(true);
        p.first.setPublicAddress(sender.publicAddress());
        forwarderConfirmed = changedThis = true;
      }
      ConfigPair stored, announced;
      bool const hasStored = myRegistry.findConfigMapping(p.first, stored);
      bool const hasAnnounced = listed.findConfigMapping(lConn, announced);
      if (hasStored && hasAnnounced && stored.first.forceFullCompliance() != announced.first.forceFullCompliance()) {
        stored.first.setForceFullCompliance(announced.first.forceFullCompliance());
        myRegistry.addConfiguration(stored);
        myRegistry.setConnectionConfigMapping(p.first, stored.first);
        configChanged = true;
      } else if (!hasStored && hasAnnounced) {
        myRegistry.addConfiguration(announced);
        myRegistry.setConnectionConfigMapping(p.first, announced.first);
        configChanged = true;
      }
      if (p.first.localTcpInterfaceAddr().isAnyAddr() || p.first.localUdpInterfaceAddr().isAnyAddr()) {
        if (DtAssistantInfo const* host = remoteAssistant(p.first.hostName())) {
          p.first.setLocalTcpInterfaceAddr(host->localInterface());
          p.first.setLocalUdpInterfaceAddr(host->localInterface());
        }
        changedThis = true;
      }
      if (p.first.publicAddress() != lConn.publicAddress()) {
        p.first.setPublicAddress(lConn.publicAddress());
        changedThis = true;
      }
    } else {
      replaceSameNameAndOwner(p);
      if (DtAssistantInfo const* host = remoteAssistant(p.first.hostName())) {
        p.first.setLocalTcpInterfaceAddr(host->localInterface());
        p.first.setLocalUdpInterfaceAddr(host->localInterface());
      }
      if (myRegistry.addConnection(p)) {
        ConfigPair announced;
        if (listed.findConfigMapping(lConn, announced)) {
          myRegistry.addConfiguration(announced);
          myRegistry.setConnectionConfigMapping(p.first, announced.first);
          configChanged = true;
        }
        changedThis = true;
      }
    }
    auto takeName = [&] {
      if (p.second.name(false) != lData.name(false) && p.second.ownerHost() == lData.ownerHost()) {
        p.second.setName(lData.name(false));
      }
    };
    if (lData.forwarderCompId() >= 0 && !forwarderConfirmed) {
      p.second.setForwardersAssistant(sender);
      p.second.setForwarderCompId(lData.forwarderCompId());
      p.second.setConnectionState(lData.connectionState());
      takeName();
      p.second.setWasRemotelyHeartbeated(true);
      entry->second.listedForwarders.emplace(p.second.forwarderCompId(), p.first);
      changedThis = true;
    }
    if (lData.dorazadCompId() >= 0 && !dorazadConfirmed) {
      p.second.setDorazadsAssistant(sender);
      p.second.setDorazadCompId(lData.dorazadCompId());
      takeName();
      p.second.setWasDorazadRemotelyHeartbeated(true);
      entry->second.listedDorazads.emplace(p.second.dorazadCompId(), p.first);
      changedThis = true;
    }
    if (changedThis) {
      myRegistry.updateConnection(p);
      if (!(forwarderConfirmed && dorazadConfirmed) || configChanged) addWithMappedConfig(changed, p);
    }
  }
}

void DtAssistantConnectionInfoMgr::unverifyListedDorazadsForwardersForAssistant(
    DtRtiConnectionAndConfiguration const& listed, RemoteAssistants::iterator entry,
    DtRtiConnectionAndConfiguration& removed, DtRtiConnectionAndConfiguration& changed) {
  DtAssistantInfo const& sender = entry->first;
  for (auto const& [lConn, lData] : listed.connections()) {
    DtRtiConnectionInfoDataPair p(lConn, lData);
    if (!myRegistry.findConnection(p)) continue;
    if (lData.dorazadCompId() >= 0 && p.second.dorazadsAssistant() == sender) {
      p.second.setDorazadsAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
      p.second.setDorazadCompId(-1);
      entry->second.listedDorazads.erase(lData.dorazadCompId());
    }
    if (lData.forwarderCompId() >= 0 && p.second.forwardersAssistant() == sender) {
      p.second.setForwardersAssistant(DtAssistantInfo::DtDefaultAssistantInfo);
      p.second.setForwarderCompId(-1);
      p.second.setConnectionState(Data::DtConnectionUndetermined);
      entry->second.listedForwarders.erase(lData.forwarderCompId());
    }
    if (p.second.isStateUnknown() && !p.second.isSaved() &&
        !p.second.isPredefined()) {
      removed.addConnection(p);
    } else {
      myRegistry.updateConnectionAssociatedDataOnly(p);
      addWithMappedConfig(changed, p);
    }
  }
}

void DtAssistantConnectionInfoMgr::processLightweightInfoMsg(DtAssistantLightweightInfoMsg const& msg) {
  DtStewardPeer* p = peer().get();
  if (!p) return;  // the arrival interface is the peer's: without a peer it would be read through null
  DtInetAddr const arrival = p->destinationAddress(msg.destAddr());
  DtAssistantInfo sender = assistantInfoFromAssistantMsg(msg, nullptr);
  sender.setIsConnected(true);
  auto entry = myRemoteAssistants.find(sender);
  if (entry == myRemoteAssistants.end()) {
    entry = addRemoteAssistant(sender);
    myRegistry.updateLocalInterface(sender.hostName(), arrival, nullptr);
  } else {
    entry->second.alive = true;
  }
  entry->second.lightweightMemoryPeriod = msg.lightweightMemoryPeriod();
  determineHeartbeatIntervals();
  DtRtiConnectionAndConfiguration listed;
  msg.getLightweightConns(listed, arrival);
  DtRtiConnectionAndConfiguration changed;
  bool anyChanged = false;
  for (auto const& [lConn, lData] : listed.connections()) {
    DtRtiConnectionInfoDataPair pair(lConn, lData);
    DtString const announcedName = lData.name(false);
    ConfigPair announced;
    bool const hasAnnounced = listed.findConfigMapping(lConn, announced);
    bool report = false;
    if (myRegistry.findConnection(pair)) {
      pair.second.setWasRemotelyHeartbeated(true);
      if (!pair.second.isStateVerified()) {
        pair.second.setConnectionState(Data::DtConnectionVerified);
        anyChanged = report = true;
      }
      if (!pair.second.isNamed() && !announcedName.isEmpty()) {
        pair.second.setName(announcedName);
        report = true;
      }
      myRegistry.updateConnectionAssociatedDataOnly(pair);
    } else {
      pair.second.setWasRemotelyHeartbeated(true);
      pair.second.setConnectionState(Data::DtConnectionVerified);
      replaceSameNameAndOwner(pair);
      if (myRegistry.addConnection(pair)) {
        report = anyChanged = true;
        if (hasAnnounced) {
          myRegistry.addConfiguration(announced);
          myRegistry.setConnectionConfigMapping(pair.first, announced.first);
        }
      }
    }
    if (report) {
      changed.addConnection(pair);
      if (hasAnnounced) {
        changed.addConfiguration(announced);
        changed.setConnectionConfigMapping(pair.first, announced.first);
      }
    }
  }
  if (anyChanged) checkForConflictingConns(changed);
  if (changed.size() > 0) Q_EMIT connectionsAddedOrUpdated(changed);
}

void DtAssistantConnectionInfoMgr::processRemovalMsg(DtAssistantRemovalMsg const& msg) {
  DtAssistantInfo const sender = assistantInfoFromAssistantMsg(msg, nullptr);
  auto entry = myRemoteAssistants.find(sender);
  if (entry == myRemoteAssistants.end()) return;
  DtRtiConnectionAndConfiguration removed, changed;
  unverifyDorazadsForwardersForAssistant(entry->second, removed, changed);
  reportChanges(removed, changed);
  myRemoteAssistants.erase(entry);
  determineHeartbeatIntervals();
  Q_EMIT assistantLost(sender);
}

template <class Msg>
void DtAssistantConnectionInfoMgr::processStartMsg(Msg const& msg, bool forwarder) {
  DtHostNameAddress host(msg.hostName(), msg.tcpAddress(), false);
  if (!myAcceptRemoteCommands || !host.isLocal()) return;
  DtRtiConnectionInfoDataPair p;
  p.first.setHostName(msg.hostName(), false);
  p.first.setTcpAddress(msg.tcpAddress());
  p.first.setTcpPort(msg.tcpPort());
  p.first.setUdpAddress(msg.udpAddress());
  p.first.setUdpPort(msg.udpPort());
  p.first.setUdpInterfaceAddr(msg.udpInterfaceAddress());
  p.first.setForwarderPort(msg.forwarderPort());
  p.first.setUseDorazad(true);
  p.first.setLocalTcpInterfaceAddr(msg.tcpAddress());
  p.first.setLocalUdpInterfaceAddr(msg.udpInterfaceAddress());
  p.second.setOptionalForwarderToConnectTo(msg.forwarderToConnectTo());
  p.second.setOwnerHost(msg.sourceHost());
  p.second.setName(msg.connectionName());
  DtString reason;
  if (myRegistry.willConflict(p.first, reason)) {
    p.second.setConnectionState(Data::DtConnectionConflicting);
    p.second.setConflictReason(reason);
  }
  replaceSameNameAndOwner(p);
  if (myRegistry.addConnection(p)) {
    DtRtiConnectionAndConfiguration set;
    set.addConnection(p);
    Q_EMIT connectionsAddedOrUpdated(set);
  }
  DtRtiConnectionConfigurationInfo config;
  config.setForceFullCompliance(msg.fullCompliance());
  config.setRidIsPreconfigured(msg.isRidPreconfigured());
  config.setRidConfigurationName(msg.ridConfigurationName());
  config.setRidLisp(msg.ridLisp());
  saveConnections();
  if (forwarder) {
    Q_EMIT hubrelayStartupRequested(p, config, true);
  } else {
    Q_EMIT dorazadStartupRequested(p, config, true);
  }
}

void DtAssistantConnectionInfoMgr::processStartDorazadMsg(DtAssistantStartDorazadMsg const& msg) {
  processStartMsg(msg, false);
}

void DtAssistantConnectionInfoMgr::processStartHubrelayMsg(DtAssistantStartHubrelayMsg const& msg) {
  processStartMsg(msg, true);
}
