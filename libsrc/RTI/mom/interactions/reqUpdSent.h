#pragma once

#include "lrcGeneration.h"

// HLArequestUpdatesSent: a managing federate asks one federate for a report of per object class and transportation, the
// updates it sent.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestUpdatesSentInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestUpdatesSentInteraction const&, void*);

  DtRequestUpdatesSentInteraction();
  DtRequestUpdatesSentInteraction(DtRequestUpdatesSentInteraction const& other);
  DtRequestUpdatesSentInteraction& operator=(DtRequestUpdatesSentInteraction const& other);
  ~DtRequestUpdatesSentInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
