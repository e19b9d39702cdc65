#pragma once

#include "lrcGeneration.h"

// HLAreportObjectInstancesReflected: per object class, the instances a federate has had reflections of.

#include <string>

#include "mInteraction.h"
#include "tallyList.h"

class DtMomInterCbMgr;

class DtReportObjectsReflectedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportObjectsReflectedInteraction const&, void*);

  DtReportObjectsReflectedInteraction();
  DtReportObjectsReflectedInteraction(DtReportObjectsReflectedInteraction const& other);
  DtReportObjectsReflectedInteraction& operator=(DtReportObjectsReflectedInteraction const& other);
  ~DtReportObjectsReflectedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual DtMomTallyList const& objectCounts() const { return myObjectCounts; }
  virtual DtMomTallyList& objectCounts() { return myObjectCounts; }
  virtual void encodeObjectCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeObjectCounts(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  DtMomTallyList myObjectCounts{true};
  char const* myObjectCountsParameter = "HLAobjectInstanceCounts";
};
