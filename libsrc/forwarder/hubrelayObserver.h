/*
 * Defines the interface for watching a forwarder and the manager that feeds it. An observer
 * implements the event methods plus addCallbacks and removeCallbacks; the manager stores it,
 * points it back at itself and calls those methods when the node's ports report something. Events
 * run from port to static handler to observer, while tick requests run from observer to manager to
 * node. The back pointer is raw, so an observer must be detached before its manager goes, which
 * the manager's destructor does for those in its list.
 */
#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "forwarderNode.h"
#include "forwarderPort.h"

class DtHubrelayObserverMgr;

// Watches what happens at a forwarder: clients and federates of its LAN, links to other forwarders, the dorazad
// connection and the wait for configured forwarders. Its manager fans the ports' events out to it.
class DtHubrelayObserver {
 public:
  using PeerNames = DtForwarderPort::PeerNames;

  virtual ~DtHubrelayObserver();
  // Switches managers, first removing the callbacks held through the old one. It does not put the
  // observer into the manager's list; addObserver does both.
  virtual void setMgr(DtHubrelayObserverMgr* mgr);
  // Calls addCallbacks when a manager is set. There is no guard against a second call, so
  // addCallbacks may run more than once.
  virtual void initMgr();
  // Harmless when already detached: removeCallbacks runs only while a manager is set.
  virtual void removeMgr();
  // The first non-zero result among the observers goes back to the port; return 0 to leave the
  // answer to the others.
  virtual int clientToForwarderConnectionEstablished(QORRti::DtString const& name, QORRti::DtString const& host,
                                                     QORRti::DtString const& type, unsigned id,
                                                     DtAddrPort const& endpoint) = 0;
  // A non-zero result from any observer reaches the port as 0, and 0 from all of them as 1.
  virtual int clientToForwarderConnectionLost(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                                              DtAddrPort const& endpoint) = 0;
  virtual void clientToForwarderFederateJoined(QORRti::DtString const& federateName,
                                               QORRti::DtString const& federateType,
                                               QORRti::DtString const& federationName, unsigned id,
                                               unsigned federateHandle, DtAddrPort const& endpoint,
                                               QORRti::DtString const& host, unsigned processId,
                                               QORRti::DtString const& processName, QORRti::DtString const& commandArgs,
                                               int hlaVersion) = 0;
  // The id is the connection's handle, the same kind of value as in the joined event, so the two
  // can be matched.
  virtual void clientToForwarderFederateLost(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                                             unsigned id, unsigned federateHandle, DtAddrPort const& endpoint) = 0;
  virtual int forwarderToForwarderExecConnected(QORRti::DtString const& name, unsigned long id,
                                                DtAddrPort const& endpoint, QORRti::DtString const& host,
                                                bool fullyCompliant) = 0;
  virtual int forwarderToForwarderExecLost(QORRti::DtString const& name, unsigned long id,
                                           DtAddrPort const& endpoint) = 0;
  virtual int clientToForwarderExecConnected(QORRti::DtString const& name, unsigned long id, DtAddrPort const& endpoint,
                                             QORRti::DtString const& host, bool fullyCompliant) = 0;
  virtual int clientToForwarderExecLost(QORRti::DtString const& name, unsigned long id, DtAddrPort const& endpoint) = 0;
  virtual void forwarderToForwarderConnectionEstablished(QORRti::DtString const& name, QORRti::DtString const& host,
                                                         unsigned id, DtForwarderPort::AddressPair const& a) = 0;
  virtual void forwarderToForwarderConnectionLost(QORRti::DtString const& name, QORRti::DtString const& host,
                                                  unsigned id, DtForwarderPort::AddressPair const& a) = 0;
  virtual void forwarderToForwarderConnectionChanged(QORRti::DtString const& name, QORRti::DtString const& host,
                                                     unsigned oldId, unsigned newId, DtAddrPort const& endpoint) = 0;
  virtual void waitingForFowrarderConnections(PeerNames const& awaited, PeerNames const& unconnected) = 0;
  virtual void notWaitingForFowrarderConnections() = 0;
  virtual void addRtiMsgCallback(unsigned kind, void (*fn)(char const*, unsigned long, void*), bool flag);
  virtual void removeRtiMsgCallback(unsigned kind, void (*fn)(char const*, unsigned long, void*), bool flag);
  // fn gets this observer as its data. Meant for use from addCallbacks, with the matching removal
  // in removeCallbacks.
  virtual void addTickCallback(void (*fn)(void*), double interval);
  virtual void removeTickCallback(void (*fn)(void*));
  virtual int clientToForwarderSocketQueueUpdate(unsigned id, int status) = 0;
  virtual unsigned long long connectionId() const;
  // Called by initMgr with the manager already set.
  virtual void addCallbacks() = 0;
  // Called by removeMgr with the manager still set. It should undo everything addCallbacks did, as
  // the pointer to the manager is cleared right after.
  virtual void removeCallbacks() = 0;

  DtHubrelayObserverMgr* mgr() const { return myMgr; }

 private:
  // Not owned; null while detached.
  DtHubrelayObserverMgr* myMgr = nullptr;
};

// Owns the observers, subscribes once to the node's port events and hands each event to every observer; lends
// the observers the node's tick.
class DtHubrelayObserverMgr {
 public:
  using PeerNames = DtForwarderPort::PeerNames;

  DtHubrelayObserverMgr() = default;
  virtual ~DtHubrelayObserverMgr();
  // Not copyable: the ports hold this object's address as user data, and the observers point back
  // to it.
  DtHubrelayObserverMgr(DtHubrelayObserverMgr const&) = delete;
  DtHubrelayObserverMgr& operator=(DtHubrelayObserverMgr const&) = delete;

  // Moves the port handlers from the former node to this one, then calls initMgr on the observers
  // in the list. Null only detaches from the former node.
  virtual void setForwarderNode(std::shared_ptr<DtForwarderNode> const& node);
  virtual void addObserver(std::shared_ptr<DtHubrelayObserver> const& observer);
  // Detaches the observer even when it is not in the list.
  virtual void removeObserver(std::shared_ptr<DtHubrelayObserver> const& observer);
  virtual void removeAllObservers();
  // This class keeps no message callbacks: the observers' requests arrive here and have no effect
  // unless a derived manager overrides the pair.
  virtual void addRtiMsgCallback(unsigned, void (*)(char const*, unsigned long, void*), DtHubrelayObserver*, bool) {}
  virtual void removeRtiMsgCallback(unsigned, void (*)(char const*, unsigned long, void*), DtHubrelayObserver*, bool) {}
  // May be called without a node; the entry is then only recorded in myTicks.
  virtual void addTickCallback(void (*fn)(void*), DtHubrelayObserver* observer, double interval);
  virtual void removeTickCallback(void (*fn)(void*), DtHubrelayObserver* observer);
  virtual unsigned long long connectionId() const;
  virtual DtAddrPort connectionAddr() const;
  virtual QORRti::DtString connectionName() const;
  virtual QORRti::DtString connectionHostName() const;

  // The live list, not a copy: adding or removing an observer invalidates iterators into it.
  std::vector<std::shared_ptr<DtHubrelayObserver>> const& observers() const { return myObservers; }

 private:
  void registerPortHandlers(bool add);
  // Calls f on each observer in the order they were added and returns the first non-zero result,
  // or 0 if there is none. Results 0, 2 and 5 give 2, with all three observers called.
  template <class F>
  int firstNonZero(F const& f) const {
    int result = 0;
    // A copy, so that an observer may remove itself or others from within f; one removed during
    // the walk is still called for this event.
    for (auto const& o : std::vector<std::shared_ptr<DtHubrelayObserver>>(myObservers)) {
      int r = f(*o);
      // No early return: a non-zero answer settles the result but must not hide the event from
      // later observers.
      if (result == 0 && r != 0) result = r;
    }
    return result;
  }

  // Port handlers (user data: the manager).
  static int clientToForwarderConnectionEstablished(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                                    DtForwarderPort::AddressPair const&, void*);
  static int clientToForwarderConnectionLost(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                             DtForwarderPort::AddressPair const&, void*);
  static void clientToForwarderFederateJoined(QORRti::DtString const&, QORRti::DtString const&, QORRti::DtString const&,
                                              unsigned, unsigned, DtAddrPort const&, QORRti::DtString const&, unsigned,
                                              QORRti::DtString const&, QORRti::DtString const&, int, void*);
  static void clientToForwarderFederateLost(QORRti::DtString const&, QORRti::DtString const&, unsigned, unsigned,
                                            DtAddrPort const&, void*);
  static int clientToForwarderSocketQueueUpdate(unsigned, int, void*);
  static int clientToForwarderExecConnected(QORRti::DtString const&, unsigned long, DtAddrPort const&,
                                            QORRti::DtString const&, bool, void*);
  static int clientToForwarderExecLost(QORRti::DtString const&, unsigned long, DtAddrPort const&, void*);
  static int forwarderToForwarderExecConnected(QORRti::DtString const&, unsigned long, DtAddrPort const&,
                                               QORRti::DtString const&, bool, void*);
  static int forwarderToForwarderExecLost(QORRti::DtString const&, unsigned long, DtAddrPort const&, void*);
  static int forwarderToForwarderConnectionEstablished(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                                       DtForwarderPort::AddressPair const&, void*);
  static int forwarderToForwarderConnectionLost(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                                DtForwarderPort::AddressPair const&, void*);
  static int forwarderToForwarderConnectionChanged(QORRti::DtString const&, QORRti::DtString const&, unsigned, unsigned,
                                                   DtAddrPort const&, void*);
  static void waitingForFowrarderConnections(PeerNames const&, PeerNames const&, void*);
  static void notWaitingForFowrarderConnections(void*);

  // Shared, so the ports still exist when the destructor takes the handlers off them.
  std::shared_ptr<DtForwarderNode> myNode;
  std::vector<std::shared_ptr<DtHubrelayObserver>> myObservers;
  // The ticks asked for through this manager, kept so that the destructor can remove those still
  // registered.
  std::set<DtTickCallbackInfo> myTicks;
};
