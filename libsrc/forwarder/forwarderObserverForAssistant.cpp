#include "forwarderObserverForAssistant.h"

#include <QOR/assistant/assistantNtfyLvlUpdateMsg.h>
#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/assistantPrinter.h>
#include <QOR/assistant/assistantStateObserveMsg.h>
#include <QOR/assistant/stewardForwarderClient.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int clientPortFromSettings() {
  int server = 0, client = 0;
  determineClientAndServerPorts(server, client);
  return client;
}

template <void (DtForwarderObserverForAssistant::*Member)(DtAssistantMsg const&)>
void call(DtAssistantMsg const& msg, void* self) {
  (static_cast<DtForwarderObserverForAssistant*>(self)->*Member)(msg);
}

struct Registration {
  unsigned int kind;
  DtAssistantMsgCallback fn;
};

Registration const theRegistrations[] = {
    {DtAssistantStateObserveMsgKind, &call<&DtForwarderObserverForAssistant::processForwarderObserveMsg>},
    {DtAssistantExitMsgKind, &call<&DtForwarderObserverForAssistant::processExitCmndMsg>},
    {DtAssistantRidParamsMsgKind, &call<&DtForwarderObserverForAssistant::processRidParamRequest>},
    {DtAssistantLogEnableMsgKind, &call<&DtForwarderObserverForAssistant::processEnableLoggingMsg>},
    {DtAssistantNtfyLvlUpdateMsgKind, &call<&DtForwarderObserverForAssistant::processNotifyLevelChangeMsg>},
};

QORRti::DtOutputStream* const theStreams[] = {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose,
                                              &QORRti::DtDebug};

void attach(QORRti::DtOutputStream& stream, QORRti::DtPrinter* printer, bool on) {
  if (!printer) return;
  stream.detachPrinter(printer);
  if (on) stream.attachPrinter(printer);
}

QORRti::DtString text(unsigned long long value) { return QORRti::DtString(std::to_string(value).c_str()); }

}  // namespace

DtForwarderObserverForAssistant::DtForwarderObserverConnInfo::DtForwarderObserverConnInfo(
    QORRti::DtString const& name, QORRti::DtString const& type, QORRti::DtString const& federation, unsigned id,
    DtForwarderPort::AddressPair const& ends, QORRti::DtString const& host, unsigned federateHandle,
    DtHlaVersionId version, int queueStatus)
    : myName(name),
      myHostName(host),
      myType(type),
      myFederationName(federation),
      myConnectionId(id),
      myFederateHandle(federateHandle),
      myEndpoint(ends.first),
      mySecondEndpoint(ends.second),
      myQueueStatus(queueStatus),
      myHlaVersion(version) {}

bool DtForwarderObserverForAssistant::DtForwarderObserverConnInfo::operator<(
    DtForwarderObserverConnInfo const& other) const {
  if (myConnectionId != other.myConnectionId) return myConnectionId < other.myConnectionId;
  return myEndpoint < other.myEndpoint;
}

DtForwarderObserverForAssistant::DtForwarderObserverForAssistant()
    : myForwarderAddr(QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4)) {
  myClient = std::make_shared<DtStewardForwarderClient>(AssistantForwarderComponent, clientPortFromSettings());
  myPrinter = std::make_unique<DtAssistantPrinter>(myClient);
  attach(QORRti::DtFatal, myPrinter.get(), true);
  attach(QORRti::DtWarn, myPrinter.get(), true);
  for (Registration const& r : theRegistrations) myClient->addMsgCallback(r.kind, r.fn, this);
  myClient->addDisconnectCallback(&DtForwarderObserverForAssistant::processAssistantDisconnect, this);
  myClock.init();
}

DtForwarderObserverForAssistant::~DtForwarderObserverForAssistant() {
  for (Registration const& r : theRegistrations) myClient->removeMsgCallback(r.kind, r.fn, this);
  myClient->removeDisconnectCallback(&DtForwarderObserverForAssistant::processAssistantDisconnect, this);
  attach(QORRti::DtFatal, myPrinter.get(), false);
  attach(QORRti::DtWarn, myPrinter.get(), false);
  myPrinter.reset();
  myClient->sendClose();
  QORRti::DtSleep(1.0);
  removeMgr();
  if (myLogPrinter)
    for (QORRti::DtOutputStream* s : theStreams) s->detachPrinter(myLogPrinter.get());
  myLogPrinter.reset();
}

void DtForwarderObserverForAssistant::addCallbacks() {
  addTickCallback(static_cast<void (*)(void*)>(&DtForwarderObserverForAssistant::tick), 0.0);
}

void DtForwarderObserverForAssistant::removeCallbacks() {
  removeTickCallback(static_cast<void (*)(void*)>(&DtForwarderObserverForAssistant::tick));
}

// The node hands back the observer it was given as its base.
void DtForwarderObserverForAssistant::tick(void* self) {
  static_cast<DtForwarderObserverForAssistant*>(static_cast<DtHubrelayObserver*>(self))->tick();
}

void DtForwarderObserverForAssistant::processAssistantDisconnect(void* self) {
  static_cast<DtForwarderObserverForAssistant*>(self)->processAssistantDisconnect();
}

void DtForwarderObserverForAssistant::tick() {
  myClient->tick(0);
  if (myDefunctRemovalTime < 0) {
    myDropped.clear();
    return;
  }
  double const limit = myClock.elapsedRealTime() - myDefunctRemovalTime;
  bool erased = false;
  for (auto it = myDropped.begin(); it != myDropped.end();) {
    if (it->myDropTime < limit) {
      it = myDropped.erase(it);
      erased = true;
    } else {
      ++it;
    }
  }
  if (erased) sendForwarderInfoToAssistant();
}

// ---- connection set-up ----

void DtForwarderObserverForAssistant::performParameterOverrides(DtRIDParameters& params) {
  if (!params.configureConnectionWithRid() && myClient->isDisabled()) {
    QORRti::DtInfo << "The Steward is not enabled. Setting RTI_configureConnectionWithRid to 1." << '\n';
    params.setConfigureConnectionWithRid(true);
  }
}

void DtForwarderObserverForAssistant::queryForConnectionInfo(int& port, QORRti::DtInetAddr& address) {
  if (!myParams) return;
  performParameterOverrides(*myParams);
  if (myParams->configureConnectionWithRid()) return;
  if (!myClient->isConnected()) {
    QORRti::DtWarn << "Connection could not be established with the Steward." << '\n';
    return;
  }
  QORRti::DtString connectionName, ridConfiguration;
  bool preconfigured = false, fullCompliance = false;
  QORRti::DtInetAddr tcpAddress, tcpInterface, udpAddress, udpInterface;
  int tcpPort = 0, udpPort = 0;
  if (!myClient->sendForwardingComponentConnQueryMsg(false, connectionName, preconfigured, ridConfiguration, tcpAddress,
                                                     tcpPort, tcpInterface, udpAddress, udpPort, udpInterface, address,
                                                     port, fullCompliance))
    return;
  if (ridConfiguration.length() > 0) {
    if (preconfigured) {
      if (DtRIDParameters const* set = DtRIDParameters::preconfiguredRid(ridConfiguration)) {
        delete myParams;
        myParams = new DtRIDParameters(*set);
      } else {
        QORRti::DtFatal << "Unable to load specified preconfigured connection: " << ridConfiguration << '\n';
      }
    } else {
      DtRIDParameters* loaded = new DtRIDParameters(QORRti::DtFilename(ridConfiguration.c_str()));
      delete myParams;
      myParams = loaded;
    }
    performParameterOverrides(*myParams);
  }
  myParams->setFomDataTransportTypeControl(0);
  myParams->setInternalMsgReliableWhenUsingDorazad(1);
  myParams->setUseDorAzad(true);
  myParams->setUdpPort(udpPort);
  myParams->setTcpPort(tcpPort);
  myParams->setDestAddrString(udpAddress.toDtString(false));
  myParams->setTcpForwarderAddr(tcpAddress.toDtString(false));
  myParams->setUdpNetworkInterfaceAddr(udpInterface.toDtString(false));
  myParams->setTcpNetworkInterfaceAddr(tcpInterface.toDtString(false));
  myParams->setForceFullCompliance(fullCompliance ? 1 : 0);
  myParams->setMcastDiscoveryEnabled(false);
  myParams->setUseRoutesFile(false);
  myParams->setDistributedForwarderPort(port);
  if (fullCompliance) myParams->forceParametersToCompliance();
  myForwarderPort = port;
  myForwarderAddr = address;
  myConnInfoFromAssistant = true;
}

void DtForwarderObserverForAssistant::setForwarderInfo(int port, QORRti::DtInetAddr const& address) {
  myForwarderPort = port;
  myForwarderAddr = address;
}

void DtForwarderObserverForAssistant::enableNotifications() {
  attach(QORRti::DtFatal, myPrinter.get(), true);
  attach(QORRti::DtWarn, myPrinter.get(), true);
}

void DtForwarderObserverForAssistant::disableNotifications() {
  attach(QORRti::DtFatal, myPrinter.get(), false);
  attach(QORRti::DtWarn, myPrinter.get(), false);
}

void DtForwarderObserverForAssistant::sendTrayNotification(QORRti::DtString const& text,
                                                           QORRti::DtNotifyLevelType level) {
  myClient->sendNotifyMsg(text, level);
}

void DtForwarderObserverForAssistant::sendWaitingForForwardersToAssistant() {
  myClient->sendWaitingForForwarders(myWaiting, myAwaited);
}

// ---- the picture ----

DtForwarderObserverForAssistant::ConnSet::iterator DtForwarderObserverForAssistant::findConn(
    ConnSet& set, unsigned id, DtAddrPort const& endpoint) {
  DtForwarderObserverConnInfo key("", "", "", id, DtForwarderPort::AddressPair(endpoint, endpoint), "");
  auto const found = set.find(key);
  if (found != set.end() || id != 0) return found;
  // A socket that closes is reported without its connection id (its record is gone by then): its end names it.
  return std::find_if(set.begin(), set.end(),
                      [&](DtForwarderObserverConnInfo const& entry) { return entry.myEndpoint == endpoint; });
}

void DtForwarderObserverForAssistant::sendIfObserved() {
  if (myObserved) sendForwarderInfoToAssistant();
}

int DtForwarderObserverForAssistant::clientToForwarderConnectionEstablished(QORRti::DtString const& name,
                                                                            QORRti::DtString const& host,
                                                                            QORRti::DtString const& type, unsigned id,
                                                                            DtAddrPort const& endpoint) {
  myLanClients.insert(
      DtForwarderObserverConnInfo(name, type, "", id, DtForwarderPort::AddressPair(endpoint, endpoint), host));
  sendIfObserved();
  return 0;
}

int DtForwarderObserverForAssistant::clientToForwarderConnectionLost(QORRti::DtString const&, QORRti::DtString const&,
                                                                     unsigned id, DtAddrPort const& endpoint) {
  auto lan = findConn(myLanClients, id, endpoint);
  if (lan != myLanClients.end()) {
    myLanClients.erase(lan);
    sendIfObserved();
    return 0;
  }
  auto joined = findConn(myJoinedFederates, id, endpoint);
  if (joined == myJoinedFederates.end()) return 0;
  DtForwarderObserverDroppedConnInfo dropped{*joined, myClock.elapsedRealTime()};
  // What a dropped federate was running is not shown any more.
  dropped.myConnection.myProcessName = QORRti::DtString("");
  dropped.myConnection.myCommandArgs = QORRti::DtString("");
  dropped.myConnection.myProcessId = 0;
  dropped.myConnection.myQueueStatus = 0;
  myJoinedFederates.erase(joined);
  myDropped.insert(dropped);
  sendIfObserved();
  return 0;
}

void DtForwarderObserverForAssistant::clientToForwarderFederateJoined(
    QORRti::DtString const& federateName, QORRti::DtString const& federateType, QORRti::DtString const& federationName,
    unsigned id, unsigned federateHandle, DtAddrPort const& endpoint, QORRti::DtString const& host, unsigned processId,
    QORRti::DtString const& processName, QORRti::DtString const& commandArgs, int hlaVersion) {
  auto lan = findConn(myLanClients, id, endpoint);
  if (lan != myLanClients.end()) myLanClients.erase(lan);
  DtForwarderObserverConnInfo joined(federateName, federateType, federationName, id,
                                     DtForwarderPort::AddressPair(endpoint, endpoint), host, federateHandle,
                                     static_cast<DtHlaVersionId>(hlaVersion));
  joined.myProcessId = processId;
  joined.myProcessName = processName;
  joined.myCommandArgs = commandArgs;
  // A record of the same connection goes first: kept, it would show the connection's earlier federate (stale
  // picture).
  myJoinedFederates.erase(joined);
  myJoinedFederates.insert(joined);
  sendIfObserved();
}

void DtForwarderObserverForAssistant::clientToForwarderFederateLost(QORRti::DtString const& federateName,
                                                                    QORRti::DtString const& federateType, unsigned id,
                                                                    unsigned federateHandle,
                                                                    DtAddrPort const& endpoint) {
  auto joined = findConn(myJoinedFederates, id, endpoint);
  if (joined == myJoinedFederates.end()) return;
  myJoinedFederates.erase(joined);
  myLanClients.insert(DtForwarderObserverConnInfo(
      federateName, federateType, "", id, DtForwarderPort::AddressPair(endpoint, endpoint), "", federateHandle));
  sendIfObserved();
}

int DtForwarderObserverForAssistant::clientToForwarderSocketQueueUpdate(unsigned id, int status) {
  for (auto it = myJoinedFederates.begin(); it != myJoinedFederates.end(); ++it) {
    if (it->myConnectionId != id) continue;
    DtForwarderObserverConnInfo copy(it->myName, it->myType, it->myFederationName, it->myConnectionId,
                                     DtForwarderPort::AddressPair(it->myEndpoint, it->mySecondEndpoint), it->myHostName,
                                     it->myFederateHandle, it->myHlaVersion, status);
    myJoinedFederates.erase(it);
    myJoinedFederates.insert(copy);
    break;
  }
  sendForwarderInfoToAssistant();
  return 0;
}

void DtForwarderObserverForAssistant::forwarderToForwarderConnectionEstablished(QORRti::DtString const& name,
                                                                                QORRti::DtString const& host,
                                                                                unsigned id,
                                                                                DtForwarderPort::AddressPair const& a) {
  myForwarders.insert(DtForwarderObserverConnInfo(name, "", "", id, a, host));
  sendIfObserved();
  if (!myWaiting) return;
  auto awaited = myAwaited.find(a.first);
  if (awaited == myAwaited.end() || awaited->second.connected) return;
  awaited->second.connected = true;
  sendWaitingForForwardersToAssistant();
}

void DtForwarderObserverForAssistant::forwarderToForwarderConnectionLost(QORRti::DtString const&,
                                                                         QORRti::DtString const&, unsigned id,
                                                                         DtForwarderPort::AddressPair const& a) {
  auto found = findConn(myForwarders, id, a.first);
  if (found != myForwarders.end()) myForwarders.erase(found);
  sendIfObserved();
}

void DtForwarderObserverForAssistant::forwarderToForwarderConnectionChanged(QORRti::DtString const&,
                                                                            QORRti::DtString const&, unsigned oldId,
                                                                            unsigned newId,
                                                                            DtAddrPort const& endpoint) {
  auto found = findConn(myForwarders, oldId, endpoint);
  if (found != myForwarders.end()) {
    DtForwarderObserverConnInfo changed = *found;
    changed.myConnectionId = newId;
    myForwarders.erase(found);
    myForwarders.insert(changed);
  }
  sendIfObserved();
}

void DtForwarderObserverForAssistant::execConnected(QORRti::DtString const& name, unsigned long id,
                                                    DtAddrPort const& endpoint, QORRti::DtString const& host,
                                                    bool fullyCompliant, bool lanClient) {
  auto record = std::make_unique<DtForwarderObserverConnInfo>(name, "", "", static_cast<unsigned>(id),
                                                              DtForwarderPort::AddressPair(endpoint, endpoint), host);
  if (myDorazad) {
    QORRti::DtDebug << "Replacing existing connection {" << myDorazad->myName << ", " << myDorazad->myConnectionId
                    << ", " << myDorazad->myEndpoint.first.toDtString(false) << ":" << myDorazad->myEndpoint.second
                    << "}" << '\n'
                    << "with {" << name << ", " << id << ", " << endpoint.first.toDtString(false) << ":"
                    << endpoint.second << "}" << '\n';
  }
  myDorazad = std::move(record);
  myDorazadIsLanClient = lanClient;
  myClient->updateExecConfirmed(true, fullyCompliant);
  myClient->sendClientInfo();
  sendIfObserved();
}

void DtForwarderObserverForAssistant::execLost(QORRti::DtString const& name, unsigned long id,
                                               DtAddrPort const& endpoint, bool lanClient) {
  if (myDorazad) {
    myDorazad.reset();
  } else {
    QORRti::DtDebug << "Lost connection to exec {" << name << ", " << id << ", " << endpoint.first.toDtString(false)
                    << ":" << endpoint.second << "} but no connection existed!" << '\n';
  }
  if (lanClient) myDorazadIsLanClient = false;
  myClient->updateExecConfirmed(false, false);
  myClient->sendClientInfo();
  sendIfObserved();
}

int DtForwarderObserverForAssistant::clientToForwarderExecConnected(QORRti::DtString const& name, unsigned long id,
                                                                    DtAddrPort const& endpoint,
                                                                    QORRti::DtString const& host, bool fullyCompliant) {
  auto lan = findConn(myLanClients, static_cast<unsigned>(id), endpoint);
  if (lan != myLanClients.end()) myLanClients.erase(lan);
  execConnected(name, id, endpoint, host, fullyCompliant, true);
  return 0;
}

int DtForwarderObserverForAssistant::forwarderToForwarderExecConnected(QORRti::DtString const& name, unsigned long id,
                                                                       DtAddrPort const& endpoint,
                                                                       QORRti::DtString const& host,
                                                                       bool fullyCompliant) {
  execConnected(name, id, endpoint, host, fullyCompliant, false);
  return 0;
}

int DtForwarderObserverForAssistant::clientToForwarderExecLost(QORRti::DtString const& name, unsigned long id,
                                                               DtAddrPort const& endpoint) {
  execLost(name, id, endpoint, true);
  return 0;
}

int DtForwarderObserverForAssistant::forwarderToForwarderExecLost(QORRti::DtString const& name, unsigned long id,
                                                                  DtAddrPort const& endpoint) {
  execLost(name, id, endpoint, false);
  return 0;
}

void DtForwarderObserverForAssistant::waitingForFowrarderConnections(PeerNames const& awaited,
                                                                     PeerNames const& unconnected) {
  if (myWaiting) return;
  for (auto const& entry : awaited) {
    DtNameAndConnStatus status;
    status.name = entry.second;
    status.connected = unconnected.find(entry.first) == unconnected.end();
    myAwaited[entry.first] = status;
  }
  myWaiting = true;
  sendWaitingForForwardersToAssistant();
}

void DtForwarderObserverForAssistant::notWaitingForFowrarderConnections() {
  if (!myWaiting) return;
  myWaiting = false;
  myAwaited.clear();
  sendWaitingForForwardersToAssistant();
}

void DtForwarderObserverForAssistant::sendForwarderInfoToAssistant() {
  using Strings = DtStewardForwarderClient::Strings;
  Strings fwIds, fwNames, fwHosts;
  std::vector<std::pair<QORRti::DtInetAddr, QORRti::DtInetAddr>> fwAddrs;
  std::vector<int> fwPorts;
  DtHubrelayObserverMgr* manager = mgr();
  DtAddrPort const own = manager ? manager->connectionAddr()
                                 : DtAddrPort(QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4), 0);
  fwIds.push_back(text(connectionId()));
  fwNames.push_back(manager ? manager->connectionName() : QORRti::DtString(""));
  fwHosts.push_back(manager ? manager->connectionHostName() : QORRti::DtString(""));
  fwAddrs.emplace_back(own.first, own.first);
  fwPorts.push_back(own.second);
  for (DtForwarderObserverConnInfo const& f : myForwarders) {
    fwIds.push_back(text(f.myConnectionId));
    fwNames.push_back(f.myName);
    fwHosts.push_back(f.myHostName);
    fwAddrs.emplace_back(f.myEndpoint.first, f.mySecondEndpoint.first);
    fwPorts.push_back(f.myEndpoint.second);
  }
  Strings names, types, processes, pids, args, hosts, federations;
  std::vector<QORRti::DtInetAddr> addrs;
  std::vector<int> handles, queues;
  std::vector<unsigned int> ids;
  std::vector<DtHlaVersionId> versions;
  std::vector<DtAssistantMsgFederateStatus> statuses;
  auto add = [&](DtForwarderObserverConnInfo const& c, QORRti::DtString const& name,
                 DtAssistantMsgFederateStatus status) {
    names.push_back(name);
    types.push_back(c.myType);
    processes.push_back(c.myProcessName);
    pids.push_back(text(c.myProcessId));
    args.push_back(c.myCommandArgs);
    hosts.push_back(c.myHostName);
    addrs.push_back(c.myEndpoint.first);
    federations.push_back(c.myFederationName);
    handles.push_back(static_cast<int>(c.myFederateHandle));
    ids.push_back(c.myConnectionId);
    queues.push_back(c.myQueueStatus);
    versions.push_back(c.myHlaVersion);
    statuses.push_back(status);
  };
  unsigned int execs = 0;
  if (myDorazad && myDorazadIsLanClient) {
    DtForwarderObserverConnInfo entry = *myDorazad;
    entry.myType = entry.myProcessName = entry.myCommandArgs = entry.myFederationName = QORRti::DtString("");
    entry.myProcessId = 0;
    entry.myHlaVersion = 0;
    add(entry, QORRti::DtString("dorazad"), DtAssistantFederateStatusNone);
    execs = 1;
  }
  for (auto const& c : myJoinedFederates) add(c, c.myName, DtAssistantFederateJoined);
  for (auto const& c : myLanClients) add(c, c.myName, DtAssistantFederateNotJoined);
  for (auto const& d : myDropped) add(d.myConnection, d.myConnection.myName, DtAssistantFederateConnectionDropped);
  myClient->sendFullForwarderInfo(static_cast<unsigned int>(fwIds.size()), fwIds, fwNames, fwHosts, fwAddrs, fwPorts,
                                  execs, static_cast<unsigned int>(names.size()), names, types, processes, pids, args,
                                  hosts, addrs, federations, handles, ids, queues, versions, statuses);
}

// ---- the assistant's requests ----

void DtForwarderObserverForAssistant::processForwarderObserveMsg(DtAssistantMsg const& message) {
  auto const* msg = dynamic_cast<DtAssistantStateObserveMsg const*>(&message);
  if (!msg || msg->isLogRequest()) return;
  if (msg->targetType() == DtAssistantObserveHubrelay) {
    sendForwarderInfoToAssistant();
    myDefunctRemovalTime = static_cast<float>(msg->getDefunctRemovalTime());
  } else if (msg->targetType() == DtAssistantObservePersistent) {
    myObserved = msg->isObserved();
    if (myObserved) sendForwarderInfoToAssistant();
    myDefunctRemovalTime = static_cast<float>(msg->getDefunctRemovalTime());
  }
}

void DtForwarderObserverForAssistant::processRidParamRequest(DtAssistantMsg const&) {
  if (!myParams) return;
  QORRti::DtString settings;
  myParams->toLispString(settings, false);
  myClient->sendRidParamsMsg(settings, myParams->getFullPathToRidFile(), QORRti::DtString(""), 0);
}

void DtForwarderObserverForAssistant::processEnableLoggingMsg(DtAssistantMsg const&) {
  if (!myParams || myParams->hubrelayLogFileName().length() > 0 || myLogPrinter) return;
  QORRti::DtFilename dir = QORRti::DtGetTempDirectory();
  if (!dir.exists()) DtMakeDirectory(dir);
  // Without the directory there is no log: a printer opened on the bare directory name would write nowhere while
  // the assistant is told of its log file (a failure reported as success).
  if (!dir.exists()) {
    QORRti::DtWarn << "Hubrelay: no temporary directory for the log file; logging stays off.\n";
    return;
  }
  std::string base = dir.string();
  if (!base.empty() && base.back() != '/') base += '/';
  base += "qorHubrelay" + std::to_string(::getpid());
  // The file is made here, new and owner-only, never through a name another user placed in the shared
  // directory (a link included); a name already taken gets a random number, for a bounded number of attempts.
  std::string file = base + ".txt";
  int made = -1;
  for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
    if (attempt > 0) file = base + std::to_string(std::rand()) + ".txt";
    made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0 && errno != EEXIST) break;
  }
  if (made < 0) {
    QORRti::DtWarn << "Hubrelay: no log file could be made in " << dir.string() << "; logging stays off.\n";
    return;
  }
  ::close(made);
  myLogPrinter = std::make_shared<QORRti::DtFilePrinter>(file.c_str());
  for (QORRti::DtOutputStream* s : theStreams) s->attachPrinter(myLogPrinter.get());
  myClient->updateLogFile(QORRti::DtFilename(file.c_str()));
  myClient->sendClientInfo();
}

void DtForwarderObserverForAssistant::processNotifyLevelChangeMsg(DtAssistantMsg const& message) {
  auto const* msg = dynamic_cast<DtAssistantNtfyLvlUpdateMsg const*>(&message);
  if (!msg) return;
  QORRti::DtStoreNotifyLevel(static_cast<int>(msg->notifyLevel()));
  myClient->sendClientInfo();
}
