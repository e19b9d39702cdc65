/*
 * Lets a user pick, add or edit an RTI connection and, where needed, start a dorazad before
 * connecting. Each connection lives twice, as a record in connectionsByName and as a tree item
 * whose first column is the record's key, so adding, removing and clearing must change both. State
 * changes arrive through updateDisplayedConnection, which redraws the item and also moves a
 * pending start forward. Connect runs acceptCurrentSelection, which either lets the dialog close
 * at once or emits startDorazad and returns false; the dialog can then close later, when the
 * awaited connection is verified and selectionAccepted is emitted.
 */
#include "lrcConnQueryWidget.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>

#include "addLrcConnectionDialog.h"
#include "dialogText.h"

namespace {

// An IPv4 starting value for addresses that a check may fill in; it stays in place where no check
// runs, as for an empty forwarder.
QORRti::DtInetAddr anyV4() { return QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4); }

using State = DtRtiAssociatedConnectionData::DtConnectionState;

}  // namespace

// The texts are loaded before the category items are built, because the items take the strings at
// that moment. The tree owns both items once they are added, so they need no separate delete. The
// button and the action share one slot, so either way of starting a dorazad passes the same port
// checks.
DtAssistantLrcConnQueryWidget::DtAssistantLrcConnQueryWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConnQueryWidget(parent, flags), myPendingStart(DtRtiConnectionInfo::invalidConn()) {
  myComponentType = AssistantLrcComponent;
  initializeQtToolTips();
  myLightweightItem = new QTreeWidgetItem();
  myLightweightItem->setText(0, myTexts[LightweightCategory]);
  myLightweightItem->setToolTip(0, myTexts[LightweightCategoryTip]);
  myDorazadItem = new QTreeWidgetItem();
  myDorazadItem->setText(0, myTexts[DorazadCategory]);
  myDorazadItem->setToolTip(0, myTexts[DorazadCategoryTip]);
  ui.connectionTree->addTopLevelItem(myLightweightItem);
  ui.connectionTree->addTopLevelItem(myDorazadItem);
  showStartDorazadButton(true);
  connect(ui.startDorazadButton, SIGNAL(released()), this, SLOT(processStartDorazad()));
  connect(startDorazadAction, SIGNAL(triggered(bool)), this, SLOT(processStartDorazad()));
}

// Fills every slot of myTexts, which otherwise holds empty strings. A new TextId needs a line
// here, or its label or status comes out blank.
void DtAssistantLrcConnQueryWidget::initializeQtToolTips() {
  myTexts[FailedInfo] = tr(
      "The RTI is configured to connect to an dorazad or Hubrelay but a connection could not be made.  Please verify "
      "that the dorazad is running, and then choose or add the correct connection information below.");
  myTexts[ChooseInfo] = tr("Please choose the RTI connection you would like to use.");
  myTexts[FailedTitle] = tr("Connection Failed");
  myTexts[ChooseTitle] = tr("Choose RTI Connection");
  myTexts[ActiveStatus] = tr("This connection is active");
  myTexts[ForwarderOnlyStatus] = tr("The Hubrelay is active, but dorazad is not.");
  myTexts[UnknownStatus] = tr("Unable to determine if this connection is active.");
  myTexts[ConflictStatus] = tr("This connection cannot be active because a conflicting connection is active.");
  myTexts[InterfaceNotFoundStatus] =
      tr("This connection is configured to use a network interface that cannot be found.");
  myTexts[InterfaceNotConfiguredStatus] = tr("This connection has a network interface that is not configured.");
  myTexts[UnknownHostStatus] = tr("This connection is for an unknown host.");
  myTexts[LightweightCategory] = tr("Lightweight connections");
  myTexts[LightweightCategoryTip] =
      tr("Connections that don't use dorazads. Connections may be faster, but\nthey offer fewer features and only best "
         "effort message exchanges.");
  myTexts[DorazadCategory] = tr("dorazad connections");
  myTexts[DorazadCategoryTip] =
      tr("Connections that use dorazads. These connections support\nreliable messages and full RTI compliance.");
}

// The title leaves as a signal because the window belongs to the surrounding dialog, which
// connects it to setWindowTitle.
void DtAssistantLrcConnQueryWidget::displayErrorText(bool error) {
  emit updateWindowTitle(myTexts[error ? FailedTitle : ChooseTitle]);
  ui.infoLabel->setText(myTexts[error ? FailedInfo : ChooseInfo]);
}

// Button and action are switched together so that they cannot disagree. The reason is ignored when
// enabled is true. acceptCurrentSelection reads the button's state to decide whether a start is
// needed, so this call also steers what Connect does.
void DtAssistantLrcConnQueryWidget::setStartDorazadEnabled(bool enabled, QString const& reason) {
  ui.startDorazadButton->setEnabled(enabled);
  startDorazadAction->setEnabled(enabled);
  ui.startDorazadButton->setToolTip(enabled ? QString("Start dorazad") : reason);
}

void DtAssistantLrcConnQueryWidget::addKnownAssistant(DtAssistantInfo const& assistant) {
  DtAssistantConnQueryWidget::addKnownAssistant(assistant);
  // The add dialog exists only after the first prompt; from then on its hosts have to follow the
  // known assistants.
  if (myAddDialog) myAddDialog->addAssistantHost(assistant);
}

void DtAssistantLrcConnQueryWidget::removeKnownAssistant(DtAssistantInfo const& assistant) {
  DtAssistantConnQueryWidget::removeKnownAssistant(assistant);
  if (myAddDialog) myAddDialog->removeAssistantHost(assistant);
}

// ---- the tree ----

bool DtAssistantLrcConnQueryWidget::addConnection(DtRtiConnectionInfoDataPair const& connection,
                                                  DtRtiConfigurationInfoDataPair const& configuration, Entry& entry) {
  // A duplicate is refused with false and leaves the caller's entry untouched, since the match
  // goes into a local iterator.
  Entry found = connectionsByName.end();
  if (findConnInTree(connection.first, found)) return false;
  auto* item = new QTreeWidgetItem();
  (connection.first.useDorazad() ? myDorazadItem : myLightweightItem)->addChild(item);
  DtRtiConnAndAssociatedConfig record{connection, configuration};
  // The reserved name becomes both map key and item text; removeConnection gives it back.
  QString name = reserveNameForConnection(connection);
  // emplace keeps an existing record when the key is taken, so the name has to be unique for the
  // new item to show its own connection.
  entry = connectionsByName.emplace(name, record).first;
  updateDisplayedConnection(entry->first, entry->second.connection, item);
  return true;
}

// Takes a connection out of the tree, the map and the reserved names; one that is not in the tree
// is ignored.
void DtAssistantLrcConnQueryWidget::removeConnection(DtRtiConnectionInfoDataPair const& connection) {
  Entry entry = connectionsByName.end();
  QTreeWidgetItem* item = findConnInTree(connection.first, entry);
  if (!item) return;
  // Saved iterators to this record go back to end(), which stands for "none" throughout the class,
  // before the erase below invalidates them.
  if (entry == predefinedLightweightEntry)
    predefinedLightweightEntry = connectionsByName.end();
  else if (entry == predefinedDorazadEntry)
    predefinedDorazadEntry = connectionsByName.end();
  if (entry == chosenEntry) chosenEntry = connectionsByName.end();
  delete item;
  // The record dies with the erase, but its name still has to be released, so a copy is taken
  // first.
  DtRtiConnectionInfoDataPair copy = entry->second.connection;
  connectionsByName.erase(entry);
  unreserveNameForConnection(copy);
}

// takeChildren hands the items to the caller, hence the qDeleteAll; the two categories themselves
// stay. The saved iterators are reset first because clear would leave them dangling.
void DtAssistantLrcConnQueryWidget::clearAllConnections() {
  for (QTreeWidgetItem* category : {myLightweightItem, myDorazadItem}) qDeleteAll(category->takeChildren());
  predefinedLightweightEntry = predefinedDorazadEntry = chosenEntry = connectionsByName.end();
  connectionsByName.clear();
}

// Searches just the category that matches useDorazad and compares the connection itself, not its
// name. entry is written only on a match, so callers set it to end() beforehand.
QTreeWidgetItem* DtAssistantLrcConnQueryWidget::findConnInTree(DtRtiConnectionInfo const& connection, Entry& entry) {
  QTreeWidgetItem* category = connection.useDorazad() ? myDorazadItem : myLightweightItem;
  for (int i = 0; i < category->childCount(); ++i) {
    QTreeWidgetItem* item = category->child(i);
    Entry e = entryOf(item);
    if (e != connectionsByName.end() && e->second.connection.first == connection) {
      entry = e;
      return item;
    }
  }
  return nullptr;
}

// Appends to text and adds nothing for an invalid connection. An enabled item is described by its
// connection state, a disabled one by the first cause that fits.
void DtAssistantLrcConnQueryWidget::getConnStatusText(QTreeWidgetItem const* item,
                                                      DtRtiConnectionInfoDataPair const& connection,
                                                      DtRtiConfigurationInfoDataPair const&, QString& text) {
  DtRtiConnectionInfo const& c = connection.first;
  if (!c.isValid()) return;
  if (!isItemDisabled(item)) {
    switch (connection.second.connectionState()) {
      case State::DtConnectionVerified:
        text += myTexts[ActiveStatus];
        break;
      case State::DtConnectionActive:
        text += myTexts[ForwarderOnlyStatus];
        break;
      case State::DtConnectionConflicting:
        text += myTexts[ConflictStatus] + "\n" + DtQText(connection.second.conflictReason());
        break;
      default:
        text += myTexts[UnknownStatus];
        break;
    }
  } else if (!c.useDorazad()) {
    // An any-address means that no interface was set; another address was set but is not among
    // those of this machine.
    text += myTexts[c.udpInterfaceAddr().isAnyAddr() ? InterfaceNotConfiguredStatus : InterfaceNotFoundStatus];
  } else if (c.tcpAddress().isAnyAddr() || c.udpInterfaceAddr().isAnyAddr()) {
    // Tested before the local addresses, so an unknown host is reported only when the connection's
    // own addresses are both set.
    text += myTexts[InterfaceNotConfiguredStatus];
  } else if (c.localTcpInterfaceAddr().isAnyAddr() || c.localUdpInterfaceAddr().isAnyAddr()) {
    text += myTexts[UnknownHostStatus];
  } else {
    text += myTexts[InterfaceNotFoundStatus];
  }
}

// A lightweight connection needs its UDP interface among this machine's addresses. A dorazad
// connection needs a known assistant for its host, both local interface addresses set, and an
// assistant that lists the TCP address as well as the UDP interface. For example, if the TCP
// address is listed and the UDP interface is not, the counts are 1 and 0 and the result is false.
bool DtAssistantLrcConnQueryWidget::isUsable(DtRtiConnectionInfo const& c) {
  std::set<QORRti::DtInetAddr> const& local = DtRtiConnectionInfo::localIpAddresses();
  if (!c.useDorazad()) return local.count(c.udpInterfaceAddr()) > 0;
  DtAssistantInfo const* assistant = getAssistant(c.hostName());
  if (!assistant || c.localTcpInterfaceAddr().isAnyAddr() || c.localUdpInterfaceAddr().isAnyAddr()) return false;
  return assistant->networkInterfaces().count(c.tcpAddress()) &&
         assistant->networkInterfaces().count(c.udpInterfaceAddr());
}

void DtAssistantLrcConnQueryWidget::evaluateConnections() {
  // With no local address at all, adding connections is switched off, by button and by action.
  bool canAdd = !DtRtiConnectionInfo::localIpAddresses().empty();
  ui.addButton->setEnabled(canAdd);
  myAddAction->setEnabled(canAdd);
  for (QTreeWidgetItem* category : {myLightweightItem, myDorazadItem}) {
    for (int i = 0; i < category->childCount(); ++i) {
      QTreeWidgetItem* item = category->child(i);
      QString text = item->text(0).trimmed();
      Entry entry = connectionsByName.find(text);
      if (entry == connectionsByName.end()) {
        // An item whose text is no key in the map is shown disabled with an invalid connection, so
        // that no earlier icon or rank remains.
        disableItem(item, true);
        updateDisplayedConnection(
            text, DtRtiConnectionInfoDataPair(DtRtiConnectionInfo::invalidConn(), DtRtiAssociatedConnectionData()),
            item);
        continue;
      }
      // Must run before updateDisplayedConnection, which chooses icon, rank and tool tip by the
      // disabled flag.
      disableItem(item, !isUsable(entry->second.connection.first));
      updateDisplayedConnection(text, entry->second.connection, item);
    }
  }
}

// Redraws one item and, if its connection is the one being started, moves that start forward. The
// disabled flag outranks the state: a verified connection on a disabled item still gets no icon
// and rank 5.
void DtAssistantLrcConnQueryWidget::updateDisplayedConnection(QString const& name,
                                                              DtRtiConnectionInfoDataPair const& connection,
                                                              QTreeWidgetItem* item) {
  item->setText(0, name);
  State state = connection.second.connectionState();
  if (isItemDisabled(item)) {
    item->setIcon(0, QIcon());
    // Column 2 holds a rank: 1 verified, 2 undetermined, 3 active without dorazad, 4 any other
    // state such as a conflict, 5 disabled. With single digits, text order and number order agree.
    item->setText(2, "5");
  } else if (state == State::DtConnectionVerified) {
    item->setIcon(0, greenArrowIcon);
    item->setText(2, "1");
  } else if (state == State::DtConnectionUndetermined) {
    item->setIcon(0, yellowArrowIcon);
    item->setText(2, "2");
  } else if (state == State::DtConnectionActive) {
    item->setIcon(0, halfGreenCircleIcon);
    item->setText(2, "3");
  } else {
    item->setIcon(0, unavailableIcon);
    item->setText(2, "4");
  }
  setConnItemToolTip(item, connection, DtRtiConfigurationInfoDataPair());
  if (item == ui.connectionTree->currentItem()) reselectConnection();
  // Updates for other connections, or after a cancel, stop here. A usual run goes from value 0 to
  // 1 on Active and ends on Verified; a jump straight to Verified works too, since neither branch
  // looks at the earlier value.
  if (myProgress && myPendingStart == connection.first) {
    if (state == State::DtConnectionActive) {
      myProgress->setValue(1);
      myProgress->setLabelText("Starting dorazad...");
    } else if (state == State::DtConnectionVerified) {
      // myProgress is cleared before the signal goes out, so its receivers find no start in
      // progress. deleteLater waits for the event loop, which keeps the pointer valid for hide().
      QProgressDialog* progress = myProgress;
      myProgress = nullptr;
      progress->deleteLater();
      progress->hide();
      myPendingStart = DtRtiConnectionInfo::invalidConn();
      // The dialog answers by calling acceptCurrentSelection again, which returns true this time
      // only if the start button is disabled by now.
      emit selectionAccepted();
    }
  }
}

// ---- showing, accepting and starting ----

void DtAssistantLrcConnQueryWidget::showEvent(QShowEvent* event) {
  DtAssistantConnQueryWidget::showEvent(event);
  lrcShowHandling(event);
}

// Sets up the selection whenever the program shows the widget. Spontaneous events come from the
// window system, for instance when a minimised window is restored, and must not replace what the
// user has selected since.
void DtAssistantLrcConnQueryWidget::lrcShowHandling(QShowEvent* event) {
  if (event->spontaneous()) return;
  myLightweightItem->setExpanded(true);
  myDorazadItem->setExpanded(true);
  clearUserAddedAndRemoved();
  // A chosen connection is preselected together with "always use". If it cannot be selected, the
  // options fall back to prompting.
  if (chosenEntry != connectionsByName.end() && chosenEntry->second.connection.first.isValid()) {
    if (selectConnection(chosenEntry->second.connection.first)) {
      ui.alwaysUseConnCheckBox->setChecked(true);
      ui.selectConnRadioButton->setChecked(true);
    } else {
      ui.alwaysUseConnCheckBox->setChecked(false);
      ui.alwaysPromptRadioButton->setChecked(true);
    }
  } else {
    ui.alwaysUseConnCheckBox->setChecked(initialState);
    ui.alwaysPromptRadioButton->setChecked(true);
    Entry preferred = connectionsByName.end();
    // The states form the outer loop, so a verified dorazad beats one that is merely active,
    // wherever they stand in the map. With A active and B verified, the first pass skips A and
    // takes B.
    for (State wanted : {State::DtConnectionVerified, State::DtConnectionActive}) {
      for (Entry e = connectionsByName.begin(); e != connectionsByName.end() && preferred == connectionsByName.end(); ++e)
        if (e->second.connection.first.useDorazad() && e->second.connection.second.connectionState() == wanted)
          preferred = e;
      if (preferred != connectionsByName.end()) break;
    }
    // Without a running dorazad the predefined lightweight connection is taken, then the
    // predefined dorazad one; if neither exists, nothing is selected here.
    if (preferred == connectionsByName.end()) preferred = predefinedLightweightEntry;
    if (preferred == connectionsByName.end()) preferred = predefinedDorazadEntry;
    if (preferred != connectionsByName.end()) selectConnection(preferred->second.connection.first);
  }
  sortTree();
  evaluateConnections();
}

// A null pointer means no selection. Only a missing or conflicting connection blocks Connect; an
// undetermined one is let through without a hint. A verified forwarder is accepted because
// acceptCurrentSelection can start the dorazad it lacks.
void DtAssistantLrcConnQueryWidget::setAcceptEnabledBasedOnConn(DtRtiConnectionInfoDataPair const* connection) {
  if (!connection) {
    setAcceptEnabled(false, "There is no connection selected");
  } else if (connection->second.isStateConflicting()) {
    setAcceptEnabled(false, "The selected connection conflicts with an active connection");
  } else if (connection->second.isStateForwarderVerified()) {
    setAcceptEnabled(true, "If this connection is selected, an dorazad will be started");
  } else {
    setAcceptEnabled(true, QString());
  }
}

// The first test that fits supplies the tool tip, so the order matters: the pointer is checked
// before it is used, and conflicts and running dorazads are ruled out before the host is looked
// at.
void DtAssistantLrcConnQueryWidget::updateDialogBasedOnConn(DtRtiConnectionInfoDataPair const* connection,
                                                            DtRtiConfigurationInfoDataPair const*, bool disabled) {
  if (disabled) {
    setStartDorazadEnabled(false, "Cannot start dorazad: Please choose a valid connection");
  } else if (!connection) {
    setStartDorazadEnabled(false, "Cannot start dorazad: No connection selected");
  } else if (!connection->first.isValid()) {
    setStartDorazadEnabled(false, "Cannot start dorazad: Selected connection is not valid");
  } else if (!connection->first.useDorazad()) {
    setStartDorazadEnabled(false, "Cannot start dorazad: Lightweight connections do not use dorazads");
  } else if (connection->second.isStateConflicting()) {
    setStartDorazadEnabled(false, "Cannot start dorazad: Selected connection conflicts with an active connection");
  } else if (connection->second.isStateVerified()) {
    setStartDorazadEnabled(false, "Cannot start dorazad: An dorazad is already running on this connection");
  } else if (connection->first.isLocalHost()) {
    setStartDorazadEnabled(true, QString());
  } else if (isKnownAssistant(connection->first)) {
    // This branch sets nothing itself: the receiver of the signal can answer through
    // setStartDorazadEnabled.
    emit requestStartDorazadEnable(*connection);
  } else {
    setStartDorazadEnabled(false, "Cannot start dorazad: An Steward is not running on the configured machine");
  }
}

// Starts a dorazad while the dialog stays open, without progress display. checkForPortConflicts
// returns true when there is no objection to a port, so both ports must pass before the signal
// goes out.
void DtAssistantLrcConnQueryWidget::processStartDorazad() {
  DtRtiConnectionInfoDataPair connection;
  DtRtiConnectionConfigurationInfo configuration;
  bool alwaysUse = false;
  getResults(connection, configuration, alwaysUse);
  if (checkForPortConflicts(connection.first.tcpPort(), 0) && checkForPortConflicts(connection.first.udpPort(), 0))
    emit startDorazad(connection, configuration, false);
}

// True means that the dialog may close now. False means no record, a failed port check, or a start
// that has just begun and is completed by updateDisplayedConnection.
bool DtAssistantLrcConnQueryWidget::acceptCurrentSelection() {
  Entry entry = entryOf(ui.connectionTree->currentItem());
  if (entry == connectionsByName.end()) return false;
  DtRtiConnectionInfo const& c = entry->second.connection.first;
  // The TCP port matters only for a dorazad connection, so a lightweight one is checked for UDP
  // alone.
  if (c.useDorazad() && !checkForPortConflicts(c.tcpPort(), 0)) return false;
  if (!checkForPortConflicts(c.udpPort(), 0)) return false;
  // A disabled start button means there is nothing to start from here, for example for a
  // lightweight or already verified connection, so connecting goes ahead.
  if (!ui.startDorazadButton->isEnabled()) return true;
  // Drops a dialog left from an earlier attempt; deleting a null pointer does nothing.
  delete myProgress;
  myProgress = new QProgressDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  // 0 stands for starting the Hubrelay and 1 for starting the dorazad. Value 2 is not set here, as
  // updateDisplayedConnection takes the dialog down instead.
  myProgress->setRange(0, 2);
  myProgress->setCancelButtonText("Cancel");
  myProgress->setAutoClose(false);
  myProgress->setAutoReset(false);
  if (entry->second.connection.second.isStateForwarderVerified()) {
    myProgress->setLabelText("Starting dorazad...");
    myProgress->setValue(1);
  } else {
    myProgress->setLabelText("Starting Hubrelay...");
    myProgress->setValue(0);
  }
  myProgress->setWindowTitle("Starting dorazad");
  myProgress->show();
  connect(myProgress, SIGNAL(canceled()), this, SLOT(cancelStartAndConnect()));
  // Set before the emit, because directly connected slots run inside it and may already report a
  // new state for this connection.
  myPendingStart = c;
  DtRtiConnectionInfoDataPair results;
  DtRtiConnectionConfigurationInfo configuration;
  bool alwaysUse = false;
  // Called for the configuration; the connection that is sent comes from the map record.
  getResults(results, configuration, alwaysUse);
  emit startDorazad(entry->second.connection, configuration, false);
  return false;
}

// Ends the waiting but sends nothing to undo the start. With myProgress null, a second call
// returns at once and a later Verified update no longer accepts the selection.
void DtAssistantLrcConnQueryWidget::cancelStartAndConnect() {
  if (!myProgress) return;
  QProgressDialog* progress = myProgress;
  myProgress = nullptr;
  progress->hide();
  progress->deleteLater();
  myPendingStart = DtRtiConnectionInfo::invalidConn();
}

// ---- prompting ----

bool DtAssistantLrcConnQueryWidget::promptUserForNewConnInfo(DtRtiConnectionInfoDataPair& connection) {
  // An invalid connection may be passed in; the shared method then fills in defaults.
  return promptUserForConnInfo(connection, "Add New RTI Connection", false);
}

bool DtAssistantLrcConnQueryWidget::promptUserToEditConnInfo(DtRtiConnectionInfoDataPair& connection) {
  return promptUserForConnInfo(connection, "Edit RTI Connection", true);
}

// Repeats the add dialog until the user cancels or the entries pass the checks. On true,
// connection is rebuilt from the entries. On false, one that came in invalid may already hold
// defaults, so callers should use it only after true.
bool DtAssistantLrcConnQueryWidget::promptUserForConnInfo(DtRtiConnectionInfoDataPair& connection, QString const& title,
                                                          bool edit) {
  if (!connection.first.isValid()) {
    // Lightweight defaults apply when the category item itself is current; any other selection, or
    // none, gives dorazad defaults.
    bool lightweight = ui.connectionTree->currentItem() == myLightweightItem;
    if (lightweight) {
      connection.first = DtRtiConnectionInfo(
          DtHostNameAddress(QORRti::DtString(""), DtRtiConnectionInfo::defaultTcpAddress(), true), anyV4(),
          DtRtiConnectionInfo::defaultLightweightPort(), DtRtiConnectionInfo::defaultUdpAddress(),
          DtRtiConnectionInfo::defaultLightweightPort(), DtRtiConnectionInfo::defaultUdpInterfaceAddr(), false,
          DtRtiConnectionInfo::defaultForwarderPort());
    } else {
      connection.first = DtRtiConnectionInfo(
          DtHostNameAddress(DtRtiConnectionInfo::defaultHostName(), DtRtiConnectionInfo::defaultTcpAddress(), true),
          anyV4(), DtRtiConnectionInfo::defaultDorazadPort(), DtRtiConnectionInfo::defaultUdpAddress(),
          DtRtiConnectionInfo::defaultDorazadPort(), DtRtiConnectionInfo::defaultUdpInterfaceAddr(), true,
          DtRtiConnectionInfo::defaultForwarderPort());
    }
    if (!connection.first.isValid() && predefinedLightweightEntry != connectionsByName.end())
      connection.first = predefinedLightweightEntry->second.connection.first;
  }
  DtRtiConnectionInfo const& c = connection.first;
  // These locals both seed the dialog and receive its entries, so a failed check shows the user's
  // own input again instead of the original values.
  QString name = DtQText(connection.second.name(false));
  QString udpAddress = DtAddrText(c.udpAddress());
  QString udpInterface = DtAddrText(c.udpInterfaceAddr());
  QString host = c.useDorazad() ? DtQText(c.hostName()) : DtQText(DtGetLocalHostName());
  QString tcpAddress = c.useDorazad() ? DtAddrText(c.tcpAddress()) : QString();
  // An unset forwarder appears as an empty field, and an empty field leaves the forwarder at its
  // starting value on the way back.
  QString forwarder = connection.second.optionalForwarderToConnectTo().isAnyAddr()
                          ? QString()
                          : DtAddrText(connection.second.optionalForwarderToConnectTo());
  int tcpPort = c.tcpPort(), udpPort = c.udpPort(), forwarderPort = c.forwarderPort();
  bool useDorazad = c.useDorazad();
  bool useIpv4 = c.tcpAddress().isIPv4();
  while (true) {
    if (!myAddDialog)
      myAddDialog = new DtAssistantAddLrcConnDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    myAddDialog->setData(host, tcpAddress, tcpPort, udpAddress, udpPort, udpInterface, forwarder, forwarderPort,
                         useDorazad, useIpv4);
    if (edit && !name.isEmpty()) myAddDialog->setName(name);
    myAddDialog->setWindowTitle(title);
    if (myAddDialog->exec() != QDialog::Accepted) return false;
    myAddDialog->getData(name, host, tcpAddress, tcpPort, udpAddress, udpPort, udpInterface, forwarder, forwarderPort,
                         useDorazad);
    QORRti::DtInetAddr interface = DtParseAddr(udpInterface);
    QORRti::DtInetAddr udp = anyV4(), tcp = anyV4(), other = anyV4();
    // The first failure ends the chain, so the resolved addresses are stored only if every check
    // that applies has passed. TCP and forwarder entries are checked for dorazad connections
    // alone.
    bool ok = checkForPortConflicts(udpPort, 0) && checkForValidAddr(udpAddress, interface, udp);
    if (ok && useDorazad) {
      ok = checkForPortConflicts(tcpPort, forwarderPort) && checkForValidAddr(tcpAddress, interface, tcp) &&
           (forwarder.isEmpty() || checkForValidAddr(forwarder, interface, other));
    }
    if (!ok) {
      // The address family follows the interface just picked: opened with IPv4, the dialog comes
      // back with useIpv4 false if an IPv6 interface was chosen.
      useIpv4 = interface.isIPv4();
      // Shown again as entered: the entered name stays.
      edit = true;
      continue;
    }
    // Starting from a fresh pair keeps old state out of the result. From here on c, which refers
    // into connection, no longer shows the old values.
    connection = DtRtiConnectionInfoDataPair();
    DtRtiConnectionInfo& out = connection.first;
    out.setUseDorazad(useDorazad);
    out.setHostName(DtByteText(host), false);
    if (useDorazad) out.setTcpAddress(tcp);
    out.setTcpPort(tcpPort);
    out.setUdpAddress(udp);
    out.setUdpPort(udpPort);
    out.setUdpInterfaceAddr(interface);
    out.setForwarderPort(forwarderPort);
    DtRtiAssociatedConnectionData& data = connection.second;
    data.setOptionalForwarderToConnectTo(other);
    // Nothing is known yet about the new connection, so its state starts as undetermined.
    data.setConnectionState(State::DtConnectionUndetermined);
    data.setIsSaved(true);
    data.setName(DtByteText(name));
    data.setOwnerHost(DtGetLocalHostName());
    return true;
  }
}

// Resolves an address or host name and warns the user on failure. address is written even when the
// result is false, so callers should use it only after true.
bool DtAssistantLrcConnQueryWidget::checkForValidAddrAndHost(QString const& text, QORRti::DtInetAddr const& interface,
                                                             QORRti::DtInetAddr& address) {
  QString kind;
  bool valid = false;
  if (isAddressNotation(text)) {
    kind = tr("address");
    address = DtParseAddr(text);
    valid = !address.isAnyAddr();
  } else {
    kind = tr("host name");
    if (text == "localhost" || text == DtQText(DtGetLocalHostName())) {
      // Names for this machine resolve to the given interface, so the families always agree; an
      // unset interface makes the name count as unresolved.
      address = interface;
      valid = !address.isAnyAddr();
    } else if (DtAssistantInfo const* assistant = getAssistant(DtByteText(text))) {
      // The address held by a known assistant takes precedence over parsing the name.
      address = assistant->address();
      valid = true;
    } else {
      address = DtParseAddr(text);
      valid = !address.isAnyAddr();
    }
  }
  if (valid && address.family() != interface.family()) {
    QMessageBox::warning(this, tr("Invalid Address"),
                         "The entered " + kind + ", \"" + text + "\", " +
                             tr("does not match the address family of the specified interface.\n") +
                             tr("Cannot mix IPv4 and IPv6 addresses.\n"),
                         QMessageBox::Ok);
    // Needed because valid is still true here and would otherwise be returned.
    return false;
  }
  if (!valid) {
    QMessageBox::warning(this, tr("Could Not Resolve Host"),
                         "The entered " + kind + ", \"" + text + "\", could not be resolved.", QMessageBox::Ok);
  }
  return valid;
}

// ---- the dialog ----

DtAssistantLrcConnQueryDialog::DtAssistantLrcConnQueryDialog(QWidget* parent, Qt::WindowFlags flags)
    : DtWidgetDialog(QDialogButtonBox::NoButton, parent, flags) {
  myConnectButton = addButton("Connect", QDialogButtonBox::AcceptRole);
  myCancelButton = addButton(QDialogButtonBox::Cancel);
  auto* content = new DtAssistantLrcConnQueryWidget(this);
  setWidget(content);
  // Connect must not reach accept directly, or the dialog would close even when a port check fails
  // or a dorazad is still starting.
  disconnect(buttonBox(), &QDialogButtonBox::accepted, this, &QDialog::accept);
  // The widget's signal and the user's click end in the same slot, so a completed start passes the
  // same checks as a click.
  connect(content, SIGNAL(selectionAccepted()), this, SLOT(processSelectionAccepted()));
  connect(buttonBox(), SIGNAL(accepted()), this, SLOT(processSelectionAccepted()));
  connect(content, SIGNAL(acceptEnabled(bool)), this, SLOT(enableAccept(bool)));
  connect(content, SIGNAL(acceptEnabled(bool)), this, SLOT(enableApply(bool)));
  connect(content, SIGNAL(updateWindowTitle(QString)), this, SLOT(setWindowTitle(QString)));
}

// The qualified call keeps this method from calling itself. qobject_cast gives null for any other
// widget type, so callers have to check.
DtAssistantLrcConnQueryWidget* DtAssistantLrcConnQueryDialog::widget() const {
  return qobject_cast<DtAssistantLrcConnQueryWidget*>(DtWidgetDialog::widget());
}

void DtAssistantLrcConnQueryDialog::processSelectionAccepted() {
  DtAssistantLrcConnQueryWidget* content = widget();
  // The order matters: acceptCurrentSelection can start a dorazad, so it must not run while
  // accepting is disabled. The test is needed here because selectionAccepted arrives without a
  // button click.
  if (isAcceptEnabled() && content && content->acceptCurrentSelection()) accept();
}
