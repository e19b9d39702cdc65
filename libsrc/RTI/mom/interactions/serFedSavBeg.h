#pragma once

#include "lrcGeneration.h"

// HLAfederateSaveBegun: a managing federate makes a federate report that its save has begun.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtFederateSaveBegunInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtFederateSaveBegunInteraction const&, void*);

  DtFederateSaveBegunInteraction();
  DtFederateSaveBegunInteraction(DtFederateSaveBegunInteraction const& other);
  DtFederateSaveBegunInteraction& operator=(DtFederateSaveBegunInteraction const& other);
  ~DtFederateSaveBegunInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
