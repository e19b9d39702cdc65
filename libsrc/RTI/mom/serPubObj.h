/*
 * Holds an object class handle and an attribute set, each paired with a flag that tells a received
 * value from a default one. The setters raise the flags and setFromPhvps() reads them to judge
 * whether the request is complete. The encode and decode methods are virtual and get the
 * interaction passed in, so a derived class can change how one parameter is handled and keep the
 * loops that call them.
 */
#pragma once

#include "lrcGeneration.h"

// HLApublishObjectClassAttributes: a managing federate makes a federate publish attributes of an object class.

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomInterCbMgr;

class DtPublishObjectClassInteraction : public DtMomInteraction {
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

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long objectClassHandle() const { return myObjectClassHandle; }
  virtual void setObjectClassHandle(unsigned long value) {
    myObjectClassHandle = value;
    // Raised for a value of 0 too, so the flag and not the value tells whether a handle was set.
    myObjectClassHandleReceived = true;
  }
  virtual DtAttributeHandleSet const& attributeList() const { return myAttributeList; }
  // Changing the set through this reference leaves myAttributeListReceived as it is;
  // setAttributeList() replaces the set and raises the flag.
  virtual DtAttributeHandleSet& attributeList() { return myAttributeList; }
  virtual void setAttributeList(DtAttributeHandleSet const& value) {
    myAttributeList = value;
    myAttributeListReceived = true;
  }

  virtual void encodeObjectClassHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeObjectClassHandle(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myObjectClassHandle = 0;
  DtAttributeHandleSet myAttributeList;
  bool myObjectClassHandleReceived = false;
  bool myAttributeListReceived = false;
  // The parameter names are looked up through the mapper on each encode and decode; operator=
  // leaves them out, as each object starts with the same ones.
  char const* myObjectClassHandleName = "HLAobjectClass";
  char const* myAttributeListName = "HLAattributeList";
};
