#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <list>
#include <map>
#include <memory>
#include <set>

// The TCP message socket manager of forwarder-to-forwarder links: besides accepting peers it connects out to them
// without blocking, follows each attempt until it is established or fails, tells its users when one is established
// and restores a lost outgoing link by a new attempt. Nothing here waits on the network: the daemon's one thread
// also serves the LAN.
class DtPeerToPeerTcpSockMgr : public DtTcpMsgSocketMgr {
 public:
  struct DtSocketCbInfo {
    DtTcpSocketMgrCb myCallback;
    void* myUserData;
    bool operator==(DtSocketCbInfo const& o) const { return myCallback == o.myCallback && myUserData == o.myUserData; }
  };

  DtPeerToPeerTcpSockMgr(int defaultPeerPort, DtMsgHeaderReaderPtr const& reader, unsigned long maxMsgSize,
                         int maxQueuedMessages, int reconnectTries, float reconnectDelay);
  ~DtPeerToPeerTcpSockMgr() override;

  void processConnections() override;
  void removeAndDelete(DtTcpMsgSocket* socket) override;
  // Whether this side made the connection (the peer accepted it).
  bool initiated(DtTcpMsgSocket const* socket) const { return myInitiated.count(socket) != 0; }
  virtual DtTcpMsgSocket* connectToPeer(QORRti::DtInetAddr const& address, QORRti::DtInetDevice* device);
  // The new pending socket (owned here until it is established), or null when the attempt failed at once.
  virtual DtTcpMsgSocket* connectToPeer(QORRti::DtInetAddr const& address, int port, QORRti::DtInetDevice* device);
  virtual void removeAndDeletePeerConnection(DtTcpMsgSocket* socket, bool aborted);
  // Starts restoring a lost link: an outgoing one gets a new attempt to the same peer, which becomes pending and is
  // announced through the established callbacks once it connects; an accepted one waits for its peer to come back.
  // True when the link already works again.
  virtual bool repairPeerSocket(DtTcpMsgSocket* socket);
  virtual void addSocketEstablishedCallback(DtTcpSocketMgrCb cb, void* data);
  virtual void removeSocketEstablishedCallback(DtTcpSocketMgrCb cb, void* data);

  int abortPendingConnections();
  int pendingConnectionsAborted() const { return myAborted; }
  bool isPending(DtTcpMsgSocket const* socket) const;
  std::size_t pendingCount() const { return myPending.size(); }
  // How long a lost link may take to come back before it counts as lost: the reconnect tries times their delay.
  int reconnectTries() const { return myReconnectTries; }
  double repairWindow() const { return myReconnectTries <= 0 ? 0.0 : myReconnectTries * double(myReconnectDelay); }
  void enableBundling(unsigned long size) override;
  void enableCompression(unsigned char level) override;
  void setSendBufferSize(unsigned int bytes) override;
  void setRecvBufferSize(unsigned int bytes) override;

 private:
  struct Pending {
    std::unique_ptr<DtTcpMsgSocket> mySocket;
  };
  // 1: the attempt connected; 0: still in progress; -1: it failed.
  static int connectOutcome(DtTcpMsgSocket* socket);
  void failPending(DtTcpMsgSocket* socket);
  void applySettings(DtTcpMsgSocket* socket) const;

  int myDefaultPeerPort;
  int myAborted = 0;
  std::map<DtTcpMsgSocket*, Pending> myPending;
  std::set<DtTcpMsgSocket const*> myInitiated;
  bool myBusy = false;
  std::list<DtSocketCbInfo> myEstablishedCallbacks;
  int myReconnectTries;
  float myReconnectDelay;
  DtMsgHeaderReaderPtr myPeerReader;
  unsigned long myPeerMaxMsgSize;
  int myPeerMaxQueued;
  unsigned long myBundle = 0;
  unsigned char myCompression = 0;
  unsigned int myRecvBuffer = 0;
  unsigned int mySendBuffer = 0;
};
