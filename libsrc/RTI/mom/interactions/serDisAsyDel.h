#pragma once

#include "lrcGeneration.h"

// HLAdisableAsynchronousDelivery: a managing federate makes a federate disable asynchronous delivery.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtDisableAsynchronousDeliveryInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtDisableAsynchronousDeliveryInteraction const&, void*);

  DtDisableAsynchronousDeliveryInteraction();
  DtDisableAsynchronousDeliveryInteraction(DtDisableAsynchronousDeliveryInteraction const& other);
  DtDisableAsynchronousDeliveryInteraction& operator=(DtDisableAsynchronousDeliveryInteraction const& other);
  ~DtDisableAsynchronousDeliveryInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
