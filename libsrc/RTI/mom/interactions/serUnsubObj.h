#pragma once

#include "lrcGeneration.h"

// HLAunsubscribeObjectClassAttributes: a managing federate makes a federate unsubscribe attributes of an object class,
// or the whole class when no list came.

#include "serObjClass.h"

class DtMomInterCbMgr;

class DtUnsubscribeObjectClassInteraction : public DtMomObjectClassService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtUnsubscribeObjectClassInteraction const&, void*);

  DtUnsubscribeObjectClassInteraction();
  DtUnsubscribeObjectClassInteraction(DtUnsubscribeObjectClassInteraction const& other);
  DtUnsubscribeObjectClassInteraction& operator=(DtUnsubscribeObjectClassInteraction const& other);
  ~DtUnsubscribeObjectClassInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  virtual bool attributesReceived() const { return attributeListReceived(); }
};
