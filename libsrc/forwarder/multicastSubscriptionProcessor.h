#pragma once

#include <QOR/rtisupport/bitMask.h>

#include <map>
#include <memory>
#include <vector>

#include "forwarderNode.h"

class DtMulticastSubscriptionProcessor;

// McastConfigure (kind 96) on both chains: a listen or a drop, chosen by the message's flag.
class DtMulticastListenDropFilter : public DtForwarderNode::Filter {
 public:
  explicit DtMulticastListenDropFilter(DtMulticastSubscriptionProcessor* processor) : myProcessor(processor) {}
  bool applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const override;
  bool doMessageProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg& msg) const override;
  bool doDestinationProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const& msg,
                               std::vector<DtAddrPort>& destinations) const override;

 private:
  DtMulticastSubscriptionProcessor* myProcessor;
};

// Keeps, per multicast group, which federates listen to it; the LAN port is joined to a group while it has
// listeners. Requests travel on to the local group's forwarders, which do the same.
class DtMulticastSubscriptionProcessor {
 public:
  explicit DtMulticastSubscriptionProcessor(std::shared_ptr<DtForwarderNode> const& node);
  virtual ~DtMulticastSubscriptionProcessor();
  DtMulticastSubscriptionProcessor(DtMulticastSubscriptionProcessor const&) = delete;
  DtMulticastSubscriptionProcessor& operator=(DtMulticastSubscriptionProcessor const&) = delete;

  virtual void forceDropMulticastGroup(QORRti::DtInetAddr const& group);
  bool listenToMulticastGroup(DtAddrPort const& source, char const* msg);
  bool dropMulticastGroup(DtAddrPort const& source, char const* msg);
  bool processDestinationList(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);

  // A maximum of 0 is taken as 1, so that the federate index is always defined.
  static void setMaxFederates(unsigned count) { theMaxFederates = count == 0 ? 1 : count; }
  static unsigned maxFederates() { return theMaxFederates; }
  static unsigned long federateIndex(unsigned long federate) { return federate % theMaxFederates; }

  std::map<QORRti::DtInetAddr, DtBitMask> const& groupMasks() const { return myGroups; }

 private:
  static unsigned theMaxFederates;

  std::shared_ptr<DtForwarderNode> myNode;
  std::map<unsigned long, QORRti::DtInetAddr> myFederates;
  std::map<QORRti::DtInetAddr, DtBitMask> myGroups;
  std::unique_ptr<DtMulticastListenDropFilter> myFilter;
  unsigned long myLastDropFederate = 0;
  QORRti::DtInetAddr myLastDropAddress;
};
