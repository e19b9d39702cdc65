#pragma once

#include "lrcGeneration.h"

// HLAdisableTimeConstrained: a managing federate makes a federate disable time constraint.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtDisableTimeConstrainedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtDisableTimeConstrainedInteraction const&, void*);

  DtDisableTimeConstrainedInteraction();
  DtDisableTimeConstrainedInteraction(DtDisableTimeConstrainedInteraction const& other);
  DtDisableTimeConstrainedInteraction& operator=(DtDisableTimeConstrainedInteraction const& other);
  ~DtDisableTimeConstrainedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
