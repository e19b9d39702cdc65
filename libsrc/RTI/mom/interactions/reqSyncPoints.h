#pragma once

#include "lrcGeneration.h"

// HLArequestSynchronizationPoints: a managing federate asks for the synchronization points of the federation; the
// federation branch carries no federate parameter, so every set is complete.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestSyncPointsInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestSyncPointsInteraction const&, void*);

  DtRequestSyncPointsInteraction();
  DtRequestSyncPointsInteraction(DtRequestSyncPointsInteraction const& other);
  DtRequestSyncPointsInteraction& operator=(DtRequestSyncPointsInteraction const& other);
  ~DtRequestSyncPointsInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
