#pragma once

#include "lrcGeneration.h"

// HLAdisableTimeRegulation: a managing federate makes a federate disable time regulation.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtDisableTimeRegulationInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtDisableTimeRegulationInteraction const&, void*);

  DtDisableTimeRegulationInteraction();
  DtDisableTimeRegulationInteraction(DtDisableTimeRegulationInteraction const& other);
  DtDisableTimeRegulationInteraction& operator=(DtDisableTimeRegulationInteraction const& other);
  ~DtDisableTimeRegulationInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
