#pragma once

// What a statistics window shows of its federate: the federations model's record, the process name from the
// connection's forwarder (or else from the first of its peer forwarders that knows the federate) and the node icon.
// The manager answers the router queries; a federate without a record leaves the window's fields empty. The FOM
// window asks for the peer forwarders before anything else, the statistics window only when it needs them.

#include <QOR/assistant/federationInfo.h>

#include <QString>
#include <vector>

#include "forwarderInfo.h"
#include "iconAndTextureManager.h"

template <class Manager, class Window>
void DtFillFederateInfo(Manager& manager, Window& window, DtRtiConnectionInfo const& conn,
                        QORRti::DtString const& federation, unsigned int handle, bool peersFirst) {
  auto qs = [](QORRti::DtString const& text) { return QString::fromUtf8(text.c_str()); };
  std::vector<DtAssistantForwarderInfo> peers;
  if (peersFirst) emit manager.queryPeerForwarderInfo(conn, &peers);
  DtAssistantFederateInfo const* record = nullptr;
  emit manager.queryFederateInfo(conn, federation, handle, &record);
  if (!record) return;
  QORRti::DtString processName;
  DtAssistantForwarderInfo const* forwarder = nullptr;
  emit manager.queryForwarderInfo(conn, &forwarder);
  if (forwarder) {
    auto const* entry = forwarder->federateInfo(federation, static_cast<int>(handle));
    if (!entry && !peersFirst) emit manager.queryPeerForwarderInfo(conn, &peers);
    for (std::size_t i = 0; !entry && i < peers.size(); ++i)
      entry = peers[i].federateInfo(federation, static_cast<int>(handle));
    if (entry) processName = entry->processName();
  }
  window.setFederateName(qs(record->federateName()));
  window.setFederateType(qs(record->federateType()));
  window.setFederateProcess(qs(processName));
  window.setFederateHost(qs(record->federateHostName()));
  window.setFederationName(qs(federation));
  window.setFederateIcon(DtIconAndTextureManager::getInstance()->getNodePixmap(processName, record->federateType(),
                                                                               record->federateName()));
}
