#pragma once

#include <memory>

#include "forwarderNode.h"

class DtForwarderNodeInfoProcessor;

// Picks the connection-management messages of neighbouring forwarders (node information, MAC address, port,
// connect-to-forwarder) out of the out chain.
class DtForwarderNodeInfoFilter : public DtForwarderNode::Filter {
 public:
  using MessageCb = bool (DtForwarderNodeInfoProcessor::*)(DtForwarderNode::Message const&);
  DtForwarderNodeInfoFilter(DtForwarderNodeInfoProcessor* processor, MessageCb callback)
      : myProcessor(processor), myCallback(callback) {}

  bool applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const override;
  bool doMessageProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg& msg) const override;

 private:
  DtForwarderNodeInfoProcessor* myProcessor;
  MessageCb myCallback;
};

// Hands what neighbours say about the forwarder network to the forwarder-to-forwarder port. Those messages
// concern only the link they came by: they are consumed here, so that they reach neither the LAN nor further
// forwarders (a relayed port or node-info message would describe the relaying forwarder wrongly).
class DtForwarderNodeInfoProcessor {
 public:
  explicit DtForwarderNodeInfoProcessor(std::shared_ptr<DtForwarderNode> const& node);
  virtual ~DtForwarderNodeInfoProcessor();
  DtForwarderNodeInfoProcessor(DtForwarderNodeInfoProcessor const&) = delete;
  DtForwarderNodeInfoProcessor& operator=(DtForwarderNodeInfoProcessor const&) = delete;

  virtual bool processForwarderNodeMsg(DtForwarderNode::Message const& msg);
  // Nothing to do: the port itself forgets a lost neighbour.
  virtual int lostConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                             DtForwarderPort::AddressPair const& endpoints);

 private:
  std::shared_ptr<DtForwarderNode> myNode;
  std::unique_ptr<DtForwarderNodeInfoFilter> myFilter;
};
