#pragma once

#include "lrcGeneration.h"

// HLAreportInteractionSubscription: the interaction classes a federate subscribes, each marked active or passive.

#include <string>

#include "mInteraction.h"
#include "momHandleList.h"

class DtMomInterCbMgr;

class DtReportInteractionSubscriptionInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportInteractionSubscriptionInteraction const&, void*);

  DtReportInteractionSubscriptionInteraction();
  DtReportInteractionSubscriptionInteraction(DtReportInteractionSubscriptionInteraction const& other);
  DtReportInteractionSubscriptionInteraction& operator=(DtReportInteractionSubscriptionInteraction const& other);
  ~DtReportInteractionSubscriptionInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  // The entries of the active list come first, then those of the passive one; the lists' own flags play no part.
  virtual DtMomHandleList const& activeList() const { return myActiveList; }
  virtual void setActiveList(DtMomHandleList const& value) { myActiveList = value; }
  virtual DtMomHandleList const& passiveList() const { return myPassiveList; }
  virtual void setPassiveList(DtMomHandleList const& value) { myPassiveList = value; }
  virtual void encodeInteractionClassList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  // Both lists replaced; left empty by a value that is not exactly a count of well-formed entries.
  virtual void decodeInteractionClassList(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  DtMomHandleList myActiveList;
  DtMomHandleList myPassiveList;
  char const* myInteractionClassListParameter = "HLAinteractionClassList";
};
