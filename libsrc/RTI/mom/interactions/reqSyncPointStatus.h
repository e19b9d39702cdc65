#pragma once

#include "lrcGeneration.h"

// HLArequestSynchronizationPointStatus: a managing federate asks for the status of the federation's synchronization
// points; the federation branch carries no federate parameter, so every set is complete.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestSyncPointStatusInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestSyncPointStatusInteraction const&, void*);

  DtRequestSyncPointStatusInteraction();
  DtRequestSyncPointStatusInteraction(DtRequestSyncPointStatusInteraction const& other);
  DtRequestSyncPointStatusInteraction& operator=(DtRequestSyncPointStatusInteraction const& other);
  ~DtRequestSyncPointStatusInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
