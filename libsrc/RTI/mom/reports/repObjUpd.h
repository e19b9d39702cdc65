#pragma once

#include "lrcGeneration.h"

// HLAreportObjectInstancesUpdated: per object class, the instances a federate has updated.

#include "repTally.h"

class DtMomInterCbMgr;

class DtReportObjectsUpdatedInteraction : public DtMomObjectCountReport {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportObjectsUpdatedInteraction const&, void*);

  DtReportObjectsUpdatedInteraction();
  DtReportObjectsUpdatedInteraction(DtReportObjectsUpdatedInteraction const& other);
  DtReportObjectsUpdatedInteraction& operator=(DtReportObjectsUpdatedInteraction const& other);
  ~DtReportObjectsUpdatedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
};
