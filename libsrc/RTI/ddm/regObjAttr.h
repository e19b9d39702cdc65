/*
 * Holds one object instance's handle, name and class descriptor together with the attribute
 * handles associated for it. The name is a copy, while the class descriptor is only pointed to.
 */
#pragma once

#include <QOR/qzutil/qzString.h>

#include <cstdint>

#include "attributeHandleSet.h"

class DtObjectClassInfo;

// The attributes of one object instance associated with a region set.
class DtRegObjAttr {
 public:
  DtRegObjAttr(std::uint64_t object, QORRti::DtString const& name, DtObjectClassInfo* classDesc)
      : myObject(object), myName(name), myClass(classDesc) {}
  virtual ~DtRegObjAttr() = default;

  virtual std::uint64_t objectHandle() const { return myObject; }
  virtual QORRti::DtString const& objectName() const { return myName; }
  virtual void setClassDesc(DtObjectClassInfo* classDesc) { myClass = classDesc; }
  virtual DtObjectClassInfo* classDesc() const { return myClass; }
  virtual void add(unsigned long attribute) { myAttributes.add(attribute); }
  virtual void remove(unsigned long attribute) { myAttributes.remove(attribute); }
  // Hands out the set itself, so changes made through the reference show in isEmpty at once.
  virtual DtAttributeHandleSet& attributes() { return myAttributes; }
  virtual bool isEmpty() const { return myAttributes.isEmpty(); }

 private:
  std::uint64_t myObject;
  QORRti::DtString myName;
  // Not owned and may be replaced through setClassDesc; the destructor leaves it alone.
  DtObjectClassInfo* myClass;
  DtAttributeHandleSet myAttributes;
};
