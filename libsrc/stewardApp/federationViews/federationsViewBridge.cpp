// The Federations View's pass-through of model changes to the tree and the map, keeping the selection and the
// panel in step; the federation colours and federate labels; the assistants listed for the foreign dialog.

#include <QOR/rtisupport/hostNameAddress.h>

#include <cstdint>
#include <cstring>

#include "assistantMgr.h"
#include "federateIconChooser.h"
#include "federateTree.h"
#include "federationsViewDialog.h"
#include "foreignAssistantConnectionsDialog.h"
#include "iconAndTextureManager.h"
#include "networkMapWidget.h"
#include "rtiSelectedNodeWidget.h"

void DtFederationsViewDialog::updateFederations(FederationMap const* federations,
                                                DtAssistantForwarderInfo const* forwarder, ForwarderList const& peers) {
  if (!federations) return;
  for (auto const& entry : *federations) updateFederation(&entry.second, forwarder, peers);
}

void DtFederationsViewDialog::updateFederation(DtAssistantFederationInfo const* info,
                                               DtAssistantForwarderInfo const* forwarder, ForwarderList const& peers) {
  if (!info) return;
  if (federateTree->updateFederation(info, forwarder, peers)) {
    federateTree->updateFederationColor(info->federationName(), networkMap->getFederationColor(info->federationName()));
  } else if (selectedNodeKind == FederationNode && info->federationName() == selectedFederation) {
    showFederationInfo(info, true);
  }
}

void DtFederationsViewDialog::removeFederation(QORRti::DtString const& name) {
  if (federateTree->removeFederation(toText(name)) && selectedNodeKind == FederationNode && name == selectedFederation)
    clearSelection();
}

void DtFederationsViewDialog::removeAllFederations() { federateTree->removeAllFederations(); }

void DtFederationsViewDialog::updateFederate(DtAssistantFederateInfo const& info,
                                             DtAssistantForwarderInfo const* forwarder,
                                             QORRti::DtString const& federation, ForwarderList const& peers) {
  if (!federateTree->updateFederate(info, forwarder, toText(federation), peers)) return;
  if (selectedNodeKind == FederateNode && info.federateHandle() == selectedFederateHandle &&
      federation == selectedFederation)
    emit federateSelected(selectedFederation, selectedFederateHandle);
  else if (selectedNodeKind == FederationNode && federation == selectedFederation)
    emit federationSelected(selectedFederation);
}

void DtFederationsViewDialog::removeFederate(int federateHandle, QORRti::DtString const& federation) {
  if (!federateTree->removeFederate(federateHandle, toText(federation), false)) return;
  if (selectedNodeKind == FederateNode && federateHandle == selectedFederateHandle && federation == selectedFederation)
    emit federateSelected(selectedFederation, selectedFederateHandle);
  else if (selectedNodeKind == FederationNode && federation == selectedFederation)
    emit federationSelected(selectedFederation);
}

void DtFederationsViewDialog::updateFederateRemovalTime(float period) { federateTree->setFederateRemovalTime(period); }

void DtFederationsViewDialog::clearNetworkMap() { networkMap->clearList(); }

void DtFederationsViewDialog::refreshNetworkMap() { networkMap->refreshPositions(); }

void DtFederationsViewDialog::checkAndAddMainForwarder(QORRti::DtString const& name, int port) {
  networkMap->checkAndAddMainForwarder(name, port);
  selectForwarder(name, port);
}

void DtFederationsViewDialog::checkAndAddLightweight(QORRti::DtString const& name) {
  networkMap->checkAndAddLightweight(name);
  selectLightweight();
}

void DtFederationsViewDialog::addNetworkMapForwarderNode(QORRti::DtString const& name, int port) {
  networkMap->addPeerForwarderNode(name, port);
}

void DtFederationsViewDialog::removeNetworkMapForwarderNode(QORRti::DtString const& name, int port) {
  networkMap->removeForwarderNode(name, port);
}

void DtFederationsViewDialog::addNetworkMapDorazadNode() {
  networkMap->addExecNode();
  enableOrDisableMenuActions(viewedConnection);
  selectedNodeWidget->removeAction(startDorazadAct);
  if (shutdownCommandsAllowed) selectedNodeWidget->addAction(shutdownDorazadAct);
}

void DtFederationsViewDialog::removeNetworkMapDorazadNode() {
  networkMap->removeExecNode();
  enableOrDisableMenuActions(viewedConnection);
  selectedNodeWidget->removeAction(shutdownDorazadAct);
  selectedNodeWidget->addAction(startDorazadAct);
}

void DtFederationsViewDialog::addNetworkMapFederateNode(int handle, QORRti::DtString const& federation,
                                                        QORRti::DtString const& processName,
                                                        QORRti::DtString const& federateType,
                                                        QORRti::DtString const& federateName, bool notJoined,
                                                        bool error) {
  networkMap->addFederateNode(handle, federation, processName, federateType, federateName, notJoined, error);
}

void DtFederationsViewDialog::removeNetworkMapFederateNode(int handle, QORRti::DtString const& federation) {
  networkMap->removeFederateNode(handle, federation);
}

void DtFederationsViewDialog::updateNetworkMapFederateNode(int handle, QORRti::DtString const& federation,
                                                           int queueStatus, bool disconnected, bool warning,
                                                           bool unused) {
  networkMap->updateFederateInfo(handle, federation, queueStatus, disconnected, warning, unused);
}

void DtFederationsViewDialog::clearData() {
  selectedNodeKind = NoNode;
  clearNetworkMap();
  removeAllFederations();
  selectedNodeWidget->clearInformation();
  networkMap->forceClearSelection();
}

void DtFederationsViewDialog::changeFederationColor(QString const& federationName, QColor const& newColor) {
  QORRti::DtString name = toDtString(federationName);
  networkMap->changeFederationColor(name, newColor);
  federateTree->updateFederationColor(name, newColor);
}

void DtFederationsViewDialog::enableFederationColors(bool enable) { networkMap->enableFederationColors(enable); }

void DtFederationsViewDialog::setFederateIdentifierType(unsigned int fedIdType) {
  setFederateIdentifierType(static_cast<DtFederateIdentifierType>(fedIdType));
}

void DtFederationsViewDialog::setFederateIdentifierType(DtFederateIdentifierType type) {
  federateIdentifierType = type;
  networkMap->setFederateIdentifierType(type);
  if (selectedNodeKind == FederateNode)
    selectedNodeWidget->setNodeNameAndIcon(selectedFederateId(),
                                           DtIconAndTextureManager::getInstance()->getNodePixmap(
                                               selectedProcessName, selectedFederateType, selectedFederateName));
}

void DtFederationsViewDialog::updateFederateIcon() {
  QString file = iconChooserDialog->imageFileName();
  int type = iconChooserDialog->federateAssocType();
  QORRti::DtString identifier;
  if (type == DtFederateNameId)
    identifier = selectedFederateName;
  else if (type == DtProcessNameId)
    identifier = selectedProcessName;
  else if (type == DtFederateTypeId)
    identifier = selectedFederateType;
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  icons->setNodeImageFile(identifier, static_cast<DtFederateIdentifierType>(type),
                          QORRti::DtFilename(file.toLatin1().constData()));
  selectedNodeWidget->setNodeNameAndIcon(
      selectedFederateId(), icons->getNodePixmap(selectedProcessName, selectedFederateType, selectedFederateName));
}

void DtFederationsViewDialog::assistantFound(DtAssistantInfo const& assistant) {
  bool any = assistant.address().isAnyAddr();
  for (auto it = knownAssistants.begin(); it != knownAssistants.end();) {
    if (any || it->address() == assistant.address())
      it = knownAssistants.erase(it);
    else
      ++it;
  }
  knownAssistants.insert(assistant);
  emit assistantConnected(assistant);
}

void DtFederationsViewDialog::assistantLost(DtAssistantInfo const& assistant) {
  knownAssistants.erase(assistant);
  emit assistantDisconnected(assistant);
}

namespace {

DtAssistantInfo foreignRecord(QORRti::DtNetU128 const& uuid, QString const& hostName, QString const& hostIp,
                              QString const& localInterface) {
  DtAssistantInfo record(uuid);
  record.setId(0);
  QORRti::DtInetAddr address(hostIp.toLatin1().constData(), nullptr);
  // The host keeps the text it was given, with the address the dialog already found for it. Built from the text
  // alone, a dotted address would leave it without a host name, and removing one such host (by host name) would
  // drop every other one from the list too.
  record.setHost(DtHostNameAddress(QORRti::DtString(hostName.toLatin1().constData()), address, true));
  // A foreign record is reached, and listed, by its public address.
  record.setPublicAddress(address);
  record.setNetworkInterfaces({});
  record.setLocalInterface(QORRti::DtInetAddr(localInterface.toLatin1().constData(), nullptr));
  record.setIsForeign(true);
  return record;
}

// A host added by hand has no uuid of its own yet. The view's list is ordered by uuid alone: with the nil uuid
// every hand-added host would be the same entry, and a second host added would be lost from the list. So each
// such host gets a uuid made from its texts: distinct hosts are all kept, and the same host added again is one
// entry. The dialog still names it by its address, as a record without a uuid is named.
QORRti::DtNetU128 handAddedUuid(QString const& hostName, QString const& hostIp, QString const& localInterface) {
  QByteArray const text = ("foreign\n" + hostName + "\n" + hostIp + "\n" + localInterface).toUtf8();
  auto fnv = [&text](std::uint64_t hash) {
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
  };
  std::uint64_t high = fnv(14695981039346656037ULL), low = fnv(high ^ 0x9e3779b97f4a7c15ULL);
  if (high == 0 && low == 0) low = 1;  // never the nil uuid, which marks an invalid record
  return QORRti::DtNetU128(QORRti::DtU128(high, low));
}

bool isHandAdded(DtAssistantInfo const& record) {
  auto latin1 = [](QORRti::DtString const& text) { return QString::fromLatin1(text.c_str()); };
  QORRti::DtNetU128 const made = handAddedUuid(latin1(record.hostName()), latin1(record.address().toDtString(false)),
                                               latin1(record.localInterface().toDtString(false)));
  return std::memcmp(&made, &record.uuid(), sizeof made) == 0;
}

}  // namespace

void DtFederationsViewDialog::processForeignConnectionAdded(QString const& hostNameIp, QString const& hostIpString,
                                                            QString const& localInterfaceAddr) {
  if (hostNameIp.isEmpty()) return;
  DtAssistantInfo record = foreignRecord(QORRti::DtNetU128(), hostNameIp, hostIpString, localInterfaceAddr);
  record.setUuid(handAddedUuid(toText(record.hostName()), toText(record.address().toDtString(false)),
                               toText(record.localInterface().toDtString(false))));
  record.setIsConnected(false);
  knownAssistants.insert(record);
  emit foreignConnectionAdded(record);
}

void DtFederationsViewDialog::processForeignConnectionRemoved(QString const& hostNameIp, QString const& hostIpString,
                                                              QString const& localInterfaceAddr) {
  QORRti::DtInetAddr local(localInterfaceAddr.toLatin1().constData(), nullptr);
  QORRti::DtNetU128 uuid;
  if (!local.isAnyAddr()) uuid = DtUuidStringtoDtUuid(QORRti::DtString(hostNameIp.toLatin1().constData()));
  DtAssistantInfo record = foreignRecord(uuid, hostNameIp, hostIpString, localInterfaceAddr);
  record.removeMatchingHostName(knownAssistants);
  emit foreignConnectionRemoved(record);
}

void DtFederationsViewDialog::showForiegnAssistantConnectionsDialog() {
  foreignAssistantsDialog->clear();
  for (auto const& record : knownAssistants) {
    if (!record.isForeign()) continue;
    QString name = record.isValid() && !isHandAdded(record) ? toText(DtUuidToUuidString(record.uuid()))
                                                            : toText(record.address().toDtString(false));
    foreignAssistantsDialog->addAssistantConnection(name, toText(record.address().toDtString(false)),
                                                    toText(record.localInterface().toDtString(false)),
                                                    record.isConnected());
  }
  foreignAssistantsDialog->show();
}
