/*
 * Declares a request that holds a federate, an object class handle, a set of attribute handles and
 * an active flag, with conversion to and from a parameter set. The class handle, the list and the
 * active flag each pair a value with a received flag that the setter raises. After setFromPhvps()
 * the flags of the class handle and the list decide whether the request is complete, while the
 * active flag falls back on its initial value.
 */
#pragma once

#include "lrcGeneration.h"

// HLAsubscribeObjectClassAttributes: a managing federate makes a federate subscribe attributes of an object class,
// actively unless told otherwise.

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomInterCbMgr;

class DtSubscribeObjectClassAttributesInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtSubscribeObjectClassAttributesInteraction const&, void*);

  DtSubscribeObjectClassAttributesInteraction();
  DtSubscribeObjectClassAttributesInteraction(DtSubscribeObjectClassAttributesInteraction const& other);
  DtSubscribeObjectClassAttributesInteraction& operator=(DtSubscribeObjectClassAttributesInteraction const& other);
  ~DtSubscribeObjectClassAttributesInteraction() override;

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
    myObjectClassHandleReceived = true;
  }
  virtual DtAttributeHandleSet const& attributeList() const { return myAttributeList; }
  // Changing the list through this reference does not raise myAttributeListReceived;
  // setAttributeList() does.
  virtual DtAttributeHandleSet& attributeList() { return myAttributeList; }
  // Raises the flag for an empty set too, so an empty list given here counts as received.
  virtual void setAttributeList(DtAttributeHandleSet const& value) {
    myAttributeList = value;
    myAttributeListReceived = true;
  }
  virtual bool active() const { return myActive; }
  virtual void setActive(bool value) {
    myActive = value;
    myActiveReceived = true;
  }

  // The object worked on is the source or target passed in, not this one; phvps() and
  // setFromPhvps() pass the object itself for both.
  virtual void encodeObjectClassHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeObjectClassHandle(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeActive(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeActive(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myObjectClassHandle = 0;
  DtAttributeHandleSet myAttributeList;
  // Stays true when the set has no HLAactive entry, so the subscription is then an active one.
  bool myActive = true;
  bool myObjectClassHandleReceived = false;
  bool myAttributeListReceived = false;
  bool myActiveReceived = false;
  char const* myObjectClassHandleName = "HLAobjectClass";
  char const* myAttributeListName = "HLAattributeList";
  char const* myActiveName = "HLAactive";
};
