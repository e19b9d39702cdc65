#pragma once

#include "lrcGeneration.h"

// HLArequestInteractionsSent: a managing federate asks one federate for a report of per interaction class, the
// interactions it sent.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestInteractionsSentInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestInteractionsSentInteraction const&, void*);

  DtRequestInteractionsSentInteraction();
  DtRequestInteractionsSentInteraction(DtRequestInteractionsSentInteraction const& other);
  DtRequestInteractionsSentInteraction& operator=(DtRequestInteractionsSentInteraction const& other);
  ~DtRequestInteractionsSentInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
