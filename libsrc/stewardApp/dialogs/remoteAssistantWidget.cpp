#include "remoteAssistantWidget.h"

#include <QOR/assistant/assistantPorts.h>
#include <QOR/qzutil/qzPrint.h>

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assistantConnectionWidget.h"
#include "dialogText.h"
#include "iconAndTextureManager.h"

bool cmpByAddressPortProtocol::operator()(DtAssistantConnectionStruct const& a,
                                          DtAssistantConnectionStruct const& b) const {
  if (a.publicAddress < b.publicAddress) return true;
  if (b.publicAddress < a.publicAddress) return false;
  if (a.port != b.port) return a.port < b.port;
  return static_cast<int>(a.connectionType) < static_cast<int>(b.connectionType);
}

DtRemoteAssistantWidget::DtRemoteAssistantWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  DtRegisterConnectionDialogTypes();
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  connectedIcon = icons->getIcon(QORRti::DtString("NetworkConnected.svg"));
  disconnectedIcon = icons->getIcon(QORRti::DtString("NetworkDisconnected.svg"));
  unavailableIcon = icons->getIcon(QORRti::DtString("icon_unavailable.png"));
  connectingIcon = icons->getIcon(QORRti::DtString("EntityCommunication.svg"));
  unknownIcon = icons->getIcon(QORRti::DtString("NetworkUnidentifiedNode.svg"));
  connectText = tr("Connect");
  disconnectText = tr("Disconnect");
  int serverPort = 6003, clientPort = 6003;
  determineClientAndServerPorts(serverPort, clientPort);
  assistantPort = serverPort;
  connectionDialog = new DtAssistantConnectionWidget(this, Qt::WindowFlags());
  setupGui();
}

void DtRemoteAssistantWidget::setupGui() {
  auto* layout = new QVBoxLayout(this);
  assistantList = new QTreeWidget(this);
  assistantList->setObjectName("assistantList");
  assistantList->setColumnCount(2);
  assistantList->setHeaderLabels({tr("Assistant Connections"), tr("Status")});
  assistantList->header()->setStretchLastSection(false);
  assistantList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(assistantList);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  QIcon minus = icons->getIcon(QORRti::DtString("UtilityMinus.svg"));
  QIcon plus = icons->getIcon(QORRti::DtString("UtilityAdd.svg"));
  connectButton = new QPushButton(this);
  connectButton->setObjectName("connectButton");
  connectButton->setEnabled(false);
  connectButton->setToolTip(tr("Connection/Disconnect Assistant"));
  connectButton->setIcon(connectedIcon);
  removeButton = new QPushButton(this);
  removeButton->setObjectName("removeButton");
  removeButton->setEnabled(false);
  removeButton->setToolTip(tr("Remove Assistant Connection"));
  removeButton->setIcon(minus);
  addButton = new QPushButton(this);
  addButton->setObjectName("addButton");
  addButton->setToolTip(tr("Add Assistant Connection"));
  addButton->setIcon(plus);
  row->addWidget(connectButton);
  row->addWidget(removeButton);
  row->addWidget(addButton);
  layout->addLayout(row);
  lanConnectionsItem = new QTreeWidgetItem(assistantList, {tr("LAN Connections")});
  wanConnectionsItem = new QTreeWidgetItem(assistantList, {tr("WAN Connections")});
  lanConnectionsItem->setExpanded(true);
  wanConnectionsItem->setExpanded(true);
  assistantList->resizeColumnToContents(0);
  contextMenu = new QMenu(this);
  addAction = contextMenu->addAction(plus, tr("Add Assistant Connection"));
  removeAction = contextMenu->addAction(minus, tr("Remove Assistant Connection"));
  contextMenu->addSeparator();
  connectAction =
      contextMenu->addAction(icons->getIcon(QORRti::DtString("NetworkConnected.svg")), tr("Connect/Disconnect"));
  QFont bold = connectAction->font();
  bold.setBold(true);
  connectAction->setFont(bold);
  QObject::connect(contextMenu, SIGNAL(aboutToShow()), this, SLOT(on_contextMenu_aboutToShow()));
  QObject::connect(addAction, SIGNAL(triggered(bool)), this, SLOT(on_addButton_clicked()));
  QObject::connect(removeAction, SIGNAL(triggered(bool)), this, SLOT(on_removeButton_clicked()));
  QObject::connect(connectAction, SIGNAL(triggered(bool)), this, SLOT(on_connectButton_clicked()));
}

void DtRemoteAssistantWidget::initialize() {
  connectToSignals();
  populateAssistants();
}

void DtRemoteAssistantWidget::connectToSignals() {
  assistantList->viewport()->installEventFilter(this);
  QObject::connect(assistantList, SIGNAL(itemSelectionChanged()), this, SLOT(on_assistantList_selectionChanged()));
  QObject::connect(connectButton, SIGNAL(clicked()), this, SLOT(on_connectButton_clicked()));
  QObject::connect(removeButton, SIGNAL(clicked()), this, SLOT(on_removeButton_clicked()));
  QObject::connect(addButton, SIGNAL(clicked()), this, SLOT(on_addButton_clicked()));
}

void DtRemoteAssistantWidget::populateAssistants() {
  sortGroup(lanConnectionsItem);
  sortGroup(wanConnectionsItem);
  lanConnectionsItem->setExpanded(true);
  wanConnectionsItem->setExpanded(true);
  assistantList->clearSelection();
}

void DtRemoteAssistantWidget::showEvent(QShowEvent* event) { DtAssistantConfigWidget::showEvent(event); }

void DtRemoteAssistantWidget::sortGroup(QTreeWidgetItem* group) { group->sortChildren(0, Qt::AscendingOrder); }

DtAssistantConnectionStruct DtRemoteAssistantWidget::lanRecord(DtAssistantInfo const& info) const {
  DtAssistantConnectionStruct record;
  record.publicAddress = info.address();
  record.port = static_cast<unsigned int>(assistantPort);
  record.connectionType = DtAssistantUdpConnection;
  return record;
}

QTreeWidgetItem* DtRemoteAssistantWidget::addLanConnection(DtAssistantInfo const& info) {
  auto* row = new QTreeWidgetItem(lanConnectionsItem, {DtQText(info.hostName()) + " " + DtAddrText(info.address())});
  changeStatusIcon(row, DtAssistantConnectionConnected);
  sortGroup(lanConnectionsItem);
  knownConnections.insert(lanRecord(info));
  return row;
}

QTreeWidgetItem* DtRemoteAssistantWidget::addWanConnection(DtAssistantConnectionStruct const& record) {
  auto* row = new QTreeWidgetItem(wanConnectionsItem, {getDisplayText(record)});
  changeStatusIcon(row, DtAssistantConnectionDisconnected);
  sortGroup(wanConnectionsItem);
  knownConnections.insert(record);
  return row;
}

void DtRemoteAssistantWidget::removeLanConnection(DtAssistantInfo const& info, QTreeWidgetItem* row) {
  if (row && row->parent()) row->parent()->removeChild(row);
  knownConnections.erase(lanRecord(info));
  delete row;
}

void DtRemoteAssistantWidget::removeWanConnection(DtAssistantConnectionStruct const& record, QTreeWidgetItem* row) {
  if (row && row->parent()) row->parent()->removeChild(row);
  knownConnections.erase(record);
  delete row;
}

void DtRemoteAssistantWidget::getDisplayText(QString& text, DtAssistantConnectionStruct const& record) const {
  text = DtAddrText(record.publicAddress) + ":" + QString::number(record.port) +
         (record.connectionType == DtAssistantUdpConnection ? tr(" UDP") : tr(" TCP"));
}

QString DtRemoteAssistantWidget::getDisplayText(DtAssistantConnectionStruct const& record) const {
  QString text;
  getDisplayText(text, record);
  return text;
}

QIcon const& DtRemoteAssistantWidget::statusIcon(unsigned int state) const {
  switch (state) {
    case DtAssistantConnectionConnected:
      return connectedIcon;
    case DtAssistantConnectionDisconnected:
    case DtAssistantConnectionReset:
      return disconnectedIcon;
    case DtAssistantConnectionConnecting:
      return connectingIcon;
    default:
      return unknownIcon;
  }
}

void DtRemoteAssistantWidget::changeStatusIcon(QTreeWidgetItem* row, unsigned int state) {
  if (state != 1 && state != 2 && state != 3 && state != 5)
    QORRti::DtDebug << "DtRemoteAssistantWidget::changeStatusIcon set Unknown status\n";
  row->setIcon(1, statusIcon(state));
  row->setData(1, ConnectionStatusRole, state);
}

void DtRemoteAssistantWidget::changeConnectionStatus(QTreeWidgetItem* row, DtAssistantConnectionState state) {
  changeStatusIcon(row, state);
  on_assistantList_selectionChanged();
}

unsigned int DtRemoteAssistantWidget::connectionStatus(QTreeWidgetItem const* row) const {
  QVariant value = row ? row->data(1, ConnectionStatusRole) : QVariant();
  return value.isValid() ? value.toUInt() : 0;
}

bool DtRemoteAssistantWidget::isConnected(QTreeWidgetItem* row) const { return connectionStatus(row) == 1; }

void DtRemoteAssistantWidget::setConnectionConflicts(QTreeWidgetItem* row, bool conflicting) {
  if (conflicting) {
    row->setForeground(0, QBrush(Qt::lightGray));
    row->setIcon(1, unavailableIcon);
  } else {
    row->setForeground(0, QBrush(Qt::black));
    row->setIcon(1, statusIcon(connectionStatus(row)));
  }
}

bool DtRemoteAssistantWidget::isWanConnection(QTreeWidgetItem const* row) const {
  return row && row->parent() == wanConnectionsItem;
}

void DtRemoteAssistantWidget::setConnectEnabled(bool enabled) {
  connectButton->setEnabled(enabled);
  connectAction->setEnabled(enabled);
}

void DtRemoteAssistantWidget::on_assistantList_selectionChanged() {
  addButton->setEnabled(true);
  removeButton->setEnabled(false);
  QTreeWidgetItem* row = assistantList->currentItem();
  auto look = [this](QIcon const& icon, QString const& text) {
    connectButton->setIcon(icon);
    connectAction->setText(text);
    connectAction->setIcon(icon);
  };
  if (!isWanConnection(row)) {
    connectButton->setEnabled(false);
    look(connectedIcon, connectText);
    return;
  }
  removeButton->setEnabled(true);
  connectButton->setEnabled(true);
  switch (connectionStatus(row)) {
    case 1:
      look(disconnectedIcon, disconnectText);
      removeButton->setEnabled(false);
      break;
    case 2:
      look(connectedIcon, connectText);
      break;
    case 3:
      look(disconnectedIcon, disconnectText);
      break;
    default:
      connectButton->setEnabled(false);
  }
  emit checkAndSetConnectionStatus(row);
}

void DtRemoteAssistantWidget::on_contextMenu_aboutToShow() {
  addAction->setEnabled(true);
  removeAction->setEnabled(false);
  QTreeWidgetItem* row = assistantList->currentItem();
  if (!isWanConnection(row)) {
    connectAction->setEnabled(false);
    removeAction->setEnabled(false);
    connectAction->setIcon(connectedIcon);
    connectAction->setText(connectText);
    return;
  }
  removeAction->setEnabled(true);
  connectAction->setEnabled(true);
  emit checkAndSetConnectionStatus(row);
  switch (connectionStatus(row)) {
    case 1:
    case 3:
      connectAction->setText(disconnectText);
      connectAction->setIcon(disconnectedIcon);
      removeAction->setEnabled(false);
      break;
    case 2:
      connectAction->setIcon(connectedIcon);
      connectAction->setText(connectText);
      break;
    default:
      connectAction->setEnabled(false);
  }
}

void DtRemoteAssistantWidget::on_connectButton_clicked() {
  QTreeWidgetItem* row = assistantList->currentItem();
  if (!isWanConnection(row)) return;
  unsigned int state = connectionStatus(row);
  if (state >= 1 && state <= 3) emit initiateConnectionChange(row, static_cast<DtAssistantConnectionState>(state));
}

void DtRemoteAssistantWidget::on_removeButton_clicked() {
  QTreeWidgetItem* row = assistantList->currentItem();
  if (isWanConnection(row)) emit deleteWanConnection(row);
}

void DtRemoteAssistantWidget::on_addButton_clicked() {
  connectionDialog->setFieldsForNewConnection(assistantPort);
  if (connectionDialog->exec() != QDialog::Accepted) return;
  DtAssistantConnectionStruct record = connectionDialog->connection();
  record.hostName = QORRti::DtString("");
  record.uuid = QORRti::DtU128();
  record.connectionId = QORRti::DtU128();
  record.advancedPublicAddressToUse = QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4);
  record.advancedPublicPortToUse = 0;
  QString reason;
  if (isConnectionAcceptable(record, reason)) {
    emit newWanConnection(record);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, tr("Illegal Connection"), reason, QMessageBox::Ok);
  box.setWindowIcon(windowIcon());
  box.setInformativeText(getDisplayText(record));
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

bool DtRemoteAssistantWidget::isConnectionAcceptable(DtAssistantConnectionStruct const& record, QString& reason) const {
  bool acceptable = true;
  if (record.connectionType == DtAssistantUdpConnection) {
    reason = tr("Cannot use broadcast, multicast or 0.0.0.0 for address.");
    QORRti::DtInetAddr const& a = record.publicAddress;
    if (a.isBroadcast() || a.isMulticast() || a.isAnyAddr()) acceptable = false;
  }
  if (knownConnections.count(record)) {
    reason = tr("Assistant Connection with these values already exists.");
    acceptable = false;
  }
  return acceptable;
}

void DtRemoteAssistantWidget::showContextMenu(QPoint const& globalPosition) { contextMenu->popup(globalPosition); }

bool DtRemoteAssistantWidget::eventFilter(QObject* object, QEvent* event) {
  if (object == assistantList->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        assistantList->setCurrentItem(assistantList->itemAt(mouse->pos()));
      } else if (mouse->button() == Qt::RightButton) {
        showContextMenu(mouse->globalPos());
      }
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      QTreeWidgetItem* row = assistantList->currentItem();
      if (row == lanConnectionsItem || row == wanConnectionsItem) {
        row->setExpanded(!row->isExpanded());
      } else if (isWanConnection(row) && connectButton->isEnabled()) {
        on_connectButton_clicked();
      }
      return true;
    }
  }
  return DtAssistantConfigWidget::eventFilter(object, event);
}
