#pragma once

// The MOM manager of one joined federate: what the MOM objects and reports read of its own state, namely the
// federates known to be in the federation, the object counts of the federate's services and callbacks, and
// the wall-clock time the federate spends granted and waiting for time advances.
//
// The counts and the time tracking are written where the federate's services and callbacks run and read
// where the MOM objects are ticked, which in the asynchronous processing models are different threads: the
// counts are atomic and the tracking is kept under a lock held only for a few instructions.

#include <QOR/qzutil/qzClock.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "momHandleList.h"

class DtFederateMgr;

class DtMomMgr {
 public:
  explicit DtMomMgr(DtFederateMgr* federateMgr);
  DtMomMgr(DtMomMgr const&) = delete;
  DtMomMgr& operator=(DtMomMgr const&) = delete;
  virtual ~DtMomMgr();

  DtFederateMgr* federateMgr() const { return myFederateMgr; }

  // Handles of the federates known to be in the federation, as Alive messages taught them.
  DtMomHandleList const& federateList() const { return myFederateList; }
  DtMomHandleList& federateList() { return myFederateList; }

  // Objects this federate registered and deleted (counted by the service observer), discovered and had
  // removed (counted by the callback wrapper).
  unsigned long objectRegisterCount() const { return myRegistered.load(std::memory_order_relaxed); }
  unsigned long objectDeleteCount() const { return myDeleted.load(std::memory_order_relaxed); }
  unsigned long objectDiscoverCount() const { return myDiscovered.load(std::memory_order_relaxed); }
  unsigned long objectRemoveCount() const { return myRemoved.load(std::memory_order_relaxed); }
  void countObjectRegistered() { myRegistered.fetch_add(1, std::memory_order_relaxed); }
  void countObjectDeleted() { myDeleted.fetch_add(1, std::memory_order_relaxed); }
  void countObjectDiscovered() { myDiscovered.fetch_add(1, std::memory_order_relaxed); }
  void countObjectRemoved() { myRemoved.fetch_add(1, std::memory_order_relaxed); }
  // At post-join the counts start again.
  void resetObjectCounts();

  // Time tracking, in milliseconds of wall-clock time. A true reset drops both totals; a false one adds the
  // running period to its total. Both leave neither period running.
  virtual void resetTimeTrack(bool clearTotals);
  // The federate was granted / asked to advance: the other period ends and this one starts.
  virtual void switchToGrantedTime();
  virtual void switchToAdvancingTime();
  // Total including the running period.
  virtual std::uint64_t grantedTime() const;
  // The running granted period's length at the time given (seconds of the clock); 0 when none runs.
  virtual std::uint64_t deltaGrantedTime(double now) const;
  // The total drops to 0; a running period starts again now.
  virtual void resetGrantedTime();
  virtual std::uint64_t advancingTime() const;
  virtual std::uint64_t deltaAdvancingTime(double now) const;
  virtual void resetAdvancingTime();

 protected:
  // Seconds of the tracking clock.
  virtual double now() const { return myClock.absRealTime(); }

 private:
  static std::uint64_t millisSince(double start, double now);

  DtFederateMgr* myFederateMgr;
  DtMomHandleList myFederateList;
  std::atomic<unsigned long> myRegistered{0}, myDeleted{0}, myDiscovered{0}, myRemoved{0};
  mutable std::mutex myTimeMutex;
  double myAdvancingStartTime = -1.0;
  double myGrantedStartTime = -1.0;
  std::uint64_t myGrantedMillis = 0;
  std::uint64_t myAdvancingMillis = 0;
  QORRti::DtClock myClock;
};
