#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetEndpoint.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "forwarderPort.h"
#include "messageProcessor.h"
#include "routeMap.h"

class DtRIDParameters;
class DtRtiMsg;
class DtRtiMsgForwarder;
class DtInOutForwarderPort;
class DtLanForwarderPort;
class DtForwarderFaultProcessor;

// A periodic callback of the node's tick.
struct DtTickCallbackInfo {
  void* myData = nullptr;
  void (*myFunction)(void*) = nullptr;
  double myInterval = 0.0;
  double myNextRun = 0.0;
  // By user-data address, then function address: the observer manager's registrations are a set of these.
  bool operator<(DtTickCallbackInfo const& o) const {
    if (myData != o.myData) return std::less<void*>()(myData, o.myData);
    return std::less<void*>()(reinterpret_cast<void*>(myFunction), reinterpret_cast<void*>(o.myFunction));
  }
};

// One forwarder daemon's node: joins the LAN port and the forwarder-to-forwarder port and moves every message
// between them through two processor chains, the LAN chain (messages from other forwarders on their way to the
// LAN) and the out chain (messages on their way to other forwarders). Tells a parent that waits on the
// standard-error pipe when it is ready, or that it is shutting down without having become ready.
class DtForwarderNode {
 public:
  using DtForwarderMessageProcessor = DtMessageProcessor<DtAddrPort, DtForwarderPort::DtForwarderMsg>;
  using Filter = DtForwarderMessageProcessor::Filter;
  using Message = std::pair<DtAddrPort, DtForwarderPort::DtForwarderMsg>;
  using Creator = std::function<std::shared_ptr<DtForwarderNode>(DtRIDParameters const*, DtForwarderMessageProcessor*,
                                                                 DtForwarderMessageProcessor*, int,
                                                                 QORRti::DtInetEndpoint const&, bool)>;
  enum PortBits { ToOutPort = 2, ToLanPort = 4 };

  DtForwarderNode(DtRIDParameters const* params, DtForwarderMessageProcessor* outProcessor,
                  DtForwarderMessageProcessor* lanProcessor, int forwarderPort, QORRti::DtInetEndpoint const& peer,
                  bool writeToPipe);
  virtual ~DtForwarderNode();
  DtForwarderNode(DtForwarderNode const&) = delete;
  DtForwarderNode& operator=(DtForwarderNode const&) = delete;

  static std::shared_ptr<DtForwarderNode> create(DtRIDParameters const* params, DtForwarderMessageProcessor* out,
                                                 DtForwarderMessageProcessor* lan, int forwarderPort,
                                                 QORRti::DtInetEndpoint const& peer, bool writeToPipe);
  static void setCreatorFunction(Creator creator);

  // One pass of work: -1 once the dorazad asked the forwarder to stop, 1 while the network is not ready, else 0.
  // A limit under one second means: until both ports are drained.
  virtual int tick(double limit);
  virtual void addTickCallback(void (*fn)(void*), void* data, double interval);
  virtual void removeTickCallback(void (*fn)(void*), void* data);
  virtual bool ready() const { return myReady; }
  virtual DtRIDParameters const* params() const { return myParams; }
  virtual std::shared_ptr<DtRouteMap> routeMap() const { return myRouteMap; }
  virtual DtForwarderPort* inPort() const { return myInPort; }
  virtual DtForwarderPort* lanPort() const { return myLanPort.get(); }
  virtual DtForwarderPort* outPort() const { return myOutPort; }
  virtual void selectParams(DtSelectParams& params);
  virtual unsigned long long localNodeId() const;
  virtual QORRti::DtString localNodeName() const;
  virtual QORRti::DtString localNodeHostName() const;
  virtual void processInToLanMsg(Message& msg);
  virtual void processInToOutMsg(Message& msg);
  virtual void processLanToOutMsg(Message& msg);
  virtual void sendToLanPort(Message const& msg);
  virtual void sendToOutPort(Message const& msg);
  virtual void sendToOutPort(Message const& msg, std::vector<DtAddrPort> const& destinations);
  virtual void registerOutPortProcessor(Filter* filter);
  virtual void unregisterOutPortProcessor(Filter* filter);
  virtual void registerLanPortProcessor(Filter* filter);
  virtual void unregisterLanPortProcessor(Filter* filter);
  // Sends a message a processor built: bit 2 to the forwarders, bit 4 to the LAN (forwarders first).
  virtual void packageAndSendReliable(DtRtiMsg& msg, unsigned portBits);
  virtual void packageAndSendReliable(DtRtiMsg& msg, unsigned portBits, std::vector<DtAddrPort> const& destinations);
  virtual void setMetadataControl(int type, bool enable);
  virtual bool isMetadataEnabled(int type) const;
  virtual void lanPortListenToMulticastGroup(QORRti::DtInetAddr const& group);
  virtual void lanPortDropMulticastGroup(QORRti::DtInetAddr const& group);
  virtual void lanPortUpdateFederateConnectionId(unsigned long oldId, unsigned long newId);
  // The next forwarder toward another; the any-address with port 0 when none is connected.
  virtual DtAddrPort nextForwarderOnRoute(DtAddrPort const& forwarder) const;
  virtual DtAddrPort nextForwarderOnRoute(std::string const& group) const;
  virtual DtAddrPort rootForwarder() const;
  virtual DtAddrPort nextHopToExec() const;
  virtual void abortPendingConnections();
  virtual unsigned abortedConnections() const;
  virtual void continueWithoutUnconnectedFws();
  // Links this forwarder (without a routes file) to another one; false when no link comes of it.
  virtual bool connectForwarder(QORRti::DtString const& name, QORRti::DtInetAddr const& address, int port);
  // For the assistant: this forwarder and its forwarder links (count, node ids, names, keys), then whether a dorazad
  // is on the LAN and the LAN connections (count, names, addresses). True only when both ports report.
  virtual bool connectionInformation(unsigned& forwarders, std::vector<QORRti::DtString>& nodeIds,
                                     std::vector<QORRti::DtString>& names, std::vector<DtAddrPort>& keys,
                                     unsigned& hasExec, unsigned& lanCount, std::vector<QORRti::DtString>& lanNames,
                                     std::vector<QORRti::DtInetAddr>& lanAddresses) const;
  virtual int forwarderToForwarderConnectionChanged(QORRti::DtString const& name, QORRti::DtString const& host,
                                                    unsigned nodeId, unsigned newNodeId, DtAddrPort const& key);

  DtAddrPort const& localNodeAddress() const { return myLocalNodeAddress; }
  int refreshConnections();
  DtInOutForwarderPort* inOutPort() const { return myInOutPort; }
  DtLanForwarderPort* lanForwarderPort() const;
  DtRtiMsgForwarder* lanForwarder() const;
  DtForwarderFaultProcessor* faultProcessor() const { return myFaultProcessor.get(); }
  bool isReady() const { return myReady; }

  static char const* readyStatement() { return "Hubrelay is ready.\n"; }
  static char const* shutDownStatement() { return "Hubrelay is shutting down.\n"; }
  // Writes the line to standard error and ends it (/dev/null takes its place), so the parent reading the pipe
  // sees its end.
  static void writeMessageToPipe(QORRti::DtString const& text);

 private:
  // The ports' callbacks: each static trampoline takes the node as its user data and calls the member of its name.
  int newInPortConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                          DtForwarderPort::AddressPair const& addresses);
  int newOutPortConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                           DtForwarderPort::AddressPair const& addresses);
  int lostInPortConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                           DtForwarderPort::AddressPair const& addresses);
  int lostOutPortConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                            DtForwarderPort::AddressPair const& addresses);
  void inOutForwarderPortReady(unsigned long nodeId);
  static int newInPortConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                 DtForwarderPort::AddressPair const&, void*);
  static int newOutPortConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                  DtForwarderPort::AddressPair const&, void*);
  static int lostInPortConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                  DtForwarderPort::AddressPair const&, void*);
  static int lostOutPortConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                   DtForwarderPort::AddressPair const&, void*);
  static void inOutForwarderPortReady(unsigned long nodeId, void*);
  static int forwarderToForwarderConnectionChanged(QORRti::DtString const&, QORRti::DtString const&, unsigned, unsigned,
                                                   DtAddrPort const&, void*);
  void processToOut(Message& msg, std::vector<DtAddrPort> destinations, char const* trace);
  // Whether a message read from the LAN has anything to do on the out chain: a forwarder to go to, or a filter
  // that concerns it. Others would only be copied into the receive queue to be dropped there.
  bool wantsLanMsg(char const* msg, unsigned long length) const;
  std::vector<DtAddrPort> lanToOutDestinations() const;

  DtRIDParameters const* myParams;
  DtForwarderMessageProcessor* myOutProcessor;
  DtForwarderMessageProcessor* myLanProcessor;
  std::unique_ptr<DtForwarderFaultProcessor> myFaultProcessor;
  QORRti::DtClock myClock;
  bool myReady = false;
  std::shared_ptr<DtRouteMap> myRouteMap;
  DtForwarderPort* myInPort = nullptr;
  DtForwarderPort* myOutPort = nullptr;
  DtInOutForwarderPort* myInOutPort = nullptr;
  std::unique_ptr<DtForwarderPort> myOwnedInOut;
  std::unique_ptr<DtForwarderPort> myLanPort;
  DtAddrPort myLocalNodeAddress;
  // Whether a message from the LAN has a forwarder to go to, as of the LAN side's last service.
  bool myLanToOutLinks = true;
  // By message kind, whether a filter of the out chain applies (0 not known yet, 1 yes, 2 no), as of the chain's
  // count of changes.
  mutable std::array<unsigned char, 256> myKindWanted{};
  mutable unsigned long myKindWantedChanges = ~0ul;
  bool myTransportTypeMetadata = false;
  bool myMcastAddrMetadata = false;
  bool myWriteToPipe;
  std::vector<DtTickCallbackInfo> myTickCallbacks;
};
