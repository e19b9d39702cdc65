#pragma once

#include "lrcGeneration.h"

// HLAtimeAdvanceRequestAvailable: a managing federate makes a federate request an available time advance.

#include "serTimeReq.h"

class DtMomInterCbMgr;

class DtTimeAdvanceRequestAvailableInteraction : public DtMomTimeRequestService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtTimeAdvanceRequestAvailableInteraction const&, void*);

  DtTimeAdvanceRequestAvailableInteraction();
  DtTimeAdvanceRequestAvailableInteraction(DtTimeAdvanceRequestAvailableInteraction const& other);
  DtTimeAdvanceRequestAvailableInteraction& operator=(DtTimeAdvanceRequestAvailableInteraction const& other);
  ~DtTimeAdvanceRequestAvailableInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
};
