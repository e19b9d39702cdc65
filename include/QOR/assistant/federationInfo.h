/*
 * Keeps in-memory records of federates and groups them under a federation. The federation record
 * owns its federates by value in a map keyed by handle, with its sync points by label beside them,
 * and two further maps pair the handles and component ids of local federates. Data enters through
 * the setters and the update and replace calls. Federate getters hand out copies, while the
 * federation's container getters give references to its live state. The records hold no lock, so
 * threads that share one must do their own locking.
 */
#pragma once

// What an assistant knows of one federation execution and of one federate, as the dorazad reports them.

#include <QOR/assistant/assistantInfo.h>
#include <QOR/assistant/assistantLrcCompInfoMsg.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <list>
#include <map>
#include <set>
#include <utility>

// Getters return by value, so a change to a returned string, address or assistant info stays in
// the caller's copy until it is passed back through the setter.
class DtAssistantFederateInfo {
 public:
  // Default construction is needed where a map merge adds a missing federate, as
  // DtAssistantTimeStateMsg::getFederateTimeStates does: it builds an empty record, then sets the
  // handle and the time values.
  DtAssistantFederateInfo() = default;
  DtAssistantFederateInfo(DtAssistantFederateInfo const&) = default;
  DtAssistantFederateInfo& operator=(DtAssistantFederateInfo const&) = default;

  // Compares what the dorazad reports: not the assistant component id, the assistant, the local flag or the
  // heartbeat.
  bool operator==(DtAssistantFederateInfo const& other) const;
  // Defined through operator==, so the fields left out there are ignored here too: two records
  // that differ just in their heartbeat flag are not unequal.
  bool operator!=(DtAssistantFederateInfo const& other) const { return !(*this == other); }

  int assistantCompId() const { return myAssistantCompId; }
  void setAssistantCompId(int id) { myAssistantCompId = id; }
  DtAssistantInfo assistantInfo() const { return myAssistantInfo; }
  void setAssistantInfo(DtAssistantInfo const& info) { myAssistantInfo = info; }
  bool isLocalComp() const { return myLocalComp; }
  // Sets the flag alone; the handle and component id maps of a federation holding this record do
  // not change with it.
  void setIsLocalComp(bool local) { myLocalComp = local; }
  unsigned long long connId() const { return myConnId; }
  void setConnId(unsigned long long id) { myConnId = id; }
  QORRti::DtString federateType() const { return myFederateType; }
  void setFederateType(QORRti::DtString const& s) { myFederateType = s; }
  QORRti::DtString federateName() const { return myFederateName; }
  void setFederateName(QORRti::DtString const& s) { myFederateName = s; }
  QORRti::DtString federateHostName() const { return myFederateHostName; }
  void setFederateHostName(QORRti::DtString const& s) { myFederateHostName = s; }
  int federateHandle() const { return myFederateHandle; }
  // Federations key their map by this handle. Changing it on a stored record does not move the
  // entry, which stays findable under its old key.
  void setFederateHandle(int h) { myFederateHandle = h; }
  QORRti::DtInetAddr federateHostAddr() const { return myFederateHostAddr; }
  void setFederateHostAddr(QORRti::DtInetAddr const& a) { myFederateHostAddr = a; }
  DtHlaVersionId hlaVersion() const { return myHlaVersion; }
  void setHlaVersion(DtHlaVersionId v) { myHlaVersion = v; }
  QORRti::DtString federationName() const { return myFederationName; }
  void setFederationName(QORRti::DtString const& s) { myFederationName = s; }
  QORRti::DtString processName() const { return myProcessName; }
  void setProcessName(QORRti::DtString const& s) { myProcessName = s; }
  bool testEnabled() const { return myTestEnabled; }
  void setTestEnabled(bool b) { myTestEnabled = b; }
  bool testInProgress() const { return myTestInProgress; }
  void setTestInProgress(bool b) { myTestInProgress = b; }
  bool continuousTest() const { return myContinuousTest; }
  void setContinuousTest(bool b) { myContinuousTest = b; }
  unsigned int numInitiatedTests() const { return myNumInitiatedTests; }
  void setNumInitiatedTests(unsigned int n) { myNumInitiatedTests = n; }
  unsigned int numTestReports() const { return myNumTestReports; }
  void setNumTestReports(unsigned int n) { myNumTestReports = n; }
  bool isReconnecting() const { return myReconnecting; }
  void setIsReconnecting(bool b) { myReconnecting = b; }
  bool isDisconnected() const { return myDisconnected; }
  void setIsDisconnected(bool b) { myDisconnected = b; }
  bool isRegulating() const { return myRegulating; }
  void setIsRegulating(bool b) { myRegulating = b; }
  bool isConstrained() const { return myConstrained; }
  void setIsConstrained(bool b) { myConstrained = b; }
  // LBTS, lookahead and time are kept as the text that was given; nothing in this class parses or
  // compares them as numbers.
  QORRti::DtString lbtsString() const { return myLbts; }
  void setLbtsString(QORRti::DtString const& s) { myLbts = s; }
  QORRti::DtString lookAheadString() const { return myLookahead; }
  void setLookAheadString(QORRti::DtString const& s) { myLookahead = s; }
  QORRti::DtString timeString() const { return myTime; }
  void setTimeString(QORRti::DtString const& s) { myTime = s; }
  bool heartbeated() const { return myHeartbeated; }
  void setHeartbeated(bool b) { myHeartbeated = b; }

 private:
  int myAssistantCompId = 0;
  DtAssistantInfo myAssistantInfo;
  bool myLocalComp = false;
  unsigned long long myConnId = 0;
  QORRti::DtString myFederateType;
  QORRti::DtString myFederateName;
  QORRti::DtString myFederateHostName;
  // Starts at -1 so that an unset handle differs from handle 0; DtAssistantTimeStateMsg refuses
  // negative handles.
  int myFederateHandle = -1;
  QORRti::DtInetAddr myFederateHostAddr;
  DtHlaVersionId myHlaVersion = DtHlaVersionNone;
  QORRti::DtString myFederationName;
  QORRti::DtString myProcessName;
  bool myTestEnabled = false;
  bool myTestInProgress = false;
  bool myContinuousTest = false;
  unsigned int myNumInitiatedTests = 0;
  unsigned int myNumTestReports = 0;
  bool myReconnecting = false;
  bool myDisconnected = false;
  bool myRegulating = false;
  bool myConstrained = false;
  QORRti::DtString myLbts;
  QORRti::DtString myLookahead;
  QORRti::DtString myTime;
  bool myHeartbeated = false;
};

class DtAssistantFederationInfo {
 public:
  using Federates = std::map<int, DtAssistantFederateInfo>;
  using PendingAndAchieved = std::pair<std::set<int>, std::set<int>>;
  using SyncPoints = std::map<QORRti::DtString, PendingAndAchieved>;

  // Not explicit, so a lone DtString converts to a federation with handle 0, no FOM modules and
  // testing off. The federates and sync points start empty.
  DtAssistantFederationInfo(QORRti::DtString const& name = QORRti::DtString(""), int handle = 0,
                            std::list<QORRti::DtString> const& fomModules = {}, bool testingEnabled = false)
      : myName(name), myHandle(handle), myFomModules(fomModules), myTestingEnabled(testingEnabled) {}
  // The maps are copied by value, so the copy has its own federates, and editing one in the copy
  // leaves the source as it was.
  DtAssistantFederationInfo(DtAssistantFederationInfo const&) = default;
  DtAssistantFederationInfo& operator=(DtAssistantFederationInfo const&) = default;

  QORRti::DtString federationName() const { return myName; }
  void setFederationName(QORRti::DtString const& name) { myName = name; }
  int federationHandle() const { return myHandle; }
  void setFederationHandle(int handle) { myHandle = handle; }
  std::list<QORRti::DtString> const& fomModules() const { return myFomModules; }
  void setFomModules(std::list<QORRti::DtString> const& modules) { myFomModules = modules; }
  // Appends without looking for duplicates: adding the same module twice lists it twice, in order
  // of arrival.
  void addFomModule(QORRti::DtString const& module) { myFomModules.push_back(module); }
  bool testingEnabled() const { return myTestingEnabled; }
  void enableTesting(bool on) { myTestingEnabled = on; }
  bool heartbeated() const { return myHeartbeated; }
  void setHeartbeated(bool on) { myHeartbeated = on; }

  // True when the record was added or changed. A local federate's component id is recorded both ways (an entry
  // already there is kept).
  bool updateFederate(DtAssistantFederateInfo const& info);
  // Every listed federate added or updated and marked heartbeated; those not listed stay.
  bool updateFederates(Federates const& federates);
  // Drops federates missing from the argument, unlike updateFederates. With 1 and 2 stored and 2
  // and 3 given, 2 and 3 remain, where updateFederates would leave 1, 2 and 3. Fetch pointers or
  // references to stored federates again afterwards.
  void replaceFederateList(Federates const& federates) { myFederates = federates; }
  bool removeFederate(int handle);
  void clearFederates();
  Federates const& federates() const { return myFederates; }
  // Edits made through this reference bypass updateFederate, so no change is reported and no local
  // component id is recorded. Keep each key equal to its record's handle.
  Federates& federates() { return myFederates; }
  DtAssistantFederateInfo const* federateInfo(int handle) const;
  DtAssistantFederateInfo* federateInfo(int handle);
  int numFederates() const { return static_cast<int>(myFederates.size()); }
  int localFederateCompId(int handle) const;
  int localFederateHandle(int compId) const;
  // Counts the recorded handle to component id pairs, not the stored federates whose local flag is
  // set.
  int numLocalFederates() const { return static_cast<int>(myCompIdByHandle.size()); }

  // Adds the label or overwrites both its sets, without merging. A label with pending 1 and 2,
  // updated with pending 2 and achieved 1, ends with exactly those new sets.
  void updateSyncPoint(QORRti::DtString const& label, PendingAndAchieved const& sets) { mySyncPoints[label] = sets; }
  // How many entries were removed: 0 or 1.
  std::size_t removeSyncPoint(QORRti::DtString const& label) { return mySyncPoints.erase(label); }
  SyncPoints const& syncPoints() const { return mySyncPoints; }
  // The label must be present.
  PendingAndAchieved const& syncPoint(QORRti::DtString const& label) const { return mySyncPoints.at(label); }

 private:
  void noteLocal(DtAssistantFederateInfo const& info);

  QORRti::DtString myName;
  int myHandle;
  std::list<QORRti::DtString> myFomModules;
  bool myTestingEnabled;
  // Ordered by handle. A std::map does not move its elements when others are added or erased, so a
  // pointer to one federate lasts until that entry itself goes.
  Federates myFederates;
  SyncPoints mySyncPoints;
  bool myHeartbeated = false;
  // This map and the next hold the same pairing in opposite directions, so that either id can be
  // looked up without a scan; a change to one needs the matching change in the other.
  std::map<int, int> myCompIdByHandle;
  std::map<int, int> myHandleByCompId;
};
