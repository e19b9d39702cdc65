/*
 * Turns the MOM request to unsubscribe from object class attributes into a parameter set and back.
 * A complete request names a federate and an object class; an attribute list may follow, except in
 * an HLA 1.3 build, which neither writes nor reads one. Values and received flags are kept side by
 * side and copied together. Handles are looked up by name through the mapper, so encoding and
 * decoding both stop early without it.
 */
#include "serUnsubObj.h"

#include "momInterForm.h"

namespace {

DtUnsubscribeObjectClassInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtUnsubscribeObjectClassInteraction const*>(&interaction);
}
// Because a failed cast gives null and does not throw, the DtMomForm helpers called below can be
// handed a null interaction.
DtUnsubscribeObjectClassInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtUnsubscribeObjectClassInteraction*>(interaction);
}

}  // namespace

char const* const DtUnsubscribeObjectClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAunsubscribeObjectClassAttributes";

DtUnsubscribeObjectClassInteraction::DtUnsubscribeObjectClassInteraction() : DtMomInteraction(theInteractionName, 3) {
  setInteractionType(4);
}

// The default constructor runs first, so operator= works on members that already have their
// initial values.
DtUnsubscribeObjectClassInteraction::DtUnsubscribeObjectClassInteraction(
    DtUnsubscribeObjectClassInteraction const& other)
    : DtUnsubscribeObjectClassInteraction() {
  *this = other;
}

DtUnsubscribeObjectClassInteraction& DtUnsubscribeObjectClassInteraction::operator=(
    DtUnsubscribeObjectClassInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myObjectClassHandle = other.myObjectClassHandle;
  myAttributeList = other.myAttributeList;
  // Left out, the copy would hold the right class handle and still not say that it was received.
  myObjectClassHandleReceived = other.myObjectClassHandleReceived;
  myAttributeListReceived = other.myAttributeListReceived;
  return *this;
}

DtUnsubscribeObjectClassInteraction::~DtUnsubscribeObjectClassInteraction() {}

// Each call makes a separate object, which the caller has to delete.
DtMomInteraction* DtUnsubscribeObjectClassInteraction::create() { return new DtUnsubscribeObjectClassInteraction(); }

void DtUnsubscribeObjectClassInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtUnsubscribeObjectClassInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtUnsubscribeObjectClassInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // This test comes after the set is emptied, so parameters from an earlier call do not survive in
  // the result.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeObjectClassHandle(*this, set, DtMomForm::parameter(*this, myObjectClassHandleName));
#if !defined(QOR_LRC_13)
  // The HLA 1.3 class has the federate and the object class only.
  encodeAttributeList(*this, set, DtMomForm::parameter(*this, myAttributeListName));
#endif
  return set;
}

bool DtUnsubscribeObjectClassInteraction::setFromPhvps(DtPhvps const& set) {
  // False here means that nothing was decoded, while false at the end can leave some values
  // already stored.
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myObjectClassHandleName)) {
      decodeObjectClassHandle(this, set, index);
    }
#if !defined(QOR_LRC_13)
    else if (parameter == DtMomForm::parameter(*this, myAttributeListName)) {
      // The list is decoded when present, although the result below does not depend on it.
      decodeAttributeList(this, set, index);
    }
#endif
  }
  // A set with only federate 5 gives false; adding class 12 makes it true, with or without
  // attributes. A class handle of 0 is accepted if it was received, while federate 0 is not.
  return federateHandle() != 0 && myObjectClassHandleReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtUnsubscribeObjectClassInteraction::encodeObjectClassHandle(DtMomInteraction const& source, DtPhvps* set,
                                                                  unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtUnsubscribeObjectClassInteraction::objectClassHandle);
}

void DtUnsubscribeObjectClassInteraction::decodeObjectClassHandle(DtMomInteraction* target, DtPhvps const& set,
                                                                  int index) {
  DtMomForm::decodeHandle(self(target), set, index, &DtUnsubscribeObjectClassInteraction::setObjectClassHandle);
}

void DtUnsubscribeObjectClassInteraction::encodeAttributeList(DtMomInteraction const& source, DtPhvps* set,
                                                              unsigned long parameter) {
  DtMomForm::encodeAttributeList(self(source), set, parameter);
}

void DtUnsubscribeObjectClassInteraction::decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index) {
  // The helper is given the flag itself, as no list setter is passed that would raise it.
  DtMomForm::decodeAttributeList(self(target), set, index,
                                 &DtUnsubscribeObjectClassInteraction::myAttributeListReceived);
}
