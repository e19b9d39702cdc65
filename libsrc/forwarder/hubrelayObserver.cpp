/*
 * Passes events from a forwarder node's ports to a list of observers. The manager registers static
 * handlers with itself as user data; each handler recovers the manager from that pointer and calls
 * the matching method on a copy of the observer list. In the other direction, an observer's
 * requests for ticks go through its manager to the node. Observers are attached first and register
 * their own callbacks when initMgr runs, which setForwarderNode does for those already in the
 * list.
 */
#include "hubrelayObserver.h"

#include <algorithm>

#include "forwarderNode.h"

// Does not detach from the manager: removeCallbacks is pure virtual here, and the derived part
// that implements it is already gone. Detaching has to happen earlier, through removeMgr.
DtHubrelayObserver::~DtHubrelayObserver() = default;

void DtHubrelayObserver::setMgr(DtHubrelayObserverMgr* mgr) {
  // Setting the same manager again must not drop the callbacks already registered. A null manager
  // while attached simply detaches.
  if (mgr == myMgr) return;
  removeMgr();
  myMgr = mgr;
}

// Separate from setMgr, which only stores the pointer: attaching alone registers no callbacks.
void DtHubrelayObserver::initMgr() {
  if (myMgr != nullptr) addCallbacks();
}

void DtHubrelayObserver::removeMgr() {
  if (myMgr == nullptr) return;
  // Runs while myMgr is still set, because removeTickCallback and removeRtiMsgCallback do nothing
  // without a manager. Clearing the pointer first would leave the callbacks registered.
  removeCallbacks();
  myMgr = nullptr;
}

// The observer adds itself as the owner of the callback. Without a manager the request is dropped,
// not kept for later.
void DtHubrelayObserver::addRtiMsgCallback(unsigned kind, void (*fn)(char const*, unsigned long, void*), bool flag) {
  if (myMgr != nullptr) myMgr->addRtiMsgCallback(kind, fn, this, flag);
}

void DtHubrelayObserver::removeRtiMsgCallback(unsigned kind, void (*fn)(char const*, unsigned long, void*), bool flag) {
  if (myMgr != nullptr) myMgr->removeRtiMsgCallback(kind, fn, this, flag);
}

void DtHubrelayObserver::addTickCallback(void (*fn)(void*), double interval) {
  // An observer that is not attached registers nothing here, so this belongs in addCallbacks,
  // which initMgr calls only with a manager set.
  if (myMgr != nullptr) myMgr->addTickCallback(fn, this, interval);
}

void DtHubrelayObserver::removeTickCallback(void (*fn)(void*)) {
  if (myMgr != nullptr) myMgr->removeTickCallback(fn, this);
}

// 0 stands both for no manager and for a manager without a node.
unsigned long long DtHubrelayObserver::connectionId() const { return myMgr != nullptr ? myMgr->connectionId() : 0; }

DtHubrelayObserverMgr::~DtHubrelayObserverMgr() {
  // Observers go first, while the node is still held, so that their removeCallbacks can still take
  // their ticks off it. Being called from a destructor, this runs this class's version and not an
  // override.
  removeAllObservers();
  if (myNode) {
    registerPortHandlers(false);
    // Takes off the node what observers left registered; the node is shared and may outlive this
    // manager.
    for (auto const& tick : myTicks) myNode->removeTickCallback(tick.myFunction, tick.myData);
  }
  myNode.reset();
}

// Adds or removes the whole set of port handlers. The two branches must stay mirror images: a
// handler added but not removed would be called with a pointer to a destroyed manager. Needs
// myNode set, which both callers check first.
void DtHubrelayObserverMgr::registerPortHandlers(bool add) {
  DtForwarderPort* lan = myNode->lanPort();
  DtForwarderPort* in = myNode->inPort();
  DtForwarderPort* out = myNode->outPort();
  // Stored as a pointer to exactly this class, the type mgrOf casts back to.
  void* self = this;
  // Links to other forwarders are followed on both the outgoing and the incoming port with the
  // same handlers and user data, so an observer is not told which of the two an event came from.
  for (DtForwarderPort* p : {out, in}) {
    if (add) {
      p->addConnectionEstablishedCb(&forwarderToForwarderConnectionEstablished, self);
      p->addConnectionLostCb(&forwarderToForwarderConnectionLost, self);
      p->addConnectionChangedCb(&forwarderToForwarderConnectionChanged, self);
      p->addWaitingForForwarderConnectionsCb(&waitingForFowrarderConnections, self);
      p->addNotWaitingForForwarderConnectionsCb(&notWaitingForFowrarderConnections, self);
    } else {
      p->removeConnectionEstablishedCb(&forwarderToForwarderConnectionEstablished, self);
      p->removeConnectionLostCb(&forwarderToForwarderConnectionLost, self);
      p->removeConnectionChangedCb(&forwarderToForwarderConnectionChanged, self);
      p->removeWaitingForForwarderConnectionsCb(&waitingForFowrarderConnections, self);
      p->removeNotWaitingForForwarderConnectionsCb(&notWaitingForFowrarderConnections, self);
    }
  }
  if (add) {
    lan->addFederateJoinedCb(&clientToForwarderFederateJoined, self);
    lan->addFederateResignedCb(&clientToForwarderFederateLost, self);
    lan->addSocketQueueCb(&clientToForwarderSocketQueueUpdate, self);
    lan->addConnectionEstablishedCb(&clientToForwarderConnectionEstablished, self);
    lan->addConnectionLostCb(&clientToForwarderConnectionLost, self);
    lan->addExecConnectionEstablishedCb(&clientToForwarderExecConnected, self);
    lan->addExecDisconnectedCb(&clientToForwarderExecLost, self);
    // Unlike the link events above, these two are taken from the out port only.
    out->addExecConnectionEstablishedCb(&forwarderToForwarderExecConnected, self);
    out->addExecDisconnectedCb(&forwarderToForwarderExecLost, self);
  } else {
    lan->removeFederateJoinedCb(&clientToForwarderFederateJoined, self);
    lan->removeFederateResignedCb(&clientToForwarderFederateLost, self);
    lan->removeSocketQueueCb(&clientToForwarderSocketQueueUpdate, self);
    lan->removeConnectionEstablishedCb(&clientToForwarderConnectionEstablished, self);
    lan->removeConnectionLostCb(&clientToForwarderConnectionLost, self);
    lan->removeExecConnectionEstablishedCb(&clientToForwarderExecConnected, self);
    lan->removeExecDisconnectedCb(&clientToForwarderExecLost, self);
    out->removeExecConnectionEstablishedCb(&forwarderToForwarderExecConnected, self);
    out->removeExecDisconnectedCb(&forwarderToForwarderExecLost, self);
  }
}

void DtHubrelayObserverMgr::setForwarderNode(std::shared_ptr<DtForwarderNode> const& node) {
  // A node given before keeps no handler of this manager: left there, its ports would call a manager that is gone.
  if (myNode) registerPortHandlers(false);
  // The previous node is released here, after its handlers were removed, since this may drop the
  // last reference to it.
  myNode = node;
  // A null node leaves the manager detached: the observers stay in the list, but their initMgr is
  // not called.
  if (!myNode) return;
  registerPortHandlers(true);
  // Walks a copy, because addCallbacks is observer code and may add or remove observers, which
  // would invalidate iterators into myObservers. The copied pointers also keep each observer alive
  // during the walk.
  for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(myObservers)) o->initMgr();
}

// Does not call initMgr, so an observer added after setForwarderNode gets port events at once but
// has its own callbacks registered only when initMgr is called on it. The list is not checked for
// duplicates: an observer added twice hears each event twice.
void DtHubrelayObserverMgr::addObserver(std::shared_ptr<DtHubrelayObserver> const& observer) {
  observer->setMgr(this);
  myObservers.push_back(observer);
}

void DtHubrelayObserverMgr::removeObserver(std::shared_ptr<DtHubrelayObserver> const& observer) {
  observer->removeMgr();
  auto it = std::find(myObservers.begin(), myObservers.end(), observer);
  // Nothing reads observer after the erase, as the argument may refer to the very element being
  // erased.
  if (it != myObservers.end()) myObservers.erase(it);
}

void DtHubrelayObserverMgr::removeAllObservers() {
  // Each observer detaches while the list still holds it; the clear below may then drop the last
  // reference.
  for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(myObservers)) o->removeMgr();
  myObservers.clear();
}

void DtHubrelayObserverMgr::addTickCallback(void (*fn)(void*), DtHubrelayObserver* observer, double interval) {
  DtTickCallbackInfo info;
  // Converted from DtHubrelayObserver*, so a callback has to cast its data back to that type
  // before going to a derived class.
  info.myData = observer;
  info.myFunction = fn;
  info.myInterval = interval;
  // insert reports whether the entry is new. A repeated request is not passed on, so the node does
  // not get the same entry twice.
  bool fresh = myTicks.insert(info).second;
  if (fresh && myNode) myNode->addTickCallback(fn, observer, interval);
}

void DtHubrelayObserverMgr::removeTickCallback(void (*fn)(void*), DtHubrelayObserver* observer) {
  DtTickCallbackInfo info;
  info.myData = observer;
  info.myFunction = fn;
  // The count from erase keeps a callback that was never recorded from reaching the node.
  if (myTicks.erase(info) != 0 && myNode) myNode->removeTickCallback(fn, observer);
}

// This and the three getters below work without a node too: the id is then 0, the address a
// default one with port 0, and the names are empty.
unsigned long long DtHubrelayObserverMgr::connectionId() const { return myNode ? myNode->localNodeId() : 0; }
DtAddrPort DtHubrelayObserverMgr::connectionAddr() const {
  return myNode ? myNode->localNodeAddress() : DtAddrPort(QORRti::DtInetAddr(), 0);
}
QORRti::DtString DtHubrelayObserverMgr::connectionName() const {
  return myNode ? myNode->localNodeName() : QORRti::DtString();
}
QORRti::DtString DtHubrelayObserverMgr::connectionHostName() const {
  return myNode ? myNode->localNodeHostName() : QORRti::DtString();
}

namespace {
// Valid only for the user data given in registerPortHandlers; there is no check for null or
// another type.
DtHubrelayObserverMgr& mgrOf(void* data) { return *static_cast<DtHubrelayObserverMgr*>(data); }
}  // namespace

int DtHubrelayObserverMgr::clientToForwarderConnectionEstablished(QORRti::DtString const& name,
                                                                  QORRti::DtString const& host, unsigned id,
                                                                  DtForwarderPort::AddressPair const& a, void* data) {
  // The port event has no client type, so observers get an empty string in its place, and only the
  // first of the two addresses.
  return mgrOf(data).firstNonZero([&](DtHubrelayObserver& o) {
    return o.clientToForwarderConnectionEstablished(name, host, QORRti::DtString(), id, a.first);
  });
}

int DtHubrelayObserverMgr::clientToForwarderConnectionLost(QORRti::DtString const& name, QORRti::DtString const& host,
                                                           unsigned id, DtForwarderPort::AddressPair const& a,
                                                           void* data) {
  int r = mgrOf(data).firstNonZero(
      [&](DtHubrelayObserver& o) { return o.clientToForwarderConnectionLost(name, host, id, a.first); });
  // The answer is turned round for the port: 1 when every observer returned 0 or there are none, 0
  // when one returned something else. Observer results 0 and 3 therefore give 0.
  return r == 0 ? 1 : 0;
}

void DtHubrelayObserverMgr::clientToForwarderFederateJoined(
    QORRti::DtString const& federateName, QORRti::DtString const& type, QORRti::DtString const& federation,
    unsigned connection, unsigned federateHandle, DtAddrPort const& key, QORRti::DtString const& host, unsigned pid,
    QORRti::DtString const& process, QORRti::DtString const& args, int version, void* data) {
  // There is no result to combine, so the observers are called directly, in the order they were
  // added.
  for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(mgrOf(data).myObservers))
    o->clientToForwarderFederateJoined(federateName, type, federation, connection, federateHandle, key, host, pid,
                                       process, args, version);
}

void DtHubrelayObserverMgr::clientToForwarderFederateLost(QORRti::DtString const& federateName,
                                                          QORRti::DtString const& federateType, unsigned connection,
                                                          unsigned federateHandle, DtAddrPort const& key, void* data) {
  // The connection id goes on as the LAN side gave it: it is the connection's handle already. The tracking filter
  // has forgotten the resigned federate's handles by now, and what it holds for a connection are the federate and
  // federation handles, which in this place would name the wrong connection (a wrong result: the observers would
  // not find the federate's record, and it stayed listed as joined).
  for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(mgrOf(data).myObservers))
    o->clientToForwarderFederateLost(federateName, federateType, connection, federateHandle, key);
}

int DtHubrelayObserverMgr::clientToForwarderSocketQueueUpdate(unsigned id, int status, void* data) {
  // Each observer is called even after one has returned a status; the first non-zero value is what
  // the port gets.
  return mgrOf(data).firstNonZero(
      [&](DtHubrelayObserver& o) { return o.clientToForwarderSocketQueueUpdate(id, status); });
}

int DtHubrelayObserverMgr::clientToForwarderExecConnected(QORRti::DtString const& name, unsigned long id,
                                                          DtAddrPort const& key, QORRti::DtString const& host,
                                                          bool compliant, void* data) {
  return mgrOf(data).firstNonZero(
      [&](DtHubrelayObserver& o) { return o.clientToForwarderExecConnected(name, id, key, host, compliant); });
}

int DtHubrelayObserverMgr::clientToForwarderExecLost(QORRti::DtString const& name, unsigned long id,
                                                     DtAddrPort const& key, void* data) {
  // Passes the combined result on as it is, without the inversion used for a lost client
  // connection.
  return mgrOf(data).firstNonZero([&](DtHubrelayObserver& o) { return o.clientToForwarderExecLost(name, id, key); });
}

int DtHubrelayObserverMgr::forwarderToForwarderExecConnected(QORRti::DtString const& name, unsigned long id,
                                                             DtAddrPort const& key, QORRti::DtString const& host,
                                                             bool compliant, void* data) {
  // Same arguments as the client-side event, but subscribed on the out port, so observers can tell
  // the two apart by method.
  return mgrOf(data).firstNonZero(
      [&](DtHubrelayObserver& o) { return o.forwarderToForwarderExecConnected(name, id, key, host, compliant); });
}

int DtHubrelayObserverMgr::forwarderToForwarderExecLost(QORRti::DtString const& name, unsigned long id,
                                                        DtAddrPort const& key, void* data) {
  return mgrOf(data).firstNonZero([&](DtHubrelayObserver& o) { return o.forwarderToForwarderExecLost(name, id, key); });
}

int DtHubrelayObserverMgr::forwarderToForwarderConnectionEstablished(QORRti::DtString const& name,
                                                                     QORRti::DtString const& host, unsigned id,
                                                                     DtForwarderPort::AddressPair const& a,
                                                                     void* data) {
  // Observers get the whole address pair here, where client connection events pass only its first
  // half.
  for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(mgrOf(data).myObservers))
    o->forwarderToForwarderConnectionEstablished(name, host, id, a);
  // The observer methods return nothing, so the port gets 0 whatever they do.
  return 0;
}

int DtHubrelayObserverMgr::forwarderToForwarderConnectionLost(QORRti::DtString const& name,
                                                              QORRti::DtString const& host, unsigned id,
                                                              DtForwarderPort::AddressPair const& a, void* data) {
  for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(mgrOf(data).myObservers))
    o->forwarderToForwarderConnectionLost(name, host, id, a);
  return 0;
}

int DtHubrelayObserverMgr::forwarderToForwarderConnectionChanged(QORRti::DtString const& name,
                                                                 QORRti::DtString const& host, unsigned oldId,
                                                                 unsigned newId, DtAddrPort const& key, void* data) {
  // Both ids are handed on, so that an observer can move what it keeps under the old id to the new
  // one.
  for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(mgrOf(data).myObservers))
    o->forwarderToForwarderConnectionChanged(name, host, oldId, newId, key);
  return 0;
}

void DtHubrelayObserverMgr::waitingForFowrarderConnections(PeerNames const& awaited, PeerNames const& unconnected,
                                                           void* data) {
  for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(mgrOf(data).myObservers))
    o->waitingForFowrarderConnections(awaited, unconnected);
}

void DtHubrelayObserverMgr::notWaitingForFowrarderConnections(void* data) {
  // Carries no names: it tells observers that the wait as a whole is over.
  for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(mgrOf(data).myObservers))
    o->notWaitingForFowrarderConnections();
}
