#include "connQueryMgr.h"

#include <QOR/assistant/assistantConnQueryMsg.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>

using Data = DtRtiAssociatedConnectionData;

DtAssistantConnQueryMgr::DtAssistantConnQueryMgr(std::shared_ptr<DtStewardServer> server,
                                                 std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
                                                 std::shared_ptr<DtAssistantComponentMgr> components,
                                                 RidConfigPath ridConfigPath,
                                                 std::shared_ptr<DtAssistantConnectionInfoMgr> connInfo)
    : DtAssistantMgr(std::move(server), std::move(peer), router),
      myComponents(std::move(components)),
      myRidConfigPath(std::move(ridConfigPath)),
      myConnInfo(std::move(connInfo)) {
  if (DtStewardServer* s = this->server().get()) {
    s->addMsgCallback(DtAssistantConnQueryMsgKind, &DtAssistantConnQueryMgr::addConnQueryMsgToQueue, this);
  }
  myQueue.addMsgCallback(DtAssistantConnQueryMsgKind, &DtAssistantConnQueryMgr::processConnQueryMsg, this);
  for (DtAssistantSignalId id : {48, 49, 50, 52, 53, 54}) {
    this->router().registerSlot(id, this, SLOT(closeConnQueryDialog(const DtAssistantComponentInfo*)));
  }
}

DtAssistantConnQueryMgr::~DtAssistantConnQueryMgr() {
  if (DtStewardServer* s = server().get()) {
    s->removeMsgCallback(DtAssistantConnQueryMsgKind, &DtAssistantConnQueryMgr::addConnQueryMsgToQueue, this);
  }
  myQueue.removeMsgCallback(DtAssistantConnQueryMsgKind, &DtAssistantConnQueryMgr::processConnQueryMsg, this);
}

void DtAssistantConnQueryMgr::addConnQueryMsgToQueue(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantConnQueryMgr*>(self)->addConnQueryMsgToQueue(static_cast<DtAssistantConnQueryMsg const&>(msg));
}

void DtAssistantConnQueryMgr::processConnQueryMsg(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantConnQueryMgr*>(self)->processConnQueryMsg(static_cast<DtAssistantConnQueryMsg const&>(msg));
}

void DtAssistantConnQueryMgr::addConnQueryMsgToQueue(DtAssistantConnQueryMsg const& msg) {
  myQueue.addMsg(msg, server()->currentCompId());
}

void DtAssistantConnQueryMgr::tick() { myQueue.beginProcessMsg(); }

bool DtAssistantConnQueryMgr::usesChosenAutomatically(DtAssistantComponentType type,
                                                      DtRtiConnectionInfoDataPair const& chosen) {
  Data::DtConnectionState const state = chosen.second.connectionState();
  bool const dorazad = chosen.first.useDorazad();
  bool const local = chosen.first.isLocalHost();
  switch (type) {
    case AssistantLrcComponent:
      return state == Data::DtConnectionVerified || (!dorazad && state == Data::DtConnectionUndetermined);
    case AssistantDorazadComponent:
      return dorazad && ((state == Data::DtConnectionUndetermined && local) || state == Data::DtConnectionActive);
    case AssistantForwarderComponent:
      return local && dorazad && state == Data::DtConnectionUndetermined;
    default:
      return false;
  }
}

bool DtAssistantConnQueryMgr::hasLocalInterfaces(DtRtiConnectionInfo const& conn) {
  auto const& local = DtRtiConnectionInfo::localIpAddresses();
  if (conn.useDorazad()) {
    return local.count(conn.localTcpInterfaceAddr()) > 0 && local.count(conn.localUdpInterfaceAddr()) > 0;
  }
  return local.count(conn.udpInterfaceAddr()) > 0;
}

bool DtAssistantConnQueryMgr::checkForInterfaces() {
  DtRtiConnectionInfo::setLocalIpAddresses(true);
  return !DtRtiConnectionInfo::localIpAddresses().empty();
}

void DtAssistantConnQueryMgr::setConfigurationMetaData(DtRtiConnectionConfigurationInfo& config) {
  if (!config.ridConfigurationName().isEmpty() && !config.ridIsPreconfigured() && myRidConfigPath) {
    config.setRidFilePath(myRidConfigPath(config.ridConfigurationName()));
  }
}

void DtAssistantConnQueryMgr::refuse(int compId) {
  server()->sendConnRespMsg(compId, DtRtiConnectionInfoDataPair(DtRtiConnectionInfo::invalidConn(), Data()),
                            DtRtiConnectionConfigurationInfo(), false);
}

void DtAssistantConnQueryMgr::processConnQueryMsg(DtAssistantConnQueryMsg const& msg) {
  int const id = myQueue.currentCompId();
  DtAssistantComponentInfo const* info = id >= 0 ? myComponents->componentInfo(id) : nullptr;
  if (!info) {
    myQueue.finishProcessMsg();
    return;
  }
  DtAssistantComponentType const type = info->compType();
  ConfigPair config;
  myConnInfo->getChosenConfiguration(config);
  DtRtiConnectionInfoDataPair chosen;
  if (myConnInfo->getChosenConnection(chosen)) {
    if (myAnswered.erase(id) == 0 && usesChosenAutomatically(type, chosen) && hasLocalInterfaces(chosen.first)) {
      myAnswered.insert(id);
      setConfigurationMetaData(config.first);
      // A configuration without a RID configuration of its own needs no file.
      bool const available = config.first.ridConfigurationName().isEmpty() || config.first.ridIsPreconfigured() ||
                             config.first.ridFilePath().exists();
      if (available) {
        server()->sendConnRespMsg(id, chosen, config.first, true);
        myQueue.finishProcessMsg();
        return;
      }
      QORRti::DtWarn << "Chosen RTI Settings Configuration is no longer available.\n"
                     << "Prompting for connection options again.\n";
    }
  }
  if (!checkForInterfaces()) {
    refuse(id);
    myQueue.finishProcessMsg();
    return;
  }
  if (!myPrompter || (type != AssistantLrcComponent && type != AssistantDorazadComponent &&
                      type != AssistantForwarderComponent)) {
    QORRti::DtWarn << "No connection dialog can be shown here; the connection query of " << info->name()
                   << " is refused.\n";
    refuse(id);
    myQueue.finishProcessMsg();
    return;
  }
  // The query stays in process until the dialog's result comes back.
  myPrompter->prompt(id, type, msg.isError());
}

void DtAssistantConnQueryMgr::recordChoice(DtRtiConnectionInfoDataPair const& conn,
                                           DtRtiConnectionConfigurationInfo& config, bool alwaysUse,
                                           DtRtiConnectionAndConfiguration const& userAdded,
                                           DtRtiConnectionAndConfiguration const& userRemoved) {
  setConfigurationMetaData(config);
  if (userRemoved.size() > 0) myConnInfo->removeUserDeletedConnections(userRemoved);
  if (userAdded.size() > 0) myConnInfo->addUserDefinedConnections(userAdded);
  DtRtiConnectionInfoDataPair chosen;
  if (alwaysUse) {
    if (!myConnInfo->getChosenConnection(chosen) || chosen.first != conn.first) {
      myConnInfo->processNewChosenConnection(conn.first);
      myAnswered.clear();
    }
  } else {
    myConnInfo->processClearChosenConnection();
    myAnswered.clear();
  }
  ConfigPair chosenConfig;
  if (!myConnInfo->getChosenConfiguration(chosenConfig) || chosenConfig.first != config) {
    myConnInfo->processNewChosenConfiguration(config);
    myAnswered.clear();
  }
  myConnInfo->processLocalInterfaceConfiguration(conn, config);
}

void DtAssistantConnQueryMgr::processConnQueryResults(bool accepted, DtRtiConnectionInfoDataPair const& conn,
                                                      DtRtiConnectionConfigurationInfo const& config,
                                                      bool alwaysUse,
                                                      DtRtiConnectionAndConfiguration const& userAdded,
                                                      DtRtiConnectionAndConfiguration const& userRemoved) {
  int const id = myQueue.currentCompId();
  DtRtiConnectionConfigurationInfo configuration = config;
  recordChoice(conn, configuration, alwaysUse, userAdded, userRemoved);
  if (id >= 0) {
    if (accepted && alwaysUse) myAnswered.insert(id);
    server()->sendConnRespMsg(id, conn, configuration, accepted);
  }
  myQueue.finishProcessMsg();
}

void DtAssistantConnQueryMgr::closeConnQueryDialog(const DtAssistantComponentInfo* compInfo) {
  if (!compInfo || compInfo->compId() != myQueue.currentCompId()) return;
  if (myPrompter) myPrompter->close(compInfo->compId());
}
