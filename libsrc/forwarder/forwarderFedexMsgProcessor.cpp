/*
 * Steers federation traffic between forwarders toward the dorazad. The filter picks messages by
 * their kind byte and hands their source and destination list to the processor, which either adds
 * the next hop or stops the message. The processor registers the filter with the node for its own
 * lifetime.
 */
#include "forwarderFedexMsgProcessor.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include "rtiMsgs.h"

namespace {
// Order is free except for 255, which ends the list and must stay last.
unsigned const DtFedexExcludedMsgs[] = {0,  1,  2,  10, 11, 12, 13, 14, 15, 16, 17, 18,  21,  22, 23,  24, 25, 26,
                                         27, 28, 29, 30, 34, 36, 38, 41, 44, 45, 46, 47,  48,  49, 51,  53, 56, 57,
                                         59, 61, 66, 68, 69, 71, 78, 80, 82, 84, 96, 102, 100, 98, 136, 255};
}  // namespace

DtForwarderFedexMsgFilter::DtForwarderFedexMsgFilter(DtForwarderFedexMsgProcessor* processor, DestinationCb callback)
    : myProcessor(processor), myCallback(callback), myExcluded(255, false) {}

void DtForwarderFedexMsgFilter::initFilterList() {
  for (unsigned k : DtFedexExcludedMsgs) {
    // Must come before the write: the table has entries 0 to 254 only.
    if (k == 255) break;
    myExcluded[k] = true;
  }
}

bool DtForwarderFedexMsgFilter::applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const {
  if (msg.myMessage == nullptr || msg.mySize < 24) return false;
  // The cast keeps kinds above 127 positive: 136 would otherwise turn negative where char is
  // signed.
  unsigned kind = static_cast<unsigned char>(msg.myMessage[5]);
  bool excluded = kind >= 255 || myExcluded[kind];
  // Asked per message rather than stored in the table, which holds only the fixed kinds.
  if (myProcessor->isSmartForwardingEnabled() && (kind == DtJoinConfirmMsgKind || kind == DtResignMsgKind))
    excluded = true;
  if (!excluded && QORRti::DtNotifyLevel >= 4)
    QORRti::DtDebug << "DtForwarderFedexMsgFilter:: Got msgKind: " << DtRtiMsg::kindString(msg.myMessage) << "\n";
  return !excluded;
}

bool DtForwarderFedexMsgFilter::doDestinationProcessing(DtAddrPort const& source,
                                                        DtForwarderPort::DtForwarderMsg const&,
                                                        std::vector<DtAddrPort>& destinations) const {
  return (myProcessor->*myCallback)(source, destinations);
}

DtForwarderFedexMsgProcessor::DtForwarderFedexMsgProcessor(std::shared_ptr<DtForwarderNode> const& node)
    : myNode(node) {
  myFilter =
      std::make_unique<DtForwarderFedexMsgFilter>(this, &DtForwarderFedexMsgProcessor::processFedexMsgDestinations);
  // Filled before registration, so the chain never sees an empty table.
  myFilter->initFilterList();
  myNode->registerOutPortProcessor(myFilter.get());
}

DtForwarderFedexMsgProcessor::~DtForwarderFedexMsgProcessor() { myNode->unregisterOutPortProcessor(myFilter.get()); }

bool DtForwarderFedexMsgProcessor::isSmartForwardingEnabled() const {
  return myNode->params()->smartForwardingLevel() != 0;
}

bool DtForwarderFedexMsgProcessor::processFedexMsgDestinations(DtAddrPort const& source,
                                                               std::vector<DtAddrPort>& destinations) {
  bool fromLan = source == localNodeAddress();
  DtAddrPort next = myNode->nextHopToExec();
  auto map = myNode->routeMap();
  if (!fromLan) {
    // The dorazad is on this node's side, so the message goes to no further forwarder; the node
    // handles the LAN copy separately.
    if (next == localNodeAddress()) return true;
    if (map->isLocalGroupMember(source) && destinations.empty()) return true;
  }
  // Never sends a message back where it came from. Example: a LAN message at B with the dorazad at
  // A has source B and next A, so A is added; at A itself source and next are equal and nothing
  // is.
  if ((fromLan || map->forwardDorazadMsgs()) && !next.first.isAnyAddr() && source != rootForwarder() && source != next)
    DtRouteMap::concatAddressList(destinations, {next});
  return false;
}
