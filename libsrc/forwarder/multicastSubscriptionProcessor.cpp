/*
 * Tracks which federates listen to each multicast group and joins or leaves the group on the LAN
 * port to match. One filter, registered on both the LAN and the out port chains, hands each listen
 * or drop request to its handler here and lets the destination step choose the forwarders it
 * travels on to. The handlers answer false to let a request go further and true to consume it. A
 * group's entry exists only while its mask has a listener, so the first listen joins the port and
 * the last drop leaves it.
 */
#include "multicastSubscriptionProcessor.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include "messageFilter.h"
#include "rtiMsgs.h"

// Sizes each new group's mask and is the modulus for a federate's bit: at 100, federate 205 uses
// bit 5.
unsigned DtMulticastSubscriptionProcessor::theMaxFederates = 100;

namespace {
// The fields read here: the 16 address bytes at 24 with their family at 56, and the flag at 64.
QORRti::DtInetAddr groupOf(char const* msg) {
  // Reads fixed offsets without a length check; the filter has already turned away requests under
  // 68 bytes.
  DtMcastConfigureMsg view(reinterpret_cast<DtNetMulticastConfigureMsg const*>(msg), nullptr);
  return view.mcastAddr();
}
}  // namespace

DtMulticastSubscriptionProcessor::DtMulticastSubscriptionProcessor(std::shared_ptr<DtForwarderNode> const& node)
    : myNode(node) {
  myFilter = std::make_unique<DtMulticastListenDropFilter<DtMulticastSubscriptionProcessor>>(
      this, &DtMulticastSubscriptionProcessor::listenToMulticastGroup,
      &DtMulticastSubscriptionProcessor::dropMulticastGroup, &DtMulticastSubscriptionProcessor::processDestinationList);
  myNode->registerLanPortProcessor(myFilter.get());
  myNode->registerOutPortProcessor(myFilter.get());
}

// The chains hold a plain pointer to the filter, so it is unregistered here, before the member
// that owns it is destroyed.
DtMulticastSubscriptionProcessor::~DtMulticastSubscriptionProcessor() {
  myNode->unregisterLanPortProcessor(myFilter.get());
  myNode->unregisterOutPortProcessor(myFilter.get());
}

bool DtMulticastSubscriptionProcessor::listenToMulticastGroup(DtAddrPort const&, char const* msg) {
  if (myNode->routeMap()->isMulticastMonitoringAllowed()) {
    unsigned long federate = DtRtiMsg::federateHandle(msg);
    QORRti::DtInetAddr group = groupOf(msg);
    if (myFederates.emplace(federate, group).second)
      QORRti::DtVerbose << "Federate ID: " << federate << " Requested Multicast Listen on Address "
                        << group.toDtString() << '\n';
    auto it = myGroups.find(group);
    if (it == myGroups.end()) {
      it = myGroups.emplace(group, DtBitMask(theMaxFederates)).first;
      it->second.reset(false);
      myNode->lanPortListenToMulticastGroup(group);
    }
    it->second.setBit(static_cast<unsigned>(federateIndex(federate)), true);
  }
  // A new listen ends the memory of the last drop, so a later stray drop is warned about again.
  myLastDropFederate = 0;
  myLastDropAddress = QORRti::DtInetAddr();
  return false;
}

bool DtMulticastSubscriptionProcessor::dropMulticastGroup(DtAddrPort const&, char const* msg) {
  if (!myNode->routeMap()->isMulticastMonitoringAllowed()) return false;
  unsigned long federate = DtRtiMsg::federateHandle(msg);
  QORRti::DtInetAddr group = groupOf(msg);
  myFederates.erase(federate);
  auto it = myGroups.find(group);
  if (it == myGroups.end()) {
    bool isDefault = group == myNode->params()->destAddr();
    // A repeat of the last successful drop finds its group already gone when that federate was the
    // last listener; it is consumed without a warning.
    bool repeat = federate == myLastDropFederate && group == myLastDropAddress;
    if (!isDefault && !repeat) {
      myLastDropFederate = 0;
      myLastDropAddress = QORRti::DtInetAddr();
      QORRti::DtWarn << "Got drop multicast message for unknown multicast address " << group.toDtString() << '\n';
    }
    return true;
  }
  it->second.setBit(static_cast<unsigned>(federateIndex(federate)), false);
  QORRti::DtVerbose << "Federate ID: " << federate << " Dropped Multicast Address " << group.toDtString() << '\n';
  // Other federates may still listen, so the port leaves the group only once no bit is set.
  if (it->second.isEmpty()) {
    myGroups.erase(it);
    myNode->lanPortDropMulticastGroup(group);
    QORRti::DtVerbose << "Forwarder no longer listening to Multicast Address" << group.toDtString() << " on LAN port"
                      << '\n';
  }
  myLastDropFederate = federate;
  myLastDropAddress = group;
  return false;
}

bool DtMulticastSubscriptionProcessor::processDestinationList(DtAddrPort const&,
                                                              std::vector<DtAddrPort>& destinations) {
  // Replaces or extends nothing itself: the route map edits the list, given this node's own
  // address, and false lets the sending proceed.
  myNode->routeMap()->localGroupDestinations(destinations, myNode->localNodeAddress());
  return false;
}

void DtMulticastSubscriptionProcessor::forceDropMulticastGroup(QORRti::DtInetAddr const& group) {
  auto it = myGroups.find(group);
  if (it == myGroups.end()) {
    QORRti::DtWarn << "Ignoring forced multicast drop for multicast address " << group.toDtString() << '\n';
    return;
  }
  // Discards the whole mask, whatever listeners it still has; a later listen starts a new one and
  // joins again.
  myGroups.erase(it);
  myNode->lanPortDropMulticastGroup(group);
  QORRti::DtVerbose << "Forwarder forced to stop listening to Multicast Address " << group.toDtString()
                    << " on LAN port" << '\n';
}
