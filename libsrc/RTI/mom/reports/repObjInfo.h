#pragma once

#include "lrcGeneration.h"

// HLAreportObjectInstanceInformation: what a federate knows of one object instance and which of its attributes it owns.

#include <string>

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportObjectInformationInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportObjectInformationInteraction const&, void*);

  DtReportObjectInformationInteraction();
  DtReportObjectInformationInteraction(DtReportObjectInformationInteraction const& other);
  DtReportObjectInformationInteraction& operator=(DtReportObjectInformationInteraction const& other);
  ~DtReportObjectInformationInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long registeredClass() const { return myRegisteredClass; }
  virtual void setRegisteredClass(unsigned long value) { myRegisteredClass = value; }
  virtual unsigned long knownClass() const { return myKnownClass; }
  virtual void setKnownClass(unsigned long value) { myKnownClass = value; }
  virtual DtAttributeHandleSet const& ownedAttributeList() const { return myOwnedAttributeList; }
  virtual DtAttributeHandleSet& ownedAttributeList() { return myOwnedAttributeList; }
  virtual void setOwnedAttributeList(DtAttributeHandleSet const& value) { myOwnedAttributeList = value; }
  virtual unsigned long objectInstance() const { return myObjectInstance; }
  virtual void setObjectInstance(unsigned long value) { myObjectInstance = value; }
  virtual void encodeRegisteredClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeObjectInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeKnownClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeOwnedAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeRegisteredClass(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeObjectInstance(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeKnownClass(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeOwnedAttributeList(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myKnownClass = 0;
  unsigned long myRegisteredClass = 0;
  DtAttributeHandleSet myOwnedAttributeList;
  unsigned long myObjectInstance = 0;
  char const* myKnownClassParameter = "HLAknownClass";
  char const* myRegisteredClassParameter = "HLAregisteredClass";
  char const* myOwnedAttributeListParameter = "HLAownedInstanceAttributeList";
  char const* myObjectInstanceParameter = "HLAobjectInstance";
};
