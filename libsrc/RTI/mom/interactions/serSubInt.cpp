/*
 * Turns a request to subscribe an interaction class into a parameter set and back. phvps() starts
 * from an emptied set and encodes the federate handle, the class handle and the active flag;
 * setFromPhvps() walks a received set, hands an entry to the decoder whose parameter number it
 * carries, and reports whether the request is complete. The encoders and decoders are virtual and
 * leave the conversion to DtMomForm, giving it this class's getters and setters as member
 * pointers. The setters raise the received flags, and the final test of setFromPhvps() reads the
 * one for the class handle.
 */
#include "serSubInt.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtSubscribeInteractionClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAsubscribeInteractionClass";

DtSubscribeInteractionClassInteraction::DtSubscribeInteractionClassInteraction()
    : DtMomInteraction(theInteractionName, 3) {
  setInteractionType(4);
}

// The default constructor runs first, so the base has its interaction name and the fields their
// initial values before the assignment copies the other object's state over them.
DtSubscribeInteractionClassInteraction::DtSubscribeInteractionClassInteraction(
    DtSubscribeInteractionClassInteraction const& other)
    : DtSubscribeInteractionClassInteraction() {
  *this = other;
}

DtSubscribeInteractionClassInteraction& DtSubscribeInteractionClassInteraction::operator=(
    DtSubscribeInteractionClassInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionHandle = other.myInteractionHandle;
  myActive = other.myActive;
  myInteractionHandleReceived = other.myInteractionHandleReceived;
  myActiveReceived = other.myActiveReceived;
  return *this;
}

DtSubscribeInteractionClassInteraction::~DtSubscribeInteractionClassInteraction() {}

// Nothing here keeps the new object, so deleting it falls to whoever receives it; the destructor
// is virtual, so deleting through the base pointer is correct.
DtMomInteraction* DtSubscribeInteractionClassInteraction::create() {
  return new DtSubscribeInteractionClassInteraction();
}

DT_MOM_CALLBACKS(DtSubscribeInteractionClassInteraction)

DtPhvps* DtSubscribeInteractionClassInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Without a handle mapper no parameter is encoded, not even the federate handle.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInteractionHandle(*this, set, DtMomForm::parameter(*this, myInteractionHandleName));
  encodeActive(*this, set, DtMomForm::parameter(*this, myActiveName));
  return set;
}

bool DtSubscribeInteractionClassInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    // The comparisons are separate ifs, so an entry would reach more than one decoder if two names
    // gave the same number.
    if (parameter == DtMomForm::parameter(*this, myInteractionHandleName)) {
      decodeInteractionHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myActiveName)) {
      decodeActive(this, set, index);
    }
  }
  // The active flag is left out of the test because the field starts as true. If federate 7 and
  // class 12 decode and no HLAactive entry comes, the request is complete and active() is true;
  // federate 7 alone gives false.
  return federateHandle() != 0 && myInteractionHandleReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtSubscribeInteractionClassInteraction::encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set,
                                                                     unsigned long parameter) {
  DtMomForm::encodeHandle(DtMomForm::self<DtSubscribeInteractionClassInteraction>(source), set, parameter,
                          &DtSubscribeInteractionClassInteraction::interactionHandle);
}

void DtSubscribeInteractionClassInteraction::decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set,
                                                                     int index) {
  DtMomForm::decodeHandle(DtMomForm::self<DtSubscribeInteractionClassInteraction>(target), set, index,
                          &DtSubscribeInteractionClassInteraction::setInteractionHandle);
}

void DtSubscribeInteractionClassInteraction::encodeActive(DtMomInteraction const& source, DtPhvps* set,
                                                          unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtSubscribeInteractionClassInteraction>(source), set, parameter,
                         &DtSubscribeInteractionClassInteraction::active);
}

void DtSubscribeInteractionClassInteraction::decodeActive(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeValue<bool>(DtMomForm::self<DtSubscribeInteractionClassInteraction>(target), set, index,
                               &DtSubscribeInteractionClassInteraction::setActive);
}
