/*
 * Ties federates to connections through three maps that the handlers fill in turn. A join request
 * leaves its details in myPendingJoins under the connection ID, the response may change the name
 * there, and an accepted confirmation moves them into a connection record held in myFederates,
 * with the way back from ID to handles in myHandlesByConnection. Reconnect, resign and the loss of
 * a carried federate start from one of these two maps and update both. The connection records are
 * shared with the forwarder, which is told of joins and resignations once the maps are up to date.
 */
#include "federateTrackingFilter.h"

#include <QOR/qzutil/qzPrint.h>

#include <iterator>
#include <memory>
#include <set>

#include "connectionTrustFilter.h"
#include "dorAzadTrackingFilter.h"
#include "pendingRequests.h"
#include "receivedMsgView.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

namespace {
// The received bytes as a message of class M; null (with a warning) when they are not a sound one: its
// accessors would read past the bytes received.
template <class M>
std::unique_ptr<M> view(char* msg, unsigned long length) {
  // The length test stands first because totalSize reads the message itself, so fewer than 24
  // bytes must be turned away before it runs.
  if (length < 24 || length != DtRtiMsg::totalSize(msg)) return nullptr;
  QORRti::DtString why;
  std::unique_ptr<M> made = DtReceivedMsgView<M>(msg, why);
  if (!made)
    QORRti::DtWarn << "DtFederateTrackingFilter:: ignored a malformed " << DtRtiMsg::kindString(msg)
                   << " message: " << why << '\n';
  return made;
}

// These kinds match the cases in doFilter; a kind added here without a case there would reach the
// default branch and be ignored.
DtRtiMsgKind const DtFederateTrackingFilterFilteredKinds[] = {
    DtJoinMsgKind, DtJoinResponseMsgKind, DtJoinConfirmMsgKind, DtResignMsgKind, DtReconnectMsgKind};

}  // namespace

DtFederateTrackingFilter::DtFederateTrackingFilter(DtRtiMsgForwarder* forwarder, DtConnectionMap const& connections)
    : DtMessageFilter("DtFederateTrackingFilter",
                      std::set<DtRtiMsgKind>(std::begin(DtFederateTrackingFilterFilteredKinds),
                                             std::end(DtFederateTrackingFilterFilteredKinds))),
      myForwarder(forwarder),
      myConnections(connections) {}

bool DtFederateTrackingFilter::getConnectionIdFromSocket(DtTcpMsgSocket const* socket,
                                                         unsigned long& connectionId) const {
  // The map's key is a pointer to non-const, so the cast is needed for the lookup; the socket is
  // not changed. An entry without a record counts as not found.
  auto it = myConnections.find(const_cast<DtTcpMsgSocket*>(socket));
  if (it == myConnections.end() || !it->second) return false;
  connectionId = it->second->myConnectionId;
  return true;
}

void DtFederateTrackingFilter::doFilter(DtTcpMsgSocket* source, DtSocketMap const&, DtSocketMap&, char* msg,
                                        unsigned long length) {
  // The handlers pass the message's own stated size on to view, so this is where that size is held
  // against the bytes received.
  if (length < 24 || length != DtRtiMsg::totalSize(msg)) return;
  switch (DtRtiMsg::msgKind(msg)) {
    case DtJoinMsgKind:
      handleJoinMsg(source, msg);
      break;
    case DtJoinResponseMsgKind:
      handleJoinResponseMsg(source, msg);
      break;
    case DtJoinConfirmMsgKind:
      handleJoinConfirmMsg(source, msg, length);
      break;
    case DtReconnectMsgKind:
      handleReconnectMsg(source, msg);
      break;
    case DtResignMsgKind:
      handleResignMsg(msg);
      break;
    default:
      break;
  }
}

bool DtFederateTrackingFilter::getConnectionHandleInfo(unsigned long connectionId, unsigned long& federate,
                                                       unsigned long& fedex) const {
  auto it = myHandlesByConnection.find(connectionId);
  if (it == myHandlesByConnection.end()) return false;
  // The stored pair has the federation first, while the parameters name the federate first: a key
  // of {7, 3} gives fedex 7 and federate 3. The forwarder's queue reports preset both outputs to
  // 999999 and rely on a miss leaving them alone.
  fedex = it->second.first;
  federate = it->second.second;
  return true;
}

void DtFederateTrackingFilter::handleJoinMsg(DtTcpMsgSocket* source, char* msg) {
  auto join = view<DtJoinMsg>(msg, DtRtiMsg::totalSize(msg));
  if (!join) return;
  // Without a source socket the request counts only if its sender ID belongs to a connection of
  // this forwarder; otherwise details would be kept for a join that is not made through it.
  if (source == nullptr && !myForwarder->getConnectionInfoByConnId(join->sourceID())) return;
  // A second request under the same ID overwrites the first, so the confirmation uses the latest
  // details.
  DtPendingJoinInfo& p = myPendingJoins[join->sourceID()];
  p.myFedExName = join->fullFedExName();
  p.myFederateName = join->federateName();
  p.myHostName = join->federateHostName();
  p.myFederateType = join->federateType();
  p.myHlaVersion = static_cast<DtHlaVersionId>(join->hlaVersion());
}

void DtFederateTrackingFilter::handleJoinResponseMsg(DtTcpMsgSocket* source, char* msg) {
  auto response = view<DtJoinResponseMsg>(msg, DtRtiMsg::totalSize(msg));
  if (!response) return;
  if (source == nullptr && !myForwarder->getConnectionInfoByConnId(response->destinationID())) return;
  auto it = myPendingJoins.find(response->destinationID());
  // The response is addressed to the joining side, hence the lookup by destination. Its federate
  // name replaces the requested one, and a response without a kept request creates no entry.
  if (it != myPendingJoins.end()) it->second.myFederateName = response->federateName();
}

void DtFederateTrackingFilter::handleJoinConfirmMsg(DtTcpMsgSocket* source, char* msg, unsigned long length) {
  // The fields read below are four bytes each at offsets 24 and 28, so the last one ends at byte
  // 32.
  if (length < 32) return;
  // A refused join is not a membership: filed, the refused federate would be announced as joined.
  if (DtFwdU32(msg, 28) != 0) return;
  if (source == nullptr) {
    auto byId = myForwarder->getConnectionInfoByConnId(DtFwdU32(msg, 24));
    if (!byId) return;
    source = byId->mySocket;
  }
  auto record = myForwarder->getConnectionInfoBySocket(source);
  if (!record) {
    QORRti::DtWarn << "WARNING: Got JoinConfirmMsg from unmapped socket." << '\n';
    return;
  }
  unsigned long id = record->myConnectionId;
  Key key{DtRtiMsg::fedExHandle(msg), DtRtiMsg::federateHandle(msg)};
  // Handle 0 names no federate: filed, it would be announced as a joined federate that does not exist.
  if (key.second == 0) return;
  // Issue 86: a bridge's confirmation names the carried federate's own connection: the federate gets a record of
  // its own, so that each federate of the bridge resigns and is lost by itself.
  unsigned long const named = DtFwdU32(msg, 24);
  auto* trust = myForwarder->trustFilter();
  // For example, a bridge on connection 5 confirms for 9: a record for 9 is made on the bridge's
  // socket, and id becomes 9, so the details pending under 9 are found below. If the sender is not
  // a bridge, the named ID is ignored and the connection's own ID is used.
  if (named != id && trust != nullptr && trust->isBridge(source)) {
    auto& carried = record->myCarried[named];
    if (!carried)
      carried = std::make_shared<DtRtiMsgForwarder::ConnectionInfo>(named, source, record->myAddress, record->myPort, 0,
                                                                    "", "", "", 1);
    record = carried;
    id = named;
  }
  // Noted before anything is written, so that a repeated confirmation neither replaces known names
  // with "Unknown" nor announces the federate twice.
  bool filed = myFederates.count(key) != 0;
  std::string host;
  auto pending = myPendingJoins.find(id);
  if (pending != myPendingJoins.end()) {
    // Copied out before the entry is erased, since the host name is still needed for the
    // announcement at the end. It stays empty when no request was kept.
    host = pending->second.myHostName.stdString();
    record->setFederateInfo(key.first, key.second, pending->second.myFederateName, pending->second.myFederateType,
                            pending->second.myFedExName, pending->second.myHlaVersion);
    myPendingJoins.erase(pending);
  } else if (!filed) {
    record->setFederateInfo(key.first, key.second, "Unknown", "", "", 0);
  }
  if (filed) return;
  myHandlesByConnection[id] = key;
  myFederates[key] = record;
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose << DtTimeOfDayText() << ": Federate " << record->myFederateName << "(" << key.second
                      << ") joined on connection ID " << id << " to federation " << record->myFederationName << "("
                      << key.first << ")\n";
  // Announced after both maps are written, so getConnectionHandleInfo already knows the federate
  // during this call.
  myForwarder->federateJoined(*record, host);
}

void DtFederateTrackingFilter::handleReconnectMsg(DtTcpMsgSocket* source, char* msg) {
  auto reconnect = view<DtReconnectMsg>(msg, DtRtiMsg::totalSize(msg));
  if (!reconnect || source == nullptr || reconnect->reconnectStatus() != 1) return;
  // Issue 32: an accepted reconnect is the dorazad's answer; from any other connection it would move another's
  // federate (and drop its connection) on a client's word.
  auto const* exec = myForwarder->trackingFilter();
  if (exec == nullptr || source != exec->dorAzadSocket()) return;
  Key key{DtRtiMsg::fedExHandle(msg), reconnect->federateHandle()};
  auto it = myFederates.find(key);
  if (it == myFederates.end()) {
    QORRti::DtWarn << "Reconnect received from unmapped federate: " << key.second << "\n";
    return;
  }
  // This copy keeps the old record alive after it leaves the map and its connection is removed;
  // its names, handles and process details are still to be moved to the new record.
  std::shared_ptr<DtRtiMsgForwarder::ConnectionInfo> old = it->second;
  myFederates.erase(it);
  // A federate a shared-memory bridge carries shares the bridge's socket: the bridge's own connection stays.
  if (myForwarder->getConnectionInfoBySocket(old->mySocket) == old)
    myForwarder->removeOldConnection(old->myConnectionId);
  // Erasing comes before writing: if the old and new IDs were equal, the other order would delete
  // the entry just made.
  myHandlesByConnection.erase(reconnect->oldConnectionHandle());
  myHandlesByConnection[reconnect->newConnectionHandle()] = key;
  auto fresh = myForwarder->getConnectionInfoByConnId(reconnect->newConnectionHandle());
  if (!fresh) {
    QORRti::DtWarn << "ERROR: Reconnect received for unmapped connection from old CID "
                   << reconnect->oldConnectionHandle() << " to new CID " << reconnect->newConnectionHandle() << '\n';
    return;
  }
  fresh->setFederateInfo(old->myFedexHandle, old->myFederateHandle, old->myFederateName, old->myFederateType,
                         old->myFederationName, old->myHlaVersion);
  fresh->myProcessId = old->myProcessId;
  fresh->myProcessName = old->myProcessName;
  myFederates[key] = fresh;
  QORRti::DtVerbose << "Federate " << fresh->myFederateName << "(" << key.second << ") with old CID "
                    << reconnect->oldConnectionHandle() << "reconnected with new CID " << fresh->myConnectionId
                    << " to federation " << fresh->myFederationName << "(" << key.first << ")\n";
}

void DtFederateTrackingFilter::handleResignMsg(char* msg) {
  Key key{DtRtiMsg::fedExHandle(msg), DtRtiMsg::federateHandle(msg)};
  auto it = myFederates.find(key);
  if (it == myFederates.end()) {
    QORRti::DtInfo << "Resign ignored for federate: " << key.second
                   << ". Federate is not directly connected to this forwarder.\n";
    return;
  }
  // Held until the end of the method, because the trace and the forwarder's notice still read the
  // record after the maps have let go of it.
  std::shared_ptr<DtRtiMsgForwarder::ConnectionInfo> record = it->second;
  myFederates.erase(it);
  myHandlesByConnection.erase(record->myConnectionId);
  // For a federate with its own connection the socket leads back to this same record and nothing
  // more is done. A different record means a bridge carries the federate, and its entry there has
  // to go too.
  if (auto bridge = myForwarder->getConnectionInfoBySocket(record->mySocket); bridge && bridge != record)
    bridge->myCarried.erase(record->myConnectionId);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose << DtTimeOfDayText() << ": Federate " << record->myFederateName << "(" << key.second
                      << ") resigned on connection ID " << record->myConnectionId << " to federation "
                      << record->myFederationName << "(" << key.first << ")\n";
  myForwarder->federateResigned(*record);
}

// Clears the pending join first, since the bridge can be lost between a carried federate's request
// and its confirmation, when no handles are filed yet.
void DtFederateTrackingFilter::carriedLost(DtRtiMsgForwarder::ConnectionInfo const& carried) {
  myPendingJoins.erase(carried.myConnectionId);
  auto const handles = myHandlesByConnection.find(carried.myConnectionId);
  if (handles == myHandlesByConnection.end()) return;
  auto const filed = myFederates.find(handles->second);
  // The handles may by now be filed with another record; comparing the addresses leaves that entry
  // in place. The handle entry is erased last because this lookup reads its key.
  if (filed != myFederates.end() && filed->second.get() == &carried) myFederates.erase(filed);
  myHandlesByConnection.erase(handles);
}
