#pragma once

#include "lrcGeneration.h"

// HLAreportObjectInstancesThatCanBeDeleted: per object class, the instances a federate may delete.

#include "repTally.h"

class DtMomInterCbMgr;

class DtReportObjectsOwnedInteraction : public DtMomObjectCountReport {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportObjectsOwnedInteraction const&, void*);

  DtReportObjectsOwnedInteraction();
  DtReportObjectsOwnedInteraction(DtReportObjectsOwnedInteraction const& other);
  DtReportObjectsOwnedInteraction& operator=(DtReportObjectsOwnedInteraction const& other);
  ~DtReportObjectsOwnedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
};
