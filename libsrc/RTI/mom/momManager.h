#pragma once

// The MOM manager of one joined federate: what the MOM objects and reports read of its own state, namely the
// federates known to be in the federation, the object counts of the federate's services and callbacks, and
// the wall-clock time the federate spends granted and waiting for time advances.
//
// The counts and the time tracking are written where the federate's services and callbacks run and read
// where the MOM objects are ticked, which in the asynchronous processing models are different threads: the
// counts are atomic and the tracking is kept under a lock held only for a few instructions.

#include <QOR/qzutil/qzClock.h>

#include <QOR/qzutil/qzString.h>
#include <RTI/Handle.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "momArgument.h"
#include "momHandleList.h"

class DtFederateMgr;
class DtInteractionClassInfo;
class DtMomInteraction;
class DtMomObserver;
class DtMomWrapper;

namespace rti1516e {
class Exception;
}

// The service group of a reported service or callback, numbered as the MIM's HLAnormalizedServiceGroup:
// 0 federation, 1 declaration, 2 object, 3 ownership, 4 time, 5 data distribution management, 6 support services.
using DtServiceGroup = int;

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
  // The observer's reset drops the counts of the services, the wrapper's those of the callbacks.
  void resetServiceObjectCounts() {
    myRegistered.store(0, std::memory_order_relaxed);
    myDeleted.store(0, std::memory_order_relaxed);
  }
  void resetCallbackObjectCounts() {
    myDiscovered.store(0, std::memory_order_relaxed);
    myRemoved.store(0, std::memory_order_relaxed);
  }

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

  // ---- reporting services, callbacks and exceptions into the MOM ----
  virtual bool isPostJoined() const { return myPostJoined; }
  // Whether service invocations are reported; the observer and wrapper ask it before they render anything.
  virtual bool needObserve() { return myServiceReporting; }
  // Sends HLAreportServiceInvocation in the region of the group while service reporting is on: the next serial
  // number, and the exception's text or, on success, the returned arguments when there are any.
  virtual void observe(char const* name, std::vector<DtMomArgument> const& supplied, DtServiceGroup group,
                       std::vector<DtMomArgument> const& returned, rti1516e::Exception* exception);
  // Reports (HLAreportException) and/or logs the exception a service or callback ended with, as the switches
  // say; nothing before post-join or while a received MOM interaction is being carried out.
  virtual void processException(QORRti::DtString const& name, rti1516e::Exception const& exception);
  // Refuses, with FederateServiceInvocationsAreBeingReportedViaMOM, a subscription that would make this
  // federate receive its own service reports.
  virtual void prepareForSubscribe(DtInteractionClassInfo* record);
  // Encodes the interaction over the FOM and sends it as the RTI's own, in the regions when there are any. A
  // failed send is a warning; a failed encoding reaches the caller.
  virtual void sendInteraction(DtMomInteraction* interaction, std::set<rti1516e::RegionHandle> const& regions);
  // HLAreportMOMexception from this federate, in its region.
  virtual void reportMomException(std::wstring const& service, std::wstring const& exception, bool parameterError);
  virtual std::set<rti1516e::RegionHandle> const& federateRegion() const { return myFederateRegion; }
  // A group outside 0-6 gets an empty set of its own.
  virtual std::set<rti1516e::RegionHandle> const& federateServiceRegion(DtServiceGroup group) const;
  // State notes the observer and the wrapper give when a service or callback changes what the federate and
  // federation objects publish; each has its publisher send the attribute at once.
  virtual void updateTimeConstrained() {}
  virtual void updateTimeRegulating() {}
  virtual void updateAsynchronousDelivery() {}
  virtual void updateFederateState() {}
  virtual void updateTimeState() {}
  virtual void updateLastSave() {}
  // How much detail the argument texts of the reports carry (0 handles only, 1 names, 2 value bytes, 3 tags).
  virtual int verboseLevel() const { return myVerboseLevel; }
  virtual void setVerboseLevel(int level) { myVerboseLevel = level; }
  DtMomObserver* observer() const { return myObserver; }
  // Seconds between two warnings of failed MOM sends.
  static constexpr double theSendWarningInterval = 10.0;
  DtMomWrapper* wrapper() const { return myWrapper; }

 protected:
  // Sends a report of the MOM's own; a failure is a warning and never reaches the service or callback reported.
  void sendOwnReport(DtMomInteraction& report, std::set<rti1516e::RegionHandle> const& regions);
  // A MOM send that failed: the first of a run is warned of, later ones are counted and told as one line once
  // theSendWarningInterval has passed, so that a send failing on every service does not flood the stream.
  void failedSend(char const* className, std::string const& reason);

  // Set up by the post-join and changed by the adjust interactions; read on the threads of services and
  // callbacks without a lock, as plain switches.
  bool myServiceReporting = false;
  bool myExceptionLogging = false;
  bool myExceptionReporting = false;
  bool myProcessingMomInteraction = false;
  bool myPostJoined = false;
  // The next HLAserialNumber of a service invocation report.
  unsigned long mySerialNumber = 0;
  int myVerboseLevel = 0;
  std::set<rti1516e::RegionHandle> myFederateRegion;
  std::array<std::set<rti1516e::RegionHandle>, 7> myFederateServiceRegions;
  // Owned; made by the constructor, put into the ambassador's observer list and the callback chain at post-join.
  DtMomObserver* myObserver = nullptr;
  DtMomWrapper* myWrapper = nullptr;
  // Failed MOM sends not yet warned of, and when the last warning was given (seconds of the clock, -1 none).
  std::mutex mySendFailureMutex;
  unsigned long myUnwarnedSendFailures = 0;
  double myLastSendWarning = -1.0;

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
