#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantDorazadCompInfoMsg.h>
#include <QOR/assistant/assistantFederateStateMsg.h>
#include <QOR/assistant/assistantFederationStateMsg.h>
#include <QOR/assistant/assistantHubrelayCompInfoMsg.h>
#include <QOR/assistant/assistantLrcCompInfoMsg.h>
#include <QOR/assistant/assistantSyncPtUpdateMsg.h>
#include <QOR/assistant/assistantTimeStateMsg.h>
#include <QOR/assistant/stewardComponentRecords.h>
#include <QOR/assistant/stewardServer.h>

DtStewardComponentRecords::DtStewardComponentRecords(DtStewardServer& server)
    : DtStewardComponentRecords(server, Settings()) {}

DtStewardComponentRecords::DtStewardComponentRecords(DtStewardServer& server, Settings const& settings)
    : myServer(server), mySettings(settings) {
  myServer.addWildcardMsgCallback(&DtStewardComponentRecords::onMessage, this);
  myServer.addSocketRemovalCallback(&DtStewardComponentRecords::onRemoved, this);
}

DtStewardComponentRecords::~DtStewardComponentRecords() {
  myServer.removeWildcardMsgCallback(&DtStewardComponentRecords::onMessage, this);
  myServer.removeSocketRemovalCallback(&DtStewardComponentRecords::onRemoved, this);
}

void DtStewardComponentRecords::onMessage(DtAssistantMsg const& msg, void* self) {
  auto* records = static_cast<DtStewardComponentRecords*>(self);
  int const id = records->myServer.currentCompId();
  if (id >= 0) records->process(id, msg);
}

void DtStewardComponentRecords::onRemoved(int id, QORRti::DtString const&, void* self) {
  auto* records = static_cast<DtStewardComponentRecords*>(self);
  records->myComponents.erase(id);
  records->myForwarders.erase(id);
  records->forgetReporter(id);
}

void DtStewardComponentRecords::forgetReporter(int id) {
  for (auto it = myReporters.begin(); it != myReporters.end();) {
    if (it->second == id) {
      myFederations.erase(it->first);
      it = myReporters.erase(it);
    } else {
      ++it;
    }
  }
}

DtStewardComponentRecords::Component const* DtStewardComponentRecords::component(int id) const {
  auto found = myComponents.find(id);
  return found == myComponents.end() ? nullptr : &found->second;
}

DtAssistantFederationInfo const* DtStewardComponentRecords::federation(QORRti::DtString const& name) const {
  auto found = myFederations.find(name);
  return found == myFederations.end() ? nullptr : &found->second;
}

int DtStewardComponentRecords::federationReporter(QORRti::DtString const& name) const {
  auto found = myReporters.find(name);
  return found == myReporters.end() ? -1 : found->second;
}

std::uint64_t DtStewardComponentRecords::numMessages(int componentId, unsigned int kind) const {
  Component const* c = component(componentId);
  if (!c) return 0;
  auto found = c->messagesByKind.find(kind);
  return found == c->messagesByKind.end() ? 0 : found->second;
}

void DtStewardComponentRecords::process(int id, DtAssistantMsg const& msg) {
  Component& c = myComponents[id];
  ++c.messagesByKind[msg.msgKind()];
  if (auto const* conn = dynamic_cast<DtAssistantConnMsg const*>(&msg)) {
    if (!conn->isDisconnect()) c.type = conn->componentType();
  } else if (auto const* lrc = dynamic_cast<DtAssistantLrcCompInfoMsg const*>(&msg)) {
    bool const first = !c.introduced;
    c.type = AssistantLrcComponent;
    c.introduced = true;
    c.federateName = lrc->federateName();
    c.federationName = lrc->federationName();
    c.notifyLevel = lrc->notifyLevel();
    c.logFile = lrc->logFilename();
    if (first && mySettings.observeLrcStatistics && lrc->isNetStatsEnabled())
      myServer.sendNetStatsObservationRequestMsg(AssistantFederateObservation, id, true,
                                                 mySettings.statisticsIntervalMs);
  } else if (auto const* exec = dynamic_cast<DtAssistantDorazadCompInfoMsg const*>(&msg)) {
    bool const first = !c.introduced;
    c.type = AssistantDorazadComponent;
    c.introduced = true;
    c.hostName = exec->hostName();
    c.notifyLevel = exec->notifyLevel();
    c.logFile = exec->logFilename();
    if (first) myServer.sendObserveDorazadMsg(id, true, mySettings.timeStateIntervalMs);
  } else if (auto const* hub = dynamic_cast<DtAssistantHubrelayCompInfoMsg const*>(&msg)) {
    bool const first = !c.introduced;
    c.type = AssistantForwarderComponent;
    c.introduced = true;
    c.hostName = hub->hostName();
    c.notifyLevel = hub->notifyLevel();
    c.logFile = hub->logFilename();
    c.execConfirmed = hub->execConfirmed();
    if (first) myServer.sendObserveHubrelayMsg(id, true, 0, mySettings.defunctRemovalSeconds);
  } else if (auto const* state = dynamic_cast<DtAssistantFederationStateMsg const*>(&msg)) {
    if (state->noFederations()) {
      forgetReporter(id);
      return;
    }
    QORRti::DtString const name = state->federationName();
    if (state->isRemoval()) {
      myFederations.erase(name);
      myReporters.erase(name);
      return;
    }
    DtAssistantFederationInfo& record = myFederations[name];
    myReporters[name] = id;
    record.setFederationName(name);
    record.setFederationHandle(static_cast<int>(state->federationHandle()));
    record.enableTesting(state->isTestEnabled());
    std::list<QORRti::DtString> modules;
    state->getFomModules(modules);
    record.setFomModules(modules);
    DtAssistantFederationInfo::Federates federates = record.federates();
    state->getUpdatedFederateStates(federates, name, nullptr);
    record.replaceFederateList(federates);
  } else if (auto const* federate = dynamic_cast<DtAssistantFederateStateMsg const*>(&msg)) {
    auto found = myFederations.find(federate->federationName());
    if (found == myFederations.end()) return;
    int const handle = static_cast<int>(federate->federateHandle());
    if (federate->isRemoval() && !federate->isDisconnected() && !federate->isReconnecting()) {
      found->second.removeFederate(handle);
      return;
    }
    DtAssistantFederateInfo const* held = found->second.federateInfo(handle);
    DtAssistantFederateInfo info = held ? *held : DtAssistantFederateInfo();
    info.setConnId(federate->connectionId());
    info.setFederateHandle(handle);
    info.setAssistantCompId(federate->assistantCompId());
    info.setFederateHostAddr(federate->federateHostIp());
    info.setIsReconnecting(federate->isReconnecting());
    info.setIsDisconnected(federate->isDisconnected());
    info.setFederationName(federate->federationName());
    info.setFederateType(federate->federateType());
    info.setFederateName(federate->federateName());
    info.setFederateHostName(federate->federateHostName());
    info.setTestEnabled(federate->isTestEnabled());
    info.setTestInProgress(federate->isTestInProgress());
    info.setContinuousTest(federate->isContinuousTest());
    info.setNumInitiatedTests(federate->numInitiatedTests());
    info.setNumTestReports(federate->numTestReports());
    info.setHlaVersion(federate->hlaVersion());
    found->second.updateFederate(info);
  } else if (auto const* time = dynamic_cast<DtAssistantTimeStateMsg const*>(&msg)) {
    auto found = myFederations.find(time->federationName());
    if (found == myFederations.end()) return;
    DtAssistantFederationInfo::Federates federates = found->second.federates();
    time->getFederateTimeStates(federates);
    found->second.replaceFederateList(federates);
  } else if (auto const* point = dynamic_cast<DtAssistantSyncPtUpdateMsg const*>(&msg)) {
    auto found = myFederations.find(point->federationName());
    if (found == myFederations.end()) return;
    if (point->isRemoval()) {
      found->second.removeSyncPoint(point->syncPtName());
      return;
    }
    DtAssistantFederationInfo::PendingAndAchieved sets;
    point->getPendingAndAchieved(sets);
    found->second.updateSyncPoint(point->syncPtName(), sets);
  } else if (auto const* forwarder = dynamic_cast<DtAssistantForwarderStateMsg const*>(&msg)) {
    ForwarderConnections f;
    DtAssistantForwarderStateMsg::AddrPairs addrs;
    forwarder->getAllData(f.numForwarders, f.forwarderIds, f.forwarderNames, f.forwarderHostNames, addrs,
                          f.forwarderPorts, f.numExecs, f.numClients, f.clientNames, f.clientTypes,
                          f.clientProcessNames, f.clientPIDs, f.clientCommandArgs, f.clientHostNames, f.clientAddrs,
                          f.clientFederationNames, f.clientFederateHandles, f.clientConnectionIds, f.clientQueueStatus,
                          f.clientHlaVersions, f.clientStatus);
    myForwarders[id] = f;
  } else if (msg.msgKind() == DtAssistantLatencyReportMsgKind) {
    ++myLatencyReports;
  }
}
