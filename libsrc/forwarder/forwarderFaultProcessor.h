#pragma once

#include <vector>

#include "dorAzadConnectionFilter.h"
#include "forwarderNode.h"

// Keeps the node's way to the dorazad and acts on lost and new forwarder links: a lost neighbour is reported
// toward the dorazad (ForwarderConnectionLost), a lost way to the dorazad is reported as fatal, and a new
// downstream neighbour is given the dorazad connection.
class DtForwarderFaultProcessor {
 public:
  explicit DtForwarderFaultProcessor(DtForwarderNode* node);
  virtual ~DtForwarderFaultProcessor();
  DtForwarderFaultProcessor(DtForwarderFaultProcessor const&) = delete;
  DtForwarderFaultProcessor& operator=(DtForwarderFaultProcessor const&) = delete;

  virtual bool processExecConnectDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);
  virtual bool isLocalGroupMember(DtAddrPort const& node) const;
  virtual DtAddrPort locateGroupPortal(DtAddrPort const& node) const;
  virtual DtAddrPort localNodeAddress() const;
  virtual DtAddrPort rootForwarder() const { return myFilter.rootForwarder(); }
  virtual DtAddrPort nextHopTowardRootForwarder() const;
  virtual int lostConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                             DtForwarderPort::AddressPair const& addresses);
  virtual int newConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                            DtForwarderPort::AddressPair const& addresses);
  virtual void processLostUpstreamConnection();

  DtDorAzadConnectionFilter<DtForwarderFaultProcessor> const& connectionFilter() const { return myFilter; }

 private:
  static int lostCb(QORRti::DtString const&, QORRti::DtString const&, unsigned, DtForwarderPort::AddressPair const&,
                    void*);
  static int newCb(QORRti::DtString const&, QORRti::DtString const&, unsigned, DtForwarderPort::AddressPair const&,
                   void*);
  void provide(QORRti::DtString const& name, QORRti::DtString const& host, DtAddrPort const& neighbour,
               DtAddrPort const& root);

  DtForwarderNode* myNode;
  DtDorAzadConnectionFilter<DtForwarderFaultProcessor> myFilter;
};
