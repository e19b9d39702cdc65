#include "connectionTrustFilter.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

#include "dorAzadTrackingFilter.h"
#include "federateTrackingFilter.h"
#include "peerSocketOwner.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"
#include "syncPointTypes.h"

DtConnectionTrustFilter::Settings& DtConnectionTrustFilter::settings() {
  static Settings theSettings;
  return theSettings;
}

DtConnectionTrustFilter::Sender DtConnectionTrustFilter::senderOf(unsigned kind) {
  switch (kind) {
    // Made by the dorazad alone (libsrc/exec): its answers to federates' requests ...
    case DtCreateResponseMsgKind:
    case DtJoinResponseMsgKind:
    case DtDestroyResponseMsgKind:
    case DtNameReservedMsgKind:
    case DtMultiNameReservedMsgKind:
    case DtReportFederationsMsgKind:
    case DtResignRespMsgKind:
    case DtTransferRidParamsMsgKind:
    case DtFomModuleDistributionMsgKind:
    case DtNewFomClassesMsgKind:
    case DtDesignatedFederateMsgKind:
    // ... the time bounds and the grants of time management ...
    case DtRegulationEnabledMsgKind:
    case DtConstrainedEnabledMsgKind:
    case DtLbtsMsgKind:
    case DtNerLbtsMsgKind:
    case DtSyncConstrainedMsgKind:
    case DtResumeConstrainedMsgKind:
    // ... the control of saves and restores ...
    case DtSaveInitiateMsgKind:
    case DtSaveInitiateConstrainedMsgKind:
    case DtSaveTimeMsgKind:
    case DtSaveTimeAdvanceMsgKind:
    case DtSaveResponseMsgKind:
    case DtSaveFinishedMsgKind:
    case DtSaveStatusMsgKind:
    case DtRestoreInitiateMsgKind:
    case DtRestoreMsgKind:
    case DtRestoreReplyMsgKind:
    case DtRestoreEndMsgKind:
    case DtRestoreStatusMsgKind:
    // ... network tests ...
    case DtEnableDisableNetworkTestingMsgKind:
    case DtChangeLatencyTestModeMsgKind:
    // ... and its orders about connections and forwarders: a federate's connection declared lost, resignations
    // of forwarders, the forwarder's shut-down.
    case DtDisconnectMsgKind:
    case DtForwarderResignMsgKind:
    case DtDorAzadShutdownForwarderMsgKind:
      return Sender::DorazadOnly;
    // Made by the forwarder itself (libsrc/forwarder), never by a client: its greeting, the dorazad's connection
    // and its loss as the forwarder saw them, a full queue it reports for a federate, and what forwarders tell
    // each other about their links.
    case DtConnectMsgKind:
    case DtDorAzadConnectMsgKind:
    case DtDorAzadDisconnectMsgKind:
    case DtQueueFullMsgKind:
    case DtForwarderConnectionLostMsgKind:
    case DtForwarderNodeInfoMsgKind:
    case DtMacAddrMsgKind:
    case DtForwarderPortMsgKind:
    case DtConnectToForwarderMsgKind:
      return Sender::ForwarderOnly;
    // Every other kind is a federate's (libsrc/RTI) or made by both (Resign, SyncPoint, Alive, InteractionRo,
    // FomModuleRequest, Reconnect, the dorazad handshake): the header rules below hold them to the sender. A
    // forwarder ping (the dorazad's fault manager sends them) only asks whether a forwarder is reachable.
    default:
      return Sender::Anyone;
  }
}

DtConnectionTrustFilter::DtConnectionTrustFilter(DtRtiMsgForwarder* forwarder)
    : DtMessageFilter("DtConnectionTrustFilter", {DtJoinResponseMsgKind}), myForwarder(forwarder) {}

bool DtConnectionTrustFilter::isDorazad(DtTcpMsgSocket const* source) const {
  auto* tracking = myForwarder->trackingFilter();
  return tracking != nullptr && source != nullptr && tracking->dorAzadSocket() == source;
}

void DtConnectionTrustFilter::doFilter(DtTcpMsgSocket* source, DtSocketMap const&, DtSocketMap&, char* msg,
                                       unsigned long length) {
  // From the dorazad's connection, or from the forwarder network (whose forwarders admitted their dorazad).
  if (length < 42 || (source != nullptr && !isDorazad(source))) return;
  if (DtFwdU16(msg, 40) != 0) return;  // a refused join gives no handles
  unsigned long connection = DtFwdU32(msg, 24);
  Handles const given{DtFwdU32(msg, 28) & 0xFFFFu, DtFwdU32(msg, 32) & 0xFFFFu};
  if (!myForwarder->getConnectionInfoByConnId(connection)) {
    auto const carried = myCarriedBy.find(connection);
    if (carried != myCarriedBy.end()) myBridges[carried->second].myOffers[connection] = given;
    return;
  }
  myOffers[connection] = given;
  myGivenUp.erase(connection);
  DtRtiMsgForwarder::ConnectionInfo::membershipChanged();
}

bool DtConnectionTrustFilter::offered(unsigned long connectionId, unsigned long& fedex, unsigned long& federate) const {
  auto const offer = myOffers.find(connectionId);
  if (offer == myOffers.end() || myGivenUp.count(connectionId) != 0) return false;
  fedex = offer->second.first;
  federate = offer->second.second;
  return true;
}

void DtConnectionTrustFilter::forget(DtTcpMsgSocket* socket, unsigned long connectionId) {
  myOffers.erase(connectionId);
  DtRtiMsgForwarder::ConnectionInfo::membershipChanged();
  myGivenUp.erase(connectionId);
  myWarned.erase(socket);
  myUnverified.erase(socket);
  myRefusedBridges.erase(socket);
  if (myBridges.erase(socket) == 0) return;
  for (auto it = myCarriedBy.begin(); it != myCarriedBy.end();) {
    if (it->second == socket)
      it = myCarriedBy.erase(it);
    else
      ++it;
  }
}

void DtConnectionTrustFilter::drop(DtTcpMsgSocket* source, unsigned long connectionId, char const* msg,
                                   std::string const& reason) {
  if (!myWarned[source].insert(reason).second) return;
  QORRti::DtWarn << "Hubrelay: dropped a " << DtRtiMsg::kindString(msg) << " message from connection " << connectionId
                 << " (" << source->destination().toDtString(true).stdString() << "): " << reason
                 << "; further ones of this connection are dropped without a warning.\n";
  QORRti::DtWarn.flush();
}

std::string DtConnectionTrustFilter::whyNotOwnUser(DtTcpMsgSocket* source) {
  DtPeerSocket const found = DtFindPeerSocketOf(source->descriptor());
  if (!found.found) return "its process cannot be found on this host";
  if (found.uid == static_cast<long>(::getuid())) return std::string();
  return "its process runs as user " + std::to_string(found.uid) + ", not as this hubrelay's user " +
         std::to_string(::getuid());
}

std::string DtConnectionTrustFilter::whyNotDorazad(DtTcpMsgSocket* source) {
  sockaddr_storage peer{}, ours{};
  socklen_t peerSize = sizeof peer, oursSize = sizeof ours;
  int fd = source->descriptor();
  if (fd < 0 || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&ours), &oursSize) != 0)
    return "its addresses cannot be read";
  DtPeerSocket found = DtFindPeerSocket(peer, ours);
  pid_t dorazad = settings().myDorazadProcess;
  if (dorazad > 0 && settings().myDorazadInProc > 0) {
    if (found.found && DtProcessHoldsSocket(settings().myDorazadInProc, found.inode)) return std::string();
    return "it is not a connection of the dorazad (process " + std::to_string(dorazad) + ") that started this hubrelay";
  }
  if (found.found) {
    if (found.uid == static_cast<long>(::getuid())) return std::string();
    return "its process runs as user " + std::to_string(found.uid) + ", not as this hubrelay's user " +
           std::to_string(::getuid());
  }
  QORRti::DtInetAddr address = source->destination().address();
  if (address.isLoopback() || DtIsIpOfLocalInterface(address, false)) return "its process on this host cannot be found";
  // A dorazad may find its hubrelay on another host; who runs it there cannot be told from here.
  if (myUnverified.insert(source).second)
    QORRti::DtWarn << "Hubrelay: the dorazad on connection " << source->destination().toDtString(true).stdString()
                   << " runs on another host and is not verified; it takes the role as the first to ask.\n";
  return std::string();
}

bool DtConnectionTrustFilter::admitHandshake(DtTcpMsgSocket* source, unsigned long connectionId, char* msg,
                                             unsigned long length) {
  if (length < 40) return true;  // too short for the tracking filter and the node alike
  unsigned status = DtFwdU16(msg, 32);
  if (status != DtDorAzadHandshakeMsg::HsRequest) {
    if (isDorazad(source)) return true;  // the dorazad answering a request relayed by the forwarders
    drop(source, connectionId, msg, "only the dorazad's connection answers dorazad handshakes");
    return false;
  }
  if (isDorazad(source)) return true;  // the tracking filter and the node deal with a repeated request
  std::string why;
  if (DtFwdU32(msg, 24) != connectionId)
    why = "it asks for connection " + std::to_string(DtFwdU32(msg, 24)) + ", not for its own";
  else
    why = whyNotDorazad(source);
  if (why.empty()) return true;
  QORRti::DtWarn << "Hubrelay: refused the dorazad handshake of connection " << connectionId << " ("
                 << source->destination().toDtString(true).stdString() << "): " << why << ".\n";
  QORRti::DtWarn.flush();
  std::string host;
  unsigned long hostSize = DtFwdU32(msg, 36);
  if (hostSize > 1 && hostSize <= length - 40) host.assign(msg + 40, hostSize - 1);
  DtDorAzadHandshakeMsg answer;
  answer.set(0, DtFwdU32(msg, 24), DtDorAzadHandshakeMsg::HsResponseDenied, QORRti::DtString(host.c_str()), DtFwdU16(msg, 34));
  source->sendMessage(answer.bytes(), answer.length(), false, QORRti::DtInetAddr(), 0);
  return false;
}

std::string DtConnectionTrustFilter::whyRefused(DtTcpMsgSocket*, unsigned long connectionId, Handles const* joined,
                                                char* msg, unsigned long length) {
  unsigned kind = static_cast<unsigned char>(msg[5]);
  switch (senderOf(kind)) {
    case Sender::DorazadOnly:
      return "only the dorazad's connection sends this kind";
    case Sender::ForwarderOnly:
      return "only the forwarder itself makes this kind";
    case Sender::Anyone:
      break;
  }
  // The connection named in the body is the sender's own: the dorazad files joins by it.
  if ((kind == DtJoinMsgKind || kind == DtJoinConfirmMsgKind) && length >= 28 && DtFwdU32(msg, 24) != connectionId)
    return "it names another connection";
  if (kind == DtSyncPointMsgKind && length >= 27) {
    unsigned type = static_cast<unsigned char>(msg[26]);
    if (type >= DtSynchronized && type <= DtSyncPointRegFailed)
      return "only the dorazad announces and decides synchronization points";
  }
  // A reconnect names the federate it moves; the tracking filter holds it to the old connection's peer.
  if (kind == DtReconnectMsgKind) return std::string();

  auto const* header = DtRtiMsg::netHeader(msg);
  bool byName = header->myFedEx[0] != 0;
  unsigned long fedex = byName ? 0 : DtRtiMsg::fedExHandle(msg);
  unsigned long federate = DtRtiMsg::federateHandle(msg);
  auto offer = myOffers.find(connectionId);
  Handles const* offered = offer == myOffers.end() ? nullptr : &offer->second;
  auto speaksAs = [&](Handles const* h) {
    return h != nullptr && !byName && fedex == h->first && federate == h->second;
  };
  if (kind == DtJoinConfirmMsgKind && length >= 32 && DtFwdU32(msg, 28) == 0) {
    // A join is confirmed only with the handles the dorazad gave this connection.
    if (speaksAs(offered)) return std::string();
    return "it confirms a join with handles the dorazad did not give this connection";
  }
  if (federate != 0) {
    if (speaksAs(joined) || speaksAs(offered)) return std::string();
    if (joined == nullptr && offered == nullptr) return "it names a federate before its connection joined";
    bool sameFederate =
        (joined != nullptr && joined->second == federate) || (offered != nullptr && offered->second == federate);
    return sameFederate ? "it names another federation execution" : "it names another federate";
  }
  // Naming no federate: within its own federation execution, or no execution in particular.
  if (joined != nullptr && (byName || (fedex != 0 && fedex != joined->first)) &&
      !(offered != nullptr && !byName && fedex == offered->first))
    return "it names another federation execution";
  return std::string();
}

std::string DtConnectionTrustFilter::whyRefusedFromBridge(Bridge& bridge, DtTcpMsgSocket const* source, char* msg,
                                                          unsigned long length) {
  unsigned kind = static_cast<unsigned char>(msg[5]);
  // The queue manager's word that a connection it carried went without leaving, under the empty header the
  // dorazad takes from a forwarder alone: only for a connection of this bridge.
  if (kind == DtDisconnectMsgKind) {
    if (!namesNoOne(msg, length)) return "only the dorazad's connection sends this kind";
    auto const carried = myCarriedBy.find(DtFwdU32(msg, 24));
    if (carried == myCarriedBy.end() || carried->second != source)
      return "it reports the loss of a connection it does not carry";
    return std::string();
  }
  switch (senderOf(kind)) {
    case Sender::DorazadOnly:
      return "only the dorazad's connection sends this kind";
    case Sender::ForwarderOnly:
      return "only the forwarder itself makes this kind";
    case Sender::Anyone:
      break;
  }
  if (kind == DtSyncPointMsgKind && length >= 27) {
    unsigned type = static_cast<unsigned char>(msg[26]);
    if (type >= DtSynchronized && type <= DtSyncPointRegFailed)
      return "only the dorazad announces and decides synchronization points";
  }
  if (kind == DtReconnectMsgKind) return "a bridge carries no reconnections";
  auto const* header = DtRtiMsg::netHeader(msg);
  bool const byName = header->myFedEx[0] != 0;
  Handles const as{byName ? 0 : DtRtiMsg::fedExHandle(msg), DtRtiMsg::federateHandle(msg)};
  if ((kind == DtJoinMsgKind || kind == DtJoinConfirmMsgKind) && length >= 28) {
    // The federate's own connection id, which must be none of this hub's nor another bridge's.
    unsigned long const named = DtFwdU32(msg, 24);
    if (myForwarder->getConnectionInfoByConnId(named)) return "it names another connection";
    auto const carried = myCarriedBy.find(named);
    if (carried != myCarriedBy.end() && carried->second != source)
      return "it names a connection another bridge carries";
    if (kind == DtJoinMsgKind) {
      myCarriedBy[named] = source;
      bridge.myOffers.erase(named);
      return std::string();
    }
    if (carried == myCarriedBy.end()) return "it confirms a join of a connection it does not carry";
    if (length >= 32 && DtFwdU32(msg, 28) == 0) {
      auto const offer = bridge.myOffers.find(named);
      if (byName || offer == bridge.myOffers.end() || offer->second != as)
        return "it confirms a join with handles the dorazad did not give a connection it carries";
      bridge.myFederates.insert(as);
    } else if (length >= 32) {
      bridge.myOffers.erase(named);  // the join given up
    }
    return std::string();
  }
  if (as.second == 0) return std::string();  // naming no federate, of any execution its federates are in
  if (!byName) {
    if (bridge.myFederates.count(as) != 0) return std::string();
    for (auto const& offer : bridge.myOffers)
      if (offer.second == as) return std::string();
  }
  return "it names a federate it does not carry";
}

bool DtConnectionTrustFilter::namesNoOne(char* msg, unsigned long length) {
  return length >= 28 && DtRtiMsg::netHeader(msg)->myFedEx[0] == 0 && DtRtiMsg::fedExHandle(msg) == 0 &&
         DtRtiMsg::federateHandle(msg) == 0;
}

void DtConnectionTrustFilter::carriedGone(Bridge& bridge, DtTcpMsgSocket const* source, unsigned long connection) {
  myCarriedBy.erase(connection);
  auto const offer = bridge.myOffers.find(connection);
  if (offer != bridge.myOffers.end()) {
    bridge.myFederates.erase(offer->second);
    bridge.myOffers.erase(offer);
  }
  std::shared_ptr<DtRtiMsgForwarder::ConnectionInfo> const info = myForwarder->getConnectionInfoBySocket(source);
  if (!info) return;
  auto const carried = info->myCarried.find(connection);
  if (carried == info->myCarried.end()) return;
  std::shared_ptr<DtRtiMsgForwarder::ConnectionInfo> const record = carried->second;
  info->myCarried.erase(carried);
  if (record) {
    bridge.myFederates.erase(Handles{record->myFedexHandle, record->myFederateHandle});
    if (auto* tracking = myForwarder->federateTrackingFilter()) tracking->carriedLost(*record);
  }
  DtRtiMsgForwarder::ConnectionInfo::membershipChanged();
  QORRti::DtInfo << "Hubrelay: connection " << connection << ", carried by the shared-memory bridge on connection "
                 << info->myConnectionId << ", has gone without leaving; the dorazad is told.\n";
}

bool DtConnectionTrustFilter::hasJoined(DtTcpMsgSocket const* socket) const {
  DtRtiMsgForwarder::ConnectionInfo const* info = myForwarder->connectionInfo(socket);
  if (info == nullptr) return true;  // not a client of this LAN side
  return info->myFederateHandle != 0 || myOffers.count(info->myConnectionId) != 0 || isBridge(socket);
}

bool DtConnectionTrustFilter::speaksToDorazadAlone(DtTcpMsgSocket const* socket) const {
  auto* tracking = myForwarder->trackingFilter();
  DtTcpMsgSocket const* dorazad = tracking != nullptr ? tracking->dorAzadSocket() : nullptr;
  return dorazad != nullptr && settings().myScoped && socket != dorazad && !hasJoined(socket);
}

namespace {
// The dorazad's orders that concern only the members of a federation execution.
bool isExecutionOrder(unsigned kind) {
  switch (kind) {
    case DtRegulationEnabledMsgKind:
    case DtConstrainedEnabledMsgKind:
    case DtLbtsMsgKind:
    case DtNerLbtsMsgKind:
    case DtSyncConstrainedMsgKind:
    case DtResumeConstrainedMsgKind:
    case DtSaveInitiateMsgKind:
    case DtSaveInitiateConstrainedMsgKind:
    case DtSaveTimeMsgKind:
    case DtSaveTimeAdvanceMsgKind:
    case DtSaveFinishedMsgKind:
    case DtRestoreInitiateMsgKind:
    case DtRestoreEndMsgKind:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool DtConnectionTrustFilter::reaches(DtTcpMsgSocket const* destination) const {
  switch (myLastReach) {
    case Reach::All:
      return true;
    case Reach::Members:
      return destination == myLastDorazad || hasJoined(destination);
    case Reach::Dorazad:
      return destination == myLastDorazad;
  }
  return true;
}

bool DtConnectionTrustFilter::reachable(std::vector<DtTcpMsgSocket*>& out) const {
  out.clear();
  switch (myLastReach) {
    case Reach::All:
      return false;
    case Reach::Dorazad:
      if (myLastDorazad != nullptr) out.push_back(const_cast<DtTcpMsgSocket*>(myLastDorazad));
      return true;
    case Reach::Members:
      // What hasJoined answers for each connection, read straight from its record; made again only when the
      // membership changed, so that the connections that never joined cost a federation's messages nothing.
      if (myMembersAt != DtRtiMsgForwarder::ConnectionInfo::membershipChanges() || myMembersDorazad != myLastDorazad) {
        myMembers.clear();
        for (auto const& [socket, info] : myForwarder->getConnToConnInfoMap()) {
          if (socket == myLastDorazad ||
              (info && (info->myFederateHandle != 0 || myOffers.count(info->myConnectionId) != 0)) ||
              isBridge(socket))
            myMembers.push_back(socket);
        }
        myMembersAt = DtRtiMsgForwarder::ConnectionInfo::membershipChanges();
        myMembersDorazad = myLastDorazad;
      }
      out = myMembers;
      return true;
  }
  return false;
}

bool DtConnectionTrustFilter::admit(DtTcpMsgSocket* source, char* msg, unsigned long length) {
  myLastReach = Reach::All;
  if (source == nullptr || length < 24) return true;
  DtRtiMsgForwarder::ConnectionInfo const* info = myForwarder->connectionInfo(source);
  if (info == nullptr) return true;  // not a client of this LAN side
  auto* tracking = myForwarder->trackingFilter();
  myLastDorazad = tracking != nullptr ? tracking->dorAzadSocket() : nullptr;
  if (myLastDorazad != nullptr && settings().myScoped) {
    auto const* header = DtRtiMsg::netHeader(msg);
    bool const ofExecution = header->myFedEx[0] == 0 && DtRtiMsg::fedExHandle(msg) != 0;
    if (source == myLastDorazad) {
      if (ofExecution && isExecutionOrder(header->myKind)) myLastReach = Reach::Members;
    } else if (!hasJoined(source)) {
      myLastReach = Reach::Dorazad;
    } else if (ofExecution) {
      myLastReach = Reach::Members;
    }
  }
  unsigned kind = static_cast<unsigned char>(msg[5]);
  if (kind == DtDorAzadHandshakeMsgKind) return admitHandshake(source, info->myConnectionId, msg, length);
  if (isDorazad(source)) return true;
  // A queue manager's announcement, made before anything joined through its connection.
  // The role lets a connection speak for connections that are not its own: only a process of this hubrelay's
  // user on this host gets it. Refused, the connection stays an ordinary federate's.
  if (kind == DtSmEnrollmentMsgKind && DtRtiMsg::federateHandle(msg) == 0 && DtRtiMsg::fedExHandle(msg) == 0 &&
      DtRtiMsg::netHeader(msg)->myFedEx[0] == 0 && !hasJoined(source)) {
    std::string const why = whyNotOwnUser(source);
    if (why.empty()) {
      if (myBridges.emplace(source, Bridge{}).second) {
        DtRtiMsgForwarder::ConnectionInfo::membershipChanged();
        QORRti::DtInfo << "Hubrelay: connection " << info->myConnectionId << " ("
                       << source->destination().toDtString(true).stdString()
                       << ") bridges a shared-memory queue; it carries the joins of the queue's federates.\n";
      }
      return true;
    }
    if (myRefusedBridges.insert(source).second) {
      QORRti::DtWarn << "Hubrelay: refused the shared-memory bridge role to connection " << info->myConnectionId
                     << " (" << source->destination().toDtString(true).stdString() << "): " << why
                     << "; it stays an ordinary federate connection.\n";
      QORRti::DtWarn.flush();
    }
  }
  if (!settings().myEnforced) return true;
  auto bridge = myBridges.find(source);
  if (bridge != myBridges.end()) {
    if (kind == DtDisconnectMsgKind && namesNoOne(msg, length)) {
      unsigned long const gone = DtFwdU32(msg, 24);
      if (myCarriedBy.count(gone) == 0 && !myForwarder->getConnectionInfoByConnId(gone)) {
        // A federate on the queue that went before it joined: the dorazad heard nothing of it through this hub.
        QORRti::DtInfo << "Hubrelay: connection " << gone << " of the shared-memory bridge on connection "
                       << info->myConnectionId << " has gone before it joined.\n";
        return false;
      }
    }
    std::string const why = whyRefusedFromBridge(bridge->second, source, msg, length);
    if (why.empty()) {
      if (kind == DtDisconnectMsgKind) {
        carriedGone(bridge->second, source, DtFwdU32(msg, 24));
        // For the dorazad alone, as the hub's own word of a lost connection is.
        if (myLastDorazad != nullptr && settings().myScoped) myLastReach = Reach::Dorazad;
        return true;
      }
      if (kind == DtResignMsgKind) {
        Handles const gone{DtRtiMsg::fedExHandle(msg), DtRtiMsg::federateHandle(msg)};
        bridge->second.myFederates.erase(gone);
        for (auto it = bridge->second.myOffers.begin(); it != bridge->second.myOffers.end();)
          it = it->second == gone ? bridge->second.myOffers.erase(it) : std::next(it);
      }
      return true;
    }
    drop(source, info->myConnectionId, msg, why);
    return false;
  }
  Handles joined{info->myFedexHandle, info->myFederateHandle};
  auto offer = myOffers.find(info->myConnectionId);
  if (offer != myOffers.end() && info->myFederateHandle != 0 && offer->second == joined) {
    myOffers.erase(offer);
    DtRtiMsgForwarder::ConnectionInfo::membershipChanged();
  }
  std::string why =
      whyRefused(source, info->myConnectionId, info->myFederateHandle != 0 ? &joined : nullptr, msg, length);
  if (why.empty()) {
    // A join confirmed with a failure is given up: nothing of the federation is addressed to it any more.
    if (kind == DtJoinConfirmMsgKind && length >= 32) {
      if (DtFwdU32(msg, 28) != 0)
        myGivenUp.insert(info->myConnectionId);
      else
        myGivenUp.erase(info->myConnectionId);
    }
    return true;
  }
  drop(source, info->myConnectionId, msg, why);
  return false;
}
