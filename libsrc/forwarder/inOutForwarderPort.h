#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forwarderPort.h"
#include "linkOnlyKinds.h"
#include "peerToPeerTcpSockMgr.h"
#include "routeMap.h"

class DtRIDParameters;
class DtForwarderNodeInfoMsg;
class DtUdpMsgSocket;

// The forwarder-to-forwarder port: listens on the forwarder port, connects to the neighbours the route map names
// and keeps one connection per neighbour, keyed by the neighbour's listening address and port. Of two forwarders
// that connect to each other, the connection the one with the higher node id initiated is kept.
class DtInOutForwarderPort : public DtForwarderPort {
 public:
  using Creator = std::function<DtForwarderPort*(DtRIDParameters const*, std::shared_ptr<DtRouteMap> const&,
                                                 QORRti::DtInetAddr const&, int, QORRti::DtInetEndpoint const&)>;

  DtInOutForwarderPort(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& routeMap,
                       QORRti::DtInetAddr const& address, int port, QORRti::DtInetEndpoint const& peer);
  ~DtInOutForwarderPort() override;

  static DtForwarderPort* create(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& routeMap,
                                 QORRti::DtInetAddr const& address, int port, QORRti::DtInetEndpoint const& peer);
  static void setCreatorFunction(Creator creator);

  bool isReady() const override { return myPortReady; }
  Received getNextMsg() override;
  // This port sends reliably only; its legacy datagram socket only receives.
  void sendByTransport(DtForwarderMsg const&) const override {}
  void sendToAllReliable(DtForwarderMsg const& msg) const override;
  void sendToListReliable(DtForwarderMsg const& msg, std::vector<DtAddrPort> const& keys) const override;
  int flush() override;
  bool congested() const override { return congestedBesides(nullptr); }
  void selectParams(DtSelectParams& params) override;
  void updateRoutes() override;
  // Accepts, completes handshakes, retries missing neighbours, reads waiting traffic and notices lost links.
  int checkConnectionStatus(DtAddrPort const* key) override;
  void clearNeededConnections() override;
  int abortPendingConnections() override;
  unsigned pendingConnectionsAborted() const override {
    return myPeerSocketMgr ? static_cast<unsigned>(myPeerSocketMgr->pendingConnectionsAborted()) : 0u;
  }
  std::vector<DtAddrPort> connections() const override;
  void listenToMulticastGroup(QORRti::DtInetAddr const&) override {}
  void dropMulticastGroup(QORRti::DtInetAddr const&) override {}
  void updateFederateConnectionId(unsigned long, unsigned long) override {}
  void descriptors(std::vector<int>& readers, std::vector<int>* writers = nullptr) const;
  DtAddrPort const& listeningAddress() const { return myListeningAddress; }
  DtPeerToPeerTcpSockMgr* socketMgr() const { return myPeerSocketMgr.get(); }
  // Which side initiated the connection to a neighbour (true: this one); false also when not connected.
  bool initiatedByUs(DtAddrPort const& key) const;
  bool isRoot() const { return myIsRoot; }
  // "[ own address:port" then each connection after the separator, then " ]".
  virtual QORRti::DtString connectionListToString(std::string const& separator) const;
  // This forwarder first, then each connection in key order: its key, node id (decimal) and name.
  virtual bool populateConnectionInformation(unsigned& count, std::vector<QORRti::DtString>& nodeIds,
                                             std::vector<QORRti::DtString>& names, std::vector<DtAddrPort>& keys) const;
  virtual void becomeRootForwarderNode();
  // The legacy distributed UDP mode (RTI_distributedUdpForwarderMode 1): datagrams sent to this host's UDP port are
  // read as best-effort traffic to forward. The LAN's own best-effort sends reach that port as well (looped back, or
  // sent to an address of this host); read again they would be forwarded again without end, so datagrams from the
  // LAN's send port on a local address are not taken.
  void setLegacyEchoPort(int port) { myLegacyEchoPort = port; }
  DtUdpMsgSocket* legacyUdpSocket() const { return myLegacyUdpSocket.get(); }

  // What neighbours say on a complete link, as the node-info processor hands it over (sender: the neighbour's
  // listening key).
  virtual void processForwarderNodeInfoMsg(Received const& msg);
  virtual void processMacAddrMsg(Received const& msg);
  virtual void processPortMsg(Received const& msg);
  virtual void processConnectToForwarderMsg(Received const& msg);
  // Hands a message of those four kinds to its handler; any other kind is left alone.
  virtual void processConnectionMessages(Received const& msg);
  // Without a routes file: links this forwarder to another one (when the route map takes it as new); true when a
  // socket to it exists, else whether it was new. With remember set, the forwarders it knows are introduced once its
  // node information arrives.
  virtual bool addPeerConnection(QORRti::DtString const& name, QORRti::DtInetAddr const& address, int port,
                                 bool remember);
  // Asks every known forwarder that has a socket, but the one named, to link to it (ConnectToForwarder).
  virtual void sendConnectToForwarderMsg(DtAddrPort const& key, QORRti::DtString const& name,
                                         QORRti::DtString const& hostName);
  // A requested peer answered: the forwarders known here are asked to link to it, and this forwarder links to each
  // new one the peer knows and asks those known here to do the same.
  virtual void distributeConnections(DtAddrPort const& key, QORRti::DtString const& name,
                                     QORRti::DtString const& hostName, std::set<DtForwarderNodeInfo> const& known);
  DtAddrPort const& requestedPeer() const { return myRequestedPeer; }

 private:
  struct Peer {
    DtTcpMsgSocket* mySocket = nullptr;   // the manager's
    mutable double myLastActivity = 0.0;  // last send on, or test of, the link
    unsigned myTestFailures = 0;          // connection tests failed in a row
    // The bytes the link's queue had sent when last looked at, and when they last grew (or the queue was empty).
    mutable std::uint64_t myProgressSent = 0;
    mutable double myProgressAt = 0.0;
    mutable std::uint64_t myBestEffortDropped = 0;  // best-effort messages left out while the link was congested
    double myBestEffortToldAt = -1e9;               // when that was last told
    mutable unsigned myReadsThisTick = 0;           // messages read since the last check of the connections
  };
  // What one neighbour may hand out between two checks of the connections (see getNextMsg).
  static constexpr unsigned theReadsPerTick = 1000;
  static Creator& creator();
  static void acceptedCb(DtTcpMsgSocket* socket, void* self);
  static void removedCb(DtTcpMsgSocket* socket, void* self);
  static void establishedCb(DtTcpMsgSocket* socket, void* self);
  // The manager's three events: a connection accepted, one of its sockets gone, an outgoing connection established.
  virtual void socketAdditionCb(DtTcpMsgSocket* socket);
  virtual void socketRemovalCb(DtTcpMsgSocket* socket);
  virtual void socketEstablishedCb(DtTcpMsgSocket* socket);
  // Inserts or replaces a connection; the round-robin position stays on the neighbour it was on.
  Peer& addConnection(DtAddrPort const& key, Peer peer);
  // Erases a connection; reading continues with the neighbour after it.
  void removeConnection(std::map<DtAddrPort, Peer>::iterator it);
  // The handshake messages waiting on accepted sockets and on links not yet complete: one from each.
  virtual void processInitializationMessages();
  // One message from each socket of the set that has one, appended; whether any was.
  virtual bool getInitializationMsgs(std::set<DtTcpMsgSocket*> const& sockets, std::vector<Received>& msgs, bool flag);
  // Reads one message with its source; true when there was one.
  virtual bool getInitializationMsg(DtTcpMsgSocket* socket, Received& msg, bool flag);
  // Flushes every connection's socket; false when one could not be flushed.
  virtual bool flushOnly();
  // Deletes the sockets given up, and the refused ones their peer has closed.
  void deleteGivenUp();
  // True when the socket is broken and could not be repaired now.
  virtual bool fixConnection(DtTcpMsgSocket* socket);
  // The key of the connection a socket carries, or null.
  DtAddrPort const* keyOfSocket(DtTcpMsgSocket const* socket) const;
  // The manager removes and deletes the socket; its removal callback handles the loss.
  virtual void processLostConnection(DtTcpMsgSocket* socket);
  // Links found disconnected by a check are repaired or taken down.
  void dropDisconnected();
  void established(DtAddrPort const& key, DtTcpMsgSocket* socket);
  // A host without interface addresses can have no connection: said, and true.
  bool noInterfaces() const;
  // The routes file's compression and bundling toward the neighbour of that name, on its link's socket.
  void applyLinkSettings(DtTcpMsgSocket* socket, DtAddrPort const& key);
  // A link that became usable: reported as established, or as restored when it came back within its repair window.
  void linkUp(DtAddrPort const& key, std::string const& name, std::string const& hostName, unsigned id);
  // Without a routes file (or with one that names no forwarder) this forwarder is entered into the route map under
  // its own name, with the peer it was started to join.
  void enterSelfAndPeer(QORRti::DtInetEndpoint const& peer);
  // The name and host name this forwarder gives itself in its node information.
  std::string localName() const;
  std::string localHostName() const;
  // A socket the manager removed, as it was: its endpoint's text and whether this port made it.
  struct Removed {
    std::string myEndpoint;
    bool myInitiated;
  };
  // A link that went: it is given the repair window to come back before its loss is reported. Either its broken
  // socket is given (repaired here first), or the manager has removed it (removed, or null when the port took it
  // down itself).
  void linkDown(DtAddrPort const& key, DtTcpMsgSocket* socket, Removed const* removed = nullptr);
  void expireRepairs();
  // Peer links hold a bounded queue; one whose neighbour let it fill and then takes nothing is dropped as lost.
  void boundQueue(DtTcpMsgSocket* socket);
  // Whether a link other than the one given (null: any) holds more than the high water while its neighbour still
  // takes from it: what would go on to it then waits in its senders' TCP (back-pressure), best-effort is left out.
  // Asked by issue 62: a site that floods its link, or a forwarder that stops reading, slows only its own traffic.
  bool congestedBesides(DtAddrPort const* except) const;
  bool overHighWater(Peer const& peer, double now) const;
  void dropStalled();
  void testConnections(DtAddrPort const* which, int& result);
  // Connects to the neighbours the route map names; the legacy datagram socket in its mode.
  virtual void initializeConnections();
  void connectMissing();
  // Takes the socket out of the handshake's sets; whether it was in one.
  bool removeFromPendingList(DtTcpMsgSocket* socket);
  // One attempt to connect to the peer; false when a socket to it exists already or the attempt failed at once.
  virtual bool connectToPeer(DtAddrPort const& key);
  // The socket of the connection to that listening key; null when none.
  DtTcpMsgSocket* socketFromListeningAddr(DtAddrPort const& key) const;
  // This port's own attempt to that key still connecting or in its handshake; null when none.
  DtTcpMsgSocket* attemptTo(DtAddrPort const& key) const;
  // An outgoing connection established without a routes file: its handshake begins.
  virtual void addInitiatedSocketDynamically(DtTcpMsgSocket* socket, DtAddrPort const& key);
  // Takes up the attempts to link to a peer that failed since last called.
  void foundIfStranded();
  virtual void sendPortMsg(DtTcpMsgSocket* socket);
  // An accepted socket whose peer gave its listening port, without a routes file.
  virtual void addReceivedSocketDynamically(DtTcpMsgSocket* socket, DtAddrPort const& key);
  // With a routes file: whether the connection to the peer of that listening key is the one kept (the one the
  // forwarder with the higher node id initiated); a socket not kept is dropped.
  virtual bool addSocketUsingRoutesFile(DtTcpMsgSocket* socket, DtAddrPort const& key);
  // A connection kept: its name, host name and node id from the route map (from the private address of the key's
  // pair where the key gives none), then the five-argument form.
  virtual void connectionCompleted(DtAddrPort const& key, DtTcpMsgSocket* socket);
  // The connection enters the table, gets the route map's compression and bundling, hears this forwarder's node
  // information and is told as established (or restored).
  virtual void connectionCompleted(QORRti::DtString const& name, QORRti::DtString const& hostName, unsigned nodeId,
                                   DtAddrPort const& key, DtTcpMsgSocket* socket);
  // Own connection that lost the tie-break: it waits in myConnectionsToDrop for the peer's connection.
  void keepUntilPeerConnects(DtAddrPort const& key, DtTcpMsgSocket* socket);
  // A routes-file peer with the lower id connected while this side, which keeps the link it makes, has none: a new
  // attempt replaces one still under way.
  void initiateAfresh(DtAddrPort const& key);
  void updateReadiness();
  void openLegacyUdpSocket();
  bool readLegacyDatagram(Received& r);
  void traceReceived(Received const& r, std::string const& socket) const;
  // The lines of a link that a check of the connections found broken and took down.
  void toldDropped(DtAddrPort const& key, std::string const& endpoint);
  void sendReliable(DtForwarderMsg const& msg, std::vector<DtAddrPort> const& keys, char const* service) const;
  bool isDynamic() const { return !myRouteMap->isConfiguredViaRoutesFile(); }
  virtual void sendForwarderNodeInfoMsg(DtTcpMsgSocket* socket, unsigned long idForRecipient);
  virtual void sendForwarderNodeInfoMsgToConnections();
  virtual void sendMacAddrMsg(DtTcpMsgSocket* socket);
  bool locallyInitiated(DtTcpMsgSocket const* socket) const;
  static DtAddrPort remoteKey(DtTcpMsgSocket const* socket);
  // A handshake message read before its connection is complete, to its handler by kind.
  void processHandshakeMessage(Received const& msg);
  void noticeLost(DtAddrPort const& key);
  // A neighbour as the route map knows it: its name, host name and node id (each from its private address when
  // its key gives none), as the link's callbacks are told them.
  struct Named {
    QORRti::DtString myName;
    QORRti::DtString myHost;
    unsigned myId;
  };
  Named namedInRouteMap(DtAddrPort const& key) const;
  AddressPair addressesOf(DtAddrPort const& key) const { return myRouteMap->publicPrivatePairByPublicAddress(key); }
  unsigned long long idOf(DtAddrPort const& key) const;

  bool myPortReady = false;
  // The peer whose node information is to be distributed; (any, 0) when none.
  DtAddrPort myRequestedPeer;
  DtAddrPort myListeningAddress;
  std::unique_ptr<DtPeerToPeerTcpSockMgr> myPeerSocketMgr;
  std::map<DtAddrPort, std::string> myNeededConnections;
  // With a routes file: the needed peers whose connection is not yet complete.
  std::map<DtAddrPort, std::string> myMissingConnections;
  std::map<DtAddrPort, Peer> myPeerConnections;
  // The round-robin read position, and the end taken at the last change of the table.
  std::map<DtAddrPort, Peer>::const_iterator myNextConnection = myPeerConnections.cend();
  std::map<DtAddrPort, Peer>::const_iterator myPeerConnectionsEnd = myPeerConnections.cend();
  // Sockets whose handshake is under way: with a routes file those this port initiated, not yet complete; without
  // one those connected whose peer's MAC address is awaited.
  std::set<DtTcpMsgSocket*> myPendingConnections;
  // Without a routes file: sockets this port initiated that have not yet connected.
  std::set<DtTcpMsgSocket*> myConnectingSockets;
  std::map<DtAddrPort, double> myRepairs;               // lost links and when their repair window ends
  std::map<DtTcpMsgSocket*, double> myAwaitingPortMsg;  // accepted, and when: silent ones are closed in time
  // With a routes file: connections initiated by a peer and refused by the tie-break. The peer closes each once
  // this side's own connection reaches it; flush deletes them then.
  std::set<DtTcpMsgSocket*> myRefusedSockets;
  // Own connections that lost the tie-break, closed when the peer's connection is accepted (processPortMsg).
  std::map<DtAddrPort, DtTcpMsgSocket*> myConnectionsToDrop;
  // Sockets this side gave up: deleted at the next flush; their going is no lost forwarder.
  std::set<DtTcpMsgSocket*> myDroppedSockets;
  bool myDropping = false;                             // the link going down is one this side gives up
  bool myLossEndsNode = false;                         // a lost connection's callback asked the node to stop
  mutable std::set<DtTcpMsgSocket const*> myToldLost;  // links found broken while sending, told once each
  std::vector<DtAddrPort> myFailedAttempts;
  // Links whose queue refused a message: since when, and the bytes their queue had sent then.
  struct Stall {
    double mySince;
    std::uint64_t mySent;
  };
  static constexpr double theStallSeconds = 5.0;
  // Above this a link's queue holds its feeders back: its bound is never reached while the neighbour takes data, and
  // what others send toward it waits behind little.
  static constexpr std::uint64_t theQueueHighWater = 4ull * 1024ull * 1024ull;
  // Above this a link takes no best-effort message; the kernel holds at most this unsent beyond what is in flight.
  static constexpr std::uint64_t theBestEffortHighWater = 256ull * 1024ull;
  static constexpr std::uint64_t theKernelUnsent = 256ull * 1024ull;
  // A neighbour that has taken nothing for this long holds nobody back: its queue fills and the link goes.
  static constexpr double theBackPressureSeconds = 2.0;
  mutable std::map<DtAddrPort, Stall> myStalled;
  mutable std::map<DtAddrPort, double> myStallWarnings;  // when each link's refusals were last told
  // Every connected socket, under its remote endpoint, from the moment it connects until it is removed.
  std::map<DtAddrPort, DtTcpMsgSocket*> myEmbryonicConnections;
  // Ids this forwarder gave to peers that connected to it.
  std::map<DtTcpMsgSocket*, unsigned long> myAssignedNodeIds;
  // Connections on which this forwarder, holding the dorazad, answered an offered id with a fresh one.
  std::set<DtTcpMsgSocket*> myFreshIdsGiven;
  // The handshake messages are being read: a handler's updateRoutes does not read more under it.
  bool myReadingInitialization = false;
  // Without a routes file: the peer's MAC address came, its node information is awaited.
  std::set<DtTcpMsgSocket*> myAwaitingNodeInfo;
  // Without a routes file: connected sockets this side initiated, and those the peer initiated.
  std::set<DtTcpMsgSocket*> myInitiatedSockets;
  std::set<DtTcpMsgSocket*> myReceivedSockets;
  // The remote endpoint of a connection to the peer's listening key, and back.
  std::map<DtAddrPort, DtAddrPort> myListeningBySource;
  std::map<DtAddrPort, DtAddrPort> mySourceByListening;
  // Sockets this port initiated and still tracks.
  std::vector<DtTcpMsgSocket*> myLocallyInitiated;
  QORRti::DtClock myPortClock;
  // The device of the interface address, on which the port listens (first made for the any address).
  QORRti::DtInetDevice myInterface{QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4)};
  double myNextRetry = 0.0;
  unsigned long mySequenceNumber = 0;
  bool myIsRoot = false;
  // The message last handed out; valid until the next getNextMsg. A copy: the handshake reading that follows the
  // read may delete the socket whose buffer held it (a link replaced by the peer's own).
  std::vector<char> myCurrent;
  std::unique_ptr<DtUdpMsgSocket> myLegacyUdpSocket;  // only in the legacy distributed UDP mode
  int myLegacyEchoPort = -1;
  // A datagram is nobody's word: forwarded, it would reach the other LANs over their trusted links.
  DtLinkOnlyKindFilter myLegacyLinkOnly;
};
