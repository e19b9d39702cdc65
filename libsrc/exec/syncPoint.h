#pragma once

#include <RTI/VariableLengthData.h>

#include <map>
#include <memory>
#include <set>
#include <string>

// The federate handles a synchronization point is restricted to.
class DtFederateHandleSet {
 public:
  bool isMember(unsigned long handle) const { return myHandles.count(handle) != 0; }
  void insert(unsigned long handle) { myHandles.insert(handle); }
  std::set<unsigned long> const& handles() const { return myHandles; }

 private:
  std::set<unsigned long> myHandles;
};

// One synchronization point: its label, tag, the federates it is restricted to (none: the whole
// federation) and the achieved and successful flags.
class DtSyncPt {
 public:
  DtSyncPt(char const* label, rti1516e::VariableLengthData const* tag, bool achieved);
  virtual ~DtSyncPt();
  DtSyncPt(DtSyncPt const&) = delete;
  DtSyncPt& operator=(DtSyncPt const&) = delete;

  char const* name() const { return myName.c_str(); }
  rti1516e::VariableLengthData const& tag() const { return myTag; }
  DtFederateHandleSet const* federates() const { return myFederates.get(); }
  void setFederates(DtFederateHandleSet const& set) { myFederates = std::make_unique<DtFederateHandleSet>(set); }
  void setAchieved(bool on) { myAchieved = on; }
  bool achieved() const { return myAchieved; }
  void setSuccessful(bool on) { mySuccessful = on; }
  bool successful() const { return mySuccessful; }

 private:
  std::string myName;
  rti1516e::VariableLengthData myTag;
  std::unique_ptr<DtFederateHandleSet> myFederates;
  bool myAchieved;
  bool mySuccessful;
};

// Label-ordered points; owns them.
class DtSyncHashlist {
 public:
  DtSyncHashlist() = default;
  ~DtSyncHashlist() { empty(); }
  DtSyncHashlist(DtSyncHashlist const&) = delete;
  DtSyncHashlist& operator=(DtSyncHashlist const&) = delete;

  std::map<std::string, DtSyncPt*> const& list() const { return myPoints; }
  // Takes ownership; a point already under the label is replaced and deleted.
  void addSyncPoint(char const* label, DtSyncPt* point);
  // The caller owns the point; null when absent.
  DtSyncPt* remove(char const* label);
  DtSyncPt* lookupSyncPoint(char const* label) const;
  void empty();

 private:
  std::map<std::string, DtSyncPt*> myPoints;
};
