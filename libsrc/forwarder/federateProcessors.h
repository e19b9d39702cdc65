#pragma once

#include <QOR/qzutil/qzPrint.h>

#include <map>
#include <memory>
#include <vector>

#include "pendingRequests.h"
#include "processorFilter.h"

// ConnectConfirm (kind 111) on the out chain, handed to T's updateConnectionId; its trace is at the verbose level
// with the time of day.
template <class T>
class DtFederateConnectFilter : public DtKindFilter<T, DtConnectConfirmMsg> {
 public:
  DtFederateConnectFilter(T* processor, typename DtKindFilter<T, DtConnectConfirmMsg>::MessageCb onMessage)
      : DtKindFilter<T, DtConnectConfirmMsg>("DtFederateConnectFilter", processor, {DtConnectConfirmMsgKind}, onMessage,
                                             nullptr) {}
  void traceAccepted(char const* msg) const override {
    if (QORRti::DtNotifyLevel >= 3)
      QORRti::DtVerbose << DtTimeOfDayText() << ": DtFederateConnectFilter:: Got msgKind: " << DtRtiMsg::kindString(msg)
                        << "\n";
  }
};

// Tells the LAN port the final connection handle that a connect confirmation gives a federate's connection, and
// keeps confirmations from travelling on to other forwarders.
class DtFederateConnectProcessor {
 public:
  explicit DtFederateConnectProcessor(std::shared_ptr<DtForwarderNode> const& node);
  virtual ~DtFederateConnectProcessor();
  DtFederateConnectProcessor(DtFederateConnectProcessor const&) = delete;
  DtFederateConnectProcessor& operator=(DtFederateConnectProcessor const&) = delete;

  virtual bool updateConnectionId(DtAddrPort const& source, DtConnectConfirmMsg const& msg);

 private:
  std::shared_ptr<DtForwarderNode> myNode;
  std::unique_ptr<DtFederateConnectFilter<DtFederateConnectProcessor>> myFilter;
};

// Answers ForwarderCounter requests: the number of client connections on the LAN of a target forwarder and of
// the forwarders beyond it, gathered forwarder by forwarder.
class DtFederateCounterProcessor {
 public:
  struct PendingRequest {
    unsigned int myCount = 0;
    DtAddrPort myTarget;
    DtAddrPort myRequester;
    std::vector<DtAddrPort> myOutstanding;
  };
  using DtFederateCounterFilter = DtKindFilter<DtFederateCounterProcessor, DtForwarderCounterMsg>;

  explicit DtFederateCounterProcessor(std::shared_ptr<DtForwarderNode> const& node);
  virtual ~DtFederateCounterProcessor();
  DtFederateCounterProcessor(DtFederateCounterProcessor const&) = delete;
  DtFederateCounterProcessor& operator=(DtFederateCounterProcessor const&) = delete;

  virtual bool gotMsgToOutPort(DtAddrPort const& source, DtForwarderCounterMsg const& msg);
  // Counter traffic of the neighbours is not for the LAN: its requester gets the one total this node sends.
  virtual bool gotMsgToLanPort(DtAddrPort const& source, DtForwarderCounterMsg const& msg);
  virtual bool processCounterMsgDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);
  virtual int lostConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                             DtForwarderPort::AddressPair const& addresses);
  virtual int reconnectBegun(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                             DtAddrPort const& key);
  virtual void sendResponseMsg(DtAddrPort const& target, unsigned int count, DtAddrPort const* requester);
  virtual void requestDownstreamCount(DtAddrPort const& target);
  virtual void requestDownstreamCount(DtAddrPort const& target, std::vector<DtAddrPort> const& destinations);
  virtual bool processInToOutMsg(DtAddrPort const& source, DtForwarderCounterMsg const& msg);
  virtual bool processLanToOutMsg(DtAddrPort const& source, DtForwarderCounterMsg const& msg);

  std::map<DtAddrPort, PendingRequest> const& pendingRequests() const { return myPending; }

 private:
  static int lostCb(QORRti::DtString const&, QORRti::DtString const&, unsigned, DtForwarderPort::AddressPair const&,
                    void*);
  static int reconnectCb(QORRti::DtString const&, QORRti::DtString const&, unsigned, DtAddrPort const&, void*);
  unsigned int localCount() const;
  // Records a request, replacing one for the same target.
  void record(DtAddrPort const& target, unsigned int count, DtAddrPort const& requester,
              std::vector<DtAddrPort> const& outstanding);
  void complete(std::map<DtAddrPort, PendingRequest>::iterator it);

  std::shared_ptr<DtForwarderNode> myNode;
  std::unique_ptr<DtFederateCounterFilter> myFilter;
  std::unique_ptr<DtFederateCounterFilter> myLanFilter;
  std::map<DtAddrPort, PendingRequest> myPending;
};
