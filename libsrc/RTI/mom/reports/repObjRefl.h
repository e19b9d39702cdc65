#pragma once

#include "lrcGeneration.h"

// HLAreportObjectInstancesReflected: per object class, the instances a federate has had reflections of.

#include "repTally.h"

class DtMomInterCbMgr;

class DtReportObjectsReflectedInteraction : public DtMomObjectCountReport {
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
};
