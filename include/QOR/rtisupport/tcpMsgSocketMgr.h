#pragma once

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/rtisupport/msgBundler.h>
#include <QOR/rtisupport/tcpMsgSocket.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>

namespace QORRti {
class DtInetSocket;
class DtInetSocketMgr;
}  // namespace QORRti

using DtTcpSocketMgrCb = void (*)(DtTcpMsgSocket*, void*);

struct DtTcpSocketMgrCbInfo {
  DtTcpSocketMgrCb myCallback;
  void* myUserData;
  bool operator==(DtTcpSocketMgrCbInfo const& other) const {
    return myCallback == other.myCallback && myUserData == other.myUserData;
  }
};

// Server side of the TCP message sockets: listens on one port, wraps every accepted connection in a
// DtTcpMsgSocket with the current settings, reports new and lost connections and gives a client that
// reconnects from its old address and port its old message socket (with its queue) back.
class DtTcpMsgSocketMgr {
 public:
  using SocketSet = std::map<QORRti::DtInetTcpSocket*, DtTcpMsgSocket*>;

  DtTcpMsgSocketMgr(DtMsgHeaderReaderPtr const& reader, unsigned long maxMsgSize, int maxQueuedMessages);
  DtTcpMsgSocketMgr(DtTcpMsgSocketMgr const&) = delete;
  DtTcpMsgSocketMgr& operator=(DtTcpMsgSocketMgr const&) = delete;
  virtual ~DtTcpMsgSocketMgr();

  virtual bool openServerSocket(unsigned short port, QORRti::DtInetDevice* device,
                                QORRti::DtInetUtils::DtInetAddrFamily family, unsigned int flags);
  virtual void processConnections();
  virtual void addSocket(DtTcpMsgSocket* socket);
  // Takes a connected socket made outside the server socket as if that had just accepted it: the manager wraps
  // it, owns it from then on and tells the addition callbacks (a program without a network, as the fuzz targets,
  // hands its connections in here). False, the socket still the caller's, when it is not connected.
  virtual bool adoptConnection(QORRti::DtInetTcpSocket* socket);
  virtual void addSocketAdditionCallback(DtTcpSocketMgrCb cb, void* data);
  virtual void removeSocketAdditionCallback(DtTcpSocketMgrCb cb, void* data);
  virtual void addSocketRemovalCallback(DtTcpSocketMgrCb cb, void* data);
  virtual void removeSocketRemovalCallback(DtTcpSocketMgrCb cb, void* data);
  virtual void removeAndDelete(DtTcpMsgSocket* socket);
  virtual void enableBundling(unsigned long size);
  virtual void disableBundling();
  virtual void enableCompression(unsigned char level);
  virtual void disableCompression();
  virtual void setTcpNoDelay(bool on);
  virtual void setSendBufferSize(unsigned int bytes);
  virtual void setRecvBufferSize(unsigned int bytes);
  virtual int serverSocketState() const;
  virtual unsigned long maxMsgSize() const;

  void processNewConnections() { processConnections(); }
  bool isListening() const { return serverSocketState() == QORRti::DtInetSockListening; }
  SocketSet& socketSet() { return mySocketSet; }
  SocketSet::iterator socketIter(DtTcpMsgSocket* socket);
  SocketSet::iterator checkIfReconnecting(QORRti::DtInetTcpSocket const* socket);
  QORRti::DtString getLastError() const { return myLastError; }
  // The listening socket's port (useful after opening on port 0).
  unsigned short serverPort() const;
  // The listening socket's descriptor, readable when a connection waits to be accepted; -1 when not listening.
  int serverDescriptor() const;

 private:
  static bool connectionAdded(QORRti::DtInetSocket* socket, void* self);
  static bool connectionRemoved(QORRti::DtInetSocket* socket, void* self);
  bool onAdded(QORRti::DtInetSocket* socket);
  bool onRemoved(QORRti::DtInetSocket* socket);

  std::unique_ptr<QORRti::DtInetSocketMgr> myInner;
  SocketSet mySocketSet;
  // Each message socket's connection, the key of its entry in the set.
  std::unordered_map<DtTcpMsgSocket*, QORRti::DtInetTcpSocket*> myIndex;
  DtMsgHeaderReaderPtr myReader;
  std::int32_t myMaxQueuedMessages;
  std::uint64_t myMaxMsgSize;
  bool myTcpNoDelay = true;
  std::uint64_t myBundleSize = 0;
  std::uint8_t myCompressionLevel = 0;
  std::uint32_t myRecvBufferSize = 0;
  std::uint32_t mySendBufferSize = 0;
  std::list<DtTcpSocketMgrCbInfo> myAdditionCallbacks;
  std::list<DtTcpSocketMgrCbInfo> myRemovalCallbacks;
  QORRti::DtString myLastError;
};
