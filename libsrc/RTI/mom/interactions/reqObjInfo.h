#pragma once

#include "lrcGeneration.h"

// HLArequestObjectInstanceInformation: a managing federate asks one federate what it knows of one object instance.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestObjectInformationInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestObjectInformationInteraction const&, void*);

  DtRequestObjectInformationInteraction();
  DtRequestObjectInformationInteraction(DtRequestObjectInformationInteraction const& other);
  DtRequestObjectInformationInteraction& operator=(DtRequestObjectInformationInteraction const& other);
  ~DtRequestObjectInformationInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long objectInstance() const { return myObjectInstance; }
  virtual void setObjectInstance(unsigned long value) {
    myObjectInstance = value;
    myObjectInstanceReceived = true;
  }

  virtual void encodeObjectInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeObjectInstance(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myObjectInstance = 0;
  bool myObjectInstanceReceived = false;
  char const* myObjectInstanceName = "HLAobjectInstance";
};
