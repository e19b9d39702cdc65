#pragma once

#include "lrcGeneration.h"

// HLAlocalDeleteObjectInstance: a managing federate makes a federate delete its local copy of an object instance.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtLocalDeleteObjectInstanceInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtLocalDeleteObjectInstanceInteraction const&, void*);

  DtLocalDeleteObjectInstanceInteraction();
  DtLocalDeleteObjectInstanceInteraction(DtLocalDeleteObjectInstanceInteraction const& other);
  DtLocalDeleteObjectInstanceInteraction& operator=(DtLocalDeleteObjectInstanceInteraction const& other);
  ~DtLocalDeleteObjectInstanceInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long instance() const { return myInstance; }
  virtual void setInstance(unsigned long value) {
    myInstance = value;
    myInstanceReceived = true;
  }

  virtual void encodeInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myInstance = 0;
  bool myInstanceReceived = false;
  char const* myInstanceName = "HLAobjectInstance";
};
