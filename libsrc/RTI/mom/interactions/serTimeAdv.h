#pragma once

#include "lrcGeneration.h"

// HLAtimeAdvanceRequest: a managing federate makes a federate request a time advance.

#include "serTimeReq.h"

class DtMomInterCbMgr;

class DtTimeAdvanceRequestInteraction : public DtMomTimeRequestService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtTimeAdvanceRequestInteraction const&, void*);

  DtTimeAdvanceRequestInteraction();
  DtTimeAdvanceRequestInteraction(DtTimeAdvanceRequestInteraction const& other);
  DtTimeAdvanceRequestInteraction& operator=(DtTimeAdvanceRequestInteraction const& other);
  ~DtTimeAdvanceRequestInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
};
