#pragma once

#include "lrcGeneration.h"

// HLArequestPublications: a managing federate asks one federate for a report of the object and interaction classes it
// publishes.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestPublicationsInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestPublicationsInteraction const&, void*);

  DtRequestPublicationsInteraction();
  DtRequestPublicationsInteraction(DtRequestPublicationsInteraction const& other);
  DtRequestPublicationsInteraction& operator=(DtRequestPublicationsInteraction const& other);
  ~DtRequestPublicationsInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
};
