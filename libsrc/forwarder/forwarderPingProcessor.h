#pragma once

#include <map>
#include <memory>
#include <vector>

#include "processorFilter.h"

// Answers the dorazad's pings for this node, relays pings for other nodes along the routes, gathers the answers
// and answers the node the ping came from: success as soon as one forwarder answers success, not-found once every
// forwarder asked has answered not-found or lost its link.
class DtForwarderPingProcessor {
 public:
  struct PendingRequest {
    DtForwarderPingMsg::DtPingStatus myStatus = DtForwarderPingMsg::PingResponseNotFound;
    unsigned int myTarget = 0;
    DtAddrPort myRequester;
    std::vector<DtAddrPort> myOutstanding;
  };
  using DtForwarderPingFilter = DtKindFilter<DtForwarderPingProcessor, DtForwarderPingMsg>;

  explicit DtForwarderPingProcessor(std::shared_ptr<DtForwarderNode> const& node);
  virtual ~DtForwarderPingProcessor();
  DtForwarderPingProcessor(DtForwarderPingProcessor const&) = delete;
  DtForwarderPingProcessor& operator=(DtForwarderPingProcessor const&) = delete;

  virtual bool gotMsgToLanPort(DtAddrPort const& source, DtForwarderPingMsg const& msg);
  virtual bool gotMsgToOutPort(DtAddrPort const& source, DtForwarderPingMsg const& msg);
  virtual bool processPingMsgDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);
  virtual bool ignorePingMsgToLan(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);
  virtual int lostConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                             DtForwarderPort::AddressPair const& addresses);
  virtual void sendResponseMsg(unsigned long target, DtForwarderPingMsg::DtPingStatus status,
                               DtAddrPort const* destination);
  virtual bool processInToOutMsg(DtAddrPort const& source, DtForwarderPingMsg const& msg);
  virtual bool processLanToOutMsg(DtAddrPort const& source, DtForwarderPingMsg const& msg);

  std::map<unsigned long, PendingRequest> const& pendingRequests() const { return myPending; }

 private:
  static int lostCb(QORRti::DtString const&, QORRti::DtString const&, unsigned, DtForwarderPort::AddressPair const&,
                    void*);
  bool isLocalTarget(unsigned long target) const;
  bool answerLeaf(DtAddrPort const& source, unsigned long target, bool fromWan);
  // Records a relayed request, replacing one for the same target.
  void recordPending(DtAddrPort const& source, unsigned long target, std::vector<DtAddrPort> const& outstanding);
  // Removes the request and answers its requester.
  void complete(std::map<unsigned long, PendingRequest>::iterator it);

  std::shared_ptr<DtForwarderNode> myNode;
  std::unique_ptr<DtForwarderPingFilter> myLanFilter;
  std::unique_ptr<DtForwarderPingFilter> myOutFilter;
  std::map<unsigned long, PendingRequest> myPending;
};
