#include "messageFilter.h"

#include "metadataDestList.h"
#include "rtiMessageForwarder.h"
#include "rtiMsg.h"

void DtMessageFilter::filter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                             unsigned long length) {
  if (msg == nullptr || length < static_cast<unsigned long>(DtRtiMsgHeaderSize)) return;
  if (isFilteredMsgKind(DtRtiMsg::msgKind(msg))) doFilter(source, all, destinations, msg, length);
}

DtDeleteSocketFilter::DtDeleteSocketFilter(DtRtiMsgForwarder* forwarder)
    : DtMessageFilter("DtDeleteSocketFilter", {DtDeleteSocketMsgKind}), myForwarder(forwarder) {}

void DtDeleteSocketFilter::doFilter(DtTcpMsgSocket* source, DtSocketMap const&, DtSocketMap& destinations, char* msg,
                                    unsigned long length) {
  destinations.clear();
  if (source == nullptr || length < 28) return;
  myForwarder->markConnectionAsAboutToBeDeleted(source, DtFwdU32(msg, 24));
}

namespace {
std::set<DtRtiMsgKind> updateInterKinds() {
  return {static_cast<DtRtiMsgKind>(24), static_cast<DtRtiMsgKind>(1), static_cast<DtRtiMsgKind>(49),
          static_cast<DtRtiMsgKind>(46), static_cast<DtRtiMsgKind>(0), static_cast<DtRtiMsgKind>(23),
          static_cast<DtRtiMsgKind>(45), static_cast<DtRtiMsgKind>(48)};
}
}  // namespace

DtUpdateInterRoutingFilter::DtUpdateInterRoutingFilter(DtConnectionMap const* connections)
    : DtMessageFilter("DtUpdateInterRoutingFilter", updateInterKinds()),
      myConnections(connections),
      myMask(DtRtiMtdDestinationList::getMaxDestinations()) {}

void DtUpdateInterRoutingFilter::doFilter(DtTcpMsgSocket*, DtSocketMap const&, DtSocketMap& destinations, char* msg,
                                          unsigned long length) {
  destinations.clear();
  // A message without a destination list goes to nobody: a stale mask of an earlier message would misroute it.
  myMask.reset(false);
  DtRtiMtdDestinationList list(msg, length);
  list.get(myMask);
  if (myMask.isEmpty()) return;
  unsigned long fedex = DtRtiMsg::fedExHandle(msg);
  for (auto const& [socket, info] : *myConnections) {
    if (!info || info->myFedExHandle != fedex) continue;
    DtBitMask both(myMask);
    both &= info->myFedIdMask;
    if (!both.isEmpty()) addToSocketMap(destinations, socket);
  }
}
