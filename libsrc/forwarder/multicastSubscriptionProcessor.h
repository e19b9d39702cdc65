#pragma once

#include <QOR/rtisupport/bitMask.h>

#include <map>
#include <memory>
#include <vector>

#include <QOR/qzutil/qzPrint.h>

#include "forwarderNode.h"
#include "messageFilter.h"
#include "rtiMsgs.h"

// McastConfigure (kind 96) on both chains: a listen or a drop, chosen by the message's flag, each handed to its
// handler of T.
template <class T>
class DtMulticastListenDropFilter : public DtForwarderNode::Filter {
 public:
  using MessageCb = bool (T::*)(DtAddrPort const&, char const*);
  using DestinationCb = bool (T::*)(DtAddrPort const&, std::vector<DtAddrPort>&);
  DtMulticastListenDropFilter(T* parent, MessageCb listen, MessageCb drop, DestinationCb destinations)
      : myParent(parent), myListenCb(listen), myDropCb(drop), myDestinationCb(destinations) {}

  bool applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const override {
    if (msg.myMessage == nullptr || msg.mySize < 24 || DtRtiMsg::msgKind(msg.myMessage) != DtMcastConfigureMsgKind)
      return false;
    QORRti::DtVerbose << "DtMulticastListenDropFilter:: Got msgKind: " << DtRtiMsg::kindString(msg.myMessage)
                      << "\n";
    return true;
  }
  bool doMessageProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg& msg) const override {
    if (DtRtiMsg::msgKind(msg.myMessage) != DtMcastConfigureMsgKind) return false;
    // A message shorter than its fields would be read past its end: it goes no further.
    if (msg.mySize < 68 || static_cast<unsigned long>(msg.mySize) != DtRtiMsg::totalSize(msg.myMessage)) {
      QORRti::DtWarn << "DtMulticastListenDropFilter:: dropped a truncated multicast configure message\n";
      return true;
    }
    return DtFwdU32(msg.myMessage, 64) != 0 ? (myParent->*myDropCb)(source, msg.myMessage)
                                            : (myParent->*myListenCb)(source, msg.myMessage);
  }
  bool doDestinationProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const&,
                               std::vector<DtAddrPort>& destinations) const override {
    return (myParent->*myDestinationCb)(source, destinations);
  }

 private:
  T* myParent;
  MessageCb myListenCb;
  MessageCb myDropCb;
  DestinationCb myDestinationCb;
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
  std::unique_ptr<DtMulticastListenDropFilter<DtMulticastSubscriptionProcessor>> myFilter;
  unsigned long myLastDropFederate = 0;
  QORRti::DtInetAddr myLastDropAddress;
};
