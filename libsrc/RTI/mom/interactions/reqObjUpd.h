#pragma once

#include "lrcGeneration.h"

// HLArequestObjectInstancesUpdated: a managing federate asks one federate for a report of per object class, the
// instances it updated.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestObjectsUpdatedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestObjectsUpdatedInteraction const&, void*);

  DtRequestObjectsUpdatedInteraction();
  DtRequestObjectsUpdatedInteraction(DtRequestObjectsUpdatedInteraction const& other);
  DtRequestObjectsUpdatedInteraction& operator=(DtRequestObjectsUpdatedInteraction const& other);
  ~DtRequestObjectsUpdatedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
