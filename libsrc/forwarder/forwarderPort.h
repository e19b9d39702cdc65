/*
 * Gives the node one interface to both of its ports and carries port events to whoever registered
 * for them. A concrete port supplies the receiving, sending and connection work and reports
 * through the notify operations, which pass each event to the callback list of its family. Static
 * adapters let another event source feed those same operations. For waiting, ports add their
 * descriptors to a shared interest set, on which the node's driver then polls. Callbacks are plain
 * functions with a user data pointer, so whoever registers must remove the same pair before that
 * data goes away.
 */
#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzString.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "routeMap.h"

class DtRIDParameters;
// Declared ahead because selectParams takes it by reference; the definition follows the port
// class.
class DtSelectParams;

// Registered callbacks of one family: one entry per (function, user data) pair, called in registration order.
template <class Fn>
class DtPortCallbackList {
 public:
  // A pair that is already present is ignored, so registering twice still gives one call per event
  // and needs one removal. The same function with different user data counts as another entry.
  void add(Fn fn, void* data) {
    auto entry = std::make_pair(fn, data);
    if (std::find(myEntries.begin(), myEntries.end(), entry) == myEntries.end()) myEntries.push_back(entry);
  }
  // Both the function and the data must match the registration; a pair that is not found is
  // ignored.
  void remove(Fn fn, void* data) {
    auto it = std::find(myEntries.begin(), myEntries.end(), std::make_pair(fn, data));
    if (it != myEntries.end()) myEntries.erase(it);
  }
  // Every callback runs, even after one answered -1; the result is -1 when any did.
  template <class... A>
  int notifyAll(A const&... args) const {
    // Values other than -1 are dropped: answers of 5 and 0 give 0, while 5, -1 and 0 give -1.
    int result = 0;
    // The loop runs over a copy, so a callback may add or remove entries without invalidating the
    // iteration. The change takes effect with the next event: an entry removed during this pass
    // can still be called in it, and an added one is not.
    for (auto const& e : std::vector<std::pair<Fn, void*>>(myEntries))
      if (e.first(args..., e.second) == -1) result = -1;
    return result;
  }
  template <class... A>
  void notifyEach(A const&... args) const {
    // Works on a copy for the same reason as notifyAll, but for callbacks without a result, which
    // therefore cannot signal anything back to the port.
    for (auto const& e : std::vector<std::pair<Fn, void*>>(myEntries)) e.first(args..., e.second);
  }
  std::size_t size() const { return myEntries.size(); }

 private:
  // A vector rather than a map keeps the order of registration, and the linear searches in add and
  // remove go through it from the front.
  std::vector<std::pair<Fn, void*>> myEntries;
};

// The base of the node's two ports (the LAN and the forwarder-to-forwarder side): the record in which a message
// travels between a port and the node, the operations the node drives, and the lists through which a port
// reports connection, dorazad and federate events.
class DtForwarderPort {
 public:
  // A plain record without a destructor: copying it copies the pointer, not the bytes, and letting
  // it go frees nothing. The receiver has to release the message exactly once, however many copies
  // were made.
  struct DtForwarderMsg {
    char* myMessage = nullptr;  // one complete RTI message, owned by whoever received it
    int mySize = 0;             // 0: no message
    int myTransport = 0;        // 1 reliable, 0 best effort
  };
  using Received = std::pair<DtAddrPort, DtForwarderMsg>;
  using AddressPair = std::pair<DtAddrPort, DtAddrPort>;
  using PeerNames = std::map<DtAddrPort, QORRti::DtString>;

  using ConnectionCb = int (*)(QORRti::DtString const& name, QORRti::DtString const& hostName, unsigned nodeId,
                               AddressPair const& addresses, void* data);
  using ConnectionChangedCb = int (*)(QORRti::DtString const& name, QORRti::DtString const& hostName,
                                      unsigned oldNodeId, unsigned newNodeId, DtAddrPort const& key, void* data);
  using ReconnectBegunCb = int (*)(QORRti::DtString const& name, QORRti::DtString const& hostName, unsigned nodeId,
                                   DtAddrPort const& key, void* data);
  using ReconnectCompleteCb = int (*)(QORRti::DtString const& name, QORRti::DtString const& hostName, unsigned nodeId,
                                      DtAddrPort const& key, bool restored, void* data);
  using PortReadyCb = void (*)(unsigned long nodeId, void* data);
  // The joined or resigned federate as the federate tracking reports it: connection id, then federate handle.
  using FederateJoinedCb = void (*)(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                                    QORRti::DtString const& federationName, unsigned connectionId,
                                    unsigned federateHandle, DtAddrPort const& key, QORRti::DtString const& hostName,
                                    unsigned processId, QORRti::DtString const& processName,
                                    QORRti::DtString const& commandArgs, int hlaVersion, void* data);
  using FederateResignedCb = void (*)(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                                      unsigned connectionId, unsigned federateHandle, DtAddrPort const& key,
                                      void* data);
  using SocketQueueCb = int (*)(unsigned connectionHandle, int queued, void* data);
  using WaitingCb = void (*)(PeerNames const& needed, PeerNames const& missing, void* data);
  using NotWaitingCb = void (*)(void* data);
  using ExecConnectedCb = int (*)(QORRti::DtString const& addressText, unsigned long connectionHandle,
                                  DtAddrPort const& key, QORRti::DtString const& hostName, bool fullyCompliant,
                                  void* data);
  using ExecDisconnectedCb = int (*)(QORRti::DtString const& addressText, unsigned long connectionHandle,
                                     DtAddrPort const& key, void* data);

  DtForwarderPort(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& routeMap,
                  QORRti::DtInetAddr const& address, int port, QORRti::DtInetEndpoint const& peer);
  // Virtual, so that a port held through this base is destroyed completely.
  virtual ~DtForwarderPort() = default;
  // A copy would carry the same registrations, yet an owner unregisters from the one port it
  // knows, which would leave the copy with pointers to user data that is gone.
  DtForwarderPort(DtForwarderPort const&) = delete;
  DtForwarderPort& operator=(DtForwarderPort const&) = delete;

  // The flag starts true and nothing in this class clears it; a derived port does so or overrides
  // the method.
  virtual bool isOk() const { return myOk; }
  virtual bool isReady() const = 0;
  // Returns the key of an address together with the message; a size of 0 in the record means that
  // nothing was there to take.
  virtual Received getNextMsg() = 0;
  virtual void sendByTransport(DtForwarderMsg const& msg) const = 0;
  virtual void sendToAllReliable(DtForwarderMsg const& msg) const = 0;
  // Unlike sendToAllReliable, this takes the receivers as a list of address keys.
  virtual void sendToListReliable(DtForwarderMsg const& msg, std::vector<DtAddrPort> const& keys) const = 0;
  // A port that holds nothing back can leave this as it is: it does nothing and returns 0.
  virtual int flush() { return 0; }
  // Whether a link of this port holds so much unsent that the senders feeding it should wait.
  virtual bool congested() const { return false; }
  // The port adds its descriptors to the set handed in, which other parts of the node may fill as
  // well, so it should add to the set and not assume it is empty.
  virtual void selectParams(DtSelectParams& params) = 0;
  virtual void updateRoutes() = 0;
  // Tests the connections (all of them for null); -1 tells the node that it is asked to stop.
  virtual int checkConnectionStatus(DtAddrPort const* key) = 0;
  virtual void clearNeededConnections() = 0;
  virtual int abortPendingConnections() = 0;
  virtual unsigned pendingConnectionsAborted() const = 0;
  virtual std::vector<DtAddrPort> connections() const = 0;
  virtual void listenToMulticastGroup(QORRti::DtInetAddr const& group) = 0;
  virtual void dropMulticastGroup(QORRti::DtInetAddr const& group) = 0;
  virtual void updateFederateConnectionId(unsigned long oldId, unsigned long newId) = 0;

  // From here on each event family has an add and a remove operation of the same shape. They are
  // virtual, so a derived port can also pass a registration on to another source.
  virtual void addConnectionEstablishedCb(ConnectionCb f, void* d) { myEstablished.add(f, d); }
  virtual void removeConnectionEstablishedCb(ConnectionCb f, void* d) { myEstablished.remove(f, d); }
  // Established and lost callbacks share one function type, so the compiler does not notice when a
  // function is registered in the wrong one of the two lists.
  virtual void addConnectionLostCb(ConnectionCb f, void* d) { myLost.add(f, d); }
  virtual void removeConnectionLostCb(ConnectionCb f, void* d) { myLost.remove(f, d); }
  virtual void addConnectionChangedCb(ConnectionChangedCb f, void* d) { myChanged.add(f, d); }
  virtual void removeConnectionChangedCb(ConnectionChangedCb f, void* d) { myChanged.remove(f, d); }
  virtual void addReconnectBegun(ReconnectBegunCb f, void* d) { myReconnectBegun.add(f, d); }
  virtual void removeReconnectBegun(ReconnectBegunCb f, void* d) { myReconnectBegun.remove(f, d); }
  virtual void addReconnectComplete(ReconnectCompleteCb f, void* d) { myReconnectComplete.add(f, d); }
  virtual void removeReconnectComplete(ReconnectCompleteCb f, void* d) { myReconnectComplete.remove(f, d); }
  // The callbacks of this family return nothing, so unlike a connection callback they cannot
  // answer -1.
  virtual void addForwarderPortReadyCb(PortReadyCb f, void* d) { myReady.add(f, d); }
  virtual void removeForwarderPortReadyCb(PortReadyCb f, void* d) { myReady.remove(f, d); }
  virtual void addFederateJoinedCb(FederateJoinedCb f, void* d) { myJoined.add(f, d); }
  virtual void removeFederateJoinedCb(FederateJoinedCb f, void* d) { myJoined.remove(f, d); }
  virtual void addFederateResignedCb(FederateResignedCb f, void* d) { myResigned.add(f, d); }
  virtual void removeFederateResignedCb(FederateResignedCb f, void* d) { myResigned.remove(f, d); }
  virtual void addSocketQueueCb(SocketQueueCb f, void* d) { mySocketQueue.add(f, d); }
  virtual void removeSocketQueueCb(SocketQueueCb f, void* d) { mySocketQueue.remove(f, d); }
  virtual void addWaitingForForwarderConnectionsCb(WaitingCb f, void* d) { myWaiting.add(f, d); }
  virtual void removeWaitingForForwarderConnectionsCb(WaitingCb f, void* d) { myWaiting.remove(f, d); }
  virtual void addNotWaitingForForwarderConnectionsCb(NotWaitingCb f, void* d) { myNotWaiting.add(f, d); }
  virtual void removeNotWaitingForForwarderConnectionsCb(NotWaitingCb f, void* d) { myNotWaiting.remove(f, d); }
  virtual void addExecConnectionEstablishedCb(ExecConnectedCb f, void* d) { myExecConnected.add(f, d); }
  virtual void removeExecConnectionEstablishedCb(ExecConnectedCb f, void* d) { myExecConnected.remove(f, d); }
  virtual void addExecDisconnectedCb(ExecDisconnectedCb f, void* d) { myExecDisconnected.add(f, d); }
  virtual void removeExecDisconnectedCb(ExecDisconnectedCb f, void* d) { myExecDisconnected.remove(f, d); }

  // Ignored by default, for ports that do not need the id.
  virtual void setForwarderId(unsigned long) {}

  // The notify operations start here. Those with an int result return -1 when a callback did, and
  // the calling port has to act on that itself, since nothing is stored here.
  virtual int execConnected(QORRti::DtString const& addressText, unsigned long handle, DtAddrPort const& key,
                            QORRti::DtString const& hostName, bool fullyCompliant) {
    return myExecConnected.notifyAll(addressText, handle, key, hostName, fullyCompliant);
  }
  virtual int execDisconnected(QORRti::DtString const& addressText, unsigned long handle, DtAddrPort const& key) {
    return myExecDisconnected.notifyAll(addressText, handle, key);
  }
  virtual int connectionEstablished(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                                    AddressPair const& addresses) {
    return myEstablished.notifyAll(name, host, nodeId, addresses);
  }
  // Callbacks may finish work that depended on the link, as the ping processor does with requests
  // awaiting this neighbour, so both addresses must still be valid during the call.
  virtual int connectionLost(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                             AddressPair const& addresses) {
    return myLost.notifyAll(name, host, nodeId, addresses);
  }
  // Carries the old and the new node id under one address key, so a listener can move what it
  // holds under the old id.
  virtual int connectionChanged(QORRti::DtString const& name, QORRti::DtString const& host, unsigned oldId,
                                unsigned newId, DtAddrPort const& key) {
    return myChanged.notifyAll(name, host, oldId, newId, key);
  }
  // Goes through notifyEach because the callback type returns void; notifyAll would not compile
  // with it.
  virtual void forwarderNodeIsReady(unsigned long nodeId) { myReady.notifyEach(nodeId); }
  virtual int socketQueueStatus(unsigned handle, int queued) { return mySocketQueue.notifyAll(handle, queued); }
  // Both maps are passed by reference and are good for the duration of the call; a callback that
  // needs them later has to copy them.
  virtual void waitingForForwarderConnections(PeerNames const& needed, PeerNames const& missing) {
    myWaiting.notifyEach(needed, missing);
  }
  virtual void notWaitingForForwarderConnections() { myNotWaiting.notifyEach(); }
  virtual void federateResigned(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                                unsigned connectionId, unsigned federateHandle, DtAddrPort const& key) {
    myResigned.notifyEach(federateName, federateType, connectionId, federateHandle, key);
  }
  // The argument order has to follow FederateJoinedCb exactly. Connection id and federate handle
  // are both unsigned, so swapping them would compile and go unnoticed.
  virtual void federateJoined(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                              QORRti::DtString const& federationName, unsigned connectionId, unsigned federateHandle,
                              DtAddrPort const& key, QORRti::DtString const& hostName, unsigned processId,
                              QORRti::DtString const& processName, QORRti::DtString const& commandArgs,
                              int hlaVersion) {
    myJoined.notifyEach(federateName, federateType, federationName, connectionId, federateHandle, key, hostName,
                        processId, processName, commandArgs, hlaVersion);
  }
  // Not virtual, unlike the notify operations above: a derived port can call it but not intercept
  // it.
  int reconnectBegun(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                     DtAddrPort const& key) {
    return myReconnectBegun.notifyAll(name, host, nodeId, key);
  }
  // The restored flag tells listeners how the attempt that reconnectBegun announced has ended.
  int reconnectComplete(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                        DtAddrPort const& key, bool restored) {
    return myReconnectComplete.notifyAll(name, host, nodeId, key, restored);
  }

  // Adapters with the callback signatures of six families, the port as user data: each calls the port's notify
  // operation of the same name, so that another source's events (the LAN port's message forwarder) reach the
  // port's own lists.
  static void federateJoined(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                             QORRti::DtString const& federationName, unsigned connectionId, unsigned federateHandle,
                             DtAddrPort const& key, QORRti::DtString const& hostName, unsigned processId,
                             QORRti::DtString const& processName, QORRti::DtString const& commandArgs, int hlaVersion,
                             void* port) {
    // The static function and the member share a name and differ by the trailing user data
    // pointer, which makes this call choose the member. As that one is virtual, an override sees
    // the event before the lists do. The pointer must have been a DtForwarderPort pointer when it
    // became void; a derived pointer could differ in value under multiple inheritance.
    static_cast<DtForwarderPort*>(port)->federateJoined(federateName, federateType, federationName, connectionId,
                                                        federateHandle, key, hostName, processId, processName,
                                                        commandArgs, hlaVersion);
  }
  static void federateResigned(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                               unsigned connectionId, unsigned federateHandle, DtAddrPort const& key, void* port) {
    static_cast<DtForwarderPort*>(port)->federateResigned(federateName, federateType, connectionId, federateHandle,
                                                          key);
  }
  static int connectionEstablished(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                                   AddressPair const& addresses, void* port) {
    // The result is handed back, so a -1 from one of this port's callbacks reaches the source that
    // raised the event.
    return static_cast<DtForwarderPort*>(port)->connectionEstablished(name, host, nodeId, addresses);
  }
  static int connectionLost(QORRti::DtString const& name, QORRti::DtString const& host, unsigned nodeId,
                            AddressPair const& addresses, void* port) {
    return static_cast<DtForwarderPort*>(port)->connectionLost(name, host, nodeId, addresses);
  }
  // The handle is an unsigned int here but an unsigned long in ExecConnectedCb, so this adapter
  // fits a source with the narrower type and cannot be registered in this port's own list. The
  // value widens without change.
  static int execConnected(QORRti::DtString const& addressText, unsigned int handle, DtAddrPort const& key,
                           QORRti::DtString const& hostName, bool fullyCompliant, void* port) {
    return static_cast<DtForwarderPort*>(port)->execConnected(addressText, handle, key, hostName, fullyCompliant);
  }
  static int execDisconnected(QORRti::DtString const& addressText, unsigned int handle, DtAddrPort const& key,
                              void* port) {
    return static_cast<DtForwarderPort*>(port)->execDisconnected(addressText, handle, key);
  }

  DtRIDParameters const* params() const { return myParams; }
  std::shared_ptr<DtRouteMap> const& routeMap() const { return myRouteMap; }
  QORRti::DtInetAddr const& address() const { return myAddress; }
  int port() const { return myPort; }
  // Combines address and port into the form in which keys are used throughout the interface; it is
  // built anew on each call.
  DtAddrPort key() const { return {myAddress, myPort}; }
  QORRti::DtInetEndpoint const& peerEndpoint() const { return myPeer; }

 protected:
  // Not owned: the destructor leaves it alone, so whoever creates the port must keep the
  // parameters alive for as long as they are used through it.
  DtRIDParameters const* myParams;
  // Shared ownership keeps the route map alive at least as long as the port.
  std::shared_ptr<DtRouteMap> myRouteMap;
  QORRti::DtInetAddr myAddress;
  bool myOk = true;
  int myPort;
  QORRti::DtInetEndpoint myPeer;

 private:
  // The lists are private, so derived ports raise events through the notify operations and cannot
  // skip an override of them.
  DtPortCallbackList<ConnectionCb> myEstablished;
  DtPortCallbackList<ConnectionCb> myLost;
  DtPortCallbackList<ConnectionChangedCb> myChanged;
  DtPortCallbackList<ReconnectBegunCb> myReconnectBegun;
  DtPortCallbackList<ReconnectCompleteCb> myReconnectComplete;
  DtPortCallbackList<PortReadyCb> myReady;
  DtPortCallbackList<FederateJoinedCb> myJoined;
  DtPortCallbackList<FederateResignedCb> myResigned;
  DtPortCallbackList<SocketQueueCb> mySocketQueue;
  DtPortCallbackList<WaitingCb> myWaiting;
  DtPortCallbackList<NotWaitingCb> myNotWaiting;
  DtPortCallbackList<ExecConnectedCb> myExecConnected;
  DtPortCallbackList<ExecDisconnectedCb> myExecDisconnected;
};

// Descriptors a node waits on in one pass: read and write interest per descriptor, for poll (no descriptor
// limit, unlike a 1024-bit select set).
class DtSelectParams {
 public:
  // Bit 1 stands for reading and bit 2 for writing, merged per descriptor: addRead(5) and then
  // addWrite(5) store 3 under 5. A negative descriptor, such as that of a closed socket, is
  // ignored, so callers need not test for it.
  void addRead(int fd) {
    if (fd >= 0) myInterest[fd] |= 1;
  }
  void addWrite(int fd) {
    if (fd >= 0) myInterest[fd] |= 2;
  }
  // Clears the bit but keeps the entry, even when its value falls to 0; select leaves such entries
  // out of the poll. An unknown descriptor is ignored and not added.
  void delRead(int fd) {
    auto it = myInterest.find(fd);
    if (it != myInterest.end()) it->second &= ~1;
  }
  // Read interest survives: an entry of 3 becomes 1, and one of 2 becomes 0 and remains in the
  // map.
  void clearWrite() {
    for (auto& e : myInterest) e.second &= ~2;
  }
  // Waits at most the given seconds; the result of poll.
  int select(double seconds);
  // Entries whose bits were cleared still count in the size of this map, which matters to a caller
  // that tests whether it is empty or has a single entry.
  std::map<int, int> const& interest() const { return myInterest; }

 private:
  // One entry per descriptor, so a descriptor added by several parts of the node reaches poll once
  // with the combined interest.
  std::map<int, int> myInterest;
};
