#pragma once

#include "lrcGeneration.h"

// The bodies of the services that name an object instance: deleting it locally (the instance alone), and divesting
// attributes of it or changing how they are sent (the instance and an attribute list; the change adds its value,
// momServiceForms.h). The names are the concrete class's static texts; they are not copied. The parameter count
// is the body's own; a class that adds parameters to it gives its own.

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomObjectInstanceService : public DtMomInteraction {
 public:
  static constexpr int theParameterCount = 2;

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long instance() const { return myInstance; }
  virtual void setInstance(unsigned long value) {
    myInstance = value;
    myInstanceReceived = true;
  }

  virtual void encodeInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  // The HLA 1.3 build also keeps the value's text, the instance's name.
  virtual void decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  explicit DtMomObjectInstanceService(char const* name, int parameterCount = theParameterCount);
  DtMomObjectInstanceService& operator=(DtMomObjectInstanceService const& other);

  bool instanceReceived() const { return myInstanceReceived; }

 private:
  unsigned long myInstance = 0;
  bool myInstanceReceived = false;
  char const* myInstanceName = "HLAobjectInstance";
};

class DtMomInstanceAttributesService : public DtMomObjectInstanceService {
 public:
  static constexpr int theParameterCount = 3;

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual DtAttributeHandleSet const& attributeList() const { return myAttributeList; }
  virtual DtAttributeHandleSet& attributeList() { return myAttributeList; }
  virtual void setAttributeList(DtAttributeHandleSet const& value) {
    myAttributeList = value;
    myAttributeListReceived = true;
  }

  virtual void encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  explicit DtMomInstanceAttributesService(char const* name, int parameterCount = theParameterCount);
  DtMomInstanceAttributesService& operator=(DtMomInstanceAttributesService const& other);

 private:
  DtAttributeHandleSet myAttributeList;
  bool myAttributeListReceived = false;
  char const* myAttributeListName = "HLAattributeList";
};
