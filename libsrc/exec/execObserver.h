/*
 * Gives a watcher of the executive empty event handlers to override and two duties to fill in:
 * making its registrations and withdrawing them. Attaching to a manager calls addCallbacks and
 * detaching calls removeCallbacks, while the registration methods forward to that manager with the
 * observer itself as user data. The manager calls the event handlers on its observers one after
 * another.
 */
#pragma once

#include <QOR/qzutil/qzFilename.h>

#include "rtiMsgKinds.h"

class DtDorAzad;
class DtDorazadObserverMgr;
class DtFedExec;
class DtFederate;
class DtSyncPt;
class DtRtiMsg;

// An observer of the executive: receives its events through the observer manager and makes its tick
// and message registrations through it, so they reach the executive whenever the manager has one.
class DtDorazadObserver {
 public:
  using MsgFn = void (*)(DtRtiMsg const&, void*);
  using TickFn = void (*)(void*);
  using TickWithExecFn = void (*)(DtDorAzad const&, void*);

  DtDorazadObserver() : myMgr(nullptr) {}
  // Does not detach: the derived removeCallbacks is out of reach by now, so an attached observer
  // must be detached first.
  virtual ~DtDorazadObserver() = default;
  DtDorazadObserver(DtDorazadObserver const&) = delete;
  DtDorazadObserver& operator=(DtDorazadObserver const&) = delete;

  virtual void setMgr(DtDorazadObserverMgr* mgr);
  virtual void removeMgr();
  // Called when the manager is given an executive, before the federations already there are
  // reported; adding an observer later does not call it.
  virtual void startObservation() {}
  virtual void processFedExCreatedEvent(DtFedExec*) {}
  virtual void processFedExDestroyedEvent(DtFedExec*) {}
  virtual void processFederateJoinedEvent(DtFedExec*, DtFederate*) {}
  virtual void processFederateResignedEvent(DtFedExec*, DtFederate*) {}
  virtual void processSyncPtRegisteredEvent(DtFedExec*, DtSyncPt*) {}
  virtual void processFederationSynchronizedEvent(DtFedExec*, DtSyncPt*) {}
  virtual void processSyncPtAchievedEvent(DtFedExec*, DtFederate*, DtSyncPt*) {}
  virtual void processFederateDisconnectedEvent(DtFedExec*, DtFederate*) {}
  virtual void processFederateReconnectSucceededEvent(DtFedExec*, DtFederate*) {}
  virtual void processFederateReconnectFailedEvent(DtFedExec*, DtFederate*) {}
  virtual void processLogFileUpdatedEvent(QORRti::DtFilename const&) {}
  virtual void addRtiMsgCallback(DtRtiMsgKind kind, MsgFn fn, bool mom);
  virtual void removeRtiMsgCallback(DtRtiMsgKind kind, MsgFn fn, bool mom);
  virtual void addTickCallback(TickFn fn, double interval);
  virtual void removeTickCallback(TickFn fn);
  virtual void addTickCallback(TickWithExecFn fn, double interval);
  virtual void removeTickCallback(TickWithExecFn fn);
  virtual unsigned long connectionId() const;
  virtual void addCallbacks() = 0;
  virtual void removeCallbacks() = 0;

  DtDorazadObserverMgr* mgr() const { return myMgr; }

 private:
  // Not owned; null while detached, when connectionId gives 0.
  DtDorazadObserverMgr* myMgr;
};
