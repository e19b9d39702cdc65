#pragma once

#include "lrcGeneration.h"

// HLAenableAsynchronousDelivery: a managing federate makes a federate enable asynchronous delivery.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtEnableAsynchronousDeliveryInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtEnableAsynchronousDeliveryInteraction const&, void*);

  DtEnableAsynchronousDeliveryInteraction();
  DtEnableAsynchronousDeliveryInteraction(DtEnableAsynchronousDeliveryInteraction const& other);
  DtEnableAsynchronousDeliveryInteraction& operator=(DtEnableAsynchronousDeliveryInteraction const& other);
  ~DtEnableAsynchronousDeliveryInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
