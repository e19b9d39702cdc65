/*
 * Keeps updates and interactions from travelling to neighbouring forwarders behind which no
 * addressed federate sits. Two filters registered with the node feed one processor: the
 * join/resign filter maintains its tables, and the update filter reads them to prune destination
 * lists. The tables are a map from federate to portal, the neighbouring forwarder leading to it,
 * and a bit mask of federates per portal. A join confirmation sets a bit, a resignation clears it,
 * and a lost connection drops the portal with its federates. The processor owns the filters, so it
 * registers them after creating them and unregisters them before they die.
 */
#include "smartForwardingProcessor.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <algorithm>
#include <string>

#include "hubrelayGroup.h"
#include "messageFilter.h"
#include "metadataDestList.h"
#include "metadataFwderGroupId.h"
#include "rtiMsgs.h"

namespace {
bool isUpdateOrInteraction(unsigned kind) {
  switch (kind) {
    case 0:
    case 1:
    case 23:
    case 24:
    case 45:
    case 46:
    case 48:
    case 49:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool DtFederateJoinResignFilter::applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const {
  // Shorter messages are turned away before a field is read. The processing methods below do not
  // repeat the null test, so they may only be given messages that passed here.
  if (msg.myMessage == nullptr || msg.mySize < 24) return false;
  auto kind = DtRtiMsg::msgKind(msg.myMessage);
  if (kind != DtJoinConfirmMsgKind && kind != DtResignMsgKind) return false;
  QORRti::DtVerbose << "DtFederateJoinResignFilter:: Got msgKind: " << DtRtiMsg::kindToString(kind) << "\n";
  return true;
}

bool DtFederateJoinResignFilter::doMessageProcessing(DtAddrPort const& source,
                                                     DtForwarderPort::DtForwarderMsg& msg) const {
  // applyFilter lets two kinds through, so whatever is not a join confirmation here is a
  // resignation.
  return DtRtiMsg::msgKind(msg.myMessage) == DtJoinConfirmMsgKind ? myProcessor->federateJoined(source, msg)
                                                                  : myProcessor->federateResigned(source, msg);
}

// Both kinds get the same treatment: the source alone decides how the list changes, and the
// message is not looked at.
bool DtFederateJoinResignFilter::doDestinationProcessing(DtAddrPort const& source,
                                                         DtForwarderPort::DtForwarderMsg const&,
                                                         std::vector<DtAddrPort>& destinations) const {
  return myProcessor->processJoinResignDestinations(source, destinations);
}

bool DtUpdateInterDestinationFilter::applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const {
  if (msg.myMessage == nullptr || msg.mySize < 24) return false;
  // The kind is read straight from byte 5 of the message, which the size test above has shown to
  // exist.
  if (!isUpdateOrInteraction(static_cast<unsigned char>(msg.myMessage[5]))) return false;
  if (QORRti::DtNotifyLevel >= 4)
    QORRti::DtDebug << "DtUpdateInterDestinationFilter:: Got msgKind: " << DtRtiMsg::kindString(msg.myMessage) << "\n";
  return true;
}

bool DtUpdateInterDestinationFilter::doDestinationProcessing(DtAddrPort const& source,
                                                             DtForwarderPort::DtForwarderMsg const& msg,
                                                             std::vector<DtAddrPort>& destinations) const {
  return myProcessor->filterUpdateInterDestinations(source, msg, destinations);
}

// The node is handed raw pointers to the filters and to this object, so each filter must exist
// before it is registered. Join and resign traffic is watched on the LAN and out chains, updates
// on the out chain alone. Loss of either the out or the in port's connection arrives at lostCb.
DtSmartForwardingProcessor::DtSmartForwardingProcessor(std::shared_ptr<DtForwarderNode> const& node) : myNode(node) {
  myJoinResignFilter = std::make_unique<DtFederateJoinResignFilter>(this);
  myNode->registerLanPortProcessor(myJoinResignFilter.get());
  myNode->registerOutPortProcessor(myJoinResignFilter.get());
  myNode->outPort()->addConnectionLostCb(&lostCb, this);
  myNode->inPort()->addConnectionLostCb(&lostCb, this);
  myUpdateInterFilter = std::make_unique<DtUpdateInterDestinationFilter>(this);
  myNode->registerOutPortProcessor(myUpdateInterFilter.get());
}

// Members are destroyed after this body has run, so the filters are still alive while the node
// lets go of them. The callbacks are removed with the same function and object pointer they were
// added with.
DtSmartForwardingProcessor::~DtSmartForwardingProcessor() {
  myNode->unregisterLanPortProcessor(myJoinResignFilter.get());
  myNode->unregisterOutPortProcessor(myJoinResignFilter.get());
  myNode->unregisterOutPortProcessor(myUpdateInterFilter.get());
  myNode->outPort()->removeConnectionLostCb(&lostCb, this);
  myNode->inPort()->removeConnectionLostCb(&lostCb, this);
}

// Plain function for the callback interface: self is the processor given at registration. The call
// is virtual, so a subclass can replace the reaction.
int DtSmartForwardingProcessor::lostCb(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                                       DtForwarderPort::AddressPair const& a, void* self) {
  return static_cast<DtSmartForwardingProcessor*>(self)->lostConnection(name, host, id, a);
}

// Gives at least 1, so that no mask is built with zero length. Masks that are combined with each
// other must share this length.
unsigned DtSmartForwardingProcessor::maskLength() {
  unsigned n = DtRtiMtdDestinationList::getMaxDestinations();
  return n == 0 ? 1 : n;
}

// Returns true when the message ends here, either because it is too short or because a stamped
// copy took its place, and false when it travels on unchanged. A foreign confirmation that cannot
// be mapped still travels on.
bool DtSmartForwardingProcessor::federateJoined(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const& msg) {
  // A confirmation too short for its source id and error code would be read past its end: it goes no further.
  if (msg.mySize < 32) return true;
  unsigned long federate = DtRtiMsg::federateHandle(msg.myMessage);
  // The source id fills bytes 24 to 27 and the error code bytes 28 to 31, hence the minimum of 32
  // above.
  unsigned long errorCode = DtFwdU32(msg.myMessage, 28);
  auto map = myNode->routeMap();
  DtHubrelayGroup* local = map->localGroup();
  std::string localName = local != nullptr ? local->groupName().stdString() : std::string();
  if (source == myNode->localNodeAddress()) {
    // The dorazad of this LAN confirmed: the confirmation travels stamped with this forwarder's group.
    DtJoinConfirmMsg stamped;
    stamped.set(DtFwdU32(msg.myMessage, 24), errorCode);
    stamped.setFederateHandle(federate);
    stamped.setFedEx(static_cast<int>(DtRtiMsg::fedExHandle(msg.myMessage)));
    DtRtiMtdForwarderGroupId group(&stamped);
    // The length counts the terminating zero, because the receiving side reads the name back as a
    // C string.
    group.set(localName.c_str(), static_cast<unsigned>(localName.size() + 1));
    myNode->packageAndSendReliable(stamped, DtForwarderNode::ToOutPort | DtForwarderNode::ToLanPort);
    DtAddrPort root = myNode->rootForwarder();
    // A root forwarder that belongs to this group, but is not this node, is named as the
    // destination of a further send.
    if (map->isLocalGroupMember(root) && root != myNode->localNodeAddress())
      myNode->packageAndSendReliable(stamped, DtForwarderNode::ToOutPort | DtForwarderNode::ToLanPort, {root});
    return true;
  }
  DtRtiMtdForwarderGroupId item(msg.myMessage, static_cast<unsigned long>(msg.mySize));
  char* text = nullptr;
  // Without a group name there is no route to look up, so the tables stay as they were and just
  // the mapping is skipped.
  if (item.get(&text) == 0 || text == nullptr) {
    QORRti::DtWarn << "DtSmartForwardingProcessor::federateJoined:: Forwarder Group Id metadata not found in "
                      "JoinConfirm"
                   << '\n'
                   << " Federate " << federate << " will not be mapped for Smart Forwarding." << '\n';
    return false;
  }
  std::string group(text);
  // Federates of the local group are not reached through a portal, so they get neither a map entry
  // nor a bit.
  if (group == localName) {
    QORRti::DtVerbose << "DtSmartForwardingProcessor::federateJoined - No mapping necessary. Federate " << federate
                      << " in local group " << group.c_str() << '\n';
    return false;
  }
  // The portal is the next hop toward the group, so federates of several distant groups can share
  // one portal and one mask.
  DtAddrPort portal = myNode->nextForwarderOnRoute(group);
  if (portal.first.isAnyAddr()) {
    QORRti::DtWarn << "DtSmartForwardingProcessor::federateJoined:: Failed to locate portal in Group " << group.c_str()
                   << '\n'
                   << " Federate " << federate << " will not be mapped for Smart Forwarding." << '\n';
    return false;
  }
  QORRti::DtVerbose << "DtSmartForwardingProcessor::federateJoined - Mapping federate " << federate
                    << " in foreign group " << group.c_str() << " to portal " << addrAndPortToString(portal) << '\n';
  if (myFederates.emplace(federate, portal).second)
    QORRti::DtVerbose << "Federate ID: " << federate << " Joined. Mapped to " << addrAndPortToString(portal) << "\n";
  auto it = myMasks.find(portal);
  // The first federate behind a portal creates its mask, cleared explicitly before the bit is set.
  // If federates 3 and 7 are confirmed through portal A, A's mask holds both; when 3 resigns, 7
  // still keeps A in use.
  if (it == myMasks.end()) {
    it = myMasks.emplace(portal, DtBitMask(maskLength())).first;
    it->second.reset(false);
  }
  DtRtiMtdDestinationList::setBit(it->second, federate, true);
  return false;
}

bool DtSmartForwardingProcessor::federateResigned(DtAddrPort const&, DtForwarderPort::DtForwarderMsg const& msg) {
  unsigned long federate = DtRtiMsg::federateHandle(msg.myMessage);
  DtAddrPort portal{QORRti::DtInetAddr(), 0};
  auto f = myFederates.find(federate);
  if (f != myFederates.end()) {
    // The portal is copied out before the erase, which invalidates the iterator.
    portal = f->second;
    myFederates.erase(f);
  }
  // The mask stays in the table even when its last bit goes. An empty mask makes the update filter
  // drop the portal, just as a missing one does.
  auto m = myMasks.find(portal);
  if (m != myMasks.end()) {
    DtRtiMtdDestinationList::setBit(m->second, federate, false);
    QORRti::DtVerbose << "Federate ID: " << federate << " Resigned. Dissociating from address "
                      << addrAndPortToString(portal) << '\n';
  }
  return false;
}

bool DtSmartForwardingProcessor::processJoinResignDestinations(DtAddrPort const& source,
                                                               std::vector<DtAddrPort>& destinations) {
  auto map = myNode->routeMap();
  // The route map works on the list when the message starts at this node or comes from outside the
  // local group. From another member of the group the list is left alone.
  if (source == myNode->localNodeAddress() || !map->isLocalGroupMember(source))
    map->localGroupDestinations(destinations, myNode->localNodeAddress());
  return false;
}

bool DtSmartForwardingProcessor::filterUpdateInterDestinations(DtAddrPort const&,
                                                               DtForwarderPort::DtForwarderMsg const& msg,
                                                               std::vector<DtAddrPort>& destinations) {
  // Cleared first, so that after the read only the federates named in the message's list can be
  // set.
  DtBitMask wanted(maskLength());
  wanted.reset(false);
  DtRtiMtdDestinationList list(msg.myMessage, static_cast<unsigned long>(msg.mySize));
  // Best-effort updates travel without a list: their receivers are unknown here, so each goes on toward every
  // portal behind which a federate sits, as it would without smart forwarding, rather than to none. Mends lost
  // data: with an all-clear mask every best-effort update stopped at the first forwarder.
  bool const listed = list.get(wanted) != 0;
  // Say the list names federates 3 and 7, portal A's mask holds 3 and portal B's holds 5. A shares
  // bit 3 and stays, while B shares nothing and is removed.
  destinations.erase(std::remove_if(destinations.begin(), destinations.end(),
                                    [&](DtAddrPort const& d) {
                                      auto m = myMasks.find(d);
                                      // No mask means that no federate has been mapped to this
                                      // destination, so it is dropped whether or not the message
                                      // has a list.
                                      if (m == myMasks.end()) return true;
                                      if (!listed) return m->second.isEmpty();
                                      // The intersection is made in a copy, since wanted must stay
                                      // whole for the next destination.
                                      DtBitMask both(wanted);
                                      both &= m->second;
                                      return both.isEmpty();
                                    }),
                     destinations.end());
  return false;
}

int DtSmartForwardingProcessor::lostConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                               DtForwarderPort::AddressPair const& addresses) {
  // Mapping a federate also ensures a mask for its portal, and resigning keeps that mask. An
  // address without a mask therefore has no federates to forget.
  auto m = myMasks.find(addresses.first);
  if (m == myMasks.end()) return 0;
  // erase returns the following iterator, so the walk goes on past removed entries. Both tables
  // must be cleaned together, or federates would point at a portal without a mask.
  for (auto it = myFederates.begin(); it != myFederates.end();)
    it = it->second == addresses.first ? myFederates.erase(it) : std::next(it);
  myMasks.erase(m);
  return 0;
}
