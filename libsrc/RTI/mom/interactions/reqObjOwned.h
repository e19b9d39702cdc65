#pragma once

#include "lrcGeneration.h"

// HLArequestObjectInstancesThatCanBeDeleted: a managing federate asks one federate for a report of per object class,
// the instances it may delete.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestObjectsOwnedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestObjectsOwnedInteraction const&, void*);

  DtRequestObjectsOwnedInteraction();
  DtRequestObjectsOwnedInteraction(DtRequestObjectsOwnedInteraction const& other);
  DtRequestObjectsOwnedInteraction& operator=(DtRequestObjectsOwnedInteraction const& other);
  ~DtRequestObjectsOwnedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
