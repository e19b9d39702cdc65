#include "dorazadConnQueryWidget.h"

#include <QOR/rtisupport/hostInterfaces.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>

#include "addDorazadConnectionDialog.h"
#include "dialogText.h"

namespace {

QORRti::DtInetAddr anyV4() { return QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4); }

using State = DtRtiAssociatedConnectionData::DtConnectionState;

}  // namespace

DtAssistantDorazadConnQueryWidget::DtAssistantDorazadConnQueryWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConnQueryWidget(parent, flags) {
  myComponentType = AssistantForwarderComponent;
  setWindowTitle(tr("Choose Connection Configuration"));
  ui.infoLabel->setText(tr("Please choose the saved dorazad connection configuration you would like to use."));
}

bool DtAssistantDorazadConnQueryWidget::isRemote(DtRtiConnectionInfo const& connection) const {
  return !myInternalQuery && !connection.isLocalHost();
}

void DtAssistantDorazadConnQueryWidget::addKnownAssistant(DtAssistantInfo const& assistant) {
  DtAssistantConnQueryWidget::addKnownAssistant(assistant);
  if (myAddDialog) myAddDialog->addAssistantHost(assistant);
}

void DtAssistantDorazadConnQueryWidget::removeKnownAssistant(DtAssistantInfo const& assistant) {
  DtAssistantConnQueryWidget::removeKnownAssistant(assistant);
  if (myAddDialog) myAddDialog->removeAssistantHost(assistant);
}

bool DtAssistantDorazadConnQueryWidget::addConnection(DtRtiConnectionInfoDataPair const& connection,
                                                      DtRtiConfigurationInfoDataPair const& configuration,
                                                      Entry& entry) {
  Entry found = connectionsByName.end();
  if (findConnInTree(connection.first, found)) return false;
  QTreeWidgetItem* item = nullptr;
  if (connection.first.useDorazad()) {
    item = new QTreeWidgetItem();
    ui.connectionTree->addTopLevelItem(item);
  }
  QString name = reserveNameForConnection(connection);
  entry = connectionsByName.emplace(name, DtRtiConnAndAssociatedConfig{connection, configuration}).first;
  if (item) updateDisplayedConnection(entry->first, entry->second.connection, item);
  return item != nullptr;
}

void DtAssistantDorazadConnQueryWidget::removeConnection(DtRtiConnectionInfoDataPair const& connection) {
  Entry entry = connectionsByName.end();
  QTreeWidgetItem* item = findConnInTree(connection.first, entry);
  if (!item) return;
  delete ui.connectionTree->takeTopLevelItem(ui.connectionTree->indexOfTopLevelItem(item));
  if (entry == predefinedLightweightEntry) predefinedLightweightEntry = connectionsByName.end();
  if (entry == predefinedDorazadEntry) predefinedDorazadEntry = connectionsByName.end();
  if (entry == chosenEntry) chosenEntry = connectionsByName.end();
  DtRtiConnectionInfoDataPair copy = entry->second.connection;
  connectionsByName.erase(entry);
  unreserveNameForConnection(copy);
}

void DtAssistantDorazadConnQueryWidget::clearAllConnections() {
  while (ui.connectionTree->topLevelItemCount() > 0) delete ui.connectionTree->takeTopLevelItem(0);
  predefinedLightweightEntry = predefinedDorazadEntry = chosenEntry = connectionsByName.end();
  connectionsByName.clear();
}

QTreeWidgetItem* DtAssistantDorazadConnQueryWidget::findConnInTree(DtRtiConnectionInfo const& connection,
                                                                   Entry& entry) {
  for (int i = 0; i < ui.connectionTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ui.connectionTree->topLevelItem(i);
    Entry e = entryOf(item);
    if (e != connectionsByName.end() && e->second.connection.first == connection) {
      entry = e;
      return item;
    }
  }
  return nullptr;
}

void DtAssistantDorazadConnQueryWidget::getConnStatusText(QTreeWidgetItem const* item,
                                                          DtRtiConnectionInfoDataPair const& connection,
                                                          DtRtiConfigurationInfoDataPair const&, QString& text) {
  DtRtiConnectionInfo const& c = connection.first;
  if (!c.isValid() || !c.useDorazad()) return;
  if (!isItemDisabled(item)) {
    switch (connection.second.connectionState()) {
      case State::DtConnectionActive:
        text += tr("There is already an Hubrelay using this connection, but no dorazad");
        break;
      case State::DtConnectionVerified:
        text += tr("There is already an dorazad and Hubrelay using this connection");
        break;
      case State::DtConnectionConflicting:
        text += tr("A conflicting connection is already in use, this connection can not be used \n") +
                DtQText(connection.second.conflictReason());
        break;
      default:
        if (myComponentType == AssistantForwarderComponent && isRemote(c))
          text += tr("Connection is not for local host");
        else
          text += tr("There are no known dorazads or Hubrelays using this connection");
    }
  } else if (c.tcpAddress().isAnyAddr() || c.udpInterfaceAddr().isAnyAddr()) {
    text += tr("This connection has a network interface that is not configured.");
  } else if (c.localTcpInterfaceAddr().isAnyAddr() || c.localUdpInterfaceAddr().isAnyAddr()) {
    text += tr("This connection is for an unknown host.");
  } else {
    text += tr("This connection is configured to use a network interface that cannot be found.");
  }
}

void DtAssistantDorazadConnQueryWidget::evaluateConnections() {
  bool canAdd = !DtRtiConnectionInfo::localIpAddresses().empty();
  ui.addButton->setEnabled(canAdd);
  myAddAction->setEnabled(canAdd);
  for (int i = 0; i < ui.connectionTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ui.connectionTree->topLevelItem(i);
    QString text = item->text(0).trimmed();
    Entry entry = connectionsByName.find(text);
    if (entry == connectionsByName.end()) {
      disableItem(item, true);
      updateDisplayedConnection(
          text, DtRtiConnectionInfoDataPair(DtRtiConnectionInfo::invalidConn(), DtRtiAssociatedConnectionData()), item);
      continue;
    }
    DtRtiConnectionInfo const& c = entry->second.connection.first;
    DtAssistantInfo const* assistant = getAssistant(c.hostName());
    bool usable = assistant && !c.localTcpInterfaceAddr().isAnyAddr() && !c.localUdpInterfaceAddr().isAnyAddr() &&
                  assistant->networkInterfaces().count(c.tcpAddress()) &&
                  assistant->networkInterfaces().count(c.udpInterfaceAddr());
    disableItem(item, !usable);
    updateDisplayedConnection(text, entry->second.connection, item);
  }
}

void DtAssistantDorazadConnQueryWidget::updateDisplayedConnection(QString const& name,
                                                                  DtRtiConnectionInfoDataPair const& connection,
                                                                  QTreeWidgetItem* item) {
  item->setText(0, name);
  State state = connection.second.connectionState();
  bool remote = isRemote(connection.first);
  auto show = [item](QIcon const& icon, char const* rank) {
    item->setIcon(0, icon);
    item->setText(2, rank);
  };
  if (myComponentType == AssistantForwarderComponent) {
    if (isItemDisabled(item))
      show(QIcon(), "3");
    else if (remote || state != State::DtConnectionUndetermined)
      show(unavailableIcon, "2");
    else
      show(yellowArrowIcon, "1");
  } else if (myComponentType == AssistantDorazadComponent) {
    if (isItemDisabled(item))
      show(QIcon(), "5");
    else if ((remote && state != State::DtConnectionActive) || state == State::DtConnectionConflicting)
      show(unavailableIcon, "4");
    else if (state == State::DtConnectionVerified)
      show(unavailableIcon, "3");
    else if (state == State::DtConnectionUndetermined)
      show(yellowArrowIcon, "2");
    else
      show(greenArrowIcon, "1");
  }
  setConnItemToolTip(item, connection, DtRtiConfigurationInfoDataPair());
}

void DtAssistantDorazadConnQueryWidget::showEvent(QShowEvent* event) {
  DtAssistantConnQueryWidget::showEvent(event);
  if (event->spontaneous()) return;
  clearUserAddedAndRemoved();
  if (chosenEntry != connectionsByName.end()) {
    selectConnection(chosenEntry->second.connection.first);
    ui.alwaysUseConnCheckBox->setChecked(true);
    ui.selectConnRadioButton->setChecked(true);
  } else if (predefinedDorazadEntry != connectionsByName.end()) {
    selectConnection(predefinedDorazadEntry->second.connection.first);
    ui.alwaysUseConnCheckBox->setChecked(initialState);
    ui.alwaysPromptRadioButton->setChecked(true);
  }
  sortTree();
  evaluateConnections();
  if (myComponentType == AssistantDorazadComponent) {
    ui.infoLabel->setText(tr("Please choose the saved dorazad connection configuration you would like to use."));
    ui.forceFullComplianceCheckBox->show();
  } else if (myComponentType == AssistantForwarderComponent) {
    ui.infoLabel->setText(tr("Please choose the saved hubrelay connection configuration you would like to use."));
    ui.forceFullComplianceCheckBox->hide();
  }
}

void DtAssistantDorazadConnQueryWidget::setAcceptEnabledBasedOnConn(DtRtiConnectionInfoDataPair const* connection) {
  if (!connection) return setAcceptEnabled(false, "There is no connection selected");
  State state = connection->second.connectionState();
  bool forwarder = myComponentType == AssistantForwarderComponent;
  if (state == State::DtConnectionConflicting)
    setAcceptEnabled(false, "The selected connection conflicts with an active connection");
  else if (state == State::DtConnectionVerified)
    setAcceptEnabled(false, "There is already an dorazad on the selected connection");
  else if (state == State::DtConnectionUndetermined && forwarder && isRemote(connection->first))
    setAcceptEnabled(false, "Connection is not for local host");
  else if (state == State::DtConnectionActive && forwarder)
    setAcceptEnabled(false, "There is already an Hubrelay on the selected connection");
  else
    setAcceptEnabled(true, QString());
}

bool DtAssistantDorazadConnQueryWidget::promptUserForNewConnInfo(DtRtiConnectionInfoDataPair& connection) {
  return promptUserForConnInfo(connection, "Add New RTI Connection", false);
}

bool DtAssistantDorazadConnQueryWidget::promptUserToEditConnInfo(DtRtiConnectionInfoDataPair& connection) {
  return promptUserForConnInfo(connection, "Edit RTI Connection", true);
}

bool DtAssistantDorazadConnQueryWidget::promptUserForConnInfo(DtRtiConnectionInfoDataPair& connection,
                                                              QString const& title, bool edit) {
  if (!edit) {
    connection.first = DtRtiConnectionInfo(
        DtHostNameAddress(DtRtiConnectionInfo::defaultHostName(), DtRtiConnectionInfo::defaultTcpAddress(), true),
        anyV4(), DtRtiConnectionInfo::defaultDorazadPort(), DtRtiConnectionInfo::defaultUdpAddress(),
        DtRtiConnectionInfo::defaultDorazadPort(), DtRtiConnectionInfo::defaultUdpInterfaceAddr(), true,
        DtRtiConnectionInfo::defaultForwarderPort());
    if (!connection.first.isValid() && predefinedDorazadEntry != connectionsByName.end())
      connection.first = predefinedDorazadEntry->second.connection.first;
  }
  DtRtiConnectionInfo const& c = connection.first;
  QString name = DtQText(connection.second.name(false));
  QString host = DtQText(c.hostName());
  QString tcpAddress = DtAddrText(c.tcpAddress());
  QString udpAddress = DtAddrText(c.udpAddress());
  QString udpInterface = DtAddrText(c.udpInterfaceAddr());
  QString forwarder = connection.second.optionalForwarderToConnectTo().isAnyAddr()
                          ? QString()
                          : DtAddrText(connection.second.optionalForwarderToConnectTo());
  int tcpPort = c.tcpPort(), udpPort = c.udpPort(), forwarderPort = c.forwarderPort();
  bool useIpv4 = c.tcpAddress().isIPv4();
  while (true) {
    if (!myAddDialog)
      myAddDialog =
          new DtAssistantAddDorazadConnDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    myAddDialog->setData(host, tcpAddress, tcpPort, udpAddress, udpPort, udpInterface, forwarder, forwarderPort,
                         useIpv4);
    if (edit && !name.isEmpty()) myAddDialog->setName(name);
    myAddDialog->setWindowTitle(title);
    if (myAddDialog->exec() != QDialog::Accepted) return false;
    myAddDialog->getData(name, host, tcpAddress, tcpPort, udpAddress, udpPort, udpInterface, forwarder, forwarderPort);
    QORRti::DtInetAddr interface = DtParseAddr(udpInterface);
    QORRti::DtInetAddr udp = anyV4(), tcp = anyV4(), other = anyV4();
    bool ok = checkForPortConflicts(tcpPort, forwarderPort) && checkForPortConflicts(udpPort, 0) &&
              checkForValidAddr(tcpAddress, interface, tcp) && checkForValidAddr(udpAddress, interface, udp) &&
              (forwarder.isEmpty() || checkForValidAddr(forwarder, interface, other));
    if (!ok) {
      useIpv4 = interface.isIPv4();
      edit = true;
      continue;
    }
    connection = DtRtiConnectionInfoDataPair();
    DtRtiConnectionInfo& out = connection.first;
    out.setUseDorazad(true);
    out.setHostName(DtByteText(host), true);
    out.setTcpAddress(tcp);
    out.setTcpPort(tcpPort);
    out.setUdpAddress(udp);
    out.setUdpPort(udpPort);
    out.setUdpInterfaceAddr(interface);
    out.setForwarderPort(forwarderPort);
    DtRtiAssociatedConnectionData& data = connection.second;
    data.setOptionalForwarderToConnectTo(other);
    data.setConnectionState(State::DtConnectionUndetermined);
    data.setIsSaved(true);
    data.setName(DtByteText(name));
    data.setOwnerHost(DtGetLocalHostName());
    return true;
  }
}

DtAssistantDorazadConnQueryDialog::DtAssistantDorazadConnQueryDialog(QWidget* parent, Qt::WindowFlags flags)
    : DtWidgetDialog(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, parent, flags) {
  auto* content = new DtAssistantDorazadConnQueryWidget(this);
  setWidget(content);
  connect(content, SIGNAL(selectionAccepted()), this, SLOT(processSelectionAccepted()));
  connect(content, SIGNAL(acceptEnabled(bool)), this, SLOT(enableAccept(bool)));
  connect(content, SIGNAL(acceptEnabled(bool)), this, SLOT(enableApply(bool)));
}

DtAssistantDorazadConnQueryWidget* DtAssistantDorazadConnQueryDialog::widget() const {
  return qobject_cast<DtAssistantDorazadConnQueryWidget*>(DtWidgetDialog::widget());
}

void DtAssistantDorazadConnQueryDialog::processSelectionAccepted() {
  if (isAcceptEnabled()) accept();
}
