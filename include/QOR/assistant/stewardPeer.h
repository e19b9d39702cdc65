#pragma once

// The assistant's transport to the assistants of other hosts: one UDP socket per local address (joined to the
// assistants' multicast group), one TCP listening manager per network device and family, and the UDP and TCP links
// to foreign assistants that multicast does not reach. Driven by tick from the assistant's own thread; it starts no
// threads and takes no lock. It never passes a received message on by itself: the application forwards explicitly.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/assistantLightweightInfoMsg.h>
#include <QOR/assistant/assistantMsg.h>
#include <QOR/assistant/assistantNetStatsTypes.h>
#include <QOR/assistant/assistantToAssistantConnectionMsg.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hostNameAddress.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class DtTcpMsgSocket;
class DtTcpMsgSocketMgr;
class DtUdpMsgSocket;
class DtRtiConnectionAndConfiguration;
class DtRtiConnectionInfo;
class DtRtiAssociatedConnectionData;
class DtRtiConnectionConfigurationInfo;
class DtAssistantFederationInfo;
class DtAssistantFederateInfo;

// Message counts of one direction: since the last calculation and since construction, with their rates.
struct DtPeerMsgStats {
  std::uint32_t myPeriodCount = 0;
  std::uint32_t myTotalCount = 0;
  double myPeriodRate = 0.0;
  double myAverageRate = 0.0;
};

// A connection-lost callback and its user data.
struct DtAssistanConnectionCbInfo {
  void (*myCallback)(DtAssistantConnectionStruct const&, void*);
  void* myUserData;
};

class DtStewardPeer;
// The assistant that sent the message the peer is dispatching, as a record to answer it by: its uuid, id, host
// (name and address as sent, never looked up), the address it is reached at (for a foreign one, the address its
// message arrived from), the given interfaces and the local interface the message came in on.
DtAssistantInfo DtAssistantInfoOfSender(DtAssistantMsg const& msg, DtStewardPeer const& peer,
                                        std::set<QORRti::DtInetAddr> const& interfaces = {});

class DtStewardPeer {
 public:
  static constexpr double theStatisticsInterval = 60.0;
  static constexpr unsigned long theMaxUdpMsgSize = 15000;
  static constexpr unsigned long theMaxTcpMsgSize = DtAssistantMaxTcpMsgSize;
  // Seconds a connected TCP socket may take to complete its link handshake before it is closed: longer than the
  // application gives each handshake step (10 s, checked every 2 s), so that its own time-outs act first.
  static constexpr double theHandshakeTimeout = 30.0;

  struct DtInterfaceFoundCbInfo {
    void (*myCallback)(void*);
    void* myUserData;
  };
  using DtConnectionLostCb = void (*)(DtAssistantConnectionStruct const&, void*);

  // Opens the UDP sockets of every non-loopback local address and the TCP listening sockets of every device.
  DtStewardPeer(int id, int port, QORRti::DtInetAddr const& ipv4Group, QORRti::DtInetAddr const& ipv6Group, int ttl,
                bool disableMulticast, QORRti::DtNetU128 const& uuid);
  DtStewardPeer(DtStewardPeer const&) = delete;
  DtStewardPeer& operator=(DtStewardPeer const&) = delete;
  virtual ~DtStewardPeer();

  // One pass of periodic work, reading for at most maxReadTime seconds; true when a received message was processed.
  virtual bool tick(double maxReadTime);
  // The factory stays the caller's; null puts the peer's own back.
  virtual void setMsgFactory(DtAssistantMsgFactory* factory);
  virtual DtAssistantMsgFactory* msgFactory() const;
  virtual void addMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data);
  virtual void removeMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data);
  virtual void addInterfaceFoundCallback(void (*fn)(void*), void* data);
  virtual void removeInterfaceFoundCallback(void (*fn)(void*), void* data);

  // Messages to other assistants.
  virtual void sendQueryMsg();
  virtual void sendForeignQueryMsg(DtAssistantInfo const& assistant);
  virtual void sendForeignQueryMsg(DtAssistantConnectionStruct const& connection);
  virtual void sendForeignBreakMsg(DtAssistantInfo const& assistant);
  virtual void sendAssistantConnMsg(DtAssistantConnectionStruct const& connection, DtAssistantHandshakeType type,
                                    QORRti::DtU128 const& connectionId, QORRti::DtU128 const& ackConnectionId);
  // One Info per interface, each listing the dorazads and forwarders of this assistant reached through it.
  virtual void sendInfoMsg(DtRtiConnectionAndConfiguration const& store, unsigned int memoryPeriod,
                           bool remoteCommandsAccepted, bool removal);
  // One LightweightInfo per interface: the connections without a dorazad on which this host has federates.
  virtual void sendLightweightInfoMsg(DtRtiConnectionAndConfiguration const& store, unsigned int memoryPeriod);
  virtual void sendForwarderConnectMsg(int componentId, QORRti::DtString const& hostName,
                                       QORRti::DtInetAddr const& address, int port, DtAssistantInfo const& assistant);
  virtual void sendStartHubrelayMsg(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
                                    DtRtiConnectionConfigurationInfo const& configuration,
                                    DtAssistantInfo const& assistant);
  virtual void sendStartDorazadMsg(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
                                   DtRtiConnectionConfigurationInfo const& configuration,
                                   DtAssistantInfo const& assistant);
  virtual void sendObserveFederationsMsg(DtRtiConnectionInfo const& connection, bool observe,
                                         DtAssistantInfo const& assistant, int componentId);
  virtual void sendObserveDorAzadLogMsg(DtAssistantInfo const& assistant, int componentId, bool observe);
  virtual void sendObserveDorazadRspMsg(int notifyLevel, int componentId, DtAssistantInfo const& assistant);
  virtual void sendObserveHubrelayMsg(DtRtiConnectionInfo const& connection, bool observe,
                                      DtAssistantInfo const& assistant, int componentId);
  virtual void sendFederationStateMsg(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
                                      DtAssistantFederationInfo const& federation, bool removal);
  virtual void sendNoFederationMsg(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection);
  virtual void sendFederateResignMsg(DtAssistantInfo const& assistant, int componentId, int federationHandle,
                                     int federateHandle);
  virtual void sendFederationDestroyMsg(DtAssistantInfo const& assistant, int componentId, int federationHandle);
  virtual void sendRidParamsRequestMsg(DtAssistantInfo const& assistant, int componentId);
  virtual void sendLogRequestMsg(DtAssistantInfo const& assistant, int componentId, unsigned int maxLogSize);
  virtual bool sendLatencyTestRequestMsg(DtAssistantInfo const& assistant, int componentId, int federationHandle,
                                         int initiatingFederateHandle, bool runTest, bool continuousUpdate,
                                         bool haltContinuous, bool observingResults, unsigned int interactionPeriod,
                                         unsigned int numInteractions, unsigned int payloadBytes);
  virtual void sendNetworkTestEnableMsg(DtAssistantInfo const& assistant, int componentId, int federationHandle,
                                        bool enable);
  virtual void sendDorazadExitMsg(DtAssistantInfo const& assistant, int componentId);
  virtual void sendNotifyObserveMsg(bool observe);
  virtual void sendNotifyMsg(QORRti::DtString const& text, QORRti::DtNotifyLevelType level,
                             QORRti::DtString const& sourceName);
  virtual void sendRemovalMsg();
  // Nothing is sent for an invalid connection.
  virtual void sendFederateInfoReqMsg(DtAssistantInfo const& assistant, DtRtiConnectionInfo const& connection,
                                      QORRti::DtString const& federationName, int federateHandle);
  virtual void sendFederateInfoRespMsg(DtRtiConnectionInfo const& connection,
                                       std::list<DtAssistantFederateInfo> const& federates);
  virtual void sendNetStatsObservationRequestMsg(DtAssistantInfo const& assistant, DtAssistantObservationType type,
                                                 int componentId, bool observe, unsigned int interval);
  virtual void sendNetStatsObservationResponseMsg(DtAssistantInfo const& assistant, DtAssistantObservationType type,
                                                  int componentId, bool observe);
  virtual void sendNetStatsInitStateRequestMsg(DtAssistantInfo const& assistant, DtAssistantObservationType type,
                                               int componentId);
  virtual void sendNetStatsStringUpdateReqMsg(DtAssistantInfo const& assistant, int componentId,
                                              DtAssistantHandleType type, std::set<unsigned int> const& handles);
  virtual void sendNetStatsStringUpdate(DtAssistantInfo const& assistant, int componentId, DtAssistantHandleType type,
                                        std::vector<unsigned int> const& handles,
                                        std::vector<QORRti::DtString> const& names);
  virtual void sendFomTreeData(DtAssistantInfo const& assistant, int componentId,
                               std::vector<unsigned int> const& objectHandles,
                               std::vector<unsigned int> const& objectParentHandles,
                               std::vector<QORRti::DtString> const& objectNames,
                               std::vector<unsigned int> const& interactionHandles,
                               std::vector<unsigned int> const& interactionParentHandles,
                               std::vector<QORRti::DtString> const& interactionNames);
  virtual void sendNetStatsAttrStringUpdate(DtAssistantInfo const& assistant, int componentId,
                                            std::vector<unsigned int> const& objInterHandles,
                                            std::vector<unsigned int> const& attrParamHandles,
                                            std::vector<QORRti::DtString> const& names,
                                            std::vector<unsigned int> const& parentHandles,
                                            std::vector<unsigned int> const& totalObjInterHandles);
  virtual void sendNetStatsParamStringUpdate(DtAssistantInfo const& assistant, int componentId,
                                             std::vector<unsigned int> const& objInterHandles,
                                             std::vector<unsigned int> const& attrParamHandles,
                                             std::vector<QORRti::DtString> const& names,
                                             std::vector<unsigned int> const& parentHandles,
                                             std::vector<unsigned int> const& totalObjInterHandles);
  virtual void sendNetStatsAttrParamStringUpdate(
      DtAssistantInfo const& assistant, int componentId, std::vector<unsigned int> const& objInterHandles,
      std::vector<unsigned int> const& attrParamHandles, std::vector<QORRti::DtString> const& names,
      std::vector<unsigned int> const& parentHandles, std::vector<unsigned int> const& totalObjInterHandles,
      DtAssistantHandleType objInterType, DtAssistantHandleType attrParamType, DtAssistantHandleType parentType);
  virtual void sendNetStatsFomAttrParamUpdate(
      DtAssistantInfo const& assistant, int componentId, DtAssistantHandleType type, bool isInitial,
      std::vector<unsigned int> const& objInterHandles, std::vector<unsigned int> const& attrParamHandles,
      std::vector<bool> const& publishes, std::vector<bool> const& subscribes,
      std::vector<QORRti::DtTransportType> const& transports, std::vector<QORRti::DtOrderType> const& orders,
      std::vector<bool> const& objInterPublishes, std::vector<bool> const& objInterSubscribes,
      std::vector<unsigned int> const& objInterPubSubHandles);
  virtual void forwardNetStatsUpdate(DtAssistantMsg const& msg, std::set<DtAssistantInfo> const& observers);
  virtual void sendFedDisconnectNetStatsObsRespMsg(DtAssistantObservationType type, int componentId,
                                                   std::set<DtAssistantInfo> const& observers);
  // A copy of the message, its component id replaced, to the assistant.
  virtual void forwardMsg(DtAssistantMsg const& msg, int componentId, DtAssistantInfo const& assistant);

  virtual int port() const;
  virtual QORRti::DtInetAddr ipv4Address() const;
  virtual QORRti::DtInetAddr ipv6Address() const;
  virtual int id() const;
  // The local address on which the message being handled arrived (the any-address outside reads).
  virtual QORRti::DtInetAddr const& currentNetworkInterfaceAddr() const;
  virtual QORRti::DtInetEndpoint const& currentReceivedEndpoint() const;
  virtual QORRti::DtInetAddr const& destinationAddress(QORRti::DtInetAddr const& unused) const;
  virtual void getMsgStats(unsigned int& receivedTotal, double& receivedAverage, double& receivedPeriod,
                           unsigned int& processedTotal, double& processedAverage, double& processedPeriod,
                           unsigned int& sentTotal, double& sentAverage, double& sentPeriod) const;
  // The UDP limit; 15000 before any UDP socket is open.
  virtual unsigned long maxMsgSize() const;
  virtual void addForeignAssistantConnection(DtAssistantConnectionStruct const& connection,
                                             QORRti::DtInetAddr const& localInterface);
  virtual void removeForeignAssistantConnection(DtAssistantConnectionStruct const& connection);
  virtual void setUuid(QORRti::DtNetU128 const& uuid);
  virtual QORRti::DtNetU128 const& uuid() const;
  virtual DtHostNameAddress const& hostNameAddress() const;
  virtual void setIgnoreAllPeerCommunication(bool ignore);
  virtual bool isIgnoreAllPeerCommunication() const;
  virtual void addIgnoredAddress(QORRti::DtInetAddr const& address);
  virtual void removeIgnoredAddress(QORRti::DtInetAddr const& address);
  virtual void flushTcpSockets(double slice);
  virtual void sendTcpMsg(DtAssistantConnectionStruct const& connection, DtAssistantHandshakeType type,
                          DtAssistantToAssistantConnectionMsg* msg);
  virtual DtTcpMsgSocket* initiateTcpConnection(DtAssistantConnectionStruct const& connection);
  virtual void queueTcpSynMessage(DtTcpMsgSocket* socket, DtAssistantToAssistantConnectionMsg* syn);
  virtual void addConnectingSocket(DtTcpMsgSocket* socket);
  virtual void deletePendingSyns(DtTcpMsgSocket* socket);
  virtual void processConnections();
  virtual void reset(DtAssistantConnectionStruct const& connection);
  virtual void tcpSocketAdditionCb(DtTcpMsgSocket* socket);
  virtual void tcpSocketRemovalCb(DtTcpMsgSocket* socket);
  virtual void invokeRemovalCallbacks(DtAssistantConnectionStruct const& connection);
  virtual void removeSocket(DtTcpMsgSocket* socket, DtAssistantConnectionStruct const& connection);

  static void tcpSocketAdditionCb(DtTcpMsgSocket* socket, void* peer);
  static void tcpSocketRemovalCb(DtTcpMsgSocket* socket, void* peer);

  void addConnectionLostCallback(DtConnectionLostCb fn, void* data);
  void removeConnectionLostCallback(DtConnectionLostCb fn, void* data);
  // A copy of the message to every UDP foreign assistant; the peer itself never calls it.
  void retransmitToForeignConnections(DtAssistantMsg const& msg);
  bool needsProcessing(DtAssistantMsg const& msg) const;

  // Routing: stamp the message and put it on one UDP socket / all of them / one interface's / toward one assistant.
  // The message stays the caller's.
  void sendMsgToAll(DtAssistantMsg& msg, QORRti::DtInetAddr const& destination, int port, bool forward);
  void sendMsgOnInterface(QORRti::DtInetAddr const& localInterface, DtAssistantMsg& msg,
                          QORRti::DtInetAddr const& destination, int port);
  void sendMsgToAssistant(DtAssistantInfo const& assistant, DtAssistantMsg& msg);

  // Commands that stop, remove or start something (exit, shutdown, deleting federates and federations, killing a
  // component, forwarder connections, RID requests, starting a dorazad or hubrelay) arriving from another assistant
  // are dispatched only while this is set; otherwise they are refused with a warning (asked by issue 36). Off
  // until the assistant's own settings accept remote commands.
  void setAcceptRemoteCommands(bool accept) { myAcceptRemoteCommands = accept; }
  bool acceptRemoteCommands() const { return myAcceptRemoteCommands; }

  // What the tables hold, for the application's views.
  std::size_t udpSocketCount() const { return myUdpSockets.size(); }
  std::size_t tcpServerCount() const { return myTcpServers.size(); }
  std::size_t tcpLinkCount() const { return myTcpConnections.size(); }
  std::size_t foreignUdpLinkCount() const { return myForeignUdpInterfaces.size(); }
  std::size_t pendingTcpSocketCount() const {
    return myConnectingSockets.size() + myOutgoingSockets.size() + myAcceptedSockets.size();
  }

 protected:
  struct ByConnectionId {
    bool operator()(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b) const {
      return DtAssistantConnectionOrder::cmpByConnectionId(a, b);
    }
  };
  struct ByPublicAddress {
    bool operator()(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b) const {
      return DtAssistantConnectionOrder::cmpByPublicAddress(a, b);
    }
  };
  struct ByIdThenAddress {
    bool operator()(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b) const {
      return DtAssistantConnectionOrder::cmpByConnectionIdThenPublicAddress(a, b);
    }
  };
  struct U128Less {
    bool operator()(QORRti::DtU128 const& a, QORRti::DtU128 const& b) const { return DtAssistantU128Less(a, b); }
  };
  using UdpSockets = std::map<QORRti::DtInetAddr, std::unique_ptr<DtUdpMsgSocket>>;
  using TcpLink = std::pair<DtTcpMsgSocket*, QORRti::DtInetAddr>;
  // (MAC address text, family).
  using DeviceKey = std::pair<QORRti::DtString, QORRti::DtInetUtils::DtInetAddrFamily>;
  // Orders the device keys by the MAC address text, then by the family value.
  struct cmpByMacAddrThenFam {
    bool operator()(DeviceKey const& a, DeviceKey const& b) const {
      if (a.first < b.first) return true;
      if (b.first < a.first) return false;
      return a.second < b.second;
    }
  };

  bool addSocketsForInterfaces();
  bool addTcpServerSocketsForInterfaces(double now);
  bool readAndProcess(double slice);
  bool readAndProcessConnectingTcpSockets(double slice);
  bool readAndProcessTcpSockets(double slice);
  void checkForDeadTcpConnections();
  // Closes the sockets whose link handshake has not completed within theHandshakeTimeout.
  void closeStalledHandshakes();
  void calculateMsgStatistics();
  // One received message or none; the code is 0 only with a message, which lies on the socket's receive buffer.
  std::unique_ptr<DtAssistantMsg> netRead(DtUdpMsgSocket* udp, DtTcpMsgSocket* tcp, int& code,
                                          QORRti::DtInetEndpoint& source) const;
  // Counts, traces, tests and dispatches one received message: true when processed.
  // The trace format names the read pass (datagram, connecting or connected link).
  bool receive(DtAssistantMsg const& msg, char const* traceFormat);
  bool isRefusedRemoteCommand(DtAssistantMsg const& msg) const;
  void traceReceived(char const* format, DtAssistantMsg const& msg, bool processed) const;
  void traceSent(char const* format, QORRti::DtString const& where, DtAssistantMsg const& msg) const;
  void traceSentTo(QORRti::DtString const& from, QORRti::DtString const& to, DtAssistantMsg const& msg) const;
  void stamp(DtAssistantMsg& msg, QORRti::DtInetAddr const& source);
  void sendMsg(UdpSockets::iterator socket, DtAssistantMsg& msg, QORRti::DtInetAddr const& destination, int port,
               bool forward);
  void sendToForeignConnection(UdpSockets::iterator socket, DtAssistantMsg& msg, QORRti::DtInetAddr const& destination,
                               int port);
  void sendToUDPForeignConnection(UdpSockets::iterator socket, DtAssistantMsg& msg, QORRti::DtInetAddr const& address,
                                  int port);
  void sendToTCPForeignConnection(UdpSockets::iterator socket, DtTcpMsgSocket* tcp, DtAssistantMsg& msg);
  void sendBytes(DtTcpMsgSocket* socket, DtAssistantMsg const& msg);
  DtAssistantMsg* make(DtAssistantMsgKind kind) const;
  // Sends a message made here toward the assistant and deletes it.
  void sendMadeToAssistant(DtAssistantInfo const& assistant, std::unique_ptr<DtAssistantMsg> msg);
  void sendStartDorazadOrForwarderMsg(DtAssistantMsgKind kind,
                                      std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
                                      DtRtiConnectionConfigurationInfo const& configuration,
                                      DtAssistantInfo const& assistant);
  // Drops the socket from every table, just before it is deleted, so that nothing reads, flushes or sends on it.
  void forgetSocket(DtTcpMsgSocket* socket);
  bool isKnownTcpSocket(DtTcpMsgSocket* socket) const;
  // One of the addresses of this peer's UDP sockets, compared without IPv6 scope.
  bool isInterfaceAddress(QORRti::DtInetAddr const& address) const;
  double now() const { return myClock.absRealTime(); }

  std::uint32_t myPort;
  QORRti::DtInetAddr myIpv4Group;
  QORRti::DtInetAddr myIpv6Group;
  std::int32_t myTtl;
  std::int32_t myId;
  UdpSockets myUdpSockets;
  std::map<QORRti::DtInetAddr, std::set<DtAssistantConnectionStruct, ByIdThenAddress>> myForeignUdpConnections;
  std::map<DtAssistantConnectionStruct, QORRti::DtInetAddr, ByPublicAddress> myForeignUdpInterfaces;
  std::map<DtAssistantConnectionStruct, TcpLink, ByConnectionId> myTcpConnections;
  std::set<DtTcpMsgSocket*> mySocketsToDelete;
  std::vector<std::pair<DtAssistantConnectionStruct, double>> myFailedConnects;
  std::map<DtTcpMsgSocket*, DtAssistantConnectionStruct> myRemovedSocketConnections;
  UdpSockets::iterator myReadCursor;
  DtTcpMsgSocket* myCurTcpSocket = nullptr;
  QORRti::DtInetAddr myCurrentInterfaceAddr;
  QORRti::DtInetEndpoint myCurrentReceivedEndpoint;
  DtMessageCallbackManager<DtAssistantMsg, DtAssistantMsgKind> myMsgCallbacks;
  DtMessageFactory<DtAssistantMsg, DtAssistantMsgKind, DtNetAssistantMsgHeader>* myMsgFactory;
  DtAssistantDfltMsgFactory myOwnFactory;
  QORRti::DtClock myClock;
  double myNextRescan = 0.0;
  double myNextDeadLinkCheck = 0.0;
  double myRescanInterval = 5.0;
  double myNextLinkProcessing = 0.0;
  double myLinkProcessingInterval = 1.0;
  double myStatisticsStart = 0.0;
  double myNextStatistics = 0.0;
  double myLastStatistics = 0.0;
  DtPeerMsgStats myReceived;
  DtPeerMsgStats myProcessed;
  DtPeerMsgStats mySent;
  std::list<DtInterfaceFoundCbInfo> myInterfaceFoundCallbacks;
  bool myIpv4InUse = false;
  bool myIpv6InUse = false;
  std::uint64_t mySequence = 0;
  bool myDisableMulticast;
  bool myIgnoreAll = false;
  std::set<QORRti::DtInetAddr> myIgnoredAddresses;
  QORRti::DtNetU128 myUuid;
  QORRti::DtString myHostName;
  DtHostNameAddress myHostNameAddress;
  std::map<DeviceKey, std::unique_ptr<DtTcpMsgSocketMgr>, cmpByMacAddrThenFam> myTcpServers;
  bool myProcessing = false;
  std::map<DtTcpMsgSocket*, double> myConnectingSockets;
  std::uint32_t myConnectTimeout = 10;
  std::map<DtTcpMsgSocket*, std::unique_ptr<DtAssistantToAssistantConnectionMsg>> myPendingSyns;
  std::map<QORRti::DtU128, DtTcpMsgSocket*, U128Less> myOutgoingSockets;
  std::set<DtTcpMsgSocket*> myAcceptedSockets;
  // When each socket of myOutgoingSockets and myAcceptedSockets connected: its handshake must end in time.
  std::map<DtTcpMsgSocket*, double> myHandshakeStarts;
  std::list<std::unique_ptr<DtAssistanConnectionCbInfo>> myConnectionLostCallbacks;
  std::set<DeviceKey, cmpByMacAddrThenFam> myCheckedInterfaces;
  bool myAcceptRemoteCommands = false;
};
