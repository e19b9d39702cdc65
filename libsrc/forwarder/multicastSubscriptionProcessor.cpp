#include "multicastSubscriptionProcessor.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include "messageFilter.h"
#include "rtiMsgs.h"

unsigned DtMulticastSubscriptionProcessor::theMaxFederates = 100;

namespace {
// The fields read here: the 16 address bytes at 24 with their family at 56, and the flag at 64.
QORRti::DtInetAddr groupOf(char const* msg) {
  DtMcastConfigureMsg view(reinterpret_cast<DtNetMulticastConfigureMsg const*>(msg), nullptr);
  return view.mcastAddr();
}
unsigned long flagOf(char const* msg) { return DtFwdU32(msg, 64); }
}  // namespace

bool DtMulticastListenDropFilter::applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const {
  if (msg.myMessage == nullptr || msg.mySize < 24 || DtRtiMsg::msgKind(msg.myMessage) != DtMcastConfigureMsgKind)
    return false;
  QORRti::DtVerbose << "DtMulticastListenDropFilter:: Got msgKind: " << DtRtiMsg::kindString(msg.myMessage) << "\n";
  return true;
}

bool DtMulticastListenDropFilter::doMessageProcessing(DtAddrPort const& source,
                                                      DtForwarderPort::DtForwarderMsg& msg) const {
  if (msg.mySize < 68 || static_cast<unsigned long>(msg.mySize) != DtRtiMsg::totalSize(msg.myMessage)) {
    QORRti::DtWarn << "DtMulticastListenDropFilter:: dropped a truncated multicast configure message\n";
    return true;
  }
  return flagOf(msg.myMessage) != 0 ? myProcessor->dropMulticastGroup(source, msg.myMessage)
                                    : myProcessor->listenToMulticastGroup(source, msg.myMessage);
}

bool DtMulticastListenDropFilter::doDestinationProcessing(DtAddrPort const& source,
                                                          DtForwarderPort::DtForwarderMsg const&,
                                                          std::vector<DtAddrPort>& destinations) const {
  return myProcessor->processDestinationList(source, destinations);
}

DtMulticastSubscriptionProcessor::DtMulticastSubscriptionProcessor(std::shared_ptr<DtForwarderNode> const& node)
    : myNode(node) {
  myFilter = std::make_unique<DtMulticastListenDropFilter>(this);
  myNode->registerLanPortProcessor(myFilter.get());
  myNode->registerOutPortProcessor(myFilter.get());
}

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
    bool isDefault = group == QORRti::DtInetAddr(myNode->params()->destAddrString().c_str());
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
  myNode->routeMap()->localGroupDestinations(destinations, myNode->localNodeAddress());
  return false;
}

void DtMulticastSubscriptionProcessor::forceDropMulticastGroup(QORRti::DtInetAddr const& group) {
  auto it = myGroups.find(group);
  if (it == myGroups.end()) {
    QORRti::DtWarn << "Ignoring forced multicast drop for multicast address " << group.toDtString() << '\n';
    return;
  }
  myGroups.erase(it);
  myNode->lanPortDropMulticastGroup(group);
  QORRti::DtVerbose << "Forwarder forced to stop listening to Multicast Address " << group.toDtString()
                    << " on LAN port" << '\n';
}
