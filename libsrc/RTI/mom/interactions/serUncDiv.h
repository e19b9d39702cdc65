#pragma once

#include "lrcGeneration.h"

// HLAunconditionalAttributeOwnershipDivestiture: a managing federate makes a federate divest attributes of an object
// instance unconditionally.

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomInterCbMgr;

class DtUnconditionalAttributeOwnershipDivestitureInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtUnconditionalAttributeOwnershipDivestitureInteraction const&, void*);

  DtUnconditionalAttributeOwnershipDivestitureInteraction();
  DtUnconditionalAttributeOwnershipDivestitureInteraction(
      DtUnconditionalAttributeOwnershipDivestitureInteraction const& other);
  DtUnconditionalAttributeOwnershipDivestitureInteraction& operator=(
      DtUnconditionalAttributeOwnershipDivestitureInteraction const& other);
  ~DtUnconditionalAttributeOwnershipDivestitureInteraction() override;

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
  virtual DtAttributeHandleSet const& attributeList() const { return myAttributeList; }
  virtual DtAttributeHandleSet& attributeList() { return myAttributeList; }
  virtual void setAttributeList(DtAttributeHandleSet const& value) {
    myAttributeList = value;
    myAttributeListReceived = true;
  }

  virtual void encodeInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myInstance = 0;
  DtAttributeHandleSet myAttributeList;
  bool myInstanceReceived = false;
  bool myAttributeListReceived = false;
  char const* myInstanceName = "HLAobjectInstance";
  char const* myAttributeListName = "HLAattributeList";
};
