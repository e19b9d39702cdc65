/*
 * Turns the MOM request to publish object class attributes into a parameter set and back. phvps()
 * encodes the federate, the object class and the attribute list under handles looked up by
 * parameter name; setFromPhvps() decodes the same three and tells whether all of them have come.
 * Both need a handle mapper. The encode and decode methods take the interaction through its base
 * type, cast it with self() and leave the parameter format to DtMomForm.
 */
#include "serPubObj.h"

#include "momInterForm.h"

namespace {

// The pointer form of dynamic_cast gives null for an interaction of another type, where the
// reference form would throw.
DtPublishObjectClassInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtPublishObjectClassInteraction const*>(&interaction);
}
DtPublishObjectClassInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtPublishObjectClassInteraction*>(interaction);
}

}  // namespace

char const* const DtPublishObjectClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLApublishObjectClassAttributes";

DtPublishObjectClassInteraction::DtPublishObjectClassInteraction() : DtMomInteraction(theInteractionName, 3) {
  setInteractionType(4);
}

// Delegating to the default constructor sets up the base and the parameter names first, so the
// assignment only has to carry over values.
DtPublishObjectClassInteraction::DtPublishObjectClassInteraction(DtPublishObjectClassInteraction const& other)
    : DtPublishObjectClassInteraction() {
  *this = other;
}

DtPublishObjectClassInteraction& DtPublishObjectClassInteraction::operator=(
    DtPublishObjectClassInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myObjectClassHandle = other.myObjectClassHandle;
  myAttributeList = other.myAttributeList;
  // The flags travel with the values, so a copy still knows which parameters have arrived.
  myObjectClassHandleReceived = other.myObjectClassHandleReceived;
  myAttributeListReceived = other.myAttributeListReceived;
  return *this;
}

DtPublishObjectClassInteraction::~DtPublishObjectClassInteraction() {}

DtMomInteraction* DtPublishObjectClassInteraction::create() { return new DtPublishObjectClassInteraction(); }

void DtPublishObjectClassInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtPublishObjectClassInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtPublishObjectClassInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Without a mapper the parameter names cannot be turned into handles, so the emptied set goes
  // back with nothing encoded.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeObjectClassHandle(*this, set, DtMomForm::parameter(*this, myObjectClassHandleName));
  encodeAttributeList(*this, set, DtMomForm::parameter(*this, myAttributeListName));
  return set;
}

bool DtPublishObjectClassInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  // Parameters are matched by handle, so their order does not matter, and one that matches none of
  // the three is skipped.
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myObjectClassHandleName)) {
      decodeObjectClassHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myAttributeListName)) {
      decodeAttributeList(this, set, index);
    }
  }
  // Federate handle 0 counts as missing. With federate 5 and class 12 but no attribute list the
  // result is false, although both values stay stored.
  return federateHandle() != 0 && myObjectClassHandleReceived && myAttributeListReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtPublishObjectClassInteraction::encodeObjectClassHandle(DtMomInteraction const& source, DtPhvps* set,
                                                              unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtPublishObjectClassInteraction::objectClassHandle);
}

void DtPublishObjectClassInteraction::decodeObjectClassHandle(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeHandle(self(target), set, index, &DtPublishObjectClassInteraction::setObjectClassHandle);
}

void DtPublishObjectClassInteraction::encodeAttributeList(DtMomInteraction const& source, DtPhvps* set,
                                                          unsigned long parameter) {
  DtMomForm::encodeAttributeList(self(source), set, parameter);
}

void DtPublishObjectClassInteraction::decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index) {
  // The flag goes along as a member pointer, unlike the class handle above, whose setter raises
  // its own flag.
  DtMomForm::decodeAttributeList(self(target), set, index, &DtPublishObjectClassInteraction::myAttributeListReceived);
}
