#pragma once

#include "lrcGeneration.h"

// HLAenableTimeConstrained: a managing federate makes a federate enable time constraint.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtEnableTimeConstrainedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtEnableTimeConstrainedInteraction const&, void*);

  DtEnableTimeConstrainedInteraction();
  DtEnableTimeConstrainedInteraction(DtEnableTimeConstrainedInteraction const& other);
  DtEnableTimeConstrainedInteraction& operator=(DtEnableTimeConstrainedInteraction const& other);
  ~DtEnableTimeConstrainedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
