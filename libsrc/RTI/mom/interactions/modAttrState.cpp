/*
 * Turns an attribute ownership change into a parameter set and back. phvps() empties the object's
 * own set and adds four values to it. setFromPhvps() walks a received set, matches each parameter
 * handle against the four names and passes the value to a decode method, which stores it through a
 * setter. Both directions need a handle mapper set beforehand, because parameter handles are
 * looked up by name.
 */
#include "modAttrState.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtModifyAttributeStateInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAadjust.HLAmodifyAttributeState";

// The count of 4 is HLAfederate plus the three parameters of this class, the same four that
// phvps() encodes.
DtModifyAttributeStateInteraction::DtModifyAttributeStateInteraction() : DtMomInteraction(theInteractionName, 4) {
  setInteractionType(1);
}

// Runs the default constructor first because the assignment does not carry the interaction type
// over; without that step the copy's type would stay 0.
DtModifyAttributeStateInteraction::DtModifyAttributeStateInteraction(DtModifyAttributeStateInteraction const& other)
    : DtModifyAttributeStateInteraction() {
  *this = other;
}

DtModifyAttributeStateInteraction& DtModifyAttributeStateInteraction::operator=(
    DtModifyAttributeStateInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myAttribute = other.myAttribute;
  myAttributeState = other.myAttributeState;
  myObjectInstance = other.myObjectInstance;
  // The received flags travel with the values, so the copy still knows which of them were set and
  // which are only defaults.
  myAttributeReceived = other.myAttributeReceived;
  myAttributeStateReceived = other.myAttributeStateReceived;
  myObjectInstanceReceived = other.myObjectInstanceReceived;
  return *this;
}

DtModifyAttributeStateInteraction::~DtModifyAttributeStateInteraction() {}

DtMomInteraction* DtModifyAttributeStateInteraction::create() { return new DtModifyAttributeStateInteraction(); }

DT_MOM_CALLBACKS(DtModifyAttributeStateInteraction)

DtPhvps* DtModifyAttributeStateInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Without a mapper the caller gets an empty set, not null.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeAttribute(*this, set, DtMomForm::parameter(*this, myAttributeName));
  encodeAttributeState(*this, set, DtMomForm::parameter(*this, myAttributeStateName));
  encodeObjectInstance(*this, set, DtMomForm::parameter(*this, myObjectInstanceName));
  return set;
}

bool DtModifyAttributeStateInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    // A parameter that matches none of the four names is passed over and does not affect the
    // result. A repeated parameter is decoded again, over the earlier value.
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myAttributeName)) {
      decodeAttribute(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myAttributeStateName)) {
      decodeAttributeState(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myObjectInstanceName)) {
      decodeObjectInstance(this, set, index);
    }
  }
  // A federate handle of 0 counts as absent. The other values are judged by their flags, since 0
  // or DtMomOwned is also what they hold before decoding. A set with everything but
  // HLAobjectInstance still has its other values decoded into the object, and the result is false.
  return federateHandle() != 0 && myAttributeReceived && myAttributeStateReceived && myObjectInstanceReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtModifyAttributeStateInteraction::encodeAttribute(DtMomInteraction const& source, DtPhvps* set,
                                                        unsigned long parameter) {
  // The getter is virtual, so a call through this member pointer reaches a subclass's override.
  DtMomForm::encodeHandle(DtMomForm::self<DtModifyAttributeStateInteraction>(source), set, parameter,
                          &DtModifyAttributeStateInteraction::attribute);
}

void DtModifyAttributeStateInteraction::decodeAttribute(DtMomInteraction* target, DtPhvps const& set, int index) {
  // Storing has to go through the setter, which also raises myAttributeReceived; writing the
  // member directly would leave setFromPhvps() returning false.
  DtMomForm::decodeHandle(DtMomForm::self<DtModifyAttributeStateInteraction>(target), set, index,
                          &DtModifyAttributeStateInteraction::setAttribute);
}

void DtModifyAttributeStateInteraction::encodeAttributeState(DtMomInteraction const& source, DtPhvps* set,
                                                             unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtModifyAttributeStateInteraction>(source), set, parameter,
                         &DtModifyAttributeStateInteraction::attributeState);
}

void DtModifyAttributeStateInteraction::decodeAttributeState(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeValue<DtMomAttributeStateOptions>(DtMomForm::self<DtModifyAttributeStateInteraction>(target), set,
                                                     index, &DtModifyAttributeStateInteraction::setAttributeState);
}

void DtModifyAttributeStateInteraction::encodeObjectInstance(DtMomInteraction const& source, DtPhvps* set,
                                                             unsigned long parameter) {
#if defined(QOR_LRC_13)
  // This build sends the object's text where the other one sends a numeric handle; a null self
  // adds nothing to the set.
  auto const* self = DtMomForm::self<DtModifyAttributeStateInteraction>(source);
  if (self) DtMomForm::add(set, parameter, DtMomNetParameter(self->objectInstance().c_str()));
#else
  DtMomForm::encodeHandle(DtMomForm::self<DtModifyAttributeStateInteraction>(source), set, parameter,
                          &DtModifyAttributeStateInteraction::objectInstance);
#endif
}

void DtModifyAttributeStateInteraction::decodeObjectInstance(DtMomInteraction* target, DtPhvps const& set, int index) {
#if defined(QOR_LRC_13)
  // The target is tested before the conversion, so a null target is ignored. The text is stored by
  // the setter, which marks the object instance as received.
  auto* self = target ? DtMomForm::self<DtModifyAttributeStateInteraction>(target) : nullptr;
  if (self) self->setObjectInstance(QORRti::DtString(DtMomNetParameter(set, index, false).text()));
#else
  DtMomForm::decodeHandle(DtMomForm::self<DtModifyAttributeStateInteraction>(target), set, index,
                          &DtModifyAttributeStateInteraction::setObjectInstance);
#endif
}
