// The Federations View's selection: mirrored between the tree and the map, the map's context menu chosen for
// it, and the selected-node panel filled with its rows and actions.

#include <QOR/rtisupport/hostInterfaces.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "federateIconChooser.h"
#include "federateTree.h"
#include "federationColorItem.h"
#include "federationsViewDialog.h"
#include "iconAndTextureManager.h"
#include "networkMapWidget.h"
#include "rtiSelectedNodeWidget.h"

namespace {

QString decimal(long long value) { return QString::number(value); }
QString text(QORRti::DtString const& value) { return QString::fromLatin1(value.c_str()); }
QString addressText(QORRti::DtInetAddr const& address) { return text(address.toDtString(false)); }

}  // namespace

QString DtFederationsViewDialog::hlaVersionText(int version) {
  switch (version) {
    case 1:
    case 2:
      return "HLA 1.3";
    case 3:
      return "HLA 1516";
    case 4:
      return "HLA Evolved";
    default:
      return tr("Unknown");
  }
}

QORRti::DtString DtFederationsViewDialog::selectedFederateId() const {
  switch (federateIdentifierType) {
    case DtFederateNameId:
      return selectedFederateName;
    case DtProcessNameId:
      if (selectedProcessName.isEmpty()) return "Unknown process name";
      return QORRti::DtFilename::stripExtension(selectedProcessName);
    default:
      return selectedFederateType;
  }
}

void DtFederationsViewDialog::linkIcon(bool linked) {
  if (linked == iconLinked) return;
  if (linked)
    connect(selectedNodeWidget, &DtRtiSelectedNodeWidget::iconChangeRequested, iconChooserDialog, &QWidget::show);
  else
    disconnect(selectedNodeWidget, &DtRtiSelectedNodeWidget::iconChangeRequested, iconChooserDialog, &QWidget::show);
  iconLinked = linked;
}

void DtFederationsViewDialog::addFederationColorRow(QString const& label, QORRti::DtString const& federation) {
  auto* item = new DtFederationColorItem(this);
  item->setFederationName(text(federation));
  item->setFederationColor(networkMap->getFederationColor(federation));
  connect(item, &DtFederationColorItem::colorHasChanged, this,
          [this](QString const& name, QColor color) { changeFederationColor(name, color); });
  selectedNodeWidget->addItem(label, item);
}

void DtFederationsViewDialog::selectFederate(QORRti::DtString const& federation, int federateHandle,
                                             DtAssistantFederateInfo const* info,
                                             DtAssistantNetworkCompInfo const* comp) {
  if (!info) return;
  networkMap->forceFederateSelection(federateHandle, federation);
  networkMap->setContextMenu(federateMenu);
  federateTree->forceFederateSelection(federateHandle, federation);
  showFederateInfo(federation, federateHandle, info, comp);
}

void DtFederationsViewDialog::selectDeadFederate(QORRti::DtString const& federation, QORRti::DtString const&,
                                                 DtAssistantNetworkCompInfo const& comp) {
  networkMap->forceFederateSelection(comp.federateHandle(), federation);
  federateTree->forceFederateSelection(comp.federateHandle(), federation);
  networkMap->setContextMenu(federateMenu);
  showDeadFederateInfo(federation, QORRti::DtString(), comp.isDropped(), &comp);
}

void DtFederationsViewDialog::selectDorazad(DtAssistantNetworkCompInfo const* comp) {
  if (!comp || !comp->isValid()) {
    clearSelection();
    return;
  }
  federateTree->forceClearSelection();
  networkMap->forceDorazadSelection();
  networkMap->setContextMenu(dorazadContext);
  showDorazadInfo(comp);
}

void DtFederationsViewDialog::selectForwarder(QORRti::DtString const& name, int port) {
  federateTree->forceClearSelection();
  networkMap->forceForwarderSelection(name, port);
  networkMap->setContextMenu(forwarderContext);
  if (viewedConnection.isValid()) showForwarderInfo(viewedConnection);
}

void DtFederationsViewDialog::selectPeerForwarder(DtAssistantNetworkCompInfo const* comp) {
  federateTree->forceClearSelection();
  networkMap->setContextMenu(defaultContext);
  if (!comp) return;
  networkMap->forceForwarderSelection(comp->hostName(), comp->port());
  networkMap->setContextMenu(peerForwarderContext);
  showPeerForwarderInfo(comp);
}

void DtFederationsViewDialog::selectFederation(DtAssistantFederationInfo const* info) {
  networkMap->forceClearSelection();
  networkMap->setContextMenu(federationMenu);
  showFederationInfo(info, false);
}

void DtFederationsViewDialog::selectLightweight() {
  networkMap->setContextMenu(nullptr);
  federateTree->forceClearSelection();
  showLightweightInfo(viewedConnection);
}

void DtFederationsViewDialog::selectNoConnection(DtRtiConnectionInfo const& conn) {
  setViewedConnectionDescription(conn);
  noMapNodeSelected();
}

void DtFederationsViewDialog::clearSelection() {
  federateTree->forceClearSelection();
  networkMap->forceClearSelection();
  selectedNodeWidget->clearInformation();
  selectedNodeKind = NoNode;
  networkMap->setContextMenu(defaultContext);
  linkIcon(false);
}

void DtFederationsViewDialog::noTreeNodeSelected() { clearSelection(); }

void DtFederationsViewDialog::noMapNodeSelected() {
  bool lightweight = networkMap->isLightweight();
  clearSelection();
  if (lightweight) return;
  bool forwarder = networkMap->hasForwarder();
  if (forwarder) {
    selectedNodeWidget->addAction(forwarderRidAct);
    selectedNodeWidget->addAction(forwarderLogAct);
  }
  selectedNodeWidget->addAction(startForwarderAct);
  if (forwarder) {
    selectedNodeWidget->addAction(connectForwarderAct);
    if (shutdownCommandsAllowed) selectedNodeWidget->addAction(shutdownForwarderAct);
  }
  if (networkMap->hasExec()) {
    if (shutdownCommandsAllowed) selectedNodeWidget->addAction(shutdownDorazadAct);
  } else {
    selectedNodeWidget->addAction(startDorazadAct);
  }
}

void DtFederationsViewDialog::switchToPeerForwarder(QORRti::DtString const& hostName, int port) {
  auto found = connectionNamesByHostPort.find(DtRtiConnectionInfo::hostPort(hostName, port));
  if (found == connectionNamesByHostPort.end()) return;
  int index = connectionCombo->findText(found->second, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) return;
  connectionCombo->setCurrentIndex(index);
  processConnectionSelection(index, true);
}

void DtFederationsViewDialog::showFederateInfo(QORRti::DtString const& federation, int federateHandle,
                                               DtAssistantFederateInfo const* info,
                                               DtAssistantNetworkCompInfo const* comp) {
  selectedNodeKind = FederateNode;
  selectedFederateHandle = federateHandle;
  selectedFederation = federation;
  linkIcon(true);
  selectedNodeWidget->clearInformation();
  if (!info) return;
  selectedFederateName = info->federateName();
  selectedFederateType = info->federateType();
  selectedProcessName = comp ? QORRti::DtFilename(comp->processName().c_str()) : QORRti::DtFilename("");
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  bool live = comp || forwarderOnlyConnection;
  if (live)
    selectedNodeWidget->setNodeNameAndIcon(
        selectedFederateId(), icons->getNodePixmap(selectedProcessName, selectedFederateType, selectedFederateName));
  else
    selectedNodeWidget->setNodeNameAndIcon(selectedFederateId() + " (defunct)", icons->getPixmap(DtStdErrorIcon));
  QColor black(Qt::black);
  addFederationColorRow(tr("Federation Name"), federation);
  selectedNodeWidget->addItem(tr("Federate Handle"), decimal(federateHandle), black);
  selectedNodeWidget->addItem(tr("Federate Name"), text(info->federateName()), black);
  selectedNodeWidget->addItem(tr("Federate Type"), text(info->federateType()), black);
  selectedNodeWidget->addItem(tr("IP Address"), addressText(info->federateHostAddr()), black);
  selectedNodeWidget->addItem(tr("Hostname"), text(info->federateHostName()), black);
  selectedNodeWidget->addItem(tr("HLA Version"), hlaVersionText(info->hlaVersion()), black);
  if (comp) {
    selectedNodeWidget->addItem(tr("Process Name"), text(comp->processName()), black);
    selectedNodeWidget->addItem(tr("Process ID (PID)"), text(comp->pid()), black);
    selectedNodeWidget->addItem(tr("Queue Status"), decimal(comp->queueStatus()) + "%", black);
    selectedNodeWidget->addItem(tr("Command Line Arguments"), text(comp->commandArgs()), black);
  } else if (!forwarderOnlyConnection) {
    selectedNodeWidget->addItem(tr("Error State"), tr("Defunct - Connection was dropped"), QColor(Qt::red));
  }
  if (!live) return;
  selectedNodeWidget->addAction(statisticsAction);
  selectedNodeWidget->addAction(latencyTestAction);
  selectedNodeWidget->addAction(federateRidParamAction);
  selectedNodeWidget->addAction(federateFomAction);
  federateLogAction->setEnabled(info->isLocalComp());
  selectedNodeWidget->addAction(federateLogAction);
  if (shutdownCommandsAllowed) selectedNodeWidget->addAction(resignFederateAction);
}

void DtFederationsViewDialog::showDeadFederateInfo(QORRti::DtString const& federation, QORRti::DtString const& name,
                                                   bool, DtAssistantNetworkCompInfo const* comp) {
  selectedNodeKind = FederateNode;
  selectedFederateHandle = -1;
  selectedFederation = federation;
  linkIcon(true);
  selectedNodeWidget->clearInformation();
  if (!comp) return;
  selectedFederateName = name;
  selectedFederateType = comp->typeName();
  selectedProcessName = QORRti::DtFilename(comp->processName().c_str());
  selectedNodeWidget->setNodeNameAndIcon(QORRti::DtString(tr("Unknown Application").toLatin1().constData()),
                                         DtIconAndTextureManager::getInstance()->getPixmap(DtStdNotJoinedIcon));
  selectedNodeWidget->addItem(tr("Address"), addressText(comp->address()), QColor(Qt::black));
  selectedNodeWidget->addItem(tr("HLA Version"), hlaVersionText(comp->hlaVersion()), QColor(Qt::black));
}

void DtFederationsViewDialog::setLogAction(QAction* action, bool local, QString const& localText,
                                           QString const& remoteText) {
  action->setEnabled(local);
  action->setText(local ? localText : remoteText);
}

void DtFederationsViewDialog::showDorazadInfo(DtAssistantNetworkCompInfo const* comp) {
  selectedNodeKind = DorazadNode;
  linkIcon(false);
  selectedNodeWidget->clearInformation();
  selectedNodeWidget->setNodeNameAndIcon("dorazad",
                                         DtIconAndTextureManager::getInstance()->getPixmap(DtStdDorazadIcon));
  if (!comp) return;
  QColor black(Qt::black);
  selectedNodeWidget->addItem(tr("Address"), addressText(comp->address()), black);
  selectedNodeWidget->addItem(tr("Hostname"), text(comp->hostName()), black);
  selectedNodeWidget->addItem(tr("Queue Status"), decimal(comp->queueStatus()) + "%", black);
  selectedNodeWidget->addAction(dorazadRidAct);
  setLogAction(dorazadLogAct, comp->hostName() == DtGetLocalHostName(), dorazadLogText, dorazadLogRemoteText);
  selectedNodeWidget->addAction(dorazadLogAct);
  if (shutdownCommandsAllowed) selectedNodeWidget->addAction(shutdownDorazadAct);
}

void DtFederationsViewDialog::showForwarderInfo(DtRtiConnectionInfo const& conn) {
  selectedNodeKind = ForwarderNode;
  linkIcon(false);
  federateTree->forceClearSelection();
  selectedNodeWidget->clearInformation();
  selectedNodeWidget->setNodeNameAndIcon(conn.hostPort(),
                                         DtIconAndTextureManager::getInstance()->getPixmap(DtStdForwarderIcon));
  QColor black(Qt::black);
  selectedNodeWidget->addItem(tr("Host Name"), text(conn.hostName()), black);
  if (!conn.publicAddress().isAnyAddr() && conn.publicAddress() != conn.tcpAddress())
    selectedNodeWidget->addItem(tr("Public Address"), addressText(conn.publicAddress()), black);
  selectedNodeWidget->addItem(tr("TCP Address"), addressText(conn.tcpAddress()), black);
  selectedNodeWidget->addItem(tr("TCP Port"), decimal(conn.tcpPort()), black);
  selectedNodeWidget->addItem(tr("UDP Address"), addressText(conn.udpAddress()), black);
  selectedNodeWidget->addItem(tr("UDP Port"), decimal(conn.udpPort()), black);
  selectedNodeWidget->addItem(tr("UDP Interface"), addressText(conn.udpInterfaceAddr()), black);
  selectedNodeWidget->addItem(tr("Forwarder Port"), decimal(conn.forwarderPort()), black);
  selectedNodeWidget->addAction(forwarderRidAct);
  setLogAction(forwarderLogAct, conn.hostName() == DtGetLocalHostName(), forwarderLogText, forwarderLogRemoteText);
  selectedNodeWidget->addAction(forwarderLogAct);
  selectedNodeWidget->addAction(startForwarderAct);
  selectedNodeWidget->addAction(connectForwarderAct);
  if (shutdownCommandsAllowed) selectedNodeWidget->addAction(shutdownForwarderAct);
  if (networkMap->hasExec()) {
    forwarderContext->removeAction(startDorazadAct);
    if (shutdownCommandsAllowed) {
      forwarderContext->addAction(shutdownDorazadAct);
      selectedNodeWidget->addAction(shutdownDorazadAct);
    }
  } else {
    forwarderContext->removeAction(shutdownDorazadAct);
    forwarderContext->addAction(startDorazadAct);
    selectedNodeWidget->addAction(startDorazadAct);
  }
}

void DtFederationsViewDialog::showPeerForwarderInfo(DtAssistantNetworkCompInfo const* comp) {
  if (!comp) return;
  selectedNodeKind = ForwarderNode;
  linkIcon(false);
  selectedNodeWidget->clearInformation();
  selectedNodeWidget->setNodeNameAndIcon(comp->hostPort(),
                                         DtIconAndTextureManager::getInstance()->getPixmap(DtStdForwarderIcon));
  QColor black(Qt::black);
  selectedNodeWidget->addItem(tr("Forwarder Name"), text(comp->hostName()), black);
  selectedNodeWidget->addItem(tr("Address"), addressText(comp->address()), black);
  selectedNodeWidget->addItem(tr("Port"), decimal(comp->port()), black);
}

void DtFederationsViewDialog::showLightweightInfo(DtRtiConnectionInfo const& conn) {
  selectedNodeKind = LightweightNode;
  linkIcon(false);
  selectedNodeWidget->clearInformation();
  selectedNodeWidget->setNodeNameAndIcon(QORRti::DtString(tr("Lightweight Connection").toLatin1().constData()),
                                         DtIconAndTextureManager::getInstance()->getPixmap(DtStdLightweightIcon));
  QColor black(Qt::black);
  selectedNodeWidget->addItem(tr("UDP Address"), addressText(conn.udpAddress()), black);
  selectedNodeWidget->addItem(tr("UDP Port"), decimal(conn.udpPort()), black);
  selectedNodeWidget->addItem(tr("UDP Interface"), addressText(conn.udpInterfaceAddr()), black);
}

void DtFederationsViewDialog::showFederationInfo(DtAssistantFederationInfo const* info, bool update) {
  if (!info) return;
  selectedNodeKind = FederationNode;
  selectedFederation = info->federationName();
  linkIcon(false);
  QColor black(Qt::black);
  if (!update) {
    selectedNodeWidget->clearInformation();
    selectedNodeWidget->setNodeNameAndIcon(info->federationName(), DtIconAndTextureManager::getInstance()->getPixmap(
                                                                       QORRti::DtString("NetworkFederation.svg")));
    addFederationColorRow(tr("Federation Name"), info->federationName());
    selectedNodeWidget->addItem(tr("Federation Handle"), decimal(info->federationHandle()), black);
    selectedNodeWidget->addAction(syncPointsAction);
    if (shutdownCommandsAllowed) selectedNodeWidget->addAction(destroyFederationAction);
  }
  if (update) selectedNodeWidget->removeItem(tr("Number of Federates"));
  selectedNodeWidget->addItem(tr("Number of Federates"), decimal(static_cast<unsigned>(info->numFederates())), black);
  if (update) {
    selectedNodeWidget->removeItem(tr("FOM Modules"));
    selectedNodeWidget->removeItem(tr("FDD File"));
  }
  auto const& modules = info->fomModules();
  if (modules.size() > 1) {
    selectedNodeWidget->addItem(tr("FOM Modules"), QString(), black);
    for (auto const& module : modules) selectedNodeWidget->addSubItem(text(module), black);
  } else if (modules.size() == 1) {
    selectedNodeWidget->addItem(tr("FDD File"), text(modules.front()), black);
  }
}
