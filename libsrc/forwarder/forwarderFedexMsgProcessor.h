/*
 * Declares a message filter and the processor that owns it. The filter decides by message kind
 * whether it applies, then calls back into the processor through a member pointer to adjust the
 * destinations.
 */
#pragma once

#include <memory>
#include <vector>

#include "forwarderNode.h"

// Needed ahead of the filter, whose callback type names this class.
class DtForwarderFedexMsgProcessor;

// Adds the next forwarder toward the dorazad to the destinations of every message not on the excluded list (the
// federate-to-federate traffic), and stops such messages once they reached the dorazad's side.
class DtForwarderFedexMsgFilter : public DtForwarderNode::Filter {
 public:
  using DestinationCb = bool (DtForwarderFedexMsgProcessor::*)(DtAddrPort const&, std::vector<DtAddrPort>&);
  DtForwarderFedexMsgFilter(DtForwarderFedexMsgProcessor* processor, DestinationCb callback);

  bool applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const override;
  bool doDestinationProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const& msg,
                               std::vector<DtAddrPort>& destinations) const override;
  // Must run once before the filter is registered; until then no kind is excluded by the table.
  virtual void initFilterList();

 private:
  // Not owned: the processor owns the filter and so outlives it.
  DtForwarderFedexMsgProcessor* myProcessor;
  DestinationCb myCallback;
  // Indexed by message kind, 0 to 254.
  std::vector<bool> myExcluded;
};

class DtForwarderFedexMsgProcessor {
 public:
  explicit DtForwarderFedexMsgProcessor(std::shared_ptr<DtForwarderNode> const& node);
  virtual ~DtForwarderFedexMsgProcessor();
  DtForwarderFedexMsgProcessor(DtForwarderFedexMsgProcessor const&) = delete;
  DtForwarderFedexMsgProcessor& operator=(DtForwarderFedexMsgProcessor const&) = delete;

  virtual bool processFedexMsgDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);
  virtual DtAddrPort rootForwarder() const { return myNode->rootForwarder(); }
  virtual DtAddrPort localNodeAddress() const { return myNode->localNodeAddress(); }
  virtual bool isSmartForwardingEnabled() const;

 private:
  // Shared, so the node is still there when the destructor unregisters the filter.
  std::shared_ptr<DtForwarderNode> myNode;
  std::unique_ptr<DtForwarderFedexMsgFilter> myFilter;
};
