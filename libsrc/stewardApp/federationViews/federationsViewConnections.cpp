// The Federations View's connection list, the viewed connection, the enabling of the dorazad and forwarder
// commands, the forwarder-connect choice, the shut-down confirmations and the requests for the selection.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <sstream>

#include "addForwarderConnectionDialog.h"
#include "federationsViewDialog.h"
#include "networkMapWidget.h"

// Keeps the combo box of connections in step with the map from name to connection, and turns the
// entry picked there into the connection the window views. A pick goes through
// processConnectionSelection, which looks the name up, records it as current and emits
// viewedConnectionChanged; that signal in turn refreshes the menu actions from what the network
// map holds. A connection must be in the map before its entry enters the combo box, since adding
// the first entry can select it at once. A placeholder entry stands in while the list is empty.
// Shut-down requests go out only after a Yes.
int DtFederationsViewDialog::addConnection(QORRti::DtString const& name, DtRtiConnectionInfo const& conn,
                                           bool isLocal) {
  if (connectionCombo->count() == 1 && connectionCombo->itemText(0) == noConnectionsText)
    connectionCombo->removeItem(0);
  QString text = toText(name);
  if (!connectionsByName.emplace(text, conn).second)
    return connectionCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  connectionCombo->addItem(text, QVariant(isLocal));
  connectionNamesByHostPort.emplace(conn.hostPort(), text);
  if (connectionCombo->count() == 1) processConnectionSelection(0, false);
  return connectionCombo->count() - 1;
}

void DtFederationsViewDialog::removeConnection(QORRti::DtString const& name) {
  QString text = toText(name);
  int index = connectionCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) return;
  // Removing the current entry makes the combo box move to a neighbour and signal it, so
  // processConnectionSelection may already have run for that neighbour before the maps are trimmed
  // below.
  connectionCombo->removeItem(index);
  auto found = connectionsByName.find(text);
  if (found != connectionsByName.end()) {
    // The key is read out of the found entry, so this erase has to come before the entry itself
    // goes.
    connectionNamesByHostPort.erase(found->second.hostPort());
    connectionsByName.erase(found);
  }
  // The name still matches when no other entry took over, for example when the last connection was
  // removed; a kept name would make showEvent look for a connection that is gone.
  if (text == currentConnectionName) currentConnectionName.clear();
  // The placeholder carries an invalid QVariant instead of a bool, so the search for a local
  // connection in showEvent passes over it.
  if (connectionCombo->count() == 0) connectionCombo->addItem(noConnectionsText, QVariant());
}

void DtFederationsViewDialog::setConnectionIsLocal(QORRti::DtString const& name, bool isLocal) {
  int index = connectionCombo->findText(toText(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) connectionCombo->setItemData(index, QVariant(isLocal));
}

void DtFederationsViewDialog::processConnectionSelection(int index, bool ignoreVisibility) {
  // This branch leaves currentConnectionName alone: closing the window or refreshing it withdraws
  // the viewed connection, yet the same one can be found and picked again afterwards.
  if (index < 0 || (!isVisible() && !ignoreVisibility)) {
    connectionCombo->setToolTip(QString());
    emit viewedConnectionChanged(DtRtiConnectionInfo::invalidConn());
    return;
  }
  QString text = connectionCombo->itemText(index);
  auto found = connectionsByName.find(text);
  // The placeholder entry ends here, as its text is no key in the map; unlike the branch above,
  // this one also forgets the current name.
  if (found == connectionsByName.end()) {
    currentConnectionName.clear();
    connectionCombo->setToolTip(QString());
    emit viewedConnectionChanged(DtRtiConnectionInfo::invalidConn());
    return;
  }
  currentConnectionName = text;
  connectionCombo->setToolTip(tr(found->second.description().c_str()));
  // A copy: a receiver may change the list while the signal is delivered.
  DtRtiConnectionInfo conn = found->second;
  emit viewedConnectionChanged(conn);
}

// Takes the full description of the viewed connection and stores it before updating the actions,
// because forwarderConnectCandidates reads viewedConnection and not the argument.
void DtFederationsViewDialog::setViewedConnectionDescription(DtRtiConnectionInfo const& conn) {
  viewedConnection = conn;
  forwarderOnlyConnection = viewedConnection.isValid() && !viewedConnection.useDorazad();
  enableOrDisableMenuActions(viewedConnection);
}

void DtFederationsViewDialog::addAndUpdateRtiAssociatedConnectionData(DtRtiConnectionInfo const& conn,
                                                                      DtRtiAssociatedConnectionData const& data) {
  associatedData[conn] = data;
}

bool DtFederationsViewDialog::isVerified(DtRtiConnectionInfo const& conn) const {
  auto found = associatedData.find(conn);
  // A connection without associated data counts as unverified; find() is used because operator[]
  // would add an empty record.
  return found != associatedData.end() && found->second.isStateVerified();
}

// Lists the connections the viewed forwarder could still be joined to, in the map's order. The
// menu state and the dialog both use it, so they follow the same rules.
std::vector<std::pair<QString, DtRtiConnectionInfo>> DtFederationsViewDialog::forwarderConnectCandidates() const {
  std::vector<std::pair<QString, DtRtiConnectionInfo>> candidates;
  bool viewedVerified = isVerified(viewedConnection);
  for (auto const& [name, conn] : connectionsByName) {
    if (!conn.useDorazad() || name == currentConnectionName) continue;
    if (networkMap->isPeerForwarder(conn.hostName(), conn.forwarderPort()) || conn.isRoutesFileBased()) continue;
    // Two verified connections are not offered to each other. With a verified view, a verified A
    // and an unverified B, only B is listed; with an unverified view both can be.
    if (viewedVerified && isVerified(conn)) continue;
    candidates.emplace_back(name, conn);
  }
  return candidates;
}

// What is running is read from the network map, while the argument supplies only the host name and
// the routes-file flag. The map must therefore be up to date before this is called.
void DtFederationsViewDialog::enableOrDisableMenuActions(DtRtiConnectionInfo const& conn) {
  bool forwarder = networkMap->hasForwarder();
  bool exec = networkMap->hasExec();
  bool lightweight = networkMap->isLightweight();
  connectForwarderAct->setEnabled(forwarder && !conn.isRoutesFileBased() && !forwarderConnectCandidates().empty());
  startForwarderAct->setEnabled(true);
  startDorazadAct->setEnabled(true);
  shutdownForwarderAct->setEnabled(forwarder);
  forwarderRidAct->setEnabled(forwarder);
  shutdownDorazadAct->setEnabled(exec);
  dorazadRidAct->setEnabled(exec);

  // QMenu::clear() deletes only actions the menu itself owns, such as the separators; the shared
  // actions have the window as parent and survive being taken out and added again.
  defaultContext->clear();
  if (!lightweight) {
    if (forwarder) {
      defaultContext->addAction(forwarderRidAct);
      setLogAction(forwarderLogAct, conn.hostName() == DtGetLocalHostName(), forwarderLogText, forwarderLogRemoteText);
      defaultContext->addAction(forwarderLogAct);
      defaultContext->addSeparator();
    }
    defaultContext->addAction(startForwarderAct);
    if (forwarder) {
      defaultContext->addAction(connectForwarderAct);
      if (shutdownCommandsAllowed) defaultContext->addAction(shutdownForwarderAct);
    }
    // Starting and shutting down dorazad exclude each other here: with one running and shut-down
    // commands disallowed, neither entry appears.
    if (!exec)
      defaultContext->addAction(startDorazadAct);
    else if (shutdownCommandsAllowed)
      defaultContext->addAction(shutdownDorazadAct);
  }
  defaultContext->addAction(refreshViewAct);
}

void DtFederationsViewDialog::showConnectForwarderDialog() {
  addForwarderDialog->clearConnections();
  auto candidates = forwarderConnectCandidates();
  for (auto const& [name, conn] : candidates) addForwarderDialog->addConnection(name, conn);
  // The action was enabled from an earlier state, so the list may have emptied since. The dialog
  // still opens, and the debug output records every known connection with its associated data.
  if (candidates.empty()) {
    std::ostringstream dump;
    dump << "DtFederationsViewDialog::showConnectForwarderDialog() - Connect Forwarder Dialog shown without any "
            "choices\n";
    for (auto const& [name, conn] : connectionsByName) {
      conn.print(dump);
      auto data = associatedData.find(conn);
      if (data != associatedData.end()) data->second.print(dump);
    }
    QORRti::DtDebug << dump.str().c_str();
  }
  addForwarderDialog->show();
}

void DtFederationsViewDialog::forwarderConnectionSelected(QString const& connectionName) {
  // The dialog hands back only a name, and the connection may have been removed while it was open,
  // hence the new lookup. The copy keeps the signal's argument intact if a receiver changes the
  // map.
  auto found = connectionsByName.find(connectionName);
  if (found == connectionsByName.end()) return;
  DtRtiConnectionInfo conn = found->second;
  emit connectHubrelay(conn);
}

void DtFederationsViewDialog::shutdownCurrentDorazad() {
  if (confirm(tr("Shut down dorazad?"), tr("This will shutdown the current dorazad, severing\nany connections it has "
                                           "with active federates.\n\n") +
                                            tr("Do you want to shutdown the dorazad?")))
    emit shutdownDorazad();
}

void DtFederationsViewDialog::shutdownCurrentHubrelay() {
  if (confirm(tr("Shut down Hubrelay?"), tr("This will shutdown the current Hubrelay, severing\nany connections it "
                                            "has with active dorazad and federates.\n\n") +
                                             tr("Do you want to shutdown the Hubrelay?")))
    emit shutdownForwarder();
}

// Announces an invalid connection first and the current one second, so that receivers see a change
// even though the selection stays the same. The index is read after the refresh signal, as its
// receivers may alter the list.
void DtFederationsViewDialog::refreshView() {
  clearNetworkMap();
  emit refreshFederationsView();
  int current = connectionCombo->currentIndex();
  if (current >= 0) {
    processConnectionSelection(-1, false);
    processConnectionSelection(current, false);
  }
}

void DtFederationsViewDialog::showSelectedFederateRidParams() {
  // The stored federation and handle are used only while a federate is the selected node; for any
  // other kind the request is dropped.
  if (selectedNodeKind == FederateNode) emit showFederateRidParams(selectedFederation, selectedFederateHandle);
}

void DtFederationsViewDialog::showSelectedFederateLog() {
  if (selectedNodeKind == FederateNode) emit showFederateLog(selectedFederation, selectedFederateHandle);
}

// The slot without arguments emits the signal of the same name that takes the federation; the
// argument list tells the two apart, so this is no recursion.
void DtFederationsViewDialog::showSyncPointDialog() { emit showSyncPointDialog(selectedFederation); }

void DtFederationsViewDialog::showFederateStatsDialog() {
  emit showFederateStatsDialog(selectedFederation, selectedFederateHandle);
}

void DtFederationsViewDialog::showFomDialog() { emit showFomDialog(selectedFederation, selectedFederateHandle); }
