#pragma once

#include <QOR/qzutil/qzString.h>
#include <RTI/VariableLengthData.h>

#include <map>
#include <memory>
#include <set>

#include "fedHandleSet.h"

// One synchronization point: its label, optional tag, the federates it is restricted to (none: the whole
// federation) and, in a federate's own record, the achieved and successful flags.
class DtSyncPt {
 public:
  DtSyncPt() = default;
  DtSyncPt(char const* label, rti1516e::VariableLengthData const* tag, bool achieved);
  DtSyncPt(char const* label, rti1516e::VariableLengthData const* tag, bool achieved,
           DtFederateHandleSet const* federates);
  DtSyncPt(DtSyncPt const& other);
  DtSyncPt& operator=(DtSyncPt const&) = delete;
  virtual ~DtSyncPt();

  virtual void setName(char const* label) { myName = label ? label : ""; }
  virtual char const* name() const { return myName.c_str(); }
  // A copy of the data replaces the tag; null removes it.
  virtual void setTag(rti1516e::VariableLengthData const* tag);
  virtual rti1516e::VariableLengthData const* tag() const { return myTag.get(); }
  virtual void setAchieved(bool on) { myAchieved = on; }
  virtual bool achieved() const { return myAchieved; }
  virtual void setSuccessful(bool on) { mySuccessful = on; }
  virtual bool successful() const { return mySuccessful; }
  // The given handles replace the set's; null empties an existing set and leaves a missing one missing.
  virtual void setFederates(DtFederateHandleSet const* federates);
  virtual DtFederateHandleSet const* federates() const { return myFederates.get(); }
  virtual DtSyncPt* self() { return this; }
  // Whether the point concerns the federate: it has no set, or its set holds the handle.
  bool concerns(unsigned long handle) const { return !myFederates || myFederates->isMember(handle); }

 private:
  QORRti::DtString myName;
  std::unique_ptr<rti1516e::VariableLengthData> myTag;
  bool myAchieved = false;
  bool mySuccessful = false;
  std::unique_ptr<DtFederateHandleSet> myFederates;
};

// Label-ordered points; owns them.
class DtSyncHashlist {
 public:
  using Map = std::map<QORRti::DtString, DtSyncPt*>;

  DtSyncHashlist() = default;
  DtSyncHashlist(DtSyncHashlist const& other);
  DtSyncHashlist& operator=(DtSyncHashlist const& other);
  virtual ~DtSyncHashlist() { empty(); }

  // Takes ownership. A label already present keeps its point: the given one is deleted and false answered.
  virtual bool addSyncPoint(char const* label, DtSyncPt* point);
  // The caller owns the point; null when absent.
  virtual DtSyncPt* remove(char const* label);
  virtual DtSyncPt* lookupSyncPoint(char const* label) const;
  virtual Map& list() { return myPoints; }
  virtual Map const& list() const { return myPoints; }
  virtual void empty();

 private:
  void copyFrom(DtSyncHashlist const& other);
  Map myPoints;
};
