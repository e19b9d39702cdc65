/*
 * Declares a request that carries a federate, an interaction class handle and an active flag, and
 * that can be written to a parameter set or filled from one. A sender uses the setters and then
 * phvps(); a receiver calls setFromPhvps() and reads the getters when it returned true. Setting a
 * value also marks it as received, and for the class handle it is this mark, not the value, that
 * decides completeness.
 */
#pragma once

#include "lrcGeneration.h"

// HLAsubscribeInteractionClass: a managing federate makes a federate subscribe an interaction class, actively unless
// told otherwise.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtSubscribeInteractionClassInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtSubscribeInteractionClassInteraction const&, void*);

  DtSubscribeInteractionClassInteraction();
  DtSubscribeInteractionClassInteraction(DtSubscribeInteractionClassInteraction const& other);
  DtSubscribeInteractionClassInteraction& operator=(DtSubscribeInteractionClassInteraction const& other);
  ~DtSubscribeInteractionClassInteraction() override;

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
  virtual bool active() const { return myActive; }
  virtual void setActive(bool value) {
    myActive = value;
    myActiveReceived = true;
  }

  // The encoders read from source and the decoders write to target, not to this object. The
  // parameter argument is the number to write under, while index is a position in the set.
  virtual void encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeActive(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeActive(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myInteractionHandle = 0;
  // Holds when no HLAactive entry arrives, which is why that entry may be absent from a complete
  // request.
  bool myActive = true;
  bool myInteractionHandleReceived = false;
  bool myActiveReceived = false;
  char const* myInteractionHandleName = "HLAinteractionClass";
  char const* myActiveName = "HLAactive";
};
