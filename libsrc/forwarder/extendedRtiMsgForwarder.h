#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
  DtExtendedRtiMsgForwarder(unsigned long forwarderId, DtRIDParameters const* params);
  ~DtExtendedRtiMsgForwarder() override;

  void init() override;
  // What forwarders say to each other about their links: never sent to LAN clients.
  static bool isForwarderInternal(unsigned kind);
  // What belongs to one LAN connection and is answered by the hub itself: never handed to the node.
  static bool staysOnLan(unsigned kind);
  // One complete message and how it is to travel (reliable: TCP to every client; else UDP).
  virtual void sendByTransport(char* msg, unsigned long length, bool reliable);
  virtual void sendToAllReliable(char* msg, unsigned long length);
  // False when the message could not be sent: no open send socket, or no multicast group to send it to.
  virtual bool sendBestEffort(char* msg, unsigned long length);
  // Hands the node a message made on this forwarder as if it had been read from the LAN.
  void sendMessageToWan(DtRtiMsg& msg) override;
  // Whether the node wants a message read from the LAN at all (none set: every one). A message it would neither
  // act on nor send anywhere is not copied into the receive queue.
  void setWanInterest(std::function<bool(char const*, unsigned long)> interest) { myWanInterest = std::move(interest); }
  // False when the UDP send socket is not open or its flush failed.
  virtual bool flush();
  // The next message read on the LAN, or null; valid until the next call.
  virtual std::vector<char> const* getNextMsg();
  virtual void addDescriptors(std::vector<int>& readers);
  virtual void listenToMulticastGroup(QORRti::DtInetAddr const& group);
  virtual void dropMulticastGroup(QORRti::DtInetAddr const& group);
  std::size_t queuedMessages() const { return myReceiveQueue.size(); }
  DtUdpMsgSocket* udpSendSocket() const { return myUdpSendSocket.get(); }
  DtUdpMsgSocket* udpReceiveSocket() const { return myUdpReceiveSocket.get(); }

 private:
  std::unique_ptr<DtUdpMsgSocket> openUdpSocket(QORRti::DtInetAddr const& address, unsigned int flags,
                                                QORRti::DtInetAddr const& deviceAddress);
  void readDatagrams();

  DtThreadSafeBufferQueue<char> myReceiveQueue;
  std::function<bool(char const*, unsigned long)> myWanInterest;
  std::unique_ptr<std::vector<char>> myCurrentMsg;
  std::unique_ptr<DtUdpMsgSocket> myUdpSendSocket;
  std::unique_ptr<DtUdpMsgSocket> myUdpReceiveSocket;
  bool myWarnedNoGroup = false;
  // A datagram is nobody's word: relayed on, it would reach the other LANs' federates over their trusted links.
  DtLinkOnlyKindFilter myLinkOnly;
  bool myWarnedClosed = false;
};
