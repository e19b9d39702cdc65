#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "attributeHandleSet.h"

class DtObjectClassInfo;

// The attributes of one object class associated with a region set. An attribute added with keys stays while
// it has one; the plain form adds it without key.
class DtRegAttrAssoc {
 public:
  explicit DtRegAttrAssoc(DtObjectClassInfo* classDesc = nullptr) : myClass(classDesc) {}
  DtRegAttrAssoc(DtRegAttrAssoc const&) = default;
  DtRegAttrAssoc& operator=(DtRegAttrAssoc const&) = default;
  virtual ~DtRegAttrAssoc() { emptyAttrs(); }

  virtual void setClassDesc(DtObjectClassInfo* classDesc) { myClass = classDesc; }
  virtual DtObjectClassInfo* classDesc() const { return myClass; }
  virtual void addAssociation(unsigned long attribute) { myAttributes.add(attribute); }
  // Its keys, if any, stay.
  virtual void removeAssociation(unsigned long attribute) { myAttributes.remove(attribute); }
  virtual void addAssociation(unsigned long attribute, std::uint64_t key);
  // The attribute goes with its last key.
  virtual void removeAssociation(unsigned long attribute, std::uint64_t key);
  virtual void addAssociations(DtAttributeHandleSet const& set);
  virtual void removeAssociations(DtAttributeHandleSet const& set);
  virtual void addAssociations(DtAttributeHandleSet const& set, std::uint64_t key);
  virtual void removeAssociations(DtAttributeHandleSet const& set, std::uint64_t key);
  virtual DtAttributeHandleSet& attributes() { return myAttributes; }
  virtual DtAttributeHandleSet const& attributes() const { return myAttributes; }
  virtual bool isMember(unsigned long attribute) const { return myAttributes.isMember(attribute); }
  virtual void emptyAttrs() {
    keyedAssociations.clear();
    myAttributes.empty();
  }

 private:
  DtObjectClassInfo* myClass;
  std::map<unsigned long, std::set<std::uint64_t>> keyedAssociations;
  DtAttributeHandleSet myAttributes;
};
