/*
 * Puts one routing space with three dimensions into the object model as it is built, then steers
 * classes and attributes into it. Both constructors that start afresh add the space, so it is
 * there before a class can be added through the finished object. The overrides drop the space
 * their caller names and hand the base class the implicit one instead.
 */
#include "fomClassMgr13.h"

char const* const DtImplicitDdmFomClassMgr::theImplicitDdmDimensions[3] = {"HLA_X", "HLA_Y", "HLA_Z"};
QORRti::DtString const DtImplicitDdmFomClassMgr::theImplicitDdmSpaceName("ImplicitDdmSpace");

DtImplicitDdmFomClassMgr::DtImplicitDdmFomClassMgr() : DtFomClassMgr() { addImplicitSpace(); }

DtImplicitDdmFomClassMgr::DtImplicitDdmFomClassMgr(DtRIDParameters* params) : DtFomClassMgr(params) {
  addImplicitSpace();
}

// Does not call addImplicitSpace: the space is taken to come with the base class's copy, and a
// second call would add the same name again.
DtImplicitDdmFomClassMgr::DtImplicitDdmFomClassMgr(DtImplicitDdmFomClassMgr const& other) : DtFomClassMgr(other) {}

DtImplicitDdmFomClassMgr::~DtImplicitDdmFomClassMgr() = default;

DtFomClassMgr* DtImplicitDdmFomClassMgr::create(DtRIDParameters* params) {
  // Nothing here keeps the pointer, so whoever receives the new model owns it; the same holds for
  // clone.
  return new DtImplicitDdmFomClassMgr(params);
}

DtFomClassMgr* DtImplicitDdmFomClassMgr::clone() const { return new DtImplicitDdmFomClassMgr(*this); }

// The dimensions get the LRC's HLA 1.3 bounds.
void DtImplicitDdmFomClassMgr::addImplicitSpace() {
  // The space goes first because each dimension is added to it by name; the array's order makes X
  // the first dimension, then Y and Z.
  DtFomClassMgr::addSpace(theImplicitDdmSpaceName.c_str());
  for (char const* name : theImplicitDdmDimensions) DtFomClassMgr::addDimension(theImplicitDdmSpaceName.c_str(), name);
}

bool DtImplicitDdmFomClassMgr::addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport,
                                             QORRti::DtOrderType order, char const*) {
  // The unnamed last parameter is the caller's space, which is ignored, null or not.
  return DtFomClassMgr::addInterClass(name, parent, transport, order, theImplicitDdmSpaceName.c_str());
}

bool DtImplicitDdmFomClassMgr::addAttribute(char const* objectClass, char const* name,
                                            QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                            QORRti::DtSharingType_enum sharing,
                                            QORRti::DtFomUpdateType_enum updateType,
                                            QORRti::DtString const& updateCondition,
                                            QORRti::DtOwnershipType_enum ownership,
                                            QORRti::DtString const& semantics, char const*) {
  return DtFomClassMgr::addAttribute(objectClass, name, transport, order, sharing, updateType, updateCondition,
                                     ownership, semantics, theImplicitDdmSpaceName.c_str());
}

// The short form reaches the full form through the base class, which ends here as well.
bool DtImplicitDdmFomClassMgr::addAttribute(char const* objectClass, char const* name,
                                            QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                            char const*) {
  // The base class supplies the values this form lacks.
  return DtFomClassMgr::addAttribute(objectClass, name, transport, order, theImplicitDdmSpaceName.c_str());
}
