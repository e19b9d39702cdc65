#pragma once

#include "lrcGeneration.h"

// HLArequestObjectInstancesReflected: a managing federate asks one federate for a report of per object class, the
// instances it reflected.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestObjectsReflectedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestObjectsReflectedInteraction const&, void*);

  DtRequestObjectsReflectedInteraction();
  DtRequestObjectsReflectedInteraction(DtRequestObjectsReflectedInteraction const& other);
  DtRequestObjectsReflectedInteraction& operator=(DtRequestObjectsReflectedInteraction const& other);
  ~DtRequestObjectsReflectedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
