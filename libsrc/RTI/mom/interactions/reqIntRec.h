#pragma once

#include "lrcGeneration.h"

// HLArequestInteractionsReceived: a managing federate asks one federate for a report of per interaction class, the
// interactions it received.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestInteractionsReceivedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestInteractionsReceivedInteraction const&, void*);

  DtRequestInteractionsReceivedInteraction();
  DtRequestInteractionsReceivedInteraction(DtRequestInteractionsReceivedInteraction const& other);
  DtRequestInteractionsReceivedInteraction& operator=(DtRequestInteractionsReceivedInteraction const& other);
  ~DtRequestInteractionsReceivedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
