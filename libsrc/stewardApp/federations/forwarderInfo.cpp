/*
 * Turns a forwarder's state message into a comparable record of that forwarder, its peers, its
 * dorazad and its client connections. updateFromStateMsg unpacks the message into parallel lists,
 * checks their lengths and then refills the containers entry by entry. A client lands either in
 * the federate map, keyed by federation name and handle, or in the list of unclassified
 * connections. The lookups return pointers into those containers, so a pointer must not be kept
 * across the next update, which clears them.
 */
#include "forwarderInfo.h"

#include <vector>

using QORRti::DtInetAddr;
using QORRti::DtString;

DtAssistantNetworkCompInfo::DtAssistantNetworkCompInfo() = default;

DtAssistantNetworkCompInfo::DtAssistantNetworkCompInfo(DtString const& name) : myName(name) {}

// The members take their in-class defaults first and the assignment then fills them, so a new
// field is copied on construction only once operator= lists it.
DtAssistantNetworkCompInfo::DtAssistantNetworkCompInfo(DtAssistantNetworkCompInfo const& other) {
  *this = other;
}

DtAssistantNetworkCompInfo& DtAssistantNetworkCompInfo::operator=(DtAssistantNetworkCompInfo const& other) {
  if (this == &other) return *this;
  myName = other.myName;
  myAddress = other.myAddress;
  myPort = other.myPort;
  myHostName = other.myHostName;
  myProcessName = other.myProcessName;
  myTypeName = other.myTypeName;
  myCommandArgs = other.myCommandArgs;
  myPid = other.myPid;
  myConnectionId = other.myConnectionId;
  myFederationName = other.myFederationName;
  myFederateHandle = other.myFederateHandle;
  myQueueStatus = other.myQueueStatus;
  myHlaVersion = other.myHlaVersion;
  myFederateStatus = other.myFederateStatus;
  return *this;
}

bool DtAssistantNetworkCompInfo::operator==(DtAssistantNetworkCompInfo const& other) const {
  return myConnectionId == other.myConnectionId && myAddress == other.myAddress && myPort == other.myPort &&
         myName == other.myName && myHostName == other.myHostName && myHlaVersion == other.myHlaVersion &&
         myQueueStatus == other.myQueueStatus && myProcessName == other.myProcessName &&
         myTypeName == other.myTypeName && myCommandArgs == other.myCommandArgs && myPid == other.myPid &&
         myFederationName == other.myFederationName && myFederateHandle == other.myFederateHandle;
}

DtString DtAssistantNetworkCompInfo::hostPort() const { return myHostName + ":" + DtString(myPort); }

DtAssistantForwarderInfo::DtAssistantForwarderInfo(bool keepLastStateMsg) : myKeepLastStateMsg(keepLastStateMsg) {}

namespace {
// Maps iterate in key order, so equal maps yield the same entries in step and one pass is enough.
// Keys {1, 2} against {1, 3} pass the size test and fail at the second pair.
template <class Map>
bool sameEntries(Map const& a, Map const& b) {
  // This test comes first because the loop checks only a's end; with equal sizes j cannot run past
  // b's.
  if (a.size() != b.size()) return false;
  auto j = b.begin();
  for (auto i = a.begin(); i != a.end(); ++i, ++j) {
    if (!(i->first == j->first) || i->second != j->second) return false;
  }
  return true;
}
}  // namespace

bool DtAssistantForwarderInfo::operator==(DtAssistantForwarderInfo const& other) const {
  if (!(myAddress == other.myAddress) || myPort != other.myPort || myName != other.myName ||
      myHostName != other.myHostName)
    return false;
  if (!sameEntries(myPeerForwarders, other.myPeerForwarders)) return false;
  if (myDorazadInfo != other.myDorazadInfo) return false;
  if (!sameEntries(myFederates, other.myFederates)) return false;
  // The list is compared by position, so the same connections in another order make the records
  // differ.
  if (myUnclassifiedConns.size() != other.myUnclassifiedConns.size()) return false;
  auto j = other.myUnclassifiedConns.begin();
  for (auto const& conn : myUnclassifiedConns) {
    if (conn != *j++) return false;
  }
  // The kept message is compared by pointer: a copied record shares it and matches, while a record
  // holding its own clone does not.
  return myKeepLastStateMsg == other.myKeepLastStateMsg && myLastStateMsg == other.myLastStateMsg;
}

// Only joined clients with a federation name are filed under such a key; other clients are found
// through unclassifiedConnInfo.
DtAssistantNetworkCompInfo const* DtAssistantForwarderInfo::federateInfo(DtString const& federationName,
                                                                         int federateHandle) const {
  auto it = myFederates.find(FederateKey(federationName, federateHandle));
  return it == myFederates.end() ? nullptr : &it->second;
}

// Scans the list and returns the first match. Joined federates are not searched, even if one has
// this connection id.
DtAssistantNetworkCompInfo const* DtAssistantForwarderInfo::unclassifiedConnInfo(unsigned int connectionId) const {
  for (auto const& conn : myUnclassifiedConns) {
    if (conn.connectionId() == connectionId) return &conn;
  }
  return nullptr;
}

void DtAssistantForwarderInfo::updateFromStateMsg(DtAssistantForwarderStateMsg const& msg) {
  // The clone is taken before the lists are checked, so it is kept even for a message that is then
  // read as empty.
  if (myKeepLastStateMsg) myLastStateMsg.reset(msg.clone(true));

  // The lists run in parallel: one index describes the same forwarder in each forwarder list, and
  // the same client in each client list.
  unsigned int numForwarders = 0;
  unsigned int numExecs = 0;
  unsigned int numClients = 0;
  DtAssistantForwarderStateMsg::Strings forwarderIds, forwarderNames, forwarderHostNames;
  DtAssistantForwarderStateMsg::AddrPairs forwarderAddrs;
  std::vector<int> forwarderPorts;
  DtAssistantForwarderStateMsg::Strings clientNames, clientTypes, clientProcessNames, clientPids, clientCommandArgs,
      clientHostNames, clientFederationNames;
  std::vector<DtInetAddr> clientAddrs;
  std::vector<int> clientHandles;
  std::vector<unsigned int> clientConnIds;
  std::vector<int> clientQueueStatus;
  std::vector<DtHlaVersionId> clientHlaVersions;
  std::vector<DtAssistantMsgFederateStatus> clientStatus;
  msg.getAllData(numForwarders, forwarderIds, forwarderNames, forwarderHostNames, forwarderAddrs, forwarderPorts,
                 numExecs, numClients, clientNames, clientTypes, clientProcessNames, clientPids, clientCommandArgs,
                 clientHostNames, clientAddrs, clientFederationNames, clientHandles, clientConnIds,
                 clientQueueStatus, clientHlaVersions, clientStatus);

  // Every list must hold its count of entries; anything else is read as an empty message, never indexed.
  auto fwdOk = [&](std::size_t n) { return n == numForwarders; };
  auto cliOk = [&](std::size_t n) { return n == numClients; };
  if (!fwdOk(forwarderIds.size()) || !fwdOk(forwarderNames.size()) || !fwdOk(forwarderHostNames.size()) ||
      !fwdOk(forwarderAddrs.size()) || !fwdOk(forwarderPorts.size()) || !cliOk(clientNames.size()) ||
      !cliOk(clientTypes.size()) || !cliOk(clientProcessNames.size()) || !cliOk(clientPids.size()) ||
      !cliOk(clientCommandArgs.size()) || !cliOk(clientHostNames.size()) || !cliOk(clientAddrs.size()) ||
      !cliOk(clientFederationNames.size()) || !cliOk(clientHandles.size()) || !cliOk(clientConnIds.size()) ||
      !cliOk(clientQueueStatus.size()) || !cliOk(clientHlaVersions.size()) || !cliOk(clientStatus.size())) {
    // Zero counts steer the code below past each indexed read. numExecs may keep its value, since
    // the dorazad branch also requires numClients > 0 and the client loop ends at numClients.
    numForwarders = 0;
    numClients = 0;
  }

  myPeerForwarders.clear();
  // Entry 0 is the forwarder itself and the entries from 1 on are its peers: with numForwarders 3,
  // entries 1 and 2 become peers.
  if (numForwarders > 0) {
    myName = forwarderNames[0];
    myHostName = forwarderHostNames[0];
    myAddress = forwarderAddrs[0].first;
    myPort = forwarderPorts[0];
  }
  for (unsigned int i = 1; i < numForwarders; ++i) {
    // operator[] creates the entry; if two peers report the same address and port, they share one
    // entry and the later one's values stay.
    DtAssistantNetworkCompInfo& peer = myPeerForwarders[AddrPort(forwarderAddrs[i].first, forwarderPorts[i])];
    peer.setAddress(forwarderAddrs[i].first);
    peer.setPrivateAddress(forwarderAddrs[i].second);
    peer.setPort(forwarderPorts[i]);
    peer.setName(forwarderNames[i]);
    peer.setHostName(forwarderHostNames[i]);
    peer.setConnectionId(static_cast<unsigned int>(forwarderIds[i].toInt()));
  }

  // When there are execs, client 0 is read as the dorazad, and the loop further down starts at
  // index numExecs. With numExecs 1 and numClients 4, client 0 is the dorazad and clients 1 to 3
  // are sorted there; with numExecs 0, all four are sorted and there is no dorazad.
  if (numExecs > 0 && numClients > 0) {
    myDorazadInfo.setName(clientNames[0]);
    myDorazadInfo.setTypeName(clientTypes[0]);
    myDorazadInfo.setProcessName(clientProcessNames[0]);
    myDorazadInfo.setPid(clientPids[0]);
    myDorazadInfo.setConnectionId(clientConnIds[0]);
    myDorazadInfo.setCommandArgs(clientCommandArgs[0]);
    myDorazadInfo.setHostName(clientHostNames[0]);
    myDorazadInfo.setAddress(clientAddrs[0]);
    myDorazadInfo.setQueueStatus(clientQueueStatus[0]);
  } else {
    // The any-address makes isValid() false, which marks the dorazad as absent. The name, host and
    // other fields keep their earlier values, so check isValid() before reading them.
    myDorazadInfo.setPid(DtString(-1));
    myDorazadInfo.setAddress(DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
  }

  myUnclassifiedConns.clear();
  myFederates.clear();
  for (unsigned int j = numExecs; j < numClients; ++j) {
    DtAssistantNetworkCompInfo* target;
    // Both conditions are needed, because the map key includes the federation name: a joined
    // client without a name goes to the list, as does a named one that is not joined.
    if (!clientFederationNames[j].isEmpty() && clientStatus[j] == DtAssistantFederateJoined) {
      target = &myFederates[FederateKey(clientFederationNames[j], clientHandles[j])];
    } else {
      myUnclassifiedConns.emplace_back();
      target = &myUnclassifiedConns.back();
    }
    // The message carries no port for clients, so port() stays 0 on these entries.
    target->setName(clientNames[j]);
    target->setTypeName(clientTypes[j]);
    target->setProcessName(clientProcessNames[j]);
    target->setPid(clientPids[j]);
    target->setCommandArgs(clientCommandArgs[j]);
    target->setHostName(clientHostNames[j]);
    target->setAddress(clientAddrs[j]);
    target->setConnectionId(clientConnIds[j]);
    target->setFederateHandle(clientHandles[j]);
    target->setFederationName(clientFederationNames[j]);
    target->setQueueStatus(clientQueueStatus[j]);
    target->setHlaVersion(clientHlaVersions[j]);
    target->setFederateStatus(clientStatus[j]);
  }
}
