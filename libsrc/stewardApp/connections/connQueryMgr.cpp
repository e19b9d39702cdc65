#include "connQueryMgr.h"

#include <QOR/assistant/assistantConnQueryMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <QSignalMapper>

#include "connConfigWidget.h"
#include "dorazadConnQueryWidget.h"
#include "iconAndTextureManager.h"
#include "lrcConnQueryWidget.h"
#include "ridConfigInfoMgr.h"

using Data = DtRtiAssociatedConnectionData;

DtAssistantConnQueryMgr::DtAssistantConnQueryMgr(std::shared_ptr<DtStewardServer> server,
                                                 std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
                                                 std::shared_ptr<DtAssistantComponentMgr> components,
                                                 std::shared_ptr<DtAssistantRidConfigInfoMgr> ridConfigs,
                                                 std::shared_ptr<DtAssistantConnectionInfoMgr> connInfo)
    : DtAssistantMgr(std::move(server), std::move(peer), router),
      myComponents(std::move(components)),
      myRidConfigs(std::move(ridConfigs)),
      myConnInfo(std::move(connInfo)) {
  if (DtStewardServer* s = this->server().get()) {
    s->addMsgCallback(DtAssistantConnQueryMsgKind, &DtAssistantConnQueryMgr::addConnQueryMsgToQueue, this);
  }
  myQueue.addMsgCallback(DtAssistantConnQueryMsgKind, &DtAssistantConnQueryMgr::processConnQueryMsg, this);

  myLrcDialog = new DtAssistantLrcConnQueryDialog;
  startDialog(myLrcDialog, true, true);
  myDorazadDialog = new DtAssistantDorazadConnQueryDialog;
  startDialog(myDorazadDialog, true, true);
  // The page goes to the preferences dialog, which takes it as its child; one never handed out is the
  // destructor's to delete.
  myConfigWidget = new DtAssistantConnConfigWidget;

  if (DtStewardPeer* p = this->peer().get()) {
    QORRti::DtInetAddr const interface = DtDefaultInterfaceAddr();
    DtAssistantInfo const local(p->uuid(), p->id(), p->hostNameAddress(), interface,
                                DtRtiConnectionInfo::localIpAddresses(), interface, false);
    for (DtAssistantConnQueryWidget* widget : widgets()) widget->addKnownAssistant(local);
  }

  DtAssistantSignalRouter& r = this->router();
  r.registerSignal(DtSigShowConfigDialogPage, this, SIGNAL(showConfigDialog(DtPreferencesPage)));
  for (DtAssistantSignalId id : {48, 49, 50, 52, 53, 54}) {
    r.registerSlot(id, this, SLOT(closeConnQueryDialog(const DtAssistantComponentInfo*)));
  }
  r.registerSlot(76, this, SLOT(processConnectionsUpdate(const DtRtiConnectionAndConfiguration&)));
  r.registerSlot(78, this, SLOT(processConnectionsRemoval(const DtRtiConnectionAndConfiguration&)));
  r.registerSlot(79, this, SLOT(processAssistantFound(const DtAssistantInfo&)));
  r.registerSlot(80, this, SLOT(processAssistantLost(const DtAssistantInfo&)));
  r.registerSignal(
      81, myLrcDialog->widget(),
      SIGNAL(startDorazad(const DtRtiConnectionInfoDataPair&, const DtRtiConnectionConfigurationInfo&, bool)));
  r.registerSignal(
      83, this,
      SIGNAL(startDorazad(const DtRtiConnectionInfoDataPair&, const DtRtiConnectionConfigurationInfo&, bool)));
  r.registerSignal(
      84, this,
      SIGNAL(startHubrelay(const DtRtiConnectionInfoDataPair&, const DtRtiConnectionConfigurationInfo&, bool)));
  r.registerSlot(103, this, SLOT(refreshConfigurationList()));
  r.registerSlot(118, this, SLOT(internalConnectionQuery(DtAssistantComponentType)));
  r.registerSlot(127, this, SLOT(processRtiSettingsNameSelected(const QORRti::DtString&, bool)));

  myAcceptedMapper = new QSignalMapper(this);
  myRejectedMapper = new QSignalMapper(this);
  for (QDialog* dialog : {static_cast<QDialog*>(myLrcDialog), static_cast<QDialog*>(myDorazadDialog)}) {
    QWidget* content = dialog == myLrcDialog ? static_cast<QWidget*>(myLrcDialog->widget())
                                             : static_cast<QWidget*>(myDorazadDialog->widget());
    myAcceptedMapper->setMapping(dialog, content);
    myRejectedMapper->setMapping(dialog, content);
    connect(dialog, SIGNAL(accepted()), myAcceptedMapper, SLOT(map()));
    connect(dialog, SIGNAL(rejected()), myRejectedMapper, SLOT(map()));
  }
  connect(myAcceptedMapper, SIGNAL(mapped(QWidget*)), this, SLOT(processConnQueryAccepted(QWidget*)));
  connect(myRejectedMapper, SIGNAL(mapped(QWidget*)), this, SLOT(processConnQueryRejected(QWidget*)));

  DtAssistantLrcConnQueryWidget* lrc = myLrcDialog->widget();
  connect(lrc, &DtAssistantLrcConnQueryWidget::startDorazad, this, &DtAssistantConnQueryMgr::captureStartDorazad);
  connect(lrc, &DtAssistantLrcConnQueryWidget::requestStartDorazadEnable, this,
          &DtAssistantConnQueryMgr::setStartDorazadEnableBasedOnConn);
  for (DtAssistantConnQueryWidget* widget : widgets()) {
    if (widget != myConfigWidget.data()) {
      connect(widget, &DtAssistantConnQueryWidget::editRtiConfigurations, this,
              &DtAssistantConnQueryMgr::captureEditRtiConfigurations);
    }
    connect(widget, &DtAssistantConnQueryWidget::connectionAdded, this,
            &DtAssistantConnQueryMgr::processNewUserAddedConnection);
  }

  if (DtStewardServer* s = this->server().get()) {
    addProhibitedPort(
        s->port(), tr("This port is currently used by the Steward for client communication.").toLatin1().constData());
  }
  if (DtStewardPeer* p = this->peer().get()) {
    addProhibitedPort(
        p->port(),
        tr("This port is currently used by the Steward for communication with other Stewards.").toLatin1().constData());
  }
}

DtAssistantConnQueryMgr::~DtAssistantConnQueryMgr() {
  if (DtStewardServer* s = server().get()) {
    s->removeMsgCallback(DtAssistantConnQueryMsgKind, &DtAssistantConnQueryMgr::addConnQueryMsgToQueue, this);
  }
  myQueue.removeMsgCallback(DtAssistantConnQueryMsgKind, &DtAssistantConnQueryMgr::processConnQueryMsg, this);
  if (myConfigWidget && !myConfigWidget->parent()) delete myConfigWidget.data();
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

void DtAssistantConnQueryMgr::finishQuery() { myQueue.finishProcessMsg(); }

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
  if (!config.ridConfigurationName().isEmpty() && !config.ridIsPreconfigured() && myRidConfigs) {
    config.setRidFilePath(myRidConfigs->ridConfigPath(config.ridConfigurationName()));
  }
}

DtConnQueryPrompter* DtAssistantConnQueryMgr::dialogPrompter() { return &myDialogPrompter; }

DtAssistantConnConfigWidget* DtAssistantConnQueryMgr::connConfigWidget() const { return myConfigWidget.data(); }

std::vector<DtAssistantConnQueryWidget*> DtAssistantConnQueryMgr::widgets() const {
  return {myLrcDialog->widget(), myDorazadDialog->widget(), myConfigWidget.data()};
}

DtRidConfigurationList DtAssistantConnQueryMgr::ridConfigurations() const {
  DtRidConfigurationList list;
  if (!myRidConfigs) return list;
  for (auto const& entry : myRidConfigs->ridConfigurations())
    list.push_back({entry.preconfigured, entry.fileName, entry.name});
  return list;
}

void DtAssistantConnQueryMgr::configWidget(DtAssistantConfigWidget** widget, QIcon& icon, QString& name,
                                           DtPreferencesPage& page) {
  *widget = myConfigWidget;
  icon = DtIconAndTextureManager::getInstance()->getIcon("NetworkConnectionConfiguration.svg");
  name = tr("Connections");
  page = DtConnectionsPage;
}

void DtAssistantConnQueryMgr::updateConfigWidget() { updateConnQueryWidget(myConfigWidget, true); }

void DtAssistantConnQueryMgr::processConfigWidgetAccept() {
  DtRtiConnectionInfoDataPair conn;
  DtRtiConnectionConfigurationInfo config;
  updateConfigFromWidgetResults(conn, config, myConfigWidget);
}

void DtAssistantConnQueryMgr::updateConnQueryWidget(DtAssistantConnQueryWidget* widget, bool keepSelection) {
  if (myRidConfigs) myRidConfigs->refreshRidList();
  widget->setConnections(myConnInfo->connectionsAndConfigurations(), keepSelection);
  widget->setRidConfigurations(ridConfigurations(), keepSelection);
  ConfigPair chosen;
  myConnInfo->getChosenConfiguration(chosen);
  widget->setSelectedConfiguration(&chosen.first);
  checkForConflictingUnsavedConns(widget);
  if (myConnInfo->isStillDefaultChosen()) widget->setInitialState(true);
}

void DtAssistantConnQueryMgr::processUserAddedConnections(DtRtiConnectionAndConfiguration const& conns) {
  if (conns.size() > 0) myConnInfo->addUserDefinedConnections(conns);
}

void DtAssistantConnQueryMgr::processUserRemovedConnections(DtRtiConnectionAndConfiguration const& conns) {
  if (conns.size() > 0) myConnInfo->removeUserDeletedConnections(conns);
}

void DtAssistantConnQueryMgr::addToAllConnQuery(DtRtiConnectionAndConfiguration const& conns) {
  // Hidden widgets are refreshed whole before they are shown.
  for (DtAssistantConnQueryWidget* widget : widgets()) {
    if (!widget->isVisible()) continue;
    widget->addConnections(conns);
    checkForConflictingUnsavedConns(widget);
  }
}

void DtAssistantConnQueryMgr::removeFromAllConnQuery(DtRtiConnectionAndConfiguration const& conns) {
  for (DtAssistantConnQueryWidget* widget : widgets()) {
    if (!widget->isVisible()) continue;
    widget->removeConnections(conns);
    checkForConflictingUnsavedConns(widget);
  }
}

void DtAssistantConnQueryMgr::processConnectionsUpdate(const DtRtiConnectionAndConfiguration& conns) {
  addToAllConnQuery(conns);
}

void DtAssistantConnQueryMgr::processConnectionsRemoval(const DtRtiConnectionAndConfiguration& conns) {
  removeFromAllConnQuery(conns);
}

void DtAssistantConnQueryMgr::processAssistantFound(const DtAssistantInfo& info) {
  for (DtAssistantConnQueryWidget* widget : widgets()) widget->addKnownAssistant(info);
}

void DtAssistantConnQueryMgr::processAssistantLost(const DtAssistantInfo& info) {
  for (DtAssistantConnQueryWidget* widget : widgets()) widget->removeKnownAssistant(info);
}

void DtAssistantConnQueryMgr::refreshConfigurationList() {
  DtRidConfigurationList const list = ridConfigurations();
  myLrcDialog->widget()->setRidConfigurations(list, true);
  myDorazadDialog->widget()->setRidConfigurations(list, true);
}

void DtAssistantConnQueryMgr::processRtiSettingsNameSelected(const QORRti::DtString& name, bool preconfigured) {
  myLrcDialog->widget()->setSelectedRtiSetting(name, preconfigured);
  myDorazadDialog->widget()->setSelectedRtiSetting(name, preconfigured);
}

void DtAssistantConnQueryMgr::addProhibitedPort(int port, const QORRti::DtString& reason) {
  for (DtAssistantConnQueryWidget* widget : widgets())
    widget->addProhibitedPort(port, QString::fromLatin1(reason.c_str()));
}

void DtAssistantConnQueryMgr::removeProhibitedPort(int port) {
  for (DtAssistantConnQueryWidget* widget : widgets()) widget->removeProhibitedPort(port);
}

void DtAssistantConnQueryMgr::processNewUserAddedConnection(const DtRtiConnectionInfoDataPair& conn,
                                                            DtAssistantConnQueryWidget* widget) {
  QORRti::DtString reason;
  if (!widget || !myConnInfo->isConnConflicting(conn.first, reason)) return;
  DtRtiConnectionInfoDataPair conflicting = conn;
  conflicting.second.setConnectionState(Data::DtConnectionConflicting);
  conflicting.second.setConflictReason(reason);
  DtRtiConnectionAndConfiguration set;
  set.addConnection(conflicting);
  widget->addConnections(set);
}

void DtAssistantConnQueryMgr::checkForConflictingUnsavedConns(DtAssistantConnQueryWidget* widget) {
  if (!widget) return;
  DtRtiConnectionAndConfiguration changed;
  for (auto const& entry : widget->userAddedConnections().connections()) {
    QORRti::DtString reason;
    bool const conflicts = myConnInfo->isConnConflicting(entry.first, reason);
    bool const marked = entry.second.isStateConflicting();
    if (conflicts == marked) continue;
    DtRtiConnectionInfoDataPair pair(entry.first, entry.second);
    pair.second.setConnectionState(conflicts ? Data::DtConnectionConflicting : Data::DtConnectionUndetermined);
    pair.second.setConflictReason(conflicts ? reason : QORRti::DtString(""));
    changed.addConnection(pair);
  }
  if (changed.size() > 0) widget->addConnections(changed);
}

void DtAssistantConnQueryMgr::setStartDorazadEnableBasedOnConn(const DtRtiConnectionInfoDataPair& conn) {
  DtHostNameAddress const host(conn.first.hostName(), conn.first.tcpAddress(), true);
  bool const enabled = myConnInfo->hostHasARemoteAssistantThatAcceptsCommands(
      host, conn.first.publicAddress(), QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4));
  myLrcDialog->widget()->setStartDorazadEnabled(
      enabled, tr("Cannot start dorazad: Either remote machine has no Steward or it has disabled remote commands"));
}

void DtAssistantConnQueryMgr::captureStartDorazad(const DtRtiConnectionInfoDataPair& conn,
                                                  const DtRtiConnectionConfigurationInfo&, bool) {
  DtRtiConnectionAndConfiguration set;
  set.addConnection(conn);
  myConnInfo->addUserDefinedConnections(set);
}

void DtAssistantConnQueryMgr::expectStartedDorazad(const DtRtiConnectionInfoDataPair& conn,
                                                   const DtRtiConnectionConfigurationInfo& config) {
  myStartedDorazads.push_back({conn, config, QORRti::DtClock().absRealTime() + 60.0});
}

void DtAssistantConnQueryMgr::captureEditRtiConfigurations() { Q_EMIT showConfigDialog(DtRtiSettingsPage); }

void DtAssistantConnQueryMgr::internalConnectionQuery(DtAssistantComponentType type) {
  DtAssistantDorazadConnQueryWidget* widget = myDorazadDialog->widget();
  widget->setComponentType(type, true);
  updateConnQueryWidget(widget, false);
  showDialog(myDorazadDialog);
}

void DtAssistantConnQueryMgr::DialogPrompter::prompt(int, DtAssistantComponentType type, bool isError) {
  if (type == AssistantLrcComponent) {
    DtAssistantLrcConnQueryWidget* widget = myMgr.myLrcDialog->widget();
    widget->displayErrorText(isError);
    myMgr.updateConnQueryWidget(widget, false);
    myMgr.showDialog(myMgr.myLrcDialog);
  } else {
    DtAssistantDorazadConnQueryWidget* widget = myMgr.myDorazadDialog->widget();
    widget->setComponentType(type, false);
    myMgr.updateConnQueryWidget(widget, false);
    myMgr.showDialog(myMgr.myDorazadDialog);
  }
}

void DtAssistantConnQueryMgr::DialogPrompter::close(int) {
  // Closing a shown dialog rejects it: the refusal goes out and the next query starts.
  if (myMgr.myLrcDialog->isVisible()) myMgr.myLrcDialog->close();
  if (myMgr.myDorazadDialog->isVisible()) myMgr.myDorazadDialog->close();
}

void DtAssistantConnQueryMgr::refuse(int compId) {
  server()->sendConnRespMsg(compId, DtRtiConnectionInfoDataPair(DtRtiConnectionInfo::invalidConn(), Data()),
                            DtRtiConnectionConfigurationInfo(), false);
}

void DtAssistantConnQueryMgr::processConnQueryMsg(DtAssistantConnQueryMsg const& msg) {
  int const id = myQueue.currentCompId();
  DtAssistantComponentInfo const* info = id >= 0 ? myComponents->componentInfo(id) : nullptr;
  if (!info) {
    finishQuery();
    return;
  }
  DtAssistantComponentType const type = info->compType();
  // A dorazad the steward started for a connection gets that connection: asked or answered by the choice instead, it
  // ran on another connection than the one the user started it for, or waited behind the dialog that started it.
  if (type == AssistantDorazadComponent) {
    double const now = QORRti::DtClock().absRealTime();
    while (!myStartedDorazads.empty() && myStartedDorazads.front().until < now)
      myStartedDorazads.erase(myStartedDorazads.begin());
    if (!myStartedDorazads.empty()) {
      StartedDorazad started = myStartedDorazads.front();
      myStartedDorazads.erase(myStartedDorazads.begin());
      setConfigurationMetaData(started.config);
      server()->sendConnRespMsg(id, started.conn, started.config, true);
      finishQuery();
      return;
    }
  }
  ConfigPair config;
  myConnInfo->getChosenConfiguration(config);
  DtRtiConnectionInfoDataPair chosen;
  if (myConnInfo->getChosenConnection(chosen)) {
    if (myAnswered.erase(id) == 0 && usesChosenAutomatically(type, chosen) && hasLocalInterfaces(chosen.first)) {
      myAnswered.insert(id);
      setConfigurationMetaData(config.first);
      // A configuration without a RID configuration of its own needs no file: its empty path exists nowhere, so
      // the default configuration was said to be "no longer available" and every query prompted.
      bool const available = config.first.ridConfigurationName().isEmpty() || config.first.ridIsPreconfigured() ||
                             config.first.ridFilePath().exists();
      if (available) {
        server()->sendConnRespMsg(id, chosen, config.first, true);
        finishQuery();
        return;
      }
      QORRti::DtWarn << "Chosen RTI Settings Configuration is no longer available.\n"
                     << "Prompting for connection options again.\n";
    }
  }
  if (!checkForInterfaces()) {
    refuse(id);
    finishQuery();
    return;
  }
  if (!myPrompter ||
      (type != AssistantLrcComponent && type != AssistantDorazadComponent && type != AssistantForwarderComponent)) {
    QORRti::DtWarn << "No connection dialog can be shown here; the connection query of " << info->name()
                   << " is refused.\n";
    refuse(id);
    finishQuery();
    return;
  }
  // The query stays in process until the dialog's result comes back.
  myPrompter->prompt(id, type, msg.isError());
}

void DtAssistantConnQueryMgr::recordChoice(DtRtiConnectionInfoDataPair const& conn,
                                           DtRtiConnectionConfigurationInfo& config, bool alwaysUse,
                                           DtRtiConnectionAndConfiguration const& userAdded,
                                           DtRtiConnectionAndConfiguration const& userRemoved,
                                           DtAssistantConnQueryWidget* widget) {
  setConfigurationMetaData(config);
  processUserRemovedConnections(userRemoved);
  processUserAddedConnections(userAdded);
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
    if (widget) widget->setSelectedConfiguration(&config);
    myAnswered.clear();
  }
  myConnInfo->processLocalInterfaceConfiguration(conn, config);
}

bool DtAssistantConnQueryMgr::updateConfigFromWidgetResults(DtRtiConnectionInfoDataPair& conn,
                                                            DtRtiConnectionConfigurationInfo& config,
                                                            DtAssistantConnQueryWidget* widget) {
  bool alwaysUse = false;
  widget->getResults(conn, config, alwaysUse);
  // Copies: the registry's updates reach the widget while the choice is recorded.
  DtRtiConnectionAndConfiguration const added = widget->userAddedConnections();
  DtRtiConnectionAndConfiguration const removed = widget->userRemovedConnections();
  recordChoice(conn, config, alwaysUse, added, removed, widget);
  widget->clearUserAddedAndRemoved();
  return alwaysUse;
}

void DtAssistantConnQueryMgr::answer(int compId, DtRtiConnectionInfoDataPair const& conn,
                                     DtRtiConnectionConfigurationInfo const& config, bool accepted, bool alwaysUse) {
  if (accepted && alwaysUse) myAnswered.insert(compId);
  server()->sendConnRespMsg(compId, conn, config, accepted);
}

void DtAssistantConnQueryMgr::processConnQueryAccepted(QWidget* widget) { processConnQueryResults(widget, true); }

void DtAssistantConnQueryMgr::processConnQueryRejected(QWidget* widget) { processConnQueryResults(widget, false); }

void DtAssistantConnQueryMgr::processConnQueryResults(QWidget* widget, bool accepted) {
  auto* query = qobject_cast<DtAssistantConnQueryWidget*>(widget);
  if (query) {
    int const id = myQueue.currentCompId();
    DtRtiConnectionInfoDataPair conn;
    DtRtiConnectionConfigurationInfo config;
    bool alwaysUse = false;
    if (accepted) {
      alwaysUse = updateConfigFromWidgetResults(conn, config, query);
    } else {
      // Cancel chooses nothing: the connections the user added or removed are kept, but no choice (and no
      // "always use") is recorded; recorded, the selection the user cancelled became the connection every later
      // component was given without being asked.
      query->getResults(conn, config, alwaysUse);
      alwaysUse = false;
      DtRtiConnectionAndConfiguration const added = query->userAddedConnections();
      DtRtiConnectionAndConfiguration const removed = query->userRemovedConnections();
      processUserRemovedConnections(removed);
      processUserAddedConnections(added);
      query->clearUserAddedAndRemoved();
    }
    if (id >= 0) {
      answer(id, conn, config, accepted, alwaysUse);
    } else if (accepted && query->componentType() == AssistantForwarderComponent) {
      Q_EMIT startHubrelay(conn, config, false);
    } else if (accepted && query->componentType() == AssistantDorazadComponent) {
      Q_EMIT startDorazad(conn, config, false);
    }
  }
  finishQuery();
}

void DtAssistantConnQueryMgr::processConnQueryResults(bool accepted, DtRtiConnectionInfoDataPair const& conn,
                                                      DtRtiConnectionConfigurationInfo const& config, bool alwaysUse,
                                                      DtRtiConnectionAndConfiguration const& userAdded,
                                                      DtRtiConnectionAndConfiguration const& userRemoved) {
  int const id = myQueue.currentCompId();
  DtRtiConnectionConfigurationInfo configuration = config;
  if (accepted) {
    recordChoice(conn, configuration, alwaysUse, userAdded, userRemoved, nullptr);
  } else {
    processUserRemovedConnections(userRemoved);
    processUserAddedConnections(userAdded);
  }
  if (id >= 0) answer(id, conn, configuration, accepted, accepted && alwaysUse);
  finishQuery();
}

void DtAssistantConnQueryMgr::closeConnQueryDialog(const DtAssistantComponentInfo* compInfo) {
  if (!compInfo || compInfo->compId() != myQueue.currentCompId()) return;
  if (myPrompter) myPrompter->close(compInfo->compId());
}
