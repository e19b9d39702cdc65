#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "routeMap.h"

class DtRIDParameters;

// The forwarder-to-forwarder port: listens on the forwarder port, connects to the neighbours the route map names
// and keeps one connection per neighbour, keyed by the neighbour's listening address and port. Of two forwarders
// that connect to each other, the connection the one with the higher node id initiated is kept.
class DtInOutForwarderPort {
 public:
  struct Received {
    DtAddrPort mySender;
    std::vector<char> myBytes;
  };

  DtInOutForwarderPort(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& routeMap);
  virtual ~DtInOutForwarderPort();
  DtInOutForwarderPort(DtInOutForwarderPort const&) = delete;
  DtInOutForwarderPort& operator=(DtInOutForwarderPort const&) = delete;

  bool isOk() const { return myOk; }
  bool isReady() const { return myPortReady; }
  // Accepts, completes handshakes, retries missing neighbours and reads one pass of traffic into out.
  void service(std::vector<Received>& out);
  void sendToListReliable(char const* msg, unsigned long length, std::vector<DtAddrPort> const& keys);
  std::vector<DtAddrPort> connections() const;
  void descriptors(std::vector<int>& readers) const;
  void flush();
  DtAddrPort const& listeningAddress() const { return myListeningAddress; }
  // Which side initiated the connection to a neighbour (true: this one); false also when not connected.
  bool initiatedByUs(DtAddrPort const& key) const;

 private:
  struct Peer {
    std::unique_ptr<DtTcpMsgSocket> myOwned;  // outgoing sockets are ours; accepted ones belong to the manager
    DtTcpMsgSocket* mySocket = nullptr;
    bool myInitiated = false;
  };
  static void acceptedCb(DtTcpMsgSocket* socket, void* self);
  static void removedCb(DtTcpMsgSocket* socket, void* self);
  void connectMissing();
  void sendPortMsg(DtTcpMsgSocket* socket);
  void handshake(DtTcpMsgSocket* socket, char* msg, unsigned long length);
  void updateReadiness();
  unsigned long long idOf(DtAddrPort const& key) const;
  bool isNeeded(DtAddrPort const& key) const { return myNeeded.count(key) != 0; }

  DtRIDParameters const* myParams;
  std::shared_ptr<DtRouteMap> myRouteMap;
  bool myOk = false;
  bool myPortReady = false;
  bool myAnnouncedWaiting = false;
  DtAddrPort myListeningAddress;
  std::unique_ptr<DtTcpMsgSocketMgr> mySocketMgr;
  std::map<DtAddrPort, std::string> myNeeded;
  std::map<DtAddrPort, Peer> myPeerConnections;
  std::map<DtAddrPort, std::unique_ptr<DtTcpMsgSocket>> myPendingOutgoing;
  std::set<DtTcpMsgSocket*> myAwaitingPortMsg;
  std::set<DtTcpMsgSocket*> myRefused;
  std::map<DtTcpMsgSocket*, DtAddrPort> myAcceptedKeys;
  QORRti::DtClock myClock;
  double myNextRetry = 0.0;
  unsigned long mySequenceNumber = 0;
};
