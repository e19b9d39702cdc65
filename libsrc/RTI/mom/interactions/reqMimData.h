#pragma once

#include "lrcGeneration.h"

// HLArequestMIMdata: a managing federate asks for the federation's MIM. The federation branch carries no federate
// parameter, so the class has none and every set is complete.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestMimDataInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestMimDataInteraction const&, void*);

  DtRequestMimDataInteraction();
  DtRequestMimDataInteraction(DtRequestMimDataInteraction const& other);
  DtRequestMimDataInteraction& operator=(DtRequestMimDataInteraction const& other);
  ~DtRequestMimDataInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
