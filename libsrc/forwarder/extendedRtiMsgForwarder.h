#pragma once

#include <QOR/qzutil/qzThreadSafeQueue.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "dorAzadTrackingFilter.h"
#include "forwarderPort.h"
#include "linkOnlyKinds.h"
#include "rtiMessageForwarder.h"
#include "threadSafeQueue.h"

class DtUdpMsgSocket;
class DtRtiMsg;

// The LAN side of a forwarder node: the RTI message forwarder plus a receive queue from which the node takes every
// message read on the LAN, and the best-effort side over UDP (to the configured destination, or in distributed
// UDP mode to each message's multicast group, whose LAN traffic it also reads).
class DtExtendedRtiMsgForwarder : public DtRtiMsgForwarder {
 public:
  // bufferMessages: every message read from the LAN is copied into the receive queue for the node, and the
  // dorazad handshake is decided across forwarders.
  DtExtendedRtiMsgForwarder(unsigned long forwarderId, DtRIDParameters const* params, bool bufferMessages);
  ~DtExtendedRtiMsgForwarder() override;

  void init() override;
  // The filters act from now on (the LAN port calls it once its callbacks are registered).
  virtual void applyFilters() { applyRegisteredFilters(); }
  // What forwarders say to each other about their links (the node-info filter's kinds).
  static bool isForwarderInternal(unsigned kind);
  // One complete message and how it is to travel (reliable: TCP to every client; else UDP).
  virtual void sendByTransport(char* msg, unsigned long length, bool reliable);
  virtual void sendToAllReliable(char* msg, unsigned long length);
  // False when the message could not be sent (the send socket is not open, or the send failed).
  virtual bool sendBestEffort(char* msg, unsigned long length);
  // Hands the node a message made on this forwarder as if it had been read from the LAN.
  void sendMessageToWan(DtRtiMsg& msg) override;
  // Whether the node wants a message read from the LAN at all (none set: every one). A message it would neither
  // act on nor send anywhere is not copied into the receive queue.
  void setWanInterest(std::function<bool(char const*, unsigned long)> interest) { myWanInterest = std::move(interest); }
  // False when the UDP send socket is not open or its flush failed.
  virtual bool flush();
  // The next message read on the LAN, or null; valid until the next call. With nothing queued it makes one pass
  // of LAN work first (connections read and flushed, datagrams read).
  virtual std::vector<char> const* getNextMsg();
  // The node checked its connections: the start of a tick.
  void connectionsChecked();
  // What a wait watches: the connections (through their readiness set, which stands for every connection not held
  // back, issue 110; writers: those with output queued) and the UDP receive socket. The send socket is not watched.
  virtual void selectParams(DtSelectParams& params);
  virtual void listenToMulticastGroup(QORRti::DtInetAddr const& group);
  virtual void dropMulticastGroup(QORRti::DtInetAddr const& group);
  std::size_t queuedMessages() const { return myReceiveQueue.size(); }
  DtUdpMsgSocket* udpSendSocket() const { return myUdpSendSocket.get(); }
  DtUdpMsgSocket* udpReceiveSocket() const { return myUdpReceiveSocket.get(); }

  // What the LAN port hears of its clients. A pair registered twice is called once; the lists have no removal.
  using FederateJoinedCb = void (*)(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                                    QORRti::DtString const& federationName, unsigned connectionId,
                                    unsigned federateHandle, DtAddrPort const& key, QORRti::DtString const& hostName,
                                    unsigned processId, QORRti::DtString const& processName,
                                    QORRti::DtString const& commandArgs, int hlaVersion, void* data);
  using FederateResignedCb = void (*)(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                                      unsigned connectionId, unsigned federateHandle, DtAddrPort const& key,
                                      void* data);
  using SocketQueueCb = DtForwarderPort::SocketQueueCb;
  using SocketCb = DtForwarderPort::ConnectionCb;
  void addFederateJoinedCb(FederateJoinedCb fn, void* data) { myFederateJoinedCbs.add(fn, data); }
  void addFederateResignedCb(FederateResignedCb fn, void* data) { myFederateResignedCbs.add(fn, data); }
  void addSocketAdditionCb(SocketCb fn, void* data) { mySocketAdditionCbs.add(fn, data); }
  void addSocketRemovalCb(SocketCb fn, void* data) { mySocketRemovalCbs.add(fn, data); }
  void addSocketQueueCb(SocketQueueCb fn, void* data) { mySocketQueueCbs.add(fn, data); }
  // The dorazad's coming and going, as the dorazad tracking filter in use tells it.
  virtual void addExecConnectionEstablishedCb(DtDorAzadTrackingFilter::EstablishedCb fn, void* data);
  virtual void removeExecConnectionEstablishedCb(DtDorAzadTrackingFilter::EstablishedCb fn, void* data);
  virtual void addExecConnectionLostCb(DtDorAzadTrackingFilter::LostCb fn, void* data);
  virtual void removeExecConnectionLostCb(DtDorAzadTrackingFilter::LostCb fn, void* data);
  virtual DtFederateTrackingFilter* fedHandleTrackingFilter() const { return federateTrackingFilter(); }
  using DtRtiMsgForwarder::federateJoined;
  using DtRtiMsgForwarder::federateResigned;
  virtual void federateJoined(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                              QORRti::DtString const& federationName, unsigned connectionId, unsigned federateHandle,
                              DtAddrPort const& key, QORRti::DtString const& hostName, unsigned processId,
                              QORRti::DtString const& processName, QORRti::DtString const& commandArgs,
                              int hlaVersion);
  virtual void federateResigned(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                                unsigned connectionId, unsigned federateHandle, DtAddrPort const& key);
  virtual void updateSocketQueueStatus(unsigned connectionId, int queued);

  // The LAN connections: those added and those dropped since each list was last asked for (each once), and those
  // there are now, by peer address and port.
  virtual std::vector<DtAddrPort> newConnections();
  virtual std::vector<DtAddrPort> droppedConnections();
  virtual std::vector<DtAddrPort> connections() const;
  virtual void refreshConnectionList() const;

 protected:
  void onAdded(DtTcpMsgSocket* socket) override;
  void onRemoved(DtTcpMsgSocket* socket) override;

 private:
  // (added, ((peer address, peer port), descriptor))
  using ConnectionChange = std::pair<bool, std::pair<DtAddrPort, int>>;
  DtPortCallbackList<FederateJoinedCb> myFederateJoinedCbs;
  DtPortCallbackList<FederateResignedCb> myFederateResignedCbs;
  DtPortCallbackList<SocketQueueCb> mySocketQueueCbs;
  DtPortCallbackList<SocketCb> mySocketAdditionCbs;
  DtPortCallbackList<SocketCb> mySocketRemovalCbs;
  mutable DtThreadSafeQueue<ConnectionChange> myConnectionChanges;
  mutable std::set<std::pair<DtAddrPort, int>> myConnectionSet;
  std::map<DtTcpMsgSocket const*, int> myDescriptors;  // as each connection came: a closed socket may have none
  mutable std::vector<DtAddrPort> myNewConnections;
  mutable std::vector<DtAddrPort> myDroppedConnections;
  std::vector<int> myReaders, myWriters;  // a wait's descriptors, kept so that a wait allocates nothing

  std::unique_ptr<DtUdpMsgSocket> openUdpSocket(QORRti::DtInetAddr const& address, unsigned int flags,
                                                QORRti::DtInetAddr const& deviceAddress);
  void readDatagrams();

  DtThreadSafeBufferQueue<char> myReceiveQueue;
  std::unique_ptr<DtMessageBufferFilter> myMessageBufferFilter;
  bool myBufferMessages;
  std::function<bool(char const*, unsigned long)> myWanInterest;
  std::unique_ptr<std::vector<char>> myCurrentMsg;
  std::unique_ptr<DtUdpMsgSocket> myUdpSendSocket;
  std::unique_ptr<DtUdpMsgSocket> myUdpReceiveSocket;
  // A datagram is nobody's word: relayed on, it would reach the other LANs' federates over their trusted links.
  DtLinkOnlyKindFilter myLinkOnly;
  // Messages handed out since the node last checked its connections, and what one tick's pump may take of the LAN.
  // The daemon pumps without a time limit while messages come: a LAN client sending without pause kept the pump
  // from ending, and the connection checks (the dorazad's stop among them), the tick callbacks and the neighbours'
  // connections were never looked at again.
  unsigned myHandedOut = 0;
  static constexpr unsigned theMessagesPerCheck = 1000;
  bool myPassDue = true;  // the first poll of a tick makes its pass whatever the readiness set says (timed work)
  bool myPolled = true;   // getNextMsg was called since the last check of the connections
};
