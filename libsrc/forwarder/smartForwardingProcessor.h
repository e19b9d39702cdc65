/*
 * Declares the processor that steers updates by federate location and the two filters through
 * which a forwarder node drives it. The filters hold no state beyond a pointer to the processor:
 * they choose messages by kind and hand them over. The processor in turn owns the filters and the
 * tables they work on, and stays registered with the node for its whole life.
 */
#pragma once

#include <QOR/rtisupport/bitMask.h>

#include <map>
#include <memory>
#include <vector>

#include "forwarderNode.h"

// Declared ahead because the filters point to the processor, while its own definition below needs
// the filters.
class DtSmartForwardingProcessor;

// Join confirmations (31) and resignations (7), on both chains.
class DtFederateJoinResignFilter : public DtForwarderNode::Filter {
 public:
  explicit DtFederateJoinResignFilter(DtSmartForwardingProcessor* processor) : myProcessor(processor) {}
  bool applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const override;
  bool doMessageProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg& msg) const override;
  bool doDestinationProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const& msg,
                               std::vector<DtAddrPort>& destinations) const override;

 private:
  // Not owned: the processor owns this filter, and so outlives it.
  DtSmartForwardingProcessor* myProcessor;
};

// Updates and interactions on the out chain: their destination lists lose the forwarders behind which no
// addressed federate sits.
class DtUpdateInterDestinationFilter : public DtForwarderNode::Filter {
 public:
  explicit DtUpdateInterDestinationFilter(DtSmartForwardingProcessor* processor) : myProcessor(processor) {}
  bool applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const override;
  bool doDestinationProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const& msg,
                               std::vector<DtAddrPort>& destinations) const override;

 private:
  DtSmartForwardingProcessor* myProcessor;
};

// Learns from join confirmations behind which neighbouring forwarder each remote federate sits, and sends
// updates and interactions only toward the forwarders behind which one of their destination federates sits.
class DtSmartForwardingProcessor {
 public:
  explicit DtSmartForwardingProcessor(std::shared_ptr<DtForwarderNode> const& node);
  virtual ~DtSmartForwardingProcessor();
  // The node holds the address of this object and of its filters, so a copy would not be known to
  // it.
  DtSmartForwardingProcessor(DtSmartForwardingProcessor const&) = delete;
  DtSmartForwardingProcessor& operator=(DtSmartForwardingProcessor const&) = delete;

  // Forgets the federates behind the first address of the pair. An address that is not a known
  // portal changes nothing.
  virtual int lostConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                             DtForwarderPort::AddressPair const& addresses);
  // A true result ends the message's journey; false lets it travel on.
  bool federateJoined(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const& msg);
  bool federateResigned(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const& msg);
  bool processJoinResignDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);
  // Only ever removes destinations, and returns false so that the message itself goes on.
  bool filterUpdateInterDestinations(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const& msg,
                                     std::vector<DtAddrPort>& destinations);

  std::map<unsigned long, DtAddrPort> const& federateMap() const { return myFederates; }
  std::map<DtAddrPort, DtBitMask> const& subscriberMasks() const { return myMasks; }

 private:
  static int lostCb(QORRti::DtString const&, QORRti::DtString const&, unsigned, DtForwarderPort::AddressPair const&,
                    void*);
  static unsigned maskLength();

  // Shared ownership keeps the node alive until the destructor has unregistered from it.
  std::shared_ptr<DtForwarderNode> myNode;
  // Federate handle to the portal through which it is reached; federates of the local group are
  // absent.
  std::map<unsigned long, DtAddrPort> myFederates;
  // Portal to the federates behind it. Each portal named in myFederates has an entry here,
  // possibly along with portals whose federates have all resigned.
  std::map<DtAddrPort, DtBitMask> myMasks;
  std::unique_ptr<DtFederateJoinResignFilter> myJoinResignFilter;
  std::unique_ptr<DtUpdateInterDestinationFilter> myUpdateInterFilter;
};
