/*
 * Filters that look at a message by its kind and then change its set of destination sockets, store
 * it, act on it or print it. The common entry point checks the length and kind and passes only
 * matching messages to the virtual doFilter. The routing filters rebuild the destinations from the
 * message's destination list and the federates known on each connection; the internal variant
 * differs only in its kinds and two flags. The buffering and printing filters leave the
 * destinations as they found them.
 */
#include "messageFilter.h"

#include <QOR/qzutil/qzPrint.h>

#include "metadataDestList.h"
#include "rtiMessageForwarder.h"
#include "rtiMsg.h"

// A message that is null, shorter than a header or of another kind leaves the destinations
// untouched. Each doFilter reached from here may therefore read the header fields without checking
// again.
void DtMessageFilter::filter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                             unsigned long length) {
  if (msg == nullptr || length < static_cast<unsigned long>(DtRtiMsgHeaderSize)) return;
  if (isFilteredMsgKind(DtRtiMsg::msgKind(msg))) doFilter(source, all, destinations, msg, length);
}

namespace {
// Every kind but 255.
std::set<DtRtiMsgKind> bufferedKinds() {
  std::set<DtRtiMsgKind> kinds;
  for (unsigned k = 0; k < 255; ++k) kinds.insert(static_cast<DtRtiMsgKind>(k));
  return kinds;
}
}  // namespace

DtMessageBufferFilter::DtMessageBufferFilter(DtThreadSafeBufferQueue<char>* queue)
    : DtMessageFilter("DtMessageBufferFilter", bufferedKinds()), myQueue(queue) {}

void DtMessageBufferFilter::doFilter(DtTcpMsgSocket* source, DtSocketMap const&, DtSocketMap&, char* msg,
                                     unsigned long length) {
  // The destinations are not changed, so buffering a message does not stop its delivery. One
  // without a source socket is not buffered.
  if (source != nullptr && myQueue != nullptr) myQueue->push(msg, static_cast<unsigned>(length));
}

DtDeleteSocketFilter::DtDeleteSocketFilter(DtRtiMsgForwarder* forwarder)
    : DtMessageFilter("DtDeleteSocketFilter", {DtDeleteSocketMsgKind}), myForwarder(forwarder) {}

void DtDeleteSocketFilter::doFilter(DtTcpMsgSocket* source, DtSocketMap const&, DtSocketMap& destinations, char* msg,
                                    unsigned long length) {
  // Cleared before the message is checked, so even a malformed delete request is never relayed to
  // the clients.
  destinations.clear();
  handleDeleteSocketMsg(source, msg, length);
}

void DtDeleteSocketFilter::handleDeleteSocketMsg(DtTcpMsgSocket* source, char* msg, unsigned long length) {
  // The body is one 32-bit value at offset 24, so 24 + 4 = 28 bytes are the least that can be
  // read.
  if (source == nullptr || length < 28) return;
  myForwarder->markConnectionAsAboutToBeDeleted(source, DtFwdU32(msg, 24));
}

namespace {
// Shared by the update routing filter and the default route printer, so that the printer shows the
// same kinds the router handles.
std::set<DtRtiMsgKind> updateInterKinds() {
  return {static_cast<DtRtiMsgKind>(24), static_cast<DtRtiMsgKind>(1), static_cast<DtRtiMsgKind>(49),
          static_cast<DtRtiMsgKind>(46), static_cast<DtRtiMsgKind>(0), static_cast<DtRtiMsgKind>(23),
          static_cast<DtRtiMsgKind>(45), static_cast<DtRtiMsgKind>(48)};
}
}  // namespace

DtUpdateInterRoutingFilter::DtUpdateInterRoutingFilter(DtConnectionMap const* connections)
    : DtUpdateInterRoutingFilter("DtUpdateInterRoutingFilter", updateInterKinds(), connections, false, false) {}

DtUpdateInterRoutingFilter::DtUpdateInterRoutingFilter(std::string const& name, std::set<DtRtiMsgKind> const& kinds,
                                                       DtConnectionMap const* connections, bool unlistedToFederation,
                                                       bool backToSender)
    : DtMessageFilter(name, kinds),
      myConnections(connections),
      myMask(DtRtiMtdDestinationList::getMaxDestinations()),
      myUnlistedToFederation(unlistedToFederation),
      myBackToSender(backToSender) {}

// Finds the federation and federate a connection stands for: its own handles once it has joined,
// otherwise what the myOffers callback supplies. The two outputs are meaningful only when the
// result is true, as the callback may have written them before a zero federate handle turns the
// result to false.
bool DtUpdateInterRoutingFilter::handlesOf(DtRtiMsgForwarder::ConnectionInfo const& info, unsigned long& fedex,
                                           unsigned long& federate) const {
  if (info.myFederateHandle != 0) {
    fedex = info.myFedexHandle;
    federate = info.myFederateHandle;
    return true;
  }
  return myOffers && myOffers(info.myConnectionId, fedex, federate) && federate != 0;
}

void DtUpdateInterRoutingFilter::doFilter(DtTcpMsgSocket* source, DtSocketMap const&, DtSocketMap& destinations,
                                          char* msg, unsigned long length) {
  destinations.clear();
  // A stale mask of an earlier message would misroute a message that carries no list.
  myMask.reset(false);
  DtRtiMtdDestinationList list(msg, length);
  bool listed = list.get(myMask) != 0;
  unsigned long const fedex = DtRtiMsg::fedExHandle(msg);
  // A message without a list reaches nobody, unless the filter was built to send such messages to
  // the whole federation.
  if (!listed && !myUnlistedToFederation) return;
  // A list that is present but names nobody is not the same as no list: it goes to no one, even
  // when unlisted messages go to the whole federation.
  if (listed && myMask.isEmpty()) return;
  for (auto const& [socket, info] : *myConnections) {
    // Not echoed, as in the relay without filters: a client that updates without reading would fill its own send
    // queue with copies of its traffic, and the queues' bounds would then hold back or close the honest
    // connections beside it (lost data). The sender drops its own update, so nothing is lost by leaving it out.
    if (socket == source && !myBackToSender) continue;
    unsigned long joinedFedex = 0, federate = 0;
    if (info && !info->myCarried.empty()) {
      // A bridge is reached when one of the federates it carries is.
      for (auto const& [id, carried] : info->myCarried) {
        // Carried federates that have not joined, or that belong to another federation, cannot
        // make the bridge a destination.
        if (carried->myFederateHandle == 0 || carried->myFedexHandle != fedex) continue;
        // The intersection is made in a copy because myMask is needed whole for the next federate.
        // With bits 3 and 5 set in the message and only 5 in the federate's mask, bit 5 remains
        // and the bridge is reached.
        DtBitMask both(myMask);
        both &= carried->myFedIdMask;
        if (!listed || !both.isEmpty()) {
          addToSocketMap(destinations, socket);
          break;
        }
      }
      // A bridge is judged by its carried federates alone; its own handles are not looked at.
      continue;
    }
    if (!info || !handlesOf(*info, joinedFedex, federate) || joinedFedex != fedex) continue;
    if (!listed) {
      addToSocketMap(destinations, socket);
      continue;
    }
    if (info->myFederateHandle != 0) {
      DtBitMask both(myMask);
      both &= info->myFedIdMask;
      if (!both.isEmpty()) addToSocketMap(destinations, socket);
    } else {
      // A connection known only through myOffers is tested by the single bit of its handle instead
      // of by myFedIdMask. The index is compared with the mask's length while still an unsigned
      // long, so a large one is rejected before the cast could shorten it to a valid bit.
      unsigned long const index = DtRtiMtdDestinationList::destinationIndex(federate);
      if (index < myMask.length() && myMask.getBit(static_cast<unsigned int>(index)))
        addToSocketMap(destinations, socket);
    }
  }
}

std::set<DtRtiMsgKind> DtInternalRoutingFilter::internalKinds() {
  return {DtSubInterMsgKind,    DtSubObjMsgKind,      DtRegObjMsgKind,  DtMultiRegObjMsgKind, DtObjRegSetMsgKind,
          DtAssocSubRegMsgKind, DtAssocPubRegMsgKind, DtDiscObjMsgKind, DtRequestMsgKind};
}

// The two true flags send a message without a list to every connection of its federation and let
// the sender receive its own message when it is among the destinations.
DtInternalRoutingFilter::DtInternalRoutingFilter(DtConnectionMap const* connections)
    : DtUpdateInterRoutingFilter("DtInternalRoutingFilter", internalKinds(), connections, true, true) {}

DtRoutePrinterFilter::DtRoutePrinterFilter() : DtRoutePrinterFilter("DtRoutePrinterFilter", updateInterKinds()) {}

DtRoutePrinterFilter::DtRoutePrinterFilter(std::string const& name, std::set<DtRtiMsgKind> const& kinds)
    : DtMessageFilter(name, kinds), myMask(DtRtiMtdDestinationList::getMaxDestinations()) {}

void DtRoutePrinterFilter::doFilter(DtTcpMsgSocket*, DtSocketMap const&, DtSocketMap&, char* msg,
                                    unsigned long length) {
  // The mask is kept between messages, so it is emptied first; a message without a list would
  // otherwise be printed with the destinations of the one before.
  myMask.reset(false);
  DtRtiMtdDestinationList(msg, length).get(myMask);
  QORRti::DtVerbose << "Got message of kind: " << DtRtiMsg::kindString(msg) << " with Destination List:\n";
  myMask.print(false);
}

DtInternalRoutePrinterFilter::DtInternalRoutePrinterFilter()
    : DtRoutePrinterFilter("DtInternalRoutePrinterFilter", DtInternalRoutingFilter::internalKinds()) {}
