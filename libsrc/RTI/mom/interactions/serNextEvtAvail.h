#pragma once

#include "lrcGeneration.h"

// HLAnextMessageRequestAvailable: a managing federate makes a federate request the next available message.

#include "serTimeReq.h"

class DtMomInterCbMgr;

class DtNextEventRequestAvailableInteraction : public DtMomTimeRequestService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtNextEventRequestAvailableInteraction const&, void*);

  DtNextEventRequestAvailableInteraction();
  DtNextEventRequestAvailableInteraction(DtNextEventRequestAvailableInteraction const& other);
  DtNextEventRequestAvailableInteraction& operator=(DtNextEventRequestAvailableInteraction const& other);
  ~DtNextEventRequestAvailableInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
};
