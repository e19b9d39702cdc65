#pragma once

#include "lrcGeneration.h"

// HLAflushQueueRequest: a managing federate makes a federate flush its queue up to a time.

#include "serTimeReq.h"

class DtMomInterCbMgr;

class DtFlushQueueRequestInteraction : public DtMomTimeRequestService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtFlushQueueRequestInteraction const&, void*);

  DtFlushQueueRequestInteraction();
  DtFlushQueueRequestInteraction(DtFlushQueueRequestInteraction const& other);
  DtFlushQueueRequestInteraction& operator=(DtFlushQueueRequestInteraction const& other);
  ~DtFlushQueueRequestInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
};
