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
  myUnavailableIcon = icons->getIcon(QORRti::DtString("icon_unavailable.png"));
  connectingIcon = icons->getIcon(QORRti::DtString("EntityCommunication.svg"));
  unknownIcon = icons->getIcon(QORRti::DtString("NetworkUnidentifiedNode.svg"));
  connectText = tr("Connect");
  disconnectText = tr("Disconnect");
  int serverPort = 6003, clientPort = 6003;
  determineClientAndServerPorts(serverPort, clientPort);
  assistantPort = serverPort;
  myDialog = new DtAssistantConnectionWidget(this, Qt::WindowFlags());
  setupGui();
}

void DtRemoteAssistantWidget::setupGui() {
  auto* layout = new QVBoxLayout(this);
  myList = new QTreeWidget(this);
  myList->setObjectName("assistantList");
  myList->setColumnCount(2);
  myList->setHeaderLabels({tr("Assistant Connections"), tr("Status")});
  myList->header()->setStretchLastSection(false);
  myList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(myList);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  QIcon minus = icons->getIcon(QORRti::DtString("UtilityMinus.svg"));
  QIcon plus = icons->getIcon(QORRti::DtString("UtilityAdd.svg"));
  myConnectButton = new QPushButton(this);
  myConnectButton->setObjectName("connectButton");
  myConnectButton->setEnabled(false);
  myConnectButton->setToolTip(tr("Connection/Disconnect Assistant"));
  myConnectButton->setIcon(connectedIcon);
  myRemoveButton = new QPushButton(this);
  myRemoveButton->setObjectName("removeButton");
  myRemoveButton->setEnabled(false);
  myRemoveButton->setToolTip(tr("Remove Assistant Connection"));
  myRemoveButton->setIcon(minus);
  myAddButton = new QPushButton(this);
  myAddButton->setObjectName("addButton");
  myAddButton->setToolTip(tr("Add Assistant Connection"));
  myAddButton->setIcon(plus);
  row->addWidget(myConnectButton);
  row->addWidget(myRemoveButton);
  row->addWidget(myAddButton);
  layout->addLayout(row);
  myLanItem = new QTreeWidgetItem(myList, {tr("LAN Connections")});
  myWanItem = new QTreeWidgetItem(myList, {tr("WAN Connections")});
  myLanItem->setExpanded(true);
  myWanItem->setExpanded(true);
  myList->resizeColumnToContents(0);
  myContextMenu = new QMenu(this);
  myAddAction = myContextMenu->addAction(plus, tr("Add Assistant Connection"));
  myRemoveAction = myContextMenu->addAction(minus, tr("Remove Assistant Connection"));
  myContextMenu->addSeparator();
  myConnectAction =
      myContextMenu->addAction(icons->getIcon(QORRti::DtString("NetworkConnected.svg")), tr("Connect/Disconnect"));
  QFont bold = myConnectAction->font();
  bold.setBold(true);
  myConnectAction->setFont(bold);
  QObject::connect(myContextMenu, SIGNAL(aboutToShow()), this, SLOT(on_contextMenu_aboutToShow()));
  QObject::connect(myAddAction, SIGNAL(triggered(bool)), this, SLOT(on_addButton_clicked()));
  QObject::connect(myRemoveAction, SIGNAL(triggered(bool)), this, SLOT(on_removeButton_clicked()));
  QObject::connect(myConnectAction, SIGNAL(triggered(bool)), this, SLOT(on_connectButton_clicked()));
}

void DtRemoteAssistantWidget::initialize() {
  connectToSignals();
  populateAssistants();
}

void DtRemoteAssistantWidget::connectToSignals() {
  myList->viewport()->installEventFilter(this);
  QObject::connect(myList, SIGNAL(itemSelectionChanged()), this, SLOT(on_assistantList_selectionChanged()));
  QObject::connect(myConnectButton, SIGNAL(clicked()), this, SLOT(on_connectButton_clicked()));
  QObject::connect(myRemoveButton, SIGNAL(clicked()), this, SLOT(on_removeButton_clicked()));
  QObject::connect(myAddButton, SIGNAL(clicked()), this, SLOT(on_addButton_clicked()));
}

void DtRemoteAssistantWidget::populateAssistants() {
  sortGroup(myLanItem);
  sortGroup(myWanItem);
  myLanItem->setExpanded(true);
  myWanItem->setExpanded(true);
  myList->clearSelection();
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
  auto* row = new QTreeWidgetItem(myLanItem, {DtQText(info.hostName()) + " " + DtAddrText(info.address())});
  changeStatusIcon(row, DtAssistantConnectionConnected);
  sortGroup(myLanItem);
  knownConnections.insert(lanRecord(info));
  return row;
}

QTreeWidgetItem* DtRemoteAssistantWidget::addWanConnection(DtAssistantConnectionStruct const& record) {
  auto* row = new QTreeWidgetItem(myWanItem, {getDisplayText(record)});
  changeStatusIcon(row, DtAssistantConnectionDisconnected);
  sortGroup(myWanItem);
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
    row->setIcon(1, myUnavailableIcon);
  } else {
    row->setForeground(0, QBrush(Qt::black));
    row->setIcon(1, statusIcon(connectionStatus(row)));
  }
}

bool DtRemoteAssistantWidget::isWanConnection(QTreeWidgetItem const* row) const {
  return row && row->parent() == myWanItem;
}

void DtRemoteAssistantWidget::setConnectEnabled(bool enabled) {
  myConnectButton->setEnabled(enabled);
  myConnectAction->setEnabled(enabled);
}

void DtRemoteAssistantWidget::on_assistantList_selectionChanged() {
  myAddButton->setEnabled(true);
  myRemoveButton->setEnabled(false);
  QTreeWidgetItem* row = myList->currentItem();
  auto look = [this](QIcon const& icon, QString const& text) {
    myConnectButton->setIcon(icon);
    myConnectAction->setText(text);
    myConnectAction->setIcon(icon);
  };
  if (!isWanConnection(row)) {
    myConnectButton->setEnabled(false);
    look(connectedIcon, connectText);
    return;
  }
  myRemoveButton->setEnabled(true);
  myConnectButton->setEnabled(true);
  switch (connectionStatus(row)) {
    case 1:
      look(disconnectedIcon, disconnectText);
      myRemoveButton->setEnabled(false);
      break;
    case 2:
      look(connectedIcon, connectText);
      break;
    case 3:
      look(disconnectedIcon, disconnectText);
      break;
    default:
      myConnectButton->setEnabled(false);
  }
  emit checkAndSetConnectionStatus(row);
}

void DtRemoteAssistantWidget::on_contextMenu_aboutToShow() {
  myAddAction->setEnabled(true);
  myRemoveAction->setEnabled(false);
  QTreeWidgetItem* row = myList->currentItem();
  if (!isWanConnection(row)) {
    myConnectAction->setEnabled(false);
    myRemoveAction->setEnabled(false);
    myConnectAction->setIcon(connectedIcon);
    myConnectAction->setText(connectText);
    return;
  }
  myRemoveAction->setEnabled(true);
  myConnectAction->setEnabled(true);
  emit checkAndSetConnectionStatus(row);
  switch (connectionStatus(row)) {
    case 1:
    case 3:
      myConnectAction->setText(disconnectText);
      myConnectAction->setIcon(disconnectedIcon);
      myRemoveAction->setEnabled(false);
      break;
    case 2:
      myConnectAction->setIcon(connectedIcon);
      myConnectAction->setText(connectText);
      break;
    default:
      myConnectAction->setEnabled(false);
  }
}

void DtRemoteAssistantWidget::on_connectButton_clicked() {
  QTreeWidgetItem* row = myList->currentItem();
  if (!isWanConnection(row)) return;
  unsigned int state = connectionStatus(row);
  if (state >= 1 && state <= 3) emit initiateConnectionChange(row, static_cast<DtAssistantConnectionState>(state));
}

void DtRemoteAssistantWidget::on_removeButton_clicked() {
  QTreeWidgetItem* row = myList->currentItem();
  if (isWanConnection(row)) emit deleteWanConnection(row);
}

void DtRemoteAssistantWidget::on_addButton_clicked() {
  myDialog->setFieldsForNewConnection(assistantPort);
  if (myDialog->exec() != QDialog::Accepted) return;
  DtAssistantConnectionStruct record = myDialog->connection();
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

void DtRemoteAssistantWidget::showContextMenu(QPoint const& globalPosition) { myContextMenu->popup(globalPosition); }

bool DtRemoteAssistantWidget::eventFilter(QObject* object, QEvent* event) {
  if (object == myList->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        myList->setCurrentItem(myList->itemAt(mouse->pos()));
      } else if (mouse->button() == Qt::RightButton) {
        showContextMenu(mouse->globalPos());
      }
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      QTreeWidgetItem* row = myList->currentItem();
      if (row == myLanItem || row == myWanItem) {
        row->setExpanded(!row->isExpanded());
      } else if (isWanConnection(row) && myConnectButton->isEnabled()) {
        on_connectButton_clicked();
      }
      return true;
    }
  }
  return DtAssistantConfigWidget::eventFilter(object, event);
}
