#pragma once

#include "lrcGeneration.h"

// HLApublishObjectClassAttributes: a managing federate makes a federate publish attributes of an object class.

#include "serObjClass.h"

class DtMomInterCbMgr;

class DtPublishObjectClassInteraction : public DtMomObjectClassService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtPublishObjectClassInteraction const&, void*);

  DtPublishObjectClassInteraction();
  DtPublishObjectClassInteraction(DtPublishObjectClassInteraction const& other);
  DtPublishObjectClassInteraction& operator=(DtPublishObjectClassInteraction const& other);
  ~DtPublishObjectClassInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
};
