#pragma once

#include <QOR/qzutil/qzInetSocket.h>

#include <map>
#include <utility>
#include <vector>

namespace QORRti {

class DtInetTcpSocket;
class DtInetUdpSocket;
class DtInetSocketMgr;

using DtInetSocketCb = bool (*)(DtInetSocket*, void*);
using DtInetSocketCreationCb = DtInetSocket* (*)(void*, DtInetSocketMgr*);

struct DtInetSocketCbInfo {
  DtInetSocketCbInfo(DtInetSocketCb cb, void* data, int priority)
      : myCallback(cb), myUserData(data), myPriority(priority) {}
  DtInetSocketCb myCallback;
  void* myUserData;
  int myPriority;
};

// Many TCP or UDP connections behind one object: an optional server socket that accepts or receives, client
// connections to given peers, sends to all or some peers and receives from whichever has data. It does not own
// the connection sockets: removed ones go to the removal callbacks.
class DtInetSocketMgr {
 public:
  using SocketList = std::multimap<DtInetEndpoint, DtInetSocket*>;

  explicit DtInetSocketMgr(unsigned int connectionFlags);
  DtInetSocketMgr(DtInetEndpoint& serverEndpoint, DtInetDevice* device, unsigned int serverFlags,
                  unsigned int connectionFlags, DtInetUtils::DtInetAddrFamily family);
  DtInetSocketMgr(DtInetSocketMgr const&) = delete;
  DtInetSocketMgr& operator=(DtInetSocketMgr const&) = delete;
  virtual ~DtInetSocketMgr();

  // Accepts the connections waiting, at most theAcceptsPerPass a call: a flood of connections must not keep the
  // caller from serving those it has (a caller's loop comes back for the rest on its next pass). Kept against an
  // unbounded pass: under connection churn a lock-step pair behind a forwarder was granted nothing.
  static constexpr int theAcceptsPerPass = 64;
  virtual int processConnections();
  virtual DtInetSocket* addConnection(DtInetEndpoint const& endpoint, unsigned short localPort, DtInetDevice* device,
                                      bool openNow, bool ownSocket);
  virtual DtInetSocket* addConnection(DtInetSocket const* socket);
  virtual bool removeConnection(DtInetEndpoint const& endpoint);
  virtual bool removeConnection(DtInetSocket const* socket);
  virtual DtInetSocket* serverSocket() const;
  virtual SocketList const& socketList() const;
  virtual DtInetSocket* peerSocket(DtInetEndpoint const& endpoint) const;
  virtual int sendTo(char* data, int length, std::vector<DtInetEndpoint*>& destinations, unsigned int flags);
  virtual int sendTo(std::vector<std::vector<char>*> chain, std::vector<DtInetEndpoint*>& destinations,
                     unsigned int flags);
  virtual int recvFrom(char* buffer, unsigned long length, DtInetEndpoint& from, unsigned int flags);
  virtual int recvToChainFrom(std::vector<std::vector<char>*>& chain, DtInetEndpoint& from, unsigned int flags);
  virtual void addSocketAdditionCallback(DtInetSocketCb cb, void* data, int priority);
  virtual void removeSocketAdditionCallback(DtInetSocketCb cb, void* data);
  virtual void addSocketRemovalCallback(DtInetSocketCb cb, void* data, int priority);
  virtual void removeSocketRemovalCallback(DtInetSocketCb cb, void* data);
  virtual unsigned int getServerFlags() const;
  virtual unsigned int getConnectionFlags() const;
  virtual int getLastError();
  virtual DtString getLastErrorString();
  virtual void clearError();
  virtual void addSocketCreationCallback(DtInetSocketCreationCb cb, void* data);
  virtual int processNewTcpConnections();
  virtual int processNewUdpConnections();
  virtual DtInetSocket* removeByKey(DtInetEndpoint const& endpoint, SocketList& list);
  virtual bool removeByItem(DtInetSocket const* socket, SocketList& list);

  std::map<int, DtInetSocketCbInfo*> const& additionCallbacks() const { return myAdditionCallbacks; }

 private:
  using CallbackMap = std::map<int, DtInetSocketCbInfo*>;
  static void addCallback(CallbackMap& map, DtInetSocketCb cb, void* data, int priority);
  static void removeCallback(CallbackMap& map, DtInetSocketCb cb);
  void notifyRemoved(DtInetSocket* socket);
  template <typename Receive>
  int receive(DtInetEndpoint& from, Receive op);
  // Sends on each connection to the destinations, or on all when none are named; send answers false for a
  // connection whose send failed, which is then dropped.
  template <typename Send>
  void sendToEach(std::vector<DtInetEndpoint*>& destinations, Send send);

  DtInetSocket* myServerSocket = nullptr;
  DtInetTcpSocket* myTcpServerSocket = nullptr;
  DtInetUdpSocket* myUdpServerSocket = nullptr;
  SocketList mySocketList;
  std::pair<DtInetEndpoint, DtInetSocket*> myLastRead{DtInetEndpoint(), nullptr};
  CallbackMap myAdditionCallbacks;
  CallbackMap myRemovalCallbacks;
  DtInetSocketCreationCb myCreationCallback = nullptr;
  void* myCreationCallbackData = nullptr;
  unsigned int myServerFlags = 0xCC3;
  unsigned int myConnectionFlags;
  int myLastError = 0;
  DtString myLastErrorString;
  DtInetTcpSocket* myAcceptSocket = nullptr;
};

}  // namespace QORRti
