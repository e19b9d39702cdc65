/*
 * Holds the values of one ownership change with a received flag beside each, and implements the
 * base class's phvps() and setFromPhvps() for them. The setters store a value and raise its flag,
 * the decode methods feed the setters, and setFromPhvps() reads the flags to tell whether anything
 * was absent. Under QOR_LRC_13 the object instance is a text, otherwise a number, so code that
 * uses it depends on the build.
 */
#pragma once

#include "lrcGeneration.h"

// HLAmodifyAttributeState: a managing federate makes a federate own or give up one attribute of one object instance.

#include <QOR/qzutil/qzString.h>

#include "mInteraction.h"
#include "momNetParam.h"

class DtMomInterCbMgr;

class DtModifyAttributeStateInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtModifyAttributeStateInteraction const&, void*);

  DtModifyAttributeStateInteraction();
  DtModifyAttributeStateInteraction(DtModifyAttributeStateInteraction const& other);
  DtModifyAttributeStateInteraction& operator=(DtModifyAttributeStateInteraction const& other);
  ~DtModifyAttributeStateInteraction() override;

  // Static and without arguments so that its address fits DtMomInteractionFactory::Creator; the
  // caller owns the new object.
  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long attribute() const { return myAttribute; }
  // A direct call raises the flag just as decoding does, so the flag means that a value was set,
  // not that it came from a parameter set.
  virtual void setAttribute(unsigned long value) {
    myAttribute = value;
    myAttributeReceived = true;
  }
  virtual DtMomAttributeStateOptions attributeState() const { return myAttributeState; }
  virtual void setAttributeState(DtMomAttributeStateOptions value) {
    myAttributeState = value;
    myAttributeStateReceived = true;
  }
#if defined(QOR_LRC_13)
  // The HLA 1.3 interaction names the object by text.
  virtual QORRti::DtString const& objectInstance() const { return myObjectInstance; }
  virtual void setObjectInstance(QORRti::DtString const& value) {
    myObjectInstance = value;
    myObjectInstanceReceived = true;
  }
#else
  virtual unsigned long objectInstance() const { return myObjectInstance; }
  virtual void setObjectInstance(unsigned long value) {
    myObjectInstance = value;
    myObjectInstanceReceived = true;
  }
#endif

  virtual void encodeAttribute(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeAttributeState(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeObjectInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAttribute(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeAttributeState(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeObjectInstance(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myAttribute = 0;
  // DtMomOwned is only the starting value; myAttributeStateReceived tells it apart from a
  // DtMomOwned that was really set.
  DtMomAttributeStateOptions myAttributeState = DtMomOwned;
#if defined(QOR_LRC_13)
  QORRti::DtString myObjectInstance;
#else
  unsigned long myObjectInstance = 0;
#endif
  // Once raised, a flag stays up unless an assignment copies a lowered one over it. Decoding into
  // a new object, such as create() returns, makes the result of setFromPhvps() speak for that one
  // set.
  bool myAttributeReceived = false;
  bool myAttributeStateReceived = false;
  bool myObjectInstanceReceived = false;
  // The names are the same in each object, which is why the assignment operator leaves them out.
  char const* myAttributeName = "HLAattribute";
  char const* myAttributeStateName = "HLAattributeState";
  char const* myObjectInstanceName = "HLAobjectInstance";
};
