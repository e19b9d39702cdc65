#pragma once

// What the MOM reports of one object instance this federate knows: the class it was registered with, the
// class this federate knows it as, and the attributes this federate owns.

#include "attributeHandleSet.h"

class DtMomObjectInfo {
 public:
  virtual ~DtMomObjectInfo() = default;
  virtual void setActualClass(unsigned long handle) { myActualClass = handle; }
  virtual unsigned long actualClass() const { return myActualClass; }
  virtual void setKnownClass(unsigned long handle) { myKnownClass = handle; }
  virtual unsigned long knownClass() const { return myKnownClass; }
  virtual void setOwned(DtAttributeHandleSet const& owned) { myOwned = owned; }
  virtual DtAttributeHandleSet const& owned() const { return myOwned; }
  // The set itself, for filling in place.
  virtual DtAttributeHandleSet& owned() { return myOwned; }

 private:
  unsigned long myActualClass = 0;
  unsigned long myKnownClass = 0;
  DtAttributeHandleSet myOwned;
};
