#pragma once

#include "lrcGeneration.h"

// The body of the services that name an object class and a list of its attributes (publish, unpublish and
// unsubscribe object class attributes): the class handle, the list, and whether each came.

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomObjectClassService : public DtMomInteraction {
 public:
  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long objectClassHandle() const { return myObjectClassHandle; }
  virtual void setObjectClassHandle(unsigned long value) {
    myObjectClassHandle = value;
    myObjectClassHandleReceived = true;
  }
  virtual DtAttributeHandleSet const& attributeList() const { return myAttributeList; }
  virtual DtAttributeHandleSet& attributeList() { return myAttributeList; }
  virtual void setAttributeList(DtAttributeHandleSet const& value) {
    myAttributeList = value;
    myAttributeListReceived = true;
  }

  virtual void encodeObjectClassHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeObjectClassHandle(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  // A required list must come for the set to be taken. An optional one stands for the whole class when it is
  // missing, and is no parameter of the HLA 1.3 class at all (that class has the federate and the object class
  // only).
  enum class List { Required, Optional };

  // The name is the concrete class's static text; it is not copied.
  DtMomObjectClassService(char const* name, List list);
  DtMomObjectClassService& operator=(DtMomObjectClassService const& other);
  ~DtMomObjectClassService() override;

  bool attributeListReceived() const { return myAttributeListReceived; }

 private:
  // Whether the list is a parameter of the class in this build.
  bool carriesList() const;

  List myList;
  unsigned long myObjectClassHandle = 0;
  DtAttributeHandleSet myAttributeList;
  bool myObjectClassHandleReceived = false;
  bool myAttributeListReceived = false;
  char const* myObjectClassHandleName = "HLAobjectClass";
  char const* myAttributeListName = "HLAattributeList";
};
