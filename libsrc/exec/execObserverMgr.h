/*
 * Holds the state that lets observers and the executive come in either order: the observers, their
 * registrations and a record for each federation being watched. Registration methods write the
 * sets and forward to the executive when there is one; setExec forwards what was stored before.
 * Events come in through static functions, which find their way back by the data pointer, and go
 * out through each.
 */
#pragma once

#include <QOR/qzutil/qzFilename.h>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "exec.h"
#include "execObserver.h"

// Stands between the executive and its observers: registers once with the executive and with every
// federation execution created afterwards, fans each event out to every observer, and keeps every
// registration an observer makes so that those made before the executive arrives reach it then.
class DtDorazadObserverMgr {
 public:
  struct DtMsgCbInfo {
    DtRtiMsgKind kind;
    DtDorazadObserver::MsgFn fn;
    DtDorazadObserver* observer;
    bool mom;
    // mom is not compared: a function is held once per kind and observer, and adding it again with
    // the other flag changes nothing.
    bool operator<(DtMsgCbInfo const& o) const {
      return std::make_tuple(static_cast<int>(kind), reinterpret_cast<void*>(fn), observer) <
             std::make_tuple(static_cast<int>(o.kind), reinterpret_cast<void*>(o.fn), o.observer);
    }
  };
  // User data of one federation's callbacks. It points to the manager and the federation without
  // owning them.
  struct DtFedExCbInfo {
    DtDorazadObserverMgr* mgr;
    DtFedExec* fedEx;
  };

  DtDorazadObserverMgr() = default;
  virtual ~DtDorazadObserverMgr();
  DtDorazadObserverMgr(DtDorazadObserverMgr const&) = delete;
  DtDorazadObserverMgr& operator=(DtDorazadObserverMgr const&) = delete;

  virtual void setExec(std::shared_ptr<DtDorAzad> exec);
  virtual void addObserver(std::shared_ptr<DtDorazadObserver> observer);
  virtual void removeObserver(std::shared_ptr<DtDorazadObserver> const& observer);
  virtual void removeAllObservers();
  virtual void addRtiMsgCallback(DtRtiMsgKind kind, DtDorazadObserver::MsgFn fn, DtDorazadObserver* observer, bool mom);
  virtual void removeRtiMsgCallback(DtRtiMsgKind kind, DtDorazadObserver::MsgFn fn, DtDorazadObserver* observer,
                                    bool mom);
  virtual void addTickCallback(DtDorazadObserver::TickFn fn, DtDorazadObserver* observer, double interval);
  virtual void removeTickCallback(DtDorazadObserver::TickFn fn, DtDorazadObserver* observer);
  virtual void addTickCallback(DtDorazadObserver::TickWithExecFn fn, DtDorazadObserver* observer, double interval);
  virtual void removeTickCallback(DtDorazadObserver::TickWithExecFn fn, DtDorazadObserver* observer);
  virtual unsigned long connectionId() const;

  std::size_t numObservers() const { return myObservers.size(); }
  std::size_t numFederationRecords() const { return myFedExRecords.size(); }

  // Static because the callback lists take plain function pointers with a data pointer.
  static void federationCreatedCallback(DtFedExec* fedEx, void* data);
  static void federationDestroyedCallback(DtFedExec* fedEx, void* data);
  static void updateLogFileNameCallback(QORRti::DtFilename const& name, void* data);
  static void federateJoinedCallback(DtFederate* federate, void* data);
  static void federateResignedCallback(DtFederate* federate, void* data);
  static void syncPtRegisteredCallback(DtSyncPt* point, void* data);
  static void federationSynchronizedCallback(DtSyncPt* point, void* data);
  static void syncPtAchievedCallback(DtFederate* federate, DtSyncPt* point, void* data);
  static void federateDisconnectedCallback(DtFederate* federate, void* data);
  static void federateReconnectSucceededCallback(DtFederate* federate, void* data);
  static void federateReconnectFailedCallback(DtFederate* federate, void* data);

 protected:
  void federationCreated(DtFedExec* fedEx);
  void federationDestroyed(DtFedExec* fedEx);
  void withdrawFederation(DtFedExec* fedEx, DtFedExCbInfo* record);
  template <class Call>
  void each(Call call) {
    // A copy, so observers may be added or removed while an event goes round. Its shared pointers
    // keep a removed observer alive until the end, and it still hears the event.
    auto copy = myObservers;
    for (auto const& observer : copy) call(*observer);
  }

  // Shared, so the executive is still there when the destructor withdraws from it.
  std::shared_ptr<DtDorAzad> myExec;
  std::list<std::shared_ptr<DtDorazadObserver>> myObservers;
  std::set<DtMsgCbInfo> myMsgRegistrations;
  std::set<DtDorAzad::DtTickCallbackInfo> myTickRegistrations;
  std::set<DtDorAzad::DtTickWithExecCallbackInfo> myTickWithExecRegistrations;
  // Owns the records; a federation must be withdrawn before its entry goes, as its callbacks hold
  // the record's address.
  std::map<DtFedExec*, std::unique_ptr<DtFedExCbInfo>> myFedExRecords;
};
