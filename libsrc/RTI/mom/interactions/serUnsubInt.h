#pragma once

#include "lrcGeneration.h"

// HLAunsubscribeInteractionClass: a managing federate makes a federate unsubscribe an interaction class.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtUnsubscribeInteractionClassInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtUnsubscribeInteractionClassInteraction const&, void*);

  DtUnsubscribeInteractionClassInteraction();
  DtUnsubscribeInteractionClassInteraction(DtUnsubscribeInteractionClassInteraction const& other);
  DtUnsubscribeInteractionClassInteraction& operator=(DtUnsubscribeInteractionClassInteraction const& other);
  ~DtUnsubscribeInteractionClassInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long interactionHandle() const { return myInteractionHandle; }
  virtual void setInteractionHandle(unsigned long value) {
    myInteractionHandle = value;
    myInteractionHandleReceived = true;
  }

  virtual void encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myInteractionHandle = 0;
  bool myInteractionHandleReceived = false;
  char const* myInteractionHandleName = "HLAinteractionClass";
};
