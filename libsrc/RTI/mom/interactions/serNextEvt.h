#pragma once

#include "lrcGeneration.h"

// HLAnextMessageRequest: a managing federate makes a federate request the next message.

#include "serTimeReq.h"

class DtMomInterCbMgr;

class DtNextEventRequestInteraction : public DtMomTimeRequestService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtNextEventRequestInteraction const&, void*);

  DtNextEventRequestInteraction();
  DtNextEventRequestInteraction(DtNextEventRequestInteraction const& other);
  DtNextEventRequestInteraction& operator=(DtNextEventRequestInteraction const& other);
  ~DtNextEventRequestInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
};
