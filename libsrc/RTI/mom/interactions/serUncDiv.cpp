/*
 * Converts a request that a federate give up ownership of attributes of an object instance to and
 * from a parameter set. phvps() writes the federate handle, the instance and the attribute list;
 * setFromPhvps() sends each recognised entry to its decoder and accepts the request when all three
 * are there. The file-local self() overloads turn the base type that the virtual encoders and
 * decoders receive back into this class, giving null when the object is of another class. In the
 * HLA 1.3 build the instance is also kept as text on the base object.
 */
#include "serUncDiv.h"

#include "momInterForm.h"

namespace {

DtUnconditionalAttributeOwnershipDivestitureInteraction const* self(DtMomInteraction const& interaction) {
  // The cast is made on the address because a failed pointer cast gives null, whereas a failed
  // reference cast would throw std::bad_cast.
  return dynamic_cast<DtUnconditionalAttributeOwnershipDivestitureInteraction const*>(&interaction);
}
DtUnconditionalAttributeOwnershipDivestitureInteraction* self(DtMomInteraction* interaction) {
  // A null target stays null, since dynamic_cast of a null pointer gives null.
  return dynamic_cast<DtUnconditionalAttributeOwnershipDivestitureInteraction*>(interaction);
}

}  // namespace

char const* const DtUnconditionalAttributeOwnershipDivestitureInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAunconditionalAttributeOwnershipDivestiture";

DtUnconditionalAttributeOwnershipDivestitureInteraction::DtUnconditionalAttributeOwnershipDivestitureInteraction()
    : DtMomInteraction(theInteractionName, 3) {
  setInteractionType(4);
}

DtUnconditionalAttributeOwnershipDivestitureInteraction::DtUnconditionalAttributeOwnershipDivestitureInteraction(
    DtUnconditionalAttributeOwnershipDivestitureInteraction const& other)
    : DtUnconditionalAttributeOwnershipDivestitureInteraction() {
  *this = other;
}

DtUnconditionalAttributeOwnershipDivestitureInteraction&
DtUnconditionalAttributeOwnershipDivestitureInteraction::operator=(
    DtUnconditionalAttributeOwnershipDivestitureInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // Values and received flags have to be copied together: with the flags left out, a copy of a
  // complete request would look as if nothing had been received.
  myInstance = other.myInstance;
  myAttributeList = other.myAttributeList;
  myInstanceReceived = other.myInstanceReceived;
  myAttributeListReceived = other.myAttributeListReceived;
  return *this;
}

DtUnconditionalAttributeOwnershipDivestitureInteraction::~DtUnconditionalAttributeOwnershipDivestitureInteraction() {}

// The caller receives the object from new and has to delete it; the virtual destructor allows this
// through the base pointer.
DtMomInteraction* DtUnconditionalAttributeOwnershipDivestitureInteraction::create() {
  return new DtUnconditionalAttributeOwnershipDivestitureInteraction();
}

void DtUnconditionalAttributeOwnershipDivestitureInteraction::addCallback(DtMomInterCbMgr* manager, Callback func,
                                                                          void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtUnconditionalAttributeOwnershipDivestitureInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func,
                                                                             void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtUnconditionalAttributeOwnershipDivestitureInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Without a mapper the set is returned with none of the three parameters.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInstance(*this, set, DtMomForm::parameter(*this, myInstanceName));
  encodeAttributeList(*this, set, DtMomForm::parameter(*this, myAttributeListName));
  return set;
}

bool DtUnconditionalAttributeOwnershipDivestitureInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    // The tests form an else chain, so an entry goes to one decoder at most and the first matching
    // name wins; an entry that matches none is skipped.
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myInstanceName)) {
      decodeInstance(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myAttributeListName)) {
      decodeAttributeList(this, set, index);
    }
  }
  // Requires all three parameters, as none has a default that could stand in. Federate 5 with
  // instance 20 but no attribute list gives false, and so does a set whose federate handle is 0.
  return federateHandle() != 0 && myInstanceReceived && myAttributeListReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtUnconditionalAttributeOwnershipDivestitureInteraction::encodeInstance(DtMomInteraction const& source,
                                                                             DtPhvps* set, unsigned long parameter) {
  // The getter is passed as a pointer to a virtual member, so an override of instance() is
  // respected.
  DtMomForm::encodeHandle(self(source), set, parameter,
                          &DtUnconditionalAttributeOwnershipDivestitureInteraction::instance);
}

void DtUnconditionalAttributeOwnershipDivestitureInteraction::decodeInstance(DtMomInteraction* target,
                                                                             DtPhvps const& set, int index) {
#if defined(QOR_LRC_13)
  // The text is stored on the base type before the handle is decoded, so it is kept whatever
  // becomes of the handle. The null test is needed here because target is used directly, without
  // going through self().
  if (target) target->setObjectInstanceText(DtMomNetParameter(set, index, false).text());
#endif
  DtMomForm::decodeHandle(self(target), set, index,
                          &DtUnconditionalAttributeOwnershipDivestitureInteraction::setInstance);
}

void DtUnconditionalAttributeOwnershipDivestitureInteraction::encodeAttributeList(DtMomInteraction const& source,
                                                                                  DtPhvps* set,
                                                                                  unsigned long parameter) {
  DtMomForm::encodeAttributeList(self(source), set, parameter);
}

void DtUnconditionalAttributeOwnershipDivestitureInteraction::decodeAttributeList(DtMomInteraction* target,
                                                                                  DtPhvps const& set, int index) {
  // Hands over the flag itself rather than a setter; forming the pointer here is allowed because
  // this is a member of the class.
  DtMomForm::decodeAttributeList(self(target), set, index,
                                 &DtUnconditionalAttributeOwnershipDivestitureInteraction::myAttributeListReceived);
}
