#pragma once

// What the MOM reports of one object instance this federate knows: the class it was registered with, the
// class this federate knows it as, and the attributes this federate owns.

#include "attributeHandleSet.h"

class DtMomObjectInfo {
 public:
  void setActualClass(unsigned long handle) { myActualClass = handle; }
  unsigned long actualClass() const { return myActualClass; }
  void setKnownClass(unsigned long handle) { myKnownClass = handle; }
  unsigned long knownClass() const { return myKnownClass; }
  void setOwned(DtAttributeHandleSet const& owned) { myOwned = owned; }
  DtAttributeHandleSet const& owned() const { return myOwned; }

 private:
  unsigned long myActualClass = 0;
  unsigned long myKnownClass = 0;
  DtAttributeHandleSet myOwned;
};
