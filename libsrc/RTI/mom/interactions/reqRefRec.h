#pragma once

#include "lrcGeneration.h"

// HLArequestReflectionsReceived: a managing federate asks one federate for a report of per object class and
// transportation, the reflections it received.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestReflectionsReceivedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestReflectionsReceivedInteraction const&, void*);

  DtRequestReflectionsReceivedInteraction();
  DtRequestReflectionsReceivedInteraction(DtRequestReflectionsReceivedInteraction const& other);
  DtRequestReflectionsReceivedInteraction& operator=(DtRequestReflectionsReceivedInteraction const& other);
  ~DtRequestReflectionsReceivedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
