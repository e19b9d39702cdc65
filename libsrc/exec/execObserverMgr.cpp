/*
 * Carries events from the executive and its federations to the observers, and registrations the
 * other way. setExec registers with the executive and passes on the stored registrations. From
 * then on each created federation gets a record, whose address is the user data of its callbacks
 * and leads back to the manager and the federation. A record must outlive the callbacks that carry
 * its address, so withdrawal comes before freeing.
 */
#include "execObserverMgr.h"

#include <vector>

#include "connectMgr.h"
#include "exec.h"
#include "fedExec.h"

namespace {
using Mgr = DtDorazadObserverMgr;
Mgr::DtFedExCbInfo* record(void* data) { return static_cast<Mgr::DtFedExCbInfo*>(data); }
}  // namespace

DtDorazadObserverMgr::~DtDorazadObserverMgr() {
  if (myExec) {
    myExec->removeFedExCreatedCallback(federationCreatedCallback, this);
    myExec->removeFedExDestroyedCallback(federationDestroyedCallback, this);
    myExec->removeLogFileNameUpdatedCallback(updateLogFileNameCallback, this);
    // Federations still alive would call back into records freed here: withdraw from them first.
    for (auto& entry : myFedExRecords) withdrawFederation(entry.first, entry.second.get());
  }
  myFedExRecords.clear();
  // myExec is still held here, so what the observers withdraw in removeCallbacks also reaches the
  // executive and its connection manager.
  removeAllObservers();
}

void DtDorazadObserverMgr::setExec(std::shared_ptr<DtDorAzad> exec) {
  // A repeated call with the same executive would otherwise register the callbacks a second time.
  if (exec == myExec) return;
  myExec = std::move(exec);
  if (!myExec) return;
  myExec->addFedExCreatedCallback(federationCreatedCallback, this);
  myExec->addFedExDestroyedCallback(federationDestroyedCallback, this);
  myExec->addLogFileNameUpdatedCallback(updateLogFileNameCallback, this);
  if (DtConnectionMgr* conn = myExec->connectMgr())
    for (auto const& r : myMsgRegistrations) conn->addMsgCallback(r.kind, r.fn, r.observer, r.mom);
  for (auto const& r : myTickRegistrations) myExec->addTickCallback(r.fn, r.data, r.interval);
  for (auto const& r : myTickWithExecRegistrations) myExec->addTickCallback(r.fn, r.data, r.interval);
  each([](DtDorazadObserver& o) { o.startObservation(); });
  // The executive serves its connection while it waits for its hubrelay's handshake, so federations can be created
  // and joined before it is given here: the observers learn of those as if they came now, else their federates'
  // later events and the commands aimed at them would find no federation.
  std::vector<DtFedExec*> existing;
  // Gathered first, since observers told of one federation may change the table being walked. One
  // that already has a record, say because it was created during startObservation, was reported
  // through its callback and is passed over.
  for (auto const& entry : myExec->fedExecs())
    if (entry.second && myFedExRecords.count(entry.second.get()) == 0) existing.push_back(entry.second.get());
  for (DtFedExec* fedEx : existing) {
    federationCreated(fedEx);
    // federationCreated stores the record before it tells the observers. The same address serves
    // as user data for the joins replayed below.
    void* const record = myFedExRecords.at(fedEx).get();
    // A copy: an observer's answer may change the federation's table.
    auto const federates = fedEx->federates();
    for (auto const& joined : federates)
      if (joined.second) federateJoinedCallback(joined.second, record);
  }
}

void DtDorazadObserverMgr::addObserver(std::shared_ptr<DtDorazadObserver> observer) {
  if (!observer) return;
  // The observer makes its registrations in setMgr, before it is in the list, so an event raised
  // meanwhile does not reach it.
  observer->setMgr(this);
  myObservers.push_back(std::move(observer));
}

void DtDorazadObserverMgr::removeObserver(std::shared_ptr<DtDorazadObserver> const& observer) {
  if (!observer) return;
  observer->removeMgr();
  for (auto it = myObservers.begin(); it != myObservers.end(); ++it) {
    if (*it == observer) {
      // Erasing ends the iterator's validity, hence the return; one entry goes per call.
      myObservers.erase(it);
      return;
    }
  }
}

void DtDorazadObserverMgr::removeAllObservers() {
  for (auto const& observer : myObservers) observer->removeMgr();
  myObservers.clear();
}

void DtDorazadObserverMgr::addRtiMsgCallback(DtRtiMsgKind kind, DtDorazadObserver::MsgFn fn,
                                             DtDorazadObserver* observer, bool mom) {
  // The set decides: a registration it already holds is not passed on again. With no executive
  // yet, the entry waits for setExec.
  bool added = myMsgRegistrations.insert({kind, fn, observer, mom}).second;
  if (added && myExec && myExec->connectMgr()) myExec->connectMgr()->addMsgCallback(kind, fn, observer, mom);
}

void DtDorazadObserverMgr::removeRtiMsgCallback(DtRtiMsgKind kind, DtDorazadObserver::MsgFn fn,
                                                DtDorazadObserver* observer, bool mom) {
  bool erased = myMsgRegistrations.erase({kind, fn, observer, mom}) != 0;
  if (erased && myExec && myExec->connectMgr()) myExec->connectMgr()->removeMsgCallback(kind, fn, observer, mom);
}

void DtDorazadObserverMgr::addTickCallback(DtDorazadObserver::TickFn fn, DtDorazadObserver* observer, double interval) {
  bool added = myTickRegistrations.insert({observer, fn, interval, 0.0}).second;
  if (added && myExec) myExec->addTickCallback(fn, observer, interval);
}

void DtDorazadObserverMgr::removeTickCallback(DtDorazadObserver::TickFn fn, DtDorazadObserver* observer) {
  // The first 0.0 stands where the interval was stored, whatever it was: the entry is found only
  // as long as the ordering of DtTickCallbackInfo passes over the interval.
  bool erased = myTickRegistrations.erase({observer, fn, 0.0, 0.0}) != 0;
  if (erased && myExec) myExec->removeTickCallback(fn, observer);
}

void DtDorazadObserverMgr::addTickCallback(DtDorazadObserver::TickWithExecFn fn, DtDorazadObserver* observer,
                                           double interval) {
  // Kept apart from the plain tick functions because the signature differs; the same observer may
  // hold both kinds.
  bool added = myTickWithExecRegistrations.insert({observer, fn, interval, 0.0}).second;
  if (added && myExec) myExec->addTickCallback(fn, observer, interval);
}

void DtDorazadObserverMgr::removeTickCallback(DtDorazadObserver::TickWithExecFn fn, DtDorazadObserver* observer) {
  bool erased = myTickWithExecRegistrations.erase({observer, fn, 0.0, 0.0}) != 0;
  if (erased && myExec) myExec->removeTickCallback(fn, observer);
}

unsigned long DtDorazadObserverMgr::connectionId() const {
  return myExec && myExec->connectMgr() ? myExec->connectMgr()->connectionId() : 0;
}

void DtDorazadObserverMgr::federationCreated(DtFedExec* fedEx) {
  if (myExec) {
    // On the heap, so the address in data stays the same when the pointer moves into the map.
    auto info = std::make_unique<DtFedExCbInfo>(DtFedExCbInfo{this, fedEx});
    void* data = info.get();
    fedEx->addFederateJoinedCallback(federateJoinedCallback, data);
    fedEx->addFederateResignedCallback(federateResignedCallback, data);
    fedEx->addFederationSynchronizedCallback(federationSynchronizedCallback, data);
    fedEx->addSyncPtAchievedCallback(syncPtAchievedCallback, data);
    fedEx->addSyncPtRegisteredCallback(syncPtRegisteredCallback, data);
    fedEx->addFederateDisconnectedCallback(federateDisconnectedCallback, data);
    fedEx->addFederateReconnectSucceededCallback(federateReconnectSucceededCallback, data);
    fedEx->addFederateReconnectFailedCallback(federateReconnectFailedCallback, data);
    myFedExRecords[fedEx] = std::move(info);
  }
  // Told last, with the callbacks in place: a federate that joins while an observer answers is
  // reported too.
  each([fedEx](DtDorazadObserver& o) { o.processFedExCreatedEvent(fedEx); });
}

// Mirrors the registrations in federationCreated: each removal names the same function and the
// same data pointer, and an event added there must be withdrawn here.
void DtDorazadObserverMgr::withdrawFederation(DtFedExec* fedEx, DtFedExCbInfo* info) {
  void* data = info;
  fedEx->removeFederateJoinedCallback(federateJoinedCallback, data);
  fedEx->removeFederateResignedCallback(federateResignedCallback, data);
  fedEx->removeFederationSynchronizedCallback(federationSynchronizedCallback, data);
  fedEx->removeSyncPtAchievedCallback(syncPtAchievedCallback, data);
  fedEx->removeSyncPtRegisteredCallback(syncPtRegisteredCallback, data);
  fedEx->removeFederateDisconnectedCallback(federateDisconnectedCallback, data);
  fedEx->removeFederateReconnectSucceededCallback(federateReconnectSucceededCallback, data);
  fedEx->removeFederateReconnectFailedCallback(federateReconnectFailedCallback, data);
}

void DtDorazadObserverMgr::federationDestroyed(DtFedExec* fedEx) {
  auto found = myFedExRecords.find(fedEx);
  if (myExec && found != myFedExRecords.end()) {
    // Before the erase, which frees the record the federation's callbacks point to.
    withdrawFederation(fedEx, found->second.get());
    myFedExRecords.erase(found);
  }
  each([fedEx](DtDorazadObserver& o) { o.processFedExDestroyedEvent(fedEx); });
}

void Mgr::federationCreatedCallback(DtFedExec* fedEx, void* data) { static_cast<Mgr*>(data)->federationCreated(fedEx); }
void Mgr::federationDestroyedCallback(DtFedExec* fedEx, void* data) {
  static_cast<Mgr*>(data)->federationDestroyed(fedEx);
}
void Mgr::updateLogFileNameCallback(QORRti::DtFilename const& name, void* data) {
  static_cast<Mgr*>(data)->each([&name](DtDorazadObserver& o) { o.processLogFileUpdatedEvent(name); });
}
// The federation passes only the federate; the record supplies which federation it is. On a live
// join the federate is already in the federation's table.
void Mgr::federateJoinedCallback(DtFederate* federate, void* data) {
  auto* r = record(data);
  r->mgr->each([r, federate](DtDorazadObserver& o) { o.processFederateJoinedEvent(r->fedEx, federate); });
}
// The federate has left the federation's table and is freed after the callbacks return, so an
// observer must not keep the pointer.
void Mgr::federateResignedCallback(DtFederate* federate, void* data) {
  auto* r = record(data);
  r->mgr->each([r, federate](DtDorazadObserver& o) { o.processFederateResignedEvent(r->fedEx, federate); });
}
void Mgr::syncPtRegisteredCallback(DtSyncPt* point, void* data) {
  auto* r = record(data);
  r->mgr->each([r, point](DtDorazadObserver& o) { o.processSyncPtRegisteredEvent(r->fedEx, point); });
}
void Mgr::federationSynchronizedCallback(DtSyncPt* point, void* data) {
  auto* r = record(data);
  r->mgr->each([r, point](DtDorazadObserver& o) { o.processFederationSynchronizedEvent(r->fedEx, point); });
}
// Also comes for a federate that resigns: it counts as achieved at each point it leaves, ahead of
// its resigned event.
void Mgr::syncPtAchievedCallback(DtFederate* federate, DtSyncPt* point, void* data) {
  auto* r = record(data);
  r->mgr->each([r, federate, point](DtDorazadObserver& o) { o.processSyncPtAchievedEvent(r->fedEx, federate, point); });
}
void Mgr::federateDisconnectedCallback(DtFederate* federate, void* data) {
  auto* r = record(data);
  r->mgr->each([r, federate](DtDorazadObserver& o) { o.processFederateDisconnectedEvent(r->fedEx, federate); });
}
void Mgr::federateReconnectSucceededCallback(DtFederate* federate, void* data) {
  auto* r = record(data);
  r->mgr->each([r, federate](DtDorazadObserver& o) { o.processFederateReconnectSucceededEvent(r->fedEx, federate); });
}
// When a member's connection is removed with reconnecting enabled, this comes first and the
// resigned event follows.
void Mgr::federateReconnectFailedCallback(DtFederate* federate, void* data) {
  auto* r = record(data);
  r->mgr->each([r, federate](DtDorazadObserver& o) { o.processFederateReconnectFailedEvent(r->fedEx, federate); });
}
