#pragma once

#include "lrcGeneration.h"

// HLAunpublishObjectClassAttributes: a managing federate makes a federate unpublish attributes of an object class, or
// the whole class when no list came.

#include "serObjClass.h"

class DtMomInterCbMgr;

class DtUnpublishObjectClassInteraction : public DtMomObjectClassService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtUnpublishObjectClassInteraction const&, void*);

  DtUnpublishObjectClassInteraction();
  DtUnpublishObjectClassInteraction(DtUnpublishObjectClassInteraction const& other);
  DtUnpublishObjectClassInteraction& operator=(DtUnpublishObjectClassInteraction const& other);
  ~DtUnpublishObjectClassInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  virtual bool validAttributes() const { return attributeListReceived(); }
};
