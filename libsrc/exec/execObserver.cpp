/*
 * Ties an observer to at most one manager at a time and hands its registrations on to that
 * manager; without a manager they are dropped, not kept.
 */
#include "execObserver.h"

#include "execObserverMgr.h"

void DtDorazadObserver::setMgr(DtDorazadObserverMgr* mgr) {
  if (mgr == myMgr) return;
  removeMgr();
  myMgr = mgr;
  // addCallbacks registers through myMgr, so it comes after the assignment.
  if (myMgr) addCallbacks();
}

void DtDorazadObserver::removeMgr() {
  if (!myMgr) return;
  // Comes before myMgr is cleared: the remove methods go through it and would do nothing once it
  // is null.
  removeCallbacks();
  myMgr = nullptr;
}

void DtDorazadObserver::addRtiMsgCallback(DtRtiMsgKind kind, MsgFn fn, bool mom) {
  if (myMgr) myMgr->addRtiMsgCallback(kind, fn, this, mom);
}

void DtDorazadObserver::removeRtiMsgCallback(DtRtiMsgKind kind, MsgFn fn, bool mom) {
  if (myMgr) myMgr->removeRtiMsgCallback(kind, fn, this, mom);
}

void DtDorazadObserver::addTickCallback(TickFn fn, double interval) {
  if (myMgr) myMgr->addTickCallback(fn, this, interval);
}

void DtDorazadObserver::removeTickCallback(TickFn fn) {
  if (myMgr) myMgr->removeTickCallback(fn, this);
}

void DtDorazadObserver::addTickCallback(TickWithExecFn fn, double interval) {
  if (myMgr) myMgr->addTickCallback(fn, this, interval);
}

void DtDorazadObserver::removeTickCallback(TickWithExecFn fn) {
  if (myMgr) myMgr->removeTickCallback(fn, this);
}

unsigned long DtDorazadObserver::connectionId() const { return myMgr ? myMgr->connectionId() : 0; }
