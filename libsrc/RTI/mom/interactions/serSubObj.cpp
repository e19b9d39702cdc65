/*
 * Carries a request to subscribe attributes of an object class between its typed fields and a
 * parameter set. phvps() writes the federate handle, the class handle, the attribute list and the
 * active flag; setFromPhvps() matches the entries of a set against the same four names and calls
 * the decoder for each match, in whatever order the set yields them. The encoders and decoders are
 * virtual, so a derived class can change how one parameter travels without touching either loop.
 * Completeness rests on the federate handle and on the received flags that decoding raises.
 */
#include "serSubObj.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtSubscribeObjectClassAttributesInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAsubscribeObjectClassAttributes";

DtSubscribeObjectClassAttributesInteraction::DtSubscribeObjectClassAttributesInteraction()
    : DtMomInteraction(theInteractionName, 4) {
  setInteractionType(4);
}

// Delegation sets up the base and the field defaults; the assignment operator then does the
// copying, so a new field has to be added in that operator to be copied by either route.
DtSubscribeObjectClassAttributesInteraction::DtSubscribeObjectClassAttributesInteraction(
    DtSubscribeObjectClassAttributesInteraction const& other)
    : DtSubscribeObjectClassAttributesInteraction() {
  *this = other;
}

DtSubscribeObjectClassAttributesInteraction& DtSubscribeObjectClassAttributesInteraction::operator=(
    DtSubscribeObjectClassAttributesInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // The values and their received flags are copied together, so the copy counts as complete
  // exactly where the source did. The parameter name pointers are not copied, since their
  // initialisers give them the same text in both objects.
  myObjectClassHandle = other.myObjectClassHandle;
  myAttributeList = other.myAttributeList;
  myActive = other.myActive;
  myObjectClassHandleReceived = other.myObjectClassHandleReceived;
  myAttributeListReceived = other.myAttributeListReceived;
  myActiveReceived = other.myActiveReceived;
  return *this;
}

DtSubscribeObjectClassAttributesInteraction::~DtSubscribeObjectClassAttributesInteraction() {}

DtMomInteraction* DtSubscribeObjectClassAttributesInteraction::create() {
  return new DtSubscribeObjectClassAttributesInteraction();
}

DT_MOM_CALLBACKS(DtSubscribeObjectClassAttributesInteraction)

DtPhvps* DtSubscribeObjectClassAttributesInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // The set goes back with no parameter added, because the names below are resolved to numbers for
  // this interaction only past this point.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeObjectClassHandle(*this, set, DtMomForm::parameter(*this, myObjectClassHandleName));
  encodeAttributeList(*this, set, DtMomForm::parameter(*this, myAttributeListName));
  encodeActive(*this, set, DtMomForm::parameter(*this, myActiveName));
  return set;
}

bool DtSubscribeObjectClassAttributesInteraction::setFromPhvps(DtPhvps const& set) {
  // Returns before any field is touched, so values held from earlier stay as they were.
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    // The set counts positions as unsigned, while the decoders take an int.
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myObjectClassHandleName)) {
      decodeObjectClassHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myAttributeListName)) {
      decodeAttributeList(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myActiveName)) {
      decodeActive(this, set, index);
    }
  }
  // The class handle and the list are judged by their flags, the federate by a handle other than
  // 0. If federate 3 and class 9 decode but no attribute list comes, the result is false; once a
  // list is received too it is true, with or without an HLAactive entry.
  return federateHandle() != 0 && myObjectClassHandleReceived && myAttributeListReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtSubscribeObjectClassAttributesInteraction::encodeObjectClassHandle(DtMomInteraction const& source, DtPhvps* set,
                                                                          unsigned long parameter) {
  DtMomForm::encodeHandle(DtMomForm::self<DtSubscribeObjectClassAttributesInteraction>(source), set, parameter,
                          &DtSubscribeObjectClassAttributesInteraction::objectClassHandle);
}

void DtSubscribeObjectClassAttributesInteraction::decodeObjectClassHandle(DtMomInteraction* target, DtPhvps const& set,
                                                                          int index) {
  DtMomForm::decodeHandle(DtMomForm::self<DtSubscribeObjectClassAttributesInteraction>(target), set, index,
                          &DtSubscribeObjectClassAttributesInteraction::setObjectClassHandle);
}

void DtSubscribeObjectClassAttributesInteraction::encodeAttributeList(DtMomInteraction const& source, DtPhvps* set,
                                                                      unsigned long parameter) {
  DtMomForm::encodeAttributeList(DtMomForm::self<DtSubscribeObjectClassAttributesInteraction>(source), set, parameter);
}

void DtSubscribeObjectClassAttributesInteraction::decodeAttributeList(DtMomInteraction* target, DtPhvps const& set,
                                                                      int index) {
  // The private flag is passed as a member pointer formed here, where it is accessible; the class
  // names no friend, so the helper could not name the flag itself.
  DtMomForm::decodeAttributeList(DtMomForm::self<DtSubscribeObjectClassAttributesInteraction>(target), set, index,
                                 &DtSubscribeObjectClassAttributesInteraction::myAttributeListReceived);
}

void DtSubscribeObjectClassAttributesInteraction::encodeActive(DtMomInteraction const& source, DtPhvps* set,
                                                               unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtSubscribeObjectClassAttributesInteraction>(source), set, parameter,
                         &DtSubscribeObjectClassAttributesInteraction::active);
}

void DtSubscribeObjectClassAttributesInteraction::decodeActive(DtMomInteraction* target, DtPhvps const& set,
                                                               int index) {
  DtMomForm::decodeValue<bool>(DtMomForm::self<DtSubscribeObjectClassAttributesInteraction>(target), set, index,
                               &DtSubscribeObjectClassAttributesInteraction::setActive);
}
