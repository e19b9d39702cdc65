#include "remoteAssistantViewMgr.h"

#include <QOR/assistant/assistantPorts.h>

#include <QTreeWidgetItem>

#include "iconAndTextureManager.h"

DtRemoteAssistantViewMgr::DtRemoteAssistantViewMgr(std::shared_ptr<DtStewardServer> server,
                                                   std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
                                                   std::shared_ptr<DtAssistantConnectionInfoMgr> connInfoMgr)
    : DtAssistantMgr(std::move(server), std::move(peer), router), myConnInfoMgr(std::move(connInfoMgr)) {
  int serverPort = 6003, clientPort = 6003;
  determineClientAndServerPorts(serverPort, clientPort);
  assistantPort = serverPort;
  pageWidget = new DtRemoteAssistantWidget(this);
  router.registerSlot(79, this, SLOT(processAssistantFound(DtAssistantInfo)));
  router.registerSlot(80, this, SLOT(processAssistantLost(DtAssistantInfo)));
  router.registerSignal(119, this, SIGNAL(newWanConnection(DtAssistantConnectionStruct)));
  router.registerSignal(120, this, SIGNAL(deleteWanConnection(DtAssistantConnectionStruct)));
  router.registerSignal(121, this, SIGNAL(initiateConnect(DtAssistantConnectionStruct)));
  router.registerSignal(122, this, SIGNAL(initiateDisconnect(DtAssistantConnectionStruct)));
  router.registerSlot(123, this, SLOT(addWanConnectionToGui(DtAssistantConnectionStruct)));
  router.registerSlot(124, this, SLOT(removeWanConnectionFromGui(DtAssistantConnectionStruct)));
  router.registerSlot(125, this,
                      SLOT(updateWanConnectionInGui(DtAssistantConnectionStruct, DtAssistantConnectionState)));
  router.registerSlot(126, this,
                      SLOT(assistantConnectionInfoUpdated(DtAssistantConnectionStruct, DtAssistantConnectionStruct)));
  connect(pageWidget, SIGNAL(newWanConnection(DtAssistantConnectionStruct)), this,
          SLOT(processNewWanConnection(DtAssistantConnectionStruct)));
  connect(pageWidget, SIGNAL(deleteWanConnection(QTreeWidgetItem*)), this,
          SLOT(processDeleteWanConnection(QTreeWidgetItem*)));
  connect(pageWidget, SIGNAL(initiateConnectionChange(QTreeWidgetItem*, DtAssistantConnectionState)), this,
          SLOT(processInitiateConnectionChangeFromGui(QTreeWidgetItem*, DtAssistantConnectionState)));
  connect(pageWidget, SIGNAL(checkAndSetConnectionStatus(QTreeWidgetItem*)), this,
          SLOT(checkAndSetConnectionStatus(QTreeWidgetItem*)));
}

void DtRemoteAssistantViewMgr::initialize() { pageWidget->initialize(); }

void DtRemoteAssistantViewMgr::configWidget(DtAssistantConfigWidget** widget, QIcon& icon, QString& name,
                                            DtPreferencesPage& page) {
  *widget = pageWidget;
  icon = DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtString("EchelonViewPanel.svg"));
  name = tr("Remote Assistants");
  page = DtRemoteAssistantsPage;
}

DtAssistantConnectionStruct DtRemoteAssistantViewMgr::lanRecord(DtAssistantInfo const& info) const {
  DtAssistantConnectionStruct record;
  record.publicAddress = info.address();
  record.port = static_cast<unsigned int>(assistantPort);
  record.connectionType = DtAssistantUdpConnection;
  return record;
}

void DtRemoteAssistantViewMgr::processAssistantFound(DtAssistantInfo const& info) {
  if (info.isForeign()) return;
  lanItems[info.uuid()] = pageWidget->addLanConnection(info);
  checkWanConnectionConflictsInGui(lanRecord(info), DtAssistantConnectionConnected, true);
}

void DtRemoteAssistantViewMgr::processAssistantLost(DtAssistantInfo const& info) {
  auto found = lanItems.find(info.uuid());
  if (found == lanItems.end()) return;
  QTreeWidgetItem* row = found->second;
  lanItems.erase(found);
  pageWidget->removeLanConnection(info, row);
  checkWanConnectionConflictsInGui(lanRecord(info), DtAssistantConnectionDisconnected, true);
}

void DtRemoteAssistantViewMgr::addWanConnectionToGui(DtAssistantConnectionStruct const& record) {
  QTreeWidgetItem* row = pageWidget->addWanConnection(record);
  wanItems[record] = row;
  itemConnections[row] = record;
  checkWanConnectionConflictsInGui(record, DtAssistantConnectionDisconnected, false);
}

void DtRemoteAssistantViewMgr::removeWanConnectionFromGui(DtAssistantConnectionStruct const& record) {
  auto found = wanItems.find(record);
  if (found == wanItems.end()) return;
  QTreeWidgetItem* row = found->second;
  itemConnections.erase(row);
  pageWidget->removeWanConnection(record, row);
  wanItems.erase(found);
}

void DtRemoteAssistantViewMgr::updateWanConnectionInGui(DtAssistantConnectionStruct const& record,
                                                        DtAssistantConnectionState state) {
  auto found = wanItems.find(record);
  if (found == wanItems.end()) return;
  pageWidget->changeConnectionStatus(found->second,
                                     state == DtAssistantConnectionReset ? DtAssistantConnectionDisconnected : state);
  checkWanConnectionConflictsInGui(record, state, false);
}

void DtRemoteAssistantViewMgr::assistantConnectionInfoUpdated(DtAssistantConnectionStruct const& newRecord,
                                                              DtAssistantConnectionStruct const& oldRecord) {
  auto found = wanItems.find(oldRecord);
  if (found == wanItems.end()) return;
  QTreeWidgetItem* row = found->second;
  wanItems.erase(found);
  wanItems[newRecord] = row;
  itemConnections[row] = newRecord;
}

void DtRemoteAssistantViewMgr::processNewWanConnection(DtAssistantConnectionStruct const& record) {
  emit newWanConnection(record);
}

void DtRemoteAssistantViewMgr::processDeleteWanConnection(QTreeWidgetItem* row) {
  auto found = itemConnections.find(row);
  if (found == itemConnections.end()) return;
  DtAssistantConnectionStruct copy = found->second;
  emit deleteWanConnection(copy);
}

void DtRemoteAssistantViewMgr::processInitiateConnectionChangeFromGui(QTreeWidgetItem* row,
                                                                      DtAssistantConnectionState) {
  auto found = itemConnections.find(row);
  if (found == itemConnections.end()) return;
  DtAssistantConnectionStruct copy = found->second;
  unsigned int state = pageWidget->connectionStatus(row);
  if (state == DtAssistantConnectionDisconnected)
    emit initiateConnect(copy);
  else if (state == DtAssistantConnectionConnected || state == DtAssistantConnectionConnecting)
    emit initiateDisconnect(copy);
}

void DtRemoteAssistantViewMgr::checkAndSetConnectionStatus(QTreeWidgetItem* row) {
  auto found = itemConnections.find(row);
  bool enabled = found != itemConnections.end();
  if (enabled) {
    for (auto const& other : itemConnections) {
      if (other.first == row) continue;
      if (other.second.publicAddress == found->second.publicAddress && other.second.port == found->second.port &&
          pageWidget->connectionStatus(other.first) != DtAssistantConnectionDisconnected)
        enabled = false;
    }
  }
  pageWidget->setConnectEnabled(enabled);
}

void DtRemoteAssistantViewMgr::checkWanConnectionConflictsInGui(DtAssistantConnectionStruct const& record,
                                                                unsigned int state, bool isLanConnection) {
  QTreeWidgetItem* own = nullptr;
  if (!isLanConnection) {
    auto found = wanItems.find(record);
    if (found != wanItems.end()) own = found->second;
  }
  std::vector<QTreeWidgetItem*> duplicates;
  for (auto const& row : itemConnections)
    if (row.first != own && row.second.publicAddress == record.publicAddress && row.second.port == record.port)
      duplicates.push_back(row.first);
  bool active = state != DtAssistantConnectionDisconnected && state != DtAssistantConnectionReset;
  if (active) {
    for (QTreeWidgetItem* row : duplicates) pageWidget->setConnectionConflicts(row, true);
  } else if (!isLanConnection) {
    bool duplicateActive = false;
    for (QTreeWidgetItem* row : duplicates) {
      unsigned int s = pageWidget->connectionStatus(row);
      if (s == DtAssistantConnectionConnected || s == DtAssistantConnectionConnecting) duplicateActive = true;
    }
    if (duplicateActive && own) {
      pageWidget->setConnectionConflicts(own, true);
    } else if (!duplicateActive) {
      for (QTreeWidgetItem* row : duplicates) pageWidget->setConnectionConflicts(row, false);
    }
  }
}
