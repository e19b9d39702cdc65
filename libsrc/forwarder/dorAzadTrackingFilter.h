#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <string>
#include <utility>
#include <vector>

#include "messageFilter.h"

class DtDisconnectMsg;
class DtDorAzadConnectMsg;
class DtDorAzadDisconnectMsg;
class DtDorAzadHandshakeMsg;
class DtDorAzadShutdownForwarderMsg;
class DtReconnectMsg;

// What the LAN side knows of the dorazad's connection.
class DtDorAzadConnectionState {
 public:
  DtDorAzadConnectionState(bool reconnectEnabled, double timeout)
      : myReconnectEnabled(reconnectEnabled), myReconnectTimeout(timeout) {}
  bool dorAzadAvailable() const { return myState == 1; }
  bool noConnectionAvailable() const { return myState == 0; }
  bool isWaitingForReconnect() const { return myState == 2; }
  unsigned int dorAzadConnID() const { return myConnId; }
  // The dorazad was connected with a socket of this forwarder (not only heard of through the forwarder network).
  bool dorAzadIsLocalConnection() const { return myLocal; }
  DtTcpMsgSocket const* dorAzadSock() const { return mySocket; }
  bool reconnectEnabled() const { return myReconnectEnabled; }
  QORRti::DtString const& hostName() const { return myHostName; }
  int state() const { return myState; }
  bool dorAzadConnected(unsigned int id, DtTcpMsgSocket const* socket, QORRti::DtString const& host);
  bool dorAzadReconnected(unsigned int id, DtTcpMsgSocket const* socket, QORRti::DtString const& host);
  bool dorAzadDisconnected();
  bool dorAzadTimedOutReconnect() {
    myState = 3;
    return true;
  }
  bool dorAzadDisconnectMsgReceived();
  void resetDorAzadConnID();
  // The dorazad's connection is gone (its socket is being deleted): the state keeps its id and waits for a
  // reconnect, but never the socket.
  void forgetSocket(DtTcpMsgSocket const* socket) {
    if (socket == mySocket) mySocket = nullptr;
  }
  bool hasTimeElapsed() const { return myDisconnectClock.elapsedRealTime() >= myReconnectTimeout; }
  // Whether the dorazad's connection is usable; the socket itself is asked at most every quarter time-out.
  bool testDorAzadConnectionStatus();

 private:
  bool myLocal = false;
  unsigned int myConnId = 0;
  DtTcpMsgSocket const* mySocket = nullptr;
  int myState = 0;
  bool myReconnectEnabled;
  double myReconnectTimeout;
  QORRti::DtClock myDisconnectClock;
  QORRti::DtClock myStatusClock;
  QORRti::DtString myHostName;
};

// Keeps the dorazad connection state of the LAN side: grants the first dorazad's handshake, denies later ones,
// follows its disconnects and reconnects and passes on its shut-down request.
class DtDorAzadTrackingFilter : public DtMessageFilter {
 public:
  DtDorAzadTrackingFilter(DtRtiMsgForwarder* forwarder, std::pair<QORRti::DtInetAddr, int> const& root,
                          bool reconnectEnabled, double timeout);

  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;
  virtual void processTimeout();
  // Told by the LAN side before a connection's socket is deleted.
  void connectionRemoved(DtTcpMsgSocket const* socket) { myState.forgetSocket(socket); }
  virtual bool dorAzadAvailable() const { return myState.dorAzadAvailable(); }
  virtual unsigned int dorAzadConnId() const { return myState.dorAzadConnID(); }
  virtual DtTcpMsgSocket const* dorAzadSocket() const { return myState.dorAzadSock(); }
  DtDorAzadConnectionState const& state() const { return myState; }

  using EstablishedCb = int (*)(QORRti::DtString const& name, unsigned int id,
                                std::pair<QORRti::DtInetAddr, int> const& address, QORRti::DtString const& host,
                                bool fullyCompliant, void* data);
  using LostCb = int (*)(QORRti::DtString const& name, unsigned int id,
                         std::pair<QORRti::DtInetAddr, int> const& address, void* data);
  // Each pair once; removal takes the first equal pair.
  virtual void addExecConnectionEstablishedCb(EstablishedCb fn, void* data);
  virtual void removeExecConnectionEstablishedCb(EstablishedCb fn, void* data);
  virtual void addExecConnectionLostCb(LostCb fn, void* data);
  virtual void removeExecConnectionLostCb(LostCb fn, void* data);
  // Every callback of the list in order; -1 when any of them returned -1.
  virtual int execConnectionEstablished(QORRti::DtString const& name, unsigned int id,
                                        std::pair<QORRti::DtInetAddr, int> const& address, QORRti::DtString const& host,
                                        bool fullyCompliant);
  virtual int execConnectionLost(QORRti::DtString const& name, unsigned int id,
                                 std::pair<QORRti::DtInetAddr, int> const& address, QORRti::DtString const& host);
  // The same on the filter given as user data: the established form is itself an EstablishedCb, so one filter's
  // callbacks can be chained to another's.
  static int execConnectionEstablished(QORRti::DtString const& name, unsigned int id,
                                       std::pair<QORRti::DtInetAddr, int> const& address, QORRti::DtString const& host,
                                       bool fullyCompliant, void* filter);
  static int execConnectionLost(QORRti::DtString const& name, unsigned int id,
                                std::pair<QORRti::DtInetAddr, int> const& address, QORRti::DtString const& host,
                                void* filter);

 protected:
  // Each message viewed as its class; the destinations are changed only where a message is refused (issue 32).
  virtual void processDisconnectMsg(DtDisconnectMsg const& msg, DtTcpMsgSocket* source);
  virtual void processDorAzadConnectMsg(DtDorAzadConnectMsg const& msg, DtTcpMsgSocket* source,
                                        DtSocketMap& destinations);
  virtual void processDorAzadDisconnectMsg(DtDorAzadDisconnectMsg const& msg, DtTcpMsgSocket* source,
                                           DtSocketMap& destinations);
  virtual void processReconnectMsg(DtReconnectMsg const& msg, DtTcpMsgSocket* source, DtSocketMap& destinations);
  virtual void processShutdownMsg(DtDorAzadShutdownForwarderMsg const& msg, DtTcpMsgSocket* source,
                                  DtSocketMap& destinations);
  virtual void processHandshakeMsg(DtDorAzadHandshakeMsg const& msg, DtTcpMsgSocket* source, DtSocketMap& destinations);
  void sendDorAzadDisconnect(DtTcpMsgSocket* source, unsigned int id);

  DtRtiMsgForwarder* myForwarder;
  std::pair<QORRti::DtInetAddr, int> myRoot;
  DtDorAzadConnectionState myState;
  // Set while this filter sends a message of its own making, so that it is told apart from one off the wire.
  bool myOwnMessage = false;
  std::vector<std::pair<EstablishedCb, void*>> myEstablishedCbs;
  std::vector<std::pair<LostCb, void*>> myLostCbs;
  bool myFullyCompliant = false;  // what the dorazad's granted handshake said
  // Tells the connection's end to the callbacks.
  void reportEstablished(DtTcpMsgSocket const* socket, unsigned int id, QORRti::DtString const& host);
  void reportLost(DtTcpMsgSocket const* socket, unsigned int id);
};

// The tracking filter of a forwarder node's LAN side: the handshake is decided across the forwarders by the
// node, so a request only goes on to the node, and a granted answer becomes the dorazad's connection.
class DtDorAzadDistributedTrackingFilter : public DtDorAzadTrackingFilter {
 public:
  // The time-out in whole seconds.
  DtDorAzadDistributedTrackingFilter(DtRtiMsgForwarder* forwarder, std::pair<QORRti::DtInetAddr, int> const& root,
                                     bool reconnectEnabled, int timeout)
      : DtDorAzadTrackingFilter(forwarder, root, reconnectEnabled, timeout) {}

 protected:
  void processHandshakeMsg(DtDorAzadHandshakeMsg const& msg, DtTcpMsgSocket* source,
                           DtSocketMap& destinations) override;
};
