#pragma once

#include "lrcGeneration.h"

// HLArequestSubscriptions: a managing federate asks one federate for a report of the object and interaction classes it
// subscribes.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestSubscriptionsInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestSubscriptionsInteraction const&, void*);

  DtRequestSubscriptionsInteraction();
  DtRequestSubscriptionsInteraction(DtRequestSubscriptionsInteraction const& other);
  DtRequestSubscriptionsInteraction& operator=(DtRequestSubscriptionsInteraction const& other);
  ~DtRequestSubscriptionsInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
