#pragma once

#include "lrcGeneration.h"

// The body of the services that change how attributes of an object instance are sent (their order or their
// transportation): the instance, the attribute list, and the class's own value under its own parameter, which each
// class encodes, decodes and checks itself.

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomAttributeChangeService : public DtMomInteraction {
 public:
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
  // The class's own value.
  virtual void encodeChange(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) = 0;
  virtual void decodeChange(DtMomInteraction* target, DtPhvps const& set, int index) = 0;

 protected:
  // Both texts are the concrete class's static ones; they are not copied.
  DtMomAttributeChangeService(char const* name, char const* changeName);
  DtMomAttributeChangeService& operator=(DtMomAttributeChangeService const& other);
  ~DtMomAttributeChangeService() override;

  // Whether the class's own value came and was taken.
  virtual bool changeReceived() const = 0;

 private:
  unsigned long myInstance = 0;
  DtAttributeHandleSet myAttributeList;
  bool myInstanceReceived = false;
  bool myAttributeListReceived = false;
  char const* myInstanceName = "HLAobjectInstance";
  char const* myAttributeListName = "HLAattributeList";
  char const* myChangeName;
};
