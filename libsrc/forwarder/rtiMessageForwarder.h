#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzRunnable.h>
#include <QOR/qzutil/qzSelectParam.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/bitMask.h>
#include <QOR/rtisupport/hlaVersionId.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <sys/epoll.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "lanFlowControl.h"
#include "parallelFlush.h"

class DtRIDParameters;
class DtRtiMsg;
class DtFilteredTcpForwarder;
class DtDorAzadTrackingFilter;
class DtFederateTrackingFilter;
class DtConnectionTrustFilter;
class DtFedexMsgFilter;
class DtConnectConfirmFilter;
class DtMulitcastDiscoveryMgr;
class DtMessageFilter;
class DtRoutePrinterFilter;
class DtInternalRoutePrinterFilter;
class DtUpdateInterRoutingFilter;
class DtInternalRoutingFilter;
class DtDeleteSocketFilter;

// The LAN side of a forwarder: listens for federates and the dorazad, greets each connection with its connection
// handle, keeps a record of every connection and relays their traffic through its filters. The daemon polls it
// (service); run is its own loop, for a forwarder given a thread of its own.
class DtRtiMsgForwarder : public QORRti::DtRunnable {
 public:
  // What the LAN side knows of one connection.
  struct ConnectionInfo {
    // The federate's destination bit is set when a federate handle is given.
    ConnectionInfo(unsigned long connectionId, DtTcpMsgSocket* socket, QORRti::DtInetAddr const& address, int port,
                   unsigned long federateHandle, QORRti::DtString const& federateName,
                   QORRti::DtString const& federateType, QORRti::DtString const& federationName,
                   DtHlaVersionId hlaVersion);
    bool operator==(ConnectionInfo const& other) const;
    bool operator<(ConnectionInfo const& other) const { return myConnectionId < other.myConnectionId; }
    void setConnectionId(unsigned long id) { myConnectionId = id; }
    void setFederateInfo(unsigned long fedexHandle, unsigned long federateHandle, QORRti::DtString const& federateName,
                         QORRti::DtString const& federateType, QORRti::DtString const& federationName,
                         DtHlaVersionId hlaVersion);
    // Counts the changes of who may hear a federation's messages (records made, removed or given handles; offers
    // and bridges of the trust filter), so that a list of members is made again only after one.
    static void membershipChanged() { ++theMembershipChanges; }
    static std::uint64_t membershipChanges() { return theMembershipChanges; }

    unsigned long myConnectionId;
    unsigned long myFedexHandle = 0;
    unsigned long myFederateHandle;
    unsigned long myProcessId = 0;
    QORRti::DtInetAddr myAddress;
    int myPort;
    QORRti::DtString myFederateName;
    QORRti::DtString myFederateType;
    QORRti::DtString myFederationName;
    QORRti::DtString myProcessName;
    QORRti::DtString myCommandArgs;
    DtHlaVersionId myHlaVersion;
    DtTcpMsgSocket* mySocket;
    DtBitMask myFedIdMask;
    // On a shared-memory bridge's connection: the federates it carries, each filed under its own connection id
    // (that record's mySocket is the bridge's). The bridge's own record names no federate.
    std::map<unsigned long, std::shared_ptr<ConnectionInfo>> myCarried;

   private:
    static inline std::uint64_t theMembershipChanges = 0;
  };

  DtRtiMsgForwarder(unsigned long forwarderId, DtRIDParameters const* params);
  ~DtRtiMsgForwarder() override;
  DtRtiMsgForwarder(DtRtiMsgForwarder const&) = delete;
  DtRtiMsgForwarder& operator=(DtRtiMsgForwarder const&) = delete;

  // Makes a forwarder (through the creator when one is set) and initialises it; init's exceptions pass through.
  using Creator = DtRtiMsgForwarder* (*)(unsigned long forwarderId, DtRIDParameters const* params);
  static std::unique_ptr<DtRtiMsgForwarder> create(unsigned long forwarderId, DtRIDParameters const* params);
  static void setCreatorFunction(Creator creator);

  // Serves the connections until shouldStop, with the registered filters applied for that time.
  void run() override;

  // Opens the port and files the filters; throws QORRti::DtTemplatedException<1> when the port cannot be opened.
  virtual void init();
  // Each files its filters when on (off does nothing): the smart routing of updates and interactions, that of the
  // internal messages (each with its route printer at the debug level), and the routing of messages for the
  // dorazad alone.
  virtual void setUseSmartForwarding(bool on);
  virtual void setUseInternalSmartForwarding(bool on);
  virtual void setRouteFedexMessages(bool on);
  // Every connection bundles its messages up to size bytes, those accepted later too.
  virtual void setEnableBundling(unsigned long size);
  // Before init: the handshake is decided by the forwarder node across forwarders, not by this LAN side alone.
  void setDistributedHandshake(bool on) { myDistributedHandshake = on; }
  // Before init: the root forwarder that dorazad connect messages made here name (default: this LAN side's
  // address and TCP port; a forwarder node names its own forwarder-to-forwarder address).
  void setRootAddress(std::pair<QORRti::DtInetAddr, int> const& root) {
    myRoot = root;
    myHasRoot = true;
  }
  virtual bool hasExec() const;
  // Whether the dorazad is connected, and the id of its connection (0 before it ever was).
  virtual std::pair<bool, unsigned long> dorAzadConnected() const;
  unsigned long forwarderId() const { return myForwarderId; }
  DtRIDParameters const* params() const { return myParams; }
  void setForwarderId(unsigned long id) { myForwarderId = id; }
  std::map<DtTcpMsgSocket*, std::shared_ptr<ConnectionInfo>>& getConnToConnInfoMap() { return myConnections; }
  std::shared_ptr<ConnectionInfo> getConnectionInfoByConnId(unsigned long id) const;
  std::shared_ptr<ConnectionInfo> getConnectionInfoByHandle(unsigned long federate) const;
  std::shared_ptr<ConnectionInfo> getConnectionInfoBySocket(DtTcpMsgSocket const* socket) const;
  // The same record without a share of it, for a look on the path of every message; null when none. Valid while
  // the connection is.
  ConnectionInfo const* connectionInfo(DtTcpMsgSocket const* socket) const {
    auto it = myConnections.find(const_cast<DtTcpMsgSocket*>(socket));
    return it == myConnections.end() ? nullptr : it->second.get();
  }
  // Sends a message as if it had arrived on the source connection: through the filters to the other connections.
  virtual void sendMessage(DtRtiMsg& msg, DtTcpMsgSocket* source);
  // Hands a message made here to the forwarder node, for the other forwarders (nothing without a node).
  virtual void sendMessageToWan(DtRtiMsg&) {}
  virtual void requestCloseAllConnections();
  virtual void requestKillSingleConnection(DtTcpMsgSocket* socket);
  virtual void markConnectionAsAboutToBeDeleted(DtTcpMsgSocket* socket, unsigned long id);
  virtual bool isConnectionMarkedForDeletion(unsigned long id) const;
  virtual void removeOldConnection(unsigned long id);
  // Stops this forwarder, and the thread it runs on when it runs on one.
  virtual void shutdownRequestedByExec();
  virtual bool updateFederateConnectionId(unsigned long oldId, unsigned long newId);
  // The first record of that connection id gets the process id, name and command arguments.
  virtual void updateConnectionProcessParameters(unsigned long id, int processId, std::string const& processName,
                                                 std::string const& commandArgs);
  // Also the thread's stop flag, when run on a thread.
  virtual bool shouldStop() { return myStopRequested || timeToStop(); }
  // This forwarder as a node of the connection report: the dorazad flag set, its id as text, its host name and its
  // address appended to the three lists; the count and the last two lists are left as they are.
  virtual bool populateConnectionInformation(unsigned& count, std::vector<QORRti::DtString>& ids,
                                             std::vector<QORRti::DtString>& names,
                                             std::vector<QORRti::DtInetAddr>& addresses, unsigned& hasExec,
                                             std::vector<QORRti::DtString>& lanNames,
                                             std::vector<QORRti::DtInetAddr>& lanAddresses) const;
  // Whether the source may speak for the old connection: same peer address and, once joined, same federate.
  virtual bool sameIdentity(unsigned long oldId, DtTcpMsgSocket const* source, unsigned long federate) const;
  void closeAllConnectionsIfRequested();
  // The first message of a connection ends its handshake time-out (the TCP forwarder calls it after a read).
  void heardFrom(DtTcpMsgSocket* socket) {
    if (!mySilent.empty()) mySilent.erase(socket);
  }
  // A connection that broke a bound (a size it chose above the hub's): the message it is on goes nowhere, the
  // warning is written, and the connection is closed after this pass's read.
  void dropForBounds(DtTcpMsgSocket* socket, std::string const& warning);
  bool isBeingDropped(DtTcpMsgSocket* socket) const { return !myDropped.empty() && myDropped.count(socket) != 0; }
  // Bounds of the LAN side, for every forwarder of the process (the daemon sets them from its command line): the
  // most connections served at once, and the seconds a new connection may stay silent (issue 32 asks for both).
  // 0 lifts a bound.
  struct Bounds {
    int myMaxConnections = 1024;
    double myHandshakeTimeout = 10.0;
    // The numbers of connection ids, 1 to myConnectionNumbers (at most 65535, what the id has room for), and the
    // number the first connection gets; later ones count on from it and wrap. Other than the defaults only in
    // tests, which start near the wrap or make it come sooner.
    unsigned long myConnectionNumbers = 0xFFFF;
    unsigned long myFirstConnectionNumber = 1;
  };
  static Bounds& bounds();
  // Connections served at once from one address of another host (issue 32's cap on connections). An attacker's
  // host cannot take every place of the connection limit; federates of this host (loopback or an address of its own)
  // are bound by that limit alone, so that no federation of this host is ever refused for its number of federates.
  static constexpr std::size_t theMostPerForeignAddress = 256;
  void updateTcpForwarderQueuedSockets();
  // The filters registered, in order; they act on the traffic once handed to the TCP forwarder.
  void addPacketFilter(DtMessageFilter* filter);
  void removePacketFilter(DtMessageFilter* filter);  // its first registration
  virtual void applyRegisteredFilters();
  virtual void disableRegisteredFilters();
  // Told of every federate that joins or resigns through this LAN side (the federate tracking filter calls them).
  void setFederateEvents(std::function<void(ConnectionInfo const&, std::string const& host)> joined,
                         std::function<void(ConnectionInfo const&)> resigned) {
    myOnJoined = std::move(joined);
    myOnResigned = std::move(resigned);
  }
  void federateJoined(ConnectionInfo const& info, std::string const& host) {
    if (myOnJoined) myOnJoined(info, host);
  }
  void federateResigned(ConnectionInfo const& info) {
    if (myOnResigned) myOnResigned(info);
  }
  DtFederateTrackingFilter* federateTrackingFilter() const { return myFederateTrackingFilter; }
  DtDorAzadTrackingFilter* trackingFilter() const { return myExecTrackingFilter.get(); }
  DtConnectionTrustFilter* trustFilter() const { return myTrust.get(); }
  DtFilteredTcpForwarder* tcpForwarder() const { return myTcpForwarder.get(); }
  DtTcpMsgSocketMgr* socketMgr() const;
  unsigned short listeningPort() const;
  QORRti::DtInetAddr const& localAddress() const { return myLocalAddress; }

  // One pass over the LAN: accept and drop connections, read the readable ones, flush, close on request.
  // readable: descriptors that poll reported readable (null: the connections the readiness set reports).
  void service(std::set<int> const* readable);
  // Whether the last pass read from a connection: traffic under way, whose next message is usually microseconds off.
  bool lastPassRead() const { return myLastPassRead; }
  // Whether a pass would find work without waiting for its time: input the readiness set reports (the look is the
  // pass's, as a wait's is), whole messages left in a connection's buffer, or held accepts that are due. Without a
  // readiness set, always.
  bool inputWaiting();
  // The timed work of the LAN side, on every poll: the discovery answer, the dorazad's reconnect time-out, and the
  // closing of every connection when asked.
  void runLanTimers();
  // A wait's look at the readiness set, for a wait on nothing else: whether a connection (or the listening socket)
  // has input. What it found is the next pass's, which then makes no look of its own; forgetLook drops it.
  bool lookForInput();
  void forgetLook() { myLooked = -1; }
  // Before a wait that may sleep: the connections read since the last one acknowledge what they got at once. Left to
  // the kernel's delayed acknowledgement, a federate that waits until its bytes are taken (a resignation's drain)
  // waited some 40 ms for a message nobody answers; while traffic flows the answers carry the acknowledgements.
  void acknowledgeReads();
  int readinessDescriptor() const { return myReadiness; }
  // Whether connections wait that a pass left for a later one, for the traffic of the connections served, and the
  // seconds until they are taken up (0 when due): a wait lasts no longer than this.
  bool acceptsHeld() const { return myAcceptsHeld; }
  double acceptsHeldFor() const;
  // Whether a link toward a neighbour forwarder is congested: the heavy LAN senders wait while it is.
  void setOutwardCongestion(std::function<bool()> congested) { myOutwardCongestion = std::move(congested); }
  // Descriptors to wait on: the readiness set, which stands for every connection not held back (each connection
  // itself where no readiness set could be made); writers: those with output queued.
  void descriptors(std::vector<int>& readers, std::vector<int>& writers);
  // A connection was given bytes to send: the next flush looks at it (a flush looks only at those holding bytes).
  void noteOutput(DtTcpMsgSocket* socket) {
    if (socket != nullptr) myOutput.insert(socket);
  }
  // A message of the connection being read was queued toward socket: a queue that fills holds its feeder back.
  void noteRelayed(DtTcpMsgSocket* socket) {
    if (myReading != nullptr && socket != myReading) myFlow.relayed(myReading, socket);
  }
  // Flushes the connections holding bytes; those left with bytes (their peer reads slowly) stay noted.
  void flushPending();

 protected:
  // The run loop's hooks: before the first pass, after each pass's reads and after the last pass.
  virtual void preRunLoopEvent() {}
  virtual void runLoopEvent() {}
  virtual void postRunLoopEvent() {}
  // The run loop's wait: every connection flushed, those left with output watched for writing too, at most 0.1 s.
  virtual void waitForIo();

  // A LAN connection that came (its record and Connect message) and one that went (report, Disconnect, record gone).
  virtual void onAdded(DtTcpMsgSocket* socket);
  virtual void onRemoved(DtTcpMsgSocket* socket);

 private:
  static void tcpSocketAdditionCb(DtTcpMsgSocket* socket, void* self);
  static void tcpSocketRemovalCb(DtTcpMsgSocket* socket, void* self);
  // With multicast discovery on: answers the LRCs that look for a forwarder, after making sure no other
  // forwarder (of a lower process id) already does; throws otherwise.
  void performMcastDiscovery();
  void tickMcastDiscovery();
  // The next connection id not in use; 0 when every one is.
  unsigned long consumeConnId();
  // Closes the connections refused for the connection limit and those silent past the handshake time-out.
  void enforceConnectionBounds();
  // Closes the connections the accepts refused.
  void closeRefused();
  // After a pass's accepts: whether the listening socket may wake the next wait.
  void noteAcceptProgress(bool stillWaiting, bool accepted);
  // Brings the readiness set in line with the connections: each one registered under its current descriptor,
  // asking for input unless it is held back. Costs a system call only for a connection whose state changed.
  void syncReadiness();
  // The connections a pass reads: those the readiness set reports, those holding messages already read from the
  // stream, and on a sweep every connection.
  void gatherPassSockets(bool sweep);
  // The noted connections that still hold bytes, into myPassFlush; the others are no longer noted.
  void collectOutput();
  // Whether the connection's peer is a process of this host: loopback, or the same address at both ends.
  static bool fromThisHost(DtTcpMsgSocket* socket);
  // Refuses a connection past a bound (closed at the end of the pass), with a paced warning.
  void refuse(DtTcpMsgSocket* socket, std::string const& bound);
  // Whether the peer closed or reset its end before the connection was taken, without a byte sent.
  static bool goneBeforeAccepted(DtTcpMsgSocket* socket);

  // The connections' readiness (epoll): a pass and its wait cost by the connections with traffic, not by all
  // of them, so that many idle connections slow nobody. -1 when it could not be made.
  int myReadiness = -1;
  struct Registration {
    int fd = -1;
    std::uint32_t events = 0;
  };
  std::unordered_map<DtTcpMsgSocket*, Registration> myRegistered;
  std::unordered_map<int, DtTcpMsgSocket*> myByDescriptor;  // the readiness set's entries, by descriptor
  // Connections whose registration may change without an accept: those a hold-back concerns, and those held back.
  std::unordered_set<DtTcpMsgSocket*> myHeldBack;
  bool myFullSync = true;  // an accept may have given a connection that came back a new descriptor
  // Connections given bytes since their last flush, or left with bytes by it.
  std::unordered_set<DtTcpMsgSocket*> myOutput;
  // Connections holding whole messages already read from their stream: read on the next pass whatever the set says.
  std::vector<DtTcpMsgSocket*> myCarried;
  // Now and then a pass looks at every connection, for what no readiness reports (a connection found broken on a
  // send): the cost of a look at all is paid a few times a second, not on every pass.
  static constexpr double theSweepInterval = 0.1;
  double myLastSweep = -1.0e9;
  // While the connections served carry messages, a batch of accepts (and the closing of those it refused) is
  // followed by this many times its own duration without accepts: a flood of connections then takes at most a fifth
  // of the forwarder's time, while a connection now and then is taken at once.
  static constexpr double theAcceptPause = 4.0;
  double myAcceptsDue = -1.0e9;  // when the next batch may be taken while the traffic goes on
  bool myAcceptsHeld = false;  // connections wait that a pass left for a later one; the listening socket sits out
  // Connections from other hosts, by address, for the cap per address.
  std::map<QORRti::DtInetAddr, std::size_t> myPerAddress;
  std::unordered_map<DtTcpMsgSocket*, QORRti::DtInetAddr> myForeign;
  Registration myListen;            // the listening socket's entry in the readiness set
  bool myListenRegistered = false;  // false: every pass tries to accept
  // A pass's working lists, kept so that a pass allocates nothing.
  std::vector<epoll_event> myEvents;
  int myLooked = -1;  // the events of a wait's look in myEvents, for the pass that follows it (-1: none)
  std::vector<int> myReady;
  std::vector<DtTcpMsgSocket*> myPassSockets;
  bool myLastPassRead = false;
  std::vector<DtTcpMsgSocket*> myPassLost;
  std::vector<DtTcpMsgSocket*> myPassDropped;
  std::vector<DtTcpMsgSocket*> myPassFlush;
  std::vector<DtTcpMsgSocket*> myPassRead;  // the connections a pass has read, once each
  std::vector<DtTcpMsgSocket*> myReadSinceWait;  // the connections read since the last acknowledgeReads
  // The end of a pass flushes its connections on two threads (a time bound goes to every federate at once).
  DtParallelFlush myParallelFlush;
  // Connections removed so far: a pass looks a connection up again only when one went during the pass.
  unsigned long myRemovals = 0;

  unsigned long myForwarderId;
  DtRIDParameters const* myParams;
  QORRti::DtInetAddr myLocalAddress;
  int myTcpPort;
  int myTcpNoDelay;
  unsigned long myNextConnectionNumber;
  bool myCloseAllRequested = false;
  bool myStopRequested = false;
  QORRti::DtString myHostName;
  bool myDistributedHandshake = false;
  bool myHasRoot = false;
  bool myAcceptStalled = false;  // the listening socket stays out of the waits until an accept succeeds
  std::pair<QORRti::DtInetAddr, int> myRoot;
  std::map<DtTcpMsgSocket*, std::shared_ptr<ConnectionInfo>> myConnections;
  std::set<DtTcpMsgSocket*> mySocketsToDelete;
  // Every connection's descriptor, for the run loop's wait.
  QORRti::DtSelectParamWithWrite mySelectParams;
  std::set<DtTcpMsgSocket*> myOverLimit;       // refused by the accepts, closed at the end of the pass
  std::map<DtTcpMsgSocket*, double> mySilent;  // connections not heard from yet, and when they connected
  std::set<DtTcpMsgSocket*> myDropped;         // broke a bound; closed at the end of the pass
  DtLanFlowControl myFlow;
  double myLastTotalWarning = -1e9;
  DtTcpMsgSocket* myReading = nullptr;  // the connection whose messages are being relayed, but the dorazad's
  std::function<bool()> myOutwardCongestion;
  unsigned long myRefusedCount = 0;
  double myLastRefusalReport = -1.0e9;
  QORRti::DtClock myBoundsClock;
  std::function<bool(unsigned long, unsigned long&, unsigned long&)> routingOffers();
  std::unique_ptr<DtFilteredTcpForwarder> myTcpForwarder;
  std::unique_ptr<DtDorAzadTrackingFilter> myExecTrackingFilter;
  std::unique_ptr<DtConnectionTrustFilter> myTrust;
  // The filters of the settings; null unless configured.
  std::unique_ptr<DtRoutePrinterFilter> myRoutePrinterFilter;
  std::unique_ptr<DtInternalRoutePrinterFilter> myInternalRoutePrinterFilter;
  std::unique_ptr<DtUpdateInterRoutingFilter> myUpdateInterRoutingFilter;
  std::unique_ptr<DtInternalRoutingFilter> myInternalRoutingFilter;
  std::unique_ptr<DtFedexMsgFilter> myFedexMsgFilter;
  std::unique_ptr<DtConnectConfirmFilter> myConnectConfirmFilter;
  std::unique_ptr<DtDeleteSocketFilter> myDeleteSocketFilter;
  std::vector<std::unique_ptr<DtMessageFilter>> myOwnedFilters;
  std::vector<DtMessageFilter*> myPacketFilters;
  DtFederateTrackingFilter* myFederateTrackingFilter = nullptr;
  std::function<void(ConnectionInfo const&, std::string const&)> myOnJoined;
  std::function<void(ConnectionInfo const&)> myOnResigned;
  std::unique_ptr<DtMulitcastDiscoveryMgr> myDiscoveryMgr;
  static inline Creator theCreator = nullptr;
  QORRti::DtClock myDiscoveryClock;
  double myLastDiscoveryTick = 0.0;
};

using DtConnectionMap = std::map<DtTcpMsgSocket*, std::shared_ptr<DtRtiMsgForwarder::ConnectionInfo>>;
